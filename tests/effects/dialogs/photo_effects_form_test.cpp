// The one-click effects dialog driven through its buttons: the effect list and its file, replay
// in another language, reset, deletion, the keys and its texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QKeyEvent>
#include <QListWidget>
#include <QTemporaryDir>

#include "app/AppContext.h"
#include "effects/dialogs/fBildModulHDVEffects.h"
#include "platform/os/TextFiles.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/DialogTestScope.h"

namespace {

QImage Gradient(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  // Red rises with x, green with y, and blue follows x + y modulo 256, so neighbouring pixels
  // differ and any effect or reduction shows.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x + y) % 256));
  return img;
}

class PhotoEffectsFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
  }
  // Shows a fresh dialog on the picture.
  void Show(TBildModulHDVEffects& f) {
    f.SetSourcePicture(picture);
    f.show();
  }
  QStringList FileLines() const { return ReadLineList(TBildModulHDVEffects::EffectListPath()).value_or(QStringList{"<none>"}); }
  static QStringList Lines(const TBildModulHDVEffects& f) {
    QStringList lines;
    for (int i = 0; i < f.ListBox1->count(); ++i) lines << f.ListBox1->item(i)->text();
    return lines;
  }
  // This helper and the one below each check all three list buttons; when only some are enabled,
  // both return false.
  static bool ListButtonsEnabled(const TBildModulHDVEffects& f) {
    return f.DoEffectListBitBtn->isEnabled() && f.SaveEffectListBitBtn->isEnabled() &&
           f.DeleteEffectListBitBtn->isEnabled();
  }
  static bool ListButtonsDisabled(const TBildModulHDVEffects& f) {
    return !f.DoEffectListBitBtn->isEnabled() && !f.SaveEffectListBitBtn->isEnabled() &&
           !f.DeleteEffectListBitBtn->isEnabled();
  }

  // Declared before dir and messages, which are references into it, so it is constructed before
  // they are bound.
  DialogTestScope scope;
  QTemporaryDir& dir = scope.dir;
  QStringList& messages = scope.messages;
  // 60 × 40 by default; a test may replace it before Show.
  QImage picture = Gradient(60, 40);
};

}  // namespace

TEST_F(PhotoEffectsFormTest, ShowsThePictureWithOkAndTheListButtonsDisabled) {
  TBildModulHDVEffects f;
  Show(f);
  EXPECT_EQ(f.size(), QSize(836, 638));
  EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
  // Before any effect, the result is the picture itself in BGR888.
  EXPECT_EQ(f.ResultPicture(), picture.convertToFormat(QImage::Format_BGR888));
  EXPECT_FALSE(f.SaveBitBtn->isEnabled());
  EXPECT_EQ(f.ListBox1->count(), 0);
  EXPECT_TRUE(ListButtonsDisabled(f));
  EXPECT_EQ(f.EffektsPanel->pos(), QPoint(16, 8));
  // Enter with OK disabled does not hand back the unchanged picture.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&f, &enter);
  EXPECT_TRUE(f.isVisible());
  f.AbortBitBtn->click();
  // Cancel gives 2 in this dialog.
  EXPECT_EQ(f.result(), 2);
}

