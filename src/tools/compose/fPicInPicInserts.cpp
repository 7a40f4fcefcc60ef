// The insert routes of the collage editor that go through the collage's helper dialogs: the
// picture with a mask shape, symbols, text objects and the user's own PNG cliparts.
#include <QFileInfo>

#include "app/AppContext.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/compose/fPicInPic.h"

#include "tools/compose/CollagePictures.h"
#include "tools/compose/fImportClipart.h"
#include "tools/compose/fOwnClipartsInfo.h"
#include "tools/compose/fPicInPicRGBALoader.h"
#include "tools/compose/fPicIniPicFont.h"
#include "tools/compose/fSelectSymbol.h"

// Builds the canvas options for a new object. The reduced-copy callback captures the settings
// folder by value, so it stays usable after this call returns. Each file it is handed goes through
// ReducedObjectCopy in that folder.
SquareCanvasOptions TPicInPicForm::ObjectCanvasOptions() const {
  SquareCanvasOptions options;
  const QString settings = AppContext().SettingsDir;
  options.reducedCopy = [settings](const QString& file, QString* error) {
    return ReducedObjectCopy(file, settings, error);
  };
  return options;
}

// Inserts a further picture cut to a mask shape. The mask dialog starts with both preview scales
// at 1. Nothing is inserted when the dialog ends with a result other than 1 or without a picture.
// Only a successful insert marks the collage as modified.
void TPicInPicForm::WeiteresBildMitEffektSpeedButtonClick() {
  TPicInPicRGBALoaderForm form;
  form.ProgramDir = AppContext().ProgramDir;
  form.RGBScale = 1.0;
  form.AlphaScale = 1.0;
  if (RunHelperDialog(&form, [&form] { return form.Exec(); }) != 1 || form.PictureFile.isEmpty()) return;
  if (InsertFurtherPicture(form.PictureFile, form.MaskFile)) modified_ = true;
}

// The big font is applied before either route runs. RunSubDialog, when set, takes precedence over
// both `run` and the dialog's own exec().
int TPicInPicForm::RunHelperDialog(QDialog* dialog, const std::function<int()>& run) {
  if (CurrentDialogFrameValues().BigFont) ApplyBigFont(dialog);
  if (RunSubDialog) return RunSubDialog(dialog);
  return run ? run() : dialog->exec();
}

// The mask is looked up from symbolFile_ with "-mask" and ".bmp". The layer buttons are refreshed
// even when the layer could not be added.
void TPicInPicForm::InsertRenderedSymbol() {
  if (AddPictureLayer(symbolFile_, QStringLiteral(".bmp"))) PlaceNewLayer();
  UpdateLayerButtons();
}

void TPicInPicForm::SymboleSpeedButtonClick() {
  TSelectSymbolForm form;
  if (RunHelperDialog(&form) != 1) return;
  // A line keeps its own shape: no square canvas for it.
  if (form.CheckedShape() == SymbolShape::Line) squareCanvas_ = false;
  QString error;
  // The symbol is rendered into picture files under the settings folder. On failure the
  // square-canvas flag goes back to its default before the message is shown.
  const SymbolPictures pictures = form.RenderChosenSymbol(AppContext().SettingsDir, &error);
  if (!pictures.ok()) {
    squareCanvas_ = true;
    ReportReadFailure(symbolFile_, error);
    return;
  }
  InsertRenderedSymbol();
}

void TPicInPicForm::SpeedButton1Click() {
  TPicInPicFontForm form;
  if (RunHelperDialog(&form) != 1) return;
  QString error;
  // The text is rendered with the font dialog's text, font, colours and shadow distance. The
  // dialog's text 0 is passed along with them.
  const SymbolPictures pictures =
      DrawTextSymbol(form.ObjectText, form.ObjectFont, form.ObjectFontColor, form.ObjectShadowColor,
                     form.ObjectShadowDistance, AppContext().SettingsDir, form.Ids(0), &error);
  if (!pictures.ok()) {
    ReportReadFailure(symbolFile_, error);
    return;
  }
  InsertRenderedSymbol();
}

void TPicInPicForm::OwnClipartsSpeedButtonClick() {
  if (!TOwnClipartsInfoForm::NoteSuppressed()) {
    TOwnClipartsInfoForm* note = OwnClipartsInfoForm();
    // The information note goes through RunSubDialog when that is set. Any result but 1 stops the
    // import.
    if ((RunSubDialog ? RunSubDialog(note) : note->exec()) != 1) return;
  }
  const QString settings = AppContext().SettingsDir;
  const QString file = OpenImageEnDialog1(OwnClipartsSpeedButton->text(),
                                          OwnClipartsStartFolder(settings, AppContext().DocumentsDir),
                                          QStringLiteral("*.PNG (*.png)"));
  if (file.isEmpty()) return;
  // Imported cliparts land in the session's work folder, or in the settings folder when there is
  // none.
  TImportClipartForm* import = ImportClipartForm();
  import->ImportFolder = WorkDir.isEmpty() ? settings : WorkDir;
  import->ImportSource = file;
  if (!import->ImportPngClipart()) {
    ReportReadFailure(file, import->ImportError);
    return;
  }
  if (AddPictureLayer(import->ImportResult, QStringLiteral(".jpg"))) PlaceNewLayer();
  // The folder is remembered whenever the import succeeded, whether or not the layer could be
  // added.
  RememberOwnClipartsFolder(settings, QFileInfo(file).absolutePath());
}
