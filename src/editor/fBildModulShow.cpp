// The editor's showing: which interface the session uses (ribbon or classic), the brand's design,
// the settings of "program.ini" and the toggles that hide parts of the window.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QFontMetrics>
#include <algorithm>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>
#include <QToolTip>

#include "app/AppContext.h"
#include "app/fAm.h"
#include "app/fProgramMode.h"
#include "app/fProgramScale.h"
#include "app/fProgrammColor.h"
#include "app/SiblingProduct.h"
#include "platform/os/HDV_Execute.h"
#include "platform/os/KeepAlive.h"
#include "app/fProgramNotInstalledBVST.h"
#include "app/fSupport.h"
#include "editor/glyphs/EditorGlyphs.h"
#include "editor/EditorInterface.h"
#include "editor/SessionFolders.h"
#include "editor/fBildModul.h"
#include "platform/ui/TLEADImage.h"
#include "platform/os/HDV_Colors.h"
#include "platform/os/TextFiles.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/DialogFrame.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

// The Window role is only painted when auto-fill is on; without it the widget shows its parent's
// ground and the colour set here would not appear.
void SetBackground(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, c);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

// A list paints its rows' ground in the Base colour (its viewport takes the list's palette).
void SetListBackground(QAbstractItemView* list, const QColor& c) {
  // The list's whole palette is copied, so only the Base role changes and its text and highlight
  // colours stay as they were.
  QPalette pal = list->palette();
  pal.setColor(QPalette::Base, c);
  list->setPalette(pal);
}

void SetGroupHeaderColor(QLabel* header, const QColor& c) {
  // A style sheet wins over the palette, so the header keeps this colour with white bold text;
  // name() gives the colour without its alpha.
  header->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; font-weight: bold; border-radius: 3px; }")
                            .arg(c.name()));
}

// Loads a bitmap glyph: the colour of its bottom-left pixel is transparent.
QPixmap LoadBitmapGlyph(const QString& path) {
  QImage img(path);
  // A missing or unreadable file gives an empty pixmap, which ReplaceRibbonModeGlyphs takes as the
  // end of its replacement.
  if (img.isNull()) return {};
  QPixmap pm = QPixmap::fromImage(img);
  // Every pixel of exactly that colour becomes transparent, wherever it lies in the glyph, not
  // only at the edges.
  pm.setMask(pm.createMaskFromColor(img.pixelColor(0, img.height() - 1), Qt::MaskInColor));
  return pm;
}

}  // namespace

void TBildModulForm::DisableCommandsWithoutPicture() {
  // The panel is disabled before EffectsPanelEnter runs, because that method takes the enabled
  // state of every effect button from the panel's own state.
  EffectsPanel->setEnabled(false);
  EffectsPanelEnter();
  ApplyCommandStates(false, false);
  // The settings need no picture and stay usable.
  for (QAction* a : {Rotation1->menuAction(), Bildmanipulation1->menuAction(), Zusatzfunktionen1->menuAction(),
                     Bildeffekte1->menuAction(), Drucken1->menuAction(), Tools1->menuAction()})
    a->setEnabled(false);
  // The ribbon tabs are hidden rather than disabled; they match the disabled menus one for one, so
  // the file and settings parts stay reachable in both interfaces.
  for (TRibbonTab* t : {dxRibbon1TabBildrotation, dxRibbon1TabBildmanipulation, dxRibbon1TabBildeffekte,
                        dxRibbon1TabZusatzfunktionen, dxRibbon1TabDrucken, dxRibbon1TabTools})
    t->SetTabVisible(false);
  // The photo sorter is offered neither by the classic button nor by either of its ribbon buttons.
  FotosSortierenBitBtn->hide();
  for (const char* name : {"dxBarLargeButtonFotosSortieren", "dxBarLargeButtonFotosSortieren1"})
    RibbonButton(QLatin1String(name))->hide();
  DisableUnavailableCommands();
}

