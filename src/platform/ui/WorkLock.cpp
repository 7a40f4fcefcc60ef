#include "platform/ui/WorkLock.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <QWidgetAction>

namespace {

// The events by which a user starts something: the releases pass, so nothing stays held, and a
// button whose press went nowhere does not click on its release.
bool StartsSomething(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
      return true;
    default:
      return false;
  }
}

QWidget* OwningWidget(QObject* object) {
  for (QObject* o = object; o; o = o->parent())
    if (auto* w = qobject_cast<QWidget*>(o)) return w;
  return nullptr;
}

}  // namespace

WorkLock::WorkLock(QWidget* window, QList<QWidget*> usable, QList<QWidget*> ownState, int showAfterMs)
    : window_(window) {
  for (QWidget* w : usable) usable_ << w;
  for (QWidget* w : ownState) ownState_ << w;
  qApp->installEventFilter(this);
  if (showAfterMs <= 0) {
    Show();
    return;
  }
  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &WorkLock::Show);
  timer_->start(showAfterMs);
}

WorkLock::~WorkLock() {
  qApp->removeEventFilter(this);
  if (!shown_) return;
  if (actions_) {
    actions_->setEnabled(true);
    for (QAction* a : actions_->actions()) actions_->removeAction(a);
    delete actions_;
  }
  for (auto it = shortcuts_.rbegin(); it != shortcuts_.rend(); ++it)
    if (it->shortcut) it->shortcut->setEnabled(it->enabled);
  for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it)
    if (it->widget) it->widget->setEnabled(it->ownEnabled);
  if (focus_ && focus_->isEnabled() && focus_->isVisible()) focus_->setFocus(Qt::OtherFocusReason);
}

bool WorkLock::InWindow(QObject* object) const {
  if (!window_) return false;
  // A menu dropped from the window belongs to it; another window (a message) does not.
  for (QWidget* w = OwningWidget(object); w; w = w->parentWidget()) {
    if (w == window_) return true;
    if (w->isWindow() && w->windowType() != Qt::Popup) return false;
  }
  return false;
}

bool WorkLock::Usable(const QWidget* widget) const {
  for (const QPointer<QWidget>& u : usable_)
    if (u && (u == widget || u->isAncestorOf(widget))) return true;
  return false;
}

void WorkLock::Show() {
  if (shown_ || !window_) return;
  shown_ = true;
  if (timer_) timer_->stop();
  QWidget* focus = QApplication::focusWidget();
  if (focus && InWindow(focus) && !Usable(focus)) focus_ = focus;
  LockChildren(window_);
  for (QShortcut* s : window_->findChildren<QShortcut*>()) {
    if (!InWindow(s) || Usable(OwningWidget(s))) continue;
    shortcuts_.push_back({s, s->isEnabled()});
    s->setEnabled(false);
  }
  // The group lies above each action's own state: what the window sets meanwhile comes out at the end.
  actions_ = new QActionGroup(nullptr);
  actions_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
  for (QAction* a : window_->findChildren<QAction*>()) {
    if (a->actionGroup() || !InWindow(a) || Usable(OwningWidget(a))) continue;
    // A tool bar's place for a widget hands its own state on to the widget: the widget is locked
    // as a control, and keeps the state the window gives it.
    if (qobject_cast<QWidgetAction*>(a)) continue;
    actions_->addAction(a);
  }
  actions_->setEnabled(false);
}

void WorkLock::LockChildren(QWidget* parent) {
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || Usable(child)) continue;
    bool holdsUsable = false;
    for (const QPointer<QWidget>& u : usable_) holdsUsable = holdsUsable || (u && child->isAncestorOf(u));
    if (holdsUsable || ownState_.contains(child)) {
      LockChildren(child);
      continue;
    }
    widgets_.push_back({child, !child->testAttribute(Qt::WA_ForceDisabled)});
    child->setEnabled(false);
  }
}

bool WorkLock::eventFilter(QObject* watched, QEvent* event) {
  // A locked control the window turns on meanwhile stays off under the lock, and comes out on.
  if (event->type() == QEvent::EnabledChange && shown_ && !relocking_) {
    if (auto* w = qobject_cast<QWidget*>(watched); w && w->isEnabled()) {
      for (LockedWidget& locked : widgets_) {
        if (locked.widget != w) continue;
        locked.ownEnabled = true;
        relocking_ = true;
        w->setEnabled(false);
        relocking_ = false;
        break;
      }
    }
    return false;
  }
  if (!StartsSomething(event->type()) || !InWindow(watched)) return false;
  if (auto* w = qobject_cast<QWidget*>(watched); w && Usable(w)) return false;
  if (event->type() == QEvent::Shortcut && Usable(OwningWidget(watched))) return false;
  // Taken: it goes no further, and no shortcut of the window acts on it.
  event->setAccepted(event->type() == QEvent::ShortcutOverride);
  return true;
}
