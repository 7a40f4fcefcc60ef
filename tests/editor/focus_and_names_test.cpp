// The editor window by keys and through what a screen reader reads, on the desktop screen: where
// the focus is after a command, the order Tab walks the command column and the tool bars in, no
// two controls that read alike in either interface, the ribbon's tab row by Alt and F10, menus by
// Home and End and the drop-down menus' first entry, the focus frame of a slider, a radio group
// entered by Tab, and the text dialog's default text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "EditorRun.h"
#include "ScreenReaderRoles.h"
#include "editor/fBildModul.h"
#include "editor/fCrop.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/TLEADImage.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/DesktopScreen.h"
#include "support/KeyPresses.h"
#include "support/TempHome.h"
#include "tools/compose/fText.h"

namespace {

std::string Text(const QString& s) { return s.toStdString(); }

std::string NameOf(const QWidget* w) {
  if (!w) return "nothing";
  return Text(w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName());
}

// What a screen reader reads as the name of `o`.
QString SpokenName(QObject* o) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
  return iface ? iface->text(QAccessible::Name) : QString();
}

// Runs `then` from the event loop once `ready` holds, while the caller goes on into the loop of a
// menu or a dialog it opens; `ran` tells afterwards whether it came to run.
class WhenReady {
 public:
  WhenReady(std::function<bool()> ready, std::function<void()> then) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this, ready, then] {
      if (!ready()) {
        if (waited_.elapsed() > 10000) timer_.stop();
        return;
      }
      timer_.stop();
      ran_ = true;
      then();
    });
    waited_.start();
    timer_.start();
  }
  bool Ran() const { return ran_; }

 private:
  QTimer timer_;
  QElapsedTimer waited_;
  bool ran_ = false;
};

// The active modal window once a control of it has the focus.
template <class Form>
Form* ActiveModal() {
  auto* modal = qobject_cast<Form*>(QApplication::activeModalWidget());
  return modal && QApplication::activeWindow() == modal && QApplication::focusWidget() &&
                 modal->isAncestorOf(QApplication::focusWidget())
             ? modal
             : nullptr;
}

QString WritePicture(const TempHome& home) {
  QImage picture(320, 240, QImage::Format_RGB32);
  picture.fill(QColor(120, 160, 200));
  for (int y = 60; y < 180; ++y)
    for (int x = 80; x < 200; ++x) picture.setPixel(x, y, qRgb(230, 200, 40));
  const QString path = home.WriteFile("pictures/harbour.png", {});
  EXPECT_EQ(SaveImageFile(picture, path, 75, 24, 4), 1);
  return path;
}

// Runs the editor in the interface and language asked for, with a picture open and the window
// active, and `body` while it shows.
void WithEditor(bool ribbon, const char* language, const std::function<void(TBildModulForm*)>& body) {
  TempHome home;
  PrepareEditorHome(home, ribbon, language);
  const QString picture = WritePicture(home);
  // The picture changed by the commands is not saved at the close.
  SetMessageDialogResponder([](const MessageDialogRequest&) { return int(mrNo); });
  // A road that waits in vain says where it stands and ends the run, instead of holding it.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    ADD_FAILURE() << "the road waits in vain: popup " << NameOf(QApplication::activePopupWidget()) << ", modal "
                  << NameOf(QApplication::activeModalWidget()) << ", focus " << NameOf(QApplication::focusWidget());
    std::fflush(stdout);
    std::_Exit(3);
  });
  watchdog.start(120000);
  EXPECT_EQ(RunAndClose([&] {
              TBildModulForm* e = BildModulForm();
              e->activateWindow();
              ASSERT_TRUE(QTest::qWaitForWindowActive(e));
              e->OpenPicture(picture);
              ASSERT_EQ(e->FileListBox->Count(), 1);
              ASSERT_TRUE(QTest::qWaitFor([e] { return QApplication::activeWindow() == e && QApplication::focusWidget(); }));
              body(e);
              // What the commands changed is not saved: the close asks nothing.
              e->Session().PictureModified = false;
            }),
            0);
  SetMessageDialogResponder({});
}

