// Saving: one picture under a chosen name and type, or every picture of the list into a chosen folder,
// each in the format its marker records. A picture not written (a failed save, a file the user chose
// to keep) is named and keeps PictureModified.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryFile>
#include <cmath>
#include <cstdio>

#include "app/AppContext.h"
#include "editor/PictureFiles.h"
#include "editor/SaveRules.h"
#include "platform/imaging/ImageCodecs.h"
#include "app/WorkingNames.h"
#include "platform/ui/WaitCursor.h"
#include "editor/fBildModul.h"
#include "editor/fWizardSave2.h"
#include "platform/ui/TLEADImage.h"
#include "platform/os/HDV_Folder.h"
#include "platform/os/KeepAlive.h"
#include "platform/os/TextFiles.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/PictureListBox.h"

namespace {

// The overwrite question about `path`; true when the user agrees.
bool AskOverwrite(TBildModulForm* editor, const QString& path, int alreadyExistsIds, bool offerAll) {
  TSaveWizzard2* ask = SaveWizzard2();
  ask->AskForSaveCheckBox->setVisible(offerAll);
  ask->InfoLabel->setText(editor->EditorIds(7) + ' ' + path + ' ' + editor->EditorIds(alreadyExistsIds) + '\n' +
                          editor->EditorIds(9));
  ask->OnAskForSaveChanged = [editor](bool askAgain) { editor->AskOverwriteEach = askAgain; };
  return editor->Dialogs.Exec(ask) == 1;
}

// The name a working copy of the list is saved under: its picture's own name (a working name may
// be a shortened one) in the copy's type.
QString SaveNameOf(const PictureSession& session, const QString& workingName) {
  const QString picture = session.PictureOfCopy(workingName);
  for (const PictureRow& row : session.Rows())
    if (row.workingName == workingName || session.PictureOfCopy(row.workingName) == picture)
      return DisplayNameFor(row.displayName, workingName);
  return DisplayNameOf(workingName);
}

}  // namespace

void TBildModulForm::SaveOneSpeedButtonClick() { SaveOnePicture(); }
void TBildModulForm::SaveAllSpeedButtonClick() { SaveAllPictures(); }

QString TBildModulForm::SaveDialog1SelectionChange(int index) {
  // The type is only noted here: the session takes it once the picture has been written in it.
  chosenSaveType_ = index;
  const QString base = QFileInfo(WorkingNameForType(CurrentRow().displayName, 1)).completeBaseName();
  return base + QLatin1String(FileTypeOfIndex(index).extension);
}

