#pragma once
// The editor: the program's working window. Opened once per run by ShowEditor as a modal window;
// its close ends the program. The class is spread over several files by concern
// (fBildModul.cpp: life cycle; fBildModulUI.cpp: building the interface; fBildModulShow.cpp: the
// showing, settings and toggles; fBildModulLayout.cpp: the command column; fBildModulLanguage.cpp:
// texts and the language switch; fBildModulCommandSlots.cpp: commands whose tools come later).

#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>

#include "editor/ProgramSettings.h"
#include "platform/os/TColor.h"

class QAction;
class QEventLoop;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class QToolButton;
class SessionFolders;
class TBitBtnNew;
class TGradientPanel;
class TImagenew;
class TRibbon;
class TRibbonTab;

class TBildModulForm : public QMainWindow {
  Q_OBJECT

 public:
  TBildModulForm();
  ~TBildModulForm() override;

  // Interface scale, read by every dialog in its creation.
  int ScaleSetting = 100;
  bool AutoScale = true;
  int ScalePercent = 100;

  QString ProgramDir;  // ends in "/"
  bool ScreenshotMode = false;
  QString WorkDir;     // this session's work folder, ends in "/"
  QString ThumbDir;    // ends in "/"
  QString ConvertDir;  // ends in "/"
  QString DocumentsDir;  // no trailing "/"
  bool InchMode = false;
  int RedeyeThreshold = 143;
  int RedeyeLightness = 95;

  // Interface settings of "program.ini".
  bool RibbonMode = false;
  bool BigFont = false;

  // Branding values handed over by ShowEditor.
  QString ProductTitle;
  QString VersionText;
  QString WebHost;
  QString ProductPageURL;
  QString MakerName;
  QString SupportMail;
  QString SplashPicture;
  QString HeaderPicture;
  QString AboutPicture;
  QString WizardPicture;
  QString ProgramPicture;
  QString HelpPage;
  QString ProductExeName;
  TColor DesignStartColor{0xFEF3E2u};
  TColor DesignEndColor{0xEDD8C7u};
  bool GradientDesign = true;
  int LanguageIndex = 1;

  QTimer* AlphablendTimer = nullptr;

  // Stores the branding values and runs the editor's modal loop; returns when the editor closes.
  void ShowEditor(const QString& productTitle, const QString& versionText, const QString& webHost,
                  const QString& productPageUrl, const QString& makerName, const QString& supportMail,
                  const QString& splashPicture, const QString& headerPicture,
                  const QString& aboutPicture, const QString& wizardPicture,
                  const QString& programPicture, const QString& helpPage,
                  const QString& productExeName, TColor designStartColor, TColor designEndColor,
                  bool gradientDesign, int languageIndex);

  // Writes "program.ini" with the interface's current states.
  Q_INVOKABLE void SaveProgramSettings();
  // Removes the work folders of earlier sessions that are no longer running.
  void DeleteOldWorkFolders();
  // Records that pictures have been opened ("FirstStart.ini").
  void WriteFirstStartMarker();
  // "Update.ini": section "Update", key "Active" = 1.
  void WriteUpdateIni();
  // Closes the window (menu item and ribbon buttons "End program").
  void Programmbeenden1Click();

  // True once the editor's close has run (the session is over).
  bool SessionEnded() const { return sessionEnded_; }
  // The settings folder of this run (the host form's).
  QString SettingsDir() const;

  // ---- User interface: fields ----
  QString HelpDir;   // ProgramDir + "help_GR/" ... by language
  QString RecomDir;  // ProgramDir + "recom_GR/" or "recom_EN/"
  bool ShowPictureInfo = false;

