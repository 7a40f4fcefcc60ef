// The lock of a window's commands during long work: held input from the start, the shown lock,
// and each control's own state given back, also the ones the window changed meanwhile.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/WorkLock.h"

namespace {

// A window with a command panel, a panel whose state the window sets itself, and a work area with
// a view and the work's Cancel; an action and a shortcut on keys, and a menu that drops from it.
struct LockedWindow {
  LockedWindow() {
    window.resize(400, 300);
    auto* layout = new QVBoxLayout(&window);
    commands = new QWidget(&window);
    auto* c = new QVBoxLayout(commands);
    go = new QPushButton("Go", commands);
    edit = new QLineEdit(commands);
    c->addWidget(go);
    c->addWidget(edit);
    ownState = new QWidget(&window);
    auto* o = new QVBoxLayout(ownState);
    inner = new QPushButton("Inner", ownState);
    o->addWidget(inner);
    workArea = new QWidget(&window);
    auto* w = new QVBoxLayout(workArea);
    view = new QLineEdit(workArea);
    cancelPanel = new QWidget(workArea);
    auto* p = new QVBoxLayout(cancelPanel);
    cancel = new QPushButton("Cancel", cancelPanel);
    p->addWidget(cancel);
    w->addWidget(view);
    w->addWidget(cancelPanel);
    for (QWidget* x : {commands, ownState, workArea}) layout->addWidget(x);
    action = new QAction("Open", &window);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    window.addAction(action);
    shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), &window);
    menu = new QMenu(&window);
    menuItem = menu->addAction("New");
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void Lock(int showAfterMs) { lock = std::make_unique<WorkLock>(&window, QList<QWidget*>{cancelPanel}, QList<QWidget*>{ownState}, showAfterMs); }

  QWidget window;
  QWidget *commands, *ownState, *workArea, *cancelPanel;
  QPushButton *go, *inner, *cancel;
  QLineEdit *edit, *view;
  QAction *action, *menuItem;
  QShortcut* shortcut;
  QMenu* menu;
  std::unique_ptr<WorkLock> lock;
};

}  // namespace

