/*
 * Names the undo form and hands it out through LongLivedForm.
 */
#include "editor/fUndoImages.h"

#include "platform/ui/LongLivedForms.h"

TUndoForm* UndoForm() { return LongLivedForm<TUndoForm>(); }

TUndoForm::TUndoForm() { setObjectName(QStringLiteral("UndoForm")); }
