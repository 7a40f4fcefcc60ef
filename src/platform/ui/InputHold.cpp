#include "platform/ui/InputHold.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool Held(QEvent::Type type, InputHold::Kind kind) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
      return true;
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Close:
      return kind == InputHold::Kind::Everything;
    default:
      return false;
  }
}

}  // namespace

InputHold::InputHold(QWidget* window, Kind kind, QObject* parent) : QObject(parent), window_(window), kind_(kind) {
  qApp->installEventFilter(this);
}

InputHold::~InputHold() { qApp->removeEventFilter(this); }

void InputHold::KeepUsable(QWidget* control) { usable_ << control; }

void InputHold::KeepKey(int key) { keys_ << key; }

bool InputHold::Kept(const QWidget* target, const QEvent* event) const {
  for (const QPointer<QWidget>& u : usable_)
    if (u && (u == target || u->isAncestorOf(target))) return true;
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride &&
      event->type() != QEvent::KeyRelease)
    return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && keys_.contains(key->key());
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
  if (!Held(event->type(), kind_)) return false;
  // The window itself or a widget inside it (a window of its own, such as a message, is not).
  const auto* target = qobject_cast<QWidget*>(watched);
  if (!target || !window_ || !window_->isAncestorOf(target) || Kept(target, event)) return false;
  // A taken press or key goes no further; a refused one (closing above all) does not happen.
  event->setAccepted(kind_ == Kind::Presses);
  return true;
}
