// The command frame: how the editor hands its picture to a tool and takes the result back under
// one undo step. Hand-over by exchange file (ExchangeFiles.h names each tool's files), by the
// draw engine's input, or by a copy of the view's bitmap; after a change RefreshAfterChange
// rewrites the working copy and renews the row. Also the rotate and flip commands.
#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QRadioButton>

#include "editor/ExchangeFiles.h"
#include "editor/PictureFiles.h"
#include "editor/PictureRotation.h"
#include "platform/ui/WaitCursor.h"
#include "app/WorkingNames.h"
#include "editor/fBildModul.h"
#include "editor/fCrop.h"
#include "editor/fRotate.h"
#include "effects/dialogs/fMorph.h"
#include "effects/engines/JanDrawImage.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/TLEADImage.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/MessageDialogs.h"
#include "tools/compose/fText.h"

void TBildModulForm::CreateCommandFrame() {
  TempLEADImage = new TLEADImage(this);
  TempLEADImage->setObjectName(QStringLiteral("TempLEADImage"));
  TempLEADImage->hide();
  CreateEffectsDialog();
  TempImage = new TImagenew(this);
  TempImage->setObjectName(QStringLiteral("TempImage"));
  TempImage->hide();
}

void TBildModulForm::ShowCommandPanels() {
  LeaveRedeyeMode();
  SetControlsVisible({QStringLiteral("RedeyePanel"), QStringLiteral("ZuschneidenPanel")}, false);
  if (!Buttonsausblenden1->isChecked()) EffectsPanel->show();
}

bool TBildModulForm::ReportCommandFailure(const QString& error) {
  ShowMessage(error, this);
  return false;
}

bool TBildModulForm::ReportCommandFailure(const Failure& failure, const QString& file) {
  const QString why = FailureText(failure);
  return ReportCommandFailure(why.isEmpty() ? FileFailureText(file) : FileFailureText(file) + '\n' + why);
}

QString TBildModulForm::FileFailureText(const QString& path) const {
  return MessageText(EditorIds(9008)) + QLatin1Char('\n') + path;
}

void TBildModulForm::CommandPrologue() {
  ShowCommandPanels();
  PrepareCommand();
}

int TBildModulForm::RunViewCopyCommand(const std::function<int()>& runTool) {
  {
    WaitCursor wait;
    CommandPrologue();
  }
  const int result = runTool();
  if (result == 1) RefreshAfterChange();
  return result;
}

bool TBildModulForm::RunPictureCommand(const std::function<bool(const LeadPicture&, LeadPicture&)>& runTool) {
  {
    WaitCursor wait;
    CommandPrologue();
  }
  // The tool works on a copy: a tool that fails or is cancelled leaves no empty undo step.
  LeadPicture result;
  if (!runTool(*ViewLEADImage, result)) return false;
  WaitCursor wait;
  PushUndo();
  ViewLEADImage->AssignBitmap(result);
  RefreshAfterChange();
  return true;
}

// ---------------------------------------------------------------------------------------------
// The common command pattern of the tools that work on an exchange file

int TBildModulForm::RunExchangeCommand(ExchangeTool tool, const std::function<int()>& runTool,
                                       const std::function<bool(const QString& resultPath)>& writeResult) {
  const ExchangeRoute& route = ExchangeRouteOf(tool);
  const QString settings = SettingsDir();
  {
    WaitCursor wait;
    CommandPrologue();
    if (!WriteHandOver(*ViewLEADImage, settings, route)) {
      ReportCommandFailure(Fail(Reason::CannotWrite), HandOverPath(settings, route));
      DeleteAfterRun(settings, route);
      return 0;
    }
  }
  const int result = runTool();
  if (result == 1) {
    WaitCursor wait;
    const QString resultPath = ResultPath(settings, route);
    if (writeResult && !writeResult(resultPath)) {
      ReportCommandFailure(FileFailureText(resultPath));
    } else {
      // The picture before the tool becomes an undo step only when its result can be shown.
      LeadPicture loaded;
      if (loaded.Load(resultPath, 0, 1, -1) == LeadStatus::SUCCESS) {
        PushUndo();
        ViewLEADImage->AssignBitmap(loaded);
        RefreshAfterChange();
      } else {
        ReportCommandFailure(loaded.LastFailure(), resultPath);
      }
    }
  }
  DeleteAfterRun(settings, route);
  return result;
}

