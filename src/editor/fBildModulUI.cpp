// The editor's components: classic main menu, ribbon with its application menu, logo bar, header
// bar with the command and symbol tool bars, and the command column. Built once at creation; the
// showing (fBildModulShow.cpp) decides which interface is used and applies texts and colours.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <functional>
#include <QStackedLayout>
#include <QToolBar>

#include "app/AppContext.h"
#include "platform/ui/ToolBarOverflow.h"
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/fAm.h"
#include "editor/EditorCommands.h"
#include "editor/glyphs/EditorGlyphs.h"
#include "editor/EditorInterface.h"
#include "editor/ResizeFollower.h"
#include "editor/fBildModul.h"
#include "platform/ui/DropDownButton.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/ToolBarOverflow.h"
#include "platform/ui/UTBitBtnNew.h"

using glyphs::Glyph;

namespace {

QIcon GlyphIcon(Glyph g) {
  QIcon icon;
  for (int size : {16, 24, 32}) icon.addPixmap(QPixmap::fromImage(glyphs::GlyphImage(g, size)));
  return icon;
}

// The places of the command table that lie in `container`, in their order, with their rows.
QList<std::pair<const EditorCommand*, const CommandPlace*>> PlacesIn(const QString& container) {
  QList<std::pair<const EditorCommand*, const CommandPlace*>> places;
  for (const EditorCommand& c : EditorCommands())
    for (const CommandPlace& p : c.places)
      if (container == QLatin1String(p.container)) places.append({&c, &p});
  std::stable_sort(places.begin(), places.end(),
                   [](const auto& a, const auto& b) { return a.second->position < b.second->position; });
  return places;
}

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

void TBildModulForm::BindCommand(QObject* control, const EditorCommand& command) {
  if (command.routine) {
    // A tool still open beside the window gives way to every command first.
    auto run = [this, routine = command.routine] {
      QPointer<QWidget> focus = QApplication::focusWidget();
      CloseModelessTools();
      (this->*routine)();
      KeepFocusAfterCommand(focus);
    };
    if (auto* action = qobject_cast<QAction*>(control)) connect(action, &QAction::triggered, this, run);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
      connect(button, &QAbstractButton::clicked, this, run);
  }
  commandControls_[&command].append(control);
}

void TBildModulForm::DisableUnavailableCommands() {
  for (auto it = commandControls_.cbegin(); it != commandControls_.cend(); ++it)
    if (!it.key()->Available())
      for (QObject* control : it.value()) control->setProperty("enabled", false);
}

void TBildModulForm::ApplyCommandStates(bool hasPicture, bool severalPictures) {
  for (auto it = commandControls_.cbegin(); it != commandControls_.cend(); ++it) {
    const EditorCommand& c = *it.key();
    bool on = false;
    switch (c.enabled) {
      case CommandEnabled::Always:
      case CommandEnabled::NotYet: continue;
      case CommandEnabled::WithPicture: on = hasPicture; break;
      case CommandEnabled::WithSeveralPictures: on = hasPicture && severalPictures; break;
      case CommandEnabled::WithUndoStep:
        if (hasPicture) continue;  // the undo ring decides
        break;
    }
    for (QObject* control : it.value()) control->setProperty("enabled", on && c.Available());
  }
}

QList<QObject*> TBildModulForm::CommandControls(const QString& handler) const {
  const EditorCommand* c = FindEditorCommand(handler);
  return c ? commandControls_.value(c) : QList<QObject*>();
}

void TBildModulForm::PlaceCommands(QObject* container) {
  const QString name = container->objectName();
  for (const auto& [command, place] : PlacesIn(name)) {
    const QString controlName = QLatin1String(place->name);
    const bool glyph = !(place->flags & CommandPlace::NoGlyph);
    QObject* control = nullptr;
    if (auto* menu = qobject_cast<QMenu*>(container)) {
      if (place->flags & CommandPlace::SeparatorBefore) menu->addSeparator();
      auto* a = new QAction(this);
      a->setObjectName(controlName);
      if (glyph) a->setIcon(GlyphIcon(command->glyph));
      if (!place->key.isEmpty()) {
        // The window carries the keys too: they work while the menu bar is hidden (ribbon).
        a->setShortcut(place->key);
        addAction(a);
      }
      a->setCheckable(place->flags & CommandPlace::Checkable);
      menu->addAction(a);
      control = a;
    } else if (auto* group = qobject_cast<TRibbonGroup*>(container)) {
      TRibbonLargeButton* b = group->AddLargeButton(controlName);
      b->setIcon(GlyphIcon(command->glyph));
      // Its caption is that of the column button it stands for.
      if (command->column >= 0) b->setProperty("columnCommand", command->column);
      if (place->flags & CommandPlace::Checkable) b->setCheckable(true);
      control = b;
    } else if (auto* appMenu = qobject_cast<TRibbonApplicationMenu*>(container)) {
      if (place->flags & CommandPlace::SeparatorBefore) appMenu->AddSeparator();
      QToolButton* b = appMenu->AddButton(controlName);
      b->setIcon(GlyphIcon(command->glyph));
      control = b;
    } else if (auto* bar = qobject_cast<QToolBar*>(container)) {
      auto* b = new QToolButton(bar);
      b->setObjectName(controlName);
      b->setIcon(GlyphIcon(command->glyph));
      b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      b->setAutoRaise(true);
      bar->addWidget(b);
      control = b;
    } else if (container == EffectButtonsPanel) {
      control = NewColumnButton(controlName, command->glyph);
    } else if (auto* panel = qobject_cast<QWidget*>(container)) {
      auto* b = new TBitBtnNew(panel);
      b->setObjectName(controlName);
      b->SetGlyph(QPixmap::fromImage(glyphs::GlyphImage(command->glyph, 24)));
      if (panel->layout()) panel->layout()->addWidget(b);
      control = b;
    }
    if (!control) continue;
    if (place->flags & CommandPlace::Hidden) control->setProperty("visible", false);
    BindCommand(control, *command);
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
  FileListPanel->setFixedWidth(190 * AppContext().ScalePercent / 100);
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
  AbortPanel = new QWidget(ViewPanel);
  AbortPanel->setObjectName(QStringLiteral("AbortPanel"));
  AbortPanel->resize(220 * AppContext().ScalePercent / 100, 60 * AppContext().ScalePercent / 100);
  AbortBitBtn = new TBitBtnNew(AbortPanel);
  AbortBitBtn->setObjectName(QStringLiteral("AbortBitBtn"));
  AbortBitBtn->SetKind(TBitBtnNew::Kind::Abort);
  AbortBitBtn->setGeometry(AbortPanel->rect().adjusted(10, 10, -10, -10));
  for (QWidget* w : {InfoPanel, AbortPanel, FileListPanel}) w->hide();

  for (QWidget* w : std::initializer_list<QWidget*>{InfoPanel, dxRibbon1, Image1}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  ScaleInterface();
  DisableUnavailableCommands();
}

void TBildModulForm::ScaleInterface() {
  if (AppContext().ScalePercent == 100) return;
  const double factor = AppContext().ScalePercent / 100.0;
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
  BefehlToolBar->setProperty("designPointSize", speedFont.pointSizeF());  // where the bar gives way
  speedFont.setPointSize(scaled(speedFont.pointSizeF()));
  BefehlToolBar->setFont(speedFont);
  InfoPanel->resize(InfoPanel->width(), scaled(InfoPanel->height()));
  // The command column's group headers grow with the rest.
  for (QLabel* header : {RotationPanel, ManipulationPanel, EffectPanel, ZusatzFunktionenPanel}) {
    QFont f = header->font();
    f.setPointSize(scaled(f.pointSizeF()));
    header->setFont(f);
  }
  // The status line is made with the picture area (CreatePictureArea).
  // The reduced-picture notice over the view is made with the view (CreatePictureArea).
}

void TBildModulForm::BuildMainMenu() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  setMenuBar(MainMenu1);

  // A menu with the command table's items of its name.
  auto menu = [this](QWidget* parent, const char* name) {
    auto* m = new QMenu(parent);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name) + QStringLiteral("Item"));
    if (auto* bar = qobject_cast<QMenuBar*>(parent)) bar->addMenu(m);
    else if (auto* up = qobject_cast<QMenu*>(parent)) up->addMenu(m);
    PlaceCommands(m);
    return m;
  };