void TBildModulForm::EffectsPanelEnter() {
  // This only copies the panel's enabled state onto its buttons, the symbol bar and the tool
  // buttons; the event itself plays no part.
  const bool on = EffectsPanel->isEnabled();
  for (TBitBtnNew* b : BitBtnNew) b->setEnabled(on);
  SymbolToolBar->setEnabled(on);
  for (QToolButton* b : EffectToolButton) b->setEnabled(on);
  // It runs after the blanket enabling, so a command it turns off stays off whatever the panel's
  // state.
  DisableUnavailableCommands();
}

void TBildModulForm::FormShow() {
  const QString exe = Am()->ExeName;
  const bool mainBrand = IsMainBrandExe(exe);
  // 1.
  InfoPanel->hide();
  // Index 9 also stays out of ApplyGreyButtonDesign.
  BitBtnNew[9]->hide();
  // Kept in a field of our own: an application display name would be appended to every window
  // title by the desktop's window system, message boxes included.
  AppContext().ApplicationTitle = ApplicationTitleFor(exe);
  // 2. The interface-mode dialog writes "RibbonMode" and "BigFont" before they are read below.
  if (ShowModeDialogAtStartUp(exe, SettingsDir())) {
    // The language is set before the mode dialog opens, so the dialog can read the session's
    // language; it is set again at step 8 for everything that follows.
    LanguageDispatcher::Instance().SetLanguageIndex(AppContext().LanguageIndex);
    RunStartUpModeDialog();
  }
  // 3. + 4.
  if (!mainBrand) ApplyGreyButtonDesign();
  // This first read supplies RibbonMode and BigFont, which choose the interface just below.
  LoadProgramSettings();
  // 5. + 6.
  if (RibbonMode) UseRibbonInterface();
  else UseClassicInterface();
  // It is read a second time because UseClassicInterface unchecks the hide toggles and shows the
  // panels; this read checks them again from the settings and hides what they hide.
  LoadProgramSettings();
  // 7. Hints: at the interface's scale; with BigFont a larger, bold hint font.
  {
    // From the tool kit's own hint font, however often the editor is made in one run.
    static const QFont kToolKitHintFont = QToolTip::font();
    // The size is always taken from the static original, so showing the editor again does not
    // scale an already scaled font a second time.
    QFont f = kToolKitHintFont;
    // A scale of 0 or 100 keeps the size; at 150, a 9 pt font becomes 13.5 pt.
    if (AppContext().ScalePercent > 0 && AppContext().ScalePercent != 100) {
      // pointSizeF() is -1 for a font sized in pixels, which then scales by whole pixels: 12 px at
      // 125 becomes 15 px, and never less than 1 px.
      if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * AppContext().ScalePercent / 100.0);
      else f.setPixelSize(std::max(1, f.pixelSize() * AppContext().ScalePercent / 100));
    }
    if (AppContext().BigFont) {
      f.setFamily(QStringLiteral("Microsoft Sans Serif"));
      // The 6 points come on top of the already scaled size.
      f.setPointSize(f.pointSize() + 6);
      f.setBold(true);
    }
    // The font is set application-wide, so it applies to every hint in the program, dialogs
    // included.
    QToolTip::setFont(f);
  }
  AbortPanel->hide();
  // 8.
  LanguageDispatcher::Instance().SetLanguageIndex(AppContext().LanguageIndex);
  // The help and recommendation folders depend on the language, so they are looked up only after
  // the language has been set; ApplyHeaderPicture reads RecomDir later.
  const InterfaceFolders folders = InterfaceFoldersFor(AppContext().ProgramDir, AppContext().LanguageIndex);
  AppContext().HelpDir = folders.HelpDir;
  AppContext().RecomDir = folders.RecomDir;
  // 9. - 11.
  ApplyDesignColors();
  // 12.
  GotoArchiveBitBtnNew->hide();
  // In screenshot mode ApplyHeaderPicture runs after this and replaces the title.
  setWindowTitle(AppContext().Branding.ProductTitle);
  // 13. + 17. + 19.
  ApplyTexts();
  // 14.
  if (AppContext().BigFont) ApplyBigFont();
  // Glyph and caption side by side: the tool bars beside it give way, the button is never cut.
  {
    // The glyph bitmap holds NumGlyphs images side by side: a 96 px strip of 3 gives 32 px, and
    // max(1) guards against a count of zero.
    const int glyphWidth = FotosSortierenBitBtn->Glyph().width() / std::max(1, FotosSortierenBitBtn->NumGlyphs());
    // The minimum is the glyph, the spacing, a margin of at least 6 px on each side, the caption's
    // width and 4 px: for example 32 + 4 + 12 + 80 + 4 = 132 px.
    FotosSortierenBitBtn->setMinimumWidth(
      glyphWidth + FotosSortierenBitBtn->Spacing() + 2 * std::max(FotosSortierenBitBtn->Margin(), 6) +
      QFontMetrics(FotosSortierenBitBtn->font()).horizontalAdvance(FotosSortierenBitBtn->text()) + 4);
  }
  // 15.
  ApplyHeaderPicture();
  // 16.
  for (QWidget* w : std::initializer_list<QWidget*>{UndoBitBtnNew, UndoSpeedButton, RibbonButton(QStringLiteral("dxBarLargeButtonUndo"))})
    w->setEnabled(false);
  // The undo menu entry is disabled together with both undo buttons and the ribbon undo button,
  // since at this point there is nothing to undo.
  Bearbeitungrckgnig1->setEnabled(false);
  // 18.
  if (RibbonMode) ReplaceRibbonModeGlyphs();
  // 20.
  WriteUpdateIni();
  // Another running session may be filling a calendar from them.
  if (!sessionFolders_->OtherSessionRunning()) sessionFolders_->DeleteCalendarLists();
  FileListPanel->hide();
  SymbolToolBar->setEnabled(false);
  // 21.
  StartSortButtonAnimation();
  // 22.
  Dateiverkuepfungenverwalten1->setVisible(false);
  RibbonButton(QStringLiteral("dxBarLargeButtonDateiverknuepfungen"))->hide();
  // In ribbon mode this button, which only opens the help, is hidden.
  if (RibbonMode) CDROMBitBtn->hide();
  // It runs once more after every show and enable above, so its choices hold when the window first
  // appears.
  DisableUnavailableCommands();
  // From here on, CollectProgramSettings reads the controls; before it, they may still hold the
  // classic interface's unchecked states.
  formShown_ = true;
}

