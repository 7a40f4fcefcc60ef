// The editor's undo ring: 25 snapshots of the view, kept in the picture session.
#include <QAction>
#include <QApplication>
#include <QToolButton>

#include "editor/fBildModul.h"
#include "platform/ui/TLEADImage.h"
#include "platform/ui/UTBitBtnNew.h"

int TBildModulForm::UndoCount() const { return session_.Undo.UndoCount; }
int TBildModulForm::UndoSlot() const { return session_.Undo.UndoSlot; }

void TBildModulForm::SetUndoControlsEnabled(bool enabled) {
  UndoBitBtnNew->setEnabled(enabled);
  // Without a picture on show the column is off and no place offers a step. The column's own
  // state decides, not how it looks: the lock that lies over the window while work runs gives
  // each control its own state back at its end.
  const bool on = enabled && EffectsPanel->isEnabledTo(this);
  UndoSpeedButton->setEnabled(on);
  if (QToolButton* b = RibbonButton(QStringLiteral("dxBarLargeButtonUndo"))) b->setEnabled(on);
  Bearbeitungrckgnig1->setEnabled(on);
  SetControlsEnabled({QStringLiteral("RedeyeUndoBitBtn")}, on);
}

void TBildModulForm::PushUndo() {
  if (UndoSuppressed) return;
  if (session_.Undo.Push(ViewLEADImage->Bitmap())) ++unwrittenSteps_;
  SetUndoControlsEnabled(true);
}

void TBildModulForm::StoreUndoSlot(int n) {
  if (n < 1 || n > UndoRing::kSlots) return;
  session_.Undo.StoreSlot(n, ViewLEADImage->Bitmap());
}

bool TBildModulForm::RestoreUndoSlot(int n) {
  if (n < 1 || n > UndoRing::kSlots) return false;
  const QImage picture = session_.Undo.Slot(n);
  if (picture.isNull()) return false;
  ViewLEADImage->SetBitmap(picture);
  return true;
}

void TBildModulForm::UndoBitBtnNewClick() {
  UndoRing& ring = session_.Undo;
  if (!ring.CanUndo()) return;
  const LeadRegionHandle region = ViewLEADImage->GetRgnHandle();
  const QRect dstBefore = ViewLEADImage->DstRect(), srcBefore = ViewLEADImage->SrcRect();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::optional<QImage> picture = ring.Undo();
  // A step of a change the working copy already holds, or one of the change not yet written.
  const bool stepWritten = unwrittenSteps_ == 0;
  if (!stepWritten) --unwrittenSteps_;
  if (ring.UndoCount == 0) SetUndoControlsEnabled(false);
  if (picture && !picture->isNull()) {
    ViewLEADImage->SetBitmap(*picture);
    // An undo the working copy cannot take is not made: the view shows the working copy again
    // and the step stays to be taken back.
    if (!RefreshAfterChange() && stepWritten) {
      ring.Push(*picture);
      SetUndoControlsEnabled(true);
    }
  }
  ViewLEADImage->SetAutoFloater(false);
  ViewLEADImage->SetRegionFrameType(2);
  SavedFrameType = 2;
  ViewLEADImage->setCursor(Qt::CrossCursor);
  CommitFloater();
  if (RedeyeMode) {
    SavedMarkingMode = 3;
    ViewLEADImage->SetRegionMarkingMode(3);
    ViewLEADImage->SetRegionFrameType(2);
    ViewLEADImage->setCursor(Qt::CrossCursor);
    if (!region.IsNull()) ViewLEADImage->SetRgnHandle(region, 0, 0, 1);
    // The view stays where the user marked: the marked eyes do not move under the ellipse.
    if (ViewLEADImage->DstRect() != dstBefore || ViewLEADImage->SrcRect() != srcBefore) {
      ViewLEADImage->SetAutoSetRects(false);
      ViewLEADImage->SetDstRect(dstBefore);
      ViewLEADImage->SetSrcRect(srcBefore);
    }
    ViewLEADImage->repaint();
  }
  QApplication::restoreOverrideCursor();
  ViewLEADImage->show();
}

void TBildModulForm::ResetUndo() {
  session_.Undo.Reset();
  unwrittenSteps_ = 0;
  // All five undo controls, the red-eye panel's included: no step of the last picture is left.
  SetUndoControlsEnabled(false);
}
