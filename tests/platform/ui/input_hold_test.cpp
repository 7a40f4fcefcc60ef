// The hold of a window's input while work runs: which events go nowhere for each kind, that other
// windows keep theirs, and that the window takes input again once the hold ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "platform/ui/InputHold.h"
#include "support/QueuedInput.h"

namespace {

// A field that notes the mouse releases it receives.
class ReleaseRecorder : public QWidget {
 public:
  using QWidget::QWidget;
  int releases = 0;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    ++releases;
    QWidget::mouseReleaseEvent(e);
  }
};

// A window with a button, a text field and a field that counts releases.
struct HeldWindow {
  HeldWindow() {
    window.resize(300, 200);
    button = new QPushButton("Go", &window);
    button->setGeometry(10, 10, 80, 26);
    edit = new QLineEdit(&window);
    edit->setGeometry(10, 50, 120, 22);
    recorder = new ReleaseRecorder(&window);
    recorder->setGeometry(10, 90, 80, 40);
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus();
  }
  QWidget window;
  QPushButton* button;
  QLineEdit* edit;
  ReleaseRecorder* recorder;
};

const struct {
  const char* name;
  InputHold::Kind kind;
  bool releasesPass;  // a release after a press made before the hold
  bool closeHappens;
} kKinds[] = {
    {"presses", InputHold::Kind::Presses, true, true},
    {"everything", InputHold::Kind::Everything, false, false},
};

}  // namespace

TEST(InputHold, ClicksAndKeysOfTheWindowGoNowhereOtherWindowsKeepTheirs) {
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.name);
    HeldWindow held;
    QSignalSpy clicks(held.button, &QAbstractButton::clicked);
    QPushButton elsewhere("Message");
    elsewhere.show();
    QSignalSpy elsewhereClicks(&elsewhere, &QAbstractButton::clicked);
    {
      const InputHold hold(&held.window, k.kind);
      QTest::mouseClick(held.button, Qt::LeftButton);
      QTest::mouseDClick(held.button, Qt::LeftButton);
      PostClick(held.button);
      QCoreApplication::processEvents();
      QTest::keyClicks(held.edit, "abc");
      QTest::keyClick(held.button, Qt::Key_Space);
      QTest::mouseClick(&elsewhere, Qt::LeftButton);
      EXPECT_EQ(clicks.count(), 0);
      EXPECT_EQ(held.edit->text(), "");
      EXPECT_EQ(elsewhereClicks.count(), 1);
    }
    // Once the hold is over the window takes its input again.
    QTest::mouseClick(held.button, Qt::LeftButton);
    QTest::keyClicks(held.edit, "12");
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(held.edit->text(), "12");
  }
}

TEST(InputHold, ReleasesAndClosingAsTheKindSays) {
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.name);
    HeldWindow held;
    QTest::mousePress(held.recorder, Qt::LeftButton);
    {
      const InputHold hold(&held.window, k.kind);
      QTest::mouseRelease(held.recorder, Qt::LeftButton);
      EXPECT_EQ(held.recorder->releases, k.releasesPass ? 1 : 0);
      EXPECT_EQ(held.window.close(), k.closeHappens);
      EXPECT_EQ(held.window.isVisible(), !k.closeHappens);
    }
    // Closing is the window's own again.
    if (!k.closeHappens) {
      EXPECT_TRUE(held.window.close());
      EXPECT_FALSE(held.window.isVisible());
    }
  }
}

// A hold made on the heap for its owner ends with it, and lets go of the application's input.
TEST(InputHold, AnOwnedHoldEndsWithItsOwner) {
  HeldWindow held;
  QSignalSpy clicks(held.button, &QAbstractButton::clicked);
  auto owner = std::make_unique<QObject>();
  new InputHold(&held.window, InputHold::Kind::Everything, owner.get());
  QTest::mouseClick(held.button, Qt::LeftButton);
  EXPECT_EQ(clicks.count(), 0);
  owner.reset();
  QTest::mouseClick(held.button, Qt::LeftButton);
  EXPECT_EQ(clicks.count(), 1);
}