  Datei1 = menu(MainMenu1, "Datei1");
  // The four command groups: one item per command of the column.
  Rotation1 = menu(MainMenu1, "Rotation1");
  Bildmanipulation1 = menu(MainMenu1, "Bildmanipulation1");
  Bildeffekte1 = menu(MainMenu1, "Bildeffekte1");
  // The manual effects' sub-menu: one item per numbered effect of the list.
  MainMenuItem17 = menu(Bildeffekte1, "MainMenuItem17");
  MainMenuItem17->setIcon(GlyphIcon(ColumnCommand(17)->glyph));
  const EditorCommand& effects = *FindEditorCommand(QStringLiteral("EffectsMenuClick"));
  for (int n = 0; n < 21; ++n) {
    auto* a = new QAction(this);
    a->setObjectName(QStringLiteral("MainMenuEffectsItem%1").arg(n));
    a->setIcon(GlyphIcon(effects.glyph));
    a->setData(n);  // the effect number handed to the manual effects
    MainMenuItem17->addAction(a);
    BindCommand(a, effects);
    MainMenuEffectsItem[n] = a;
  }
  Zusatzfunktionen1 = menu(MainMenu1, "Zusatzfunktionen1");
  Drucken1 = menu(MainMenu1, "Drucken1");
  Tools1 = menu(MainMenu1, "Tools1");
  Einstellungen1 = menu(MainMenu1, "Einstellungen1");
  Hilfe1 = menu(MainMenu1, "Hilfe1");
  Spracheumstellen1 = menu(Hilfe1, "Spracheumstellen1");
  Spracheumstellen1->setIcon(GlyphIcon(Glyph::Language));
  // F10 is the window's menu key: the first menu opens with its first entry marked (the classic
  // interface), or the keys enter the ribbon's tab row. Alt alone does the same: the menu bar and
  // the ribbon watch for it themselves.
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
  menuKey->setObjectName(QStringLiteral("MenuKeyShortcut"));
  connect(menuKey, &QShortcut::activated, this, [this] {
    if (dxRibbon1->isVisible()) {
      dxRibbon1->EnterKeys();
      return;
    }
    if (!MainMenu1->isVisible()) return;
    for (QAction* top : MainMenu1->actions()) {
      if (!top->isVisible() || !top->isEnabled() || !top->menu()) continue;
      MainMenu1->setActiveAction(top);
      for (QAction* entry : top->menu()->actions())
        if (entry->isVisible() && entry->isEnabled() && !entry->isSeparator()) {
          top->menu()->setActiveAction(entry);
          break;
        }
      return;
    }
  });
  // The pop-up menus of the two rotation group buttons.
  PopupMenuDrehen = menu(this, "PopupMenuDrehen");
  PopupMenuSpiegeln = menu(this, "PopupMenuSpiegeln");

