#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <utility>

#include "support/QueuedInput.h"
#include "platform/os/HDV_Colors.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/DialogFrame.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

// A dialog built like the program's dialogs: components at their 100 % places, a gradient over
// the upper part, a header picture, and the scale dialog's text table.
class SampleDialog : public TFrameDialog {
 public:
  explicit SampleDialog(bool fixedTitle = false) : TFrameDialog(QStringLiteral("fProgramScale")) {
    setWindowTitle("Design title");
    resize(400, 300);
    JvGradient1 = new TGradientPanel(this);
    JvGradient1->setObjectName("JvGradient1");
    JvGradient1->setGeometry(0, 0, 400, 240);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, 400, 40);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(10, 101, 180, 60);
    AutomaticCheckBox = new QCheckBox(this);
    AutomaticCheckBox->setObjectName("AutomaticCheckBox");
    AutomaticCheckBox->setGeometry(10, 180, 150, 20);
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(200, 60, 150, 50);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(10, 45, 300, 15);
    OutsideCheckBox = new QCheckBox(this);
    OutsideCheckBox->setObjectName("OutsideCheckBox");
    OutsideCheckBox->setGeometry(10, 250, 150, 20);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(200, 250, 100, 20);
    AddFrameGradient(JvGradient1);
    SetHeaderPicture(Image1);
    KeepFixedTitle(fixedTitle);
    FinishCreation();
  }
  using TFrameDialog::RefuseTitleBarClose;
  using TFrameDialog::SetFrameKeys;

  int okCalls = 0, cancelCalls = 0;
  void OkClick() override {
    ++okCalls;
    TFrameDialog::OkClick();
  }
  void CancelClick() override {
    ++cancelCalls;
    TFrameDialog::CancelClick();
  }

  TGradientPanel* JvGradient1;
  QLabel* Image1;
  QGroupBox* GroupBox1;
  QCheckBox* AutomaticCheckBox;
  QFrame* Panel1;
  QLabel* Label1;
  QCheckBox* OutsideCheckBox;
  QLineEdit* Edit1;
};

class DialogFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    values.ScalePercent = 100;
    values.GradientEndColor = TColor(0x3399FFu);
    values.ProductTitle = "Brivona Studio 2025";
    SetDialogFrameSource([this] { return values; });
  }
  void TearDown() override { SetDialogFrameSource(nullptr); }
  DialogFrameValues values;
};

}  // namespace

TEST_F(DialogFrameTest, ScalesGeometryAndFontsAtCreation) {
  values.ScalePercent = 150;
  SampleDialog d;
  EXPECT_EQ(d.AppliedScalePercent(), 150);
  EXPECT_EQ(d.size(), QSize(600, 450));
  // Left/top and right/bottom edges are scaled (halves away from zero); the size follows.
  EXPECT_EQ(d.GroupBox1->geometry(), QRect(15, 152, 270, 90));
  EXPECT_EQ(d.JvGradient1->geometry(), QRect(0, 0, 600, 360));

  values.ScalePercent = 100;
  SampleDialog plain;
  EXPECT_EQ(plain.GroupBox1->geometry(), QRect(10, 101, 180, 60));
  EXPECT_EQ(d.font().pointSizeF(), plain.font().pointSizeF() * 1.5);
  // Scaled once only, however often it is shown.
  values.ScalePercent = 150;
  d.show();
  d.hide();
  d.show();
  EXPECT_EQ(d.size(), QSize(600, 450));
}

// The scale a form takes: the wanted one, or the largest at which it fits on the screen's
// available area with its title bar, never less than 100.
TEST(DialogFrameFit, TheLargestScaleAtWhichTheFormFits) {
  const QRect screen(0, 0, 1600, 1000);
  const struct {
    QSize design;
    int wanted, applied;
  } cases[] = {
      {{400, 300}, 150, 150},    // fits
      {{760, 560}, 200, 171},    // 560 x 1.71 = 958 of the 960 rows below the title bar
      {{952, 424}, 200, 166},    // 952 x 1.66 = 1580 of 1584 columns
      {{2000, 1400}, 150, 100},  // designed too large: stays at its design
      {{2000, 1400}, 100, 100},
      {{760, 560}, 90, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.design.width() << "x" << c.design.height() << " at " << c.wanted);
    EXPECT_EQ(FittingScalePercent(c.design, screen, c.wanted), c.applied);
  }
  EXPECT_EQ(FittingScalePercent({760, 560}, QRect(), 200), 200) << "no screen, nothing to fit";
}

