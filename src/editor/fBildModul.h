#pragma once
// The editor: the program's working window. Opened once per run by ShowEditor as a modal window;
// its close ends the program. The class is spread over several files by concern
// (fBildModul.cpp: life cycle; fBildModulUI.cpp: building the interface; fBildModulShow.cpp: the
// showing, settings and toggles; fBildModulLayout.cpp: the command column; fBildModulLanguage.cpp:
// texts and the language switch; fBildModulList.cpp: the picture list, working copies and
// thumbnails; fBildModulView.cpp: view, zoom and quick view; fBildModulUndo.cpp: the undo ring;
// fBildModulOpen.cpp: opening, new pictures and resizing; fBildModulSave.cpp: saving;
// fBildModulRefresh.cpp: the prologue and epilogue of every change; fBildModulCommands.cpp: the
// command frame and the rotation). Its commands are the rows of EditorCommands.cpp.

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QColor>
#include <QHash>
#include <QRect>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "editor/PictureRows.h"
#include "editor/PictureSession.h"
#include "editor/ProgramSettings.h"
#include "platform/os/Result.h"
#include "platform/os/TColor.h"

class QAction;
class QComboBox;
class QDialog;
class QPlainTextEdit;
class QEventLoop;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QSlider;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class SessionFolders;
class WorkLock;
struct EditorCommand;
namespace glyphs {
enum class Glyph;
}
class TBitBtnNew;
class TGradientPanel;
class TImagenew;
class TBildModulJanEffects;
class TjanDrawImage;
class TjanEffectsEditor;
class TLeadEffectsEditor;
class TPresetEffectsForm;
struct PresetValues;
class LeadPicture;
enum class ExchangeTool;
class TLEADImage;
class TPictureListBox;
class TRibbon;
class TRibbonTab;
class TSeletctExpertEffectsForm;
struct TBranding;

class TQuickRep;
class TBildModulForm : public QMainWindow {
  Q_OBJECT

  // The picture list's state without its windows.
  PictureSession session_;

 public:
  TBildModulForm();
  ~TBildModulForm() override;

  // The run's values (folders, interface scale, language, brand) live in the application context
  // (AppContext()); the picture list's state in the picture session (Session()).
  // The picture session (the list's rows, the current row, the counters and the undo ring).
  PictureSession& Session() { return session_; }
  const PictureSession& Session() const { return session_; }
  QString ConvertDir;  // ends in "/"
  // The editor was started with a picture or another parameter (tests set it).
  bool HasCommandLineParameter = false;
  // The coin of the update question at close (true: ask); empty draws at random (tests set it).
  std::function<bool()> UpdateQuestionCoin;
  bool InchMode = false;
  int RedeyeThreshold = 143;
  int RedeyeLightness = 95;

  // Interface settings of "program.ini".
  bool RibbonMode = false;

  QTimer* AlphablendTimer = nullptr;
  // The photo-sorting button's animation while the product is not installed and the button
  // shows: frame 1 stays 5000 ms, frames 2 .. 7 750 ms each. The frames' pictures are those of
  // the hidden buttons SortBitBtn1 .. SortBitBtn7 (SortBitBtn[0] .. [6]).
  QTimer* NoOrdnariumTimer1 = nullptr;
  std::array<TBitBtnNew*, 7> SortBitBtn{};
  int SortFrame = 1;  // the frame the button shows

  // Takes the brand's values and the interface language and runs the editor's modal loop;
  // returns when the editor closes.
  void ShowEditor(const TBranding& branding, int languageIndex);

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