void TBildModulForm::RunStartUpModeDialog() {
  // ApplicationTitle is set in step 1 of FormShow, before this is called.
  ProgramModeForm()->setWindowTitle(AppContext().ApplicationTitle);
  ProgramModeForm()->ShowMode(true);
}

void TBildModulForm::UseRibbonInterface() {
  dxRibbon1->show();
  dxRibbon1->SetActiveTab(dxRibbon1TabDatei);
  // The ribbon takes its colour scheme from the colour stored on the Am() object.
  dxRibbon1->SetColorScheme(Am()->RibbonColor);
  LogoPanel->hide();
  ControllBar1->hide();
  for (QMenu* m : {Datei1, Rotation1, Bildmanipulation1, Bildeffekte1, Zusatzfunktionen1, Drucken1, Tools1,
                   Einstellungen1, Hilfe1})
    m->menuAction()->setVisible(false);
  // The menus are hidden entry by entry before the bar itself is hidden.
  MainMenu1->hide();  // every entry of it is hidden
  // Only the ribbon has an application menu, so the recent files list is filled here and never in
  // the classic interface.
  FillRecentFilesMenu();
}

void TBildModulForm::UseClassicInterface() {
  dxRibbon1->hide();
  // The zero fixed height keeps the ribbon from taking any room should it be shown again.
  dxRibbon1->setFixedHeight(0);
  LogoPanel->show();
  ControllBar1->show();
  // The toggles are unchecked so every part counts as shown; the second LoadProgramSettings in
  // FormShow then checks and hides whatever the settings hide.
  for (QAction* a : {Logoausblenden1, Befehlsleisteausblenden1, Symbolleisteausblenden1, Buttonsausblenden1})
    a->setChecked(false);
  EffectsPanel->show();
  SetRibbonButtonChecked(QStringLiteral("dxBarLargeButtonButtonsAusblenden"), false);
}

