// The editor window at every interface scale the scale dialog offers, in the five languages and
// both interfaces, on a 1600 x 1000 screen (and at every scale on small notebooks' screens and a
// 1920 x 1080 one): captions whole, every control on the screen, the whole command column in its
// place, the red-eye mode on the screen and left by its keys, the menu's keys in both interfaces and
// a name for every control a user can press.
#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QCursor>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <tuple>

#include "EditorRun.h"
#include "editor/fWizardSave.h"
#include "app/AppContext.h"
#include "editor/fBildModul.h"
#include "editor/fCrop.h"
#include "platform/ui/BalloonHint.h"
#include "effects/dialogs/fHistogramm.h"
#include "platform/os/MailClient.h"
#include "platform/ui/MessageDialogs.h"
#include "printing/fPrintModul.h"
#include "tools/retouch/fSeletctExpertEffects.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/GalleryGrid.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/TLEADImage.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/DesktopScreen.h"
#include "support/KeyPresses.h"
#include "support/TestPictures.h"
#include "support/TempHome.h"

namespace {

// A flat blue JPEG of `size` in the test's home, the picture the editor is started with; empty when
// it could not be written.
QString WriteBluePicture(const TempHome& home, QSize size) {
  const QString path = home.Home() + "/picture.jpg";
  return MakeSolid(size.width(), size.height(), qRgb(90, 140, 200)).save(path, "JPEG") ? path : QString();
}

const QString kSettings = QStringLiteral(".local/share/HALVARD-SOFT/BrivonaStudio_2/");
const char* const kLanguages[] = {"GERMAN", "ENGLISH", "SPAIN", "ITALIAN", "FRANCE"};

// Waits until the window manager has maximised the window and the layouts of its showing ran.
void WaitForTheMaximisedWindow(TBildModulForm* e) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
  EXPECT_TRUE(QTest::qWaitFor([e] {
    return (e->windowState() & Qt::WindowMaximized) && e->frameGeometry() == e->screen()->availableGeometry();
  }, 10000)) << "window " << e->frameGeometry().width() << 'x' << e->frameGeometry().height();
  QTest::qWait(20);
}

// Every scale the scale dialog offers: automatic (0 here: no "scale.ini") and 100 … 200 %.
QList<int> OfferedScales() {
  QList<int> scales = {0};
  for (int p = 100; p <= 200; p += 10) scales << p;
  return scales;
}

void PrepareHome(TempHome& home, int scale, bool ribbon, const char* language) {
  home.WriteFile(kSettings + "NoRibbonSelect.ini", "");
  home.WriteFile(kSettings + "FirstStart.ini", "");
  home.WriteFile(kSettings + "program.ini", QByteArray("[SETTINGS]\r\nRibbonMode=") + (ribbon ? "1" : "0") + "\r\n");
  home.WriteFile(kSettings + "LanguageIsSet.ini", QByteArray(language) + "\r\n");
  if (scale > 0) home.WriteFile(kSettings + "scale.ini", "[SETTINGS]\r\nScaling=" + QByteArray::number(scale) + "\r\n");
}

// Whether the user sees `w`: shown with all its parents and not clipped away by them.
bool Seen(const QWidget* w) { return w->isVisible() && !w->visibleRegion().isEmpty(); }

std::string Name(const QWidget* w) {
  return (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName()).toStdString();
}

// Captions of the window's controls, each measured in its own font against its room.
void ExpectCaptionsWhole(TBildModulForm* e, const std::string& where) {
  for (TBitBtnNew* b : e->findChildren<TBitBtnNew*>()) {
    if (!Seen(b) || b->text().isEmpty()) continue;
    const QFontMetrics fm(b->font());
    const int need = 2 * std::max(0, b->Margin()) + b->Glyph().width() + b->Spacing() + fm.horizontalAdvance(b->text()) + 2;
    EXPECT_LE(need, b->width()) << where << ' ' << Name(b) << " \"" << b->text().toStdString() << '"';
    EXPECT_LE(fm.height(), b->height() - 2) << where << ' ' << Name(b);
  }
  for (QLabel* l : e->findChildren<QLabel*>()) {
    if (!Seen(l) || l->text().isEmpty() || l->wordWrap() || l->objectName().startsWith("StatusPanel")) continue;
    const QFontMetrics fm(l->font());
    const int indent = std::max(0, l->indent());
    const int room = l->contentsRect().width() - indent * ((l->alignment() & Qt::AlignHCenter) ? 2 : 1);
    EXPECT_LE(fm.horizontalAdvance(l->text()), room) << where << ' ' << Name(l) << " \"" << l->text().toStdString() << '"';
    EXPECT_LE(fm.height(), l->contentsRect().height()) << where << ' ' << Name(l);
  }
  for (TRibbonLargeButton* b : e->findChildren<TRibbonLargeButton*>()) {
    if (!Seen(b)) continue;
    const QFontMetrics fm(b->font());
    // The caption is drawn 2 pixels inside the button; a line needs 4 more to stay off its frame.
    for (const QString& line : TRibbonLargeButton::WrapCaption(b->text()))
      EXPECT_LE(fm.horizontalAdvance(line) + 8, b->width()) << where << ' ' << Name(b) << " \"" << line.toStdString() << '"';
  }
  for (QToolButton* b : e->findChildren<QToolButton*>()) {
    if (!Seen(b) || qobject_cast<TRibbonLargeButton*>(b) || b->text().isEmpty() ||
        b->toolButtonStyle() == Qt::ToolButtonIconOnly)
      continue;
    const QSize hint = b->sizeHint();
    EXPECT_GE(b->width(), hint.width()) << where << ' ' << Name(b) << " \"" << b->text().toStdString() << '"';
    EXPECT_GE(b->height(), hint.height()) << where << ' ' << Name(b);
  }
  for (QTabBar* bar : e->findChildren<QTabBar*>()) {
    if (!Seen(bar)) continue;
    for (QToolButton* arrow : bar->findChildren<QToolButton*>())
      EXPECT_FALSE(arrow->isVisible()) << where << " the tab row scrolls though the row has room";
    const QFontMetrics fm(bar->font());
    for (int i = 0; i < bar->count(); ++i) {
      if (!bar->isTabVisible(i)) continue;
      const QRect tab = bar->tabRect(i);
      EXPECT_TRUE(bar->rect().contains(tab)) << where << " tab " << bar->tabText(i).toStdString() << " at "
                                             << tab.x() << ',' << tab.y() << ' ' << tab.width() << 'x' << tab.height()
                                             << " of a row " << bar->width() << 'x' << bar->height() << " wanting "
                                             << bar->sizeHint().width() << 'x' << bar->sizeHint().height();
      EXPECT_LE(fm.horizontalAdvance(bar->tabText(i)), tab.width()) << where << " tab " << bar->tabText(i).toStdString();
      EXPECT_LE(fm.height(), tab.height() - 6) << where << " tab " << bar->tabText(i).toStdString();
    }
  }
}

