// The editor's components: classic main menu, ribbon with its application menu, logo bar, header
// bar with the command and symbol tool bars, and the command column. Built once at creation; the
// showing (fBildModulShow.cpp) decides which interface is used and applies texts and colours.
#include <QAbstractButton>
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStackedLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "app/fAm.h"
#include "editor/EditorGlyphs.h"
#include "editor/EditorInterface.h"
#include "editor/fBildModul.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UTBitBtnNew.h"

using glyphs::Glyph;
using Handler = void (TBildModulForm::*)();

namespace {

QIcon GlyphIcon(Glyph g) {
  QIcon icon;
  for (int size : {16, 24, 32}) icon.addPixmap(QPixmap::fromImage(glyphs::GlyphImage(g, size)));
  return icon;
}

// The commands of the column by number: glyph and handler.
const Glyph kColumnGlyphs[31] = {
    Glyph::RotateLeft, Glyph::RotateRight, Glyph::FreeRight,   Glyph::FreeLeft,      Glyph::Rotate180,
    Glyph::FlipH,      Glyph::FlipV,       Glyph::Crop,        Glyph::Resize,        Glyph::CropPrint,
    Glyph::AutoEnhance, Glyph::Brightness, Glyph::ColorRGB,    Glyph::Sharpen,       Glyph::Frame,
    Glyph::Text,       Glyph::Morph,       Glyph::ManualEffects, Glyph::RedEye,      Glyph::Batch,
    Glyph::Draw,       Glyph::PicInPic,    Glyph::Cliparts,    Glyph::Symbols,       Glyph::Collage,
    Glyph::Masks,      Glyph::PhotoEffects, Glyph::Painting,   Glyph::Presets,       Glyph::Reflections,
    Glyph::Expert};

const Handler kColumnHandlers[31] = {
    &TBildModulForm::BitBtnNew0Click,  &TBildModulForm::BitBtnNew1Click,  &TBildModulForm::BitBtnNew2Click,
    &TBildModulForm::BitBtnNew3Click,  &TBildModulForm::BitBtnNew4Click,  &TBildModulForm::BitBtnNew5Click,
    &TBildModulForm::BitBtnNew6Click,  &TBildModulForm::BitBtnNew7Click,  &TBildModulForm::BitBtnNew8Click,
    &TBildModulForm::MainMenuItem9Click, &TBildModulForm::BitBtnNew10Click, &TBildModulForm::BitBtnNew11Click,
    &TBildModulForm::BitBtnNew12Click, &TBildModulForm::BitBtnNew13Click, &TBildModulForm::BitBtnNew14Click,
    &TBildModulForm::BitBtnNew15Click, &TBildModulForm::BitBtnNew16Click, &TBildModulForm::BitBtnNew17Click,
    &TBildModulForm::BitBtnNew18Click, &TBildModulForm::BitBtnNew19Click, &TBildModulForm::BitBtnNew20Click,
    &TBildModulForm::BitBtnNew21Click, &TBildModulForm::BitBtnNew22Click, &TBildModulForm::BitBtnNew23Click,
    &TBildModulForm::BitBtnNew24Click, &TBildModulForm::BitBtnNew25Click, &TBildModulForm::BitBtnNew26Click,
    &TBildModulForm::BitBtnNew27Click, &TBildModulForm::BitBtnNew28Click, &TBildModulForm::BitBtnNew29Click,
    &TBildModulForm::BitBtnNew30Click};

// The handlers that work in this build; every other command's controls stay disabled until its
// tool is part of the program.
const Handler kAvailableHandlers[] = {
    &TBildModulForm::Programmbeenden1Click,  &TBildModulForm::Logoausblenden1Click,
    &TBildModulForm::Befehlsleisteausblenden1Click, &TBildModulForm::Symbolleisteausblenden1Click,
    &TBildModulForm::Buttonsausblenden1Click, &TBildModulForm::BildInfo1Click,
    &TBildModulForm::GERMAN1Click,           &TBildModulForm::ENGLISH1Click,
    &TBildModulForm::SPAIN1Click,            &TBildModulForm::ITALIAN1Click,
    &TBildModulForm::FRANCE1Click,           &TBildModulForm::BitBtnNewDrehenClick,
    &TBildModulForm::BitBtnNewSpiegelnClick, &TBildModulForm::FarbendesProgramms1Click,
    &TBildModulForm::ShowProgrammModeClick,  &TBildModulForm::ProgrammSkalierungClick,
    &TBildModulForm::Info1Click,
    // Opening, saving, undo and resizing.
    &TBildModulForm::NeuesBild1Click,        &TBildModulForm::Clipbord1Click,
    &TBildModulForm::NureinBildffnen1Click,  &TBildModulForm::OpenOneSpeedButtonClick,
    &TBildModulForm::Bilderffen1Click,       &TBildModulForm::OpenAllSpeedButtonClick,
    &TBildModulForm::SaveOneSpeedButtonClick, &TBildModulForm::SaveAllSpeedButtonClick,
    &TBildModulForm::UndoBitBtnNewClick,     &TBildModulForm::BitBtnNew8Click,
    // Rotation and flipping.
    &TBildModulForm::BitBtnNew0Click,        &TBildModulForm::BitBtnNew1Click,
    &TBildModulForm::BitBtnNew2Click,        &TBildModulForm::BitBtnNew3Click,
    &TBildModulForm::BitBtnNew4Click,        &TBildModulForm::BitBtnNew5Click,
    &TBildModulForm::BitBtnNew6Click,
};

bool HandlerAvailable(Handler h) {
  for (Handler a : kAvailableHandlers)
    if (a == h) return true;
  return false;
}

// A ribbon button: name, glyph, handler, and the column command it stands for (-1 none).
struct RibbonEntry {
  const char* name;
  Glyph glyph;
  Handler handler;
  int column = -1;
};
struct RibbonGroupEntry {
  const char* name;
  QList<RibbonEntry> buttons;
};

// The header bar: the saved "gradient.bmp" stretched over it, else a gradient of its own.
// Its picture is the dynamic property "picture".
class THeaderBar : public QWidget {
 public:
  explicit THeaderBar(QWidget* parent) : QWidget(parent) {}
  QColor top = QColor(0xf4, 0xf7, 0xfb), bottom = QColor(0xd9, 0xe3, 0xef);

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QPixmap picture = property("picture").value<QPixmap>();
    if (!picture.isNull()) {
      p.drawPixmap(rect(), picture);
      return;
    }
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(rect(), g);
  }
};

}  // namespace