// True once the focus is on `w`, in the active window: after a dialog the window manager gives the
// window back in its own time.
bool FocusComesTo(const QWidget* w) {
  return QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }, 20000);
}

// Gives `w` the focus as the keys do.
void FocusByKeys(QWidget* w) {
  w->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->hasFocus(); })) << NameOf(w);
}

// --- Where the focus is after a command ------------------------------------------------------

// A command run from its button by keys leaves the focus on that button: one that changes the
// picture at once (from the rotation button's menu), one with a dialog answered by Return, and
// Ctrl+Z afterwards.
TEST(FocusAfterCommands, StaysOnTheCommandsButton) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  WithEditor(false, "ENGLISH", [](TBildModulForm* e) {
    // The rotation button drops its menu; its first entry turns the picture.
    QAbstractButton* rotate = e->BitBtnNewDrehen;
    FocusByKeys(rotate);
    const QImage before = e->ViewLEADImage->Bitmap();
    WhenReady menu([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, [] {
      auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!open->activeAction()) {
        ADD_FAILURE() << "the rotation menu opens on no entry";
        open->close();
        return;
      }
      Press(Qt::Key_Return);
    });
    Press(Qt::Key_Space);
    ASSERT_TRUE(menu.Ran()) << "the rotation button's menu does not open";
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->ViewLEADImage->Bitmap().size() != before.size(); }))
        << "the picture was not turned";
    EXPECT_TRUE(FocusComesTo(rotate)) << "after turning: " << NameOf(QApplication::focusWidget());

    Press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->ViewLEADImage->Bitmap().size() == before.size(); }))
        << "Ctrl+Z did not undo";
    EXPECT_TRUE(FocusComesTo(rotate)) << "after Ctrl+Z: " << NameOf(QApplication::focusWidget());

    // A dialog's command: Space opens it, Return is its OK.
    QAbstractButton* colour = e->BitBtnNew[12];
    ASSERT_TRUE(colour->isVisible() && colour->isEnabled());
    FocusByKeys(colour);
    WhenReady dialog([] { return ActiveModal<QDialog>() != nullptr; },
                     [] { Press(Qt::Key_Return); });
    Press(Qt::Key_Space);
    ASSERT_TRUE(dialog.Ran()) << "the colour correction does not open";
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(FocusComesTo(colour)) << "after the dialog: " << NameOf(QApplication::focusWidget());
  });
}

// In the ribbon: a command run by keys from a page keeps the focus on its button, and after it
// and Ctrl+Z one Alt or F10 reaches the tab row (not the control the keys came from).
TEST(FocusAfterCommands, RibbonCommandThenAltOrF10ReachesTheTabRow) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  for (Qt::Key menuKey : {Qt::Key_F10, Qt::Key_Alt}) {
    const std::string key = QKeySequence(menuKey).toString().toStdString();
    WithEditor(true, "ENGLISH", [&](TBildModulForm* e) {
      auto* tabRow = e->dxRibbon1->findChild<QTabBar*>("RibbonTabBar");
      ASSERT_NE(tabRow, nullptr);
      // The picture list had the focus when the keys first went to the ribbon.
      FocusByKeys(e->FileListBox);
      Press(menuKey);
      ASSERT_EQ(QApplication::focusWidget(), tabRow) << key;
      while (e->dxRibbon1->ActiveTab() != e->dxRibbon1TabBildrotation && tabRow->currentIndex() < tabRow->count() - 1)
        Press(Qt::Key_Right);
      ASSERT_EQ(e->dxRibbon1->ActiveTab(), e->dxRibbon1TabBildrotation) << key;
      Press(Qt::Key_Down);
      QWidget* button = QApplication::focusWidget();
      ASSERT_TRUE(qobject_cast<TRibbonLargeButton*>(button)) << key << ": " << NameOf(button);
      const QImage before = e->ViewLEADImage->Bitmap();
      Press(Qt::Key_Return);
      QTest::qWait(50);
      ASSERT_NE(e->ViewLEADImage->Bitmap(), before) << key << ": " << NameOf(button) << " changed nothing";
      EXPECT_EQ(QApplication::focusWidget(), button) << key << ": after the command " << NameOf(QApplication::focusWidget());
      Press(Qt::Key_Z, Qt::ControlModifier);
      QTest::qWait(50);
      EXPECT_EQ(QApplication::focusWidget(), button) << key << ": after Ctrl+Z " << NameOf(QApplication::focusWidget());
      Press(menuKey);
      EXPECT_EQ(QApplication::focusWidget(), tabRow) << key << " reaches " << NameOf(QApplication::focusWidget());
    });
  }
}