bool TBildModulForm::SaveOnePicture() {
  if (FileListBox->Count() == 0) return false;
  // Red-eye work becomes part of the picture first, as at every command. When the working copy
  // cannot take it, the work has been taken back and is not saved; without such work the working
  // copy holds the picture on show and is saved as it is.
  const bool changeUnwritten = RedeyeMode && unwrittenSteps_ > 0;
  const bool leftRedeye = !RedeyeMode || RoteAugenZurueckBitBtnClick(false);
  if ((!leftRedeye && changeUnwritten) || !ViewHoldsCurrentPicture() || !QFileInfo(session_.CurrentFile()).isFile()) {
    SaveSucceeded = false;
    const QString why = ViewHoldsCurrentPicture() ? FailureText(lastWriteFailure_) : QString();
    ShowMessage(MessageText(EditorIds(9001)) + '\n' + FileFailureText(session_.CurrentFile()) +
                    (why.isEmpty() ? QString() : '\n' + why),
                this);
    return false;
  }
  chosenSaveType_ = 0;

  QString proposed = DisplayNameFor(CurrentRow().displayName, CurrentRow().workingName);
  QString folder = StartFolderFor(SettingsDir() + QStringLiteral("saveonepic.ini"));
  if (!lastSaveFolder_.isEmpty()) folder = lastSaveFolder_;
  // The picture named on the command line is proposed under its own name while it is on show.
  if (!startupPicture_.isEmpty() && !AppContext().ScreenshotMode && QFileInfo(startupPicture_).isFile() &&
      CurrentRow().sourcePath == startupPicture_) {
    folder = QFileInfo(startupPicture_).absolutePath() + '/';
    proposed = QFileInfo(startupPicture_).fileName();
  }
  int filterIndex = FileTypeOfName(proposed).index;
  SaveSucceeded = true;
  const QString chosen = Dialogs.SaveFile(EditorIds(6), folder, proposed, SaveDialogFilter(), filterIndex,
                                          [this](int index) { return SaveDialog1SelectionChange(index); });
  if (chosen.isEmpty()) {
    SaveSucceeded = false;
    return false;
  }
  WaitCursor wait;
  lastSaveFolder_ = QFileInfo(chosen).absolutePath() + '/';
  WriteOneLineFile(SettingsDir() + QStringLiteral("saveonepic.ini"), lastSaveFolder_);

  // A type chosen in the dialog is written as such, whatever the working name says.
  const SavePlan plan =
      chosenSaveType_ ? PlanSaveAsType(chosenSaveType_, chosen) : PlanSave(CurrentRow().workingName, chosen);
  // What no save replaces is named at once, not first offered for replacing. Until the target is
  // taken nothing is written, in the session or beside the target.
  const Result<> target = CheckSaveTarget(plan.writtenPath);
  if (target && QFileInfo::exists(plan.writtenPath) && !AskOverwrite(this, plan.writtenPath, 8, false)) {
    SaveSucceeded = false;
    return false;
  }
  // The picture is saved as the view holds it, written as its working copy would be; that copy
  // becomes its working copy only once the save succeeded. Where the session's disk has no room
  // for it, the working copy (the same picture) is saved.
  // It is written under a name of its own beside the working copies: a picture of any name may
  // have its working copy there.
  QString viewCopy;
  if (target) {
    QTemporaryFile reserved(session_.WorkDir() + QStringLiteral("saving-XXXXXX.jpg"));
    reserved.setAutoRemove(false);
    if (reserved.open()) {
      viewCopy = reserved.fileName();
      reserved.close();
      if (const std::optional<PictureMetadata> camera = ReadPictureMetadata(session_.CurrentFile()))
        ViewLEADImage->SetMetadata(*camera);
      if (ViewLEADImage->Save(viewCopy, 23, 24, 4, 0, WriteMode::Session) != 1) {
        QFile::remove(viewCopy);
        viewCopy.clear();
      }
    }
  }
  const Result<> saved = target ? ExecuteSave(viewCopy.isEmpty() ? session_.CurrentFile() : viewCopy, plan) : target;
  if (!saved) {
    if (!viewCopy.isEmpty()) QFile::remove(viewCopy);
    SaveSucceeded = false;
    ShowMessage(MessageText(EditorIds(9001)) + '\n' + plan.writtenPath + '\n' + FailureText(saved.failure()), this);
    return false;
  }
  // The session takes the type chosen in the dialog, and the picture as it was saved becomes its
  // working copy; where it cannot, the working copy it was saved from (the same picture) stays, or
  // gives the new type's copy. The copy must not overwrite another picture's working copy: another
  // row's, or a second copy an earlier type choice made for another row; the picture then keeps
  // its type in the session.
  const QString currentName = CurrentRow().workingName;
  const QString newWorking =
      chosenSaveType_ ? WorkingNameForType(CurrentRow().displayName, chosenSaveType_) : currentName;
  const QString picture = session_.PictureOfCopy(currentName);
  bool taken = QFileInfo::exists(session_.WorkDir() + newWorking) && session_.PictureOfCopy(newWorking) != picture;
  for (int i = 0; i < FileListBox->Count(); ++i)
    if (i != FileListBox->ItemIndex() && RowAt(i).workingName == newWorking) taken = true;
  const bool newType = newWorking != currentName && !taken;
  const QString copy = session_.WorkDir() + (newType ? newWorking : currentName);
  bool made = !viewCopy.isEmpty() &&
              std::rename(QFile::encodeName(viewCopy).constData(), QFile::encodeName(copy).constData()) == 0;
  if (!made) {
    if (!viewCopy.isEmpty()) QFile::remove(viewCopy);
    made = newType && CopyFileOver(session_.CurrentFile(), copy, WriteMode::Session);
  }
  if (newType && made) {
    session_.UseWorkingCopy(newWorking);
    session_.RecordTypeCopy(newWorking, picture);
  }
  AddToHistory1(plan.writtenPath);
  session_.PictureModified = false;
  ShowMessage(MessageText(EditorIds(10)), this);
  return true;
}

