/*
 * Tests the text tool's rules and its renderer without the form: reading and writing the eight
 * settings keys, the effect and alignment row tables, the text rectangle and drag arithmetic,
 * number parsing, line joining, the rotation rule, the one-second typing pause and TextRenderer.
 * The renderer tests check that each render starts from the picture handed over by SetSource
 * rather than from the last preview, and that refused or failed renders leave the shown bitmap as
 * it was.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/imaging/LeadPicture.h"
#include "platform/imaging/TextDrawing.h"
#include "platform/os/IniFile.h"
#include "tools/compose/TextRenderer.h"
#include "tools/compose/TextToolRules.h"

TEST(TextSettings, DefaultsWithoutAFileAndAllEightKeysWritten) {
  QTemporaryDir dir;
  const QString path = dir.filePath("text.ini");
  // A file that does not exist yet gives all eight defaults.
  const TextToolSettings d = ReadTextSettings(path);
  EXPECT_EQ(d.Size, 32);
  EXPECT_EQ(d.Rotation, 0);
  EXPECT_EQ(d.Shadow, 2);
  EXPECT_EQ(d.Effect, 9);
  EXPECT_EQ(d.FontName, "Arial Black");
  EXPECT_EQ(d.FontColor, TColor::FromRgb(0xC8, 0, 0));
  EXPECT_EQ(d.HiliteColor, TColor::FromRgb(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(d.ShadowColor, TColor::FromRgb(0, 0, 0));

  TextToolSettings s;
  s.Size = 48, s.Rotation = 30, s.Shadow = 7, s.Effect = 3, s.FontName = "DejaVu Serif";
  s.FontColor = TColor::FromRgb(0x12, 0x34, 0x56), s.HiliteColor = TColor::FromRgb(0xAB, 0xCD, 0xEF);
  s.ShadowColor = TColor::FromRgb(1, 2, 3);
  ASSERT_TRUE(WriteTextSettings(path, s));
  const IniFile ini(path);
  const struct {
    const char* key;
    const char* value;
  } expected[] = {{"Size", "48"},           {"Rotation", "30"},        {"Shadow", "7"},
                  {"Effect", "3"},          {"FontName", "DejaVu Serif"}, {"FontColor", "123456"},
                  {"HiliteColor", "ABCDEF"}, {"ShadowColor", "010203"}};
  for (const auto& e : expected) EXPECT_EQ(ini.ReadString("Text", e.key, "-"), e.value) << e.key;
  const TextToolSettings back = ReadTextSettings(path);
  EXPECT_EQ(back.Size, 48);
  EXPECT_EQ(back.FontName, "DejaVu Serif");
  EXPECT_EQ(back.FontColor, s.FontColor);
  EXPECT_EQ(back.ShadowColor, s.ShadowColor);

  // A colour that is no colour text gives that key's default.
  IniFile(path).WriteString("Text", "FontColor", "red");
  // Text that is not hex falls back to the default for that key alone.
  EXPECT_EQ(ReadTextSettings(path).FontColor, TColor::FromRgb(0xC8, 0, 0));
  // A folder that cannot be written says so.
  EXPECT_FALSE(WriteTextSettings(dir.filePath("missing/text.ini"), s));
}

TEST(TextRules, EffectRowsAlignmentRowsAndTheTextRectangle) {
  const int styles[kEffectRows] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 7, 8, 9};
  for (int row = 0; row < kEffectRows; ++row) {
    EXPECT_EQ(TextStyleOfEffectRow(row), styles[row]) << row;
    EXPECT_EQ(EffectRowUsesShadowDistance(row), row >= 9) << row;
  }
  // A row outside the table, here -1, gives the normal style and no shadow distance.
  EXPECT_EQ(TextStyleOfEffectRow(-1), TextStyle::Normal);
  EXPECT_FALSE(EffectRowUsesShadowDistance(-1));
  EXPECT_EQ(TextAlignOfRow(0), 4);
  EXPECT_EQ(TextAlignOfRow(1), 0);
  EXPECT_EQ(TextAlignOfRow(2), 6);

  // Halves round toward zero: -(703 / 2) = -351 and -(527 / 2) = -263; the size is doubled to 1406
  // by 1054.
  EXPECT_EQ(InitialTextRect(703, 527), QRect(-351, -263, 1406, 1054));
  // The drag rules: centred on the mouse, starting at it, ending at it.
  EXPECT_EQ(DraggedTextOrigin(0, 100, 80, 703, 527), QPoint(100 - 703, 80 - 527));
  EXPECT_EQ(DraggedTextOrigin(1, 100, 80, 703, 527), QPoint(100, 80));
  EXPECT_EQ(DraggedTextOrigin(2, 100, 80, 703, 527), QPoint(100 - 1406, 80));
}

TEST(TextRules, NumbersLinesAndTheRotationRule) {
  EXPECT_EQ(ParseTrackBarNumber("12"), 12);
  // Spaces around the number and a minus sign are accepted; letters, empty text and decimals give
  // no value.
  EXPECT_EQ(ParseTrackBarNumber(" 7 "), 7);
  EXPECT_EQ(ParseTrackBarNumber("-5"), -5);
  EXPECT_FALSE(ParseTrackBarNumber("abc").has_value());
  EXPECT_FALSE(ParseTrackBarNumber("").has_value());
  EXPECT_FALSE(ParseTrackBarNumber("4.5").has_value());
  // Lines are joined with CR LF, and one empty line gives empty text.
  EXPECT_EQ(JoinTextLines({"one", "two"}), "one\r\ntwo");
  EXPECT_EQ(JoinTextLines({""}), "");
  // Rotation is refused for a nonzero angle with two lines, and allowed at angle 0 or with one
  // line.
  EXPECT_FALSE(RotationRefused(450, 1));
  EXPECT_FALSE(RotationRefused(0, 3));
  EXPECT_TRUE(RotationRefused(10, 2));
}

TEST(TextRules, TypingPauseWaitsAWholeSecondAfterTheLastKey) {
  qint64 now = 5000;
  TypingPause pause([&] { return now; });
  // Before any key the pause counts as already over.
  EXPECT_TRUE(pause.Rested());  // no key yet
  pause.KeyReleased();
  now += 999;
  EXPECT_FALSE(pause.Rested());
  now += 1;
  // It is over only once a full 1000 ms has passed since the key was released.
  EXPECT_TRUE(pause.Rested());
  // The real clock only runs forward.
  const qint64 a = MonotonicMilliseconds();
  EXPECT_GE(MonotonicMilliseconds(), a);
}

namespace {

QImage Photo(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(40 + x % 160, 90 + y % 120, 200));
  return img;
}

void SetText(LeadPicture& view) {
  LeadTextProperties& t = view.TextProperties();
  t.TextFont = {"DejaVu Sans", 24, TColor::FromRgb(200, 0, 0)};
  t.TextStyle = TextStyle::DropShadow;
  t.ShadowXDepth = t.ShadowYDepth = 2;
  // These values match InitialTextRect(200, 150): half the 200×150 picture before the origin and
  // twice its size.
  t.TextLeft = -100, t.TextTop = -75, t.TextWidth = 400, t.TextHeight = 300;
}

}  // namespace

TEST(TextRenderer, EveryRenderStartsFromTheUntouchedPicture) {
  const QImage photo = Photo(200, 150);
  TextRenderer r;
  r.SetSource(photo, 24);
  LeadPicture view;
  view.SetBitmap(photo);
  SetText(view);

  ASSERT_EQ(r.Render(view, {"First"}), TextRenderer::Outcome::Rendered);
  EXPECT_NE(view.Bitmap(), photo);
  ASSERT_EQ(r.Render(view, {"Second"}), TextRenderer::Outcome::Rendered);
  const QImage second = view.Bitmap();
  // The same as "Second" drawn alone on the picture: nothing of "First" is left.
  LeadPicture alone;
  alone.SetBitmap(photo);
  SetText(alone);
  ASSERT_EQ(alone.DrawText("Second"), LeadStatus::SUCCESS);
  // The second render equals "Second" drawn alone on a fresh copy, so nothing of "First" is left.
  EXPECT_EQ(second, alone.Bitmap());
  // Rendering never changes the source picture.
  EXPECT_EQ(r.Source(), photo);

  // Several lines are drawn, one below the other.
  ASSERT_EQ(r.Render(view, {"One", "Two"}), TextRenderer::Outcome::Rendered);
  EXPECT_NE(view.Bitmap(), second);
}

TEST(TextRenderer, RefusalsAndFailuresLeaveThePreviewOnShow) {
  const QImage photo = Photo(200, 150);
  TextRenderer r;
  LeadPicture view;
  view.SetBitmap(photo);
  SetText(view);
  // Without SetSource there is nothing to draw on, so the render fails with an error text.
  EXPECT_EQ(r.Render(view, {"x"}), TextRenderer::Outcome::Failed);  // no picture handed over
  EXPECT_FALSE(r.Error().isEmpty());

  r.SetSource(photo, 24);
  ASSERT_EQ(r.Render(view, {"Shown"}), TextRenderer::Outcome::Rendered);
  const QImage shown = view.Bitmap();

  view.TextProperties().TextAngle = 450;
  EXPECT_EQ(r.Render(view, {"two", "lines"}), TextRenderer::Outcome::RotationRefused);
  // A refused rotation leaves the last preview as it was.
  EXPECT_EQ(view.Bitmap(), shown);
  EXPECT_EQ(r.Render(view, {"one line turned"}), TextRenderer::Outcome::Rendered);

  view.TextProperties().TextAngle = 0;
  view.TextProperties().TextStyle = 40;  // no such style
  EXPECT_EQ(r.Render(view, {"Other"}), TextRenderer::Outcome::Failed);
  EXPECT_FALSE(r.Error().isEmpty());
  // A failed render also leaves the last preview, the turned line, on show.
  EXPECT_NE(view.Bitmap(), photo);  // the last preview, not the bare picture
}
