/*
 * Tests the editor window's interface in two ways. The pure helpers are called directly: the
 * screenshot argument, brand decisions by executable name, help folders, the effect column's
 * layout and font fitting, and the language file folder. Whole program runs go through RunAndClose
 * and RunEditor, with settings files written into a TempHome, and check what the window shows,
 * scales and saves at close. Message boxes and the mode dialog come up modally, so timers polling
 * the top-level widgets answer them. A last group checks the ribbon bitmaps in the built program's
 * ico folder and the header picture used in screenshot mode.
 */
#include <gtest/gtest.h>

#include <QStatusBar>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QDir>
#include <cmath>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QProxyStyle>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "EditorFixture.h"
#include "EditorRun.h"
#include "app/AppContext.h"
#include "app/fProgramMode.h"
#include "editor/EditorInterface.h"
#include "editor/fBildModul.h"
#include "platform/ui/TLEADImage.h"
#include "platform/os/IniFile.h"
#include "platform/os/TextFiles.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/DesktopScreen.h"
#include "support/TempHome.h"

namespace {

// The settings folder relative to the temporary home, as WriteFile takes it; SettingsOf builds the
// absolute path under the home's data folder for reading back.
const QString kSettings = QStringLiteral(".local/share/HALVARD-SOFT/BrivonaStudio_2/");
QString SettingsOf(const TempHome& home) { return home.DataHome() + "/HALVARD-SOFT/BrivonaStudio_2/"; }

// Answers each message box the program shows with the button named `button` ("Yes", "No" ...)
// and records its title and text.
struct BoxAnswer {
  // A 5 ms timer polls every top-level widget, because the box runs its own modal loop and the
  // test code waits inside it. Each visible widget named MessageForm has its title and text
  // recorded, then the named button is clicked. questionIcon keeps only the last box's state.
  // Polling ends when the BoxAnswer is destroyed.
  explicit BoxAnswer(const QString& button) {
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [this, button] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != "MessageForm" || !w->isVisible()) continue;
        titles << w->windowTitle();
        texts << w->findChild<QLabel*>("Message")->text();
        questionIcon = w->findChild<QLabel*>("Image") != nullptr;
        // Each box is expected to have a Message label and a push button whose object name is the
        // button word given.
        w->findChild<QPushButton*>(button)->click();
      }
    });
    poll.start();
  }
  QTimer poll;
  QStringList titles, texts;
  bool questionIcon = false;
};

// The colour the view paints where no picture is (it covers the panel it lies on).
QColor ViewGround(TBildModulForm* e) { return e->ViewLEADImage->grab().toImage().pixelColor(1, 1); }
// The colour the picture list paints under its rows.
QColor ListGround(TBildModulForm* e) {
  // The list is given a fixed size first so that the sampled point (5, 290) lies inside its
  // viewport.
  e->FileListBox->resize(190, 300);
  return e->FileListBox->viewport()->grab().toImage().pixelColor(5, 290);
}