// The window lies on the screen, and so does every control of the classic bars and column.
void ExpectOnTheScreen(TBildModulForm* e, const std::string& where) {
  const QRect screen = e->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(e->frameGeometry())) << where << " window " << e->frameGeometry().width() << 'x'
                                                  << e->frameGeometry().height();
  EXPECT_LE(e->minimumSizeHint().width(), screen.width()) << where;
  EXPECT_LE(e->minimumSizeHint().height(), screen.height()) << where;
  if (e->RibbonMode) {
    // The active page shows its groups whole: their full height, and every group within the
    // window's width, none reached only by scrolling.
    TRibbonTab* tab = e->dxRibbon1->ActiveTab();
    auto* page = qobject_cast<QScrollArea*>(tab->parentWidget()->parentWidget());
    ASSERT_TRUE(page) << where;
    EXPECT_GE(page->viewport()->height(), tab->sizeHint().height()) << where << ' ' << tab->Title().toStdString();
    EXPECT_FALSE(page->horizontalScrollBar()->isVisible())
        << where << " page " << tab->Title().toStdString() << " scrolls: " << tab->sizeHint().width() << " wide in "
        << page->viewport()->width();
    for (TRibbonGroup* g : tab->findChildren<TRibbonGroup*>()) {
      const QRect r(g->mapTo(page->viewport(), QPoint(0, 0)), g->size());
      EXPECT_TRUE(page->viewport()->rect().contains(r))
          << where << " group " << g->Title().toStdString() << " at " << r.x() << '+' << r.width() << " of a page "
          << page->viewport()->width() << " wide";
    }
    EXPECT_TRUE(e->rect().contains(QRect(page->mapTo(e, QPoint(0, 0)), page->size()))) << where;
    return;
  }
  // No command of the tool bars behind the chevron.
  for (QToolBar* bar : {e->BefehlToolBar, e->SymbolToolBar}) {
    for (QAction* a : bar->actions()) {
      QWidget* w = bar->widgetForAction(a);
      if (w && a->isVisible()) {
        EXPECT_TRUE(w->isVisible()) << where << ' ' << Name(w) << " behind the chevron of a bar " << bar->width()
                                    << " wide wanting " << bar->sizeHint().width() << " in a row "
                                    << e->ControllBar1->width();
      }
    }
    EXPECT_TRUE(e->rect().contains(QRect(bar->mapTo(e, QPoint(0, 0)), bar->size()))) << where << ' ' << Name(bar);
  }
  // The column: every button on its panel; a panel longer than its place scrolls all the way.
  auto* scroll = e->EffectsPanel->findChild<QScrollArea*>();
  ASSERT_TRUE(scroll) << where;
  EXPECT_TRUE(e->rect().contains(QRect(scroll->mapTo(e, QPoint(0, 0)), scroll->size()))) << where;
  for (TBitBtnNew* b : e->EffectButtonsPanel->findChildren<TBitBtnNew*>()) {
    if (b->isHidden()) continue;
    EXPECT_TRUE(e->EffectButtonsPanel->rect().contains(b->geometry())) << where << ' ' << Name(b);
    EXPECT_LE(b->geometry().right(), scroll->viewport()->width()) << where << ' ' << Name(b) << " under the scroll bar";
  }
  const int beyond = e->EffectButtonsPanel->height() - scroll->viewport()->height();
  EXPECT_EQ(scroll->verticalScrollBar()->maximum(), std::max(0, beyond)) << where;
  EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), beyond > 0) << where;
}

// The status line: its panels side by side within it, the picture's format whole.
void ExpectStatusLineWhole(TBildModulForm* e, const std::string& where) {
  QList<QLabel*> panels;
  for (int i = 0; i < 3; ++i) panels << e->StatusBar1->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(i));
  for (int i = 0; i < 3; ++i) {
    const QRect r = panels[i]->geometry();
    EXPECT_TRUE(e->StatusBar1->rect().contains(r)) << where << " panel " << i;
    for (int j = i + 1; j < 3; ++j)
      EXPECT_FALSE(r.intersects(panels[j]->geometry()))
          << where << " panels " << i << " and " << j << " overlap: " << r.x() << '+' << r.width() << ", "
          << panels[j]->x() << '+' << panels[j]->width();
  }
  ASSERT_FALSE(panels[1]->text().isEmpty()) << where;
  EXPECT_LE(panels[1]->fontMetrics().horizontalAdvance(panels[1]->text()), panels[1]->contentsRect().width())
      << where << " \"" << panels[1]->text().toStdString() << '"';
}

// The whole command column shows in its place, nothing reached only by scrolling; the group
// headers stay in proportion to the captions (no more than twice their letters' height), above
// 100 % in the classic interface no text of the column is smaller than at 100 % (the captions' 8
// points in German, 7 in the other languages, the headers' in the window's font) and the buttons
// show one glyph size.
void ExpectColumnWhole(TBildModulForm* e, const std::string& where) {
  auto* scroll = e->EffectsPanel->findChild<QScrollArea*>();
  ASSERT_TRUE(scroll) << where;
  EXPECT_FALSE(scroll->verticalScrollBar()->isVisible())
      << where << ": the column is " << e->EffectButtonsPanel->height() << " high in " << scroll->viewport()->height();
  int captionLetters = 1000;
  QMap<int, QStringList> glyphHeights;
  for (TBitBtnNew* b : e->EffectButtonsPanel->findChildren<TBitBtnNew*>()) {
    if (b->isHidden()) continue;
    const QRect r(b->mapTo(scroll->viewport(), QPoint(0, 0)), b->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(r)) << where << ' ' << Name(b) << " at " << r.y() << '+'
                                                        << r.height() << " in " << scroll->viewport()->height();
    captionLetters = std::min(captionLetters, QFontMetrics(b->font()).capHeight());
    glyphHeights[b->Glyph().height()] << b->text();
    if (e->RibbonMode || AppContext().ScalePercent <= 100) continue;
    QFont atHundred = b->font();
    atHundred.setPointSize(AppContext().LanguageIndex == 1 ? 8 : 7);
    EXPECT_GE(QFontMetrics(b->font()).capHeight(), QFontMetrics(atHundred).capHeight())
        << where << ' ' << Name(b) << " \"" << b->text().toStdString() << "\" in " << b->font().pointSize()
        << " points";
  }
  EXPECT_EQ(glyphHeights.size(), 1) << where << " glyphs of " << glyphHeights.firstKey() << " to "
                                    << glyphHeights.lastKey() << " pixels, the largest on \""
                                    << glyphHeights.last().join("\", \"").toStdString() << '"';
  for (QLabel* header : {e->RotationPanel, e->ManipulationPanel, e->EffectPanel, e->ZusatzFunktionenPanel}) {
    const int letters = QFontMetrics(header->font()).capHeight();
    EXPECT_LE(letters, 2 * captionLetters) << where << ' ' << Name(header) << " letters " << letters
                                           << " px high over captions of " << captionLetters;
    if (!e->RibbonMode && AppContext().ScalePercent > 100)
      EXPECT_GE(letters, QFontMetrics(QApplication::font(header)).capHeight()) << where << ' ' << Name(header);
  }
}