// The tab row is read as a row of tabs by its own name, each tab by its caption, the current one
// selected, whichever tab is current.
TEST(RibbonReading, TabRowAndTabs) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  struct Case {
    const char* language;
    const char* rowName;
  };
  for (const Case c : {Case{"ENGLISH", "Ribbon tabs"}, Case{"GERMAN", "Registerkarten"}}) {
    const char* language = c.language;
    const QString rowName = QString::fromUtf8(c.rowName);
    WithEditor(true, language, [&](TBildModulForm* e) {
      auto* tabRow = e->dxRibbon1->findChild<QTabBar*>("RibbonTabBar");
      ASSERT_NE(tabRow, nullptr);
      const QList<TRibbonTab*> tabs = e->dxRibbon1->Tabs();
      for (int current = 0; current < tabs.size(); ++current) {
        if (!tabs[current]->TabVisible()) continue;
        e->dxRibbon1->SetActiveTab(tabs[current]);
        QAccessibleInterface* row = QAccessible::queryAccessibleInterface(tabRow);
        ASSERT_NE(row, nullptr);
        const std::string where = std::string(language) + ", " + Text(tabs[current]->Title()) + " current";
        EXPECT_EQ(Text(row->text(QAccessible::Name)), Text(rowName)) << where;
        EXPECT_EQ(row->role(), QAccessible::PageTabList) << where;
        ASSERT_EQ(row->childCount(), tabs.size()) << where;
        for (int i = 0; i < tabs.size(); ++i) {
          QAccessibleInterface* tab = row->child(i);
          ASSERT_NE(tab, nullptr) << where;
          EXPECT_EQ(tab->role(), QAccessible::PageTab) << where;
          EXPECT_EQ(Text(tab->text(QAccessible::Name)), Text(tabs[i]->Title())) << where;
          EXPECT_EQ(bool(tab->state().selected), i == current) << where << ", tab " << Text(tabs[i]->Title());
          EXPECT_EQ(bool(tab->state().invisible), !tabs[i]->TabVisible()) << where << ", tab " << Text(tabs[i]->Title());
          EXPECT_EQ(row->indexOfChild(tab), i) << where;
        }
      }
      // The application button keeps its own name, apart from the row's.
      EXPECT_NE(SpokenName(e->dxRibbon1->ApplicationButton()), rowName);
    });
  }
}

// --- Reading order ----------------------------------------------------------------------------