// Only the exact upper-case word, as the sole argument after the program name, turns screenshot
// mode on. Other spellings do not, nor does no argument, nor the word placed after a picture path.
TEST(EditorInterface, ScreenshotModeNeedsTheExactParameter) {
  const struct {
    QStringList args;
    bool on;
  } cases[] = {
      {{"BrivonaStudio", "SCREENSHOTMODE"}, true},
      {{"BrivonaStudio", "screenshotmode"}, false},
      {{"BrivonaStudio", "ScreenShotMode"}, false},
      {{"BrivonaStudio"}, false},
      {{"BrivonaStudio", "/pictures/a.jpg", "SCREENSHOTMODE"}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsScreenshotModeArgument(c.args), c.on) << c.args.join(' ').toStdString();
}

// The main brand is recognised case-insensitively, with or without .exe. A name with anything
// appended, as in the last case, is not. One further name takes the other title yet keeps the
// photo-management controls. The mode dialog at start-up follows the main brand.
TEST(EditorInterface, BrandDecisionsByExecutableName) {
  TempHome home;
  const QString settings = SettingsOf(home);
  const struct {
    const char* exe;
    bool main;
    const char* title;
    bool photoManagement;
  } cases[] = {
      {"BrivonaStudio", true, "Brivona Studio 2025", true}, {"brivonastudio.exe", true, "Brivona Studio 2025", true},
      {"BRIVONASTUDIO.EXE", true, "Brivona Studio 2025", true}, {"Veltrano", false, "Veltrano", false},
      {"veltrano.exe", false, "Veltrano", false},           {"viduravoriz.exe", false, "Veltrano", true},
      {"Viduravoriz", false, "Veltrano", true},             {"brivonastudio2", false, "Veltrano", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsMainBrandExe(c.exe), c.main) << c.exe;
    EXPECT_EQ(KeepsPhotoManagementControls(c.exe), c.photoManagement) << c.exe;
    EXPECT_EQ(ApplicationTitleFor(c.exe), c.title) << c.exe;
    // With no NoRibbonSelect.ini in the fresh settings folder, the answer depends on the
    // executable name alone.
    EXPECT_EQ(ShowModeDialogAtStartUp(c.exe, settings), c.main) << c.exe;
  }
  // Once "do not show again" was chosen, not even the main brand asks.
  home.WriteFile(kSettings + "NoRibbonSelect.ini", "");
  EXPECT_FALSE(ShowModeDialogAtStartUp("BrivonaStudio", settings));
}

// Languages run from 1 to 5 and each has its own help folder. Recommendations exist only for
// language 1; every other language uses the English folder.
TEST(EditorInterface, HelpAndRecommendationFoldersByLanguage) {
  const QString dir = "/opt/brivona/";
  const char* const help[] = {"help_GR/", "help_EN/", "help_ES/", "help_IT/", "help_FR/"};
  for (int language = 1; language <= 5; ++language) {
    const InterfaceFolders f = InterfaceFoldersFor(dir, language);
    EXPECT_EQ(f.HelpDir, dir + help[language - 1]);
    EXPECT_EQ(f.RecomDir, dir + (language == 1 ? "recom_GR/" : "recom_EN/"));
  }
}

// The column as the layout places it: header or button name, one below the other.
void ExpectColumn(const EffectColumnLayout& l, int top0) {
  // s is the step from one button to the next, g the extra gap between groups and h the height of
  // a group header. Each header is followed by its buttons at steps of s. The next header starts
  // one step plus one gap after its group's last button: the rotation group has two buttons, so
  // the next header sits at h + 2s + g.
  const int s = l.s, g = l.g, h = l.h;
  const auto& t = l.tops;
  EXPECT_EQ(t["RotationPanel"], top0);
  EXPECT_EQ(t["BitBtnNewDrehen"], top0 + h);
  EXPECT_EQ(t["BitBtnNewSpiegeln"], top0 + h + s);
  EXPECT_EQ(t["ManipulationPanel"], top0 + h + 2 * s + g);
  EXPECT_EQ(t["BitBtnNew7"], t["ManipulationPanel"] + h);
  EXPECT_EQ(t["BitBtnNew10"], t["ManipulationPanel"] + h + 2 * s);
  EXPECT_EQ(t["EffectPanel"], t["BitBtnNew10"] + s + g);
  EXPECT_EQ(t["BitBtnNew11"], t["EffectPanel"] + h);
  // BitBtnNew26 is the fourth button of the effect group and BitBtnNew17, at 11 steps, its twelfth
  // and last.
  EXPECT_EQ(t["BitBtnNew26"], t["EffectPanel"] + h + 3 * s);
  EXPECT_EQ(t["BitBtnNew17"], t["EffectPanel"] + h + 11 * s);
  EXPECT_EQ(t["ZusatzFunktionenPanel"], t["BitBtnNew17"] + s + g);
  EXPECT_EQ(t["BitBtnNew30"], t["ZusatzFunktionenPanel"] + h);
  // The extra-functions group has eight buttons, ending with BitBtnNew19 seven steps below the
  // first.
  EXPECT_EQ(t["BitBtnNew19"], t["ZusatzFunktionenPanel"] + h + 7 * s);
  // Undo is set apart from the last group by two gaps, and the archive button follows it after
  // one.
  EXPECT_EQ(t["UndoBitBtnNew"], t["BitBtnNew19"] + s + 2 * g);
  EXPECT_EQ(t["GotoArchiveBitBtnNew"], t["UndoBitBtnNew"] + s + g);
  // Buttons 0 to 6 are listed as hidden, while button 9 gets no position at all.
  for (int n = 0; n <= 6; ++n) EXPECT_TRUE(l.hidden.contains(QStringLiteral("BitBtnNew%1").arg(n)));
  EXPECT_FALSE(t.contains("BitBtnNew9")) << "the print crop button is not part of the column";
}

// On screens up to 768 pixels high the step is (panel - 30) / 32, and gap and header stay 4 and 22
// at any scale. With a 700 panel: s = 670 / 32 = 20, Drehen at 6 + 22 = 28. The archive button
// lands at 614 + 20 + 4 = 638, Undo being at 586 + 20 + 8.
TEST(EditorInterface, ColumnOnSmallScreensKeepsItsGapsAtAnyScale) {
  for (int percent : {100, 125}) {
    const EffectColumnLayout l = ComputeEffectColumnLayout(768, 700, 6, percent, true);
    EXPECT_EQ(l.s, (700 - 30) / 32);
    EXPECT_EQ(l.g, 4);
    EXPECT_EQ(l.h, 22);
    EXPECT_EQ(l.groupLeft, -1);
    ExpectColumn(l, 6);
    EXPECT_EQ(l.tops["BitBtnNewDrehen"], 28);
    EXPECT_EQ(l.tops["GotoArchiveBitBtnNew"], 638);
  }
}

// From 769 pixels up the step is (panel - 40) / 34. At 100 % the plain design holds: gap 4, header
// 22, width 155, 7 points in the other languages, groupLeft -1.
TEST(EditorInterface, ColumnOnLargerScreensScalesGapsHeaderAndFont) {
  const EffectColumnLayout plain = ComputeEffectColumnLayout(769, 900, 6, 100, false);
  EXPECT_EQ(plain.s, (900 - 40) / 34);
  EXPECT_EQ(plain.g, 4);
  EXPECT_EQ(plain.h, 22);
  EXPECT_EQ(plain.groupLeft, -1);
  EXPECT_EQ(plain.buttonWidth, 155);
  EXPECT_EQ(plain.fontSize, 7);
  ExpectColumn(plain, 6);

  // At 125 % on a larger screen the gap and header scale too: 4 × 1.25 = 5, 22 × 1.25 = 27.5. The
  // width is 155 × 1.25 = 193.75, given as 194, and groupLeft becomes 7.
  const EffectColumnLayout scaled = ComputeEffectColumnLayout(1200, 1100, 8, 125, true);
  EXPECT_EQ(scaled.s, (1100 - 40) / 34);
  EXPECT_EQ(scaled.g, 5);
  EXPECT_EQ(scaled.h, 28);  // 27.5 rounds to the even neighbour
  EXPECT_EQ(scaled.groupLeft, 7);
  EXPECT_EQ(scaled.buttonWidth, 194);
  EXPECT_EQ(scaled.fontSize, 10);  // German captions: 8 points scaled
  ExpectColumn(scaled, 8);
}

// The captions take the largest font with which the whole column fits, on a small screen and on a
// larger one at a large scale (there the scale's gaps give way first), never one smaller than at
// 100 % (8 points in German, 7 in the other languages) unless the window allows smaller ones: a
// column that does not fit even so is longer than its panel. Where the design fits, it stays.
TEST(EditorInterface, ColumnFitsItsPanelWithASmallerFontWhereNeeded) {
  // Captions as a font of `points` would need them: higher and wider with the size.
  const auto needsAt = [](int points) {
    // The needs grow with the font: at 8 points a caption needs a 22-pixel-high and 164-pixel-wide
    // button, 2 pixels higher and 8 wider per point.
    EffectColumnNeeds n;
    n.buttonHeight = 2 * points + 6;
    n.buttonWidth = 100 + 8 * points;
    n.headerOffset = 20;
    return n;
  };
  struct Case {
    int screen, panel, percent;
    bool german;
    int fontSize;  // expected
    bool fits;
    int smallest = 0;  // as the window asks: 0 above 100 % in the classic interface
  };
  // Each case names the expected font and whether the column's bottom stays inside the panel.
  // Passing kSmallestColumnFont lets the font drop below its 100 % size, to 5 points on a 560
  // panel, where the column then fits. Without it the same panel keeps 8 points and overflows.
  for (const Case& c : {Case{768, 760, 200, true, 9, true}, Case{720, 700, 150, false, 8, true},
                        Case{720, 560, 200, true, 8, false}, Case{720, 600, 150, false, 7, false},
                        Case{720, 560, 200, true, 5, true, kSmallestColumnFont},
                        Case{720, 560, 100, true, 5, true, kSmallestColumnFont},
                        Case{720, 600, 100, false, 6, true, kSmallestColumnFont},
                        Case{720, 560, 100, true, 8, false}, Case{768, 760, 100, false, 7, true},
                        Case{720, 900, 100, true, 8, true}}) {
    const std::string where = std::to_string(c.screen) + " screen, panel " + std::to_string(c.panel) + " at " +
                              std::to_string(c.percent) + " %, smallest " + std::to_string(c.smallest);
    const EffectColumnLayout l =
        FitEffectColumnLayout(c.screen, c.panel, 6, c.percent, c.german, needsAt, c.smallest);
    EXPECT_EQ(l.fontSize, c.fontSize) << where;
    // The step never falls below the height the font needs. For 8 points on a 560 panel, 2 × 8 + 6
    // = 22 beats (560 - 30) / 32 = 16.
    EXPECT_EQ(l.s, std::max((c.panel - 30) / 32, needsAt(l.fontSize).buttonHeight)) << where;
    // bottom is where the column ends; it may exceed the panel only when no allowed font makes the
    // column fit.
    EXPECT_EQ(l.bottom <= c.panel, c.fits) << where << ": the column ends at " << l.bottom;
    // ScaledBy gives the design width at the scale; a caption wider than that widens the buttons
    // beyond it.
    EXPECT_EQ(l.buttonWidth, std::max(ScaledBy(155, c.percent), needsAt(l.fontSize).buttonWidth)) << where;
    ExpectColumn(l, 6);
  }
  // Larger screens: the buttons' rule there is (panel - 40) / 34, the scale's gaps and header offset
  // give way to the plain 4 and 22 once the design does not fit.
  struct Large {
    int screen, panel, percent;
    bool german;
    int fontSize, g, h;  // expected
    bool fits;
  };
  // Only the last case keeps the scale's own gap and header: a 1000 panel at 130 % gives 4 × 1.3 →
  // 5 and 22 × 1.3 = 28.6 → 29. The others fall back to 4 and 22.
  for (const Large& c : {Large{900, 560, 100, true, 8, 4, 22, false}, Large{1000, 700, 200, false, 8, 4, 22, true},
                         Large{1000, 560, 200, false, 7, 4, 22, false}, Large{1080, 760, 150, true, 9, 4, 22, true},
                         Large{1080, 1000, 130, false, 9, 5, 29, true}}) {
    const std::string where = std::to_string(c.screen) + " screen, panel " + std::to_string(c.panel) + " at " +
                              std::to_string(c.percent) + " %";
    const EffectColumnLayout l = FitEffectColumnLayout(c.screen, c.panel, 6, c.percent, c.german, needsAt);
    EXPECT_EQ(l.fontSize, c.fontSize) << where;
    EXPECT_EQ(l.g, c.g) << where;
    EXPECT_EQ(l.h, c.h) << where;
    EXPECT_EQ(l.s, std::max((c.panel - 40) / 34, needsAt(l.fontSize).buttonHeight)) << where;
    EXPECT_EQ(l.bottom <= c.panel, c.fits) << where << ": the column ends at " << l.bottom;
    ExpectColumn(l, 6);
  }
}

TEST(EditorInterface, LanguageFileGoesWhereTheNextStartLooks) {
  TempHome home;
  const QString common = home.CommonData() + "/HALVARD-SOFT/BrivonaStudio_2/";
  // The per-user folder is created when it is missing.
  const QString perUser = SettingsOf(home);
  // LanguageFileFolder returns the per-user folder, creating it when missing. It falls back to the
  // common folder only when the per-user one cannot be made.
  EXPECT_EQ(LanguageFileFolder(perUser, common), perUser);
  EXPECT_TRUE(QDir(perUser).exists());
  // A per-user folder that cannot exist (a file stands in its way) leaves the common one.
  home.WriteFile("blocked", "x");
  EXPECT_EQ(LanguageFileFolder(home.Home() + "/blocked/HALVARD-SOFT/", common), common);
}

// Show_Buttons=1 and Show_Symbols=1 hide the effect column and the symbol bar and check their hide
// items: a true Show_ value means the part is hidden. The command bar stays. Without RibbonMode
// the ribbon is hidden and the main menu and control bar show.
TEST(EditorWindow, ClassicInterfaceWithTheButtonColumnHidden) {
  TempHome home;
  home.WriteFile(kSettings + "program.ini", "[SETTINGS]\r\nShow_Buttons=1\r\nShow_Symbols=1\r\n");
  EXPECT_EQ(RunAndClose([] {
              TBildModulForm* e = BildModulForm();
              EXPECT_TRUE(e->EffectsPanel->isHidden());
              EXPECT_TRUE(e->Buttonsausblenden1->isChecked());
              EXPECT_TRUE(e->SymbolToolBar->isHidden());
              EXPECT_TRUE(e->Symbolleisteausblenden1->isChecked());
              EXPECT_FALSE(e->BefehlToolBar->isHidden());
              EXPECT_FALSE(e->Befehlsleisteausblenden1->isChecked());
              EXPECT_TRUE(e->dxRibbon1->isHidden());
              EXPECT_FALSE(e->MainMenu1->isHidden());
              EXPECT_FALSE(e->ControllBar1->isHidden());
              EXPECT_TRUE(e->RibbonButton("dxBarLargeButtonButtonsAusblenden")->isChecked());
              // The (hidden) support button: right-aligned on the header picture, 12 pixels to spare.
              const QRect header = e->Image1->geometry(), support = e->CDROMBitBtn->geometry();
              // right() is the last pixel column inside the rectangle, so 12 header pixels stay
              // right of the button. Its width is 155 + 30, and its centre lies within one pixel
              // of the header's.
              EXPECT_EQ(support.right(), header.right() - 12);
              EXPECT_EQ(support.width(), 155 + 30);
              EXPECT_LE(std::abs(support.center().y() - header.center().y()), 1);
            }),
            0);
}

// A scale of 150 %: the bars' glyphs and captions, the speed buttons with them, and the panels
// over the view grow; at 100 % nothing is scaled. On a screen as wide as the bars at the scale,
// the command column hidden (the bars give way to neither).
TEST(EditorWindow, TheInterfaceScaleReachesBarsAndNotices) {
  // Off a desktop screen with a window manager, the test hands over to RunOnDesktopScreen and
  // returns.
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  struct Sizes {
    int percent = 0;
    QSize notice, symbolIcons, commandIcons;
    int speedFont = 0, infoHeight = 0;
  };
  // Each measurement is a separate program run in its own temporary home. scale.ini sets the scale
  // and Show_Buttons=1 hides the command column.
  auto measure = [](const char* scaling) {
    TempHome home;
    home.WriteFile(kSettings + "scale.ini", QByteArray("[SETTINGS]\r\nScaling=") + scaling + "\r\n");
    home.WriteFile(kSettings + "program.ini", "[SETTINGS]\r\nShow_Buttons=1\r\n");
    Sizes s;
    EXPECT_EQ(RunAndClose([&] {
                TBildModulForm* e = BildModulForm();
                // Maximised and framed by the window manager: the window has the whole work area.
                EXPECT_TRUE(QTest::qWaitFor([e] {
                  return e->isMaximized() && e->frameGeometry() == e->screen()->availableGeometry();
                }, 10000));
                // Pending events are processed for 20 ms after maximising, before any size is
                // read.
                QTest::qWait(20);
                s.percent = AppContext().ScalePercent;
                s.notice = e->BildVerkleinertPanel->size();
                s.symbolIcons = e->SymbolToolBar->iconSize();
                s.commandIcons = e->BefehlToolBar->iconSize();
                s.speedFont = e->OpenOneSpeedButton->font().pointSize();
                s.infoHeight = e->InfoPanel->height();
                // Every button of the bars shows.
                for (QToolBar* bar : {e->BefehlToolBar, e->SymbolToolBar})
                  for (QToolButton* b : bar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
                    if (b->objectName() != "qt_toolbar_ext_button") EXPECT_TRUE(b->isVisible()) << scaling;
              }),
              0);
    return s;
  };
  // The two runs must really have taken 100 % and 150 % from scale.ini, or the size comparisons
  // below mean nothing.
  const Sizes plain = measure("100"), large = measure("150");
  ASSERT_EQ(plain.percent, 100);
  ASSERT_EQ(large.percent, 150);
  // By the factor 1.5 the notice grows from 420 × 60 to 630 × 90 and the symbol icons from 20 to
  // 30. The command icons are checked only at 150 %.
  EXPECT_EQ(plain.notice, QSize(420, 60));
  EXPECT_EQ(large.notice, QSize(630, 90));
  EXPECT_EQ(plain.symbolIcons, QSize(20, 20));
  EXPECT_EQ(large.symbolIcons, QSize(30, 30));
  EXPECT_EQ(large.commandIcons, QSize(36, 36));
  // The information panel's scaled height is compared after rounding to the nearest integer. The
  // speed-button font needs to grow only by at least 1.35.
  EXPECT_EQ(large.infoHeight, int(std::nearbyint(plain.infoHeight * 1.5)));
  EXPECT_GE(large.speedFont, plain.speedFont * 1.35) << plain.speedFont << " -> " << large.speedFont;
}

// NoRibbonSelect.ini skips the mode dialog, and the run starts with the column hidden. The logo,
// command bar and column toggles are each triggered once, then picture info is switched on. The
// command bar toggle runs twice more, so it ends hidden. At close, each Show_ value is true for a
// hidden part: logo and command bar hidden, symbols and column shown.
TEST(EditorWindow, HideTogglesAreSavedAtClose) {
  TempHome home;
  home.WriteFile(kSettings + "NoRibbonSelect.ini", "");
  home.WriteFile(kSettings + "program.ini", "[SETTINGS]\r\nShow_Buttons=1\r\n");
  EXPECT_EQ(RunEditor({NameTheMainBrand, [] {
                         TBildModulForm* e = BildModulForm();
                         e->Logoausblenden1->trigger();
                         e->Befehlsleisteausblenden1->trigger();
                         e->Buttonsausblenden1->trigger();  // shown again
                         e->BildInfo1->trigger();
                         EXPECT_TRUE(e->LogoPanel->isHidden());
                         EXPECT_TRUE(e->BefehlToolBar->isHidden());
                         EXPECT_FALSE(e->EffectsPanel->isHidden());
                         EXPECT_TRUE(e->ShowPictureInfo);
                         EXPECT_TRUE(e->RibbonButton("dxBarLargeButtonBildInfo")->isChecked());
                         // A second click brings the command bar back.
                         e->Befehlsleisteausblenden1->trigger();
                         e->Befehlsleisteausblenden1->trigger();
                       }}),
            0);
  const ProgramSettingsValues saved = ReadProgramSettings(SettingsOf(home));
  EXPECT_TRUE(saved.Show_Logo);
  EXPECT_TRUE(saved.Show_Befehle);
  EXPECT_FALSE(saved.Show_Symbols);
  EXPECT_FALSE(saved.Show_Buttons);
  EXPECT_TRUE(saved.BildInfo);
  // RibbonMode is saved as off, as it was never switched on.
  EXPECT_FALSE(saved.RibbonMode);
}

// With the main brand named, the logo shows. The gradient, the list ground and the zoom bar take
// the branding's design colours, while the view's ground is a fixed grey.
TEST(EditorWindow, MainBrandShowsItsLogoAndBlueDesign) {
  TempHome home;
  home.WriteFile(kSettings + "NoRibbonSelect.ini", "");
  EXPECT_EQ(RunEditor({NameTheMainBrand, [] {
                         TBildModulForm* e = BildModulForm();
                         EXPECT_FALSE(e->LogoPanel->isHidden());
                         EXPECT_TRUE(e->Logoausblenden1->isVisible());
                         EXPECT_EQ(e->JvGradientMain->StartColor(), AppContext().Branding.DesignStartColor);
                         EXPECT_EQ(e->JvGradientMain->EndColor(), AppContext().Branding.DesignEndColor);
                         EXPECT_EQ(ViewGround(e), QColor(0xAB, 0xAB, 0xAB));
                         EXPECT_EQ(ListGround(e), ToQColor(AppContext().Branding.DesignStartColor));
                         EXPECT_EQ(e->ZoomTrackBar->grab().toImage().pixelColor(1, 1),
                                   ToQColor(AppContext().Branding.DesignStartColor));
                         EXPECT_EQ(AppContext().ApplicationTitle, "Brivona Studio 2025");
                         // No display name: the window system would add it to every window title.
                         EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
                         // Effect button 11 does not take the grey colour that the other
                         // executables' buttons get.
                         EXPECT_NE(e->BitBtnNew[11]->Color(), TColor(0xBBBBBBu));
                       }}),
            0);
}

// The test program's own name is not the main brand's: it stands for every other executable.
TEST(EditorWindow, OtherExecutablesGetTheGreyDesignAndNoLogo) {
  // Any executable other than the main brand gets fixed grey gradients, a black view and a grey
  // list ground. Effect buttons 0, 11 and 30 share one grey colour set, while button 9 and the
  // archive button keep different colours.
  TempHome home;
  EXPECT_EQ(RunAndClose([] {
              TBildModulForm* e = BildModulForm();
              EXPECT_EQ(AppContext().ApplicationTitle, "Veltrano");
              EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
              EXPECT_TRUE(e->LogoPanel->isHidden());
              EXPECT_FALSE(e->Logoausblenden1->isVisible());
              EXPECT_EQ(e->JvGradientMain->StartColor(), TColor(0xAFAFAFu));
              EXPECT_EQ(e->JvGradientMain->EndColor(), TColor(0x969696u));
              EXPECT_EQ(ViewGround(e), QColor(Qt::black));
              EXPECT_EQ(ListGround(e), QColor(0xC0, 0xC0, 0xC0));
              // The zoom bar on the black view panel keeps a ground its black label reads on.
              EXPECT_EQ(e->ZoomPanel->grab().toImage().pixelColor(1, 1),
                        QApplication::palette().color(QPalette::Window));
              for (int n : {0, 11, 30}) {
                EXPECT_EQ(e->BitBtnNew[n]->Color(), TColor(0xBBBBBBu));
                EXPECT_EQ(e->BitBtnNew[n]->FrameColor(), TColor(0xBBBBBBu));
                EXPECT_EQ(e->BitBtnNew[n]->LineColor(), TColor(0xDFDFDFu));
                EXPECT_EQ(e->BitBtnNew[n]->DownColor(), TColor(0xE1E1E1u));
              }
              EXPECT_NE(e->BitBtnNew[9]->Color(), TColor(0xBBBBBBu));
              EXPECT_NE(e->GotoArchiveBitBtnNew->Color(), TColor(0xBBBBBBu));
              // Logo toggle of other executables only hides.
              e->Logoausblenden1->trigger();
              EXPECT_TRUE(e->LogoPanel->isHidden());
            }),
            0);
  // Such a run writes no NoRibbonSelect.ini, as no mode dialog was shown.
  EXPECT_FALSE(QFile::exists(SettingsOf(home) + "NoRibbonSelect.ini"));
}

// A fresh home has no LanguageIsSet.ini, and the run comes up in German, language 1, with help
// pointing at help_GR.
TEST(EditorWindow, CaptionsAndCommandStatesInGerman) {
  TempHome home;
  EXPECT_EQ(RunAndClose([] {
              TBildModulForm* e = BildModulForm();
              EXPECT_EQ(e->BitBtnNew[7]->text(), "Bild zuschneiden");
              EXPECT_EQ(e->MainMenuItem[7]->text(), "&Bild zuschneiden");  // its letter marked
              EXPECT_EQ(e->RibbonButton("dxBarLargeButtonZuschneiden")->text(), "Bild zuschneiden");
              EXPECT_EQ(e->EffectToolButton[7]->toolTip(), "Bild zuschneiden");
              EXPECT_EQ(e->MainMenuItem17->title(), "&Manuelle Effekte");
              EXPECT_EQ(e->PopupItemSpiegeln[1]->text(), "Bild vertikal wenden");
              EXPECT_EQ(MessageText(e->Rotation1->title()), e->RotationPanel->text());
              EXPECT_EQ(e->dxRibbon1TabBildrotation->Title(), e->RotationPanel->text());
              EXPECT_EQ(e->Datei1->title(), "&Datei");
              EXPECT_EQ(e->NureinBildffnen1->text(), "&Bild öffnen");
              EXPECT_EQ(e->OpenOneSpeedButton->text(), "Bild öffnen");
              EXPECT_EQ(e->MainMenuBilderdrucken1->text(), "&Druckstudio starten");
              EXPECT_EQ(e->RibbonButton("dxBarLargeButtonKalender")->text(), "Kalender drucken");
              EXPECT_EQ(e->RibbonButton("dxBarLargeButtonGerman")->text(), "Deutsch");
              EXPECT_EQ(e->dxRibbon1->ApplicationMenu()->RecentHeader(), "Zuletzt geöffnete Bilder");
              EXPECT_EQ(e->UndoSpeedButton->text(), e->UndoBitBtnNew->text());
              // The manual-effects menu holds 21 entries, each with its index as action data, so
              // entry 13 carries 13.
              ASSERT_EQ(e->MainMenuItem17->actions().size(), 21);
              EXPECT_EQ(e->MainMenuEffectsItem[0]->text(), "&Licht-Teilen");
              EXPECT_EQ(e->MainMenuEffectsItem[20]->text(), "Kac&heln überlappend");
              EXPECT_EQ(e->MainMenuEffectsItem[13]->data().toInt(), 13);
              EXPECT_EQ(AppContext().HelpDir, AppContext().ProgramDir + "help_GR/");

              // Commands whose tools come later stay disabled in both interfaces; the window's own work.
              for (QAction* a : {e->MainMenuEffectsItem[0]}) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
              for (const char* name : {"dxBarLargeButtonSave", "dxBarLargeButtonUndo"})
                EXPECT_FALSE(e->RibbonButton(name)->isEnabled()) << name;
              // Help needs no picture.
              EXPECT_TRUE(e->Hilfedatei1->isEnabled());
              EXPECT_TRUE(e->RibbonButton("dxBarLargeButtonHilfe")->isEnabled());
              EXPECT_TRUE(e->dxRibbon1->findChild<QToolButton*>("RibbonHelpButton")->isEnabled());
              // Opening needs no picture.
              for (QAction* a : {e->NureinBildffnen1, e->NeuesBild1}) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
              for (const char* name : {"dxBarLargeButtonOpenOne", "dxBarLargeButtonBildOeffnen", "dxBarLargeButtonNew"})
                EXPECT_TRUE(e->RibbonButton(name)->isEnabled()) << name;
              EXPECT_TRUE(e->OpenOneSpeedButton->isEnabled());
              // With no picture every effect button is disabled, while the language, quit and
              // column-toggle commands stay enabled.
              for (TBitBtnNew* b : e->BitBtnNew) EXPECT_FALSE(b->isEnabled());
              for (QAction* a : {e->GERMAN1, e->ENGLISH1, e->Programmbeenden1, e->Buttonsausblenden1})
                EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
              EXPECT_TRUE(e->RibbonButton("dxBarLargeButtonBeenden")->isEnabled());
              // Hidden at every showing.
              for (QWidget* w : std::initializer_list<QWidget*>{e->BitBtnNew[9], e->GotoArchiveBitBtnNew, e->InfoPanel, e->AbortPanel, e->FileListPanel})
                EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
              EXPECT_FALSE(e->Dateiverkuepfungenverwalten1->isVisible());
              // Picture commands wait for pictures.
              EXPECT_FALSE(e->Rotation1->menuAction()->isEnabled());
              EXPECT_FALSE(e->dxRibbon1TabBildeffekte->TabVisible());
              EXPECT_TRUE(e->dxRibbon1TabEinstellungen->TabVisible());
            }),
            0);
}

// history1.ini holds lines of name|path. The entry whose file does not exist is dropped and the
// spaces around b's path are trimmed, leaving a and b as the recent items in file order.
TEST(EditorWindow, RibbonInterfaceWithItsRecentList) {
  TempHome home;
  home.WriteFile(kSettings + "program.ini", "[SETTINGS]\r\nRibbonMode=1\r\nBigFont=1\r\n");
  const QString a = home.WriteFile("pictures/a.jpg", "x");
  const QString b = home.WriteFile("pictures/b.jpg", "x");
  home.WriteFile(kSettings + "history1.ini", ("a.jpg|" + a + "\r\ngone.jpg|/nowhere/gone.jpg\r\nb.jpg| " + b + " \r\n")
                                                 .toUtf8());
  EXPECT_EQ(RunAndClose([&] {
              TBildModulForm* e = BildModulForm();
              EXPECT_TRUE(e->RibbonMode);
              EXPECT_FALSE(e->dxRibbon1->isHidden());
              EXPECT_EQ(e->dxRibbon1->ActiveTab(), e->dxRibbon1TabDatei);
              EXPECT_EQ(e->dxRibbon1->ColorScheme(), "Blue");
              EXPECT_TRUE(e->MainMenu1->isHidden());
              EXPECT_FALSE(e->Datei1->menuAction()->isVisible());
              EXPECT_TRUE(e->LogoPanel->isHidden());
              EXPECT_TRUE(e->ControllBar1->isHidden());
              EXPECT_EQ(e->dxRibbon1->ApplicationMenu()->RecentItems(), QStringList({a, b}));
              // Each entry opens its picture.
              for (QAbstractButton* item : e->dxRibbon1->ApplicationMenu()->findChildren<QAbstractButton*>("RecentItem"))
                EXPECT_TRUE(item->isEnabled());
              EXPECT_EQ(e->dxRibbon1TabDatei->Title(), "Datei");
              // BigFont: the ribbon's fonts and the speed buttons' hints.
              EXPECT_EQ(e->RibbonButton("dxBarLargeButtonBeenden")->font().pointSize(), 11);
              EXPECT_TRUE(e->RibbonButton("dxBarLargeButtonBeenden")->font().bold());
              EXPECT_EQ(e->OpenOneSpeedButton->toolTip(), e->OpenOneSpeedButton->text());
              for (QWidget* w : std::initializer_list<QWidget*>{e->Zoom100Button, e->EinpassenBitBtn, e->AbortBitBtn}) {
                EXPECT_EQ(w->font().pointSize(), 10) << w->objectName().toStdString();
                EXPECT_TRUE(w->font().bold()) << w->objectName().toStdString();
              }
              EXPECT_EQ(e->OpenOneSpeedButton->font().pointSize(), 8);
            }),
            0);
  // RibbonMode is written back as on at close.
  EXPECT_TRUE(ReadProgramSettings(SettingsOf(home)).RibbonMode);
}

// Switching the language first asks whether the program may end. Answered No, no language file is
// written, and the question box has a single space as title and a question icon.
TEST(EditorWindow, LanguageSwitchWritesTheLanguageAndTheNextStartSpeaksIt) {
  TempHome home;
  const QString settings = SettingsOf(home);
  {
    BoxAnswer no("No");
    EXPECT_EQ(RunAndClose([] { BildModulForm()->ENGLISH1->trigger(); }), 0);
    ASSERT_EQ(no.texts.size(), 1);
    EXPECT_TRUE(no.texts[0].startsWith("Achtung das Programm wird jetzt beendet"));
    EXPECT_EQ(no.titles, QStringList({" "})) << "a question without a title";
    EXPECT_TRUE(no.questionIcon);
    EXPECT_FALSE(QFile::exists(settings + "LanguageIsSet.ini"));
  }
  QString workDir;
  {
    BoxAnswer yes("Yes");
    // Answered Yes, the run writes ENGLISH to LanguageIsSet.ini and saves program.ini with the
    // column toggle just made. The program then ends without removing its work folder.
    EXPECT_EQ(RunEditor({{}, [&] {
                           TBildModulForm* e = BildModulForm();
                           workDir = e->Session().WorkDir();
                           e->Buttonsausblenden1->trigger();
                           e->ENGLISH1->trigger();
                         }, true}),
              0);
  }
  EXPECT_EQ(ReadLineList(settings + "LanguageIsSet.ini").value_or(QStringList()), QStringList({"ENGLISH"}));
  EXPECT_TRUE(ReadProgramSettings(settings).Show_Buttons) << "program.ini is written before the end";
  EXPECT_TRUE(QDir(workDir).exists()) << "the program ends without its clean-up";

  // The next start speaks language 2, English, with English help and recommendation folders. Its
  // normal close removes the work folder the previous run left behind.
  EXPECT_EQ(RunAndClose([] {
              TBildModulForm* e = BildModulForm();
              EXPECT_EQ(AppContext().LanguageIndex, 2);
              EXPECT_EQ(e->BitBtnNew[7]->text(), "Crop Picture");
              EXPECT_EQ(e->MainMenuItem[7]->text(), "Crop &Picture");
              EXPECT_EQ(e->Datei1->title(), "&File");
              EXPECT_EQ(e->Spracheumstellen1->title(), "&Change Language");
              EXPECT_EQ(e->MainMenuEffectsItem[0]->text(), "Split-&Light");
              EXPECT_EQ(e->MainMenuEffectsItem[4]->text(), "&Solarize");
              EXPECT_EQ(AppContext().HelpDir, AppContext().ProgramDir + "help_EN/");
              EXPECT_EQ(AppContext().RecomDir, AppContext().ProgramDir + "recom_EN/");
            }),
            0);
  EXPECT_FALSE(QDir(workDir).exists()) << "the next normal close removes the left-over work folder";
}

TEST(EditorWindow, WithoutGradientsThePanelsArePlain) {
  TempHome home;
  // A colour file without "StudioStyle" switches the gradients off.
  home.WriteFile(kSettings + "colors.ini", "[SETTINGS]\r\nStartColor=#E2F3FE\r\nEndColor=#C7D8ED\r\n");
  // Both gradients hide, the effect-buttons panel and the list ground turn white, and the zoom bar
  // no longer takes the design start colour.
  EXPECT_EQ(RunAndClose([] {
              TBildModulForm* e = BildModulForm();
              EXPECT_FALSE(AppContext().Branding.GradientDesign);
              EXPECT_TRUE(e->JvGradientMain->isHidden());
              EXPECT_TRUE(e->JvGradient1->isHidden());
              EXPECT_EQ(e->EffectButtonsPanel->palette().color(QPalette::Window), QColor(Qt::white));
              EXPECT_EQ(ListGround(e), QColor(Qt::white));
              EXPECT_NE(e->ZoomTrackBar->grab().toImage().pixelColor(1, 1),
                        ToQColor(AppContext().Branding.DesignStartColor));
            }),
            0);
}

// A mouse move sent straight to the ribbon widget hides the information panel that was shown just
// before.
TEST(EditorWindow, MovingOverTheRibbonHidesTheInformationPanel) {
  TempHome home;
  EXPECT_EQ(RunAndClose([] {
              TBildModulForm* e = BildModulForm();
              e->InfoPanel->show();
              QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                               Qt::NoModifier);
              QCoreApplication::sendEvent(e->dxRibbon1, &move);
              EXPECT_TRUE(e->InfoPanel->isHidden());
            }),
            0);
}

// Hints appear at once, on plain controls and on those with a style sheet; the rest of the style
// stays the one the application had, and a second editor does not wrap it again.
TEST(EditorWindow, HintsAppearWithoutDelay) {
  // Each editor run installs a proxy style whose tooltip wake-up delay is 0 for every widget
  // checked. Across two runs, the fall-asleep delay must equal the value read before either run.
  // The proxy's base must not itself be a proxy.
  TempHome home;
  const int fallAsleep = QApplication::style()->styleHint(QStyle::SH_ToolTip_FallAsleepDelay);
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(RunAndClose([&] {
                TBildModulForm* e = BildModulForm();
                for (QWidget* w : std::initializer_list<QWidget*>{e->OpenOneSpeedButton, e->BitBtnNew[7],
                                                                   e->BildVerkleinertPanel, e->RotationPanel})
                  EXPECT_EQ(w->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, w), 0)
                      << w->objectName().toStdString();
                EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_FallAsleepDelay), fallAsleep);
                auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
                ASSERT_TRUE(proxy);
                EXPECT_FALSE(qobject_cast<QProxyStyle*>(proxy->baseStyle())) << "wrapped twice";
              }),
              0);
  }
}