// The red-eye mode as the user enters it (the column's button, or the ribbon's on its tab): the
// window stays maximised on the screen, its zoom bar and status line inside it, and every control
// of the panel can be reached, by the mouse (the panel's page scrolls as a whole) and by the keys
// (the page scrolls to the focused control). Left by Esc or by "Done - Back", the window is as before.
// `wholeWindow`: after the mode, every control of the window on the screen as ExpectOnTheScreen has
// it; else the window, its command column and status line.
void ExpectRedeyeModeOnTheScreen(TBildModulForm* e, const std::string& where, bool byEscape, bool wholeWindow) {
  // Leaving the mode counts as a change: the close that ends the test leaves without saving.
  e->Dialogs.Exec = [](QDialog*) { return TSaveWizzard::DontSave; };
  const QRect area = e->screen()->availableGeometry();
  const auto maximisedOnTheScreen = [&] {
    return QTest::qWaitFor([&] { return e->isMaximized() && e->frameGeometry() == area; }, 2000);
  };
  QAbstractButton* enter = e->BitBtnNew[18];
  if (e->RibbonMode) {
    enter = e->RibbonButton("dxBarLargeButtonRote");
    ASSERT_TRUE(enter) << where;
    for (TRibbonTab* tab : e->dxRibbon1->Tabs())
      if (tab->isAncestorOf(enter)) e->dxRibbon1->SetActiveTab(tab);
    QTest::qWait(10);
  }
  QTest::mouseClick(enter, Qt::LeftButton);
  ASSERT_TRUE(e->RedeyeMode) << where;
  QTest::qWait(50);
  const std::string in = where + " in the red-eye mode";
  EXPECT_TRUE(maximisedOnTheScreen()) << in << ": window " << e->frameGeometry().width() << 'x'
                                      << e->frameGeometry().height() << (e->isMaximized() ? "" : ", not maximised");
  EXPECT_LE(e->minimumSizeHint().height(), area.height()) << in;
  for (QWidget* w : {static_cast<QWidget*>(e->RedeyePanel), static_cast<QWidget*>(e->StatusBar1),
                     static_cast<QWidget*>(e->ZoomTrackBar)}) {
    EXPECT_TRUE(e->rect().contains(QRect(w->mapTo(e, QPoint(0, 0)), w->size()))) << in << ' ' << Name(w);
  }
  ExpectStatusLineWhole(e, in);
  // The panel's view: its scroll box, or the window where it has none.
  auto* scroll = e->RedeyePanel->findChild<QScrollArea*>();
  QWidget* view = scroll ? scroll->viewport() : static_cast<QWidget*>(e);
  const auto shownWhole = [&](QWidget* w) {
    const QRect r(w->mapTo(view, QPoint(0, 0)), w->size());
    return view->rect().contains(r) && area.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
  };
  const QList<QWidget*> controls = {e->EyeColorComboBox, e->ThersholdTrackBar, e->LighnessTrackBar, e->DoBitBtn,
                                    e->RedeyeUndoBitBtn, e->RoteAugenZurueckBitBtn, e->RoteAugenHelpLabel};
  // By the mouse: scrolled to as a user scrolls, each lies whole in the panel's view on the screen.
  for (QWidget* w : controls) {
    if (scroll) scroll->ensureWidgetVisible(w, 0, 0);
    EXPECT_TRUE(shownWhole(w)) << in << ' ' << Name(w) << " at " << w->mapTo(view, QPoint(0, 0)).y() << '+'
                               << w->height() << " in a view " << view->height() << " high";
  }
  for (TBitBtnNew* b : e->RedeyePanel->findChildren<TBitBtnNew*>()) {
    const int need = 2 * std::max(0, b->Margin()) + b->Glyph().width() + b->Spacing() +
                     b->fontMetrics().horizontalAdvance(b->text()) + 2;
    EXPECT_LE(need, b->width()) << in << ' ' << Name(b) << " \"" << b->text().toStdString() << '"';
  }
  // By the keys: Tab from the view reaches each control the keys can reach, shown whole when it has
  // the focus.
  if (scroll) scroll->verticalScrollBar()->setValue(0);
  e->ViewLEADImage->setFocus(Qt::MouseFocusReason);
  QSet<QWidget*> reached;
  for (int i = 0; i < 300 && reached.size() < 5; ++i) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(f) << in;
    QTest::keyClick(f, Qt::Key_Tab);
    f = QApplication::focusWidget();
    if (!f || !controls.contains(f)) continue;
    reached << f;
    EXPECT_TRUE(shownWhole(f)) << in << ' ' << Name(f) << " has the focus out of sight at "
                               << f->mapTo(view, QPoint(0, 0)).y();
  }
  EXPECT_EQ(reached.size(), 5) << in << ": the keys reach " << reached.size()
                               << " of the list, the two sliders and the two enabled buttons";

  if (byEscape) {
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f ? f : static_cast<QWidget*>(e), Qt::Key_Escape);
  } else {
    if (scroll) scroll->ensureWidgetVisible(e->RoteAugenZurueckBitBtn, 0, 0);
    QTest::mouseClick(e->RoteAugenZurueckBitBtn, Qt::LeftButton);
  }
  const std::string after = where + (byEscape ? " after Esc" : " after Done - Back");
  ASSERT_FALSE(e->RedeyeMode) << after;
  QTest::qWait(50);
  EXPECT_TRUE(maximisedOnTheScreen()) << after << ": window " << e->frameGeometry().width() << 'x'
                                      << e->frameGeometry().height();
  if (wholeWindow) ExpectOnTheScreen(e, after);
  ExpectStatusLineWhole(e, after);
  ExpectColumnWhole(e, after);
}