void TBildModulForm::Bind(QObject* control, Handler handler) {
  if (auto* action = qobject_cast<QAction*>(control)) connect(action, &QAction::triggered, this, handler);
  else if (auto* button = qobject_cast<QAbstractButton*>(control)) connect(button, &QAbstractButton::clicked, this, handler);
  if (!HandlerAvailable(handler)) unavailableControls_.append(control);
}

void TBildModulForm::DisableUnavailableCommands() {
  for (QObject* control : unavailableControls_) {
    if (auto* action = qobject_cast<QAction*>(control)) action->setEnabled(false);
    else if (auto* w = qobject_cast<QWidget*>(control)) w->setEnabled(false);
  }
}

QToolButton* TBildModulForm::RibbonButton(const QString& name) const {
  if (auto* b = dxRibbon1->findChild<QToolButton*>(name)) return b;
  return dxRibbon1->ApplicationMenu()->findChild<QToolButton*>(name);
}

void TBildModulForm::BuildInterface() {
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("MainPanel"));
  auto* v = new QVBoxLayout(central);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  setCentralWidget(central);

  BuildMainMenu();
  BuildRibbon();
  v->addWidget(dxRibbon1);
  BuildHeaderBars();
  v->addWidget(LogoPanel);
  v->addWidget(ControllBar1);

  WorkPanel = new QWidget(central);
  WorkPanel->setObjectName(QStringLiteral("WorkPanel"));
  auto* work = new QHBoxLayout(WorkPanel);
  work->setContentsMargins(0, 0, 0, 0);
  work->setSpacing(0);
  v->addWidget(WorkPanel, 1);

  BuildCommandColumn();
  work->addWidget(EffectsPanel);

  FileListPanel = new QWidget(WorkPanel);
  FileListPanel->setObjectName(QStringLiteral("FileListPanel"));
  FileListPanel->setFixedWidth(190 * ScalePercent / 100);
  work->addWidget(FileListPanel);

  // The picture area: the main gradient as its ground, the view lies on it.
  auto* pictureArea = new QWidget(WorkPanel);
  pictureArea->setObjectName(QStringLiteral("PictureArea"));
  auto* stack = new QStackedLayout(pictureArea);
  stack->setStackingMode(QStackedLayout::StackAll);
  JvGradientMain = new TGradientPanel(pictureArea);
  JvGradientMain->setObjectName(QStringLiteral("JvGradientMain"));
  // The brand's colours from the start; dialogs opened before the showing read them too.
  if (IsMainBrandExe(Am()->ExeName)) JvGradientMain->SetColors(Am()->DesignStartColor, Am()->DesignEndColor);
  else JvGradientMain->SetColors(TColor(0xAFAFAFu), TColor(0x969696u));
  stack->addWidget(JvGradientMain);
  auto* viewFrame = new QWidget(pictureArea);
  auto* frameLayout = new QVBoxLayout(viewFrame);
  frameLayout->setContentsMargins(10, 10, 10, 10);
  ViewPanel = new QWidget(viewFrame);
  ViewPanel->setObjectName(QStringLiteral("ViewPanel"));
  ViewPanel->setAutoFillBackground(true);
  frameLayout->addWidget(ViewPanel);
  stack->addWidget(viewFrame);
  stack->setCurrentWidget(viewFrame);
  work->addWidget(pictureArea, 1);

  // Panels that lie over the picture area while they are needed.
  InfoPanel = new QWidget(ViewPanel);
  InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
  HistoryPanel = new QWidget(ViewPanel);
  HistoryPanel->setObjectName(QStringLiteral("HistoryPanel"));
  AbortPanel = new QWidget(ViewPanel);
  AbortPanel->setObjectName(QStringLiteral("AbortPanel"));
  AbortPanel->resize(220 * ScalePercent / 100, 60 * ScalePercent / 100);
  AbortBitBtn = new TBitBtnNew(AbortPanel);
  AbortBitBtn->setObjectName(QStringLiteral("AbortBitBtn"));
  AbortBitBtn->SetKind(TBitBtnNew::Kind::Abort);
  AbortBitBtn->setGeometry(AbortPanel->rect().adjusted(10, 10, -10, -10));
  for (QWidget* w : {InfoPanel, HistoryPanel, AbortPanel, FileListPanel}) w->hide();

  for (QWidget* w : std::initializer_list<QWidget*>{InfoPanel, dxRibbon1, Image1}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  ScaleInterface();
  DisableUnavailableCommands();
}

