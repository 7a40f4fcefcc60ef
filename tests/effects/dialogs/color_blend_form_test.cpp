// The light-reflections dialog: the gallery, the turn and mirror variants, the combine modes, the
// full-size render into the exchange file, and a texture folder with a file missing.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "app/AppContext.h"
#include "effects/dialogs/fColorBlend.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/TLEADImage.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/PictureGallery.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/DialogTestScope.h"

namespace {

// The trailing slash matches the other folders handed to the form, which end in a slash too.
const QString kTextures = QStringLiteral(BRIVONA_BIN_DIR "/colorblend/");

// A smooth gradient with no two regions alike: red runs 60 to 209 across, green 90 to 209 down,
// blue stays 120; for w = 345 at x = 344, red is 60 + 344 * 150 / 345 = 209.
QImage Photo(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(60 + x * 150 / w, 90 + y * 120 / h, 120));
  return img;
}

// A 1024 x 768 texture whose quadrants differ, so every turn and mirror tells itself apart.
QImage QuadrantTexture() {
  // In the blue channel the quadrants read 200 top left, 250 top right and bottom left, and 40
  // bottom right, so a single blue value shows where the top-left corner went.
  QImage img(1024, 768, QImage::Format_RGB32);
  img.fill(QColor(250, 250, 250));
  QPainter p(&img);
  p.fillRect(0, 0, 512, 384, QColor(40, 40, 200));
  p.fillRect(512, 384, 512, 384, QColor(220, 120, 40));
  return img;
}

class ColorBlendFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    exchange = dir.filePath("Assign.jpg");
    // The exchange picture is 345 x 230, and the tests expect the prepared texture to be scaled to
    // this size.
    ASSERT_EQ(SaveImageFile(Photo(345, 230), exchange, 23, 24, 4), 1);
  }
  // Called before show(): the form needs its texture folder, work folder and exchange file before
  // it loads anything.
  void Prepare(TColorBlendForm& f, const QString& textures = kTextures) {
    f.SetTextureFolder(textures);
    f.WorkFolder = dir.path() + "/";
    f.ExchangePath = exchange;
  }
  // A texture folder with the quadrant texture as every number but `missing`.
  QString QuadrantFolder(int missing) {
    const QString folder = dir.filePath("textures") + "/";
    QDir().mkpath(folder);
    const QImage tex = QuadrantTexture();
    // Numbers run from 1 to kTextureCount; missing = 0 matches none of them and writes every
    // texture.
    for (int n = 1; n <= TColorBlendForm::kTextureCount; ++n)
      if (n != missing) {
        EXPECT_TRUE(SaveJpegFile(tex, TColorBlendForm::TextureFile(folder, n), 95));
      }
    return folder;
  }

  DialogTestScope scope;
  // These references point into scope, so scope has to be declared above them for it to exist when
  // they are bound.
  QTemporaryDir& dir = scope.dir;
  QStringList& messages = scope.messages;
  QString exchange;
};

}  // namespace

TEST_F(ColorBlendFormTest, GalleryHoldsSixtyThreeThumbnailsInItsOrder) {
  TColorBlendForm f;
  Prepare(f);
  EXPECT_EQ(f.size(), QSize(732, 649));
  // Number and top-left corner of each 36 x 36 thumbnail; columns step by 48 from x = 16 and rows
  // by 48 from y = 8, and the numbers are not in reading order (14 comes before 8 in the second
  // row).
  const std::pair<int, QPoint> places[] = {{1, {16, 8}},    {6, {256, 8}},    {14, {16, 56}},   {8, {64, 56}},
                                           {12, {256, 56}}, {13, {16, 104}},  {7, {64, 104}},   {18, {256, 104}},
                                           {19, {16, 152}}, {48, {256, 344}}, {49, {16, 392}},  {53, {208, 392}},
                                           {54, {16, 440}}, {63, {208, 488}}};
  for (const auto& [number, at] : places) {
    ASSERT_NE(f.Image[number], nullptr);
    EXPECT_EQ(f.Image[number]->objectName(), QString("Image%1").arg(number));
    EXPECT_EQ(f.Image[number]->geometry(), QRect(at, QSize(36, 36))) << number;
  }
  // Exactly 63 children carry a name of the form Image followed by digits, so no thumbnail is
  // missing or duplicated.
  EXPECT_EQ(f.findChildren<TImagenew*>(QRegularExpression("^Image\\d+$")).size(), 63);
}

