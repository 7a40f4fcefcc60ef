// The editor's texts in the interface language, and the language switch.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <memory>

#include "app/AppContext.h"
#include "app/Branding.h"
#include "app/StartUp.h"
#include "app/fAm.h"
#include "editor/EditorInterface.h"
#include "editor/fBildModul.h"
#include "effects/dialogs/fBildModulJanEffects.h"
#include "platform/os/TextFiles.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {
const QString kTable = QStringLiteral("fBildModul");
}

void TBildModulForm::ApplyTexts() {
  LanguageDispatcher::Apply(this, kTable, AppContext().LanguageIndex);
  const TextTable& table = TextTable::Get(kTable);
  auto ids = [&](int n) { return table.Ids(n, AppContext().LanguageIndex); };
  // A numbered text on menu items, ribbon buttons and tool buttons of one command.
  auto put = [&](int n, std::initializer_list<QAction*> items, std::initializer_list<const char*> ribbon,
                 std::initializer_list<QToolButton*> buttons = {}) {
    const QString text = ids(n);
    for (QAction* a : items) a->setText(text);
    for (const char* name : ribbon) RibbonButton(QLatin1String(name))->setText(text);
    for (QToolButton* b : buttons) b->setText(text);
    return text;
  };

  Datei1->setTitle(ids(45));
  dxRibbon1TabDatei->SetTitle(ids(45));
  put(37, {NeuesBild1}, {"dxBarLargeButtonNew", "dxBarLargeButtonNew1"});
  put(140, {Clipbord1}, {"dxBarLargeButtonClipbord", "dxBarLargeButtonClipbord1"});
  put(24, {NureinBildffnen1}, {"dxBarLargeButtonOpenOne", "dxBarLargeButtonBildOeffnen"}, {OpenOneSpeedButton});
  put(18, {Bilderffen1}, {"dxBarLargeButtonOpenAll", "dxBarLargeButtonBilderserieOeffen"}, {OpenAllSpeedButton});
  put(6, {Bilderspeichern1}, {"dxBarLargeButtonSave", "dxBarLargeButtonSaveOne"}, {SaveOneSpeedButton});
  put(50, {Bilderseriespeichern1}, {"dxBarLargeButtonSaveAll", "dxBarLargeButtonSaveAll1"}, {SaveAllSpeedButton});
  put(51, {Bearbeitungrckgnig1}, {"dxBarLargeButtonUndo"});
  put(52, {Programmbeenden1}, {"dxBarLargeButtonBeenden", "dxBarLargeButtonClose"});
  Tools1->setTitle(ids(53));
  dxRibbon1TabTools->SetTitle(ids(53));
  Einstellungen1->setTitle(ids(91));
  dxRibbon1TabEinstellungen->SetTitle(ids(91));
  put(92, {Logoausblenden1}, {});
  put(93, {Befehlsleisteausblenden1}, {});
  put(94, {Symbolleisteausblenden1}, {});
  put(95, {Buttonsausblenden1}, {"dxBarLargeButtonButtonsAusblenden"});
  put(54, {EXIFDateneinesDigitalkamerabildesanzeigen1}, {"dxBarLargeButtonExif"});
  put(55, {Bildformatkonvertieren1}, {"dxBarLargeButtonKonvert"});
  put(56, {Dateiverkuepfungenverwalten1}, {"dxBarLargeButtonDateiverknuepfungen"});
  put(57, {BilderperEMailversenden1}, {"dxBarLargeButtonEmails"});
  put(58, {FarbendesProgramms1}, {"dxBarLargeButtonFarben"});
  put(122, {ShowProgrammMode}, {"dxBarLargeButtonGrundeinstellungen"});
  put(141, {ProgrammSkalierung}, {"dxBarLargeButtonProgrammScalierung"});
  put(139, {BildInfo1}, {"dxBarLargeButtonBildInfo"});
  Drucken1->setTitle(ids(59));
  dxRibbon1TabDrucken->SetTitle(ids(59));
  PrintSpeedButton->setText(ids(59));
  put(60, {MainMenuBilderdrucken1}, {});
  put(61, {}, {"dxBarLargeButtonPrintNormal"});
  put(62, {}, {"dxBarLargeButtonPrintFotoalbum"});
  put(42, {}, {"dxBarLargeButtonKalender"});
  put(63, {}, {"dxBarLargeButtonStartschitt"});
  Hilfe1->setTitle(ids(65));
  dxRibbon1TabHilfe->SetTitle(ids(65));
  put(66, {Hilfedatei1}, {"dxBarLargeButtonHilfe"});
  put(70, {Info1}, {"dxBarLargeButtonInfo"});
  Spracheumstellen1->setTitle(ids(72));
  dxRibbon1->ApplicationMenu()->SetRecentHeader(ids(123));
  // The ribbon's buttons that show a sign instead of a caption are named for screen readers, not
  // like the tabs beside them ("File", "Help"); the application menu is named by its button.
  dxRibbon1->ApplicationButton()->setAccessibleName(ids(9170));
  dxRibbon1->ApplicationButton()->setToolTip(ids(9170));
  dxRibbon1->SetTabRowName(ids(9160));
  if (auto* help = dxRibbon1->findChild<QToolButton*>(QStringLiteral("RibbonHelpButton"))) {
    help->setAccessibleName(ids(66));
    help->setToolTip(ids(66));
  }
  // The tool bars' chevrons, the picture list and the zoom slider show no caption of their own.
  for (QToolBar* bar : {BefehlToolBar, SymbolToolBar})
    if (auto* chevron = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
      chevron->setAccessibleName(ids(9150));
      chevron->setToolTip(ids(9150));
    }
  FileListBox->setAccessibleName(ids(9151));
  // The history panel names its first entry when it opens; till then that of single pictures.
  NormalOpenLabel->setText(NureinBildffnen1->text());
  ZoomTrackBar->setAccessibleName(EditorIds(25).remove(':').trimmed());
  RibbonButton(QStringLiteral("dxBarLargeButton4"))->setText(MessageText(RAWImageLoader1->text()));
  RibbonButton(QStringLiteral("dxBarLargeButtonSupport"))->setText(CDROMBitBtn->text());

  // The four group menus and tabs are named like the column's group headers.
  const std::pair<QMenu*, std::pair<TRibbonTab*, QLabel*>> groups[] = {
      {Rotation1, {dxRibbon1TabBildrotation, RotationPanel}},
      {Bildmanipulation1, {dxRibbon1TabBildmanipulation, ManipulationPanel}},
      {Bildeffekte1, {dxRibbon1TabBildeffekte, EffectPanel}},
      {Zusatzfunktionen1, {dxRibbon1TabZusatzfunktionen, ZusatzFunktionenPanel}}};
  for (const auto& [menu, tabAndHeader] : groups) {
    menu->setTitle(tabAndHeader.second->text());
    tabAndHeader.first->SetTitle(tabAndHeader.second->text());
  }
  // Ribbon buttons, menu items, pop-up items and tool buttons of the column's commands.
  for (QToolButton* b : dxRibbon1->findChildren<QToolButton*>()) {
    const QVariant n = b->property("columnCommand");
    if (n.isValid()) b->setText(BitBtnNew[n.toInt()]->text());
  }
  for (const char* name : {"dxBarLargeButtonFotosSortieren", "dxBarLargeButtonFotosSortieren1"})
    RibbonButton(QLatin1String(name))->setText(FotosSortierenBitBtn->text());
  const std::pair<const char*, QAction*> languages[] = {
      {"dxBarLargeButtonGerman", GERMAN1}, {"dxBarLargeButtonEnglish", ENGLISH1}, {"dxBarLargeButtonSpain", SPAIN1},
      {"dxBarLargeButtonItalia", ITALIAN1}, {"dxBarLargeButtonFrance", FRANCE1}};
  for (const auto& [name, item] : languages) RibbonButton(QLatin1String(name))->setText(MessageText(item->text()));
  UndoSpeedButton->setText(UndoBitBtnNew->text());
  ExpertenSpeedButton->setText(BitBtnNew[30]->text());
  for (int n = 0; n < 31; ++n) {
    MainMenuItem[n]->setText(BitBtnNew[n]->text());
    EffectToolButton[n]->setToolTip(BitBtnNew[n]->text());
    if (AppContext().BigFont) BitBtnNew[n]->setToolTip(BitBtnNew[n]->text());
  }
  // The manual effects' items carry the lines of that dialog's list.
  QListWidget* effects = BildModulJanEffects()->ListBox1;
  for (int n = 0; n < int(MainMenuEffectsItem.size()); ++n) MainMenuEffectsItem[n]->setText(effects->item(n)->text());
  for (int n = 0; n < 5; ++n) PopupItemDrehen[n]->setText(BitBtnNew[n]->text());
  for (int n = 0; n < 2; ++n) PopupItemSpiegeln[n]->setText(BitBtnNew[5 + n]->text());
  if (AppContext().BigFont) {
    BitBtnNewDrehen->setToolTip(BitBtnNewDrehen->text());
    BitBtnNewSpiegeln->setToolTip(BitBtnNewSpiegeln->text());
  }
  MarkCurrentLanguage();
  NameToolBarButtons();
  NameRibbonButtons();
  // The classic menu's entries read as the commands above, each with the letter that opens or runs
  // it from the keyboard marked by "&": their own rows of the table.
  const std::function<void(QMenu*)> markLetters = [&](QMenu* menu) {
    const QString title = menu->objectName() + QStringLiteral(".Caption");
    if (table.Contains(title)) menu->setTitle(table.Text(title, AppContext().LanguageIndex));
    for (QAction* a : menu->actions()) {
      if (a->menu()) markLetters(a->menu());
      else if (const QString key = a->objectName() + QStringLiteral(".Caption"); table.Contains(key))
        a->setText(table.Text(key, AppContext().LanguageIndex));
    }
  };
  for (QAction* a : MainMenu1->actions())
    if (a->menu()) markLetters(a->menu());
}

