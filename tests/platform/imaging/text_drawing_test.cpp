#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <functional>

#include "platform/imaging/LeadPicture.h"
#include "platform/imaging/TextDrawing.h"

namespace {

const QString kFace = QStringLiteral("DejaVu Sans");
const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);

QImage White(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// Ink: anything not white.
QRect InkBox(const QImage& img, const QRect& within = QRect()) {
  return BoxOf(img, [](QRgb c) { return (c & 0xFFFFFF) != 0xFFFFFF; }, within);
}
int CountColour(const QImage& img, const QColor& c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) n += (p[x] & 0xFFFFFF) == (c.rgb() & 0xFFFFFF);
  }
  return n;
}

TextLook Look(const QRectF& rect, double px, int style = TextStyle::Normal) {
  TextLook s;
  s.fontName = kFace;
  s.pixelSize = px;
  s.color = kRed;
  s.hiliteColor = kGreen;
  s.shadowColor = kBlue;
  s.style = style;
  s.rect = rect;
  return s;
}

}  // namespace

TEST(TextDrawing, CentredTextLandsInTheMiddleOfItsRectangle) {
  // The rectangle of the text tool is twice the picture, centred on it: the text lands in the
  // middle of the picture.
  for (const QRectF rect : {QRectF(0, 0, 400, 200), QRectF(-200, -100, 800, 400)}) {
    QImage img = White(400, 200);
    ASSERT_TRUE(DrawTextInto(img, QStringLiteral("HOLE"), Look(rect, 48)));
    const QRect ink = InkBox(img);
    ASSERT_FALSE(ink.isEmpty());
    const QPointF centre = QRectF(ink).adjusted(0, 0, 1, 1).center();
    EXPECT_NEAR(centre.x(), 200, 2) << ink.x() << "," << ink.width();
    EXPECT_NEAR(centre.y(), 100, 2) << ink.y() << "," << ink.height();
  }
}

TEST(TextDrawing, LinesLineUpByTheirAlignment) {
  // Both lines share the glyph at the aligned end, so their ink ends line up exactly.
  const struct {
    int align;
    QString text;
    const char* edge;
  } cases[] = {{TextAlign::LeftTop, QStringLiteral("Hill\r\nHo"), "left"},
               {TextAlign::RightTop, QStringLiteral("Hill\r\nall"), "right"},
               {TextAlign::Centered, QStringLiteral("HOH\r\nO"), "centre"}};
  for (const auto& c : cases) {
    QImage img = White(400, 240);
    TextLook s = Look(QRectF(20, 10, 360, 220), 40);
    s.align = c.align;
    ASSERT_TRUE(DrawTextInto(img, c.text, s));
    const QFontMetricsF fm(ResolveTextFont(kFace, 40));
    // The first line lies above the second one's top.
    const int split = int(InkBox(img).top() + fm.lineSpacing() * 0.9);
    const QRect first = InkBox(img, QRect(0, 0, 400, split));
    const QRect second = InkBox(img, QRect(0, split, 400, 240 - split));
    ASSERT_FALSE(first.isEmpty()) << c.edge;
    ASSERT_FALSE(second.isEmpty()) << c.edge;
    EXPECT_GT(first.width(), second.width()) << c.edge;
    if (c.align == TextAlign::LeftTop) {
      EXPECT_NEAR(first.left(), second.left(), 1);
      EXPECT_LT(first.left(), 30);  // starts at the rectangle's left
    } else if (c.align == TextAlign::RightTop) {
      EXPECT_NEAR(first.right(), second.right(), 1);
      EXPECT_GT(first.right(), 370);  // ends at the rectangle's right
    } else {
      EXPECT_NEAR(first.center().x(), second.center().x(), 1);
      EXPECT_NEAR(first.center().x(), 200, 2);
    }
    if (c.align != TextAlign::Centered) {
      EXPECT_LT(first.top(), 30) << c.edge;  // at the top
    }
  }
}