  // --- Command frame: hand-over to the tools, take-back, rotation (fBildModulCommands.cpp) ---
  static constexpr int kEngineLongEdge = 1000;  // long edge of the draw engine's reduced input
  TLEADImage* TempLEADImage = nullptr;          // hidden scratch copy for reduced previews
  TBildModulJanEffects* JanEffects = nullptr;   // the manual-effects dialog; it owns the engine
  TjanDrawImage* JanDrawImage = nullptr;        // the effect engine (never shown)
  TImagenew* TempImage = nullptr;               // the engine's input; the effect dialogs' "before"
  int JanEffectIndex = 0;                       // 0..20, the effect chosen from the manual-effects menu
  bool EffectAborted = false;                   // set by the effect dialogs' Cancel
  int EngineSourceWidth = 0;                    // the view's size when the engine input was reduced
  int EngineSourceHeight = 0;
  bool FreeRotateLeft = false;                  // the free rotation turns to the left
  // Hides the red-eye and crop panels; shows the command column unless the buttons are hidden.
  void ShowCommandPanels();
  // The common pattern of a tool working on an exchange file: hourglass, panels, prologue, the
  // route's hand-over file written from the view, the tool (`runTool` shows it and gives its modal
  // result); on 1 `writeResult` (when given) writes the tool's result to the route's result file,
  // which becomes the picture under one undo step. On every outcome the route's run files go.
  int RunExchangeCommand(ExchangeTool tool, const std::function<int()>& runTool,
                         const std::function<bool(const QString& resultPath)>& writeResult = {});
  // The same for a tool that gets a copy of the view's bitmap and writes its result into the view
  // itself (after PushUndo): on result 1 only RefreshAfterChange follows.
  int RunViewCopyCommand(const std::function<int()>& runTool);
  // A tool that computes its result from the picture: `runTool` gets the picture on show and
  // fills `result`; when it answers true the result replaces the picture under one undo step
  // (PushUndo, AssignBitmap, RefreshAfterChange). False (nothing changed) when it answers false.
  bool RunPictureCommand(const std::function<bool(const LeadPicture& picture, LeadPicture& result)>& runTool);
  // The engine's input through "Assign.jpg": the view at full size, reduced (enlarged) to a long
  // edge of 1000 pixels, or the preset gallery's preview. False (reported) when a step fails.
  bool LoadEngineInput();
  bool LoadEngineInputReduced();
  bool LoadEngineFromPresetPreview(const LeadPicture& presetPreview);
  // The engine's result (or the one-click effects' picture) becomes the picture under one undo
  // step; the scaled take-back brings it back to the size recorded by the reduced input.
  bool TakeBackEffectResult();
  bool TakeBackEffectResultScaled();
  bool TakeBackProEffectResult(const QImage& proEffectPicture);
  // The engine's result becomes the preset gallery's preview; the picture stays untouched.
  bool TakeBackPresetPreview(LeadPicture& presetPreview);
  // The tools of the expert chooser's cards, set on the cards that have none yet.
  void ConnectExpertCards(TSeletctExpertEffectsForm& chooser);
  // Copies a tool's result file into the work folder as "new-expert-<n>.jpg" and makes it the
  // current row.
  void AddResultAsNewPicture(const QString& file);
  // Kind 0..5 (PictureRotation.h) on the view under one undo step, then the working copy renewed.
  void RotateOrFlip(int kind, int angle);
  // The manual effects on the engine's 1000-pixel copy (the effect panel).
  void StartManualEffects();
  // The manual-effects dialog shown modally with the brightness panel (true) or the effect panel.
  void ShowEffectsDialog(bool showAdjustments);
  // A preset rendered from the gallery's unchanged copy (LEADImage2) into its preview
  // (LEADImage1); the picture stays untouched.
  void PreviewPresetEffect(TPresetEffectsForm& gallery, const PresetValues& values);
  // The same preset on the full-size picture as one undo step; false (reported) when a step fails.
  bool ApplyPresetEffect(const PresetValues& values);

  // True once the editor's close has run (the session is over).
  bool SessionEnded() const { return sessionEnded_; }
  // The settings folder of this run (the host form's).
  QString SettingsDir() const;

  // ---- User interface: fields ----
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
  // The controls (menu items, buttons, ribbon buttons) the command table made for a handler.
  QList<QObject*> CommandControls(const QString& handler) const;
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
  TGradientPanel* JvGradientEXPERT = nullptr;  // the expert tools' colours (never shown)
  QLabel *RotationPanel = nullptr, *ManipulationPanel = nullptr, *EffectPanel = nullptr,
         *ZusatzFunktionenPanel = nullptr;
  std::array<TBitBtnNew*, 31> BitBtnNew{};
  TBitBtnNew *BitBtnNewDrehen = nullptr, *BitBtnNewSpiegeln = nullptr, *UndoBitBtnNew = nullptr,
             *GotoArchiveBitBtnNew = nullptr;
  QWidget* ViewPanel = nullptr;  // the picture area; the view lies on it
  QWidget *FileListPanel = nullptr, *InfoPanel = nullptr, *AbortPanel = nullptr;
  // The history panel: the drop-down menu of the open buttons (fBildModulOpen.cpp).
  QMenu* HistoryPanel = nullptr;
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
  // Ticks the language the window speaks in the language menu.
  void MarkCurrentLanguage();
  void ENGLISH1Click();
  void SPAIN1Click();
  void ITALIAN1Click();
  void FRANCE1Click();
  void BitBtnNewDrehenClick();
  void BitBtnNewSpiegelnClick();
  void FarbendesProgramms1Click();
  void ShowProgrammModeClick();
  void ProgrammSkalierungClick();
  void Info1Click();
  // Help: the support dialog (menu, help buttons) and the support button.
  void Hilfedatei1Click();
  // Starts the photo-sorting product and waits for it, or offers its download.
  void FotosSortierenBitBtnClick();
  // The photo-sorting button's animation (fields below): the next frame.
  void NoOrdnariumTimer1Timer();
  // At showing: the first frame when the product is installed, else the animation runs.
  void StartSortButtonAnimation();
  void CDROMBitBtnClick();

