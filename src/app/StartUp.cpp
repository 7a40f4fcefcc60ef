#include "app/StartUp.h"

#include <QApplication>
#include <QCoreApplication>

#include "app/fAm.h"
#include "app/fProgramMode.h"
#include "app/fProgramScale.h"
#include "editor/fBildModul.h"
#include "editor/fQuickViewBildModul.h"
#include "editor/fRotate.h"
#include "editor/fSize.h"
#include "editor/fUndoImages.h"
#include "editor/fWizardSave.h"
#include "editor/fWizardSave2.h"
#include "platform/os/HDV_SystemInfo.h"
#include "platform/os/KeepAlive.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"

void CreateLongLivedForms() {
  // Order matters: the host form becomes the main form, and every later form reads the editor's
  // scale and design values while it is created.
  Am();                // 1
  BildModulForm();     // 2
  SaveWizzard();       // 3
  SizeForm();          // 7
  SaveWizzard2();      // 8 (and 11: the same form)
  RotateForm();        // 9
  UndoForm();          // 14
  ProgramModeForm();   // 15
  QuickViewForm();     // 16
  ProgramScaleForm();  // 23
}

int RunProgram(QApplication& app) {
  // System facts first: the message boxes' language and the special folders.
  DetectDialogLanguage();
  WindowsInfo();
  SetProgramEnding(false);
  app.setQuitOnLastWindowClosed(false);  // the host form's close ends the program
  CreateLongLivedForms();
  const int rc = app.exec();
  DestroyLongLivedForms();
  return rc;
}

namespace {
std::function<void()>& ProgramEndHandler() {
  static std::function<void()> handler;
  return handler;
}
}  // namespace

void EndProgramNow() {
  SetProgramEnding(true);
  if (ProgramEndHandler()) {
    ProgramEndHandler()();
    return;
  }
  QCoreApplication::exit(0);
}

void SetProgramEndHandler(std::function<void()> handler) { ProgramEndHandler() = std::move(handler); }