bool TBildModulForm::SaveAllPictures() {
  // Red-eye work lives in the view until the mode is left: it goes into the working copy first.
  LeaveRedeyeMode();
  const QString start = StartFolderFor(SettingsDir() + QStringLiteral("saveallpic.ini"));
  const QString folder = AddTrailingBackslash(Dialogs.ChooseFolder(EditorIds(11), start));
  if (folder.isEmpty()) return false;
  WriteOneLineFile(SettingsDir() + QStringLiteral("saveallpic.ini"), folder);

  AskOverwriteEach = true;
  session_.PicturesDone = 0;
  // The list's pictures, never whatever else the work folder holds at the moment.
  const QStringList workingCopies = session_.WorkingCopiesToSave();
  session_.PictureCount = int(workingCopies.size());
  // Every picture not written (the file there kept at the user's answer, or a failed save), with the reason.
  QStringList notWritten;
  QString lastWritten;
  int written = 0;
  {
    WaitCursor wait;
    const LongWork work;
    for (const QString& workingName : workingCopies) {
      const SavePlan plan = PlanSave(workingName, folder + SaveNameOf(session_, workingName));
      if (plan.kind == SaveKind::None) continue;
      const Result<> target = CheckSaveTarget(plan.writtenPath);
      if (target && AskOverwriteEach && QFileInfo::exists(plan.writtenPath) &&
          !AskOverwrite(this, plan.writtenPath, 13, true)) {
        notWritten << plan.writtenPath + QStringLiteral(": ") + MessageText(EditorIds(9075));
        continue;
      }
      PicProgressBar->show();
      ++session_.PicturesDone;
      const int percent = PictureSession::ProgressPercent(session_.PicturesDone + 2, session_.PictureCount);
      SetStatusPanel(1, EditorIds(15) + ' ' + QFileInfo(plan.writtenPath).fileName());
      SetStatusPanel(2, QString());
      PicProgressBar->setValue(percent);
      ProcessPendingEvents();
      const Result<> saved = target ? ExecuteSave(session_.WorkDir() + workingName, plan) : target;
      if (saved) {
        ++written;
        lastWritten = plan.writtenPath;
      } else {
        notWritten << plan.writtenPath + QStringLiteral(": ") + FailureText(saved.failure());
      }
    }
  }
  if (notWritten.isEmpty()) session_.PictureModified = false;
  if (written > 0) {
    if (session_.PictureCount == 1) AddToHistory1(lastWritten);
    else AddToHistory2(folder);
  }
  // The view shows the last row's working copy again.
  const int last = FileListBox->Count() - 1;
  if (last >= 0) {
    SelectListItem(last);
    FileListBox->SetItemIndex(last);
    FileListBoxClick();
    ShowPicture(RowAt(last).workingName, true);
  }
  // The progress is over before the closing message shows.
  session_.PictureCount = 0;
  session_.PicturesDone = 0;
  PicProgressBar->hide();
  SetStatusPanel(1, QString());
  SetStatusPanel(2, QString());
  StatusBar1->repaint();
  if (notWritten.isEmpty()) ShowMessage(MessageText(EditorIds(17)), this);
  else ShowMessage(MessageText(EditorIds(9002)) + '\n' + notWritten.join('\n'), this);
  return notWritten.isEmpty();
}

QString TBildModulForm::StartFolderFor(const QString& settingsFile) const {
  // A folder that does not exist (any more) would reach the file dialog as a name to type: the
  // dialog starts in the last folder, else the pictures folder, the documents folder or home.
  const std::optional<QString> line = ReadFirstLine(settingsFile);
  const QStringList candidates{line ? line->trimmed() : QString(),
                               QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                               AppContext().DocumentsDir, QDir::homePath()};
  for (const QString& folder : candidates)
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder.endsWith('/') ? folder : folder + '/';
  return QDir::homePath() + '/';
}