  // ---- Opening, new pictures, saving and undo (fBildModulOpen.cpp, fBildModulSave.cpp,
  // fBildModulUndo.cpp). The RAW import waits for its dialog; its controls stay disabled. ----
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

  // ---- Commands of the command column (EditorCommands.cpp has their rows): rotation and
  // flipping (0 to 6), cropping (7, and 9 for photo prints), text (15) and warping (16) in
  // fBildModulCommands.cpp, and resizing (8, fBildModulOpen.cpp). ----
  void BitBtnNew0Click();
  void BitBtnNew1Click();
  void BitBtnNew2Click();
  void BitBtnNew3Click();
  void BitBtnNew4Click();
  void BitBtnNew5Click();
  void BitBtnNew6Click();
  void BitBtnNew7Click();
  void BitBtnNew8Click();
  void MainMenuItem9Click();
  void BitBtnNew16Click();
  void BitBtnNew15Click();
  // Frames (14) and masks (25) around the picture (fBildModulFrames.cpp).
  void BitBtnNew14Click();
  void BitBtnNew25Click();
  // The airbrush (fBildModulAirbrush.cpp).
  void BitBtnNew20Click();
  // The engine's commands (fBildModulEffects.cpp): auto-enhance (10), brightness, contrast and
  // colour (11), the manual effects (17) and their menu items (the item's data is the list row).
  void BitBtnNew10Click();
  void BitBtnNew11Click();
  void BitBtnNew17Click();
  void EffectsMenuClick();
  // The imaging dialogs and the preset gallery (fBildModulColourEffects.cpp): colour correction
  // (12), sharpen or blur (13), painting (27) and the preset effects (28).
  void BitBtnNew12Click();
  void BitBtnNew13Click();
  void BitBtnNew27Click();
  void BitBtnNew28Click();
  // The one-click effects (26) and the light reflections (29) (fBildModulPhotoEffects.cpp).
  void BitBtnNew26Click();
  void BitBtnNew29Click();
  // Picture in picture (21), cliparts (22), symbols (23) and the collage on a new picture (24)
  // (fBildModulCollage.cpp).
  void BitBtnNew21Click();
  void BitBtnNew22Click();
  void BitBtnNew23Click();
  void BitBtnNew24Click();
  // The collage editor in one of its insert modes on the current picture; its modal result.
  int RunPicInPic(quint8 insertMode);
  // The expert tools' chooser (30) and the tools its cards open (fBildModulExpert.cpp).
  void BitBtnNew30Click();

  // Printing and mail (fBildModulPrint.cpp).
  void PrintSpeedButtonClick();
  void dxBarLargeButtonPrintNormalClick();
  void dxBarLargeButtonPrintFotoalbumClick();
  void BilderperEMailversenden1Click();
  // The poster and the calendar (fBildModulPrint.cpp): the ribbon's buttons ask for the unit first.
  void dxBarLargeButtonStartschittClick();
  void dxBarLargeButtonKalenderClick();
  // Batch processing: one operation over every picture of the list (fBildModulBatch.cpp).
  void BitBtnNew19Click();
  // The conversion of the list to another file type (fBildModulConvert.cpp).
  void Bildformatkonvertieren1Click();
  // Red-eye removal (18) and the EXIF memo (fBildModulRedeye.cpp, fBildModulInfo.cpp).
  void BitBtnNew18Click();
  void EXIF1Click();

