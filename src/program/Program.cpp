// The program's start: it alone knows every subsystem, so it is built above all of them.
#include "program/Program.h"

#include <QApplication>

#include "platform/ui/AccessibleNames.h"
#include "app/fAm.h"
#include "app/fProgramMode.h"
#include "app/fDemoVideos.h"
#include "app/fExpertDemoVideos.h"
#include "app/fProgramScale.h"
#include "app/fProgramNotInstalledBVST.h"
#include "app/fSupport.h"
#include "app/fUpdateMail.h"
#include "batch/fRawImport.h"
#include "editor/EditorForms.h"
#include "effects/dialogs/fAutoGeraderichten.h"
#include "effects/dialogs/fAutoGeraderichten_Absicherung.h"
#include "effects/dialogs/fBildModulHDVEffects.h"
#include "effects/dialogs/fBildModulLeadEffects.h"
#include "effects/dialogs/fColorBlend.h"
#include "effects/dialogs/fHistogramm.h"
#include "effects/dialogs/fHistogrammData.h"
#include "effects/dialogs/fPresetEffects.h"
#include "effects/dialogs/fRadialStretch.h"
#include "platform/os/HDV_SystemInfo.h"
#include "platform/os/KeepAlive.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "tools/compose/fImportClipart.h"
#include "tools/compose/fOwnClipartsInfo.h"
#include "tools/compose/fText.h"
#include "tools/compose/fWasserzeichen.h"
#include "tools/retouch/fCloneBrush.h"
#include "tools/retouch/fEffektpinsel.h"
#include "tools/retouch/fExpertEffects.h"
#include "tools/retouch/fFreistellen_Draw.h"
#include "tools/retouch/fFreistellen_Paste.h"
#include "tools/retouch/fSeletctExpertEffects.h"

void CreateLongLivedForms() {
  // Order matters: the host form becomes the main form and fills the application context that
  // every later form reads while it is created.
  Am();                   // 1
  CreateEditorWindow();   // 2
  CreateEditorDialogs();  // 3, 5, 7, 8, 9, 14
  LeadEffectsForm();      // 4
  BildModulHDVEffects();  // 6
  TextForm();             // 10
  ProgrammNotInstalledBVSTForm();  // 13
  ProgramModeForm();      // 15
  CreateQuickView();      // 16
  PresetEffectsForm();    // 18
  WasserzeichenForm();    // 19
  RAWImportForm();        // 20
  ColorBlendForm();       // 21
  CreateCropForm();       // 22
  ProgramScaleForm();     // 23
  UpdateMailForm();       // 24
  SupportForm();          // 27
  DemoVideoForm();        // 28
  ImportClipartForm();    // 30
  OwnClipartsInfoForm();  // 31
  SeletctExpertEffectsForm();  // 32
  ExpertFunctionsForm();       // 33
  AutoGeraderichtenForm();     // 34
  AbsicherungAutoGeradeForm(); // 35
  Freistellen_DrawForm();      // 36
  Freistellen_PasteForm();     // 37
  HistogrammForm();            // 38
  ShowValuesForm();            // 39
  RadialStretchForm();         // 40
  EffektpinselForm();          // 41
  ExpertDemoVideoForm();  // 42
  CloneBrushForm();       // 43
}

int RunProgram(QApplication& app) {
  // System facts first: the special folders.
  WindowsInfo();
  SetProgramEnding(false);
  InstallItemViewAccessibility();  // before any window answers a screen reader
  app.setQuitOnLastWindowClosed(false);  // the host form's close ends the program
  CreateLongLivedForms();
  const int rc = app.exec();
  DestroyLongLivedForms();
  return rc;
}
