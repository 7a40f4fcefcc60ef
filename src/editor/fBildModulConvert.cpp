// The conversion of the picture list to another file type: the conversion dialog fills the
// conversion folder from the working copies, and the list is opened again from there. The files
// keep the working copies' JPEG data under the new names; saving writes the chosen type.

#include <QProgressBar>

#include "app/AppContext.h"
#include "batch/fConvertPics.h"
#include "editor/fBildModul.h"
#include "platform/ui/PictureListBox.h"

void TBildModulForm::Bildformatkonvertieren1Click() {
  ShowCommandPanels();
  LeaveRedeyeMode();
  TKonvertModulForm form(this);
  if (AppContext().BigFont) ::ApplyBigFont(&form);
  for (int i = 0; i < FileListBox->Count(); ++i) {
    const PictureRow row = RowAt(i);
    form.EntryList << row.thumbPath + QLatin1Char('|') + row.displayName + QLatin1Char('|') + row.workingName;
  }
  form.ConvertFolder = ConvertDir;
  form.PrepareConversionDialog(session_.WorkDir(), AppContext().Branding.ProductTitle,
                               AppContext().Branding.GradientDesign, AppContext().Branding.DesignStartColor,
                               AppContext().Branding.DesignEndColor, AppContext().LanguageIndex);
  Dialogs.Exec(&form);
  if (!form.ConversionDone) return;
  const QString before = session_.LastOpenFolder;
  PicProgressBar->show();
  session_.LastOpenFolder = ConvertDir;
  const bool opened = OpenFolderPictures();
  PicProgressBar->hide();
  if (!opened) {
    session_.LastOpenFolder = before;
    return;
  }
  EnablePictureCommands(true);
  session_.PictureModified = true;
}