 public:
  // --- Batch routes (fBildModulBatch.cpp). Each walks the list from the first row to the last,
  // makes each row current and rewrites its working copy; the last row stays current. ---
  TColor ShadowBackgroundColor = clWhite;  // the batch shadow's background
  // True while a route runs: the user's input to the editor is held back until it ends.
  bool BatchRunning = false;
  void BatchResize();
  void BatchBrightnessContrastColor();
  void BatchAutoEnhance();
  void BatchColorCorrection();
  void BatchSharpenOrBlur();
  void BatchShadow();
  // The only road to the watermark dialog: the watermark chosen on the picture on show is stamped
  // on every picture of the list.
  void BatchWatermark();
  // The batch's step "make row i current": the row is selected and its working copy shown afresh;
  // false when it could not be shown (the route leaves that picture out).
  bool MakeBatchRowCurrent(int index);

  // --- Picture list, working copies and thumbnails (fBildModulList.cpp) ---
  TPictureListBox* FileListBox = nullptr;
  TLEADImage* ViewLEADImage = nullptr;
  TLEADImage* ThumbLEADImage = nullptr;  // hidden scratch control
  QWidget* BildVerkleinertPanel = nullptr;
  QLabel* Label6 = nullptr;
  QTimer* VerkeinertTimer = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QProgressBar* PicProgressBar = nullptr;
  QString SelectedItemText;
  QString LastClickedItem;
  QString ShownFile;

  // Makes `path` the one picture of a new list; a picture that cannot be opened is named and the
  // list on show stays as it was.
  void OpenPicture(const QString& path);
  // Makes the list thumbnail of `row`'s working copy and appends the row (`append`, or when no
  // row is selected) or renews the selected row with it; gives the row as it stands in the list.
  // `thumbnailMade`: the working copy's latest thumbnail (LatestThumbPath) was just written.
  PictureRow AddListItem(PictureRow row, bool append, bool thumbnailMade = false);
  // Appends `row` (its thumbnail made) to the session and the list.
  void AppendListRow(const PictureRow& row);
  void MakeListThumbnail(const QString& file, int edge, bool force);
  // Where the latest list thumbnail of the working copy `file` is written.
  QString LatestThumbPath(const QString& file) const;
  // The status line while a list thumbnail of `file` is made.
  void ShowThumbnailProgress(const QString& file);
  void SelectListItem(int index);
  void FileListBoxClick();
  // Loads the working copy of `name` (a working or display name) into the view. When it cannot be
  // loaded the view is emptied, the picture commands wait and the message names the picture;
  // false then.
  bool ShowPicture(const QString& name, bool force);
  // True while the view holds the current row's picture: only then is it written into that
  // row's working copy.
  bool ViewHoldsCurrentPicture() const;
  void EnablePictureCommands(bool saveAll);
  bool ScaleFileToLongEdge(const QString& source, const QString& target, int edge);
  bool IsBmpFile(const QString& path);
  bool PngFileToJpeg(const QString& source, const QString& target);
  bool BmpFileToPng(const QString& source, const QString& target);
  bool BmpFileToJpeg(const QString& path, int quality);
  // The fields of list row `index` (empty fields for a row that does not exist).
  PictureRow RowAt(int index) const;
  // --- Printing and mail (fBildModulPrint.cpp) ---
  // The unit of the print roads: only English asks, every other language prints metric.
  void AskInchQuestion();
  // Runs the print studio in mode 0 (picture list), 1 (album) or 2 (e-mail).
  void StartPrintModule(int mode);
  // The print module's picture lines and the working copy of each, in list order.
  QStringList PrintEntryList(QStringList* workingNames) const;
  // The picture on show as a one-page report in the preview.
  void PrintCurrentPicture();
  // The poster of the picture on show: the dialog cuts the tiles, the preview prints them.
  void MainMenuStarschnittdrucken1Click();
  // The calendar module on the list's pictures (at least 12).
  void MainMenuKalenerdrucken1Click();

  // The fields of the row last made current; its sourcePath is the user's file as it is named.
  PictureRow CurrentRow() const;
  // A mouse move over the view or the list hides the history and information panels.
  void HidePanelsOnMouseMove();
  // The status bar's panels 0 (coordinates), 1 and 2 (progress and file texts).
  void SetStatusPanel(int panel, const QString& text);
  // Format, size and depth of the current picture and its file name.
  void UpdateStatusBar();
  QString StatusPanel(int panel) const;
  // A numbered text of the editor's table in the interface language.
  QString EditorIds(int n) const;
  // Enables or shows the named controls (menu items, buttons, ribbon tabs) that exist.
  void SetControlsEnabled(const QStringList& names, bool enabled);
  void SetControlsVisible(const QStringList& names, bool visible);