// A wildcard path takes the size of the first match, here A.jpg with 3 bytes; no match gives -1.
TEST(EditorWindow, FileSizeOfTakesTheFirstMatch) {
  TempHome home;
  home.WriteFile("sizes/b.jpg", "12345");
  home.WriteFile("sizes/A.jpg", "123");
  EXPECT_EQ(TBildModulForm::FileSizeOf(home.Home() + "/sizes/b.jpg"), 5);
  EXPECT_EQ(TBildModulForm::FileSizeOf(home.Home() + "/sizes/*.jpg"), 3);
  EXPECT_EQ(TBildModulForm::FileSizeOf(home.Home() + "/sizes/*.png"), -1);
}

}  // namespace

namespace {

// On the main brand's first start the mode dialog comes before the window. A 5 ms timer parented
// to the application waits for it to be visible, then stops and deletes itself. It picks the
// ribbon, ticks do-not-ask-again and saves, which writes NoRibbonSelect.ini. On the second start
// that file is present, so the dialog never shows and asked stays false.
TEST(EditorWindow, FirstStartOfTheMainBrandAsksForTheInterfaceMode) {
  TempHome home;
  bool asked = false;
  auto answer = [&] {
    // The mode dialog comes before the window: choose the ribbon and not to be asked again.
    QTimer* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, [&asked, poll] {
      TProgramModeForm* mode = ProgramModeForm();
      if (!mode->isVisible()) return;
      // deleteLater takes effect only after the lambda returns, so the timer still exists for
      // stop().
      poll->deleteLater();
      poll->stop();
      asked = true;
      EXPECT_FALSE(BildModulForm()->isVisible());
      EXPECT_TRUE(mode->CheckBox2->isVisible());
      mode->RadioButton1->setChecked(true);
      mode->CheckBox2->setChecked(true);
      mode->SaveBitBtn->click();
    });
    poll->start(5);
  };
  EXPECT_EQ(RunEditor({[&] {
                         NameTheMainBrand();
                         answer();
                       },
                       [] {
                         EXPECT_TRUE(BildModulForm()->RibbonMode);
                         EXPECT_FALSE(BildModulForm()->dxRibbon1->isHidden());
                       }}),
            0);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(QFile::exists(SettingsOf(home) + "NoRibbonSelect.ini"));