// The window on the screen with its captions whole, on every tab of the ribbon in turn.
void ExpectEveryTabWhole(TBildModulForm* e, const std::string& where) {
  ExpectOnTheScreen(e, where);
  ExpectCaptionsWhole(e, where);
  if (!e->RibbonMode) return;
  for (TRibbonTab* tab : e->dxRibbon1->Tabs()) {
    e->dxRibbon1->SetActiveTab(tab);
    QTest::qWait(10);
    ExpectOnTheScreen(e, where + " tab " + tab->Title().toStdString());
    ExpectCaptionsWhole(e, where + " tab " + tab->Title().toStdString());
  }
}

// Every control a user can press has a name a screen reader can say.
void ExpectNamedControls(TBildModulForm* e, const std::string& where) {
  QList<QAbstractButton*> buttons;
  for (QAbstractButton* b : e->findChildren<QAbstractButton*>())
    if (Seen(b) || e->dxRibbon1->ApplicationMenu()->isAncestorOf(b)) buttons << b;
  for (QAbstractButton* b : buttons) {
    if (b->objectName() == "qt_toolbar_ext_button") continue;  // the chevron, named by the tool kit
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
    ASSERT_TRUE(a) << where << ' ' << Name(b);
    const QString name = a->text(QAccessible::Name).trimmed();
    EXPECT_FALSE(name.isEmpty()) << where << ' ' << Name(b);
    EXPECT_NE(name, QStringLiteral("\u2630")) << where << ' ' << Name(b) << " is named by a sign";
  }
  if (e->RibbonMode) return;
  // The menu bar's items and their sub-menus' items.
  std::function<void(const QList<QAction*>&)> items = [&](const QList<QAction*>& actions) {
    for (QAction* a : actions) {
      if (a->isSeparator() || !a->isVisible()) continue;
      EXPECT_FALSE(a->text().isEmpty()) << where << ' ' << a->objectName().toStdString();
      if (a->menu()) items(a->menu()->actions());
    }
  };
  items(e->MainMenu1->actions());
}

TEST(EditorWindowOnLargeScreen, EveryScaleEveryLanguageBothInterfaces) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1600, 1000));
  // A camera's picture: its format, without chroma subsampling, is the longest the status line shows.
  QTemporaryDir pictures;
  const QString picture = pictures.filePath("camera.jpg");
  {
    QImage img(1200, 800, QImage::Format_RGB32);
    img.fill(QColor(90, 140, 200));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(EncodeJpeg(img, 90, JpegSubsampling::S444, false, nullptr));
  }
  int configuration = 0;
  for (int scale : OfferedScales()) {
    for (bool ribbon : {false, true}) {
      for (const char* language : kLanguages) {
        const bool byEscape = ++configuration % 2 == 0;
        TempHome home;
        PrepareHome(home, scale, ribbon, language);
        const std::string where = std::string(language) + (ribbon ? " ribbon " : " classic ") +
                                  (scale ? std::to_string(scale) + " %" : "automatic");
        EXPECT_EQ(RunAndClose([&] {
                    TBildModulForm* e = BildModulForm();
                    WaitForTheMaximisedWindow(e);
                    if (scale == 0) {
                      EXPECT_EQ(AppContext().ScalePercent, 123);
                    }
                    ExpectOnTheScreen(e, where);
                    ExpectCaptionsWhole(e, where);
                    ExpectNamedControls(e, where);
                    if (ribbon) {
                      // The application menu and its commands, as the user opens it.
                      e->dxRibbon1->ApplicationButton()->click();
                      ASSERT_TRUE(e->dxRibbon1->ApplicationMenu()->isVisible()) << where;
                      EXPECT_TRUE(e->rect().contains(e->dxRibbon1->ApplicationMenu()->geometry())) << where;
                      ExpectCaptionsWhole(e, where + " application menu");
                      QTest::keyClick(e->dxRibbon1->ApplicationMenu(), Qt::Key_Escape);
                      EXPECT_FALSE(e->dxRibbon1->ApplicationMenu()->isVisible()) << where;
                    }
                    // With a picture every tab shows, and the status line describes the picture.
                    e->OpenPicture(picture);
                    QTest::qWait(20);
                    const std::string with = where + " with a picture";
                    ExpectStatusLineWhole(e, with);
                    ExpectEveryTabWhole(e, with);
                    ExpectColumnWhole(e, with);
                    ExpectRedeyeModeOnTheScreen(e, with, byEscape, true);
                  }),
                  0)
            << where;
        if (::testing::Test::HasFailure()) return;  // one configuration's report is enough to read
      }
    }
  }
}

// A picture smaller than the view opens at 99 %, whatever the scale makes of the window.
TEST(EditorWindowOnLargeScreen, ASmallPictureOpensAtItsOwnSize) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  for (int scale : {100, 150, 200}) {
    for (bool ribbon : {false, true}) {
      TempHome home;
      PrepareHome(home, scale, ribbon, "FRANCE");
      const QString picture = home.Home() + "/small.png";
      QImage img(300, 400, QImage::Format_RGB32);
      img.fill(QColor(200, 120, 40));
      ASSERT_EQ(SaveImageFile(img, picture, 75, 24, 4), 1);
      EXPECT_EQ(RunAndClose([&] {
                  TBildModulForm* e = BildModulForm();
                  WaitForTheMaximisedWindow(e);
                  e->OpenPicture(picture);
                  QTest::qWait(20);
                  EXPECT_GE(e->ViewLEADImage->height(), 400) << scale << (ribbon ? " ribbon" : " classic");
                  EXPECT_EQ(e->ZoomTrackBar->value(), 99) << scale << (ribbon ? " ribbon" : " classic");
                  ExpectStatusLineWhole(e, std::to_string(scale) + (ribbon ? " ribbon" : " classic"));
                  // With a picture every tab shows: each of them, the window still on the screen.
                  const std::string where = std::to_string(scale) + (ribbon ? " ribbon" : " classic") + " with a picture";
                  ExpectEveryTabWhole(e, where);
                }),
                0);
    }
  }
}