void TBildModulForm::FillRecentFilesMenu() {
  // A missing file gives an empty list, and with it an empty recent menu.
  const QStringList lines = ReadLineList(SettingsDir() + QStringLiteral("history1.ini")).value_or(QStringList());
  QStringList items;
  // The lines are walked backwards and prepended, so the file's order is kept: the lines a|/x.jpg,
  // b|/gone.jpg and c|/y.jpg, with /gone.jpg missing, give /x.jpg then /y.jpg. A line without '|'
  // gives an empty path and is skipped.
  for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
    const QString path = it->section('|', 1, 1).trimmed();
    if (!path.isEmpty() && QFileInfo::exists(path)) items.prepend(path);
  }
  TRibbonApplicationMenu* menu = dxRibbon1->ApplicationMenu();
  menu->SetRecentItems(items);
}

void TBildModulForm::LoadProgramSettings() {
  const ProgramSettingsValues v = ReadProgramSettings(SettingsDir());
  // A copy is kept so that CollectProgramSettings can return it before the form has been shown.
  loadedSettings_ = v;
  Logoausblenden1->setChecked(v.Show_Logo);
  Befehlsleisteausblenden1->setChecked(v.Show_Befehle);
  Symbolleisteausblenden1->setChecked(v.Show_Symbols);
  BildInfo1->setChecked(v.BildInfo);
  ShowPictureInfo = v.BildInfo;
  SetRibbonButtonChecked(QStringLiteral("dxBarLargeButtonBildInfo"), v.BildInfo);
  Buttonsausblenden1->setChecked(v.Show_Buttons);
  SetRibbonButtonChecked(QStringLiteral("dxBarLargeButtonButtonsAusblenden"), v.Show_Buttons);
  // FormShow reads RibbonMode right after this to choose the interface.
  RibbonMode = v.RibbonMode;
  AppContext().BigFont = v.BigFont;

  // These steps only hide parts and never show them; showing is left to UseClassicInterface.
  if (Logoausblenden1->isChecked()) LogoPanel->hide();
  // Outside the main brand the logo is always hidden and its toggle removed, whatever the settings
  // say.
  if (!IsMainBrandExe(Am()->ExeName)) {
    Logoausblenden1->setVisible(false);
    LogoPanel->hide();
  }
  if (Befehlsleisteausblenden1->isChecked()) BefehlToolBar->hide();
  if (Symbolleisteausblenden1->isChecked()) SymbolToolBar->hide();
  if (Buttonsausblenden1->isChecked()) EffectsPanel->hide();
}

ProgramSettingsValues TBildModulForm::CollectProgramSettings() const {
  // Before the form has been shown the controls do not reflect the settings, so the values that
  // were read are handed back unchanged.
  if (!formShown_) return loadedSettings_;
  ProgramSettingsValues v;
  v.Show_Logo = Logoausblenden1->isChecked();
  v.Show_Befehle = Befehlsleisteausblenden1->isChecked();
  v.Show_Symbols = Symbolleisteausblenden1->isChecked();
  v.Show_Buttons = Buttonsausblenden1->isChecked();
  // RibbonMode and BigFont come from fields, not from any control.
  v.RibbonMode = RibbonMode;
  v.BigFont = AppContext().BigFont;
  v.BildInfo = BildInfo1->isChecked();
  return v;
}

void TBildModulForm::SetRibbonButtonChecked(const QString& name, bool checked) {
  // An unknown name gives no button, and then nothing is changed.
  if (QToolButton* b = RibbonButton(name)) b->setChecked(checked);
}