  // --- Dialogs of the opening and saving commands (fBildModulOpen.cpp); tests answer them here ---
  struct PictureDialogs {
    // The chosen file, empty when cancelled.
    std::function<QString(const QString& title, const QString& startFolder, const QString& filter)> OpenFile;
    // The chosen file, empty when cancelled. `filterIndex` (1..) in and out; `typeChosen` runs when
    // the user picks another file type and answers the file name to show.
    std::function<QString(const QString& title, const QString& startFolder, const QString& proposedName,
                          const QString& filter, int& filterIndex, const std::function<QString(int)>& typeChosen)>
        SaveFile;
    // The chosen folder ending in "/", empty when cancelled.
    std::function<QString(const QString& title, const QString& startFolder)> ChooseFolder;
    // Runs one of the editor's modal forms (save questions, size dialog) and gives its result.
    std::function<int(QDialog* form)> Exec;
    // The colour of a new picture; nullopt when cancelled.
    std::function<std::optional<QColor>(const QColor& initial)> ChooseColor;
    // The RAW import dialog: its modal result; on 1 `bmpPath` names the BMP it has written to the
    // work folder.
    std::function<int(QString& bmpPath)> RawImport;
    // The unit question of the print roads: sets `inchMode` (1 inch, 0 metric) or leaves it.
    std::function<void(int& inchMode)> AskInchMode;
    // Shows a filled report in the program's preview.
    std::function<void(TQuickRep& report)> ShowReport;
  } Dialogs;

  // --- Opening pictures (fBildModulOpen.cpp) ---
  // The history panel's first entry (the open dialog) and its entries ItemLabel1 .. ItemLabel10.
  QAction* NormalOpenLabel = nullptr;
  QAction* ItemLabels[10] = {};
  QString HistoryFile;
  int HistoryMode = 0;  // 0 none, 1 single pictures, 2 series
  QString OpenedPath;
  bool MarkFirstStart = true;
  bool AbortRequested = false;
  bool PictureAdded = false;

  void NormalOpenLabelClick();
  void ItemLabel1Click(int tag);
  void dxBarApplicationMenu1ExtraPaneItemClick(const QString& path);
  void AbortBitBtnClick() { AbortRequested = true; }
  void dxBarLargeButton4Click() { RAWImageLoader1Click(); }
  // The save question before a list is replaced; false when the route must stop (the save was
  // cancelled or failed).
  bool AskToSaveBeforeReplacing();
  void OpenPictureWithDialog();
  void OpenSeriesWithDialog();
  // Opens every picture of LastOpenFolder as the new list; false (nothing changed) when the folder
  // holds no picture that can be read (whatever refused them) or is the work folder, or the run
  // was aborted before its first picture.
  bool OpenFolderPictures();
  // Makes the working copies and thumbnails of `names` in `folder` on all cores and adds their rows
  // in order as the new list; stops when AbortRequested is set. The list on show is replaced only
  // once the first picture was made: then `replaceList` runs, and the list and work folder are
  // emptied. Gives whether that happened; the pictures that could not be read are kept for
  // ReportOpenFailures. `progressBase` is the run's PictureCount.
  bool ListPictures(const QString& folder, const QStringList& names, int progressBase,
                    const std::function<void()>& replaceList);
  // Makes the first row of a list just filled current and shows it.
  void ShowFirstRowOfNewList();
  void OpenExamples();
  // Opens the picture named by the first command-line parameter when something is there under that
  // name; what is no picture file (a pipe, a device, a folder) is named in the open message.
  void OpenStartupPicture();  // the picture named on the command line
  void OpenStartupPicture(const QString& path);
  void AddToHistory1(const QString& path);
  void AddToHistory2(const QString& folder);
  void ShowHistoryPanel(const QString& historyFile);
  // The close question; false keeps the editor open.
  bool FormCloseQuery();

  // --- Saving pictures (fBildModulSave.cpp) ---
  bool SaveSucceeded = true;
  bool AskOverwriteEach = true;
  void Bilderspeichern1Click() { SaveOnePicture(); }
  void Bilderseriespeichern1Click() { SaveAllPictures(); }
  // True when the picture was written.
  bool SaveOnePicture();
  // True when every picture was written; false when cancelled or anything failed.
  bool SaveAllPictures();
  // The reason of a failure in the interface language, with its detail where the words take one.
  QString FailureText(const Failure& failure) const;
  // "The picture file could not be written or read:" and the path, in the interface language.
  QString FileFailureText(const QString& path) const;
  // The type choice of the save dialog: the file name to show for filter `index`.
  QString SaveDialog1SelectionChange(int index);