// Tab walks the command column and the tool bars as they show: down the column, left to right
// along each bar.
TEST(ReadingOrder, TabFollowsTheScreen) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  WithEditor(false, "ENGLISH", [](TBildModulForm* e) {
    const std::pair<QWidget*, bool> areas[] = {
        {e->EffectButtonsPanel, true}, {e->BefehlToolBar, false}, {e->SymbolToolBar, false}};
    for (const auto& areaAndWay : areas) {
      QWidget* area = areaAndWay.first;
      const bool downwards = areaAndWay.second;
      QList<QWidget*> stops;
      for (QAbstractButton* b : area->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus)) stops << b;
      ASSERT_GT(stops.size(), 1) << NameOf(area);
      // The first stop on the screen, then Tab through the area.
      const auto place = [area, downwards](const QWidget* w) {
        const QPoint p = w->mapTo(area->window(), QPoint());
        return downwards ? std::pair{p.y(), p.x()} : std::pair{p.x(), p.y()};
      };
      QWidget* first = *std::min_element(stops.begin(), stops.end(),
                                         [&](const QWidget* a, const QWidget* b) { return place(a) < place(b); });
      FocusByKeys(first);
      QList<QWidget*> visited{first};
      for (int i = 0; i < 2 * stops.size(); ++i) {
        Press(Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || !area->isAncestorOf(now)) break;
        visited << now;
      }
      EXPECT_EQ(visited.size(), stops.size()) << NameOf(area) << ": Tab leaves before it visited every button";
      for (int i = 1; i < visited.size(); ++i)
        EXPECT_LT(place(visited[i - 1]), place(visited[i]))
            << NameOf(area) << ": Tab goes from " << NameOf(visited[i - 1]) << " to " << NameOf(visited[i]);
    }
  });
}

// --- The window's names -----------------------------------------------------------------------

// What the showing controls of the window read, as a screen reader walking its tree meets them:
// each control a user presses, fills or chooses (tabs too) that shows, with its name.
void CollectShowingControls(QAccessibleInterface* a, QList<std::pair<QString, std::string>>& controls, int depth = 0) {
  if (!a || depth > 40 || a->state().invisible) return;
  if (IsControl(a->role())) {
    const QString name = a->text(QAccessible::Name).simplified();
    QObject* o = a->object();
    const QString what = o && !o->objectName().isEmpty() ? o->objectName() : QStringLiteral("a tab");
    if (!name.isEmpty()) controls.append({name, Text(what)});
  }
  for (int i = 0; i < a->childCount(); ++i) CollectShowingControls(a->child(i), controls, depth + 1);
}

// No two showing controls of the window read alike, in both interfaces and every language: in the
// classic interface and its red-eye mode, and in the ribbon interface on each of its tabs. A tool
// bar's button that stands for a command of the column has the bar's title in front, a ribbon
// page's button its group's title; the ribbon's application button is not named like a tab.
TEST(WindowNames, ControlsReadApartInBothInterfaces) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  struct Case {
    const char* language;
    const char* barTitle;
  };
  const Case cases[] = {{"GERMAN", "Symbolleiste"}, {"ENGLISH", "Tool bar"}, {"SPAIN", "Barra de herramientas"},
                        {"ITALIAN", "Barra degli strumenti"}, {"FRANCE", "Barre d'outils"}};
  for (bool ribbon : {false, true}) {
    for (const Case& c : cases) {
      const char* language = c.language;
      WithEditor(ribbon, language, [&](TBildModulForm* e) {
        const auto expectApart = [&](const std::string& where) {
          QList<std::pair<QString, std::string>> controls;
          CollectShowingControls(QAccessible::queryAccessibleInterface(e), controls);
          EXPECT_GT(controls.size(), 20) << language << ' ' << where;
          QHash<QString, std::string> seen;  // name -> control
          for (const auto& [name, what] : controls) {
            EXPECT_FALSE(seen.contains(name)) << language << ' ' << where << ": " << what << " and " << seen.value(name)
                                              << " both read \"" << Text(name) << '"';
            seen.insert(name, what);
          }
        };
        if (!ribbon) {
          const QString barTitle = QString::fromUtf8(c.barTitle);
          EXPECT_EQ(Text(SpokenName(e->SymbolToolBar)), Text(barTitle)) << language;
          for (int n : {1, 12, 18})
            EXPECT_EQ(Text(SpokenName(e->EffectToolButton[n])), Text(barTitle + ": " + MessageText(e->BitBtnNew[n]->text())))
                << language;
          expectApart("classic interface");
          e->BitBtnNew[18]->click();  // the red-eye mode: its panel in place of the column
          ASSERT_TRUE(QTest::qWaitFor([e] { return !e->EffectsPanel->isVisible(); })) << language;
          expectApart("red-eye mode");
          e->LeaveRedeyeMode();
          return;
        }
        ASSERT_TRUE(e->EffectsPanel->isVisible()) << language << ": the column shows beside the ribbon";
        // The text command's button on the Effects tab reads its group's title before the column's caption.
        QToolButton* text = e->RibbonButton(QStringLiteral("dxBarLargeButtonText"));
        const auto* group = qobject_cast<TRibbonGroup*>(text->parentWidget());
        ASSERT_TRUE(group) << language;
        EXPECT_EQ(Text(SpokenName(text)), Text(group->Title() + ": " + MessageText(e->BitBtnNew[15]->text()))) << language;
        auto* row = e->dxRibbon1->findChild<QTabBar*>(QStringLiteral("RibbonTabBar"));
        ASSERT_TRUE(row) << language;
        for (int i = 0; i < row->count(); ++i) {
          if (!row->isTabVisible(i)) continue;
          QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->tabRect(i).center());
          ASSERT_TRUE(QTest::qWaitFor([&] { return e->dxRibbon1->ActiveTab() == e->dxRibbon1->Tabs().at(i); })) << language;
          expectApart("ribbon tab " + Text(row->tabText(i)));
        }
      });
      if (::testing::Test::HasFailure()) return;  // one configuration's report is enough to read
    }
  }
}

