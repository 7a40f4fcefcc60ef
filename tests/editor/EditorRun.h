#pragma once
// Runs the whole program in the test process and drives its editor.

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

#include "app/AppContext.h"
#include "platform/os/TextFiles.h"
#include "platform/text/LanguageDispatcher.h"
#include "program/Program.h"

#include <QDate>
#include "app/fAm.h"
#include "editor/fBildModul.h"
#include "platform/ui/LongLivedForms.h"
#include "support/TempHome.h"

struct EditorRunHooks {
  // Runs once the host form exists and before the editor is shown (e.g. to name the executable).
  std::function<void()> beforeShow;
  // Runs while the editor is shown; the editor is closed afterwards unless `keepOpen` is set.
  std::function<void()> whileOpen;
  bool keepOpen = false;
};

// Returns the program's exit code.
inline int RunEditor(const EditorRunHooks& hooks) {
  bool prepared = false;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!prepared) {
      prepared = true;
      // As every scripted run: the update question was answered today and the advert was turned
      // off, so no close waits for either.
      WriteOneLineFile(AppContext().SettingsDir + QStringLiteral("NoUpdateMail.ini"),
                       QDate::currentDate().toString(Qt::ISODate));
      CreateMarkerFile(AppContext().SettingsDir + QStringLiteral("NoWer.ini"));
      if (hooks.beforeShow) hooks.beforeShow();
      poll.setInterval(10);
      return;
    }
    TBildModulForm* editor = LongLivedFormIfCreated<TBildModulForm>();
    if (!editor || !editor->isVisible()) return;
    poll.stop();
    if (hooks.whileOpen) hooks.whileOpen();
    if (!hooks.keepOpen) editor->close();
  });
  poll.start();
  return RunProgram(*qobject_cast<QApplication*>(QCoreApplication::instance()));
}

// Runs the whole program and closes the editor once it is shown; `whileOpen` runs before the close.
inline int RunAndClose(const std::function<void()>& whileOpen = {}) { return RunEditor({{}, whileOpen, false}); }

// The main brand's executable name for this run.
inline void NameTheMainBrand() { Am()->ExeName = QStringLiteral("BrivonaStudio"); }

// Runs that switch the program's language leave it, for the tests after them, as it was.
struct KeepLanguage {
  int dispatcher = LanguageDispatcher::Instance().LanguageIndex();
  int context = AppContext().LanguageIndex;
  ~KeepLanguage() {
    LanguageDispatcher::Instance().SetLanguageIndex(dispatcher);
    AppContext().LanguageIndex = context;
  }
};

// A home whose settings ask no first-start questions and start the given interface and language.
inline void PrepareEditorHome(TempHome& home, bool ribbon, const char* language) {
  const QString settings = QStringLiteral(".local/share/HALVARD-SOFT/BrivonaStudio_2/");
  home.WriteFile(settings + "NoRibbonSelect.ini", "");
  home.WriteFile(settings + "FirstStart.ini", "");
  home.WriteFile(settings + "program.ini", QByteArray("[SETTINGS]\r\nRibbonMode=") + (ribbon ? "1" : "0") + "\r\n");
  home.WriteFile(settings + "LanguageIsSet.ini", QByteArray(language) + "\r\n");
}