void TBildModulForm::ScaleInterface() {
  if (ScalePercent == 100) return;
  const double factor = ScalePercent / 100.0;
  auto scaled = [factor](double v) { return std::max(1, int(std::nearbyint(v * factor))); };
  dxRibbon1->SetFonts(scaled(font().pointSizeF()), false);
  QFont menuFont = MainMenu1->font();
  menuFont.setPointSize(scaled(menuFont.pointSizeF() * 0.85));
  MainMenu1->setFont(menuFont);
  for (QMenu* m : MainMenu1->findChildren<QMenu*>()) m->setFont(menuFont);
  BefehlToolBar->setIconSize(QSize(scaled(24), scaled(24)));
  SymbolToolBar->setIconSize(QSize(scaled(20), scaled(20)));
  // The speed buttons are as wide as their glyph and caption: with both scaled, so are they.
  QFont speedFont = BefehlToolBar->font();
  speedFont.setPointSize(scaled(speedFont.pointSizeF()));
  BefehlToolBar->setFont(speedFont);
  InfoPanel->resize(InfoPanel->width(), scaled(InfoPanel->height()));
  // The reduced-picture notice over the view is made with the view (CreatePictureArea).
}

void TBildModulForm::BuildMainMenu() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  setMenuBar(MainMenu1);

  auto menu = [this](QWidget* parent, const char* name) {
    auto* m = new QMenu(parent);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name) + QStringLiteral("Item"));
    if (auto* bar = qobject_cast<QMenuBar*>(parent)) bar->addMenu(m);
    else qobject_cast<QMenu*>(parent)->addMenu(m);
    return m;
  };
  auto item = [this](QMenu* m, const char* name, Handler handler, std::optional<Glyph> glyph = {},
                     const QKeySequence& key = {}) {
    auto* a = new QAction(this);
    a->setObjectName(QLatin1String(name));
    if (glyph) a->setIcon(GlyphIcon(*glyph));
    if (!key.isEmpty()) a->setShortcut(key);
    m->addAction(a);
    if (handler) Bind(a, handler);
    return a;
  };

  Datei1 = menu(MainMenu1, "Datei1");
  NeuesBild1 = item(Datei1, "NeuesBild1", &TBildModulForm::NeuesBild1Click, Glyph::New);
  Clipbord1 = item(Datei1, "Clipbord1", &TBildModulForm::Clipbord1Click, Glyph::Clipboard);
  Datei1->addSeparator();
  NureinBildffnen1 = item(Datei1, "NureinBildffnen1", &TBildModulForm::NureinBildffnen1Click, Glyph::Open);
  Bilderffen1 = item(Datei1, "Bilderffen1", &TBildModulForm::Bilderffen1Click, Glyph::OpenSeries,
                     QKeySequence(Qt::CTRL | Qt::Key_O));
  Fotoverwaltung1 = item(Datei1, "Fotoverwaltung1", &TBildModulForm::FotosSortierenBitBtnClick, Glyph::SortPhotos);
  RAWImageLoader1 = item(Datei1, "RAWImageLoader1", &TBildModulForm::RAWImageLoader1Click, Glyph::Raw);
  Datei1->addSeparator();
  Bilderspeichern1 = item(Datei1, "Bilderspeichern1", &TBildModulForm::SaveOneSpeedButtonClick, Glyph::Save);
  Bilderseriespeichern1 = item(Datei1, "Bilderseriespeichern1", &TBildModulForm::SaveAllSpeedButtonClick,
                               Glyph::SaveAll, QKeySequence(Qt::CTRL | Qt::Key_S));
  Datei1->addSeparator();
  Bearbeitungrckgnig1 = item(Datei1, "Bearbeitungrckgnig1", &TBildModulForm::UndoBitBtnNewClick, Glyph::Undo,
                             QKeySequence(Qt::CTRL | Qt::Key_Z));
  Datei1->addSeparator();
  Programmbeenden1 = item(Datei1, "Programmbeenden1", &TBildModulForm::Programmbeenden1Click, Glyph::Exit,
                          QKeySequence(Qt::ALT | Qt::Key_F4));

  // The four command groups: one item per command of the column, in the column's order.
  Rotation1 = menu(MainMenu1, "Rotation1");
  Bildmanipulation1 = menu(MainMenu1, "Bildmanipulation1");
  Bildeffekte1 = menu(MainMenu1, "Bildeffekte1");
  Zusatzfunktionen1 = menu(MainMenu1, "Zusatzfunktionen1");
  auto command = [&](QMenu* m, int n) {
    MainMenuItem[n] = item(m, QStringLiteral("MainMenuItem%1").arg(n).toLatin1().constData(), kColumnHandlers[n],
                           kColumnGlyphs[n]);
  };
  for (int n = 0; n <= 6; ++n) command(Rotation1, n);
  for (int n = 7; n <= 10; ++n) command(Bildmanipulation1, n);
  for (int n : {11, 12, 13, 26, 14, 15, 20, 16, 27, 28, 29}) command(Bildeffekte1, n);
  MainMenuItem17 = menu(Bildeffekte1, "MainMenuItem17");
  MainMenuItem17->setIcon(GlyphIcon(kColumnGlyphs[17]));
  MainMenuItem[17] = MainMenuItem17->menuAction();
  for (int n = 0; n < 21; ++n) {
    auto* a = new QAction(this);
    a->setObjectName(QStringLiteral("MainMenuEffectsItem%1").arg(n));
    a->setIcon(GlyphIcon(Glyph::ManualEffects));
    a->setData(n);  // the effect number handed to EffectsMenuClick
    connect(a, &QAction::triggered, this, [this, n] { EffectsMenuClick(n); });
    unavailableControls_.append(a);
    MainMenuItem17->addAction(a);
    MainMenuEffectsItem[n] = a;
  }
  for (int n : {25, 18, 21, 22, 23, 24, 19, 30}) command(Zusatzfunktionen1, n);

  Drucken1 = menu(MainMenu1, "Drucken1");
  MainMenuBilderdrucken1 = item(Drucken1, "MainMenuBilderdrucken1", &TBildModulForm::PrintSpeedButtonClick,
                                Glyph::Print, QKeySequence(Qt::ALT | Qt::Key_P));

  Tools1 = menu(MainMenu1, "Tools1");
  EXIFDateneinesDigitalkamerabildesanzeigen1 =
      item(Tools1, "EXIFDateneinesDigitalkamerabildesanzeigen1", &TBildModulForm::EXIF1Click, Glyph::Exif);
  Bildformatkonvertieren1 =
      item(Tools1, "Bildformatkonvertieren1", &TBildModulForm::Bildformatkonvertieren1Click, Glyph::Convert);
  Dateiverkuepfungenverwalten1 = item(Tools1, "Dateiverkuepfungenverwalten1",
                                      &TBildModulForm::Dateiverkuepfungenverwalten1Click, Glyph::FileLinks);
  BilderperEMailversenden1 =
      item(Tools1, "BilderperEMailversenden1", &TBildModulForm::BilderperEMailversenden1Click, Glyph::Mail);

  Einstellungen1 = menu(MainMenu1, "Einstellungen1");
  Logoausblenden1 = item(Einstellungen1, "Logoausblenden1", &TBildModulForm::Logoausblenden1Click);
  Befehlsleisteausblenden1 =
      item(Einstellungen1, "Befehlsleisteausblenden1", &TBildModulForm::Befehlsleisteausblenden1Click);
  Symbolleisteausblenden1 = item(Einstellungen1, "Symbolleisteausblenden1", &TBildModulForm::Symbolleisteausblenden1Click);
  Buttonsausblenden1 = item(Einstellungen1, "Buttonsausblenden1", &TBildModulForm::Buttonsausblenden1Click);
  BildInfo1 = item(Einstellungen1, "BildInfo1", &TBildModulForm::BildInfo1Click);
  for (QAction* a : {Logoausblenden1, Befehlsleisteausblenden1, Symbolleisteausblenden1, Buttonsausblenden1, BildInfo1})
    a->setCheckable(true);
  Einstellungen1->addSeparator();
  FarbendesProgramms1 = item(Einstellungen1, "FarbendesProgramms1", &TBildModulForm::FarbendesProgramms1Click, Glyph::Colors);
  ShowProgrammMode = item(Einstellungen1, "ShowProgrammMode", &TBildModulForm::ShowProgrammModeClick, Glyph::BasicSettings);
  ProgrammSkalierung = item(Einstellungen1, "ProgrammSkalierung", &TBildModulForm::ProgrammSkalierungClick, Glyph::Scale);

  Hilfe1 = menu(MainMenu1, "Hilfe1");
  Hilfedatei1 = item(Hilfe1, "Hilfedatei1", &TBildModulForm::Hilfedatei1Click, Glyph::Help);
  Info1 = item(Hilfe1, "Info1", &TBildModulForm::Info1Click, Glyph::Info);
  Spracheumstellen1 = menu(Hilfe1, "Spracheumstellen1");
  Spracheumstellen1->setIcon(GlyphIcon(Glyph::Language));
  GERMAN1 = item(Spracheumstellen1, "GERMAN1", &TBildModulForm::GERMAN1Click);
  ENGLISH1 = item(Spracheumstellen1, "ENGLISH1", &TBildModulForm::ENGLISH1Click);
  SPAIN1 = item(Spracheumstellen1, "SPAIN1", &TBildModulForm::SPAIN1Click);
  ITALIAN1 = item(Spracheumstellen1, "ITALIAN1", &TBildModulForm::ITALIAN1Click);
  FRANCE1 = item(Spracheumstellen1, "FRANCE1", &TBildModulForm::FRANCE1Click);

  // The pop-up menus of the two rotation group buttons.
  PopupMenuDrehen = new QMenu(this);
  PopupMenuDrehen->setObjectName(QStringLiteral("PopupMenuDrehen"));
  for (int n = 0; n < 5; ++n)
    PopupItemDrehen[n] = item(PopupMenuDrehen, QStringLiteral("PopupItemDrehen%1").arg(n).toLatin1().constData(),
                              kColumnHandlers[n], kColumnGlyphs[n]);
  PopupMenuSpiegeln = new QMenu(this);
  PopupMenuSpiegeln->setObjectName(QStringLiteral("PopupMenuSpiegeln"));
  for (int n = 0; n < 2; ++n)
    PopupItemSpiegeln[n] = item(PopupMenuSpiegeln, QStringLiteral("PopupItemSpiegeln%1").arg(n).toLatin1().constData(),
                                kColumnHandlers[5 + n], kColumnGlyphs[5 + n]);
}

