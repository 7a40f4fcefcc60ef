// The epilogue of every change: the view is written back into the picture's working copy, the
// row gets a fresh thumbnail and the picture counts as modified; a working copy that cannot be
// written is reported. PrepareCommand is the prologue
// the epilogue repeats.
#include <QApplication>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include "app/WorkingNames.h"
#include "editor/PictureFiles.h"
#include "editor/fBildModul.h"
#include "platform/ui/TLEADImage.h"
#include "platform/os/KeepAlive.h"
#include "platform/ui/MessageDialogs.h"

void TBildModulForm::PrepareCommand() {
  ViewLEADImage->SetAutoFloater(false);
  ViewLEADImage->SetRegionFrameType(0);
  SavedFrameType = 0;
  ViewLEADImage->setCursor(Qt::CrossCursor);
  ProcessPendingEvents();
}

bool TBildModulForm::RefreshAfterChange(bool reportFailure) {
  // A view without the current row's picture (its working copy could not be shown) is never
  // written over that row's working copy, nor later saved over the picture's file.
  if (!ViewHoldsCurrentPicture()) {
    if (reportFailure) ShowMessage(FileFailureText(session_.CurrentFile()) + '\n' + MessageText(EditorIds(9005)), this);
    return false;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool modifiedBefore = session_.PictureModified;
  session_.PictureModified = true;
  // The row and its thumbnail follow the working copy only when it was written: a failed write
  // leaves the copy of the picture before this change.
  // The view shows the change while the working copy and its list thumbnail are written: both
  // only read the picture.
  const QString file = session_.CurrentFile();
  // A change gives the picture new pixels, never other camera data: the working copy's EXIF block
  // and resolution go into its rewrite, whatever file a tool's result came back through.
  if (const std::optional<PictureMetadata> camera = ReadPictureMetadata(file)) ViewLEADImage->SetMetadata(*camera);
  QFuture<bool> writing = QtConcurrent::run([view = ViewLEADImage, file, thumb = LatestThumbPath(file)] {
    if (view->Save(file, 23, 24, 4, 0, WriteMode::Session) != 1) return false;
    MakeThumbnailFile(file, thumb, kListThumbEdge);
    return true;
  });
  ViewLEADImage->repaint();
  const bool written = writing.result();
  if (written) {
    unwrittenSteps_ = 0;
    session_.MakeCurrent(AddListItem(CurrentRow(), false, true));
  } else {
    // What is on show is what a save writes: a change the working copy cannot take is not made.
    lastWriteFailure_ = ViewLEADImage->LastFailure();
    session_.PictureModified = modifiedBefore;
    TakeBackUnwrittenChange();
  }
  ViewLEADImage->SetAutoFloater(false);
  ViewLEADImage->SetRegionFrameType(0);
  SavedFrameType = 0;
  ViewLEADImage->setCursor(Qt::CrossCursor);
  QApplication::restoreOverrideCursor();
  UpdateStatusBar();
  ProcessPendingEvents();
  if (!written && reportFailure) ReportCommandFailure(lastWriteFailure_, session_.CurrentFile());
  return written;
}

void TBildModulForm::TakeBackUnwrittenChange() {
  // The undo steps of the change go, the first of them (the picture before it) back into the
  // view; a change without steps of its own shows the working copy again, when it can be read.
  UndoRing& ring = session_.Undo;
  QImage before;
  for (; unwrittenSteps_ > 0; --unwrittenSteps_)
    if (const std::optional<QImage> step = ring.Undo()) before = *step;
  if (!ring.CanUndo()) SetUndoControlsEnabled(false);
  if (before.isNull()) {
    if (CheckPictureFile(session_.CurrentFile())) (void)ShowPicture(CurrentRow().workingName, true);
    return;
  }
  ViewLEADImage->SetBitmap(before);
  if (ViewFitted) FitView();
  ViewLEADImage->repaint();
}
