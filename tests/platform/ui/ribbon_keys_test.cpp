// The ribbon by keys alone, on a desktop screen where the window is active and the focus is real:
// Tab, Alt and the arrows reach the tab row and the page's buttons, Return presses them, and the
// open application menu keeps the keys until it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "platform/ui/Ribbon.h"
#include "support/DesktopScreen.h"

namespace {

// A window with a ribbon of two tabs over a work area with a field and a button, the way the
// editor lays them out: the application menu opens over the work area.
struct RibbonWindow {
  QWidget window;
  TRibbon* ribbon = nullptr;
  QLineEdit* field = nullptr;
  QPushButton* underMenu = nullptr;
  QList<TRibbonLargeButton*> first, second;  // the two pages' buttons
  QList<QToolButton*> commands;              // the application menu's

  RibbonWindow() {
    auto* v = new QVBoxLayout(&window);
    v->setContentsMargins(0, 0, 0, 0);
    ribbon = new TRibbon(&window);
    v->addWidget(ribbon);
    const char* tabs[] = {"TabFile", "TabEffects"};
    for (int t = 0; t < 2; ++t) {
      TRibbonTab* tab = ribbon->AddTab(tabs[t]);
      tab->SetTitle(t == 0 ? "File" : "Effects");
      for (int g = 0; g < 2; ++g) {
        TRibbonGroup* group = tab->AddGroup(QStringLiteral("Group%1%2").arg(t).arg(g));
        group->SetTitle(QStringLiteral("Group %1").arg(g));
        for (int b = 0; b < 2; ++b) {
          TRibbonLargeButton* button = group->AddLargeButton(QStringLiteral("Button%1%2%3").arg(t).arg(g).arg(b));
          button->setText(QStringLiteral("Command %1.%2.%3").arg(t).arg(g).arg(b));
          (t == 0 ? first : second) << button;
        }
      }
    }
    for (const char* name : {"New", "Open", "Save", "Print", "Close"}) {
      QToolButton* b = ribbon->ApplicationMenu()->AddButton(name);
      b->setText(name);
      commands << b;
    }
    ribbon->ApplicationMenu()->SetRecentItems({"/pictures/one.jpg", "/pictures/two.jpg"});
    ribbon->SetApplicationButtonText("File");
    underMenu = new QPushButton("Crop Picture", &window);
    underMenu->setObjectName("UnderMenu");
    v->addWidget(underMenu);
    field = new QLineEdit(&window);
    field->setObjectName("Field");
    v->addWidget(field);
    v->addStretch(1);
    window.resize(900, 600);
    window.show();
    window.activateWindow();
  }
};

QWidget* Focused() { return QApplication::focusWidget(); }

std::string NameOf(const QWidget* w) { return w ? w->objectName().toStdString() : std::string("nothing"); }

// A key as the user presses it: to the control that has the focus.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = Focused() ? Focused() : QApplication::activeWindow();
  ASSERT_NE(target, nullptr) << "no window takes the keys";
  QTest::keyClick(target, key, modifiers);
}

TEST(RibbonKeys, AltTabsAndArrowsReachTheTabsAndTheButtons) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  RibbonWindow w;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
  auto* tabRow = w.ribbon->findChild<QTabBar*>("RibbonTabBar");
  ASSERT_NE(tabRow, nullptr);
  QTest::mouseClick(w.field, Qt::LeftButton);
  ASSERT_EQ(Focused(), w.field);

  // Alt alone enters the tab row; the arrows change the tab and walk its page; Return presses.
  Press(Qt::Key_Alt);
  EXPECT_EQ(Focused(), tabRow) << NameOf(Focused());
  Press(Qt::Key_Right);
  EXPECT_EQ(w.ribbon->ActiveTab()->objectName(), "TabEffects");
  Press(Qt::Key_Down);
  EXPECT_EQ(Focused(), w.second[0]) << NameOf(Focused());
  Press(Qt::Key_Right);
  Press(Qt::Key_Right);
  EXPECT_EQ(Focused(), w.second[2]) << NameOf(Focused()) << ": the walk crosses into the next group";
  QSignalSpy pressed(w.second[2], &QAbstractButton::clicked);
  Press(Qt::Key_Return);
  EXPECT_EQ(pressed.count(), 1) << "Return presses the button";
  Press(Qt::Key_Space);
  EXPECT_EQ(pressed.count(), 2) << "Space presses the button";
  Press(Qt::Key_Left);
  EXPECT_EQ(Focused(), w.second[1]) << NameOf(Focused());
  Press(Qt::Key_Up);
  EXPECT_EQ(Focused(), tabRow) << NameOf(Focused());
  // Esc gives the focus back to where the user was.
  Press(Qt::Key_Escape);
  EXPECT_EQ(Focused(), w.field) << NameOf(Focused());

  // Tab walks the application button, the tab row, the page's buttons and the help button, each
  // showing, and comes back to where it began.
  QList<QWidget*> walk;
  for (int i = 0; i < 20 && (walk.isEmpty() || Focused() != w.field); ++i) {
    Press(Qt::Key_Tab);
    walk << Focused();
    EXPECT_TRUE(Focused() && Focused()->isVisible()) << NameOf(Focused()) << " is hidden";
  }
  EXPECT_EQ(Focused(), w.field) << "the Tab walk does not come back";
  QList<QWidget*> expected{w.ribbon->ApplicationButton(), tabRow};
  for (TRibbonLargeButton* b : w.second) expected << b;
  expected << w.ribbon->findChild<QToolButton*>("RibbonHelpButton");
  for (QWidget* e : expected) EXPECT_TRUE(walk.contains(e)) << NameOf(e) << " is never reached by Tab";
  EXPECT_LT(walk.indexOf(tabRow), walk.indexOf(w.second[0])) << "the page comes after its tab";
  for (TRibbonLargeButton* b : w.first) EXPECT_FALSE(walk.contains(b)) << NameOf(b) << " of the hidden page";
}