bool TBildModulForm::eventFilter(QObject* watched, QEvent* event) {
  // An event the picture's filter consumes goes no further, not even to the base class.
  if (PictureEventFilter(watched, event)) return true;
  if (event->type() == QEvent::MouseMove) {
    // InfoPanelMouseMove, dxRibbon1MouseMove: the information panel gives way.
    if (watched == InfoPanel || watched == dxRibbon1) InfoPanel->hide();
    // Image1MouseMove: the history panel closes.
    else if (watched == Image1) HistoryPanel->hide();
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- Toggles ----
void TBildModulForm::Befehlsleisteausblenden1Click() {
  // The bar's visibility flips and the check follows its hidden state: a shown bar is hidden and
  // its toggle becomes checked, as the toggle means hiding.
  BefehlToolBar->setVisible(BefehlToolBar->isHidden());
  Befehlsleisteausblenden1->setChecked(BefehlToolBar->isHidden());
}

void TBildModulForm::Symbolleisteausblenden1Click() {
  SymbolToolBar->setVisible(SymbolToolBar->isHidden());
  Symbolleisteausblenden1->setChecked(SymbolToolBar->isHidden());
}

void TBildModulForm::Logoausblenden1Click() {
  // Outside the main brand the logo cannot be shown, so this click always leaves the toggle
  // checked.
  if (IsMainBrandExe(Am()->ExeName)) LogoPanel->setVisible(LogoPanel->isHidden());
  else LogoPanel->hide();
  Logoausblenden1->setChecked(LogoPanel->isHidden());
}

void TBildModulForm::Buttonsausblenden1Click() {
  EffectsPanel->setVisible(EffectsPanel->isHidden());
  Buttonsausblenden1->setChecked(EffectsPanel->isHidden());
  // The ribbon's button is kept in step with the menu toggle.
  SetRibbonButtonChecked(QStringLiteral("dxBarLargeButtonButtonsAusblenden"), EffectsPanel->isHidden());
}

void TBildModulForm::BildInfo1Click() {
  // Only the flag and the two checks change here; nothing is redrawn.
  ShowPictureInfo = !ShowPictureInfo;
  BildInfo1->setChecked(ShowPictureInfo);
  SetRibbonButtonChecked(QStringLiteral("dxBarLargeButtonBildInfo"), ShowPictureInfo);
}

// ---- Settings and information ----
void TBildModulForm::FarbendesProgramms1Click() {
  // The effect panel is shown unless its hide toggle is checked.
  if (!Buttonsausblenden1->isChecked()) EffectsPanel->show();
  TProgrammColorForm form(this);
  if (AppContext().BigFont) {
    QFont f = form.font();
    // With BigFont the colour dialog gets a fixed 10 pt bold font, not scaled with the interface.
    f.setPointSize(10);
    f.setBold(true);
    form.setFont(f);
  }
  // The dialog is modal and lives on the stack, so it is destroyed as soon as it closes.
  form.exec();
}

void TBildModulForm::ShowProgrammModeClick() {
  ProgramModeForm()->setWindowTitle(AppContext().ApplicationTitle);
  ProgramModeForm()->ShowMode(false);
}

void TBildModulForm::ProgrammSkalierungClick() {
  ProgramScaleForm()->setWindowTitle(AppContext().ApplicationTitle);
  ProgramScaleForm()->exec();
}

void TBildModulForm::Info1Click() { Am()->ShowAboutBox(); }

void TBildModulForm::Hilfedatei1Click() {
  // The support form gets the same Exec function, so the dialogs it opens run the same way as this
  // one.
  SupportForm()->ExecDialog = Dialogs.Exec;
  Dialogs.Exec(SupportForm());
}

void TBildModulForm::CDROMBitBtnClick() { Hilfedatei1Click(); }

void TBildModulForm::FotosSortierenBitBtnClick() {
  // An empty path means no sorter was found, and the install offer is shown instead.
  const QString program = PhotoSorterProgram();
  if (program.isEmpty()) {
    TProgrammNotInstalledBVSTForm* offer = ProgrammNotInstalledBVSTForm();
    offer->FillForLanguage(AppContext().LanguageIndex);
    Dialogs.Exec(offer);
    return;
  }
  // Installed meanwhile: the button no longer invites to it.
  if (NoOrdnariumTimer1->isActive()) StartSortButtonAnimation();
  QList<QWidget*> buttons{FotosSortierenBitBtn};
  for (const char* name : {"dxBarLargeButtonFotosSortieren", "dxBarLargeButtonFotosSortieren1"})
    if (QToolButton* b = RibbonButton(QLatin1String(name))) buttons << b;
  // All of its buttons and the menu entry stay unavailable while the sorter runs, so it cannot be
  // started twice.
  for (QWidget* b : buttons) b->hide();
  Fotoverwaltung1->setEnabled(false);
  // One bare argument, no shell between.
  const int rc = ExecuteAndWait(QFileInfo(program).absolutePath(), program, {QLatin1String(kPhotoSorterArgument)});
  if (rc == -1 && IsProgramEnding()) return;  // the session ended meanwhile: nothing to give back
  // With a command-line parameter the buttons and the menu entry stay hidden and disabled after
  // the sorter ends.
  if (HasCommandLineParameter) return;
  for (QWidget* b : buttons) b->show();
  Fotoverwaltung1->setEnabled(true);
}

// The buttons open their menus themselves; called otherwise, the menu drops down below its button.
void TBildModulForm::BitBtnNewDrehenClick() {
  // The point (0, height) is the button's bottom-left corner, mapped to screen coordinates.
  PopupMenuDrehen->popup(BitBtnNewDrehen->mapToGlobal(QPoint(0, BitBtnNewDrehen->height())));
}
void TBildModulForm::BitBtnNewSpiegelnClick() {
  PopupMenuSpiegeln->popup(BitBtnNewSpiegeln->mapToGlobal(QPoint(0, BitBtnNewSpiegeln->height())));
}

// ---- Design ----
void TBildModulForm::ApplyGreyButtonDesign() {
  for (QLabel* header : {RotationPanel, ManipulationPanel, EffectPanel, ZusatzFunktionenPanel})
    SetGroupHeaderColor(header, ToQColor(TColor(0x404040u)));
  // The effect buttons are copied into a list and the rotate, mirror and undo buttons are added to
  // it.
  QList<TBitBtnNew*> buttons(BitBtnNew.begin(), BitBtnNew.end());
  buttons << BitBtnNewDrehen << BitBtnNewSpiegeln << UndoBitBtnNew;
  for (TBitBtnNew* b : buttons) {
    if (b == BitBtnNew[9]) continue;
    b->SetColor(TColor(0xBBBBBBu));
    b->SetFrameColor(TColor(0xBBBBBBu));
    b->SetLineColor(TColor(0xDFDFDFu));
    b->SetDownColor(TColor(0xE1E1E1u));
  }
}

void TBildModulForm::ApplyDesignColors() {
  const bool mainBrand = IsMainBrandExe(Am()->ExeName);
  // Outside the main brand the design colours are fixed and do not come from the branding.
  const TColor start = mainBrand ? AppContext().Branding.DesignStartColor : TColor(0xAFAFAFu);
  const TColor end = mainBrand ? AppContext().Branding.DesignEndColor : TColor(0x969696u);
  if (mainBrand)
    for (QLabel* header : {RotationPanel, ManipulationPanel, EffectPanel, ZusatzFunktionenPanel})
      SetGroupHeaderColor(header, GroupHeaderColorForScheme(ToQColor(end), QColor(0x3a, 0x68, 0xa6)));
  // 9. The main gradient, and the saved header picture of the colour scheme.
  JvGradientMain->SetColors(start, end);
  const QString gradientFile = SettingsDir() + QStringLiteral("gradient.bmp");
  // An unreadable gradient file leaves the bar's current picture in place; the bar is repainted
  // either way.
  const QPixmap gradient = IsReadableSettingsFile(gradientFile) ? QPixmap(gradientFile) : QPixmap();
  if (!gradient.isNull()) ControllBar1->setProperty("picture", gradient);
  ControllBar1->update();
  // 10.
  // The view fills its whole area with its back colour; the panel under it only shows at the edges.
  const TColor viewColor = mainBrand ? TColor(0xABABABu) : TColor(0x000000u);
  ViewLEADImage->SetBackColor(viewColor);
  SetBackground(ViewPanel, ToQColor(viewColor));
  // The zoom bar lies on the view's panel but keeps the ordinary window colour, so its label reads.
  SetBackground(ZoomPanel, QApplication::palette().color(QPalette::Window));
  // The tool bars take the main gradient's start colour, which was set to start just above.
  if (AppContext().Branding.GradientDesign) {
    SetListBackground(FileListBox,
                      mainBrand ? ToQColor(AppContext().Branding.DesignStartColor) : ToQColor(TColor(0xC0C0C0u)));
    SetBackground(EffectButtonsPanel,
                  mainBrand ? ToQColor(AppContext().Branding.DesignStartColor) : ToQColor(TColor(0xD7D7D7u)));
    SetBackground(ZoomTrackBar, ToQColor(AppContext().Branding.DesignStartColor));
    for (QToolBar* t : {BefehlToolBar, SymbolToolBar}) SetBackground(t, ToQColor(JvGradientMain->StartColor()));
  } else {
    // Without the gradient design only the list and the effect buttons change; the zoom bar and
    // the tool bars keep their colours.
    SetListBackground(FileListBox, Qt::white);
    SetBackground(EffectButtonsPanel, Qt::white);
  }
  // 11.
  JvGradient1->SetColors(JvGradientMain->StartColor(), JvGradientMain->EndColor());
  JvGradientEXPERT->SetColors(JvGradientMain->StartColor(), JvGradientMain->EndColor());
  // JvGradientEXPERT stays visible even without the gradient design.
  if (!AppContext().Branding.GradientDesign) {
    JvGradientMain->hide();
    JvGradient1->hide();
  }
}

void TBildModulForm::ApplyBigFont() {
  dxRibbon1->SetFonts(11, true);
  auto bold = [](QWidget* w, int size) {
    QFont f = w->font();
    f.setPointSize(size);
    f.setBold(true);
    w->setFont(f);
  };
  // The command buttons get 10 pt and the tool buttons and the file list panel 8 pt, bold in both
  // cases.
  for (QWidget* w : std::initializer_list<QWidget*>{AbortBitBtn, Zoom100Button, EinpassenBitBtn}) bold(w, 10);
  for (QWidget* w : std::initializer_list<QWidget*>{OpenOneSpeedButton, OpenAllSpeedButton, SaveOneSpeedButton,
                                                     SaveAllSpeedButton, PrintSpeedButton, UndoSpeedButton,
                                                     ExpertenSpeedButton, FotosSortierenBitBtn, FileListPanel})
    bold(w, 8);
  // Each button's hint repeats its own caption.
  for (QToolButton* b : {OpenOneSpeedButton, OpenAllSpeedButton, SaveOneSpeedButton, SaveAllSpeedButton,
                         PrintSpeedButton, UndoSpeedButton, ExpertenSpeedButton})
    b->setToolTip(b->text());
  UndoBitBtnNew->setToolTip(UndoBitBtnNew->text());
  FotosSortierenBitBtn->setToolTip(FotosSortierenBitBtn->text());
}

void TBildModulForm::ApplyHeaderPicture() {
  const QString file =
      AppContext().ScreenshotMode ? QStringLiteral("m_header-oj.jpg") : AppContext().Branding.HeaderPicture;
  // RecomDir is set in step 8 of FormShow, which therefore runs before this.
  QImage picture(AppContext().RecomDir + file);
  if (!picture.isNull()) {
    // In the colour scheme and at the interface's scale, as the rest of the window.
    if (IsMainBrandExe(Am()->ExeName) && !AppContext().ScreenshotMode)
      picture = HeaderPictureForScheme(picture, ToQColor(AppContext().Branding.DesignEndColor));
    // Kept as it is for where the banner gives way to the command column (fBildModulLayout.cpp).
    Image1->setProperty("designPicture", QPixmap::fromImage(picture));
    LogoPanel->setProperty("shownPercent", QVariant());
    // Only the height is given; the width follows the picture's proportions, and the height is
    // never less than 1 px.
    if (AppContext().ScalePercent != 100)
      picture =
          picture.scaledToHeight(std::max(1, InterfaceScaled(picture.height())),
                                 Qt::SmoothTransformation);
  }
  // An unreadable picture gives an empty pixmap, and then the logo bar keeps its height and its
  // picture.
  const QPixmap header = QPixmap::fromImage(picture);
  if (!header.isNull()) {
    LogoPanel->setFixedHeight(header.height());
    Image1->setGeometry(0, 0, header.width(), header.height());
    Image1->SetPicture(header);
    // The bar continues in the colour of the picture's right edge.
    SetBackground(LogoPanel, header.toImage().pixelColor(header.width() - 1, header.height() / 2));
  }
  // This runs after FormShow has set the title, so it replaces that title in screenshot mode.
  if (AppContext().ScreenshotMode) setWindowTitle(QStringLiteral("Brivona Studio"));
}

void TBildModulForm::ReplaceRibbonModeGlyphs() {
  // All or nothing in order: the first missing file ends the replacement.
  static const std::pair<int, const char*> kGlyphs[] = {
      {18, "Red-Eye.bmp"},        {7, "Image-Crop.bmp"},      {8, "Photo-Resize.bmp"},    {12, "Color Mode-RGB.bmp"},
      {11, "Brightness.bmp"},     {10, "magic_wand.bmp"},     {13, "Sharpen.bmp"},        {14, "Picture-Frame.bmp"},
      {15, "Text-Tool.bmp"},      {20, "Paintbrush.bmp"},     {16, "Photo-Scratch.bmp"},  {17, "Image-Paint.bmp"},
      {17, "Manuell.bmp"},        {25, "Photo-Dodge.bmp"},    {21, "Layer-Vector.bmp"},   {22, "cliparts.bmp"},
      {23, "Shape-Symetrical.bmp"}, {24, "Photo-Add.bmp"},    {28, "Preset.bmp"},         {29, "Lichtreflex.bmp"},
      {19, "stapel.bmp"}};
  // Glyphs before the first missing file are replaced and the ones after it keep their old images;
  // index 17 appears twice, so when both files exist the second one wins.
  for (const auto& [n, file] : kGlyphs) {
    const QPixmap glyph = LoadBitmapGlyph(AppContext().ProgramDir + QStringLiteral("ico/") + QLatin1String(file));
    if (glyph.isNull()) return;
    // A count of 1 makes the whole bitmap one glyph, matching the width division in FormShow.
    BitBtnNew[n]->SetNumGlyphs(1);
    BitBtnNew[n]->SetGlyph(glyph);
    // Kept at full size; the column's layout shows it as large as its buttons allow.
    BitBtnNew[n]->setProperty("fullGlyph", glyph);
  }
  // The early return above skips this, so the column is laid out again only after every glyph has
  // loaded.
  LayoutEffectButtons();
}

qint64 TBildModulForm::FileSizeOf(const QString& path) {
  const QFileInfo direct(path);
  // A folder is not a file, so a folder path goes on to the mask lookup.
  if (direct.isFile()) return direct.size();
  // A mask: the first match in name order.
  const QFileInfo mask(path);
  const QStringList matches =
      QDir(mask.absolutePath()).entryList({mask.fileName()}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  // No match gives -1; with A.jpg and b.jpg both matching, the name order that ignores case gives
  // the size of A.jpg.
  if (matches.isEmpty()) return -1;
  return QFileInfo(mask.absolutePath() + '/' + matches.first()).size();
}