void TBildModulForm::BuildRibbon() {
  dxRibbon1 = new TRibbon(this);
  dxRibbon1->setObjectName(QStringLiteral("dxRibbon1"));
  connect(dxRibbon1, &TRibbon::HelpButtonClick, this, &TBildModulForm::Hilfedatei1Click);
  // The ribbon's own help button follows the help command: disabled while that has no dialog.
  if (!HandlerAvailable(&TBildModulForm::Hilfedatei1Click))
    if (auto* help = dxRibbon1->findChild<QToolButton*>(QStringLiteral("RibbonHelpButton")))
      unavailableControls_.append(help);

  using G = Glyph;
  using F = TBildModulForm;
  auto col = [](const char* name, int n) { return RibbonEntry{name, kColumnGlyphs[n], kColumnHandlers[n], n}; };
  auto tab = [this](const char* name, const QList<RibbonGroupEntry>& groups) {
    TRibbonTab* t = dxRibbon1->AddTab(QLatin1String(name));
    for (const RibbonGroupEntry& g : groups) {
      TRibbonGroup* group = t->AddGroup(QLatin1String(g.name));
      for (const RibbonEntry& e : g.buttons) {
        TRibbonLargeButton* b = group->AddLargeButton(QLatin1String(e.name));
        b->setIcon(GlyphIcon(e.glyph));
        // Its caption is that of the column button it stands for.
        if (e.column >= 0) b->setProperty("columnCommand", e.column);
        Bind(b, e.handler);
      }
    }
    return t;
  };

  dxRibbon1TabDatei = tab("dxRibbon1TabDatei",
      {{"dxBarGroupNeu", {{"dxBarLargeButtonNew", G::New, &F::NeuesBild1Click},
                          {"dxBarLargeButtonClipbord", G::Clipboard, &F::Clipbord1Click},
                          {"dxBarLargeButton4", G::Raw, &F::RAWImageLoader1Click}}},
       {"dxBarGroupOeffnen", {{"dxBarLargeButtonBildOeffnen", G::Open, &F::OpenOneSpeedButtonClick},
                              {"dxBarLargeButtonBilderserieOeffen", G::OpenSeries, &F::OpenAllSpeedButtonClick},
                              {"dxBarLargeButtonFotosSortieren", G::SortPhotos, &F::FotosSortierenBitBtnClick}}},
       {"dxBarGroupSpeichern", {{"dxBarLargeButtonSave", G::Save, &F::SaveOneSpeedButtonClick},
                                {"dxBarLargeButtonSaveAll", G::SaveAll, &F::SaveAllSpeedButtonClick}}},
       {"dxBarGroupBearbeiten", {{"dxBarLargeButtonUndo", G::Undo, &F::UndoBitBtnNewClick}}},
       {"dxBarGroupProgramm", {{"dxBarLargeButtonBeenden", G::Exit, &F::Programmbeenden1Click}}}});
  dxRibbon1TabBildrotation = tab("dxRibbon1TabBildrotation",
      {{"dxBarGroupDrehen", {col("dxBarLargeButtonRotL", 0), col("dxBarLargeButtonRotR", 1),
                             col("dxBarLargeButtonRot180", 4), col("dxBarLargeButtonRotFR", 2),
                             col("dxBarLargeButtonRotFL", 3)}},
       {"dxBarGroupWenden", {col("dxBarLargeButtonHorz", 5), col("dxBarLargeButtonVert", 6)}}});
  dxRibbon1TabBildmanipulation = tab("dxRibbon1TabBildmanipulation",
      {{"dxBarGroupZuschneiden", {col("dxBarLargeButtonZuschneiden", 7), col("dxBarLargeButtonPapierabzeuge", 9),
                                  col("dxBarLargeButtonGroesse", 8)}},
       {"dxBarGroupVerbessern", {col("dxBarLargeButtonVerbessern", 10)}}});
  dxRibbon1TabBildeffekte = tab("dxRibbon1TabBildeffekte",
      {{"dxBarGroupKorrektur", {col("dxBarLargeButtonHell", 11), col("dxBarLargeButtonFarb", 12),
                                col("dxBarLargeButtonScharf", 13)}},
       {"dxBarGroupEffekte", {col("dxBarLargeButtonFotograficheEffekte", 26), col("dxBarLargeButtonGemaelde", 27),
                              col("dxBarLargeButtonPresetEffects", 28), col("dxBarLargeButtonLichtreflexEffects", 29),
                              col("dxBarLargeButtonEffekte", 17)}},
       {"dxBarGroupGestalten", {col("dxBarLargeButtonRahmen", 14), col("dxBarLargeButtonText", 15),
                                col("dxBarLargeButtonZeichen", 20), col("dxBarLargeButtonMorph", 16)}}});
  dxRibbon1TabZusatzfunktionen = tab("dxRibbon1TabZusatzfunktionen",
      {{"dxBarGroupExperten", {col("dxBarLargeButtonExpert", 30), col("dxBarLargeButtonManualEffects", 17),
                               col("dxBarLargeButtonMask", 25), col("dxBarLargeButtonRote", 18)}},
       {"dxBarGroupCollagen", {col("dxBarLargeButtonBildInBild", 21), col("dxBarLargeButtonCliparts", 22),
                               col("dxBarLargeButtonSymbole", 23), col("dxBarLargeButtonCollagen", 24)}},
       {"dxBarGroupStapel", {col("dxBarLargeButtonStapel", 19)}}});
  dxRibbon1TabDrucken = tab("dxRibbon1TabDrucken",
      {{"dxBarGroupDrucken", {{"dxBarLargeButtonPrintNormal", G::Print, &F::dxBarLargeButtonPrintNormalClick},
                              {"dxBarLargeButtonPrintFotoalbum", G::Album, &F::dxBarLargeButtonPrintFotoalbumClick},
                              {"dxBarLargeButtonKalender", G::Calendar, &F::dxBarLargeButtonKalenderClick},
                              {"dxBarLargeButtonStartschitt", G::Poster, &F::dxBarLargeButtonStartschittClick}}},
       {"dxBarGroupVersenden", {{"dxBarLargeButtonEmails", G::Mail, &F::BilderperEMailversenden1Click}}}});
  dxRibbon1TabTools = tab("dxRibbon1TabTools",
      {{"dxBarGroupTools", {{"dxBarLargeButtonExif", G::Exif, &F::EXIF1Click},
                            {"dxBarLargeButtonKonvert", G::Convert, &F::Bildformatkonvertieren1Click},
                            col("dxBarLargeButtonBatch", 19),
                            {"dxBarLargeButtonFotosSortieren1", G::SortPhotos, &F::FotosSortierenBitBtnClick},
                            {"dxBarLargeButtonDateiverknuepfungen", G::FileLinks,
                             &F::Dateiverkuepfungenverwalten1Click}}}});
  dxRibbon1TabEinstellungen = tab("dxRibbon1TabEinstellungen",
      {{"dxBarGroupAnsicht", {{"dxBarLargeButtonButtonsAusblenden", G::HideButtons, &F::Buttonsausblenden1Click},
                              {"dxBarLargeButtonBildInfo", G::PictureInfo, &F::BildInfo1Click}}},
       {"dxBarGroupEinstellungen", {{"dxBarLargeButtonFarben", G::Colors, &F::FarbendesProgramms1Click},
                                    {"dxBarLargeButtonGrundeinstellungen", G::BasicSettings, &F::ShowProgrammModeClick},
                                    {"dxBarLargeButtonProgrammScalierung", G::Scale, &F::ProgrammSkalierungClick}}},
       {"dxBarGroupSprache", {{"dxBarLargeButtonGerman", G::Language, &F::GERMAN1Click},
                              {"dxBarLargeButtonEnglish", G::Language, &F::ENGLISH1Click},
                              {"dxBarLargeButtonSpain", G::Language, &F::SPAIN1Click},
                              {"dxBarLargeButtonItalia", G::Language, &F::ITALIAN1Click},
                              {"dxBarLargeButtonFrance", G::Language, &F::FRANCE1Click}}}});
  dxRibbon1TabHilfe = tab("dxRibbon1TabHilfe",
      {{"dxBarGroupHilfe", {{"dxBarLargeButtonHilfe", G::Help, &F::Hilfedatei1Click},
                            {"dxBarLargeButtonSupport", G::Support, &F::CDROMBitBtnClick},
                            {"dxBarLargeButtonInfo", G::Info, &F::Info1Click}}}});
  for (const char* name : {"dxBarLargeButtonButtonsAusblenden", "dxBarLargeButtonBildInfo"})
    RibbonButton(QLatin1String(name))->setCheckable(true);

  // The application menu: the file commands and the recently opened pictures.
  dxRibbon1->SetApplicationButtonText(QStringLiteral("\u2630"));
  TRibbonApplicationMenu* appMenu = dxRibbon1->ApplicationMenu();
  const RibbonEntry appEntries[] = {
      {"dxBarLargeButtonNew1", G::New, &F::NeuesBild1Click},
      {"dxBarLargeButtonClipbord1", G::Clipboard, &F::Clipbord1Click},
      {"dxBarLargeButtonOpenOne", G::Open, &F::NureinBildffnen1Click},
      {"dxBarLargeButtonOpenAll", G::OpenSeries, &F::Bilderffen1Click},
      {"dxBarLargeButtonSaveOne", G::Save, &F::SaveOneSpeedButtonClick},
      {"dxBarLargeButtonSaveAll1", G::SaveAll, &F::SaveAllSpeedButtonClick},
      {"dxBarLargeButtonClose", G::Exit, &F::Programmbeenden1Click},
  };
  for (const RibbonEntry& e : appEntries) {
    if (QLatin1String(e.name) == QLatin1String("dxBarLargeButtonClose")) appMenu->AddSeparator();
    QToolButton* b = appMenu->AddButton(QLatin1String(e.name));
    b->setIcon(GlyphIcon(e.glyph));
    Bind(b, e.handler);
  }
}