  // --- Command epilogue: working copy and row renewed after every change (fBildModulRefresh.cpp) ---
  int SavedFrameType = 0;
  int SavedMarkingMode = 0;
  void PrepareCommand();
  // False when the working copy could not be written (reported with the system's reason unless
  // `reportFailure` is false): the change is then taken back, so that view, undo steps and
  // working copy stay the picture before it, and the picture stays as modified as it was.
  bool RefreshAfterChange(bool reportFailure = true);

  // --- View, zoom and quick view (fBildModulView.cpp) ---
  QWidget* ZoomPanel = nullptr;
  QSlider* ZoomTrackBar = nullptr;
  QLabel* ZoomLabel = nullptr;
  QPushButton* Zoom100Button = nullptr;
  TBitBtnNew* EinpassenBitBtn = nullptr;
  int LastMouseX = 0;
  int LastMouseY = 0;
  bool DragActive = false;
  int DragDX = 0;
  int DragDY = 0;
  QRect SavedDstRect;
  QRect SavedSrcRect;
  void ZoomTrackBarChange();
  void Zoom100ButtonClick();
  void EinpassenBitBtnClick();
  // Fits the picture into the view; it stays fitted (on a new view size or a turn) until the
  // user zooms.
  void FitView();
  bool ViewFitted = false;
  void ViewLEADImageMouseDown(Qt::MouseButton button, int x, int y);
  void ViewLEADImageMouseMove(int x, int y);
  void ViewLEADImageMouseUp(Qt::MouseButton button, int x, int y);
  void ViewLEADImageChange();
  void ViewLEADImageResize();
  void ViewLEADImageScroll();
  void ViewLEADImageDblClick();
  void CommitFloater();
  void FollowFloater(bool resize);

  // --- Undo ring (fBildModulUndo.cpp) ---
  bool UndoSuppressed = false;  // while set, PushUndo does nothing
  bool RedeyeMode = false;
  int UndoCount() const;
  int UndoSlot() const;
  void PushUndo();
  void StoreUndoSlot(int n);
  bool RestoreUndoSlot(int n);
  void UndoSpeedButtonClick() { UndoBitBtnNewClick(); }
  void RedeyeUndoBitBtnClick() { UndoBitBtnNewClick(); }
  // Forgets the undo steps (another picture or list) and disables the five undo controls.
  void ResetUndo();

  // --- Red-eye removal: a mode of the window in the command column's place (fBildModulRedeye.cpp).
  // While RedeyeMode is set the list is disabled (and the ribbon hidden); every application is one
  // undo step on the view; leaving writes the working copy. ---
  QWidget* RedeyePanel = nullptr;
  QLabel *RedeyeLabel1 = nullptr, *RedeyeLabel2 = nullptr, *RedeyeLabel3 = nullptr, *RedeyeLabel4 = nullptr,
         *RedeyeLabel5 = nullptr;
  QComboBox* EyeColorComboBox = nullptr;
  QSlider* ThersholdTrackBar = nullptr;
  QSlider* LighnessTrackBar = nullptr;
  QLabel* TresholdLabel = nullptr;
  QLabel* LightnessLabel = nullptr;
  TBitBtnNew *DoBitBtn = nullptr, *RedeyeUndoBitBtn = nullptr, *RoteAugenZurueckBitBtn = nullptr;
  QLabel* RoteAugenHelpLabel = nullptr;
  QLabel* RoteAugenVideoLabel = nullptr;  // German interface only
  TColor EyeColor = TColor(0);
  // Opens a help page or web address (OpenHelpPage's opener; empty: ShellOpen); tests answer it here.
  std::function<bool(const QString& target)> OpenTarget;
  void DoBitBtnClick();
  // Leaves the mode: panels back, working copy rewritten from the view (reported unless
  // `reportFailure` is false), marking off and the region freed. True when the copy was written.
  bool RoteAugenZurueckBitBtnClick(bool reportFailure = true);
  // Runs the leave routine when the mode is on (before other commands, openings, the close).
  void LeaveRedeyeMode();
  void ThersholdTrackBarChange();
  void LighnessTrackBarChange();
  void RoteAugenHelpLabelClick();
  void RoteAugenVideoLabelClick();
  // The replacement colour of an entry of EyeColorComboBox (0 black ... 5 blue-green).
  static TColor EyeColorOfEntry(int index);

