#pragma once
// The forms that live for the whole run: each is created once, on first use, through its global
// accessor (Am(), BildModulForm() ...), and all are destroyed together, newest first, when the
// program ends.

#include <QPointer>
#include <QWidget>

void RegisterLongLivedForm(QWidget* form);
void DestroyLongLivedForms();

template <class T>
QPointer<T>& LongLivedSlot() {
  static QPointer<T> slot;
  return slot;
}

// The form, created on first use.
template <class T>
T* LongLivedForm() {
  QPointer<T>& slot = LongLivedSlot<T>();
  if (!slot) {
    slot = new T();
    RegisterLongLivedForm(slot.data());
  }
  return slot.data();
}

// The form when it has been created, else nullptr.
template <class T>
T* LongLivedFormIfCreated() {
  return LongLivedSlot<T>().data();
}