TEST_F(ColorBlendFormTest, ShowStartsWithTextureOneModulateAndTheStrengthKept) {
  TColorBlendForm f;
  Prepare(f);
  f.MasterAlphaBar->setValue(255);
  f.show();
  // Showing resets texture, variant and mode but keeps the strength set on the bar before show().
  EXPECT_EQ(f.TextureNumber, 1);
  EXPECT_EQ(f.TextureVariant, 0);
  EXPECT_EQ(f.RotBitBtn->text(), "Rotation 1");
  EXPECT_EQ(f.Mode(), LightBlendMode::ColorModulate);
  EXPECT_EQ(f.BlendBox->currentIndex(), 5);
  EXPECT_EQ(f.MasterAlphaBar->value(), 255);
  ASSERT_TRUE(f.TextureLoaded());
  EXPECT_EQ(f.PreparedTexture().size(), QSize(345, 230));
  EXPECT_TRUE(QFile::exists(dir.filePath("colorblend.jpg")));
  EXPECT_TRUE(f.BFinish->isEnabled());
  // Strength 255 with modulate: F * B div 256 in every channel.
  const QImage& a = f.WorkPicture();
  const QImage& b = f.PreparedTexture();
  const QImage& c = f.BlendedPicture();
  // Byte indices into the RGB32 data; i % 4 == 3 is the unused fourth byte of a pixel and is
  // skipped. For example, a texture byte of 200 over a picture byte of 120 gives 200 * 120 / 256 =
  // 93.
  for (int i : {0, 100, 502, 1001})
    if (i % 4 != 3) {
      EXPECT_EQ(c.constBits()[i], b.constBits()[i] * a.constBits()[i] / 256) << i;
    }
  // Strength 0 leaves the picture.
  f.MasterAlphaBar->setValue(0);
  EXPECT_EQ(f.BlendedPicture(), f.WorkPicture());
  // Mode 1 and a new thumbnail: the mode and strength stay, the variant restarts.
  f.MasterAlphaBar->setValue(180);
  // BitBtn2 chooses ColorDivide; its caption is "Mode 1" in the English texts.
  f.BitBtn2->click();
  EXPECT_EQ(f.Mode(), LightBlendMode::ColorDivide);
  f.RotBitBtn->click();
  EXPECT_EQ(f.RotBitBtn->text(), "Rotation 2");
  // Emitting the thumbnail's Click signal selects texture 5 the same way a click does, and resets
  // the variant to 0.
  emit f.Image[5]->Click();
  EXPECT_EQ(f.TextureNumber, 5);
  EXPECT_EQ(f.TextureVariant, 0);
  EXPECT_EQ(f.RotBitBtn->text(), "Rotation 1");
  EXPECT_EQ(f.Mode(), LightBlendMode::ColorDivide);
  EXPECT_EQ(f.MasterAlphaBar->value(), 180);
  // LightBlend(texture, picture, strength, mode) computes the blend independently, so the form's
  // preview must match it exactly.
  EXPECT_EQ(f.BlendedPicture(), LightBlend(f.PreparedTexture(), f.WorkPicture(), 180, LightBlendMode::ColorDivide));
  f.BitBtn1->click();
  EXPECT_EQ(f.Mode(), LightBlendMode::ColorModulate);
  // The next showing starts with modulate and texture 1 again.
  f.BitBtn2->click();
  // The same form is shown a second time to check that the mode and texture are reset on each
  // showing.
  f.AbortBitBtn->click();
  EXPECT_EQ(f.result(), 3);
  f.show();
  EXPECT_EQ(f.Mode(), LightBlendMode::ColorModulate);
  EXPECT_EQ(f.TextureNumber, 1);
  f.BFinish->click();
  EXPECT_EQ(f.result(), 1);
}

