// The balloon hint: where it appears, and what hides it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <functional>

#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogFrame.h"

namespace {

// A dialog of the frame at a scale of its own.
class ScaledDialog : public TFrameDialog {
 public:
  explicit ScaledDialog(int percent) : TFrameDialog(QString()) {
    resize(200, 150);
    button = NewComponent<QPushButton>(this, "Button", 20, 20, 80, 30);
    FinishCreation(percent);
  }
  QPushButton* button = nullptr;
};

}  // namespace

TEST(BalloonHint, PointsAtTheControlAndTurnsWhereTheFormEnds) {
  QWidget form;
  const QRect screen = form.screen()->availableGeometry();
  form.setGeometry(screen.left() + 50, screen.top() + 50, 500, 400);
  auto* near = new QPushButton(&form);
  near->setGeometry(20, 20, 80, 30);
  auto* corner = new QPushButton(&form);
  form.show();
  TBalloonHint hint(&form);
  hint.SetDefaultPosition(TBalloonHint::Position::RightDown);

  hint.ActivateHint(near, "Drag over the picture.", 999000);
  ASSERT_TRUE(hint.Active());
  EXPECT_EQ(hint.Text(), "Drag over the picture.");
  EXPECT_EQ(hint.PlacedPosition(), TBalloonHint::Position::RightDown);
  const QPoint tip = near->mapToGlobal(near->rect().center());
  const QRect placed(hint.mapToGlobal(QPoint(0, 0)), hint.size());
  EXPECT_EQ(placed.top(), tip.y());
  EXPECT_LT(placed.left(), tip.x());

  // Near the form's bottom-right corner it opens to the left and upwards, inside the form.
  corner->setGeometry(form.width() - 40, form.height() - 30, 30, 20);
  hint.ActivateHint(corner, "Then press the button.", 999000);
  EXPECT_EQ(hint.PlacedPosition(), TBalloonHint::Position::LeftUp);
  EXPECT_TRUE(form.rect().contains(hint.geometry())) << hint.geometry().x() << "," << hint.geometry().y();
  EXPECT_EQ(hint.Anchor(), corner);

  // A click on it, cancelling and hiding its form each hide it.
  QTest::mouseClick(&hint, Qt::LeftButton, {}, hint.rect().center());
  EXPECT_FALSE(hint.Active());
  hint.ActivateHint(near, "Again", 999000);
  hint.CancelHint();
  EXPECT_FALSE(hint.Active());
  hint.ActivateHint(near, "Again", 999000);
  form.hide();
  EXPECT_FALSE(hint.Active());
  form.show();
  EXPECT_FALSE(hint.isVisible()) << "it came back with its form";
}

// A part of its form, not a window of its own: a screen reader lists no window for it.
TEST(BalloonHint, IsNoWindowOfItsOwn) {
  QWidget form;
  auto* button = new QPushButton(QStringLiteral("OK"), &form);
  button->setGeometry(20, 20, 80, 30);
  form.resize(400, 300);
  form.show();
  TBalloonHint hint(&form);
  EXPECT_FALSE(hint.isVisible()) << "shown with its form before it was activated";
  hint.ActivateHint(button, "Press here.", 999000);
  ASSERT_TRUE(hint.isVisible());
  EXPECT_FALSE(hint.isWindow());
  EXPECT_EQ(hint.window(), &form);
  for (QWindow* w : QGuiApplication::topLevelWindows())
    EXPECT_FALSE(w->isVisible() && w != form.windowHandle()) << "a window of its own: " << w->objectName().toStdString();
  QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
  ASSERT_NE(application, nullptr);
  for (int i = 0; i < application->childCount(); ++i) {
    QAccessibleInterface* child = application->child(i);
    EXPECT_NE(child ? child->object() : nullptr, &hint) << "listed among the application's windows";
  }
}