TEST(WorkLock, FromItsStartNoCommandIsTakenButTheCancelAndOtherWindows) {
  for (int showAfterMs : {60000, 0}) {
    SCOPED_TRACE(showAfterMs ? "held" : "shown");
    LockedWindow w;
    QSignalSpy goes(w.go, &QAbstractButton::clicked), cancels(w.cancel, &QAbstractButton::clicked),
        triggered(w.action, &QAction::triggered), items(w.menuItem, &QAction::triggered),
        keys(w.shortcut, &QShortcut::activated);
    QPushButton elsewhere("Message");
    elsewhere.show();
    QSignalSpy elsewhereClicks(&elsewhere, &QAbstractButton::clicked);
    w.Lock(showAfterMs);
    EXPECT_EQ(w.lock->Shown(), showAfterMs == 0);
    QTest::mouseClick(w.go, Qt::LeftButton);
    QTest::keyClick(&w.window, Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(&w.window, Qt::Key_H, Qt::ControlModifier);
    QTest::keyClicks(w.view, "abc");
    w.menu->popup(w.window.mapToGlobal(QPoint(20, 20)));
    QTest::mouseClick(w.menu, Qt::LeftButton, {}, w.menu->actionGeometry(w.menuItem).center());
    w.menu->hide();
    QTest::mouseClick(w.cancel, Qt::LeftButton);
    QTest::mouseClick(&elsewhere, Qt::LeftButton);
    EXPECT_EQ(goes.count(), 0);
    EXPECT_EQ(triggered.count(), 0);
    EXPECT_EQ(keys.count(), 0);
    EXPECT_EQ(items.count(), 0);
    EXPECT_EQ(w.view->text(), "");
    EXPECT_EQ(cancels.count(), 1);
    EXPECT_EQ(elsewhereClicks.count(), 1);
    w.lock.reset();
    QTest::mouseClick(w.go, Qt::LeftButton);
    QTest::keyClick(&w.window, Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(&w.window, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(goes.count(), 1);
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_EQ(keys.count(), 1);
  }
}

TEST(WorkLock, TheShownLockGivesEachControlItsOwnStateBack) {
  LockedWindow w;
  QAction* off = new QAction("Off", &w.window);
  off->setEnabled(false);
  w.window.addAction(off);
  w.edit->setEnabled(false);
  w.view->setFocus();
  ASSERT_TRUE(w.view->hasFocus());
  w.Lock(0);
  for (QWidget* locked : std::initializer_list<QWidget*>{w.go, w.inner, w.view})
    EXPECT_FALSE(locked->isEnabled()) << locked->metaObject()->className();
  EXPECT_TRUE(w.cancel->isEnabled());
  EXPECT_TRUE(w.ownState->isEnabled()) << "its state stays the window's";
  EXPECT_FALSE(w.action->isEnabled());
  EXPECT_FALSE(w.menuItem->isEnabled());
  EXPECT_FALSE(w.shortcut->isEnabled());
  // What the window sets meanwhile stays under the lock and comes out at its end.
  w.ownState->setEnabled(false);
  w.inner->setEnabled(true);
  w.action->setEnabled(false);
  off->setEnabled(true);
  EXPECT_FALSE(off->isEnabled());
  EXPECT_FALSE(w.inner->isEnabled());
  w.lock.reset();
  EXPECT_TRUE(w.go->isEnabled());
  EXPECT_FALSE(w.edit->isEnabled()) << "disabled before, disabled after";
  EXPECT_TRUE(w.view->isEnabled());
  EXPECT_FALSE(w.ownState->isEnabled());
  EXPECT_FALSE(w.action->isEnabled());
  EXPECT_TRUE(off->isEnabled());
  EXPECT_TRUE(w.menuItem->isEnabled());
  EXPECT_TRUE(w.shortcut->isEnabled());
  EXPECT_EQ(w.action->actionGroup(), nullptr);
  EXPECT_TRUE(w.view->hasFocus()) << "the focus comes back";
  w.ownState->setEnabled(true);
  EXPECT_TRUE(w.inner->isEnabled());
}

// The buttons of a tool bar keep their own states through the lock: one off before stays off,
// one the window turns off meanwhile comes out off, one it turns on comes out on.
TEST(WorkLock, ToolBarButtonsComeOutInTheStateTheWindowGaveThem) {
  LockedWindow w;
  auto* bar = new QToolBar(w.commands);
  w.commands->layout()->addWidget(bar);
  const auto button = [bar](const char* text, bool enabled) {
    auto* b = new QToolButton(bar);
    b->setText(QLatin1String(text));
    b->setEnabled(enabled);
    bar->addWidget(b);
    return b;
  };
  QToolButton* offBefore = button("Save all", false);
  QToolButton* turnedOff = button("Undo", true);
  QToolButton* turnedOn = button("Print", false);
  w.Lock(0);
  for (QToolButton* b : {offBefore, turnedOff, turnedOn}) EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
  turnedOff->setEnabled(false);
  turnedOn->setEnabled(true);
  EXPECT_FALSE(turnedOn->isEnabled()) << "under the lock";
  w.lock.reset();
  EXPECT_FALSE(offBefore->isEnabled());
  EXPECT_FALSE(turnedOff->isEnabled());
  EXPECT_TRUE(turnedOn->isEnabled());
}

// A control inside a panel whose state the window sets itself, turned on by the window while the
// lock shows (the undo button once a batch route has made a step): it stays off while the work
// runs, not drawn usable while it takes nothing, and comes out on.
TEST(WorkLock, AControlTheWindowTurnsOnMeanwhileStaysOffUntilTheEnd) {
  LockedWindow w;
  auto* later = new QPushButton("Undo", w.ownState);
  w.ownState->layout()->addWidget(later);
  later->setEnabled(false);
  w.Lock(0);
  ASSERT_TRUE(w.ownState->isEnabled());
  later->setEnabled(true);
  w.inner->setEnabled(true);
  EXPECT_FALSE(later->isEnabled()) << "drawn usable under the lock";
  EXPECT_FALSE(w.inner->isEnabled()) << "drawn usable under the lock";
  w.lock.reset();
  EXPECT_TRUE(later->isEnabled()) << "the window turned it on";
  EXPECT_TRUE(w.inner->isEnabled());
}

TEST(WorkLock, ShortWorkKeepsTheLooksLongWorkShowsTheLock) {
  LockedWindow w;
  w.Lock(80);
  QCoreApplication::processEvents();
  EXPECT_FALSE(w.lock->Shown());
  EXPECT_TRUE(w.go->isEnabled());
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.lock->Shown(); }));
  EXPECT_FALSE(w.go->isEnabled());
  w.lock.reset();
  EXPECT_TRUE(w.go->isEnabled());
}