// A picture larger than the previews is shown reduced smoothly to each preview's size, in its own
// colours, before and after an effect.
TEST_F(PhotoEffectsFormTest, PreviewsOfALargePictureAreItsSmoothReductions) {
  // 1200 × 700 is larger than both previews, so each one shows a reduction.
  picture = Gradient(1200, 700);
  TBildModulHDVEffects f;
  Show(f);
  // The reference reduction: the preview's size, aspect ratio kept, smooth filtering, in RGB32 for
  // comparison.
  auto reduced = [](const QImage& img, const TImagenew* preview) {
    return img.scaled(preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
  };
  auto shown = [](const TImagenew* preview) { return preview->Picture().toImage().convertToFormat(QImage::Format_RGB32); };
  const QImage wide = picture.convertToFormat(QImage::Format_BGR888);
  EXPECT_EQ(shown(f.OriginalImage), reduced(wide, f.OriginalImage));
  EXPECT_EQ(shown(f.ProEffectImage), reduced(wide, f.ProEffectImage));
  f.BitBtn4->click();  // "Red Light"
  EXPECT_NE(f.ResultPicture(), wide);
  // The effect preview follows the result, while the original preview stays unchanged.
  EXPECT_EQ(shown(f.ProEffectImage), reduced(f.ResultPicture(), f.ProEffectImage));
  EXPECT_EQ(shown(f.OriginalImage), reduced(wide, f.OriginalImage));
  f.AbortBitBtn->click();
}

TEST_F(PhotoEffectsFormTest, ClicksAccumulateAndAreListedWithCaptionAndCode) {
  TBildModulHDVEffects f;
  Show(f);
  // Each click applies the effect to the current result, so three clicks equal three
  // Effect_SplitlightHDV calls.
  for (int i = 0; i < 3; ++i) f.BitBtn1->click();
  TProEffectImage expected(picture);
  for (int i = 0; i < 3; ++i) expected.Effect_SplitlightHDV();
  EXPECT_EQ(f.ResultPicture(), expected.Picture());
  // A line is the caption, 82 spaces, "|" and the code, here the German caption of BitBtn1 with
  // code HB.
  const QString line = QString("Höhere Belichtung") + QString(82, ' ') + "|HB";
  EXPECT_EQ(Lines(f), QStringList({line, line, line}));
  EXPECT_TRUE(f.SaveBitBtn->isEnabled());
  EXPECT_TRUE(ListButtonsEnabled(f));
  f.SaveEffectListBitBtn->click();
  EXPECT_EQ(FileLines(), QStringList({line, line, line}));
  QFile file(TBildModulHDVEffects::EffectListPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file ends with CRLF after the last line.
  EXPECT_TRUE(file.readAll().endsWith("|HB\r\n"));
  // SaveBitBtn acts as OK here and gives result 1.
  f.SaveBitBtn->click();
  EXPECT_EQ(f.result(), 1);
}

TEST_F(PhotoEffectsFormTest, EveryButtonAppliesItsCode) {
  TBildModulHDVEffects f;
  Show(f);
  const std::pair<TBitBtnNew*, const char*> buttons[] = {
      {f.BitBtn1, "HB"}, {f.BitBtn2, "NB"}, {f.BitBtn3, "SO"}, {f.BitBtn8, "FF1"},
      {f.BitBtn7, "FF2"}, {f.BitBtn4, "RL"}, {f.BitBtn5, "GL"}, {f.BitBtn6, "BL"}};
  for (const auto& [button, code] : buttons) {
    SCOPED_TRACE(code);
    // Resetting before each button makes every effect start from the source.
    f.ZuruecksetzenButton->click();
    button->click();
    // A fresh form applying the code directly gives the reference result.
    TBildModulHDVEffects reference;
    reference.Effects.SetPicture(picture);
    ASSERT_TRUE(reference.ApplyEffectCode(code));
    EXPECT_EQ(f.ResultPicture(), reference.Effects.Picture());
    // EffectCodeOfLine returns the part after "|".
    EXPECT_EQ(TBildModulHDVEffects::EffectCodeOfLine(Lines(f).last()), code);
  }
  // An unknown code is refused with false.
  EXPECT_FALSE(f.ApplyEffectCode("XX"));
  f.done(2);
}

TEST_F(PhotoEffectsFormTest, AListSavedInGermanReplaysInEnglishAndBadLinesAreSkipped) {
  QImage germanResult;
  {
    TBildModulHDVEffects f;
    Show(f);
    // Three German lines are saved: RL, HB and SO.
    f.BitBtn4->click();
    f.BitBtn1->click();
    f.BitBtn3->click();
    germanResult = f.ResultPicture();
    f.SaveEffectListBitBtn->click();
    f.done(2);
  }
  // A line without "|" and one with an unknown code do nothing.
  QStringList lines = FileLines();
  // Inserted between the saved lines, so the replay has to skip them along the way.
  lines.insert(1, "kaputte Zeile");
  lines.insert(2, "Unbekannt" + QString(82, ' ') + "|ZZ");
  ASSERT_TRUE(WriteLineList(TBildModulHDVEffects::EffectListPath(), lines));

  // In English the saved German captions stay as they were, while the replay goes by the codes.
  LanguageDispatcher::Instance().SetLanguageIndex(2);
  TBildModulHDVEffects f;
  Show(f);
  EXPECT_EQ(f.BitBtn4->text(), "Red Light");
  // The list shows the file as written, bad lines included.
  EXPECT_EQ(Lines(f), lines);
  EXPECT_TRUE(ListButtonsEnabled(f));
  // OK stays disabled until the list is replayed.
  EXPECT_FALSE(f.SaveBitBtn->isEnabled());
  f.DoEffectListBitBtn->click();
  EXPECT_EQ(f.ResultPicture(), germanResult);
  // After replay the last row is selected.
  EXPECT_EQ(f.ListBox1->currentRow(), lines.size() - 1);
  EXPECT_EQ(Lines(f), lines);
  EXPECT_TRUE(f.SaveBitBtn->isEnabled());
  // Replaying again starts from the unchanged picture, not from the result.
  f.DoEffectListBitBtn->click();
  EXPECT_EQ(f.ResultPicture(), germanResult);
  f.done(2);
}

TEST_F(PhotoEffectsFormTest, ResetKeepsTheFileAndDeletionEmptiesIt) {
  const QString line = QString("Rotes Licht") + QString(82, ' ') + "|RL";
  ASSERT_TRUE(WriteLineList(TBildModulHDVEffects::EffectListPath(), {line}));
  TBildModulHDVEffects f;
  Show(f);
  f.BitBtn5->click();
  f.ZuruecksetzenButton->click();
  EXPECT_EQ(f.ResultPicture(), picture.convertToFormat(QImage::Format_BGR888));
  EXPECT_EQ(f.ListBox1->count(), 0);
  EXPECT_FALSE(f.SaveBitBtn->isEnabled());
  EXPECT_TRUE(ListButtonsDisabled(f));
  // Reset empties the list on screen, but the file keeps its line.
  EXPECT_EQ(FileLines(), QStringList{line});
  f.done(2);
  // The next showing reads the saved line again.
  f.show();
  EXPECT_EQ(Lines(f), QStringList{line});
  // Deletion empties the file to 0 bytes rather than removing it, and the next showing lists
  // nothing.
  f.DeleteEffectListBitBtn->click();
  EXPECT_EQ(f.ListBox1->count(), 0);
  EXPECT_TRUE(ListButtonsDisabled(f));
  EXPECT_TRUE(f.SaveBitBtn->isEnabled());
  EXPECT_TRUE(QFile::exists(TBildModulHDVEffects::EffectListPath()));
  EXPECT_EQ(QFileInfo(TBildModulHDVEffects::EffectListPath()).size(), 0);
  f.done(2);
  f.show();
  EXPECT_EQ(f.ListBox1->count(), 0);
  EXPECT_TRUE(ListButtonsDisabled(f));
  f.done(2);
}

TEST_F(PhotoEffectsFormTest, DeleteKeyRemovesTheSelectedLineAndUpdatesTheButtons) {
  TBildModulHDVEffects f;
  Show(f);
  f.BitBtn1->click();
  f.BitBtn2->click();
  // Row 0 is the HB line; Delete removes it and leaves NB.
  f.ListBox1->setCurrentRow(0);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(f.ListBox1, &del);
  ASSERT_EQ(f.ListBox1->count(), 1);
  EXPECT_TRUE(Lines(f).first().endsWith("|NB"));
  f.ListBox1->setCurrentRow(0);
  QApplication::sendEvent(f.ListBox1, &del);
  EXPECT_EQ(f.ListBox1->count(), 0);
  EXPECT_TRUE(ListButtonsDisabled(f));
  f.done(2);
}

TEST_F(PhotoEffectsFormTest, AFailedSaveOfTheListIsReported) {
  // The folder does not exist, so writing effectlist.ini fails and exactly one message names it.
  AppContext().SettingsDir = dir.path() + "/missing/folder/";
  TBildModulHDVEffects f;
  Show(f);
  f.BitBtn1->click();
  f.SaveEffectListBitBtn->click();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("effectlist.ini"));
  f.done(2);
}

TEST_F(PhotoEffectsFormTest, TextsInEveryLanguageNameExistingComponents) {
  TBildModulHDVEffects f;
  const TextTable& table = TextTable::Get("fBildModulHDVEffects");
  ASSERT_FALSE(table.IsEmpty());
  for (const TextTable::Row& row : table.Rows()) {
    const int dot = row.key.indexOf('.');
    if (dot < 0) continue;
    EXPECT_NE(f.findChild<QObject*>(row.key.left(dot)), nullptr) << row.key.toStdString();
  }
  // The texts change with the language at once: German here, English after index 2.
  EXPECT_EQ(f.Label1->text(), "Fotografische Effekte");
  LanguageDispatcher::Instance().SetLanguageIndex(2);
  EXPECT_EQ(f.Label1->text(), "Photographic Effects");
  EXPECT_EQ(f.BitBtn7->text(), "Color Filter 2");
}
