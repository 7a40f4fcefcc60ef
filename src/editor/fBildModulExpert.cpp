// The expert tools: the chooser and the tools its cards open.
#include "app/AppContext.h"
#include "editor/ExchangeFiles.h"
#include "editor/fBildModul.h"
#include "effects/dialogs/fAutoGeraderichten.h"
#include "effects/dialogs/fAutoGeraderichten_Absicherung.h"
#include "effects/dialogs/fHistogramm.h"
#include "effects/dialogs/fRadialStretch.h"
#include "tools/retouch/fCloneBrush.h"
#include "tools/retouch/fEffektpinsel.h"
#include "tools/retouch/fExpertEffects.h"
#include "tools/retouch/fFreistellen_Draw.h"
#include "tools/retouch/fFreistellen_Paste.h"
#include "tools/retouch/fSeletctExpertEffects.h"

#include <QLabel>

// Gives each of the chooser's cards 1 to 8 the tool it opens. Each tool reads its file names from
// the chooser passed in when the card is used, not when it is connected, so the names
// BitBtnNew30Click sets just before each run are the ones the tools get.
void TBildModulForm::ConnectExpertCards(TSeletctExpertEffectsForm& chooser) {
  // A card that already has a tool keeps it.
  if (!chooser.CardEnabled(1)) {
    chooser.SetCardTool(1, {[this](TSeletctExpertEffectsForm& c) {
      TExpertFunctionsForm* tool = ExpertFunctionsForm();
      // Cards 1 and 5 share one expert-functions form. ExpertMode (0 here, 1 at card 5) and the
      // chooser's text 0 or 1 as its heading tell the two uses apart.
      tool->ExpertMode = 0;
      // When opened from BitBtnNew30Click, ResultFileName and SourceFileName are the same path, so
      // a tool's result is written over its own input.
      tool->ResultFileName = c.ResultFileName;
      tool->SourceFileName = c.SourceFileName;
      tool->StartFolder = c.StartFolder;
      tool->TopLabel->setText(c.Ids(0));
      Dialogs.Exec(tool);
    }});
  }
  if (!chooser.CardEnabled(2)) {
    chooser.SetCardTool(2, {[this](TSeletctExpertEffectsForm& c) {
      // Every run starts without the last run's own background and object place.
      Freistellen_PasteForm()->ResetRememberedObject();
      TFreistellen_DrawForm* tool = Freistellen_DrawForm();
      tool->ResultFileName = c.ResultFileName;
      tool->SourceFileName = c.SourceFileName;
      tool->StartFolder = c.StartFolder;
      // Only the cut-out tool gets CutOutBaseName, which BitBtnNew30Click sets to the session's
      // work folder.
      tool->CutOutBaseName = c.CutOutBaseName;
      Dialogs.Exec(tool);
    }});
  }
  if (!chooser.CardEnabled(3)) {
    chooser.SetCardTool(3, {[this](TSeletctExpertEffectsForm& c) {
      TCloneBrushForm* tool = CloneBrushForm();
      tool->ResultFileName = c.ResultFileName;
      tool->SourceFileName = c.SourceFileName;
      Dialogs.Exec(tool);
    }});
  }
  if (!chooser.CardEnabled(4)) {
    chooser.SetCardTool(4, {[this](TSeletctExpertEffectsForm& c) {
      TEffektpinselForm* tool = EffektpinselForm();
      tool->ResultFileName = c.ResultFileName;
      tool->SourceFileName = c.SourceFileName;
      Dialogs.Exec(tool);
    }});
  }
  if (!chooser.CardEnabled(5)) {
    chooser.SetCardTool(5, {[this](TSeletctExpertEffectsForm& c) {
      TExpertFunctionsForm* tool = ExpertFunctionsForm();
      tool->ExpertMode = 1;
      tool->ResultFileName = c.ResultFileName;
      tool->SourceFileName = c.SourceFileName;
      tool->StartFolder = c.StartFolder;
      tool->TopLabel->setText(c.Ids(1));
      Dialogs.Exec(tool);
    }});
  }
  if (!chooser.CardEnabled(6)) {
    chooser.SetCardTool(6, {[this](TSeletctExpertEffectsForm& c) {
      TRadialStretchForm* tool = RadialStretchForm();
      tool->ResultFileName = c.ResultFileName;
      tool->SourceFileName = c.SourceFileName;
      Dialogs.Exec(tool);
    }});
  }
  if (!chooser.CardEnabled(7)) {
    // The straightening only suits pictures with a straight edge: the warning comes first.
    chooser.SetCardTool(7, {[this](TSeletctExpertEffectsForm& c) {
                              TAutoGeraderichtenForm* tool = AutoGeraderichtenForm();
                              tool->ResultFileName = c.ResultFileName;
                              tool->SourceFileName = c.SourceFileName;
                              Dialogs.Exec(tool);
                            },
                            [this] { return Dialogs.Exec(AbsicherungAutoGeradeForm()); }});
  }
  if (!chooser.CardEnabled(8)) {
    chooser.SetCardTool(8, {[this](TSeletctExpertEffectsForm& c) {
      // The histogram gets only a source file; it is given no result name.
      THistogrammForm* tool = HistogrammForm();
      tool->SourceFileName = c.SourceFileName;
      Dialogs.Exec(tool);
    }});
  }
}

void TBildModulForm::BitBtnNew30Click() {
  // Set on every click, before the chooser or any of its tools can read them.
  AppContext().BackgroundsFolder = SettingsDir() + QStringLiteral("backgrounds/");
  AppContext().ForegroundsFolder = SettingsDir() + QStringLiteral("foregrounds/");
  TSeletctExpertEffectsForm* chooser = SeletctExpertEffectsForm();
  ConnectExpertCards(*chooser);
  // This one path is the chooser's source and its result.
  const QString file = HandOverPath(SettingsDir(), ExchangeRouteOf(ExchangeTool::ExpertTools));
  bool asNewPicture = false;
  // The view is handed over as "Assign.jpg"; a tool's OK writes its result over it. A result that
  // replaces the picture comes back through the frame (one undo step); a new picture joins the list.
  RunExchangeCommand(ExchangeTool::ExpertTools, [&] {
    chooser->StartFolder = session_.LastOpenFolder;
    chooser->SourceFileName = file;
    chooser->ResultFileName = file;
    chooser->CutOutBaseName = session_.WorkDir();
    // Cleared before every run, so a flag left set by an earlier run cannot count as this run's
    // result. Only a tool that sets it during this dialog lets the frame take a result back.
    AppContext().ExpertResultReady = false;
    Dialogs.Exec(chooser);
    if (!AppContext().ExpertResultReady) return 0;
    asNewPicture = chooser->ResultAsNewPicture;
    // A new picture returns 0, so the frame pushes no undo step and leaves the view as it is. The
    // file is added to the list below instead. Returning 1 lets the frame load the result into the
    // view under one undo step.
    return asNewPicture ? 0 : 1;
  });
  if (asNewPicture) {
    AddResultAsNewPicture(file);
    // Only the new-picture path refreshes here; a picture replaced by the frame was already
    // refreshed inside RunExchangeCommand.
    RefreshAfterChange();
  }
}