  // The next start goes straight to the window.
  asked = false;
  EXPECT_EQ(RunEditor({[&] {
                         NameTheMainBrand();
                         answer();
                       },
                       {}}),
            0);
  EXPECT_FALSE(asked);
}

}  // namespace

// --- program data and the showing's pictures, on an editor that is not shown ---

const QString kBinDir = QStringLiteral(BRIVONA_BIN_DIR "/");

// The ribbon's command bitmaps, in the order the showing puts them on the buttons.
const std::pair<int, const char*> kRibbonGlyphs[] = {
    {18, "Red-Eye.bmp"},          {7, "Image-Crop.bmp"},    {8, "Photo-Resize.bmp"},   {12, "Color Mode-RGB.bmp"},
    {11, "Brightness.bmp"},       {10, "magic_wand.bmp"},   {13, "Sharpen.bmp"},       {14, "Picture-Frame.bmp"},
    {15, "Text-Tool.bmp"},        {20, "Paintbrush.bmp"},   {16, "Photo-Scratch.bmp"}, {17, "Image-Paint.bmp"},
    {17, "Manuell.bmp"},          {25, "Photo-Dodge.bmp"},  {21, "Layer-Vector.bmp"},  {22, "cliparts.bmp"},
    {23, "Shape-Symetrical.bmp"}, {24, "Photo-Add.bmp"},    {28, "Preset.bmp"},        {29, "Lichtreflex.bmp"},
    {19, "stapel.bmp"}};