// --- Menus by keys ----------------------------------------------------------------------------

// Home and End go to the first and last entry of an open menu; Return then runs that one.
TEST(MenuEntryKeys, HomeAndEndGoToTheFirstAndLastEntry) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  WithEditor(false, "ENGLISH", [](TBildModulForm* e) {
    for (QMenu* menu : {e->Datei1, e->Einstellungen1, e->Rotation1}) {
      const QString title = MessageText(menu->title());
      QAction* first = nullptr;
      QAction* last = nullptr;
      for (QAction* a : menu->actions())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
          if (!first) first = a;
          last = a;
        }
      ASSERT_TRUE(first && last && first != last) << Text(title);
      e->MainMenu1->setActiveAction(menu->menuAction());
      ASSERT_TRUE(QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; })) << Text(title);
      Press(Qt::Key_End);
      EXPECT_EQ(menu->activeAction(), last) << Text(title) << ": End";
      Press(Qt::Key_Home);
      EXPECT_EQ(menu->activeAction(), first) << Text(title) << ": Home";
      Press(Qt::Key_End);
      EXPECT_EQ(menu->activeAction(), last) << Text(title) << ": End after Home";
      Press(Qt::Key_Escape);
      if (e->MainMenu1->activeAction()) Press(Qt::Key_Escape);
    }
  });
}

// A button's drop-down menu opens on its first entry, and is read by the button's name: the
// rotation and flip buttons of the column and the open button's history.
TEST(MenuEntryKeys, DropDownMenuOpensOnItsFirstEntryNamedByItsButton) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  WithEditor(false, "ENGLISH", [](TBildModulForm* e) {
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             e->BitBtnNewDrehen, e->BitBtnNewSpiegeln, e->OpenOneSpeedButton}) {
      ASSERT_TRUE(button && button->isVisible() && button->isEnabled());
      FocusByKeys(button);
      QString name;
      QAction* active = nullptr;
      QAction* first = nullptr;
      WhenReady open([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
                     [&] {
                       auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                       name = SpokenName(menu);
                       active = menu->activeAction();
                       for (QAction* a : menu->actions())
                         if (!first && a->isVisible() && a->isEnabled() && !a->isSeparator()) first = a;
                       menu->close();
                     });
      Press(Qt::Key_Space);
      ASSERT_TRUE(QTest::qWaitFor([&] { return open.Ran(); })) << NameOf(button) << ": no menu opens";
      ASSERT_NE(first, nullptr) << NameOf(button);
      EXPECT_EQ(active, first) << NameOf(button) << ": the menu opens on no entry or another";
      EXPECT_EQ(Text(name), Text(SpokenName(button))) << NameOf(button);
      EXPECT_FALSE(name.isEmpty()) << NameOf(button);
      if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    }
  });
}