TEST(TextDrawing, AnAmpersandIsDrawnAsTyped) {
  QImage img = White(300, 100);
  TextLook s = Look(QRectF(0, 0, 300, 100), 40);
  s.align = TextAlign::LeftTop;
  ASSERT_TRUE(DrawTextInto(img, QStringLiteral("A&B"), s));

  // The same text drawn by the painter itself, which knows no prefix characters.
  QImage painted = White(300, 100);
  {
    QPainter p(&painted);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = ResolveTextFont(kFace, 40);
    p.setFont(f);
    p.setPen(kRed);
    p.drawText(QPointF(0, QFontMetricsF(f).ascent()), QStringLiteral("A&B"));
  }
  const QRect mine = InkBox(img), theirs = InkBox(painted);
  EXPECT_NEAR(mine.left(), theirs.left(), 1);
  EXPECT_NEAR(mine.right(), theirs.right(), 1);
  EXPECT_NEAR(mine.top(), theirs.top(), 1);
  EXPECT_NEAR(mine.bottom(), theirs.bottom(), 1);

  QImage without = White(300, 100);
  ASSERT_TRUE(DrawTextInto(without, QStringLiteral("AB"), s));
  EXPECT_GT(mine.width(), InkBox(without).width() + 15);  // the ampersand is there
}

TEST(TextDrawing, TheAngleTurnsCounterClockwiseAboutTheRectangleCentre) {
  // "H..." has its weight at the start of the line.
  TextLook s = Look(QRectF(0, 0, 300, 300), 36);
  QImage flat = White(300, 300), turned = White(300, 300);
  ASSERT_TRUE(DrawTextInto(flat, QStringLiteral("HHH....."), s));
  s.angle = 900;
  ASSERT_TRUE(DrawTextInto(turned, QStringLiteral("HHH....."), s));
  const QRect a = InkBox(flat), b = InkBox(turned);
  EXPECT_GT(a.width(), 2 * a.height());
  EXPECT_GT(b.height(), 2 * b.width());
  EXPECT_NEAR(b.height(), a.width(), 3);
  EXPECT_NEAR(b.center().x(), 150, 3);
  EXPECT_NEAR(b.center().y(), 150, 25);
  // Counter-clockwise: the start of the line, on the left before, is at the bottom now.
  const int topHalf = CountColour(turned, kRed) - CountColour(turned.copy(0, 150, 300, 150), kRed);
  EXPECT_LT(topHalf, CountColour(turned.copy(0, 150, 300, 150), kRed));
}

TEST(TextDrawing, EveryStyleDrawsItsEdgesAndShadows) {
  // Colours: text red, light green, shadow blue. d is the edge distance in screen pixels, here 4
  // picture pixels each (so whole pixels of every edge show beside the letters); half marks the
  // extra light styles whose edges are drawn at half strength.
  const struct {
    int style;
    bool inset;
    int d;
    bool half;
  } edged[] = {{TextStyle::InsetLight, true, 1, false},    {TextStyle::InsetExtraLight, true, 1, true},
               {TextStyle::InsetHeavy, true, 2, false},    {TextStyle::InsetExtraHeavy, true, 3, false},
               {TextStyle::RaisedLight, false, 1, false},  {TextStyle::RaisedHeavy, false, 2, false},
               {TextStyle::RaisedExtraHeavy, false, 3, false}, {TextStyle::RaisedExtraLight, false, 1, true}};
  const int unit = 4;
  const QRectF rect(0, 0, 360, 160);
  QImage plain = White(360, 160);
  ASSERT_TRUE(DrawTextInto(plain, QStringLiteral("Mill"), Look(rect, 56)));
  const QRect text = ColourBox(plain, kRed);
  EXPECT_EQ(CountColour(plain, kBlue) + CountColour(plain, kGreen), 0);
  for (const auto& e : edged) {
    QImage img = White(360, 160);
    TextLook s = Look(rect, 56, e.style);
    s.unit = unit;
    ASSERT_TRUE(DrawTextInto(img, QStringLiteral("Mill"), s));
    EXPECT_EQ(ColourBox(img, kRed), text) << e.style;
    // Half strength over white: the pure colour mixed half and half with white.
    const QColor blue = e.half ? QColor(128, 128, 255) : kBlue;
    const QColor green = e.half ? QColor(128, 255, 128) : kGreen;
    const QRect upLeft = ColourBox(img, e.inset ? blue : green, e.half ? 2 : 0);
    const QRect downRight = ColourBox(img, e.inset ? green : blue, e.half ? 2 : 0);
    ASSERT_FALSE(upLeft.isEmpty()) << e.style;
    ASSERT_FALSE(downRight.isEmpty()) << e.style;
    const QPoint shift(e.d * unit, e.d * unit);
    EXPECT_EQ(upLeft.topLeft(), text.topLeft() - shift) << e.style;
    EXPECT_EQ(downRight.bottomRight(), text.bottomRight() + shift) << e.style;
  }

  TextLook drop = Look(rect, 56, TextStyle::DropShadow);
  drop.shadowX = drop.shadowY = 6;
  QImage dropped = White(360, 160);
  ASSERT_TRUE(DrawTextInto(dropped, QStringLiteral("Mill"), drop));
  EXPECT_EQ(ColourBox(dropped, kBlue).bottomRight(), text.bottomRight() + QPoint(6, 6));
  EXPECT_EQ(CountColour(dropped, kGreen), 0);

  // The block fills the whole way from the text to its shadow.
  TextLook block = drop;
  block.style = TextStyle::BlockShadow;
  QImage blocked = White(360, 160);
  ASSERT_TRUE(DrawTextInto(blocked, QStringLiteral("Mill"), block));
  EXPECT_EQ(ColourBox(blocked, kBlue).bottomRight(), text.bottomRight() + QPoint(6, 6));
  EXPECT_GT(CountColour(blocked, kBlue), CountColour(dropped, kBlue));
  // From the last stem's lowest inner pixel down and right to its shadow, no white shows through.
  const int x = text.right() - 2;
  int y = text.bottom();
  while (y > 0 && QColor(blocked.pixel(x, y)) != kRed) --y;
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(qGreen(blocked.pixel(x + k, y + k)), 0) << k;
  int gaps = 0;
  for (int k = 1; k <= 6; ++k) gaps += qGreen(dropped.pixel(x + k, y + k)) != 0;
  EXPECT_GT(gaps, 0);  // the drop shadow alone leaves them

  // The outline block adds a shadow-coloured edge just outside the letters.
  TextLook outline = block;
  outline.style = TextStyle::OutlineBlock;
  QImage outlined = White(360, 160);
  ASSERT_TRUE(DrawTextInto(outlined, QStringLiteral("Mill"), outline));
  const QRect ring = ColourBox(outlined, kBlue, 80);
  EXPECT_LE(ring.left(), text.left() - 1);
  EXPECT_GE(ring.left(), text.left() - 2);
  EXPECT_LT(ring.top(), text.top());
  EXPECT_GE(ColourBox(blocked, kBlue, 80).left(), text.left());  // the block alone has no such edge
}