// The built program's ico folder holds exactly the 21 listed bitmaps, compared as sorted names
// regardless of case. Each file starts with the BMP signature and is 32 × 32.
TEST(ProgramData, TheIcoFolderHoldsTheRibbonsBitmaps) {
  const QDir ico(kBinDir + "ico");
  QStringList expected;
  for (const auto& [n, file] : kRibbonGlyphs) expected << file;
  QStringList present = ico.entryList(QDir::Files);
  expected.sort(Qt::CaseInsensitive);
  present.sort(Qt::CaseInsensitive);
  EXPECT_EQ(present, expected);
  for (const QString& f : present) {
    QFile file(ico.filePath(f));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.toStdString();
    EXPECT_EQ(file.read(2), "BM") << f.toStdString();
    EXPECT_EQ(QImage(ico.filePath(f)).size(), QSize(32, 32)) << f.toStdString();
  }
}

// Photo-Dodge.bmp, the fourteenth entry, is left out of a copied ico folder. The ribbon showing
// loads the bitmaps in list order and stops at the gap. So the thirteen before it get a 32 × 32
// glyph, and it and all that follow get none.
TEST_F(EditorTest, RibbonGlyphsStopAtTheFirstMissingBitmap) {
  const QString programDir = home_->Home() + "/program/";
  QDir().mkpath(programDir + "ico");
  for (const auto& [n, file] : kRibbonGlyphs)
    if (QString(file) != "Photo-Dodge.bmp") QFile::copy(kBinDir + "ico/" + file, programDir + "ico/" + file);
  home_->WriteFile(".local/share/HALVARD-SOFT/BrivonaStudio_2/program.ini", "[SETTINGS]\r\nRibbonMode=1\r\n");
  AppContext().ProgramDir = programDir;
  editor->FormShow();
  ASSERT_TRUE(editor->RibbonMode);
  bool beforeTheGap = true;
  for (const auto& [n, file] : kRibbonGlyphs) {
    if (QString(file) == "Photo-Dodge.bmp") beforeTheGap = false;
    // fullGlyph is a dynamic property on the button holding the bitmap as loaded; a null pixmap
    // means none was set.
    const QPixmap glyph = editor->BitBtnNew[n]->property("fullGlyph").value<QPixmap>();
    EXPECT_EQ(!glyph.isNull(), beforeTheGap) << file;
    if (beforeTheGap) {
      EXPECT_EQ(glyph.size(), QSize(32, 32)) << file;
    }
  }
}