// A dialog that would be taller than the screen at 200 % is scaled so that it fits, lies on the
// screen and shows its bottom buttons; one that grows while it shows keeps its middle.
TEST_F(DialogFrameTest, ADialogTooLargeForTheScreenTakesTheScaleThatFits) {
  class Tall : public TFrameDialog {
   public:
    explicit Tall(int growBy) : TFrameDialog(QStringLiteral("fProgramScale")), growBy_(growBy) {
      resize(760, 560);
      Ok = NewComponent<QPushButton>(this, "Ok", 600, 520, 150, 30);
      FinishCreation();
    }
    QPushButton* Ok;

   protected:
    void showEvent(QShowEvent* e) override {
      TFrameDialog::showEvent(e);
      if (growBy_) resize(width() + growBy_, height());
    }

   private:
    int growBy_;
  };
  values.ScalePercent = 200;
  for (const int grow : {0, 200}) {
    SCOPED_TRACE(grow);
    Tall d(grow);
    const QRect area = d.screen()->availableGeometry();
    EXPECT_EQ(d.AppliedScalePercent(), FittingScalePercent({760, 560}, area, 200));
    EXPECT_LT(d.AppliedScalePercent(), 200);
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(d.frameGeometry()));
    EXPECT_TRUE(d.rect().contains(d.Ok->geometry()));
    EXPECT_LE(std::abs(d.frameGeometry().center().x() - area.center().x()), 2) << "kept in the middle";
  }
}

TEST_F(DialogFrameTest, BigFontMakesTheFontTenPointBold) {
  SampleDialog normal;
  normal.show();
  EXPECT_FALSE(normal.font().bold());
  values.BigFont = true;
  SampleDialog big;
  big.show();
  EXPECT_EQ(big.font().pointSize(), 10);
  EXPECT_TRUE(big.font().bold());
  EXPECT_TRUE(big.AutomaticCheckBox->font().bold());
}

TEST_F(DialogFrameTest, GradientColoursAndTintOfControlsLyingOnIt) {
  SampleDialog d;
  d.show();
  EXPECT_TRUE(d.JvGradient1->isVisible());
  EXPECT_EQ(d.JvGradient1->StartColor(), clWindow);
  EXPECT_EQ(d.JvGradient1->EndColor(), TColor(0x3399FFu));
  const struct {
    QWidget* control;
    int top;
  } onGradient[] = {{d.GroupBox1, 101}, {d.AutomaticCheckBox, 180}, {d.Panel1, 60}};
  for (const auto& c : onGradient) {
    SCOPED_TRACE(c.control->objectName().toStdString());
    EXPECT_TRUE(c.control->autoFillBackground());
    // The colour the control fills itself with when it paints.
    EXPECT_EQ(FromQColor(c.control->palette().color(c.control->backgroundRole())),
              GradientColorAt(clWindow, TColor(0x3399FFu), c.top, 240));
  }
  // Below the gradient, and labels (transparent anyway), stay as they are.
  EXPECT_FALSE(d.OutsideCheckBox->autoFillBackground());
  EXPECT_FALSE(d.Label1->autoFillBackground());
  // The gradient paints the same rows.
  const QImage painted = d.JvGradient1->grab().toImage();
  EXPECT_EQ(FromQColor(painted.pixelColor(5, 101)), GradientColorAt(clWindow, TColor(0x3399FFu), 101, 240));
  EXPECT_EQ(FromQColor(painted.pixelColor(5, 239)), TColor(0x3399FFu));
}

TEST_F(DialogFrameTest, GradientDesignOffHidesTheGradientAndTintsNothing) {
  values.GradientDesign = false;
  SampleDialog d;
  d.show();
  EXPECT_FALSE(d.JvGradient1->isVisible());
  EXPECT_FALSE(d.GroupBox1->autoFillBackground());
  EXPECT_FALSE(d.AutomaticCheckBox->autoFillBackground());
}