TEST(RibbonKeys, TheOpenApplicationMenuKeepsTheKeys) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  RibbonWindow w;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
  TRibbonApplicationMenu* menu = w.ribbon->ApplicationMenu();
  QToolButton* appButton = w.ribbon->ApplicationButton();
  QTest::mouseClick(w.field, Qt::LeftButton);
  // From the field back to the application button, and Return opens the menu on its first entry.
  Press(Qt::Key_Alt);
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(Focused(), appButton) << NameOf(Focused());
  Press(Qt::Key_Return);
  ASSERT_TRUE(menu->isVisible());
  // The menu's entries in the order of the keys: its commands, then the recent pictures.
  QList<QWidget*> entries;
  for (QToolButton* b : w.commands) entries << b;
  QList<QWidget*> recent;
  for (QPushButton* b : menu->findChildren<QPushButton*>("RecentItem")) recent << b;
  std::sort(recent.begin(), recent.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
  entries << recent;
  ASSERT_EQ(entries.size(), 7);  // five commands, two recent pictures
  EXPECT_EQ(Focused(), entries[0]) << NameOf(Focused());
  ASSERT_TRUE(menu->geometry().intersects(w.underMenu->geometry())) << "the fixture's button lies under the menu";

  // The arrows walk the entries round; Left and Right cross to the recent list and back.
  Press(Qt::Key_Down);
  EXPECT_EQ(Focused(), entries[1]);
  Press(Qt::Key_Up);
  Press(Qt::Key_Up);
  EXPECT_EQ(Focused(), entries[6]) << "Up from the first entry goes round to the last";
  Press(Qt::Key_Left);
  EXPECT_EQ(Focused(), entries[0]);
  Press(Qt::Key_Right);
  EXPECT_EQ(Focused(), entries[5]);
  // Tab and Shift+Tab stay in the open menu: nothing under it takes the focus.
  for (int i = 0; i < 16; ++i) {
    Press(i < 8 ? Qt::Key_Tab : Qt::Key_Backtab, i < 8 ? Qt::NoModifier : Qt::ShiftModifier);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(entries.contains(Focused())) << "Tab " << i << " left the open menu for " << NameOf(Focused());
  }
  // Return runs the entry and closes the menu.
  Press(Qt::Key_Home);
  Press(Qt::Key_Down);
  QSignalSpy run(w.commands[1], &QAbstractButton::clicked);
  Press(Qt::Key_Return);
  EXPECT_EQ(run.count(), 1);
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(Focused(), appButton) << NameOf(Focused()) << ": the focus goes back to the button";

  // Opened by the mouse the same holds; Esc closes it with the focus back where it was.
  QTest::mouseClick(w.field, Qt::LeftButton);
  QTest::mouseClick(appButton, Qt::LeftButton);
  ASSERT_TRUE(menu->isVisible());
  EXPECT_EQ(Focused(), entries[0]) << NameOf(Focused());
  Press(Qt::Key_Tab);
  EXPECT_TRUE(entries.contains(Focused())) << NameOf(Focused());
  Press(Qt::Key_Escape);
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(Focused(), w.field) << NameOf(Focused());
}

}  // namespace