  // ---- User interface: classic menu ----
  QMenuBar* MainMenu1 = nullptr;
  QMenu* Datei1 = nullptr;
  QMenu* Rotation1 = nullptr;
  QMenu* Bildmanipulation1 = nullptr;
  QMenu* Bildeffekte1 = nullptr;
  QMenu* Zusatzfunktionen1 = nullptr;
  QMenu* Drucken1 = nullptr;
  QMenu* Tools1 = nullptr;
  QMenu* Einstellungen1 = nullptr;
  QMenu* Hilfe1 = nullptr;
  QMenu* Spracheumstellen1 = nullptr;
  QMenu* MainMenuItem17 = nullptr;  // sub-menu of the manual effects
  QAction *NeuesBild1 = nullptr, *Clipbord1 = nullptr, *NureinBildffnen1 = nullptr, *Bilderffen1 = nullptr,
          *Fotoverwaltung1 = nullptr, *RAWImageLoader1 = nullptr, *Bilderspeichern1 = nullptr,
          *Bilderseriespeichern1 = nullptr, *Bearbeitungrckgnig1 = nullptr, *Programmbeenden1 = nullptr;
  QAction* MainMenuBilderdrucken1 = nullptr;
  QAction *EXIFDateneinesDigitalkamerabildesanzeigen1 = nullptr, *Bildformatkonvertieren1 = nullptr,
          *Dateiverkuepfungenverwalten1 = nullptr, *BilderperEMailversenden1 = nullptr;
  QAction *Logoausblenden1 = nullptr, *Befehlsleisteausblenden1 = nullptr, *Symbolleisteausblenden1 = nullptr,
          *Buttonsausblenden1 = nullptr, *BildInfo1 = nullptr, *FarbendesProgramms1 = nullptr,
          *ShowProgrammMode = nullptr, *ProgrammSkalierung = nullptr;
  QAction *Hilfedatei1 = nullptr, *Info1 = nullptr;
  QAction *GERMAN1 = nullptr, *ENGLISH1 = nullptr, *SPAIN1 = nullptr, *ITALIAN1 = nullptr, *FRANCE1 = nullptr;
  std::array<QAction*, 31> MainMenuItem{};  // [17] is the sub-menu's own item
  std::array<QAction*, 21> MainMenuEffectsItem{};
  QMenu* PopupMenuDrehen = nullptr;
  QMenu* PopupMenuSpiegeln = nullptr;
  std::array<QAction*, 5> PopupItemDrehen{};
  std::array<QAction*, 2> PopupItemSpiegeln{};

  // ---- User interface: ribbon ----
  TRibbon* dxRibbon1 = nullptr;
  TRibbonTab *dxRibbon1TabDatei = nullptr, *dxRibbon1TabBildrotation = nullptr,
             *dxRibbon1TabBildmanipulation = nullptr, *dxRibbon1TabBildeffekte = nullptr,
             *dxRibbon1TabZusatzfunktionen = nullptr, *dxRibbon1TabDrucken = nullptr, *dxRibbon1TabTools = nullptr,
             *dxRibbon1TabEinstellungen = nullptr, *dxRibbon1TabHilfe = nullptr;
  // A ribbon button (or application-menu command) by name; nullptr when there is none.
  QToolButton* RibbonButton(const QString& name) const;

  // ---- User interface: logo bar, header bar and tool bars ----
  QWidget* LogoPanel = nullptr;
  TImagenew* Image1 = nullptr;
  TBitBtnNew* CDROMBitBtn = nullptr;
  QWidget* ControllBar1 = nullptr;
  QToolBar* BefehlToolBar = nullptr;
  QToolBar* SymbolToolBar = nullptr;
  QToolButton *OpenOneSpeedButton = nullptr, *OpenAllSpeedButton = nullptr, *SaveOneSpeedButton = nullptr,
              *SaveAllSpeedButton = nullptr, *PrintSpeedButton = nullptr, *UndoSpeedButton = nullptr,
              *ExpertenSpeedButton = nullptr;
  std::array<QToolButton*, 31> EffectToolButton{};
  TBitBtnNew* FotosSortierenBitBtn = nullptr;

  // ---- User interface: work area and command column ----
  QWidget* WorkPanel = nullptr;
  QWidget* EffectsPanel = nullptr;
  QWidget* EffectButtonsPanel = nullptr;
  TGradientPanel* JvGradientMain = nullptr;
  TGradientPanel* JvGradient1 = nullptr;
  QLabel *RotationPanel = nullptr, *ManipulationPanel = nullptr, *EffectPanel = nullptr,
         *ZusatzFunktionenPanel = nullptr;
  std::array<TBitBtnNew*, 31> BitBtnNew{};
  TBitBtnNew *BitBtnNewDrehen = nullptr, *BitBtnNewSpiegeln = nullptr, *UndoBitBtnNew = nullptr,
             *GotoArchiveBitBtnNew = nullptr;
  QWidget* ViewPanel = nullptr;  // the picture area; the view lies on it
  QWidget *FileListPanel = nullptr, *InfoPanel = nullptr, *HistoryPanel = nullptr, *AbortPanel = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

  // ---- User interface: operations ----
  // Builds the interface for the session (runs once, before the window is first shown).
  void FormShow();
  // Reads "program.ini" and applies the hide states, the picture-information state, the mode and font.
  void LoadProgramSettings();
  // Every command button, the symbol tool bar and the tool-bar buttons follow EffectsPanel's state.
  void EffectsPanelEnter();
  // Places the classic command column (first activation and every resize).
  void LayoutEffectButtons();
  // Asks, writes "LanguageIsSet.ini" and "program.ini", and ends the program.
  void SwitchLanguage(const QString& languageName);
  // 64-bit size of the first file matching `path`, -1 when none.
  static qint64 FileSizeOf(const QString& path);