  auto action = [this](const char* name) { return findChild<QAction*>(QLatin1String(name)); };
  NeuesBild1 = action("NeuesBild1");
  Clipbord1 = action("Clipbord1");
  NureinBildffnen1 = action("NureinBildffnen1");
  Bilderffen1 = action("Bilderffen1");
  Fotoverwaltung1 = action("Fotoverwaltung1");
  RAWImageLoader1 = action("RAWImageLoader1");
  Bilderspeichern1 = action("Bilderspeichern1");
  Bilderseriespeichern1 = action("Bilderseriespeichern1");
  Bearbeitungrckgnig1 = action("Bearbeitungrckgnig1");
  Programmbeenden1 = action("Programmbeenden1");
  MainMenuBilderdrucken1 = action("MainMenuBilderdrucken1");
  EXIFDateneinesDigitalkamerabildesanzeigen1 = action("EXIFDateneinesDigitalkamerabildesanzeigen1");
  Bildformatkonvertieren1 = action("Bildformatkonvertieren1");
  Dateiverkuepfungenverwalten1 = action("Dateiverkuepfungenverwalten1");
  BilderperEMailversenden1 = action("BilderperEMailversenden1");
  Logoausblenden1 = action("Logoausblenden1");
  Befehlsleisteausblenden1 = action("Befehlsleisteausblenden1");
  Symbolleisteausblenden1 = action("Symbolleisteausblenden1");
  Buttonsausblenden1 = action("Buttonsausblenden1");
  BildInfo1 = action("BildInfo1");
  FarbendesProgramms1 = action("FarbendesProgramms1");
  ShowProgrammMode = action("ShowProgrammMode");
  ProgrammSkalierung = action("ProgrammSkalierung");
  Hilfedatei1 = action("Hilfedatei1");
  Info1 = action("Info1");
  GERMAN1 = action("GERMAN1");
  ENGLISH1 = action("ENGLISH1");
  SPAIN1 = action("SPAIN1");
  ITALIAN1 = action("ITALIAN1");
  FRANCE1 = action("FRANCE1");
  for (int n = 0; n < int(MainMenuItem.size()); ++n)
    if (n != 17) MainMenuItem[n] = action(QStringLiteral("MainMenuItem%1").arg(n).toLatin1().constData());
  MainMenuItem[17] = MainMenuItem17->menuAction();
  for (int n = 0; n < int(PopupItemDrehen.size()); ++n)
    PopupItemDrehen[n] = action(QStringLiteral("PopupItemDrehen%1").arg(n).toLatin1().constData());
  for (int n = 0; n < int(PopupItemSpiegeln.size()); ++n)
    PopupItemSpiegeln[n] = action(QStringLiteral("PopupItemSpiegeln%1").arg(n).toLatin1().constData());
}