// The branding's header picture and title are set for the test and restored at the end. In
// screenshot mode the header file with -oj before its extension is shown, and the window gets the
// shorter title.
TEST_F(EditorTest, ScreenshotModeShowsItsOwnHeaderAndCaption) {
  AppContext().ProgramDir = kBinDir;
  const TBranding savedBranding = AppContext().Branding;
  AppContext().Branding.HeaderPicture = "m_header.jpg";
  AppContext().Branding.ProductTitle = "Brivona Studio 2025";
  const auto headerShown = [this] { return editor->Image1->Picture().toImage().convertToFormat(QImage::Format_RGB32); };
  for (bool screenshot : {false, true}) {
    AppContext().ScreenshotMode = screenshot;
    editor->FormShow();
    const QString file = AppContext().RecomDir + (screenshot ? "m_header-oj.jpg" : "m_header.jpg");
    EXPECT_EQ(headerShown(), QImage(file).convertToFormat(QImage::Format_RGB32)) << screenshot;
    EXPECT_EQ(editor->windowTitle(), screenshot ? "Brivona Studio" : "Brivona Studio 2025");
  }
  AppContext().Branding = savedBranding;
  // The two header files must differ; otherwise the picture comparison above could not tell the
  // modes apart.
  ASSERT_NE(QImage(AppContext().RecomDir + "m_header.jpg"), QImage(AppContext().RecomDir + "m_header-oj.jpg"));
}