// The user's first key, click or wheel turn in its form ends it: it has been read.
TEST(BalloonHint, GoesAtTheFirstInputInItsForm) {
  QWidget form, other;
  auto* button = new QPushButton(QStringLiteral("OK"), &form);
  button->setGeometry(20, 20, 80, 30);
  auto* elsewhere = new QPushButton(QStringLiteral("Other"), &other);
  form.resize(400, 300);
  other.resize(200, 100);
  form.show();
  other.show();
  TBalloonHint hint(&form);
  const struct {
    const char* input;
    std::function<void()> give;
  } inputs[] = {
      {"key", [&] { QTest::keyClick(button, Qt::Key_Right); }},
      {"click", [&] { QTest::mouseClick(button, Qt::LeftButton); }},
      {"wheel", [&] {
         QWheelEvent wheel(QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
         QCoreApplication::sendEvent(button, &wheel);
       }},
  };
  for (const auto& in : inputs) {
    SCOPED_TRACE(in.input);
    hint.ActivateHint(button, "Press here.", 999000);
    // Input in another window leaves it.
    QTest::keyClick(elsewhere, Qt::Key_Right);
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    EXPECT_TRUE(hint.Active());
    in.give();
    EXPECT_FALSE(hint.Active());
  }
}

// A button in a column of controls, with others right above and below it (a zoom bar over the
// OK button, a cancel button under it): the balloon leaves them free and lies beside the column,
// still pointing at the button.
TEST(BalloonHint, CoversNoOtherControlOfItsForm) {
  QWidget form;
  const QRect screen = form.screen()->availableGeometry();
  form.setGeometry(screen.left() + 50, screen.top() + 50, 600, 400);
  auto* picture = new QWidget(&form);  // a picture area: nothing to operate
  picture->setGeometry(0, 0, 400, 400);
  QList<QPushButton*> column;
  for (int row = 0; row < 5; ++row) {
    auto* b = new QPushButton(QStringLiteral("Button %1").arg(row), &form);
    b->setGeometry(410, 150 + row * 36, 180, 32);
    column << b;
  }
  form.show();
  QPushButton* anchor = column[2];
  const QString text = QStringLiteral("Drag a frame over the picture, then press this button to keep what lies in it.");
  for (TBalloonHint::Position side : {TBalloonHint::Position::LeftUp, TBalloonHint::Position::RightDown}) {
    TBalloonHint hint(&form);
    hint.SetDefaultPosition(side);
    hint.ActivateHint(anchor, text, 999000);
    ASSERT_TRUE(hint.isVisible());
    for (QPushButton* b : column) {
      if (b == anchor) continue;
      EXPECT_FALSE(QRect(hint.mapToGlobal(QPoint(0, 0)), hint.size()).intersects(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << b->text().toStdString();
    }
    const QRect target(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    EXPECT_TRUE(QRect(hint.mapToGlobal(QPoint(0, 0)), hint.size()).adjusted(-2, -2, 2, 2).intersects(target)) << "the balloon does not reach the button";
    EXPECT_LT(hint.mapToGlobal(QPoint(hint.width() - 1, 0)).x(), target.left()) << "beside the column, over the picture";
  }
}

// The balloon of a scaled dialog speaks in the dialog's scale: its text as large as the dialog's.
TEST(BalloonHint, TakesTheScaleOfItsDialog) {
  const QFont plain = QApplication::font();
  int lastHeight = 0;
  for (int percent : {100, 150, 200}) {
    SCOPED_TRACE(percent);
    ScaledDialog dialog(percent);
    ASSERT_EQ(dialog.AppliedScalePercent(), percent);
    dialog.show();
    TBalloonHint hint(&dialog);
    hint.ActivateHint(dialog.button, "Press the button.", 999000);
    EXPECT_NEAR(QFontInfo(hint.font()).pointSizeF(), QFontInfo(plain).pointSizeF() * percent / 100.0, 0.6);
    EXPECT_NEAR(QFontInfo(hint.font()).pointSizeF(), QFontInfo(dialog.button->font()).pointSizeF(), 0.6);
    EXPECT_GT(hint.height(), lastHeight);
    lastHeight = hint.height();
  }
}
