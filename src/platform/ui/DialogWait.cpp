/*
 * Holds the dialog's presses except for its cancel button and Esc, and shows the wait cursor; the
 * destructor puts the earlier cursor back.
 */
#include "platform/ui/DialogWait.h"

#include <QWidget>

#include "platform/ui/DialogFrame.h"
#include "platform/ui/InputHold.h"

DialogWait::DialogWait(QWidget* dialog, QObject* parent) : QObject(parent), dialog_(dialog) {
  if (!dialog) return;
  auto* hold = new InputHold(dialog, InputHold::Kind::Presses, this);
  if (const auto* frame = qobject_cast<TFrameDialog*>(dialog); frame && frame->CancelButton())
    hold->KeepUsable(frame->CancelButton());
  hold->KeepKey(Qt::Key_Escape);
  // Without a cursor of its own, the dialog is unset at the end and again inherits one.
  ownCursor_ = dialog->testAttribute(Qt::WA_SetCursor);
  cursor_ = dialog->cursor();
  dialog->setCursor(Qt::WaitCursor);
}

DialogWait::~DialogWait() {
  if (!dialog_) return;
  if (ownCursor_) dialog_->setCursor(cursor_);
  else dialog_->unsetCursor();
}
