#pragma once
// A drag with the left button over a widget, from one point of it to another, as a hand makes it:
// press, a move half way, a move to the end, release; each event sent to the widget itself.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline void DragWithLeftButton(QWidget* on, QPoint from, QPoint to) {
  const auto send = [on](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, at, on->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(on, &e);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}