// ---------------------------------------------------------------------------------------------
// The draw engine's input and its take-backs

bool TBildModulForm::LoadEngineThrough(const LeadPicture& source, int longEdge) {
  const ExchangeRoute& route = ExchangeRouteOf(ExchangeTool::EffectEngine);
  const QString path = HandOverPath(SettingsDir(), route);
  if (!WriteHandOver(source, SettingsDir(), route)) return ReportCommandFailure(Fail(Reason::CannotWrite), path);
  if (longEdge > 0 && !::ScaleFileToLongEdge(path, path, longEdge)) return ReportCommandFailure(FileFailureText(path));
  const DecodedImage decoded = LoadImageFile(path);
  if (decoded.image.isNull()) return ReportCommandFailure(decoded.failure(), path);
  JanDrawImage->SetPicture(decoded.image);
  TempImage->SetPicture(QPixmap::fromImage(decoded.image));
  return true;
}

bool TBildModulForm::LoadEngineInput() { return LoadEngineThrough(*ViewLEADImage, 0); }

bool TBildModulForm::LoadEngineInputReduced() {
  WaitCursor wait;
  EngineSourceWidth = ViewLEADImage->BitmapWidth();
  EngineSourceHeight = ViewLEADImage->BitmapHeight();
  return LoadEngineThrough(*ViewLEADImage, kEngineLongEdge);
}

bool TBildModulForm::LoadEngineFromPresetPreview(const LeadPicture& presetPreview) {
  return LoadEngineThrough(presetPreview, 0);
}

bool TBildModulForm::WriteAndReloadResult(const QImage& result, QSize size, LeadPicture& into) {
  const ExchangeRoute& route = ExchangeRouteOf(ExchangeTool::EffectEngine);
  const QString path = ResultPath(SettingsDir(), route);
  if (!WriteExchangePicture(result, path, route.resultFormat)) return ReportCommandFailure(Fail(Reason::CannotWrite), path);
  if (!size.isEmpty() && !ScaleFileToSize(path, path, size)) return ReportCommandFailure(FileFailureText(path));
  if (into.Load(path, 0, 1, -1) != LeadStatus::SUCCESS) return ReportCommandFailure(into.LastFailure(), path);
  return true;
}

bool TBildModulForm::TakeBackIntoView(const QImage& result, QSize size) {
  WaitCursor wait;
  LeadPicture loaded;
  if (!WriteAndReloadResult(result, size, loaded)) return false;
  PushUndo();
  ViewLEADImage->AssignBitmap(loaded);
  RefreshAfterChange();
  return true;
}

bool TBildModulForm::TakeBackEffectResult() { return TakeBackIntoView(JanDrawImage->WorkingBitmap(), QSize()); }

bool TBildModulForm::TakeBackEffectResultScaled() {
  // Back to the very size the reduced copy was made from: scaling by the long edge alone could
  // round the short side one pixel away from it.
  return TakeBackIntoView(JanDrawImage->WorkingBitmap(), QSize(EngineSourceWidth, EngineSourceHeight));
}

bool TBildModulForm::TakeBackProEffectResult(const QImage& proEffectPicture) {
  return TakeBackIntoView(proEffectPicture, QSize());
}

bool TBildModulForm::TakeBackPresetPreview(LeadPicture& presetPreview) {
  // Only the gallery's preview changes: the picture itself, its working copy and its modified
  // state stay as they are until a preset is applied.
  return WriteAndReloadResult(JanDrawImage->WorkingBitmap(), QSize(), presetPreview);
}

// ---------------------------------------------------------------------------------------------
// A tool's result as a new picture

void TBildModulForm::AddResultAsNewPicture(const QString& file) {
  QString target;
  {
    WaitCursor wait;
    target = session_.WorkDir() + NextNumberedPictureName(session_.WorkDir(), QStringLiteral("new-expert-"));
    if (!CopyFileOver(file, target, WriteMode::Session)) {
      ReportCommandFailure(FileFailureText(target));
      return;
    }
  }
  AddListItem(session_.RowOf(target), true);
  FinishAddingRoute();
}

