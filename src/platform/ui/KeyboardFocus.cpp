#include "platform/ui/KeyboardFocus.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

class TKeyboardFocusCare : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress: keys_ = true; break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: keys_ = false; break;
      case QEvent::WindowActivate:
        if (auto* window = qobject_cast<QWidget*>(watched); keys_ && window && window->isWindow()) {
          window->setAttribute(Qt::WA_KeyboardFocusChange);
          if (QWidget* focus = window->focusWidget()) focus->update();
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
