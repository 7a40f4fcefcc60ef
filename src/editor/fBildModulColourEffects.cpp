// The imaging dialogs' commands: colour correction (black and white, sepia), sharpen or blur,
// the painting effects with their texture underlay, and the preset gallery. The first three get
// a copy of the view's picture and write their result into the view after the undo snapshot;
// the presets run the draw engine's adjustment and the colour balance on the full-size picture
// and come back as one undo step.
#include <QImage>

#include <algorithm>
#include <cmath>

#include "editor/fBildModul.h"
#include "effects/dialogs/LeadEffectsEditor.h"
#include "effects/dialogs/fBildModulHDVLeadEffects.h"
#include "effects/dialogs/fBildModulJanEffects.h"
#include "effects/dialogs/fBildModulLeadEffects.h"
#include "effects/dialogs/fPresetEffects.h"
#include "effects/engines/JanDrawImage.h"
#include "platform/ui/TLEADImage.h"
#include "platform/ui/WaitCursor.h"

namespace {

constexpr int kPresetPreviewLongEdge = 340;

// The editor as the imaging dialogs see it.
class EditorLeadEffectsLink : public TLeadEffectsEditor {
public:
  explicit EditorLeadEffectsLink(TBildModulForm& editor) : editor_(editor) {}
  QImage ViewBitmap() const override { return editor_.ViewLEADImage->Bitmap(); }
  void CommitToView(const QImage& result) override {
    editor_.PushUndo();
    editor_.ViewLEADImage->SetBitmap(result);
  }
  void SetEffectAborted(bool aborted) override { editor_.EffectAborted = aborted; }
  QString OpenPictureFile(const QString& filter) override {
    // "description|patterns" with patterns separated by ";" becomes the file dialog's filter.
    const QStringList parts = filter.split(QLatin1Char('|'));
    const QString patterns = parts.value(1, parts.value(0)).replace(QLatin1Char(';'), QLatin1Char(' '));
    return editor_.Dialogs.OpenFile(QString(), QString(), parts.value(0) + QStringLiteral(" (") + patterns + ')');
  }

private:
  TBildModulForm& editor_;
};

}  // namespace

TLeadEffectsEditor* TBildModulForm::LeadEffectsLink() {
  if (!leadLink_) leadLink_ = std::make_unique<EditorLeadEffectsLink>(*this);
  return leadLink_.get();
}

void TBildModulForm::RunLeadEffectsDialog(int mode) {
  TLeadEffectsForm* form = LeadEffectsForm();
  form->SetEditor(LeadEffectsLink());
  RunViewCopyCommand([&] {
    form->LeadEffectMode = mode;
    form->SetPicture(ViewLEADImage->Bitmap());
    return Dialogs.Exec(form);
  });
}

void TBildModulForm::BitBtnNew12Click() { RunLeadEffectsDialog(TLeadEffectsForm::ColourCorrection); }

void TBildModulForm::BitBtnNew13Click() { RunLeadEffectsDialog(TLeadEffectsForm::SharpenBlur); }

void TBildModulForm::BitBtnNew27Click() {
  // Made for this use only: every use starts without a chosen effect and reads the textures anew.
  std::unique_ptr<THDVLeadEffectsForm> form;
  RunViewCopyCommand([&] {
    form = std::make_unique<THDVLeadEffectsForm>();
    form->SetEditor(LeadEffectsLink());
    form->SetPicture(ViewLEADImage->Bitmap());
    return Dialogs.Exec(form.get());
  });
}

void TBildModulForm::BitBtnNew28Click() {
  TPresetEffectsForm* gallery = PresetEffectsForm();
  {
    WaitCursor wait;
    CommandPrologue();
    // The gallery works on a copy reduced (or enlarged) to a long edge of 340 pixels.
    const QImage& view = ViewLEADImage->Bitmap();
    const double f = double(kPresetPreviewLongEdge) / std::max({view.width(), view.height(), 1});
    const QSize reduced(std::max(1, int(std::lround(view.width() * f))), std::max(1, int(std::lround(view.height() * f))));
    gallery->SetPicture(view.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  gallery->PreviewPresetEffect = [this, gallery](const PresetValues& values) { PreviewPresetEffect(*gallery, values); };
  const int result = Dialogs.Exec(gallery);
  gallery->PreviewPresetEffect = nullptr;
  if (result == 1) ApplyPresetEffect(gallery->StoredValues());
}

void TBildModulForm::PreviewPresetEffect(TPresetEffectsForm& gallery, const PresetValues& values) {
  WaitCursor wait;
  if (!LoadEngineFromPresetPreview(*gallery.LEADImage2)) return;
  JanEffects->RunPresetAdjustments(values.Brightness, values.Colour, values.Contrast);
  if (!TakeBackPresetPreview(*gallery.LEADImage1)) return;
  LeadEffectsForm()->UpdateLeadEffectPreviewFromPreset(*gallery.LEADImage1, values.Red, values.Green, values.Blue);
  gallery.LEADImage1->RefreshImage();
}

bool TBildModulForm::ApplyPresetEffect(const PresetValues& values) {
  WaitCursor wait;
  if (!LoadEngineInput()) return false;
  JanEffects->RunPresetAdjustments(values.Brightness, values.Colour, values.Contrast);
  LeadPicture adjusted;
  adjusted.SetBitmap(JanDrawImage->WorkingBitmap());
  LeadEffectsForm()->UpdateLeadEffectPreviewFromPreset(adjusted, values.Red, values.Green, values.Blue);
  // Both steps come back together: one undo step holds the picture before the preset.
  return TakeBackProEffectResult(adjusted.Bitmap());
}