// --- Small things -----------------------------------------------------------------------------

// A slider with the keyboard's focus shows a frame around it, where the frame of a focused button
// is drawn, not only a tint of its handle.
TEST(FocusFrames, SliderShowsAFrame) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  WithEditor(false, "ENGLISH", [](TBildModulForm* e) {
    QSlider* slider = e->ZoomTrackBar;
    ASSERT_TRUE(slider->isVisible());
    FocusByKeys(e->FileListBox);
    slider->repaint();
    const QImage without = slider->grab().toImage();
    // Reached by the keys: away and back, so the window shows the keyboard's focus.
    FocusByKeys(slider);
    Press(Qt::Key_Backtab);
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), slider) << NameOf(QApplication::focusWidget());
    slider->repaint();
    const QImage with = slider->grab().toImage();
    ASSERT_EQ(with.size(), without.size());
    // The ring of pixels just inside the slider's edge: the most of it changes with the focus.
    int ring = 0, changed = 0;
    for (int y = 0; y < with.height(); ++y)
      for (int x = 0; x < with.width(); ++x) {
        const int edge = std::min({x, y, with.width() - 1 - x, with.height() - 1 - y});
        if (edge > 2) continue;
        ++ring;
        if (with.pixel(x, y) != without.pixel(x, y)) ++changed;
      }
    EXPECT_GT(changed, ring / 3) << changed << " of " << ring << " pixels round the slider show its focus";
  });
}

// Tab enters the crop dialog's format group on its checked button, from either side, and the
// next Tab leaves the group.
TEST(RadioGroups, TabEntersOnTheCheckedButton) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  WithEditor(false, "ENGLISH", [](TBildModulForm* e) {
    FocusByKeys(e->BitBtnNew[7]);
    bool checked = false;
    WhenReady crop([] { return ActiveModal<TCropForm>() != nullptr; }, [&] {
      TCropForm* form = ActiveModal<TCropForm>();
      const QList<QRadioButton*> formats = form->FormatAnpassungGroupBox1->findChildren<QRadioButton*>();
      const auto inGroup = [&](const QWidget* w) { return w && form->FormatAnpassungGroupBox1->isAncestorOf(w); };
      for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        const std::string way = key == Qt::Key_Tab ? "Tab" : "Shift+Tab";
        QRadioButton* on = nullptr;
        for (QRadioButton* b : formats)
          if (b->isChecked()) on = b;
        ASSERT_NE(on, nullptr);
        // From outside the group, round the dialog until the group is reached.
        while (inGroup(QApplication::focusWidget())) Press(key);
        for (int i = 0; i < 60 && !inGroup(QApplication::focusWidget()); ++i) Press(key);
        ASSERT_TRUE(inGroup(QApplication::focusWidget())) << way << " never reaches the format group";
        EXPECT_EQ(QApplication::focusWidget(), on) << way << " enters on " << NameOf(QApplication::focusWidget())
                                                   << ", checked is " << NameOf(on);
        Press(key);
        EXPECT_FALSE(inGroup(QApplication::focusWidget())) << way << " stays in the group on "
                                                           << NameOf(QApplication::focusWidget());
        // Another format checked by the arrows holds the group's stop from then on.
        form->RadioButton10_15->click();
      }
      checked = true;
      form->AbortZuschneidenBitBtn->click();
    });
    Press(Qt::Key_Space);
    ASSERT_TRUE(crop.Ran()) << "the crop dialog does not open";
    EXPECT_TRUE(checked);
  });
}

