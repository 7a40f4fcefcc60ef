// Batch processing: the chooser and its routes over every picture of the list. The resize and
// the shadow work on the working copies themselves, on all cores, each new picture replacing its
// working copy by a rename in the list's order; the engine's routes (brightness, contrast and
// colour; the automatic enhancement) and the imaging dialogs' routes (colour correction, sharpen
// or blur) and the watermark make each row current and run the single command's step on it
// (the watermark through its dialog's own drawing routines). Every picture receives
// the operation exactly once, and while a route runs the user's input to the editor waits.

#include <QFileInfo>
#include <QRadioButton>

#include "app/AppContext.h"
#include "batch/BatchWork.h"
#include "batch/fBatchResize.h"
#include "batch/fBatchSchatten.h"
#include "batch/fStapel.h"
#include "editor/fBildModul.h"
#include "effects/dialogs/fBildModulJanEffects.h"
#include "effects/dialogs/fBildModulLeadEffects.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/os/KeepAlive.h"
#include "platform/text/TextTable.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/TLEADImage.h"
#include "platform/ui/WaitCursor.h"
#include "tools/compose/fWasserzeichen.h"

namespace {

// A route is long work: it processes pending events after each picture, and no other command
// may start inside it (a close that comes meanwhile is asked again at its end). Painting and
// timers go on.
class BatchInputHold {
 public:
  explicit BatchInputHold(TBildModulForm* editor) : editor_(editor) { editor_->BatchRunning = true; }
  ~BatchInputHold() { editor_->BatchRunning = false; }

 private:
  TBildModulForm* editor_;
  LongWork work_;
};

QString BatchText(int n, int language) { return TextTable::Get(QStringLiteral("fStapel")).Ids(n, language); }

}  // namespace

void TBildModulForm::BitBtnNew19Click() {
  ShowCommandPanels();
  LeaveRedeyeMode();
  TStapelForm form(this);
  if (Dialogs.Exec(&form) != 1) return;
  // The order in which the choice is looked at.
  const std::pair<QRadioButton*, void (TBildModulForm::*)()> routes[] = {
      {form.RadioButton3, &TBildModulForm::BatchBrightnessContrastColor},
      {form.RadioButton4, &TBildModulForm::BatchColorCorrection},
      {form.RadioButton6, &TBildModulForm::BatchSharpenOrBlur},
      {form.RadioButton1, &TBildModulForm::BatchResize},
      {form.RadioButton2, &TBildModulForm::BatchShadow},
      {form.RadioButton5, &TBildModulForm::BatchWatermark},
      {form.autocheckradio, &TBildModulForm::BatchAutoEnhance},
  };
  for (const auto& [button, route] : routes)
    if (button->isChecked()) (this->*route)();
}

bool TBildModulForm::MakeBatchRowCurrent(int index) {
  FileListBox->SetItemIndex(index);
  SelectedItemText = FileListBox->ItemText(index);
  LastClickedItem.clear();
  // Shown afresh from the working copy, also when the view already shows this row: a dialog's
  // commit to the view must not reach the picture a second time.
  ShownFile.clear();
  FileListBoxClick();
  SelectListItem(index);
  return ViewHoldsCurrentPicture();
}

void TBildModulForm::FinishBatchRoute() {
  const int last = FileListBox->Count() - 1;
  if (last >= 0) MakeBatchRowCurrent(last);
}

void TBildModulForm::ReportBatchFailures(const QStringList& failures) {
  if (failures.isEmpty()) return;
  ShowMessage(MessageText(BatchText(1, AppContext().LanguageIndex)) + QStringLiteral("\n\n") + failures.join(QLatin1Char('\n')),
              this);
}

void TBildModulForm::RunBatchFileRoute(const BatchOperation& operation) {
  CommandPrologue();
  QStringList paths, names;
  for (int i = 0; i < FileListBox->Count(); ++i) {
    const PictureRow row = RowAt(i);
    paths << session_.WorkDir() + row.workingName;
    names << row.displayName;
  }
  QStringList failures;
  int done = 0;
  {
    WaitCursor wait;
    BatchInputHold hold(this);
    ProcessPendingEvents();
    RunBatchOverFiles(paths, operation, [&](int i, const QString& error) {
      if (!error.isEmpty()) failures << names.at(i) + QStringLiteral(": ") + error;
      else ++done;
      FileListBox->SetItemIndex(i);
      SelectListItem(i);
      SetStatusPanel(2, names.at(i));
      ProcessPendingEvents();
    });
    FinishBatchRoute();
  }
  // Only a picture that was done makes the list one to save.
  if (done > 0) session_.PictureModified = true;
  ReportBatchFailures(failures);
}

void TBildModulForm::BatchResize() {
  TBatchResizeForm form(this);
  if (Dialogs.Exec(&form) != 1) return;
  const int width = form.NewWidth;
  RunBatchFileRoute([width](const QString& path, LeadPicture& picture, QString* error) {
    return ResizeBatchPicture(path, width, picture, error);
  });
}

void TBildModulForm::BatchShadow() {
  TSchattenForm form(this);
  const int result = Dialogs.Exec(&form);
  if (result == 1) {
    ShadowBackgroundColor = form.ShadowBackground;
    const TColor background = ShadowBackgroundColor;
    RunBatchFileRoute([background](const QString& path, LeadPicture& picture, QString* error) {
      return ShadowBatchPicture(path, background, picture, error);
    });
  } else {
    ShowPicture(QFileInfo(session_.CurrentFile()).fileName(), true);
  }
}