// A dialog too high for the screen at the scale opens with its title bar and frame on the work
// area, the first time and every time after (some are made anew for each use, some live on).
TEST(EditorWindowOnLargeScreen, DialogsOpenWithTheirTitleBarOnTheScreen) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  TempHome home;
  PrepareHome(home, 200, false, "GERMAN");
  const QString picture = WriteBluePicture(home, QSize(1200, 800));
  ASSERT_FALSE(picture.isEmpty());
  EXPECT_EQ(RunAndClose([&] {
              TBildModulForm* e = BildModulForm();
              WaitForTheMaximisedWindow(e);
              e->OpenPicture(picture);
              QTest::qWait(20);
              // Warping (made for each use) and the preset effects (made once for the run).
              for (int command : {16, 28}) {
                for (const char* time : {"first", "again"}) {
                  TBitBtnNew* button = e->BitBtnNew[command];
                  const std::string what = button->text().toStdString() + ' ' + time;
                  bool seen = false;
                  // Looked at once the command has opened it.
                  QTimer watch;
                  watch.setInterval(20);
                  QObject::connect(&watch, &QTimer::timeout, e, [&] {
                    QWidget* dialog = QApplication::activeModalWidget();
                    if (!dialog || !dialog->isVisible()) return;
                    watch.stop();
                    // Once the window manager has framed and activated it, and it has moved.
                    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog)) << what;
                    EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->frameGeometry() != dialog->geometry(); }, 5000))
                        << what;
                    // The window manager takes a moment to carry out a move asked after its framing.
                    const QRect area = dialog->screen()->availableGeometry();
                    (void)QTest::qWaitFor([&] { return area.contains(dialog->frameGeometry()); }, 2000);
                    const QRect frame = dialog->frameGeometry();
                    EXPECT_TRUE(area.contains(frame)) << what << ": frame at " << frame.x() << ',' << frame.y() << ' '
                                                      << frame.width() << 'x' << frame.height();
                    seen = true;
                    QTest::keyClick(dialog, Qt::Key_Escape);
                    if (auto* d = qobject_cast<QDialog*>(dialog); d && d->isVisible()) d->reject();
                  });
                  watch.start();
                  QTest::mouseClick(button, Qt::LeftButton);
                  watch.stop();
                  EXPECT_TRUE(seen) << what;
                }
              }
            }),
            0);
}

// The ribbon's tab `tab` chosen as the user does: a click on it in the tab row.
void ClickTab(TBildModulForm* e, TRibbonTab* tab) {
  auto* row = e->dxRibbon1->findChild<QTabBar*>(QStringLiteral("RibbonTabBar"));
  ASSERT_TRUE(row);
  const int index = int(e->dxRibbon1->Tabs().indexOf(tab));
  ASSERT_TRUE(row->isTabVisible(index)) << tab->Title().toStdString();
  QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->tabRect(index).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return e->dxRibbon1->ActiveTab() == tab && tab->isVisible(); }))
      << tab->Title().toStdString();
  QTest::qWait(10);
}

// The group captions of the page on show lie whole inside its view and inside the ribbon.
void ExpectGroupCaptionsWhole(TBildModulForm* e, const std::string& where) {
  TRibbonTab* tab = e->dxRibbon1->ActiveTab();
  auto* page = qobject_cast<QScrollArea*>(tab->parentWidget()->parentWidget());
  ASSERT_TRUE(page) << where;
  int captions = 0;
  for (TRibbonGroup* g : tab->findChildren<TRibbonGroup*>()) {
    auto* caption = g->findChild<QLabel*>(QStringLiteral("RibbonGroupCaption"));
    if (!caption || !caption->isVisible()) continue;
    ++captions;
    const QRect inView(caption->mapTo(page->viewport(), QPoint(0, 0)), caption->size());
    const QRect inRibbon(caption->mapTo(e->dxRibbon1, QPoint(0, 0)), caption->size());
    EXPECT_TRUE(inView.top() >= 0 && inView.bottom() < page->viewport()->height() &&
                inRibbon.bottom() < e->dxRibbon1->height())
        << where << ": caption \"" << g->Title().toStdString() << "\" at y "
        << inRibbon.top() << ".." << inRibbon.bottom() << " of a ribbon " << e->dxRibbon1->height()
        << " high, a page view " << page->viewport()->height() << " high";
  }
  EXPECT_GT(captions, 0) << where;
}

// A photo open in the ribbon interface; its text dialog opened from the Effects tab, the pointer
// moved onto the window beside it (the dialog's colour picker looks at what the window draws
// there, the pages not shown yet among it), and left by Esc. Then every tab, clicked in turn,
// shows its group captions whole inside the ribbon. At every scale offered, the languages in turn.
void ExpectRibbonCaptionsWholeAfterTheTextDialog(QSize screen) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), screen);
  QTemporaryDir pictures;
  const QString picture = pictures.filePath("photo.jpg");
  ASSERT_TRUE(MakeSolid(4000, 3000, qRgb(90, 140, 200)).save(picture, "JPEG"));
  int configuration = 0;
  for (int scale : OfferedScales()) {
    const char* language = kLanguages[configuration++ % 5];
    TempHome home;
    PrepareHome(home, scale, true, language);
    const std::string where = std::to_string(screen.width()) + 'x' + std::to_string(screen.height()) + ' ' +
                              language + ' ' + (scale ? std::to_string(scale) + " %" : "automatic");
    EXPECT_EQ(RunAndClose([&] {
                TBildModulForm* e = BildModulForm();
                WaitForTheMaximisedWindow(e);
                e->OpenPicture(picture);
                QTest::qWait(20);
                ClickTab(e, e->dxRibbon1TabBildeffekte);
                QToolButton* addText = e->RibbonButton(QStringLiteral("dxBarLargeButtonText"));
                ASSERT_TRUE(addText && addText->isVisible() && addText->isEnabled()) << where;
                bool looked = false;
                QTimer watch;
                watch.setInterval(20);
                QObject::connect(&watch, &QTimer::timeout, e, [&] {
                  QWidget* dialog = QApplication::activeModalWidget();
                  if (!dialog || !dialog->isVisible() || !QTest::qWaitForWindowActive(dialog)) return;
                  watch.stop();
                  // A spot of the window that the dialog leaves free: the pointer goes there.
                  const QRect covered = dialog->frameGeometry();
                  QPoint spot(-1, -1);
                  for (int y = e->height() - 8; y > 0 && spot.x() < 0; y -= 16)
                    for (int x = 8; x < e->width(); x += 16) {
                      const QPoint p = e->mapToGlobal(QPoint(x, y));
                      if (covered.contains(p) || !QApplication::widgetAt(p) || QApplication::widgetAt(p)->window() != e)
                        continue;
                      spot = p;
                      break;
                    }
                  auto* picker = dialog->findChild<ThkColorPicker*>();
                  EXPECT_TRUE(picker && picker->Enabled()) << where << ": the text dialog picks no colour";
                  if (spot.x() >= 0 && picker) {
                    QCursor::setPos(spot);
                    int looks = 0;
                    const QMetaObject::Connection counting =
                        QObject::connect(picker, &ThkColorPicker::Timer, [&] { ++looks; });
                    EXPECT_TRUE(QTest::qWaitFor([&] { return looks >= 3; })) << where << ": the picker never looked";
                    QObject::disconnect(counting);
                    looked = true;
                  }
                  Press(Qt::Key_Escape);
                });
                watch.start();
                QTest::mouseClick(addText, Qt::LeftButton);
                watch.stop();
                EXPECT_TRUE(looked) << where << ": the text dialog left no spot of the window free";
                EXPECT_FALSE(QApplication::activeModalWidget()) << where << ": Esc left the text dialog open";
                for (TRibbonTab* tab : e->dxRibbon1->Tabs()) {
                  if (!tab->TabVisible()) continue;
                  ClickTab(e, tab);
                  const std::string here = where + " after the text dialog, tab " + tab->Title().toStdString();
                  ExpectGroupCaptionsWhole(e, here);
                  ExpectOnTheScreen(e, here);
                }
              }),
              0)
        << where;
    if (::testing::Test::HasFailure()) return;  // one configuration's report is enough to read
  }
}