// The colour scheme and the interface scale reach the header picture, the command column's group
// headers and the status line: at 150 % they are larger, in the red scheme they are red.
TEST(EditorWindow, SchemeAndScaleReachTheHeaderTheGroupHeadersAndTheStatusLine) {
  struct Look {
    int headerHeight = 0, groupFont = 0, statusFont = 0, statusPanel = 0;
    QColor sky, group;
  };
  // Each look comes from a separate main-brand run with its own scale. For the red case, a
  // colors.ini sets a red gradient with StudioStyle on.
  auto measure = [](const char* scaling, bool red) {
    TempHome home;
    home.WriteFile(kSettings + "NoRibbonSelect.ini", "");
    home.WriteFile(kSettings + "scale.ini", QByteArray("[SETTINGS]\r\nScaling=") + scaling + "\r\n");
    // The command column hidden: the banner need not give way to it on the offscreen screen.
    home.WriteFile(kSettings + "program.ini", "[SETTINGS]\r\nShow_Buttons=1\r\n");
    if (red)
      home.WriteFile(kSettings + "colors.ini",
                     "[SETTINGS]\r\nStartColor=#FF8080\r\nEndColor=#FF1717\r\nRibbonColor=Black\r\nStudioStyle=TRUE\r\n");
    Look look;
    EXPECT_EQ(RunEditor({[] {
                           NameTheMainBrand();
                           AppContext().ProgramDir = QStringLiteral(BRIVONA_BIN_DIR "/");
                         },
                         [&] {
                           TBildModulForm* e = BildModulForm();
                           look.headerHeight = e->LogoPanel->height();
                           const QImage header = e->Image1->Picture().toImage();
                           // The sky colour is sampled a third of the way across the header, at
                           // half its height, and stays invalid when no header picture loaded.
                           if (!header.isNull()) look.sky = header.pixelColor(header.width() / 3, header.height() / 2);
                           // The header's font at the scale, before the column fits it (with the
                           // captions) to the offscreen screen's small height.
                           look.groupFont = e->RotationPanel->property("designPointSize").toInt();
                           const QImage group = e->RotationPanel->grab().toImage();
                           look.group = group.pixelColor(group.width() - 4, group.height() / 2);
                           look.statusFont = e->StatusBar1->font().pointSize();
                           look.statusPanel = e->StatusBar1->findChild<QLabel*>("StatusPanel1")->minimumWidth();
                         }}),
              0);
    return look;
  };
  const Look plain = measure("100", false), large = measure("150", false), red = measure("100", true);
  ASSERT_TRUE(plain.sky.isValid());
  // At 150 % the header height and the status panel width must be exactly 3/2 of their plain
  // values in integer arithmetic; the fonts only have to grow.
  EXPECT_EQ(large.headerHeight, plain.headerHeight * 3 / 2);
  EXPECT_GT(large.groupFont, plain.groupFont);
  EXPECT_GT(large.statusFont, plain.statusFont);
  EXPECT_EQ(large.statusPanel, plain.statusPanel * 3 / 2);
  // A colour counts as red above saturation 60 with a hue within 20 degrees of 0; it counts as
  // blue for hues from 190 to 235.
  auto reddish = [](QColor c) {
    const int hue = c.toHsv().hsvHue();
    return c.toHsv().hsvSaturation() > 60 && (hue <= 20 || hue >= 340);
  };
  auto bluish = [](QColor c) { return c.toHsv().hsvHue() >= 190 && c.toHsv().hsvHue() <= 235; };
  EXPECT_TRUE(bluish(plain.sky)) << plain.sky.name().toStdString();
  EXPECT_TRUE(bluish(plain.group)) << plain.group.name().toStdString();
  EXPECT_TRUE(reddish(red.sky)) << red.sky.name().toStdString();
  EXPECT_TRUE(reddish(red.group)) << red.group.name().toStdString();
}