TEST_F(DialogFrameTest, HeaderPictureTitleAndTexts) {
  QTemporaryDir dir;
  QImage wizard(56, 8, QImage::Format_RGB32);
  wizard.fill(Qt::red);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) wizard.setPixel(x, y, qRgb(0, 160, 0));
  ASSERT_TRUE(wizard.save(dir.filePath("m_wizard.jpg"), "JPG"));
  values.HeaderPicturePath = dir.filePath("m_wizard.jpg");
  LanguageDispatcher::Instance().SetLanguageIndex(2);
  SampleDialog d;
  d.show();
  // The banner covers the 400 x 40 box undistorted (7.14 times): its green left end stays 28 wide.
  const QImage shown = d.Image1->pixmap().toImage();
  EXPECT_EQ(shown.size(), QSize(400, 40));
  EXPECT_GT(qGreen(shown.pixel(10, 20)), 120);
  EXPECT_LT(qRed(shown.pixel(10, 20)), 80);
  EXPECT_GT(qRed(shown.pixel(100, 20)), 200);
  EXPECT_EQ(d.windowTitle(), "Brivona Studio 2025");
  EXPECT_EQ(d.AutomaticCheckBox->text(), "Automatically");
  EXPECT_TRUE(d.Ids(0).startsWith("Attention!"));
  LanguageDispatcher::Instance().SetLanguageIndex(1);
  EXPECT_EQ(d.AutomaticCheckBox->text(), "Automatisch");

  values.HeaderPicturePath = dir.filePath("missing.jpg");
  SampleDialog fixed(true);
  fixed.show();
  EXPECT_TRUE(fixed.Image1->pixmap().isNull());
  EXPECT_EQ(fixed.windowTitle(), "Design title");
}

TEST_F(DialogFrameTest, EscAndEnterRunTheHandlersBeforeAnyComponent) {
  SampleDialog d;
  d.show();
  QApplication::setActiveWindow(&d);
  d.Edit1->setFocus();
  QTest::keyClick(d.Edit1, Qt::Key_Return);
  EXPECT_EQ(d.okCalls, 1);
  EXPECT_EQ(d.result(), 1);
  EXPECT_FALSE(d.isVisible());

  SampleDialog e;
  e.show();
  QApplication::setActiveWindow(&e);
  e.AutomaticCheckBox->setFocus();
  QTest::keyClick(e.AutomaticCheckBox, Qt::Key_Escape);
  EXPECT_EQ(e.cancelCalls, 1);
  EXPECT_EQ(e.result(), 2);
}

// A dialog whose memo takes Enter keeps only Esc: Enter reaches the component, Esc still cancels.
TEST_F(DialogFrameTest, EscOnlyLeavesEnterToTheComponents) {
  SampleDialog d;
  d.SetFrameKeys(true, false);
  d.show();
  QApplication::setActiveWindow(&d);
  d.Edit1->setFocus();
  QSignalSpy returns(d.Edit1, &QLineEdit::returnPressed);
  QTest::keyClick(d.Edit1, Qt::Key_Return);
  EXPECT_EQ(returns.count(), 1);
  EXPECT_EQ(d.okCalls, 0);
  EXPECT_TRUE(d.isVisible());
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier);
  QApplication::sendEvent(&d, &press);  // a key that reaches the form itself
  EXPECT_EQ(d.okCalls, 0);
  QTest::keyClick(d.Edit1, Qt::Key_Escape);
  EXPECT_EQ(d.cancelCalls, 1);
  EXPECT_EQ(d.result(), 2);
}

