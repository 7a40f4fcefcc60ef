/*
 * Checks the ribbon's parts without showing a window or pressing keys: how a large button splits
 * its caption into lines, how hiding a tab moves the active tab, how buttons are found by object
 * name and colour schemes fall back, and how the application menu replaces its recent list and
 * reports a choice. Each test builds its own TRibbon and reads the results back through the
 * ribbon's accessors, its QTabBar child or signals caught by a QSignalSpy.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "platform/ui/Ribbon.h"

namespace {

// The third caption has 28 characters, with spaces at 4, 9, 14 and 21; the space at 14 lies on the
// middle, so the lines come out at 14 and 13 characters. "Bilderserie öffnen" has only the space
// at 11 and breaks there.
TEST(TRibbon, LongCaptionsWrapAtTheSpaceNearestTheMiddle) {
  const struct {
    const char* caption;
    QStringList lines;
  } cases[] = {
      {"Speichern", {"Speichern"}},
      {"Neues Bild", {"Neues Bild"}},  // short enough for one line
      {"Bild frei nach rechts drehen", {"Bild frei nach", "rechts drehen"}},
      {"Bilderserie öffnen", {"Bilderserie", "öffnen"}},
      {"Zwischenablageninhalt", {"Zwischenablageninhalt"}},  // no space to break at
  };
  // WrapCaption is called on the class, so these cases need no ribbon; on a failure the caption is
  // printed to name the case.
  for (const auto& c : cases) EXPECT_EQ(TRibbonLargeButton::WrapCaption(c.caption), c.lines) << c.caption;
}

TEST(TRibbon, HiddenTabsLeaveTheRowAndTheActiveTabGivesWay) {
  TRibbon ribbon;
  TRibbonTab* file = ribbon.AddTab("dxRibbon1TabDatei");
  TRibbonTab* effects = ribbon.AddTab("dxRibbon1TabBildeffekte");
  TRibbonTab* help = ribbon.AddTab("dxRibbon1TabHilfe");
  effects->SetTitle("Effekte");
  auto* bar = ribbon.findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  // Index 1 is the second AddTab call, so the bar keeps the order the tabs were added in, and
  // SetTitle changes the text the bar shows.
  EXPECT_EQ(bar->tabText(1), "Effekte");

  ribbon.SetActiveTab(effects);
  EXPECT_EQ(ribbon.ActiveTab(), effects);
  effects->SetTabVisible(false);
  EXPECT_FALSE(bar->isTabVisible(1));
  // Hiding the tab that was active moves the choice to index 0, the first tab still visible.
  EXPECT_EQ(ribbon.ActiveTab(), file) << "the first visible tab takes over";

  file->SetTabVisible(false);
  ribbon.SetActiveTab(file);  // activating a hidden tab shows it
  EXPECT_TRUE(file->TabVisible());
  EXPECT_EQ(ribbon.ActiveTab(), file);

  // Changing the bar's index directly, as a click on a tab would, also changes what ActiveTab
  // returns.
  bar->setCurrentIndex(2);
  EXPECT_EQ(ribbon.ActiveTab(), help);
}

TEST(TRibbon, ButtonsAreFoundByNameAndSchemesFallBackToBlue) {
  TRibbon ribbon;
  TRibbonGroup* group = ribbon.AddTab("dxRibbon1TabDatei")->AddGroup("dxBarGroupNeu");
  group->SetTitle("Neu");
  TRibbonLargeButton* b = group->AddLargeButton("dxBarLargeButtonNew");
  EXPECT_EQ(ribbon.findChild<QToolButton*>("dxBarLargeButtonNew"), b);
  EXPECT_EQ(group->Title(), "Neu");
  b->setText("Bild frei nach rechts drehen");
  // The size hint must be taller than the icon plus two text lines, so a caption that wraps has
  // room for both lines.
  EXPECT_GT(b->sizeHint().height(), b->iconSize().height() + 2 * b->fontMetrics().height());

  for (const char* scheme : {"Blue", "Silver", "Black"}) {
    ribbon.SetColorScheme(scheme);
    EXPECT_EQ(ribbon.ColorScheme(), scheme);
  }
  ribbon.SetColorScheme("Purple");
  // An unknown scheme name does not stick; ColorScheme afterwards reports Blue.
  EXPECT_EQ(ribbon.ColorScheme(), "Blue");
}

TEST(TRibbon, ApplicationMenuListsRecentItemsAndReportsTheChoice) {
  TRibbon ribbon;
  TRibbonApplicationMenu* menu = ribbon.ApplicationMenu();
  QToolButton* open = menu->AddButton("dxBarLargeButtonOpenOne");
  menu->SetRecentHeader("Zuletzt geöffnete Bilder");
  menu->SetRecentItems({"/a/old.jpg", "/b/older.jpg"});
  menu->SetRecentItems({"/c/new.jpg", "/a/old.jpg"});  // replaces the list
  auto entries = menu->findChildren<QAbstractButton*>("RecentItem");
  // Two entries named RecentItem, not four, shows that the second call removed the first list's
  // buttons.
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(menu->RecentItems(), QStringList({"/c/new.jpg", "/a/old.jpg"}));

  QSignalSpy chosen(menu, &TRibbonApplicationMenu::RecentItemClicked);
  menu->Popup(QPoint(0, 0));
  EXPECT_TRUE(menu->isVisible());
  // Clicking a recent entry should emit RecentItemClicked with the entry's path as the first
  // argument and hide the menu.
  for (QAbstractButton* e : entries)
    if (e->text() == "/c/new.jpg") e->click();
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen[0][0].toString(), "/c/new.jpg");
  EXPECT_FALSE(menu->isVisible());

  menu->Popup(QPoint(0, 0));
  open->click();
  EXPECT_FALSE(menu->isVisible()) << "a command closes the menu";
}

}  // namespace
