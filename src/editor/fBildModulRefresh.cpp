// The epilogue of every change: the view is written back into the picture's working copy, the
// row gets a fresh thumbnail and the picture counts as modified. PrepareCommand is the prologue
// the epilogue repeats.
#include <QApplication>
#include <QFileInfo>

#include "editor/WorkingNames.h"
#include "editor/fBildModul.h"
#include "platform/imaging/TLEADImage.h"
#include "platform/os/KeepAlive.h"

void TBildModulForm::PrepareCommand() {
  ViewLEADImage->SetAutoFloater(false);
  ViewLEADImage->SetRegionFrameType(0);
  SavedFrameType = 0;
  ViewLEADImage->setCursor(Qt::CrossCursor);
  ProcessPendingEvents();
}

void TBildModulForm::RefreshAfterChange() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString name = QFileInfo(CurrentFile).fileName();
  PictureModified = true;
  CurrentFile = WorkDir + WorkingNameOf(name);
  ViewLEADImage->Save(CurrentFile, 23, 24, 4);
  AddListItem(false);
  ViewLEADImage->SetAutoFloater(false);
  ViewLEADImage->SetRegionFrameType(0);
  SavedFrameType = 0;
  ViewLEADImage->setCursor(Qt::CrossCursor);
  QApplication::restoreOverrideCursor();
  ProcessPendingEvents();
}