void TBildModulForm::BuildRibbon() {
  dxRibbon1 = new TRibbon(this);
  dxRibbon1->setObjectName(QStringLiteral("dxRibbon1"));
  connect(dxRibbon1, &TRibbon::HelpButtonClick, this, [this] {
    if (const EditorCommand* help = FindEditorCommand(QStringLiteral("Hilfedatei1Click")); help && help->routine)
      (this->*help->routine)();
  });
  // The ribbon's own help button follows the help command.
  if (auto* help = dxRibbon1->findChild<QToolButton*>(QStringLiteral("RibbonHelpButton")))
    commandControls_[FindEditorCommand(QStringLiteral("Hilfedatei1Click"))].append(help);

  // The tabs and their groups; each group holds the command table's buttons of its name.
  auto tab = [this](const char* name, std::initializer_list<const char*> groups) {
    TRibbonTab* t = dxRibbon1->AddTab(QLatin1String(name));
    for (const char* g : groups) PlaceCommands(t->AddGroup(QLatin1String(g)));
    return t;
  };
  dxRibbon1TabDatei = tab("dxRibbon1TabDatei", {"dxBarGroupNeu", "dxBarGroupOeffnen", "dxBarGroupSpeichern",
                                                "dxBarGroupBearbeiten", "dxBarGroupProgramm"});
  dxRibbon1TabBildrotation = tab("dxRibbon1TabBildrotation", {"dxBarGroupDrehen", "dxBarGroupWenden"});
  dxRibbon1TabBildmanipulation = tab("dxRibbon1TabBildmanipulation", {"dxBarGroupZuschneiden", "dxBarGroupVerbessern"});
  dxRibbon1TabBildeffekte = tab("dxRibbon1TabBildeffekte", {"dxBarGroupKorrektur", "dxBarGroupEffekte",
                                                            "dxBarGroupGestalten"});
  dxRibbon1TabZusatzfunktionen = tab("dxRibbon1TabZusatzfunktionen", {"dxBarGroupExperten", "dxBarGroupCollagen",
                                                                      "dxBarGroupStapel"});
  dxRibbon1TabDrucken = tab("dxRibbon1TabDrucken", {"dxBarGroupDrucken", "dxBarGroupVersenden"});
  dxRibbon1TabTools = tab("dxRibbon1TabTools", {"dxBarGroupTools"});
  dxRibbon1TabEinstellungen = tab("dxRibbon1TabEinstellungen", {"dxBarGroupAnsicht", "dxBarGroupEinstellungen",
                                                                "dxBarGroupSprache"});
  dxRibbon1TabHilfe = tab("dxRibbon1TabHilfe", {"dxBarGroupHilfe"});

  // The application menu: the file commands and the recently opened pictures.
  dxRibbon1->SetApplicationButtonText(QStringLiteral("\u2630"));
  TRibbonApplicationMenu* appMenu = dxRibbon1->ApplicationMenu();
  PlaceCommands(appMenu);
}

