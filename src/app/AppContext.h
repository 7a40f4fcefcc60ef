#pragma once
// The application context: what every module of a run reads and nobody keeps a second copy of:
// the folders, the interface scale, the colour design, the brand and language, and the link to
// the editor window. The host form fills it at start-up; the editor's fields of the same names
// are aliases of these values. Modules outside src/editor reach the editor only through `Editor`.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/Branding.h"

struct TAppContext {
  // Folders: all end in "/" except DocumentsDir.
  QString ProgramDir;         // the executable's folder; the data folders lie beside it
  QString SettingsDir;        // this brand's per-user settings folder
  QString CommonSettingsDir;  // the same below the common data folder (the installer's)
  QString DocumentsDir;
  QString HelpDir;   // ProgramDir + "help_GR/" ... by language
  QString RecomDir;  // ProgramDir + "recom_GR/" or "recom_EN/"

  QString ExeName;  // the executable's file name (it picks the brand)
  bool SecondBrand = false;
  bool ScreenshotMode = false;

  // Interface scale ("scale.ini") and font ("program.ini").
  int ScaleSetting = 100;
  bool AutoScale = true;
  int ScalePercent = 100;
  bool BigFont = false;

  // Colour design ("colors.ini"): the gradient colours and switch live in the brand's values.
  QString RibbonColor = QStringLiteral("Blue");
  TBranding Branding;
  int LanguageIndex = 1;
  // The caption of the windows that carry the application title; set when the editor is shown.
  QString ApplicationTitle;

  // The expert tools' answer to the editor: set by a tool's OK, cleared by its Cancel; the editor
  // clears it before it shows the expert chooser and takes the result file only when it is set.
  bool ExpertResultReady = false;
  // Sample backgrounds and kept cut-outs of the cut-out wizard: SettingsDir + "backgrounds/" and
  // + "foregrounds/", set by the editor's expert command.
  QString BackgroundsFolder;
  QString ForegroundsFolder;

  // The editor as the host form and the dialogs see it; set by the editor while it exists.
  struct EditorLink {
    QPointer<QWidget> Window;                  // null while there is no editor
    std::function<void()> Show;                // runs the editor's modal loop with the branding
    std::function<bool()> SessionEnded;        // the editor's close has run
    std::function<void()> SaveProgramSettings;  // writes "program.ini"
  } Editor;
};

// The one context of this run.
TAppContext& AppContext();