void TBildModulForm::BuildHeaderBars() {
  const int percent = ScalePercent;
  LogoPanel = new QWidget(this);
  LogoPanel->setObjectName(QStringLiteral("LogoPanel"));
  LogoPanel->setAutoFillBackground(true);
  LogoPanel->setFixedHeight(64 * percent / 100);
  Image1 = new TImagenew(LogoPanel);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(0, 0, 800, LogoPanel->height());
  CDROMBitBtn = new TBitBtnNew(LogoPanel);
  CDROMBitBtn->setObjectName(QStringLiteral("CDROMBitBtn"));
  CDROMBitBtn->SetGlyph(QPixmap::fromImage(glyphs::GlyphImage(Glyph::Support, 24)));
  CDROMBitBtn->hide();  // the support button stays hidden
  Bind(CDROMBitBtn, &TBildModulForm::CDROMBitBtnClick);

  auto* bar = new THeaderBar(this);
  ControllBar1 = bar;
  ControllBar1->setObjectName(QStringLiteral("ControllBar1"));
  auto* h = new QHBoxLayout(ControllBar1);
  h->setContentsMargins(4, 2, 4, 2);
  h->setSpacing(6);

  BefehlToolBar = new QToolBar(ControllBar1);
  BefehlToolBar->setObjectName(QStringLiteral("BefehlToolBar"));
  BefehlToolBar->setIconSize(QSize(24, 24));
  BefehlToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  auto speed = [this](const char* name, Glyph g, Handler handler) {
    auto* b = new QToolButton(BefehlToolBar);
    b->setObjectName(QLatin1String(name));
    b->setIcon(GlyphIcon(g));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    BefehlToolBar->addWidget(b);
    Bind(b, handler);
    return b;
  };
  OpenOneSpeedButton = speed("OpenOneSpeedButton", Glyph::Open, &TBildModulForm::OpenOneSpeedButtonClick);
  OpenAllSpeedButton = speed("OpenAllSpeedButton", Glyph::OpenSeries, &TBildModulForm::OpenAllSpeedButtonClick);
  SaveOneSpeedButton = speed("SaveOneSpeedButton", Glyph::Save, &TBildModulForm::SaveOneSpeedButtonClick);
  SaveAllSpeedButton = speed("SaveAllSpeedButton", Glyph::SaveAll, &TBildModulForm::SaveAllSpeedButtonClick);
  PrintSpeedButton = speed("PrintSpeedButton", Glyph::Print, &TBildModulForm::PrintSpeedButtonClick);
  UndoSpeedButton = speed("UndoSpeedButton", Glyph::Undo, &TBildModulForm::UndoBitBtnNewClick);
  ExpertenSpeedButton = speed("ExpertenSpeedButton", Glyph::Expert, &TBildModulForm::BitBtnNew30Click);
  h->addWidget(BefehlToolBar);

  SymbolToolBar = new QToolBar(ControllBar1);
  SymbolToolBar->setObjectName(QStringLiteral("SymbolToolBar"));
  SymbolToolBar->setIconSize(QSize(20, 20));
  for (int n = 0; n < 31; ++n) {
    auto* b = new QToolButton(SymbolToolBar);
    b->setObjectName(QStringLiteral("EffectToolButton%1").arg(n));
    b->setIcon(GlyphIcon(kColumnGlyphs[n]));
    b->setAutoRaise(true);
    SymbolToolBar->addWidget(b);
    Bind(b, kColumnHandlers[n]);
    EffectToolButton[n] = b;
  }
  h->addWidget(SymbolToolBar, 1);

  FotosSortierenBitBtn = new TBitBtnNew(ControllBar1);
  FotosSortierenBitBtn->setObjectName(QStringLiteral("FotosSortierenBitBtn"));
  FotosSortierenBitBtn->SetGlyph(QPixmap::fromImage(glyphs::GlyphImage(Glyph::SortPhotos, 24)));
  FotosSortierenBitBtn->hide();
  Bind(FotosSortierenBitBtn, &TBildModulForm::FotosSortierenBitBtnClick);
  h->addWidget(FotosSortierenBitBtn);
}