// A screen reader hears the texture in use as the gallery's selected entry: texture 1 at a showing,
// the one clicked afterwards; the entry the keys move to is not taken by moving there.
TEST_F(ColorBlendFormTest, TheTextureInUseIsTheSelectedEntry) {
  TColorBlendForm f;
  Prepare(f);
  f.show();
  // The gallery's accessible children are its entries; the lambda collects the names of those
  // whose state is selected.
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(f.ScrollBox1);
  ASSERT_NE(list, nullptr);
  const auto selected = [&] {
    QStringList names;
    for (int k = 0; k < list->childCount(); ++k)
      if (list->child(k)->state().selected) names << list->child(k)->text(QAccessible::Name);
    return names;
  };
  EXPECT_EQ(selected(), QStringList{f.Image[1]->accessibleName()});
  emit f.Image[5]->Click();
  EXPECT_EQ(selected(), QStringList{f.Image[5]->accessibleName()});
  f.ScrollBox1->setFocus();
  // The arrow key moves to another entry but must not change which texture is selected.
  QTest::keyClick(f.ScrollBox1, Qt::Key_Right);
  EXPECT_EQ(selected(), QStringList{f.Image[5]->accessibleName()});
  f.AbortBitBtn->click();
  f.show();
  EXPECT_EQ(selected(), QStringList{f.Image[1]->accessibleName()});
  f.AbortBitBtn->click();
}

TEST_F(ColorBlendFormTest, VariantsTurnAndMirrorAndTwelvePressesComeBack) {
  // Variant 1 turns the landscape texture portrait: its top-left blue quadrant moves right.
  LeadPicture turned;
  turned.SetBitmap(QuadrantTexture());
  // Variant 1 turns the picture by a quarter clockwise, so 1024 x 768 becomes 768 x 1024 and the
  // blue corner moves to the top right; variant 4 flips it top to bottom (blue at the bottom left)
  // and variant 5 mirrors it left to right (blue at the top right).
  TColorBlendForm::ApplyVariant(turned, 1);
  EXPECT_EQ(turned.Bitmap().size(), QSize(768, 1024));
  EXPECT_EQ(QColor(turned.Bitmap().pixel(700, 100)).blue(), 200);
  EXPECT_EQ(QColor(turned.Bitmap().pixel(100, 100)).blue(), 250);
  LeadPicture flipped;
  flipped.SetBitmap(QuadrantTexture());
  TColorBlendForm::ApplyVariant(flipped, 4);
  EXPECT_EQ(QColor(flipped.Bitmap().pixel(100, 700)).blue(), 200);
  LeadPicture mirrored;
  mirrored.SetBitmap(QuadrantTexture());
  TColorBlendForm::ApplyVariant(mirrored, 5);
  EXPECT_EQ(QColor(mirrored.Bitmap().pixel(1000, 100)).blue(), 200);

  TColorBlendForm f;
  Prepare(f, QuadrantFolder(0));
  f.show();
  const QImage untouched = f.PreparedTexture();
  QList<QImage> seen;
  // Twelve presses step through variants 1 to 11 and back to 0; only the first eleven are kept,
  // and each, turned or not, is scaled back to 345 x 230.
  for (int i = 1; i <= 12; ++i) {
    f.RotBitBtn->click();
    if (i < 12) {
      EXPECT_EQ(f.RotBitBtn->text(), QString("Rotation %1").arg(i + 1));
      EXPECT_EQ(f.PreparedTexture().size(), QSize(345, 230));
      seen << f.PreparedTexture();
    }
  }
  EXPECT_EQ(f.RotBitBtn->text(), "Rotation 1");
  EXPECT_EQ(f.TextureVariant, 0);
  EXPECT_EQ(f.PreparedTexture(), untouched);
  EXPECT_NE(seen[0], untouched);
  f.done(3);
}