// At 200 %: the crop dialog's instructions in a balloon at the dialog's scale, lying beside its
// controls (the zoom bar's buttons above the crop button, the cancel button below it), and the
// hints of the window at the interface's scale.
TEST(EditorWindowOnLargeScreen, HintsTakeTheScaleAndTheCropBalloonCoversNoControl) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  TempHome home;
  PrepareHome(home, 200, false, "ENGLISH");
  const QString picture = WriteBluePicture(home, QSize(1200, 800));
  ASSERT_FALSE(picture.isEmpty());
  EXPECT_EQ(RunAndClose([&] {
              TBildModulForm* e = BildModulForm();
              WaitForTheMaximisedWindow(e);
              const double base = QApplication::font().pointSizeF();
              EXPECT_NEAR(QToolTip::font().pointSizeF(), base * 2, 0.6) << "the window's hints";
              e->OpenPicture(picture);
              QTest::qWait(20);
              bool seen = false;
              QTimer watch;
              watch.setInterval(20);
              QObject::connect(&watch, &QTimer::timeout, e, [&] {
                auto* crop = qobject_cast<TCropForm*>(QApplication::activeModalWidget());
                if (!crop || !crop->isVisible()) return;
                watch.stop();
                seen = true;
                TBalloonHint* balloon = crop->JvBalloonHint1;
                EXPECT_TRUE(QTest::qWaitForWindowActive(crop));
                EXPECT_TRUE(QTest::qWaitFor([&] { return balloon->isVisible(); }, 5000)) << "no instructions shown";
                // Once the window manager has maximised the dialog and the balloon has followed.
                QRect last;
                QTest::qWaitFor([&] {
                  const bool still = balloon->geometry() == last && (crop->windowState() & Qt::WindowMaximized);
                  last = balloon->geometry();
                  QTest::qWait(100);
                  return still && balloon->geometry() == last;
                }, 5000);
                EXPECT_GT(crop->AppliedScalePercent(), 100);
                EXPECT_NEAR(balloon->font().pointSizeF(), base * crop->AppliedScalePercent() / 100.0, 0.6)
                    << "the balloon's text at " << crop->AppliedScalePercent() << " %";
                const QRect shown(balloon->mapToGlobal(QPoint(0, 0)), balloon->size());
                for (QWidget* w : crop->findChildren<QWidget*>()) {
                  if (w->isWindow() || !Seen(w) || w->focusPolicy() == Qt::NoFocus || w == balloon->Anchor()) continue;
                  const QRect control(w->mapToGlobal(QPoint(0, 0)), w->size());
                  EXPECT_FALSE(shown.intersects(control)) << "the balloon covers " << Name(w);
                }
                // It still points at the crop button.
                const QRect anchor(crop->AusfuehrenBitBtn->mapToGlobal(QPoint(0, 0)), crop->AusfuehrenBitBtn->size());
                EXPECT_TRUE(shown.adjusted(-2, -2, 2, 2).intersects(anchor)) << "the balloon does not reach the crop button";
                crop->AbortZuschneidenBitBtn->click();
              });
              watch.start();
              QTest::mouseClick(e->BitBtnNew[7], Qt::LeftButton);
              watch.stop();
              EXPECT_TRUE(seen) << "the crop dialog did not open";
            }),
            0);
}

// On a screen of `screen`, at every scale the scale dialog offers and in both interfaces (at the
// automatic scale, `automatic` percent there, in every language; at the others in German or
// French): the window on the screen with its captions whole (at the automatic scale), the classic
// tool bars whole, the whole command column in its place (nothing reached only by scrolling, no
// text smaller than at 100 %), and the red-eye mode on the screen.
void ExpectTheWindowFitsTheScreen(QSize screen, int automatic) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), screen);
  const std::string size = std::to_string(screen.width()) + 'x' + std::to_string(screen.height());
  int configuration = 0;
  for (int scale : OfferedScales()) {
    for (bool ribbon : {false, true}) {
      for (int index = 0; index < 5; ++index) {
        const char* language = kLanguages[index];
        // German and French, the longest captions, change interfaces from one scale to the next.
        if (scale != 0 && index != ((scale / 10 + ribbon) % 2 ? 4 : 0)) continue;
        const bool byEscape = ++configuration % 2 == 0;
        TempHome home;
        PrepareHome(home, scale, ribbon, language);
        const QString picture = WriteBluePicture(home, QSize(1200, 800));
        ASSERT_FALSE(picture.isEmpty());
        const std::string where = size + ' ' + language + (ribbon ? " ribbon " : " classic ") +
                                  (scale ? std::to_string(scale) + " %" : "automatic");
        // The main brand's window, with the banner over its tool bars.
        EXPECT_EQ(RunEditor({NameTheMainBrand, [&] {
                    TBildModulForm* e = BildModulForm();
                    WaitForTheMaximisedWindow(e);
                    EXPECT_EQ(AppContext().ScalePercent, scale ? scale : automatic) << where;
                    EXPECT_EQ(e->LogoPanel->isVisible(), !ribbon) << where;
                    if (scale == 0) ExpectEveryTabWhole(e, where);
                    // Classic: every command of the tool bars shows, none behind a chevron.
                    else if (!ribbon) ExpectOnTheScreen(e, where);
                    ExpectColumnWhole(e, where);
                    e->OpenPicture(picture);
                    QTest::qWait(20);
                    ExpectStatusLineWhole(e, where + " with a picture");
                    ExpectRedeyeModeOnTheScreen(e, where + " with a picture", byEscape, scale == 0);
                  }, false}),
                  0)
            << where;
        if (::testing::Test::HasFailure()) return;  // one configuration's report is enough to read
      }
    }
  }
}