void TBildModulForm::BatchBrightnessContrastColor() {
  // The dialog's OK already rewrote the picture on show under one undo step: the loop leaves
  // that row out, so every picture gets the values once.
  const int committedRow = FileListBox->ItemIndex();
  EffectAborted = false;
  if (!StartEngineCommand(false)) return;
  const UndoRing& ring = session_.Undo;
  const int slotBefore = ring.UndoSlot, stepsBefore = ring.UndoCount;
  ShowEffectsDialog(true);
  if (EffectAborted) return;
  // The OK's own step (none when it changed nothing): the picture before the values.
  const QImage committedStep = ring.UndoSlot != slotBefore || ring.UndoCount != stepsBefore ? ring.Newest() : QImage();
  const int last = FileListBox->Count() - 1;
  {
    WaitCursor wait;
    BatchInputHold hold(this);
    for (int i = 0; i <= last; ++i) {
      if (i == committedRow) continue;
      if (MakeBatchRowCurrent(i) && LoadEngineInput()) JanEffects->RunCurrentAdjustments();
      ProcessPendingEvents();
    }
    // The route ends on the last row with its step undoable. When that row took the values from
    // the OK, the loop has moved away from it: it is shown again and given its step back.
    if (committedRow == last && last > 0) {
      FinishBatchRoute();
      if (!committedStep.isNull() && ViewHoldsCurrentPicture() && session_.Undo.Push(committedStep))
        SetUndoControlsEnabled(true);
    }
  }
}

void TBildModulForm::BatchAutoEnhance() {
  CommandPrologue();
  EffectAborted = false;
  WaitCursor wait;
  BatchInputHold hold(this);
  for (int i = 0; i < FileListBox->Count(); ++i) {
    if (MakeBatchRowCurrent(i) && LoadEngineInput()) JanEffects->RunAutoEnhance();
    ProcessPendingEvents();
  }
}

void TBildModulForm::RunBatchLeadEffects(int mode) {
  TLeadEffectsForm* form = LeadEffectsForm();
  form->SetEditor(LeadEffectsLink());
  {
    WaitCursor wait;
    CommandPrologue();
  }
  form->LeadEffectMode = mode;
  form->SetPicture(ViewLEADImage->Bitmap());
  Dialogs.Exec(form);
  if (form->LeadEffectAborted) return;
  WaitCursor wait;
  BatchInputHold hold(this);
  for (int i = 0; i < FileListBox->Count(); ++i) {
    // Every row, the first included, comes from its working copy: the dialog's commit to the view
    // is replaced, so the picture on show gets the operation once.
    if (!MakeBatchRowCurrent(i)) {
      ProcessPendingEvents();
      continue;
    }
    form->LeadEffectMode = mode;
    form->SetPicture(ViewLEADImage->Bitmap());
    if (mode == TLeadEffectsForm::ColourCorrection) form->ApplyColorBalance();
    else form->ApplySharpenValue();
    ViewLEADImage->SetBitmap(form->LEADImage1->Bitmap());
    RefreshAfterChange();
    ProcessPendingEvents();
  }
}

void TBildModulForm::BatchColorCorrection() { RunBatchLeadEffects(TLeadEffectsForm::ColourCorrection); }

void TBildModulForm::BatchSharpenOrBlur() { RunBatchLeadEffects(TLeadEffectsForm::SharpenBlur); }

void TBildModulForm::BatchWatermark() {
  TWasserzeichenForm* form = WasserzeichenForm();
  form->WorkDir = session_.WorkDir();
  form->Editor.RowCount = [this] { return FileListBox->Count(); };
  form->Editor.CurrentRow = [this] { return FileListBox->ItemIndex(); };
  form->Editor.RowPicture = [this](int row) {
    return LoadImageFile(session_.WorkDir() + RowAt(row).workingName).image;
  };
  form->Editor.LoadIntoView = [this](const QString& file) { return ViewLEADImage->Load(file) == 1; };
  const QString assign = TWasserzeichenForm::AssignFile();
  FileListBoxClick();
  if (ViewLEADImage->Save(assign, 6, 32, -1) != 1 || !form->LoadDestImage(assign)) {
    ShowMessage(FileFailureText(assign), this);
    return;
  }
  if (Dialogs.Exec(form) != 1) return;
  // The dialog's OK changes no picture: every row, the one on show included, is stamped once.
  QStringList failures;
  {
    WaitCursor wait;
    BatchInputHold hold(this);
    ProcessPendingEvents();
    for (int i = 0; i < FileListBox->Count(); ++i) {
      const bool stamped = MakeBatchRowCurrent(i) && ViewLEADImage->Save(assign, 6, 32, -1) == 1 &&
                           form->LoadDestImage(assign) &&
                           (form->PngWatermark ? form->DrawPngWatermark() : form->DrawJpegWatermark()) &&
                           form->ApplyWatermarkToEditor();
      if (stamped) RefreshAfterChange();  // marks the list modified once the working copy is written
      else failures << RowAt(i).displayName;
      ProcessPendingEvents();
    }
  }
  ReportBatchFailures(failures);
}