void TBildModulForm::GERMAN1Click() { SwitchLanguage(LanguageNameOf(1)); }
void TBildModulForm::ENGLISH1Click() { SwitchLanguage(LanguageNameOf(2)); }
void TBildModulForm::SPAIN1Click() { SwitchLanguage(LanguageNameOf(3)); }
void TBildModulForm::ITALIAN1Click() { SwitchLanguage(LanguageNameOf(4)); }
void TBildModulForm::FRANCE1Click() { SwitchLanguage(LanguageNameOf(5)); }

void TBildModulForm::MarkCurrentLanguage() {
  const QAction* items[] = {GERMAN1, ENGLISH1, SPAIN1, ITALIAN1, FRANCE1};
  for (int i = 0; i < 5; ++i)
    if (items[i]) const_cast<QAction*>(items[i])->setChecked(i + 1 == AppContext().LanguageIndex);
}

void TBildModulForm::SwitchLanguage(const QString& languageName) {
  // The click ticked the item; the window still speaks its language until the next start.
  MarkCurrentLanguage();
  // A question box with Yes and No and an empty title bar (the confirmation box would be titled).
  const QString question = MessageText(TextTable::Get(kTable).Ids(71, AppContext().LanguageIndex));
  const std::unique_ptr<QDialog> box(
      BuildMessageDialog(question, TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, this));
  box->setWindowTitle(QStringLiteral(" "));  // a blank, so the window system shows no program name
  if (box->exec() != mrYes) return;
  // Changes to the pictures are saved or given up first; a question left open is a No.
  if (!FormCloseQuery()) return;
  // The folder the next start reads the language from: the one of this executable's brand.
  const QString folder = LanguageFileFolder(Am()->SettingsDir, Am()->CommonSettingsDir);
  WriteOneLineFile(folder + QStringLiteral("LanguageIsSet.ini"), languageName);
  SaveProgramSettings();
  // The program ends at once, without the clean-up of a close.
  sessionEnded_ = true;
  EndProgramNow();
}
