#pragma once
// Keys pressed as a user presses them: on the open menu, else the focused control, else the active
// window.

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// Where the keys go: the open menu, else the focused control, else the active window.
inline QWidget* KeyTarget() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  return QApplication::activeWindow();
}

inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = KeyTarget();
  ASSERT_NE(target, nullptr) << "no window takes the keys";
  QTest::keyClick(target, key, modifiers);
}