TEST(EditorWindowOnSmallScreen, TheColumnFitsA1280x720Screen) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen(QSize(1280, 720));
  ExpectTheWindowFitsTheScreen(QSize(1280, 720), 100);
}

TEST(EditorWindowOnSmallScreen, TheColumnFitsA1366x768Screen) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen(QSize(1366, 768));
  ExpectTheWindowFitsTheScreen(QSize(1366, 768), 100);
}

// The wheel over the red-eye panel where its page scrolls (German, 200 %, a small notebook), the
// pointer resting anywhere on it: the page scrolls down to "Done - Back" and up again, and neither
// the list nor a slider that comes to lie under the pointer takes the wheel; a slider the keys gave
// the focus takes it.
TEST(EditorWindowOnSmallScreen, TheWheelOverTheRedeyePanelScrollsItsPage) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen(QSize(1280, 720));
  TempHome home;
  PrepareHome(home, 200, false, "GERMAN");
  const QString picture = WriteBluePicture(home, QSize(1200, 800));
  ASSERT_FALSE(picture.isEmpty());
  EXPECT_EQ(RunEditor({NameTheMainBrand, [&] {
              TBildModulForm* e = BildModulForm();
              WaitForTheMaximisedWindow(e);
              e->OpenPicture(picture);
              QTest::qWait(20);
              e->Dialogs.Exec = [](QDialog*) { return TSaveWizzard::DontSave; };  // the close leaves without saving
              QTest::mouseClick(e->BitBtnNew[18], Qt::LeftButton);
              ASSERT_TRUE(e->RedeyeMode);
              QTest::qWait(50);
              auto* scroll = e->RedeyePanel->findChild<QScrollArea*>();
              ASSERT_TRUE(scroll);
              QScrollBar* bar = scroll->verticalScrollBar();
              ASSERT_GT(bar->maximum(), 0) << "the page is " << scroll->widget()->height() << " high in a view "
                                           << scroll->viewport()->height() << " high";
              QWidget* view = scroll->viewport();
              // Notches of the wheel as the window system hands them to the window, the pointer at
              // `at` in the page's view.
              const auto turn = [&](QPoint at, int notches) {
                const QPoint global = view->mapToGlobal(at);
                const QPoint local = e->windowHandle()->mapFromGlobal(global);
                for (int i = 0; i < std::abs(notches); ++i) {
                  QWindowSystemInterface::handleWheelEvent(e->windowHandle(), local, global, QPoint(),
                                                           QPoint(0, notches < 0 ? -120 : 120));
                  QWindowSystemInterface::flushWindowSystemEvents();
                  QCoreApplication::processEvents();
                }
              };
              const auto values = [&] {
                return std::tuple(e->EyeColorComboBox->currentIndex(), e->ThersholdTrackBar->value(),
                                  e->LighnessTrackBar->value());
              };
              const auto before = values();
              const auto shownWhole = [&](QWidget* w) {
                return view->rect().contains(QRect(w->mapTo(view, QPoint(0, 0)), w->size()));
              };
              for (int y = 10; y < view->height() - 10; y += 20) {
                const std::string where = "the pointer " + std::to_string(y) + " px down the panel";
                turn(QPoint(view->width() / 2, y), -15);
                EXPECT_EQ(values(), before) << where << ", 15 notches down";
                EXPECT_EQ(bar->value(), bar->maximum()) << where;
                EXPECT_TRUE(shownWhole(e->RoteAugenZurueckBitBtn)) << where;
                turn(QPoint(view->width() / 2, y), 15);
                EXPECT_EQ(values(), before) << where << ", 15 notches up";
                EXPECT_EQ(bar->value(), 0) << where;
                if (::testing::Test::HasFailure()) return;
              }
              // Tab from the view to the threshold's slider: over it, the wheel moves it.
              e->ViewLEADImage->setFocus(Qt::MouseFocusReason);
              for (int i = 0; i < 20 && QApplication::focusWidget() != e->ThersholdTrackBar; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
              ASSERT_EQ(QApplication::focusWidget(), e->ThersholdTrackBar);
              const int threshold = e->ThersholdTrackBar->value();
              const int scrolled = bar->value();
              turn(e->ThersholdTrackBar->mapTo(view, e->ThersholdTrackBar->rect().center()), 1);
              EXPECT_GT(e->ThersholdTrackBar->value(), threshold);
              EXPECT_EQ(bar->value(), scrolled);
            }, false}),
            0);
}

TEST(EditorWindowOnLargeScreen, TheColumnAndTheRedeyeModeFitA1920x1080Screen) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen(QSize(1920, 1080));
  ExpectTheWindowFitsTheScreen(QSize(1920, 1080), 129);
}

TEST(EditorWindowOnLargeScreen, RibbonCaptionsStayWholeAfterTheTextDialog) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  ExpectRibbonCaptionsWholeAfterTheTextDialog(QSize(1600, 1000));
}

TEST(EditorWindowOnSmallScreen, RibbonCaptionsStayWholeAfterTheTextDialogOn1366x768) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen(QSize(1366, 768));
  ExpectRibbonCaptionsWholeAfterTheTextDialog(QSize(1366, 768));
}