void TBildModulForm::BuildHeaderBars() {
  const int percent = AppContext().ScalePercent;
  LogoPanel = new QWidget(this);
  LogoPanel->setObjectName(QStringLiteral("LogoPanel"));
  LogoPanel->setAutoFillBackground(true);
  LogoPanel->setFixedHeight(64 * percent / 100);
  Image1 = new TImagenew(LogoPanel);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(0, 0, 800, LogoPanel->height());
  PlaceCommands(LogoPanel);  // the support button, hidden
  CDROMBitBtn = LogoPanel->findChild<TBitBtnNew*>(QStringLiteral("CDROMBitBtn"));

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
  PlaceCommands(BefehlToolBar);
  auto speed = [this](const char* name) { return BefehlToolBar->findChild<QToolButton*>(QLatin1String(name)); };
  OpenOneSpeedButton = speed("OpenOneSpeedButton");
  OpenAllSpeedButton = speed("OpenAllSpeedButton");
  SaveOneSpeedButton = speed("SaveOneSpeedButton");
  SaveAllSpeedButton = speed("SaveAllSpeedButton");
  PrintSpeedButton = speed("PrintSpeedButton");
  UndoSpeedButton = speed("UndoSpeedButton");
  ExpertenSpeedButton = speed("ExpertenSpeedButton");
  h->addWidget(BefehlToolBar);

  // The symbol tool bar: one button per command of the column.
  SymbolToolBar = new QToolBar(ControllBar1);
  SymbolToolBar->setObjectName(QStringLiteral("SymbolToolBar"));
  SymbolToolBar->setIconSize(QSize(20, 20));
  for (int n = 0; n < ColumnCommandCount(); ++n) {
    const EditorCommand& c = *ColumnCommand(n);
    auto* b = new QToolButton(SymbolToolBar);
    b->setObjectName(QStringLiteral("EffectToolButton%1").arg(n));
    b->setIcon(GlyphIcon(c.glyph));
    b->setAutoRaise(true);
    SymbolToolBar->addWidget(b);
    BindCommand(b, c);
    if (n < int(EffectToolButton.size())) EffectToolButton[n] = b;
  }
  h->addWidget(SymbolToolBar, 1);
  for (QToolBar* t : {BefehlToolBar, SymbolToolBar}) GiveToolBarOverflowMenu(t);

  PlaceCommands(ControllBar1);  // the photo-management button, hidden
  FotosSortierenBitBtn = ControllBar1->findChild<TBitBtnNew*>(QStringLiteral("FotosSortierenBitBtn"));
}

