/*
 * Checks the overflow menu that GiveToolBarOverflowMenu gives a toolbar. Twelve fixed 40-pixel
 * buttons do not fit in a 220-pixel window, so Qt's extension button, found by its object name
 * qt_toolbar_ext_button, appears, and a click on it should open the returned menu. The menu should
 * hold one entry per hidden button, keeping each button's text and enabled state, and triggering
 * an entry clicks its button. Widening the window and calling FillToolBarOverflowMenu again should
 * leave the menu empty.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "platform/ui/ToolBarOverflow.h"

// A bar in an ordinary window, narrower than its buttons: the chevron lists what is cut off, and
// each entry clicks its button.
TEST(ToolBarOverflow, TheChevronOpensTheHiddenButtons) {
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  auto* bar = new QToolBar(&window);
  bar->setObjectName("Bar");
  layout->addWidget(bar);
  QList<QToolButton*> buttons;
  int clicked = -1;
  for (int i = 0; i < 12; ++i) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QStringLiteral("B%1").arg(i));
    b->setText(QStringLiteral("Button %1").arg(i));
    b->setFixedSize(40, 24);
    QObject::connect(b, &QToolButton::clicked, [&clicked, i] { clicked = i; });
    bar->addWidget(b);
    buttons << b;
  }
  // The last button is disabled so that the menu's last entry can show that the state is carried
  // over.
  buttons[11]->setEnabled(false);
  QMenu* menu = GiveToolBarOverflowMenu(bar);
  ASSERT_NE(menu, nullptr);
  window.resize(220, 40);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::processEvents();

  auto* chevron = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
  ASSERT_NE(chevron, nullptr);
  ASSERT_TRUE(chevron->isVisible());
  QApplication::processEvents();
  EXPECT_TRUE(chevron->isEnabled());
  QTest::mouseClick(chevron, Qt::LeftButton);
  EXPECT_TRUE(menu->isVisible()) << "a click on the chevron opens the menu";
  menu->hide();
  const QList<QAction*> entries = menu->actions();
  int hidden = 0;
  for (QToolButton* b : buttons) hidden += b->isHidden() ? 1 : 0;
  ASSERT_GT(hidden, 0);
  ASSERT_EQ(entries.size(), hidden);
  EXPECT_EQ(entries.last()->text(), "Button 11");
  EXPECT_FALSE(entries.last()->isEnabled()) << "a disabled button stays disabled in the menu";
  entries.first()->trigger();
  // The hidden buttons are the bar's last ones, so the first entry belongs to button 12 - hidden;
  // with five hidden, that is button 7.
  EXPECT_EQ(clicked, 12 - hidden);

  // Wider, everything shows and the menu is empty.
  window.resize(900, 40);
  QApplication::processEvents();
  FillToolBarOverflowMenu(bar, menu);
  EXPECT_TRUE(menu->actions().isEmpty());
}