TEST_F(ColorBlendFormTest, AMissingTextureIsDisabledAndReportedOnceAndTheLastGoodOneStays) {
  TColorBlendForm g;
  // Texture 2 is absent from the folder, so its thumbnail is disabled before the form is even
  // shown.
  Prepare(g, QuadrantFolder(2));
  EXPECT_FALSE(g.Image[2]->isEnabled());
  EXPECT_TRUE(g.Image[3]->isEnabled());
  g.show();
  const QImage first = g.PreparedTexture();
  // A signal reaches a disabled widget too, so the form itself has to refuse: texture 1 and its
  // prepared image stay, and OK stays usable.
  emit g.Image[2]->Click();
  EXPECT_EQ(g.TextureNumber, 1);
  EXPECT_EQ(g.PreparedTexture(), first);
  EXPECT_TRUE(g.BFinish->isEnabled());
  // Loading the missing file directly, with two variants, after the click: together these raise
  // only one message, and it names the two-digit file 02.jpg.
  g.LoadTexture(2, 0);
  g.LoadTexture(2, 3);
  EXPECT_EQ(g.PreparedTexture(), first);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("02.jpg"));
  EXPECT_FALSE(g.Image[2]->isEnabled());
  g.done(3);

  // Without any texture OK stays disabled.
  TColorBlendForm h;
  // This folder is never created, so no texture can load: OK is disabled, OkClick leaves the
  // dialog open and nothing is saved.
  Prepare(h, dir.filePath("nothing") + "/");
  h.show();
  EXPECT_FALSE(h.TextureLoaded());
  EXPECT_FALSE(h.BFinish->isEnabled());
  h.OkClick();
  EXPECT_TRUE(h.isVisible());
  EXPECT_FALSE(h.SaveBlendedPicture());
  h.done(3);
}

TEST_F(ColorBlendFormTest, SaveBlendedPictureRendersTheSameCombinationAtFullSize) {
  TColorBlendForm f;
  Prepare(f);
  f.show();
  emit f.Image[20]->Click();
  f.RotBitBtn->click();
  f.BitBtn2->click();
  f.MasterAlphaBar->setValue(230);
  // The dialog is closed first; the choices made above must survive the close and be used for the
  // full-size render.
  f.done(1);
  const QImage full = Photo(1200, 800);
  // A larger 1200 x 800 picture replaces the exchange file, so the render has to re-prepare the
  // texture (variant 1, ColorDivide, strength 230) at that size.
  ASSERT_EQ(SaveImageFile(full, exchange, 23, 24, 4), 1);
  ASSERT_TRUE(f.LoadWorkPicture());
  ASSERT_TRUE(f.SaveBlendedPicture());
  EXPECT_EQ(f.PreparedTexture().size(), QSize(1200, 800));
  const DecodedImage back = LoadImageFile(exchange);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.info.formatCode, 6);  // BMP data under the JPEG name
  EXPECT_EQ(back.image.convertToFormat(QImage::Format_RGB32),
            LightBlend(f.PreparedTexture(), f.WorkPicture(), 230, LightBlendMode::ColorDivide));
  // The saved picture must differ from the input, so the blend really changed it.
  EXPECT_NE(back.image.convertToFormat(QImage::Format_RGB32), f.WorkPicture());
}

TEST_F(ColorBlendFormTest, TextsInEveryLanguageNameExistingComponents) {
  TColorBlendForm f;
  // Rows are keyed as component name, a dot, then the property; keys without a dot are skipped,
  // and each named component has to exist on the form.
  const TextTable& table = TextTable::Get("fColorBlend");
  ASSERT_FALSE(table.IsEmpty());
  for (const TextTable::Row& row : table.Rows()) {
    const int dot = row.key.indexOf('.');
    if (dot < 0) continue;
    EXPECT_NE(f.findChild<QObject*>(row.key.left(dot)), nullptr) << row.key.toStdString();
  }
  EXPECT_EQ(f.BitBtn2->text(), "Modus 1");
  // Switching the language index to 2 re-texts the open form at once, from the table's German
  // caption to the English one.
  LanguageDispatcher::Instance().SetLanguageIndex(2);
  EXPECT_EQ(f.BitBtn2->text(), "Mode 1");
  EXPECT_EQ(f.Label1->text(), "Select Reflection");
}