  // --- Camera and file data: the EXIF memo below the view and the hover panel beside the list
  // (fBildModulInfo.cpp) ---
  QPlainTextEdit* EXIFMemo = nullptr;
  QLabel *FileLabel = nullptr, *InfoLabelFormat = nullptr, *InfoLabelName = nullptr, *InfoLabelSize = nullptr,
         *InfoLabelDate = nullptr;
  QWidget* InfoPanelShape = nullptr;
  QLabel *EXIFLabel = nullptr, *InfoLabel1 = nullptr, *InfoLabel2 = nullptr, *InfoLabel3 = nullptr,
         *InfoLabel4 = nullptr;
  QLabel* InfoImage = nullptr;
  QString HoveredFile;    // the file of the list row under the mouse
  QString DescribedFile;  // the file the hover panel describes
  // Camera data of the current picture's source file in the memo, while the memo is shown.
  void ShowExifMemo();
  // The mouse over the list (viewport coordinates): the hover panel describes the row under it.
  void FileListBoxMouseMove(int x, int y);
  // The EXIF labels of the hover panel from `path`; false when it holds no EXIF block.
  bool FillHoverExif(const QString& path);
  // The file labels of the hover panel: format (by the row text's marker), name, size and date.
  void FillHoverInfo(const QString& rowText, const QString& path);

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
  // A size of the window's design (at 100 %) at the interface scale.
  static int InterfaceScaled(int value);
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
  // Enables every command's controls by its row's rule: with a picture, with several pictures ...
  void ApplyCommandStates(bool hasPicture, bool severalPictures);
  // Builds the controls of the command table's rows that lie in `container` (by its objectName)
  // and binds them.
  void PlaceCommands(QObject* container);
  // Connects `control` to the row's routine and records it among the row's controls.
  void BindCommand(QObject* control, const EditorCommand& command);
  // After a command the keyboard's focus is where it was before it (fBildModulFocus.cpp).
  void KeepFocusAfterCommand(QWidget* before);
  // Tab walks the command column as it shows, top to bottom.
  void OrderColumnTabStops();
  // The tool bars' buttons are named by their captions, with the bar's title in front where
  // another button of the window reads alike.
  void NameToolBarButtons();
  // The ribbon pages' buttons likewise, with their group's title in front where a control beside
  // the ribbon (the command column, a tab) or another button of their page reads alike.
  void NameRibbonButtons();
  // A button of the classic command column.
  TBitBtnNew* NewColumnButton(const QString& name, glyphs::Glyph glyph);
  QHash<const EditorCommand*, QList<QObject*>> commandControls_;
  bool formShown_ = false;

  // Picture list
  void CreatePictureArea();
  void VerkeinertTimerTimer();
  void ShowReducedNotice();
  void ProgressOfThumbnails();
  void ApplyPictureTexts();
  QStringList openFailures_;  // "name: reason" of pictures an opening could not read
  QStringList openPartlyRead_;  // names of pictures an opening could read only in part
  // Names the pictures of the last opening that could not be read, or only in part, in one message.
  void ReportOpenFailures();
  // While the row on show has no picture in the view, the picture commands wait (disabled).
  void HoldPictureCommands(bool hold);
  bool pictureCommandsHeld_ = false;
  QLabel* statusPanels_[3] = {nullptr, nullptr, nullptr};
  // Opening and saving
  // The folder guard of every opening: pictures in the program folder or the work folder are
  // named in the message `messageIds`; false (the opening must stop) for the work folder, whose
  // files are the list's own working copies.
  bool PassesFolderGuard(const QString& folder, int messageIds);
  // An empty list, in the session and on show.
  void StartNewList();
  // Replaces list row `index` by `row` in the session and on show.
  void ReplaceListRow(int index, const PictureRow& row);
  void InstallPictureDialogs();
  void CreateOpeningPanels();
  // The history of `mode` (1 single pictures, 2 series) becomes the one the panel shows.
  void ChooseHistory(int mode);
  // The history panel's entries from `historyFile`; ShowHistoryPanel fills it and drops it down.
  void FillHistoryPanel(const QString& historyFile);
  // The open buttons of the history `mode` (1 single pictures, 2 series) in both interfaces.
  QList<QToolButton*> HistoryButtons(int mode) const;
  void FinishAddingRoute();
  // The first line of a folder file, else the documents folder.
  QString StartFolderFor(const QString& settingsFile) const;
  QString lastSaveFolder_;        // folder of the save dialog's previous file name
  int chosenSaveType_ = 0;        // the type chosen in the save dialog (0: none)
  QString startupPicture_;        // the command-line picture, while it was opened