// An expert tool comes up maximised, its buttons on the screen, also when the window manager has
// put the window on the screen before the tool's first look at its state: the tool's own program
// is held back (in a call queued before the tool's activation) until the X server shows the window.
TEST(EditorWindowOnLargeScreen, AnExpertToolComesUpMaximisedWhateverTheWindowManagersPace) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  TempHome home;
  PrepareHome(home, 0, false, "GERMAN");
  const QString picture = WriteBluePicture(home, QSize(1200, 800));
  ASSERT_FALSE(picture.isEmpty());
  // Holds the program back once the histogram is shown, before anything else it queued runs.
  struct HoldBack : QObject {
    bool mapped = false;
    bool eventFilter(QObject* watched, QEvent* e) override {
      if (e->type() == QEvent::Show) {
        auto* w = static_cast<QWidget*>(watched);
        QMetaObject::invokeMethod(qApp, [this, w] { mapped = WaitUntilMappedOnTheServer(w); }, Qt::QueuedConnection);
      }
      return false;
    }
  } hold;
  EXPECT_EQ(RunAndClose([&] {
              TBildModulForm* e = BildModulForm();
              WaitForTheMaximisedWindow(e);
              e->OpenPicture(picture);
              QTest::qWait(20);
              THistogrammForm* histogram = HistogrammForm();
              histogram->installEventFilter(&hold);
              bool picked = false, seen = false;
              QTimer watch;
              watch.setInterval(20);
              QObject::connect(&watch, &QTimer::timeout, e, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                if (auto* chooser = qobject_cast<TSeletctExpertEffectsForm*>(dialog)) {
                  if (seen) {
                    static_cast<QDialog*>(chooser)->reject();
                  } else if (!picked) {
                    // The histogram's card, clicked from the event loop as the user's click comes.
                    picked = true;
                    QCheckBox* card = chooser->CardCheckBoxes[7];
                    QTimer::singleShot(0, card, [card] { card->click(); });
                  }
                  return;
                }
                if (dialog != histogram || !histogram->isVisible()) return;
                watch.stop();
                EXPECT_TRUE(hold.mapped);
                const QRect area = histogram->screen()->availableGeometry();
                EXPECT_TRUE(QTest::qWaitFor([&] { return histogram->frameGeometry() == area; }, 5000))
                    << "the histogram at " << histogram->frameGeometry().width() << 'x'
                    << histogram->frameGeometry().height();
                EXPECT_TRUE(histogram->isMaximized());
                for (QWidget* b : {static_cast<QWidget*>(histogram->SaveBitBtn), static_cast<QWidget*>(histogram->EinpassenBitBtn)})
                  EXPECT_TRUE(area.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << Name(b);
                seen = true;
                static_cast<QDialog*>(histogram)->reject();
                watch.start();
              });
              watch.start();
              QTest::mouseClick(e->BitBtnNew[30], Qt::LeftButton);
              watch.stop();
              histogram->removeEventFilter(&hold);
              EXPECT_TRUE(seen);
            }),
            0);
}

// No mail program, "Send e-mail": the editor goes out of the way for the mail program and comes
// back maximised once the mail program failed at once, also when the window manager minimises it
// late. The window manager is stopped from the module's end, before the editor asks to be
// minimised, and goes on at the first event the editor handles after that.
TEST(EditorWindowOnLargeScreen, TheEditorComesBackAfterAMailProgramThatFailedAtOnce) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  TempHome home;
  PrepareHome(home, 0, false, "GERMAN");
  const QString picture = WriteBluePicture(home, QSize(800, 600));
  ASSERT_FALSE(picture.isEmpty());
  QStringList messages;
  SetMessageDialogResponder([&](const MessageDialogRequest& r) {
    messages << r.message;
    return 1;
  });
  const MailRunner runner = SetMailRunner([](const QString&, const QStringList&) { return -1; });
  EXPECT_EQ(RunAndClose([&] {
              TBildModulForm* e = BildModulForm();
              WaitForTheMaximisedWindow(e);
              e->OpenPicture(picture);
              QTest::qWait(20);
              e->Dialogs.Exec = [&](QDialog* d) {
                auto* module = qobject_cast<TPrintModulForm*>(d);
                if (!module) return 2;
                module->AskOutput = [](int) { return QStringLiteral("PDF"); };
                module->EmailEdit->setText("anna@example.org");
                module->GalleryNextGrid->SetTicked(0, true);
                module->PrintBitBtnClick();
                // The editor asks to be minimised next.
                PauseWindowManager();
                QMetaObject::invokeMethod(qApp, [] { ResumeWindowManager(); }, Qt::QueuedConnection);
                return module->result();
              };
              e->findChild<QAction*>("BilderperEMailversenden1")->trigger();
              ResumeWindowManager();
              // The window manager has carried out every request of the command.
              ASSERT_TRUE(WaitForTheWindowManager());
              EXPECT_EQ(messages.size(), 1);
              const QRect area = e->screen()->availableGeometry();
              // On the screen as the X server has it now, and so in the window's own state.
              const auto shown = [e] { return WaitUntilMappedOnTheServer(e, 0); };
              EXPECT_TRUE(QTest::qWaitFor([&] {
                return shown() && !e->isMinimized() && e->frameGeometry() == area;
              }, 5000)) << "the editor " << (e->isMinimized() ? "minimised" : "not minimised")
                        << (shown() ? ", on the screen" : ", off the screen");
            }),
            0);
  SetMailRunner(runner);
  SetMessageDialogResponder({});
}

// The menu's keys work in both interfaces: the ribbon hides the menu bar, not its keys.
TEST(EditorWindowOnLargeScreen, MenuKeysInBothInterfaces) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  // Each key reaches its command; the command's own work is not what is tested here.
  struct Catch : QObject {
    int shortcuts = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() != QEvent::Shortcut) return false;
      ++shortcuts;
      return true;
    }
  };
  for (bool ribbon : {false, true}) {
    TempHome home;
    PrepareHome(home, 100, ribbon, "GERMAN");
    EXPECT_EQ(RunAndClose([&] {
                TBildModulForm* e = BildModulForm();
                e->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(e));
                const std::pair<QKeyCombination, QAction*> keys[] = {
                    {Qt::CTRL | Qt::Key_O, e->Bilderffen1},
                    {Qt::CTRL | Qt::Key_S, e->Bilderseriespeichern1},
                    {Qt::CTRL | Qt::Key_Z, e->Bearbeitungrckgnig1},
                    {Qt::ALT | Qt::Key_F4, e->Programmbeenden1}};
                for (const auto& [key, action] : keys) {
                  Catch caught;
                  action->setEnabled(true);  // without a picture saving and undoing wait
                  action->installEventFilter(&caught);
                  QTest::keyClick(e, key.key(), key.keyboardModifiers());
                  action->removeEventFilter(&caught);
                  EXPECT_EQ(caught.shortcuts, 1) << (ribbon ? "ribbon " : "classic ")
                                                 << QKeySequence(key).toString().toStdString();
                }
              }),
              0);
  }
}

}  // namespace
