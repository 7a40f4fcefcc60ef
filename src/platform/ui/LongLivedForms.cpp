/*
 * Keeps every registered form in one list and deletes them together, newest first.
 */
#include "platform/ui/LongLivedForms.h"

#include <QList>

namespace {
QList<QPointer<QWidget>>& Forms() {
  static QList<QPointer<QWidget>> forms;
  return forms;
}
}  // namespace

void RegisterLongLivedForm(QWidget* form) { Forms().append(form); }

void DestroyLongLivedForms() {
  QList<QPointer<QWidget>> forms;
  forms.swap(Forms());
  // A form already deleted leaves a null pointer here, and deleting it does nothing.
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) delete it->data();
}