  // View
  void CreateZoomPanel();
  void ConnectView();
  // Undo
  void SetUndoControlsEnabled(bool enabled);
  // The undo steps pushed since the working copy was last written: the change they began, which
  // the working copy does not hold yet. A change whose write fails is taken back by them.
  int unwrittenSteps_ = 0;
  Failure lastWriteFailure_;  // why the working copy could not be written the last time
  void TakeBackUnwrittenChange();
  // The picture parts' share of the window's event filter; true when the event was handled.
  bool PictureEventFilter(QObject* watched, QEvent* event);

  // Red-eye mode, EXIF memo and hover panel
  void CreateRedeyePanel();
  void ApplyRedeyeTexts();
  void CreateInformationPanels();
  void CreateSortButtonFrames();
  void ApplyInformationFonts();
  void FitHoverPanelWidth();

  // Batch routes: the work on every working copy on all cores, the imaging dialogs' routes, and
  // the message naming the pictures a route could not do.
  void RunBatchFileRoute(const std::function<bool(const QString& path, LeadPicture& picture, QString* error)>& operation);
  void RunBatchLeadEffects(int mode);
  void ReportBatchFailures(const QStringList& failures);
  // Shows the last row afresh once a route has ended.
  void FinishBatchRoute();

  // Command frame
  void CreateCommandFrame();
  void CommandPrologue();
  void RotateCommand(int kind);
  void RunFreeRotation(bool left);
  // Writes `source` as the engine's "Assign.jpg" (scaled to `longEdge` when above 0) and loads it.
  bool LoadEngineThrough(const LeadPicture& source, int longEdge);
  // Writes an effect's result as "Assign.jpg" (scaled to `size` when it is not empty) and loads it.
  bool WriteAndReloadResult(const QImage& result, QSize size, LeadPicture& into);
  bool TakeBackIntoView(const QImage& result, QSize size);
  bool ReportCommandFailure(const QString& error);
  // The file the command could not write or read, and why, in the interface language.
  bool ReportCommandFailure(const Failure& failure, const QString& file);
  // The manual-effects dialog with its engine, linked to this editor (fBildModulEffects.cpp).
  void CreateEffectsDialog();
  // The prologue of the engine's commands and the engine's input (reduced or at full size).
  bool StartEngineCommand(bool reduced);
  // A modeless tool that works on the current picture closes as Cancel before another picture or
  // command takes over.
  void CloseModelessTools();
  std::unique_ptr<TjanEffectsEditor> effectsLink_;
  // The colour-correction, sharpening and painting dialogs' link (fBildModulColourEffects.cpp).
  TLeadEffectsEditor* LeadEffectsLink();
  void RunLeadEffectsDialog(int mode);
  std::unique_ptr<TLeadEffectsEditor> leadLink_;

  std::unique_ptr<SessionFolders> sessionFolders_;
  ProgramSettingsValues loadedSettings_;
  QEventLoop* modalLoop_ = nullptr;
  bool sessionEnded_ = false;
  bool firstActivation_ = true;
  bool fitting_ = false;
  bool maximiseAtStart_ = false;  // until the window was seen maximised  // FitView is setting the zoom bar
  bool startupPicturesWaiting_ = false;  // opened once the window has its maximised size
  void OpenStartupPictures();
  int alphaValue_ = 0;
  // Long work that keeps the window alive (fBildModulBusy.cpp): the lock of the commands while it
  // runs, and a close that came meanwhile, asked again when it ends.
  void InstallWorkLock();
  void BeginLongWork();
  void EndLongWork();
  std::unique_ptr<WorkLock> workLock_;
  QPointer<QObject> dialogWait_;  // the dialog the work started from waits with it
  bool closeWaiting_ = false;

 public:
  // Shows the lock of the running work at once (work that offers its Cancel from the start).
  void ShowWorkLockNow();
  // True while the commands are locked for long work.
  bool WorkLocked() const { return workLock_ != nullptr; }
};

TBildModulForm* BildModulForm();
