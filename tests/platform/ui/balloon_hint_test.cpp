// The balloon hint: where it appears, and what hides it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "platform/ui/BalloonHint.h"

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
