// The draw engine's commands: the automatic enhancement, brightness, contrast and colour, and the
// manual effects with their 21 menu items. Each hands the picture to the engine ("Assign.jpg",
// reduced to a 1000-pixel long edge for the effects) and shows the manual-effects dialog, whose
// OK takes the engine's result back through the command frame under one undo step.
#include <QAction>

#include "editor/fBildModul.h"
#include "effects/dialogs/fBildModulJanEffects.h"
#include "platform/ui/WaitCursor.h"

namespace {

// The editor as the manual-effects dialog sees it.
class EditorEffectsLink : public TjanEffectsEditor {
public:
  explicit EditorEffectsLink(TBildModulForm& editor) : editor_(editor) {}
  bool TakeBackEffectResult() override { return editor_.TakeBackEffectResult(); }
  bool TakeBackEffectResultScaled() override { return editor_.TakeBackEffectResultScaled(); }
  int JanEffectIndex() const override { return editor_.JanEffectIndex; }
  void SetJanEffectIndex(int row) override { editor_.JanEffectIndex = row; }
  void SetEffectAborted(bool aborted) override { editor_.EffectAborted = aborted; }

private:
  TBildModulForm& editor_;
};

}  // namespace

void TBildModulForm::CreateEffectsDialog() {
  JanEffects = new TBildModulJanEffects(this);
  effectsLink_ = std::make_unique<EditorEffectsLink>(*this);
  JanEffects->SetEditor(effectsLink_.get());
  JanDrawImage = &JanEffects->DrawEngine();
}

void TBildModulForm::CloseModelessTools() {
  if (JanEffects) JanEffects->CloseAsCancel();
}

bool TBildModulForm::StartEngineCommand(bool reduced) {
  {
    WaitCursor wait;
    CommandPrologue();
  }
  return reduced ? LoadEngineInputReduced() : LoadEngineInput();
}

void TBildModulForm::ShowEffectsDialog(bool showAdjustments) {
  JanEffects->PrepareEffectsDialog(showAdjustments);
  Dialogs.Exec(JanEffects);
}

void TBildModulForm::StartManualEffects() {
  if (StartEngineCommand(true)) ShowEffectsDialog(false);
}

void TBildModulForm::BitBtnNew10Click() {
  if (StartEngineCommand(false)) JanEffects->ShowAutoEnhanceDialog();
}

void TBildModulForm::BitBtnNew11Click() {
  if (StartEngineCommand(false)) ShowEffectsDialog(true);
}

void TBildModulForm::BitBtnNew17Click() { StartManualEffects(); }

void TBildModulForm::EffectsMenuClick() {
  if (const auto* item = qobject_cast<QAction*>(sender()))
    JanEffectIndex = std::clamp(item->data().toInt(), 0, TBildModulJanEffects::kListRows - 1);
  StartManualEffects();
}