// The frame answers Esc itself, also when the key reaches the form without its shortcut: a Cancel
// button of the dialog is left alone. With the frame's keys off, the Cancel button answers Esc.
TEST_F(DialogFrameTest, CancelButtonLeavesEscToTheFrame) {
  SampleDialog d;
  auto* cancel = new TBitBtnNew("Abbrechen", &d);
  cancel->SetCancel(true);
  QSignalSpy clicks(cancel, &QAbstractButton::clicked);
  // Without an active window no shortcut matches, so the key press itself travels up to the form.
  auto esc = [&](QWidget* to) {
    d.show();
    QApplication::setActiveWindow(nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
  };
  esc(&d);
  d.show();
  QApplication::setActiveWindow(&d);
  d.Edit1->setFocus();
  QTest::keyClick(d.Edit1, Qt::Key_Escape);
  EXPECT_EQ(d.cancelCalls, 2);
  EXPECT_EQ(clicks.count(), 0);

  d.SetFrameKeys(false);
  esc(d.Edit1);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(d.cancelCalls, 2);
}

TEST_F(DialogFrameTest, TitleBarCloseRefusedWhenAsked) {
  SampleDialog d;
  d.RefuseTitleBarClose(true);
  d.show();
  EXPECT_FALSE(d.close());
  EXPECT_TRUE(d.isVisible());
  d.done(2);
  EXPECT_FALSE(d.isVisible());

  SampleDialog free;
  free.show();
  EXPECT_TRUE(free.close());
  EXPECT_EQ(free.result(), 2);
}

TEST_F(DialogFrameTest, SupportButtonCopiesTheEditorsButton) {
  SampleDialog hidden;
  hidden.show();
  EXPECT_FALSE(hidden.CDROMBitBtn->isVisible());

  int supportCalls = 0;
  values.SupportButtonVisible = true;
  values.SupportButtonCaption = "Support";
  values.SupportButtonClick = [&] { ++supportCalls; };
  SampleDialog shown;
  shown.show();
  ASSERT_EQ(shown.findChild<TBitBtnNew*>("CDROMBitBtn"), shown.CDROMBitBtn);
  EXPECT_TRUE(shown.CDROMBitBtn->isVisible());
  EXPECT_EQ(shown.CDROMBitBtn->text(), "Support");
  QTest::mouseClick(shown.CDROMBitBtn, Qt::LeftButton);
  EXPECT_EQ(supportCalls, 1);
}

// With a drop-down list open, Esc and Enter act on the list only: Esc closes it, Enter takes the
// entry; the dialog stays open.
TEST_F(DialogFrameTest, EscAndEnterInAnOpenDropDownListActOnTheListOnly) {
  SampleDialog d;
  auto* units = new QComboBox(&d);
  units->addItems({"Pixel", "cm", "Inch"});
  units->setGeometry(200, 200, 100, 22);
  d.show();
  QApplication::setActiveWindow(&d);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  units->setFocus();
  auto openList = [&] {
    units->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_NE(popup, nullptr);
    return popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : units;
  };
  QTest::keyClick(openList(), Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Esc closed the list";
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.cancelCalls, 0);

  QWidget* list = openList();
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(units->currentText(), "cm");
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.okCalls, 0);

  // With the list closed the keys are the dialog's again.
  QTest::keyClick(units, Qt::Key_Escape);
  EXPECT_EQ(d.cancelCalls, 1);
}

namespace {

// A dialog whose OK hands a result over as the editor's tools do: it counts the hand-over, lets
// pending events run meanwhile (as the editor's take-back does) and closes with 1, unless it is
// told to refuse (then it stays open, as after a failed save).
class HandOverDialog : public TFrameDialog {
 public:
  HandOverDialog() : TFrameDialog(QString()) {
    resize(300, 200);
    Ok = NewComponent<TBitBtnNew>(this, "Ok", 100, 160, 80, 26);
    Cancel = NewComponent<TBitBtnNew>(this, "Cancel", 200, 160, 80, 26);
    Edit1 = NewComponent<QLineEdit>(this, "Edit1", 10, 10, 100, 22);
    connect(Ok, &QAbstractButton::clicked, this, &HandOverDialog::OkClick);
    connect(Cancel, &QAbstractButton::clicked, this, &HandOverDialog::CancelClick);
    FinishCreation();
  }
  void OkClick() override {
    const CommitScope commit = BeginCommit();
    if (!commit) return;
    ++handOvers;
    committingSeen = Committing();
    if (const auto during = std::exchange(duringHandOver, nullptr)) during();
    QCoreApplication::processEvents();
    if (accept) done(1);
  }
  void CancelClick() override {
    ++cancels;
    TFrameDialog::CancelClick();
  }
  // Shows the dialog as the active window, ready for keys.
  void ShowActive() {
    show();
    QApplication::setActiveWindow(this);
    Edit1->setFocus();
  }

