#include "platform/ui/KeyboardFocus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// The window system's focus window, taken as the active window where the widgets missed it.
void TakeActivation() {
  if (QApplication::activePopupWidget() || QApplication::activeWindow()) return;
  QWindow* focus = QGuiApplication::focusWindow();
  if (!focus) return;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == focus && w->isVisible()) {
      QApplication::setActiveWindow(w);
      return;
    }
}

// The buttons of `button`'s exclusive group (a button group, else its auto-exclusive siblings).
QList<QAbstractButton*> ExclusiveGroupOf(QAbstractButton* button) {
  if (button->group() && button->group()->exclusive()) return button->group()->buttons();
  QList<QAbstractButton*> group;
  if (!button->autoExclusive() || !button->parentWidget()) return group;
  for (QAbstractButton* b : button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
    if (b->autoExclusive() && b->isCheckable() && !b->group()) group << b;
  return group;
}

// A group of exclusive buttons is one Tab stop: the tool kit keeps it on the button that had the
// focus last, or on every button before one had it. Tab enters the group on its checked button.
void PutTabStopsOnCheckedButtons(QWidget* window) {
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (!button->isCheckable() || !button->isChecked()) continue;
    const QList<QAbstractButton*> group = ExclusiveGroupOf(button);
    // A group that has the focus is left by this Tab: the tool kit's own stop there holds.
    if (group.size() < 2 || std::any_of(group.cbegin(), group.cend(), [](const QAbstractButton* b) { return b->hasFocus(); }))
      continue;
    for (QAbstractButton* b : group) {
      const Qt::FocusPolicy policy = b == button ? Qt::FocusPolicy(b->focusPolicy() | Qt::TabFocus)
                                                 : Qt::FocusPolicy(b->focusPolicy() & ~Qt::TabFocus);
      if (policy != b->focusPolicy()) b->setFocusPolicy(policy);
    }
  }
}

// A window that becomes active gives the focus to its focus widget, or else to its first Tab stop:
// where that is a button of an exclusive group that is not checked while another one is, the
// checked one takes it instead.
void FocusCheckedButtonOnActivation(QWidget* window) {
  QWidget* focus = window->focusWidget();
  if (!focus) {
    PutTabStopsOnCheckedButtons(window);
    return;
  }
  auto* button = qobject_cast<QAbstractButton*>(focus);
  if (!button || !button->isCheckable() || button->isChecked()) return;
  for (QAbstractButton* b : ExclusiveGroupOf(button))
    if (b->isChecked() && b->isVisibleTo(window) && b->isEnabled() && b->focusPolicy() != Qt::NoFocus) {
      b->setFocus(Qt::ActiveWindowFocusReason);
      return;
    }
}

// Home and End go to a menu's first and last entry that can be chosen.
bool MoveToMenuEnd(QMenu* menu, bool last) {
  QList<QAction*> actions = menu->actions();
  if (last) std::reverse(actions.begin(), actions.end());
  for (QAction* a : actions)
    if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
      menu->setActiveAction(a);
      return true;
    }
  return false;
}

class TKeyboardFocusCare : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress: {
        keys_ = true;
        auto* key = static_cast<QKeyEvent*>(e);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && QApplication::activeWindow())
          PutTabStopsOnCheckedButtons(QApplication::activeWindow());
        if (auto* menu = qobject_cast<QMenu*>(watched);
            menu && plain && (key->key() == Qt::Key_Home || key->key() == Qt::Key_End))
          return MoveToMenuEnd(menu, key->key() == Qt::Key_End);
        break;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: keys_ = false; break;
      case QEvent::WindowActivate:
        // Sent before the window's focus widget takes the focus.
        if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow()) {
          FocusCheckedButtonOnActivation(window);
          if (keys_) {
            window->setAttribute(Qt::WA_KeyboardFocusChange);
            if (QWidget* focus = window->focusWidget()) focus->update();
          }
        }
        break;
      case QEvent::Hide:
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->windowType() == Qt::Popup)
          QTimer::singleShot(0, this, &TakeActivation);
        break;
      default: break;
    }
    return false;
  }

 private:
  bool keys_ = false;
};

}  // namespace

void InstallKeyboardFocusCare() {
  static TKeyboardFocusCare* care = nullptr;  // lives as long as the application
  if (care || !qApp) return;
  care = new TKeyboardFocusCare(qApp);
  qApp->installEventFilter(care);
}
