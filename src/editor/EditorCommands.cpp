/*
 * Holds the editor's command table as one vector built on first use, and answers lookups on it by
 * handler name and by command-column number. Each row binds a handler name to a member routine of
 * TBildModulForm, a glyph, an enabling rule, an optional column number and the places of its
 * controls. Each place carries a container, an objectName, a position within that container, flag
 * bits and an optional shortcut. BuildTable runs once, inside EditorCommands, and every lookup
 * scans that one static table, so the row pointers they return stay valid for the program's life.
 * The order of rows in the table does not decide where controls appear, because each container
 * orders its controls by position.
 */
#include "editor/EditorCommands.h"

#include "editor/fBildModul.h"

using glyphs::Glyph;
using F = TBildModulForm;
using P = CommandPlace;

namespace {

// Plain int shorthands for the place flags: CommandPlace::flags is an int, so the bits combine
// with | in the rows, e.g. kCheck | kPlain is 2 | 4 = 6, a checkable menu item without a glyph.
constexpr int kSep = CommandPlace::SeparatorBefore;
constexpr int kCheck = CommandPlace::Checkable;
constexpr int kPlain = CommandPlace::NoGlyph;
// kHidden (8) is set on only two places in this table, the header-bar sort button and the logo-bar
// support button, and each of those commands also has ribbon and menu places without the flag.
constexpr int kHidden = CommandPlace::Hidden;
// Shorthands for the two enabling rules most rows use; the rows with another rule (several
// pictures for saving all, an undo step for undo) spell theirs out.
constexpr CommandEnabled kAlways = CommandEnabled::Always;
// kPicture is the rule of every command-column row and also of saving one picture, printing and
// the column's rotate and flip buttons.
constexpr CommandEnabled kPicture = CommandEnabled::WithPicture;

// Rows are built by aggregate initialization, so each place's fields are positional: container,
// name, position, then flags and key; a place that needs a key but no flag writes 0 for the flags,
// as Bilderffen1 does. Positions only rank controls within one container: in "Datei1" the RAW
// loader row comes third here, but its 60 puts it after Fotoverwaltung1 (50) and before
// Bilderspeichern1 (70). One command can rank differently per container, e.g. Rotate180 is 50 in
// "Rotation1" but 30 in "dxBarGroupDrehen", between RotR (20) and RotFR (40).
std::vector<EditorCommand> BuildTable() {
  // Column numbers here cover 0 to 30, each used by exactly one row, though not in numeric order
  // (26 follows 13). EffectsMenuClick has no places, and Dateiverkuepfungenverwalten1Click has no
  // routine, so its Available() is false and its controls stay disabled.
  return {
      // ---- Files ----
      {"NeuesBild1Click", &F::NeuesBild1Click, Glyph::New, kAlways, -1,
       {{"Datei1", "NeuesBild1", 10}, {"dxBarGroupNeu", "dxBarLargeButtonNew", 10},
        {"dxBarApplicationMenu1", "dxBarLargeButtonNew1", 10}}},
      {"Clipbord1Click", &F::Clipbord1Click, Glyph::Clipboard, kAlways, -1,
       {{"Datei1", "Clipbord1", 20}, {"dxBarGroupNeu", "dxBarLargeButtonClipbord", 20},
        {"dxBarApplicationMenu1", "dxBarLargeButtonClipbord1", 20}}},
      {"RAWImageLoader1Click", &F::RAWImageLoader1Click, Glyph::Raw, kAlways, -1,
       {{"Datei1", "RAWImageLoader1", 60}, {"dxBarGroupNeu", "dxBarLargeButton4", 30}}},
      {"NureinBildffnen1Click", &F::NureinBildffnen1Click, Glyph::Open, kAlways, -1,
       {{"Datei1", "NureinBildffnen1", 30, kSep}, {"dxBarApplicationMenu1", "dxBarLargeButtonOpenOne", 30}}},
      {"Bilderffen1Click", &F::Bilderffen1Click, Glyph::OpenSeries, kAlways, -1,
       {{"Datei1", "Bilderffen1", 40, 0, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"dxBarApplicationMenu1", "dxBarLargeButtonOpenAll", 40}}},
      {"OpenOneSpeedButtonClick", &F::OpenOneSpeedButtonClick, Glyph::Open, kAlways, -1,
       {{"BefehlToolBar", "OpenOneSpeedButton", 10}, {"dxBarGroupOeffnen", "dxBarLargeButtonBildOeffnen", 10}}},
      {"OpenAllSpeedButtonClick", &F::OpenAllSpeedButtonClick, Glyph::OpenSeries, kAlways, -1,
       {{"BefehlToolBar", "OpenAllSpeedButton", 20},
        {"dxBarGroupOeffnen", "dxBarLargeButtonBilderserieOeffen", 20}}},
      {"FotosSortierenBitBtnClick", &F::FotosSortierenBitBtnClick, Glyph::SortPhotos, kAlways, -1,
       {{"Datei1", "Fotoverwaltung1", 50}, {"ControllBar1", "FotosSortierenBitBtn", 10, kHidden},
        {"dxBarGroupOeffnen", "dxBarLargeButtonFotosSortieren", 30},
        {"dxBarGroupTools", "dxBarLargeButtonFotosSortieren1", 40}}},
      {"SaveOneSpeedButtonClick", &F::SaveOneSpeedButtonClick, Glyph::Save, kPicture, -1,
       {{"Datei1", "Bilderspeichern1", 70, kSep}, {"BefehlToolBar", "SaveOneSpeedButton", 30},
        {"dxBarGroupSpeichern", "dxBarLargeButtonSave", 10},
        {"dxBarApplicationMenu1", "dxBarLargeButtonSaveOne", 50}}},
      {"SaveAllSpeedButtonClick", &F::SaveAllSpeedButtonClick, Glyph::SaveAll, CommandEnabled::WithSeveralPictures,
       -1,
       {{"Datei1", "Bilderseriespeichern1", 80, 0, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"BefehlToolBar", "SaveAllSpeedButton", 40}, {"dxBarGroupSpeichern", "dxBarLargeButtonSaveAll", 20},
        {"dxBarApplicationMenu1", "dxBarLargeButtonSaveAll1", 60}}},
      {"UndoBitBtnNewClick", &F::UndoBitBtnNewClick, Glyph::Undo, CommandEnabled::WithUndoStep, -1,
       {{"Datei1", "Bearbeitungrckgnig1", 90, kSep, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"BefehlToolBar", "UndoSpeedButton", 60}, {"dxBarGroupBearbeiten", "dxBarLargeButtonUndo", 10},
        {"EffectButtonsPanel", "UndoBitBtnNew", 30}}},
      {"Programmbeenden1Click", &F::Programmbeenden1Click, Glyph::Exit, kAlways, -1,
       {{"Datei1", "Programmbeenden1", 100, kSep, QKeySequence(Qt::ALT | Qt::Key_F4)},
        {"dxBarGroupProgramm", "dxBarLargeButtonBeenden", 10},
        {"dxBarApplicationMenu1", "dxBarLargeButtonClose", 70, kSep}}},

      // ---- The command column: rotation and flipping ----
      {"BitBtnNew0Click", &F::BitBtnNew0Click, Glyph::RotateLeft, kPicture, 0,
       {{"Rotation1", "MainMenuItem0", 10}, {"PopupMenuDrehen", "PopupItemDrehen0", 10},
        {"dxBarGroupDrehen", "dxBarLargeButtonRotL", 10}}},
      {"BitBtnNew1Click", &F::BitBtnNew1Click, Glyph::RotateRight, kPicture, 1,
       {{"Rotation1", "MainMenuItem1", 20}, {"PopupMenuDrehen", "PopupItemDrehen1", 20},
        {"dxBarGroupDrehen", "dxBarLargeButtonRotR", 20}}},
      {"BitBtnNew2Click", &F::BitBtnNew2Click, Glyph::FreeRight, kPicture, 2,
       {{"Rotation1", "MainMenuItem2", 30}, {"PopupMenuDrehen", "PopupItemDrehen2", 30},
        {"dxBarGroupDrehen", "dxBarLargeButtonRotFR", 40}}},
      {"BitBtnNew3Click", &F::BitBtnNew3Click, Glyph::FreeLeft, kPicture, 3,
       {{"Rotation1", "MainMenuItem3", 40}, {"PopupMenuDrehen", "PopupItemDrehen3", 40},
        {"dxBarGroupDrehen", "dxBarLargeButtonRotFL", 50}}},
      {"BitBtnNew4Click", &F::BitBtnNew4Click, Glyph::Rotate180, kPicture, 4,
       {{"Rotation1", "MainMenuItem4", 50}, {"PopupMenuDrehen", "PopupItemDrehen4", 50},
        {"dxBarGroupDrehen", "dxBarLargeButtonRot180", 30}}},
      {"BitBtnNew5Click", &F::BitBtnNew5Click, Glyph::FlipH, kPicture, 5,
       {{"Rotation1", "MainMenuItem5", 60}, {"PopupMenuSpiegeln", "PopupItemSpiegeln0", 10},
        {"dxBarGroupWenden", "dxBarLargeButtonHorz", 10}}},
      {"BitBtnNew6Click", &F::BitBtnNew6Click, Glyph::FlipV, kPicture, 6,
       {{"Rotation1", "MainMenuItem6", 70}, {"PopupMenuSpiegeln", "PopupItemSpiegeln1", 20},
        {"dxBarGroupWenden", "dxBarLargeButtonVert", 20}}},
      {"BitBtnNewDrehenClick", &F::BitBtnNewDrehenClick, Glyph::Rotate, kPicture, -1,
       {{"EffectButtonsPanel", "BitBtnNewDrehen", 10}}},
      {"BitBtnNewSpiegelnClick", &F::BitBtnNewSpiegelnClick, Glyph::Flip, kPicture, -1,
       {{"EffectButtonsPanel", "BitBtnNewSpiegeln", 20}}},

      // ---- The command column: manipulation ----
      {"BitBtnNew7Click", &F::BitBtnNew7Click, Glyph::Crop, kPicture, 7,
       {{"Bildmanipulation1", "MainMenuItem7", 10}, {"dxBarGroupZuschneiden", "dxBarLargeButtonZuschneiden", 10}}},
      {"BitBtnNew8Click", &F::BitBtnNew8Click, Glyph::Resize, kPicture, 8,
       {{"Bildmanipulation1", "MainMenuItem8", 20}, {"dxBarGroupZuschneiden", "dxBarLargeButtonGroesse", 30}}},
      // The crop for prints: its column button stays hidden, the menu item and ribbon button serve.
      {"MainMenuItem9Click", &F::MainMenuItem9Click, Glyph::CropPrint, kPicture, 9,
       {{"Bildmanipulation1", "MainMenuItem9", 30},
        {"dxBarGroupZuschneiden", "dxBarLargeButtonPapierabzeuge", 20}}},
      {"BitBtnNew10Click", &F::BitBtnNew10Click, Glyph::AutoEnhance, kPicture, 10,
       {{"Bildmanipulation1", "MainMenuItem10", 40}, {"dxBarGroupVerbessern", "dxBarLargeButtonVerbessern", 10}}},

      // ---- The command column: effects ----
      {"BitBtnNew11Click", &F::BitBtnNew11Click, Glyph::Brightness, kPicture, 11,
       {{"Bildeffekte1", "MainMenuItem11", 10}, {"dxBarGroupKorrektur", "dxBarLargeButtonHell", 10}}},
      {"BitBtnNew12Click", &F::BitBtnNew12Click, Glyph::ColorRGB, kPicture, 12,
       {{"Bildeffekte1", "MainMenuItem12", 20}, {"dxBarGroupKorrektur", "dxBarLargeButtonFarb", 20}}},
      {"BitBtnNew13Click", &F::BitBtnNew13Click, Glyph::Sharpen, kPicture, 13,
       {{"Bildeffekte1", "MainMenuItem13", 30}, {"dxBarGroupKorrektur", "dxBarLargeButtonScharf", 30}}},
      {"BitBtnNew26Click", &F::BitBtnNew26Click, Glyph::PhotoEffects, kPicture, 26,
       {{"Bildeffekte1", "MainMenuItem26", 40}, {"dxBarGroupEffekte", "dxBarLargeButtonFotograficheEffekte", 10}}},
      {"BitBtnNew14Click", &F::BitBtnNew14Click, Glyph::Frame, kPicture, 14,
       {{"Bildeffekte1", "MainMenuItem14", 50}, {"dxBarGroupGestalten", "dxBarLargeButtonRahmen", 10}}},
      {"BitBtnNew15Click", &F::BitBtnNew15Click, Glyph::Text, kPicture, 15,
       {{"Bildeffekte1", "MainMenuItem15", 60}, {"dxBarGroupGestalten", "dxBarLargeButtonText", 20}}},
      {"BitBtnNew20Click", &F::BitBtnNew20Click, Glyph::Draw, kPicture, 20,
       {{"Bildeffekte1", "MainMenuItem20", 70}, {"dxBarGroupGestalten", "dxBarLargeButtonZeichen", 30}}},
      {"BitBtnNew16Click", &F::BitBtnNew16Click, Glyph::Morph, kPicture, 16,
       {{"Bildeffekte1", "MainMenuItem16", 80}, {"dxBarGroupGestalten", "dxBarLargeButtonMorph", 40}}},
      {"BitBtnNew27Click", &F::BitBtnNew27Click, Glyph::Painting, kPicture, 27,
       {{"Bildeffekte1", "MainMenuItem27", 90}, {"dxBarGroupEffekte", "dxBarLargeButtonGemaelde", 20}}},
      {"BitBtnNew28Click", &F::BitBtnNew28Click, Glyph::Presets, kPicture, 28,
       {{"Bildeffekte1", "MainMenuItem28", 100}, {"dxBarGroupEffekte", "dxBarLargeButtonPresetEffects", 30}}},
      {"BitBtnNew29Click", &F::BitBtnNew29Click, Glyph::Reflections, kPicture, 29,
       {{"Bildeffekte1", "MainMenuItem29", 110},
        {"dxBarGroupEffekte", "dxBarLargeButtonLichtreflexEffects", 40}}},
      // The manual effects: in the classic menu a sub-menu of numbered effects (EffectsMenuClick).
      {"BitBtnNew17Click", &F::BitBtnNew17Click, Glyph::ManualEffects, kPicture, 17,
       {{"dxBarGroupEffekte", "dxBarLargeButtonEffekte", 50},
        {"dxBarGroupExperten", "dxBarLargeButtonManualEffects", 20}}},
      {"EffectsMenuClick", &F::EffectsMenuClick, Glyph::ManualEffects, kPicture, -1, {}},

      // ---- The command column: additional functions ----
      {"BitBtnNew25Click", &F::BitBtnNew25Click, Glyph::Masks, kPicture, 25,
       {{"Zusatzfunktionen1", "MainMenuItem25", 10}, {"dxBarGroupExperten", "dxBarLargeButtonMask", 30}}},
      {"BitBtnNew18Click", &F::BitBtnNew18Click, Glyph::RedEye, kPicture, 18,
       {{"Zusatzfunktionen1", "MainMenuItem18", 20}, {"dxBarGroupExperten", "dxBarLargeButtonRote", 40}}},
      {"BitBtnNew21Click", &F::BitBtnNew21Click, Glyph::PicInPic, kPicture, 21,
       {{"Zusatzfunktionen1", "MainMenuItem21", 30}, {"dxBarGroupCollagen", "dxBarLargeButtonBildInBild", 10}}},
      {"BitBtnNew22Click", &F::BitBtnNew22Click, Glyph::Cliparts, kPicture, 22,
       {{"Zusatzfunktionen1", "MainMenuItem22", 40}, {"dxBarGroupCollagen", "dxBarLargeButtonCliparts", 20}}},
      {"BitBtnNew23Click", &F::BitBtnNew23Click, Glyph::Symbols, kPicture, 23,
       {{"Zusatzfunktionen1", "MainMenuItem23", 50}, {"dxBarGroupCollagen", "dxBarLargeButtonSymbole", 30}}},
      {"BitBtnNew24Click", &F::BitBtnNew24Click, Glyph::Collage, kPicture, 24,
       {{"Zusatzfunktionen1", "MainMenuItem24", 60}, {"dxBarGroupCollagen", "dxBarLargeButtonCollagen", 40}}},
      {"BitBtnNew19Click", &F::BitBtnNew19Click, Glyph::Batch, kPicture, 19,
       {{"Zusatzfunktionen1", "MainMenuItem19", 70}, {"dxBarGroupStapel", "dxBarLargeButtonStapel", 10},
        {"dxBarGroupTools", "dxBarLargeButtonBatch", 30}}},
      {"BitBtnNew30Click", &F::BitBtnNew30Click, Glyph::Expert, kPicture, 30,
       {{"Zusatzfunktionen1", "MainMenuItem30", 80}, {"BefehlToolBar", "ExpertenSpeedButton", 70},
        {"dxBarGroupExperten", "dxBarLargeButtonExpert", 10}}},

      // ---- Printing, mail and tools ----
      {"PrintSpeedButtonClick", &F::PrintSpeedButtonClick, Glyph::Print, kPicture, -1,
       {{"Drucken1", "MainMenuBilderdrucken1", 10, 0, QKeySequence(Qt::ALT | Qt::Key_P)},
        {"BefehlToolBar", "PrintSpeedButton", 50}}},
      {"dxBarLargeButtonPrintNormalClick", &F::dxBarLargeButtonPrintNormalClick, Glyph::Print, kAlways, -1,
       {{"dxBarGroupDrucken", "dxBarLargeButtonPrintNormal", 10}}},
      {"dxBarLargeButtonPrintFotoalbumClick", &F::dxBarLargeButtonPrintFotoalbumClick, Glyph::Album, kAlways, -1,
       {{"dxBarGroupDrucken", "dxBarLargeButtonPrintFotoalbum", 20}}},
      {"dxBarLargeButtonKalenderClick", &F::dxBarLargeButtonKalenderClick, Glyph::Calendar, kAlways, -1,
       {{"dxBarGroupDrucken", "dxBarLargeButtonKalender", 30}}},
      {"dxBarLargeButtonStartschittClick", &F::dxBarLargeButtonStartschittClick, Glyph::Poster, kAlways, -1,
       {{"dxBarGroupDrucken", "dxBarLargeButtonStartschitt", 40}}},
      {"BilderperEMailversenden1Click", &F::BilderperEMailversenden1Click, Glyph::Mail, kAlways, -1,
       {{"Tools1", "BilderperEMailversenden1", 40}, {"dxBarGroupVersenden", "dxBarLargeButtonEmails", 10}}},
      {"EXIF1Click", &F::EXIF1Click, Glyph::Exif, kAlways, -1,
       {{"Tools1", "EXIFDateneinesDigitalkamerabildesanzeigen1", 10}, {"dxBarGroupTools", "dxBarLargeButtonExif", 10}}},
      {"Bildformatkonvertieren1Click", &F::Bildformatkonvertieren1Click, Glyph::Convert, kAlways, -1,
       {{"Tools1", "Bildformatkonvertieren1", 20}, {"dxBarGroupTools", "dxBarLargeButtonKonvert", 20}}},
      {"Dateiverkuepfungenverwalten1Click", nullptr, Glyph::FileLinks, kAlways, -1,
       {{"Tools1", "Dateiverkuepfungenverwalten1", 30},
        {"dxBarGroupTools", "dxBarLargeButtonDateiverknuepfungen", 50}}},

      // ---- Settings ----
      {"Logoausblenden1Click", &F::Logoausblenden1Click, Glyph::HideButtons, kAlways, -1,
       {{"Einstellungen1", "Logoausblenden1", 10, kCheck | kPlain}}},
      {"Befehlsleisteausblenden1Click", &F::Befehlsleisteausblenden1Click, Glyph::HideButtons, kAlways, -1,
       {{"Einstellungen1", "Befehlsleisteausblenden1", 20, kCheck | kPlain}}},
      {"Symbolleisteausblenden1Click", &F::Symbolleisteausblenden1Click, Glyph::HideButtons, kAlways, -1,
       {{"Einstellungen1", "Symbolleisteausblenden1", 30, kCheck | kPlain}}},
      {"Buttonsausblenden1Click", &F::Buttonsausblenden1Click, Glyph::HideButtons, kAlways, -1,
       {{"Einstellungen1", "Buttonsausblenden1", 40, kCheck | kPlain},
        {"dxBarGroupAnsicht", "dxBarLargeButtonButtonsAusblenden", 10, kCheck}}},
      {"BildInfo1Click", &F::BildInfo1Click, Glyph::PictureInfo, kAlways, -1,
       {{"Einstellungen1", "BildInfo1", 50, kCheck | kPlain},
        {"dxBarGroupAnsicht", "dxBarLargeButtonBildInfo", 20, kCheck}}},
      {"FarbendesProgramms1Click", &F::FarbendesProgramms1Click, Glyph::Colors, kAlways, -1,
       {{"Einstellungen1", "FarbendesProgramms1", 60, kSep}, {"dxBarGroupEinstellungen", "dxBarLargeButtonFarben", 10}}},
      {"ShowProgrammModeClick", &F::ShowProgrammModeClick, Glyph::BasicSettings, kAlways, -1,
       {{"Einstellungen1", "ShowProgrammMode", 70},
        {"dxBarGroupEinstellungen", "dxBarLargeButtonGrundeinstellungen", 20}}},
      {"ProgrammSkalierungClick", &F::ProgrammSkalierungClick, Glyph::Scale, kAlways, -1,
       {{"Einstellungen1", "ProgrammSkalierung", 80},
        {"dxBarGroupEinstellungen", "dxBarLargeButtonProgrammScalierung", 30}}},

      // ---- Help and languages ----
      {"Hilfedatei1Click", &F::Hilfedatei1Click, Glyph::Help, kAlways, -1,
       {{"Hilfe1", "Hilfedatei1", 10}, {"dxBarGroupHilfe", "dxBarLargeButtonHilfe", 10}}},
      {"CDROMBitBtnClick", &F::CDROMBitBtnClick, Glyph::Support, kAlways, -1,
       {{"LogoPanel", "CDROMBitBtn", 10, kHidden}, {"dxBarGroupHilfe", "dxBarLargeButtonSupport", 20}}},
      {"Info1Click", &F::Info1Click, Glyph::Info, kAlways, -1,
       {{"Hilfe1", "Info1", 20}, {"dxBarGroupHilfe", "dxBarLargeButtonInfo", 30}}},
      {"GERMAN1Click", &F::GERMAN1Click, Glyph::Language, kAlways, -1,
       {{"Spracheumstellen1", "GERMAN1", 10, kCheck | kPlain}, {"dxBarGroupSprache", "dxBarLargeButtonGerman", 10}}},
      {"ENGLISH1Click", &F::ENGLISH1Click, Glyph::Language, kAlways, -1,
       {{"Spracheumstellen1", "ENGLISH1", 20, kCheck | kPlain}, {"dxBarGroupSprache", "dxBarLargeButtonEnglish", 20}}},
      {"SPAIN1Click", &F::SPAIN1Click, Glyph::Language, kAlways, -1,
       {{"Spracheumstellen1", "SPAIN1", 30, kCheck | kPlain}, {"dxBarGroupSprache", "dxBarLargeButtonSpain", 30}}},
      {"ITALIAN1Click", &F::ITALIAN1Click, Glyph::Language, kAlways, -1,
       {{"Spracheumstellen1", "ITALIAN1", 40, kCheck | kPlain}, {"dxBarGroupSprache", "dxBarLargeButtonItalia", 40}}},
      {"FRANCE1Click", &F::FRANCE1Click, Glyph::Language, kAlways, -1,
       {{"Spracheumstellen1", "FRANCE1", 50, kCheck | kPlain}, {"dxBarGroupSprache", "dxBarLargeButtonFrance", 50}}},
  };
}

}  // namespace