 public slots:
  // ---- User interface: handlers of this window ----
  void Logoausblenden1Click();
  void Befehlsleisteausblenden1Click();
  void Symbolleisteausblenden1Click();
  void Buttonsausblenden1Click();
  void BildInfo1Click();
  void GERMAN1Click();
  void ENGLISH1Click();
  void SPAIN1Click();
  void ITALIAN1Click();
  void FRANCE1Click();
  void BitBtnNewDrehenClick();
  void BitBtnNewSpiegelnClick();

  // ---- Commands whose tools come later (fBildModulCommandSlots.cpp; their controls stay disabled) ----
  void NeuesBild1Click();
  void Clipbord1Click();
  void NureinBildffnen1Click();
  void OpenOneSpeedButtonClick();
  void Bilderffen1Click();
  void OpenAllSpeedButtonClick();
  void RAWImageLoader1Click();
  void SaveOneSpeedButtonClick();
  void SaveAllSpeedButtonClick();
  void UndoBitBtnNewClick();
  void FotosSortierenBitBtnClick();
  void PrintSpeedButtonClick();
  void dxBarLargeButtonPrintNormalClick();
  void dxBarLargeButtonPrintFotoalbumClick();
  void dxBarLargeButtonKalenderClick();
  void dxBarLargeButtonStartschittClick();
  void BilderperEMailversenden1Click();
  void Bildformatkonvertieren1Click();
  void EXIF1Click();
  void Dateiverkuepfungenverwalten1Click();
  void FarbendesProgramms1Click();
  void ShowProgrammModeClick();
  void ProgrammSkalierungClick();
  void Hilfedatei1Click();
  void CDROMBitBtnClick();
  void Info1Click();
  void EffectsMenuClick(int effectIndex);
  // The commands of the column (BitBtnNew9 stands for the crop of MainMenuItem9Click).
  void BitBtnNew0Click();
  void BitBtnNew1Click();
  void BitBtnNew2Click();
  void BitBtnNew3Click();
  void BitBtnNew4Click();
  void BitBtnNew5Click();
  void BitBtnNew6Click();
  void BitBtnNew7Click();
  void BitBtnNew8Click();
  void BitBtnNew10Click();
  void BitBtnNew11Click();
  void BitBtnNew12Click();
  void BitBtnNew13Click();
  void BitBtnNew14Click();
  void BitBtnNew15Click();
  void BitBtnNew16Click();
  void BitBtnNew17Click();
  void BitBtnNew18Click();
  void BitBtnNew19Click();
  void BitBtnNew20Click();
  void BitBtnNew21Click();
  void BitBtnNew22Click();
  void BitBtnNew23Click();
  void BitBtnNew24Click();
  void BitBtnNew25Click();
  void BitBtnNew26Click();
  void BitBtnNew27Click();
  void BitBtnNew28Click();
  void BitBtnNew29Click();
  void BitBtnNew30Click();
  void MainMenuItem9Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Mouse moves over the ribbon, the information panel and the header picture (hover panels).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormActivate();
  void AlphablendTimerTimer();
  // The interface states that "program.ini" keeps.
  ProgramSettingsValues CollectProgramSettings() const;

  // ---- User interface: building and state ----
  void BuildInterface();
  void BuildMainMenu();
  void BuildRibbon();
  void BuildHeaderBars();
  void BuildCommandColumn();
  // Fonts and sizes of the bars by ScalePercent (nothing at 100).
  void ScaleInterface();
  void DisableCommandsWithoutPicture();
  void ApplyGreyButtonDesign();
  void ApplyDesignColors();
  void ApplyTexts();
  void ApplyBigFont();
  void ReplaceRibbonModeGlyphs();
  void ApplyHeaderPicture();
  void UseClassicInterface();
  void UseRibbonInterface();
  void SetRibbonButtonChecked(const QString& name, bool checked);
  // The application menu's recent pictures from "history1.ini", newest first.
  void FillRecentFilesMenu();
  // The interface-mode dialog of the first starts.
  void RunStartUpModeDialog();
  // Commands whose tools are not in the program yet are kept disabled.
  void DisableUnavailableCommands();
  void Bind(QObject* control, void (TBildModulForm::*handler)());
  QList<QObject*> unavailableControls_;
  bool formShown_ = false;

  std::unique_ptr<SessionFolders> sessionFolders_;
  ProgramSettingsValues loadedSettings_;
  QEventLoop* modalLoop_ = nullptr;
  bool sessionEnded_ = false;
  bool firstActivation_ = true;
  int alphaValue_ = 0;
};

TBildModulForm* BildModulForm();