// ---------------------------------------------------------------------------------------------
// Warping by brush: the dialog reads "Morph.jpg"; on OK its view's picture is written over it

void TBildModulForm::BitBtnNew16Click() {
  const ExchangeRoute& route = ExchangeRouteOf(ExchangeTool::Morph);
  std::unique_ptr<TMorphForm> form;
  RunExchangeCommand(
      ExchangeTool::Morph,
      [&] {
        const QString file = HandOverPath(SettingsDir(), route);
        {
          WaitCursor wait;
          form = std::make_unique<TMorphForm>(file, this);
        }
        if (!form->SourceLoaded()) {
          ReportCommandFailure(FileFailureText(file));
          return 0;
        }
        return Dialogs.Exec(form.get());
      },
      [&](const QString& resultPath) {
        return WriteExchangePicture(form->ResultPicture(), resultPath, route.resultFormat);
      });
}

// ---------------------------------------------------------------------------------------------
// Rotation and flipping

void TBildModulForm::RotateOrFlip(int kind, int angle) {
  WaitCursor wait;
  SetControlsVisible({QStringLiteral("ZuschneidenPanel")}, false);
  PushUndo();
  // A failed turn leaves the view as it was; the working copy is rewritten all the same.
  RotateOrFlipPicture(*ViewLEADImage, kind, angle, FreeRotateLeft);
  // Fitted before the epilogue, so that the turned picture is drawn once, at its new place.
  if (ViewFitted) FitView();
  RefreshAfterChange();
}

void TBildModulForm::RunFreeRotation(bool left) {
  ShowCommandPanels();
  FreeRotateLeft = left;
  TRotateForm* form = RotateForm();
  form->SourcePicture = ViewLEADImage->Bitmap();
  form->FreeRotateLeft = left;
  form->PreviewFile = HandOverPath(SettingsDir(), ExchangeRouteOf(ExchangeTool::RotatePreview));
  const int result = Dialogs.Exec(form);
  form->SourcePicture = QImage();
  // Applied at 0 degrees the picture stays as it is: no undo step, no rewritten working copy.
  if (result == 1 && form->Angle != 0) RotateOrFlip(RotationKind::Free, form->Angle);
}

void TBildModulForm::RotateCommand(int kind) {
  ShowCommandPanels();
  RotateOrFlip(kind, 0);
}

void TBildModulForm::BitBtnNew0Click() { RotateCommand(RotationKind::Left); }
void TBildModulForm::BitBtnNew1Click() { RotateCommand(RotationKind::Right); }
void TBildModulForm::BitBtnNew2Click() { RunFreeRotation(false); }
void TBildModulForm::BitBtnNew3Click() { RunFreeRotation(true); }
void TBildModulForm::BitBtnNew4Click() { RotateCommand(RotationKind::Half); }
void TBildModulForm::BitBtnNew5Click() { RotateCommand(RotationKind::Reverse); }
void TBildModulForm::BitBtnNew6Click() { RotateCommand(RotationKind::Flip); }

// ---------------------------------------------------------------------------------------------
// Cropping

void TBildModulForm::BitBtnNew7Click() {
  TCropForm* crop = CropForm();
  const int result = RunExchangeCommand(ExchangeTool::Crop, [&] {
    crop->FileToCrop = HandOverPath(SettingsDir(), ExchangeRouteOf(ExchangeTool::Crop));
    return Dialogs.Exec(crop);
  });
  // A perspective crop gives the picture a new shape: it is shown whole.
  if (result == 1 && crop->PerspectiveRadioButton->isChecked()) EinpassenBitBtnClick();
}

void TBildModulForm::MainMenuItem9Click() {
  ShowCommandPanels();
  BitBtnNew7Click();
}

// ---------------------------------------------------------------------------------------------
// Text on the picture

void TBildModulForm::BitBtnNew15Click() {
  QApplication::beep();
  RunPictureCommand([this](const LeadPicture& picture, LeadPicture& result) {
    TTextForm* form = TextForm();
    form->ViewLEADImage->AssignBitmap(picture);
    const int answer = Dialogs.Exec(form);
    // The form keeps no second copy of the picture between uses.
    if (answer == 1) result.AssignBitmap(*form->ViewLEADImage);
    form->ViewLEADImage->FreeBitmap();
    return answer == 1;
  });
}
