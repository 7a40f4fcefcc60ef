/*
 * Checks two platform controls against the real display and font list. The colour picker reads the
 * screen colour at a point supplied by an injected pointer source, either on demand through Sample
 * or on its own timer when enabled. Every Sample emits Timer, even when the point lies outside the
 * program's windows. The font combo box fills from the system families, matches names
 * case-insensitively and keeps a missing family as one extra row.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "platform/ui/ColorPicker.h"
#include "platform/ui/FontComboBox.h"

namespace {

// A window painted in two halves.
class TwoColours : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // At width 200 the split falls at x 100, so pointer x 40 reads the left colour and x 160 the
    // right.
    p.fillRect(0, 0, width() / 2, height(), QColor(200, 30, 40));
    p.fillRect(width() / 2, 0, width() - width() / 2, height(), QColor(10, 120, 250));
  }
};

}  // namespace

TEST(ColorPicker, ReportsTheColourUnderThePointerFromTheProgramsWindows) {
  TwoColours w;
  w.setGeometry(100, 100, 200, 100);
  w.show();
  // Sampling before the window is exposed would read pixels not yet painted.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QPoint pointer = w.mapToGlobal(QPoint(40, 50));

  ThkColorPicker picker;
  // The lambda captures pointer by reference, so each later assignment moves the sampled point
  // without resetting the source.
  picker.SetPointerSource([&] { return pointer; });
  EXPECT_EQ(picker.Interval(), 50);
  EXPECT_FALSE(picker.Enabled());
  QSignalSpy ticks(&picker, &ThkColorPicker::Timer);
  picker.Sample();
  EXPECT_EQ(ticks.count(), 1);
  EXPECT_EQ(picker.Color(), TColor::FromRgb(200, 30, 40));

  pointer = w.mapToGlobal(QPoint(160, 50));
  picker.Sample();
  EXPECT_EQ(picker.Color(), TColor::FromRgb(10, 120, 250));

  // Outside the program's windows the last colour stays.
  pointer = QPoint(5000, 5000);
  EXPECT_FALSE(ThkColorPicker::ColorAt(pointer).has_value());
  picker.Sample();
  // Three ticks after three samples: the failed sample still emits Timer but leaves Color
  // unchanged.
  EXPECT_EQ(ticks.count(), 3);
  EXPECT_EQ(picker.Color(), TColor::FromRgb(10, 120, 250));

  // Enabled, it samples on its own timer.
  pointer = w.mapToGlobal(QPoint(20, 20));
  picker.SetEnabled(true);
  EXPECT_TRUE(ticks.wait(1000));
  picker.SetEnabled(false);
  EXPECT_FALSE(picker.Enabled());
  EXPECT_EQ(picker.Color(), TColor::FromRgb(200, 30, 40));
}

TEST(FontComboBox, ListsTheSystemFamiliesAndKeepsAMissingName) {
  TFontComboBox box;
  ASSERT_TRUE(box.FillWithSystemFonts());
  const QStringList families = QFontDatabase::families();
  ASSERT_TRUE(families.contains(QStringLiteral("DejaVu Sans")));
  EXPECT_GE(box.findText(QStringLiteral("DejaVu Sans")), 0);

  QSignalSpy changes(&box, &TFontComboBox::FontNameChanged);
  // The box stores the system's spelling, not the one passed in.
  box.SetFontName(QStringLiteral("dejavu sans"));  // any case
  EXPECT_EQ(box.FontName(), QStringLiteral("DejaVu Sans"));
  const int rows = box.count();

  // A family the system does not have is kept by its name, once.
  ASSERT_FALSE(QFontDatabase::hasFamily(QStringLiteral("Arial Black")));
  box.SetFontName(QStringLiteral("Arial Black"));
  EXPECT_EQ(box.FontName(), QStringLiteral("Arial Black"));
  EXPECT_EQ(box.count(), rows + 1);
  box.SetFontName(QStringLiteral("DejaVu Sans"));
  box.SetFontName(QStringLiteral("Arial Black"));
  EXPECT_EQ(box.count(), rows + 1);
  // All four calls change the name, so each emits FontNameChanged once.
  EXPECT_EQ(changes.count(), 4);
  EXPECT_EQ(changes.last().first().toString(), QStringLiteral("Arial Black"));

  // Filling again keeps the chosen name.
  box.FillWithSystemFonts();
  EXPECT_EQ(box.FontName(), QStringLiteral("Arial Black"));
}