TEST(TextDrawing, RefusesWhatCannotBeDrawnAndLeavesThePicture) {
  QImage img = White(50, 50);
  const QImage before = img;
  QString error;
  TextLook bad = Look(QRectF(0, 0, 50, 50), 20, 12);
  EXPECT_FALSE(DrawTextInto(img, QStringLiteral("x"), bad, &error));
  EXPECT_FALSE(error.isEmpty());
  bad = Look(QRectF(0, 0, 50, 50), 0);
  EXPECT_FALSE(DrawTextInto(img, QStringLiteral("x"), bad, &error));
  bad = Look(QRectF(0, 0, 50, 50), 20);
  bad.unit = std::nan("");
  EXPECT_FALSE(DrawTextInto(img, QStringLiteral("x"), bad, &error));
  EXPECT_EQ(img, before);
  // An empty text draws nothing and is no error.
  EXPECT_TRUE(DrawTextInto(img, QString(), Look(QRectF(0, 0, 50, 50), 20)));
  EXPECT_EQ(img, before);
  QImage none;
  EXPECT_FALSE(DrawTextInto(none, QStringLiteral("x"), Look(QRectF(0, 0, 50, 50), 20), &error));
}

TEST(TextDrawing, AMissingFamilyTakesTheWeightItsNameSpeaksOf) {
  const QFont black = ResolveTextFont(QStringLiteral("Arial Black"), 40);
  EXPECT_EQ(black.weight(), QFont::Black);
  EXPECT_GE(QFontInfo(black).weight(), int(QFont::Bold));  // the heaviest face there is
  const QFont real = ResolveTextFont(kFace, 40);
  EXPECT_EQ(QFontInfo(real).family(), kFace);
  EXPECT_EQ(real.weight(), QFont::Normal);
  // Drawn with a substitute, the text is there.
  QImage img = White(300, 80);
  TextLook s = Look(QRectF(0, 0, 300, 80), 40);
  s.fontName = QStringLiteral("Arial Black");
  ASSERT_TRUE(DrawTextInto(img, QStringLiteral("Text"), s));
  EXPECT_FALSE(InkBox(img).isEmpty());
}

// DrawText of the picture control: sizes in points on a 96-per-inch screen, the rectangle and the
// shadow in the view's pixels, mapped onto the bitmap.