TBitBtnNew* TBildModulForm::NewColumnButton(const QString& name, Glyph glyph) {
  auto* b = new TBitBtnNew(EffectButtonsPanel);
  b->setObjectName(name);
  b->SetGlyph(QPixmap::fromImage(glyphs::GlyphImage(glyph, 16)));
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
}

void TBildModulForm::BuildCommandColumn() {
  EffectsPanel = new QWidget(WorkPanel);
  EffectsPanel->setObjectName(QStringLiteral("EffectsPanel"));
  EffectsPanel->setFixedWidth(InterfaceScaled(155) + 16);
  auto* v = new QVBoxLayout(EffectsPanel);
  v->setContentsMargins(0, 0, 0, 0);
  // The column scrolls where its captions need more height than the window has (large scales).
  auto* scroll = new QScrollArea(EffectsPanel);
  scroll->setObjectName(QStringLiteral("EffectButtonsScrollBox"));
  scroll->setFocusPolicy(Qt::NoFocus);  // its buttons are the Tab stops; it scrolls to the focused one
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(false);
  EffectButtonsPanel = new QWidget(EffectsPanel);
  EffectButtonsPanel->setObjectName(QStringLiteral("EffectButtonsPanel"));
  EffectButtonsPanel->setAutoFillBackground(true);
  scroll->setWidget(EffectButtonsPanel);
  v->addWidget(scroll);
  // The column follows its place's height, which changes without the window (bars shown or hidden).
  new ResizeFollower(scroll, [this] { LayoutEffectButtons(); });
  JvGradient1 = new TGradientPanel(EffectButtonsPanel);
  JvGradient1->setObjectName(QStringLiteral("JvGradient1"));
  // Never shown: the expert tools take their gradient colours from it.
  JvGradientEXPERT = new TGradientPanel(this);
  JvGradientEXPERT->setObjectName(QStringLiteral("JvGradientEXPERT"));
  JvGradientEXPERT->hide();

  auto header = [this](const char* name) {
    auto* l = new QLabel(EffectButtonsPanel);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(7, 6, 155 * AppContext().ScalePercent / 100, 18 * AppContext().ScalePercent / 100);
    l->setIndent(6);
    return l;
  };
  RotationPanel = header("RotationPanel");
  ManipulationPanel = header("ManipulationPanel");
  EffectPanel = header("EffectPanel");
  ZusatzFunktionenPanel = header("ZusatzFunktionenPanel");

  // One button per command of the column, then the table's other buttons of the column.
  for (int n = 0; n < ColumnCommandCount(); ++n) {
    TBitBtnNew* b = NewColumnButton(QStringLiteral("BitBtnNew%1").arg(n), ColumnCommand(n)->glyph);
    BindCommand(b, *ColumnCommand(n));
    if (n < int(BitBtnNew.size())) BitBtnNew[n] = b;
  }
  PlaceCommands(EffectButtonsPanel);
  auto column = [this](const char* name) { return EffectButtonsPanel->findChild<TBitBtnNew*>(QLatin1String(name)); };
  BitBtnNewDrehen = column("BitBtnNewDrehen");
  BitBtnNewSpiegeln = column("BitBtnNewSpiegeln");
  UndoBitBtnNew = column("UndoBitBtnNew");
  // The two rotation group buttons drop their commands' menus down: the menu is the button's own,
  // so screen readers and the keyboard find it from the button.
  for (const auto& [button, menu] : {std::pair{BitBtnNewDrehen, PopupMenuDrehen}, std::pair{BitBtnNewSpiegeln, PopupMenuSpiegeln}}) {
    disconnect(button, &QAbstractButton::clicked, this, nullptr);
    GiveDropDownMenu(button, menu);
  }
  GotoArchiveBitBtnNew = NewColumnButton(QStringLiteral("GotoArchiveBitBtnNew"), Glyph::Archive);
}
