/*
 * Builds mouse and keyboard input for GUI tests in two ways. PostClick puts a press and a release
 * straight into the button's own Qt event queue. QueueKey and QueueClick hand their events to
 * QWindowSystemInterface with asynchronous delivery, so they enter at the top-level window and are
 * routed like real input: shortcuts, focus and the control under the mouse. Nothing is delivered
 * until events are processed. HandleQueuedInput pumps the event loop until the window-system queue
 * is empty and IsLongWorkRunning reports false, or until its deadline passes.
 */
#include "support/QueuedInput.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include "platform/os/KeepAlive.h"

void PostClick(QWidget* button) {
  // rect() starts at 0,0, so the centre is in the button's own coordinates; an 80x24 button gives
  // (40,12).
  const QPointF at = QRectF(button->rect()).center();
  const QPointF global = button->mapToGlobal(at);
  // The press lists LeftButton as held. The release lists NoButton, because no button is down once
  // it is let go.
  QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
}

void QueueKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWindow* window = widget->window()->windowHandle();
  using Queued = QWindowSystemInterface::AsynchronousDelivery;
  // Press first, then release, so the window sees one whole keystroke with the same modifiers on
  // both events.
  QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, key, modifiers);
  QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, key, modifiers);
}

void QueueClick(QWidget* control) {
  // The window system hands a click to whatever shows at its place.
  if (!control->isVisible()) ADD_FAILURE() << "a click on " << control->objectName().toStdString() << ", which does not show";
  QWidget* top = control->window();
  // QRect's integer centre rounds down: an 80x24 control gives (39,11).
  const QPoint middle = control->rect().center();
  // Window-system events target the top-level window, so the position is mapped into that window's
  // coordinates, not the control's.
  const QPointF local = control->mapTo(top, middle), global = control->mapToGlobal(middle);
  using Queued = QWindowSystemInterface::AsynchronousDelivery;
  QWindowSystemInterface::handleMouseEvent<Queued>(top->windowHandle(), local, global, Qt::LeftButton,
                                                   Qt::LeftButton, QEvent::MouseButtonPress);
  // The release says no button is still held, while naming LeftButton as the one that changed.
  QWindowSystemInterface::handleMouseEvent<Queued>(top->windowHandle(), local, global, Qt::NoButton,
                                                   Qt::LeftButton, QEvent::MouseButtonRelease);
}

bool HandleQueuedInput(int limitMs) {
  const QDeadlineTimer limit(limitMs);
  // Both conditions are needed: a queued click can start long work, which then has to finish
  // before the input counts as handled.
  while (QWindowSystemInterface::windowSystemEventsQueued() > 0 || IsLongWorkRunning()) {
    // On timeout it returns at once, and events may still be queued.
    if (limit.hasExpired()) return false;
    // Each pass processes for at most 50 ms, so the deadline is checked again soon after.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}
