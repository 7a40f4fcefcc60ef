// The balloon hint: where it appears, and what hides it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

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

TEST(BalloonHint, PointsAtTheControlAndTurnsWhereTheScreenEnds) {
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
  EXPECT_EQ(hint.geometry().top(), tip.y());
  EXPECT_LT(hint.geometry().left(), tip.x());

  // Near the screen's bottom-right corner it opens to the left and upwards, on the screen.
  form.move(screen.right() - 500, screen.bottom() - 400);
  corner->setGeometry(form.width() - 40, form.height() - 30, 30, 20);
  hint.ActivateHint(corner, "Then press the button.", 999000);
  EXPECT_EQ(hint.PlacedPosition(), TBalloonHint::Position::LeftUp);
  EXPECT_TRUE(screen.contains(hint.geometry())) << hint.geometry().x() << "," << hint.geometry().y();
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
      EXPECT_FALSE(hint.geometry().intersects(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << b->text().toStdString();
    }
    const QRect target(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    EXPECT_TRUE(hint.geometry().adjusted(-2, -2, 2, 2).intersects(target)) << "the balloon does not reach the button";
    EXPECT_LT(hint.geometry().right(), target.left()) << "beside the column, over the picture";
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