  TBitBtnNew* Ok;
  TBitBtnNew* Cancel;
  QLineEdit* Edit1;
  int handOvers = 0, cancels = 0;
  bool accept = true;
  bool committingSeen = false;
  std::function<void()> duringHandOver;
};


// The second click of a double click as the window system delivers it: a press, the double
// click, the release.
void SecondClickOfADoubleClick(QWidget* button) {
  QTest::mousePress(button, Qt::LeftButton);
  QTest::mouseDClick(button, Qt::LeftButton);
  QTest::mouseRelease(button, Qt::LeftButton);
}

}  // namespace

// However OK comes a second time during one showing, the result is handed over once and the
// dialog closes with 1.
TEST_F(DialogFrameTest, OkHandsTheResultOverOncePerShowing) {
  const struct {
    const char* name;
    std::function<void(HandOverDialog&)> second;  // run after the first OK click
  } cases[] = {
      {"second click", [](HandOverDialog& d) { QTest::mouseClick(d.Ok, Qt::LeftButton); }},
      {"double click", [](HandOverDialog& d) { SecondClickOfADoubleClick(d.Ok); }},
      {"Enter", [](HandOverDialog& d) { QTest::keyClick(d.Edit1, Qt::Key_Return); }},
      {"queued click", [](HandOverDialog& d) { PostClick(d.Ok); QCoreApplication::processEvents(); }},
      {"OkClick by code", [](HandOverDialog& d) { d.OkClick(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandOverDialog d;
    d.ShowActive();
    QTest::mouseClick(d.Ok, Qt::LeftButton);
    EXPECT_TRUE(d.committingSeen);
    EXPECT_FALSE(d.Committing());
    c.second(d);
    EXPECT_EQ(d.handOvers, 1);
    EXPECT_EQ(d.result(), 1);
    EXPECT_FALSE(d.isVisible());
  }
}

// Clicks, keys and wheel turns that reach the dialog while its hand-over runs go nowhere, queued
// or sent at once; windows opened meanwhile (a message) take theirs.
TEST_F(DialogFrameTest, InputDuringTheHandOverIsDropped) {
  HandOverDialog d;
  QPushButton elsewhere("Message");
  QSignalSpy elsewhereClicks(&elsewhere, &QAbstractButton::clicked);
  d.duringHandOver = [&] {
    PostClick(d.Ok);
    PostClick(d.Cancel);
    QTest::mouseClick(d.Ok, Qt::LeftButton);
    SecondClickOfADoubleClick(d.Ok);
    QTest::mouseClick(d.Cancel, Qt::LeftButton);
    QTest::keyClick(d.Edit1, Qt::Key_Return);
    QTest::keyClick(d.Edit1, Qt::Key_Escape);
    QTest::keyClicks(d.Edit1, "abc");
    elsewhere.show();
    QTest::mouseClick(&elsewhere, Qt::LeftButton);
  };
  d.ShowActive();
  QTest::mouseClick(d.Ok, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(d.handOvers, 1);
  EXPECT_EQ(d.cancels, 0);
  EXPECT_EQ(d.result(), 1);
  EXPECT_EQ(d.Edit1->text(), "");
  EXPECT_EQ(elsewhereClicks.count(), 1);
}

// A refused hand-over keeps the dialog open with OK armed; a new showing arms OK again, and keys
// and clicks reach the dialog as before once the hand-over is over.
TEST_F(DialogFrameTest, OkIsArmedAgainAfterARefusalAndAtEveryShowing) {
  HandOverDialog d;
  d.accept = false;
  d.ShowActive();
  QTest::mouseClick(d.Ok, Qt::LeftButton);
  EXPECT_EQ(d.handOvers, 1);
  EXPECT_TRUE(d.isVisible());
  QTest::keyClicks(d.Edit1, "12");
  EXPECT_EQ(d.Edit1->text(), "12");
  d.accept = true;
  QTest::keyClick(d.Edit1, Qt::Key_Return);
  EXPECT_EQ(d.handOvers, 2);
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(d.ClosedThisShowing());

  d.ShowActive();
  EXPECT_FALSE(d.ClosedThisShowing());
  QTest::mouseClick(d.Ok, Qt::LeftButton);
  QTest::mouseClick(d.Ok, Qt::LeftButton);
  EXPECT_EQ(d.handOvers, 3);

  // Cancel ends a showing as before; an OK queued behind it hands nothing over.
  d.ShowActive();
  QTest::mouseClick(d.Cancel, Qt::LeftButton);
  PostClick(d.Ok);
  QCoreApplication::processEvents();
  EXPECT_EQ(d.cancels, 1);
  EXPECT_EQ(d.handOvers, 3);
  EXPECT_EQ(d.result(), 2);
}

// The frame's own OK (Enter and buttons bound to it) closes once per showing.
TEST_F(DialogFrameTest, FrameOkClosesOncePerShowing) {
  SampleDialog d;
  QSignalSpy accepted(&d, &QDialog::accepted);
  d.show();
  QApplication::setActiveWindow(&d);
  d.Edit1->setFocus();
  QTest::keyClick(d.Edit1, Qt::Key_Return);
  d.OkClick();
  EXPECT_EQ(accepted.count(), 1);
  d.show();
  d.OkClick();
  EXPECT_EQ(accepted.count(), 2);
}

namespace {

// A window beneath the dialogs that counts what the mouse does to it (the editor's view opens its
// quick view on a double click).
class CountingWindow : public QWidget {
 public:
  int presses = 0, doubleClicks = 0, releases = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
  void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

// A press or release as the window system reports it, at a point of `window` and a time in ms.
void SystemMouse(QWidget* window, QPoint at, QEvent::Type type, int time) {
  const bool press = type == QEvent::MouseButtonPress;
  qt_handleMouseEvent(window->windowHandle(), at, window->mapToGlobal(at), press ? Qt::LeftButton : Qt::NoButton,
                      Qt::LeftButton, type, Qt::NoModifier, time);
}

}  // namespace

// A double click on OK closes the dialog with its first click; the second click, which the window
// system hands to the window now beneath the pointer, is no double click there. A double click
// made on that window itself still is one.
TEST_F(DialogFrameTest, TheSecondClickOfADoubleClickOnOkDoesNotReachTheWindowBeneath) {
  for (const bool deleteDialog : {false, true}) {
    SCOPED_TRACE(deleteDialog ? "dialog made for one use" : "dialog kept");
    CountingWindow beneath;
    beneath.setGeometry(100, 100, 300, 200);
    beneath.show();
    auto* d = new HandOverDialog;
    d->setGeometry(100, 100, 300, 200);
    d->ShowActive();
    // The window beneath lies exactly under the dialog, wherever the dialog opened.
    beneath.setGeometry(d->geometry());
    const QPoint ok = d->Ok->geometry().center();
    static int time = 100000;
    time += 10000;
    SystemMouse(d, ok, QEvent::MouseButtonPress, time);
    SystemMouse(d, ok, QEvent::MouseButtonRelease, time + 10);
    EXPECT_EQ(d->handOvers, 1);
    EXPECT_FALSE(d->isVisible());
    if (deleteDialog) delete d;
    SystemMouse(&beneath, ok, QEvent::MouseButtonPress, time + 60);
    SystemMouse(&beneath, ok, QEvent::MouseButtonRelease, time + 70);
    EXPECT_EQ(beneath.doubleClicks, 0);
    EXPECT_EQ(beneath.releases, 0);
    if (!deleteDialog) delete d;

    for (int t : {time + 2000, time + 2060}) {
      SystemMouse(&beneath, ok, QEvent::MouseButtonPress, t);
      SystemMouse(&beneath, ok, QEvent::MouseButtonRelease, t + 10);
    }
    EXPECT_EQ(beneath.doubleClicks, 1);
    EXPECT_EQ(beneath.releases, 2);
  }
}