void TBildModulForm::BuildCommandColumn() {
  EffectsPanel = new QWidget(WorkPanel);
  EffectsPanel->setObjectName(QStringLiteral("EffectsPanel"));
  EffectsPanel->setFixedWidth(155 * ScalePercent / 100 + 16);
  auto* v = new QVBoxLayout(EffectsPanel);
  v->setContentsMargins(0, 0, 0, 0);
  EffectButtonsPanel = new QWidget(EffectsPanel);
  EffectButtonsPanel->setObjectName(QStringLiteral("EffectButtonsPanel"));
  EffectButtonsPanel->setAutoFillBackground(true);
  v->addWidget(EffectButtonsPanel);
  JvGradient1 = new TGradientPanel(EffectButtonsPanel);
  JvGradient1->setObjectName(QStringLiteral("JvGradient1"));

  auto header = [this](const char* name) {
    auto* l = new QLabel(EffectButtonsPanel);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(7, 6, 155 * ScalePercent / 100, 18 * ScalePercent / 100);
    l->setIndent(6);
    return l;
  };
  RotationPanel = header("RotationPanel");
  ManipulationPanel = header("ManipulationPanel");
  EffectPanel = header("EffectPanel");
  ZusatzFunktionenPanel = header("ZusatzFunktionenPanel");

  auto button = [this](const QString& name, Glyph g) {
    auto* b = new TBitBtnNew(EffectButtonsPanel);
    b->setObjectName(name);
    b->SetGlyph(QPixmap::fromImage(glyphs::GlyphImage(g, 16)));
    b->SetMargin(4);
    b->SetSpacing(6);
    QFont f = b->font();
    f.setFamily(QStringLiteral("Liberation Sans"));
    b->setFont(f);
    b->SetColor(TColor(0xFFFFFFu));
    b->SetFrameColor(TColor(0xE0D4C8u));
    b->SetLineColor(TColor(0xC8B8A8u));
    b->SetOnMouseColor(TColor(0xF7E6D2u));
    b->SetDownColor(TColor(0xEED2B0u));
    b->SetPressColor(TColor(0xEED2B0u));
    return b;
  };
  for (int n = 0; n < 31; ++n) {
    BitBtnNew[n] = button(QStringLiteral("BitBtnNew%1").arg(n), kColumnGlyphs[n]);
    Bind(BitBtnNew[n], kColumnHandlers[n]);
  }
  BitBtnNewDrehen = button(QStringLiteral("BitBtnNewDrehen"), Glyph::Rotate);
  Bind(BitBtnNewDrehen, &TBildModulForm::BitBtnNewDrehenClick);
  BitBtnNewSpiegeln = button(QStringLiteral("BitBtnNewSpiegeln"), Glyph::Flip);
  Bind(BitBtnNewSpiegeln, &TBildModulForm::BitBtnNewSpiegelnClick);
  UndoBitBtnNew = button(QStringLiteral("UndoBitBtnNew"), Glyph::Undo);
  Bind(UndoBitBtnNew, &TBildModulForm::UndoBitBtnNewClick);
  GotoArchiveBitBtnNew = button(QStringLiteral("GotoArchiveBitBtnNew"), Glyph::Archive);
}