// A dialog opens with the focus on the checked button of its radio group: the crop dialog on the
// format it has checked (the free frame), not on the first button of the group.
TEST(RadioGroups, ADialogOpensOnTheCheckedButton) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  WithEditor(false, "ENGLISH", [](TBildModulForm* e) {
    FocusByKeys(e->BitBtnNew[7]);
    std::string opened, checked;
    WhenReady crop([] { return ActiveModal<TCropForm>() != nullptr; }, [&] {
      TCropForm* form = ActiveModal<TCropForm>();
      opened = NameOf(QApplication::focusWidget());
      for (QRadioButton* b : form->FormatAnpassungGroupBox1->findChildren<QRadioButton*>())
        if (b->isChecked()) checked = NameOf(b);
      form->AbortZuschneidenBitBtn->click();
    });
    Press(Qt::Key_Space);
    ASSERT_TRUE(crop.Ran()) << "the crop dialog does not open";
    EXPECT_EQ(checked, "RadioButton_Frei");
    EXPECT_EQ(opened, checked);
  });
}

// Return and the keypad's Enter press a focused button of the command column as Space does: a
// command's dialog opens, a rotation button drops its menu down.
TEST(CommandColumn, ReturnPressesAFocusedButtonAsSpaceDoes) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  WithEditor(false, "ENGLISH", [](TBildModulForm* e) {
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
      const std::string how = QKeySequence(key).toString().toStdString();
      FocusByKeys(e->BitBtnNew[7]);
      WhenReady crop([] { return ActiveModal<TCropForm>() != nullptr; },
                     [] { ActiveModal<TCropForm>()->AbortZuschneidenBitBtn->click(); });
      Press(key);
      EXPECT_TRUE(crop.Ran()) << how << " on the crop button opens nothing";
      ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }));

      FocusByKeys(e->BitBtnNewDrehen);
      WhenReady menu([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
                     [] { QApplication::activePopupWidget()->close(); });
      Press(key);
      EXPECT_TRUE(menu.Ran()) << how << " on the rotation button drops no menu";
      ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
    }
  });
}

// The text dialog's field entered by Tab holds its default text selected: what is typed replaces it.
TEST(TextDialog, DefaultTextIsSelectedWhenTabbedInto) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  WithEditor(false, "ENGLISH", [](TBildModulForm* e) {
    FocusByKeys(e->BitBtnNew[15]);
    QString typed;
    WhenReady text([] { return ActiveModal<TTextForm>() != nullptr; }, [&] {
      TTextForm* form = ActiveModal<TTextForm>();
      const QString defaultText = form->Memo1->toPlainText();
      ASSERT_FALSE(defaultText.isEmpty());
      const auto selected = [form] {
        QTest::qWait(20);
        return Text(form->Memo1->textCursor().selectedText());
      };
      if (QApplication::focusWidget() == form->Memo1) {
        EXPECT_EQ(selected(), Text(defaultText)) << "as the dialog opens";
        QTextCursor cursor = form->Memo1->textCursor();
        cursor.clearSelection();
        form->Memo1->setTextCursor(cursor);
        Press(Qt::Key_Tab);
      }
      for (int i = 0; i < 60 && QApplication::focusWidget() != form->Memo1; ++i) Press(Qt::Key_Tab);
      ASSERT_EQ(QApplication::focusWidget(), form->Memo1);
      EXPECT_EQ(selected(), Text(defaultText)) << "entered by Tab";
      QTest::keyClicks(form->Memo1, "Hi");
      typed = form->Memo1->toPlainText();
      form->CancelClick();
    });
    Press(Qt::Key_Space);
    ASSERT_TRUE(text.Ran()) << "the text dialog does not open";
    EXPECT_EQ(Text(typed), "Hi");
  });
}

}  // namespace
