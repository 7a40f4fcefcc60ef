#pragma once
// The keys that press what has the focus, as they press a button: Space, Return and the keypad's
// Enter, with no modifier held.

#include <QKeyEvent>

inline bool IsPressKey(const QKeyEvent* e) {
  if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  return e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}
