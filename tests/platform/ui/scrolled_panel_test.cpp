// A page of controls in a scroll area made a scrolled panel: the wheel scrolls the page wherever
// the pointer rests on it and moves a slider or a list only while it has the focus; the keys
// scroll the control they reach into view, also when they come from outside the page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include "platform/ui/ScrolledPanel.h"

namespace {

// A window with a button above a scroll area 150 pixels high; its page of 600 pixels holds a list,
// a slider and a button far below the view's lower edge.
struct PanelWindow {
  QWidget window;
  QPushButton* before = new QPushButton("Before", &window);
  QScrollArea* area = new QScrollArea(&window);
  QWidget* page = new QWidget;
  QComboBox* list = new QComboBox(page);
  QSlider* slider = new QSlider(Qt::Horizontal, page);
  QPushButton* after = new QPushButton("After", page);

  PanelWindow() {
    auto* v = new QVBoxLayout(&window);
    v->addWidget(before);
    v->addWidget(area);
    area->setFixedHeight(150);
    area->setFocusPolicy(Qt::NoFocus);  // its controls are the Tab stops, as in the editor's panels
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->resize(260, 600);
    list->addItems({"Red", "Green", "Blue"});
    list->setGeometry(10, 250, 200, 40);
    slider->setRange(0, 100);
    slider->setValue(50);
    slider->setGeometry(10, 380, 200, 40);
    after->setGeometry(10, 540, 200, 40);
    area->setWidget(page);
    MakeScrolledPanel(area);
    window.resize(300, 220);
    window.show();
  }

  // Notches of the wheel as the window system hands them to the window, the pointer at `at` in
  // the page's view (down for negative counts).
  void Turn(QPoint at, int notches) {
    QWidget* view = area->viewport();
    const QPoint global = view->mapToGlobal(at);
    const QPoint local = window.windowHandle()->mapFromGlobal(global);
    for (int i = 0; i < std::abs(notches); ++i) {
      QWindowSystemInterface::handleWheelEvent(window.windowHandle(), local, global, QPoint(),
                                               QPoint(0, notches < 0 ? -120 : 120));
      QWindowSystemInterface::flushWindowSystemEvents();
      QCoreApplication::processEvents();
    }
  }

  bool ShownWhole(QWidget* w) const {
    QWidget* view = area->viewport();
    return view->rect().contains(QRect(w->mapTo(view, QPoint(0, 0)), w->size()));
  }
};

}  // namespace

TEST(ScrolledPanel, TheWheelScrollsThePagePastItsListAndSlider) {
  PanelWindow w;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
  QScrollBar* bar = w.area->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  // Wherever the pointer rests, the list and the slider pass under it on the way down and up.
  for (int y = 10; y < w.area->viewport()->height(); y += 20) {
    w.Turn(QPoint(100, y), -20);
    EXPECT_EQ(bar->value(), bar->maximum()) << "pointer at " << y;
    w.Turn(QPoint(100, y), 20);
    EXPECT_EQ(bar->value(), 0) << "pointer at " << y;
    EXPECT_EQ(w.list->currentIndex(), 0) << "pointer at " << y;
    EXPECT_EQ(w.slider->value(), 50) << "pointer at " << y;
    EXPECT_FALSE(w.list->hasFocus()) << "pointer at " << y << ": the wheel gave the list the focus";
  }
  // A slider with the focus takes the wheel, and so does a list.
  for (QWidget* control : {static_cast<QWidget*>(w.slider), static_cast<QWidget*>(w.list)}) {
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(w.ShownWhole(control));
    const int scrolled = bar->value();
    w.Turn(control->mapTo(w.area->viewport(), control->rect().center()), -1);
    EXPECT_EQ(bar->value(), scrolled) << control->metaObject()->className();
  }
  EXPECT_NE(w.slider->value(), 50);
  EXPECT_EQ(w.list->currentIndex(), 1);
}

TEST(ScrolledPanel, TheKeysShowTheControlTheyReach) {
  PanelWindow w;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
  w.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
  w.before->setFocus(Qt::MouseFocusReason);
  // Tab from the button above the page into it, and on down to its end; Shift+Tab back up.
  for (QWidget* next : {static_cast<QWidget*>(w.list), static_cast<QWidget*>(w.slider), static_cast<QWidget*>(w.after)}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), next);
    EXPECT_TRUE(w.ShownWhole(next)) << next->metaObject()->className() << " at "
                                    << next->mapTo(w.area->viewport(), QPoint(0, 0)).y();
  }
  for (QWidget* previous : {static_cast<QWidget*>(w.slider), static_cast<QWidget*>(w.list)}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), previous);
    EXPECT_TRUE(w.ShownWhole(previous)) << previous->metaObject()->className();
  }
}