// Returns the one table for the whole program; callers keep references and row pointers into it,
// so it must not be rebuilt or changed after the first call.
const std::vector<EditorCommand>& EditorCommands() {
  // A function-local static: BuildTable runs once, on the first call, and C++ makes that first
  // initialization thread-safe; every later call returns the same vector.
  static const std::vector<EditorCommand> table = BuildTable();
  return table;
}

// Linear scan with an exact, case-sensitive comparison against each row's handler name; the first
// match wins, and no two rows here share a handler, so the match is unique.
const EditorCommand* FindEditorCommand(const QString& handler) {
  for (const EditorCommand& c : EditorCommands())
    if (handler == QLatin1String(c.handler)) return &c;
  // An unknown or empty name gives nullptr, which callers must check before using the row.
  return nullptr;
}

// Scans the whole table, because the rows are grouped by menu rather than sorted by column number.
const EditorCommand* ColumnCommand(int column) {
  // The column >= 0 test keeps a request for -1 from returning the first row without a column
  // (NeuesBild1Click) instead of nullptr.
  for (const EditorCommand& c : EditorCommands())
    if (c.column >= 0 && c.column == column) return &c;
  // Numbers outside 0 .. ColumnCommandCount() - 1 give nullptr; inside that range every number has
  // a row in this table.
  return nullptr;
}

// Derives the count from the largest column number plus one rather than by counting rows, so the
// range is 0 .. count - 1 as the header promises; with the numbers here (largest 30) it returns
// 31.
int ColumnCommandCount() {
  int count = 0;
  // Rows without a column hold -1 and contribute 0, which never raises the count; an empty table
  // would give 0.
  for (const EditorCommand& c : EditorCommands()) count = std::max(count, c.column + 1);
  return count;
}
