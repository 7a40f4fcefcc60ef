// The conversion of the picture list to another file type: the conversion dialog fills the
// conversion folder from the working copies, and the list is opened again from there. The files
// keep the working copies' JPEG data under the new names; saving writes the chosen type.

#include <QProgressBar>

#include "batch/fConvertPics.h"
#include "editor/fBildModul.h"
#include "platform/ui/PictureListBox.h"

void TBildModulForm::Bildformatkonvertieren1Click() {
  ShowCommandPanels();
  LeaveRedeyeMode();
  TKonvertModulForm form(this);
  if (BigFont) ::ApplyBigFont(&form);
  for (int i = 0; i < FileListBox->Count(); ++i) {
    const PictureRow row = RowAt(i);
    form.EntryList << row.thumbPath + QLatin1Char('|') + row.displayName + QLatin1Char('|') + row.workingName;
  }
  form.ConvertFolder = ConvertDir;
  form.PrepareConversionDialog(WorkDir, ProductTitle, GradientDesign, DesignStartColor, DesignEndColor,
                               LanguageIndex);
  Dialogs.Exec(&form);
  if (!form.ConversionDone) return;
  const QString before = LastOpenFolder;
  PicProgressBar->show();
  LastOpenFolder = ConvertDir;
  const bool opened = OpenFolderPictures();
  PicProgressBar->hide();
  if (!opened) {
    LastOpenFolder = before;
    return;
  }
  EnablePictureCommands(true);
  PictureModified = true;
}
