// The batch dialogs (chooser, width, shadow colour) and the batch's pixel work without the
// editor: the resize size, the shadow, and the run over many working copies.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "batch/BatchWork.h"
#include "batch/fBatchResize.h"
#include "batch/fBatchSchatten.h"
#include "batch/fStapel.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/LeadPicture.h"
#include "platform/text/TextTable.h"
#include "platform/ui/MessageDialogs.h"

namespace {

// Answers every message dialog with mrOk and keeps its text in messages, so validation errors can
// be checked without a window; TearDown removes the responder again.
class BatchDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageDialogResponder([this](const MessageDialogRequest& r) {
      messages << r.message;
      return int(mrOk);
    });
  }
  void TearDown() override { SetMessageDialogResponder({}); }

  // Shows `form` modally, runs `inside` in its loop and ends it with 99 when it is still open.
  int RunModal(QDialog& form, const std::function<void()>& inside) {
    // The zero-delay timer runs inside exec's loop; 99 marks a dialog nothing closed, distinct
    // from the button results 1, 2 and 3.
    QTimer::singleShot(0, &form, [&] {
      inside();
      if (form.isVisible()) form.done(99);
    });
    return form.exec();
  }

  QStringList messages;
};

// A solid RGB32 picture, so any changed pixel comes from the code under test.
QImage Plain(int w, int h, QRgb colour) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  return img;
}

}  // namespace

TEST_F(BatchDialogs, TheChooserWantsAChoiceAndOnlyItsButtonsCloseIt) {
  TStapelForm form;
  // The chooser starts with no choice made.
  for (QRadioButton* b : form.Choices()) EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
  EXPECT_EQ(RunModal(form,
                     [&] {
                       // Weiter with no choice shows message Ids(0) and stays open, and close() is
                       // refused while AllowClose is false.
                       form.WeiterBitBtnClick();
                       EXPECT_TRUE(form.isVisible());
                       form.close();  // the title bar
                       EXPECT_TRUE(form.isVisible());
                     }),
            99);
  EXPECT_EQ(messages, QStringList({form.Ids(0)}));
  EXPECT_FALSE(form.Ids(0).isEmpty());
  EXPECT_FALSE(form.AllowClose);

  // The seven buttons are one group: a second choice replaces the first.
  form.RadioButton1->setChecked(true);
  // Checking autocheckradio unchecks RadioButton1, so the buttons act as one exclusive group.
  form.autocheckradio->setChecked(true);
  EXPECT_FALSE(form.RadioButton1->isChecked());
  // With a choice made, Weiter closes with 1 and sets AllowClose.
  EXPECT_EQ(RunModal(form, [&] { form.WeiterBitBtnClick(); }), 1);
  EXPECT_TRUE(form.AllowClose);

  TStapelForm escaped;
  // Cancel ends the chooser with 3, while the resize dialog's Cancel below gives 2.
  EXPECT_EQ(RunModal(escaped, [&] { escaped.CancelClick(); }), 3);
  EXPECT_TRUE(escaped.AllowClose);
}

TEST_F(BatchDialogs, TheWidthMustBeAWholeNumberOfPixels) {
  TBatchResizeForm form;
  // Letters, zero, a negative number, an empty text and 65501 are each rejected with message
  // Ids(0), and the dialog stays open.
  for (const char* text : {"abc", "0", "-5", "", "65501"}) {
    messages.clear();
    EXPECT_EQ(RunModal(form, [&] {
                form.Edit1->setText(text);
                form.SaveBitBtnClick();
              }),
              99)
        << text;
    EXPECT_EQ(messages, QStringList({form.Ids(0)})) << text;
  }
  EXPECT_EQ(RunModal(form, [&] {
              // Surrounding spaces are accepted and the value is read as 800.
              form.Edit1->setText(" 800 ");
              form.SaveBitBtnClick();
            }),
            1);
  EXPECT_EQ(form.NewWidth, 800);
  EXPECT_EQ(RunModal(form, [&] { form.CancelClick(); }), 2);
}

TEST_F(BatchDialogs, TheShadowColourIsWhiteUntilOneIsChosen) {
  TSchattenForm form;
  EXPECT_EQ(RunModal(form, [&] { form.OkClick(); }), 1);
  EXPECT_EQ(form.ShadowBackground, clWhite);
  // An empty optional stands for a cancelled colour dialog, so the colour stays white.
  form.ExecColorDialog = [] { return std::optional<QColor>(); };
  form.BKGColorButtonClick();
  EXPECT_EQ(form.ShadowBackground, clWhite);
  form.ExecColorDialog = [] { return std::optional<QColor>(QColor(10, 20, 30)); };
  form.BKGColorButtonClick();
  // A chosen colour is stored and also painted on BKGColorPanel.
  EXPECT_EQ(form.ShadowBackground, TColor::FromRgb(10, 20, 30));
  EXPECT_EQ(form.BKGColorPanel->palette().color(QPalette::Window), QColor(10, 20, 30));
}

TEST_F(BatchDialogs, TextsInFiveLanguagesNameExistingComponents) {
  TStapelForm chooser;
  TBatchResizeForm resize;
  TSchattenForm shadow;
  const std::pair<QWidget*, const char*> forms[] = {
      {&chooser, "fStapel"}, {&resize, "fBatchResize"}, {&shadow, "fBatchSchatten"}};
  for (const auto& [form, name] : forms) {
    // Each form's text table is looked up by its form name.
    const TextTable& table = TextTable::Get(name);
    ASSERT_FALSE(table.IsEmpty()) << name;
    for (const TextTable::Row& row : table.Rows()) {
      for (const QString& text : row.texts) EXPECT_FALSE(text.trimmed().isEmpty()) << name << row.key.toStdString();
      const int dot = row.key.indexOf('.');
      // For keys like "Name.property" the part before the dot must name a child of the form; keys
      // with no dot, or starting with one, are skipped.
      if (dot > 0) {
        EXPECT_NE(form->findChild<QObject*>(row.key.left(dot)), nullptr) << name << row.key.toStdString();
      }
    }
  }
}

TEST(BatchWork, ResizeSize) {
  // The width is fixed and the height follows the aspect: 3000x4000 at 800 gives 4000·800/3000 =
  // 1066.67, which comes out as 1067, and 5000x10 at 100 gives 0.2, which comes out as 1.
  EXPECT_EQ(BatchResizeSize(4000, 3000, 800), QSize(800, 600));
  EXPECT_EQ(BatchResizeSize(3000, 4000, 800), QSize(800, 1067));
  EXPECT_EQ(BatchResizeSize(5000, 10, 100), QSize(100, 1));
  EXPECT_TRUE(WithinPictureLimits(QSize(800, 1067)));
  // 10x5000 at width 65500 gives a height of 32,750,000, outside the limits.
  EXPECT_FALSE(WithinPictureLimits(BatchResizeSize(10, 5000, 65'500)));
  EXPECT_FALSE(WithinPictureLimits(QSize(20'000, 20'000)));
}

TEST(BatchWork, ShadowOnWhiteIsLightGreyAndOnBlackBlack) {
  const int w = 60, h = 40;
  // The shadow is painted inside the picture's own size.
  const QImage white = PaintShadow(Plain(w, h, qRgb(40, 120, 200)), clWhite);
  ASSERT_EQ(white.size(), QSize(w, h));
  const QRgb shadow = qRgb(230, 230, 230);
  // The right four columns from row 4 down and the bottom four rows from column 4 on are the
  // shadow grey, so the shadow is offset by 4 pixels.
  for (int y = 4; y < h; ++y)
    for (int x = w - 4; x < w; ++x) ASSERT_EQ(white.pixel(x, y) & 0xFFFFFF, shadow & 0xFFFFFF) << x << "," << y;
  for (int x = 4; x < w; ++x)
    for (int y = h - 4; y < h; ++y) ASSERT_EQ(white.pixel(x, y) & 0xFFFFFF, shadow & 0xFFFFFF) << x << "," << y;
  // The 4x4 corners at bottom-left and top-right lie outside the offset shadow and stay white.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(white.pixel(x, h - 4 + y) & 0xFFFFFF, 0xFFFFFFu);
      EXPECT_EQ(white.pixel(w - 4 + x, y) & 0xFFFFFF, 0xFFFFFFu);
    }
  // The frame's silver border lies on the shape's edge, the picture stays inside.
  EXPECT_EQ(white.pixel(0, 0) & 0xFFFFFF, 0xC0C0C0u);
  EXPECT_EQ(white.pixel(w / 2, h / 2) & 0xFFFFFF, qRgb(40, 120, 200) & 0xFFFFFF);

  const QImage black = PaintShadow(Plain(w, h, qRgb(40, 120, 200)), TColor(0));
  // On black the shadow is black too, at the right and the bottom edge.
  EXPECT_EQ(black.pixel(w - 1, h / 2) & 0xFFFFFF, 0u);
  EXPECT_EQ(black.pixel(0, h - 1) & 0xFFFFFF, 0u);
  // The shadow colour is the background times 0.9 per channel, rounded: 100→90, 50→45, 15→13.5→14,
  // and white 255→229.5→230 as above.
  EXPECT_EQ(BatchShadowShape(TColor::FromRgb(100, 50, 15)).ShadowColor, TColor::FromRgb(90, 45, 14));
}

TEST(BatchWork, EveryPictureIsDoneInOrderAndABrokenOneKeepsItsFile) {
  QTemporaryDir dir;
  QStringList paths;
  for (const char* name : {"a.jpg", "broken.jpg", "c.jpg"}) paths << dir.filePath(name);
  // SaveImageFile returns 1 on success.
  ASSERT_EQ(SaveImageFile(Plain(200, 100, qRgb(200, 10, 10)), paths[0], 23, 24, 4), 1);
  QFile broken(paths[1]);
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("\xFF\xD8\xFF not a picture");
  broken.close();
  ASSERT_EQ(SaveImageFile(Plain(100, 300, qRgb(10, 10, 200)), paths[2], 23, 24, 4), 1);

  QList<int> order;
  QStringList errors;
  // RunBatchOverFiles hands each path to the worker in turn, reports its index and error text, and
  // returns one "path: error" entry for each failure.
  const QStringList failures = RunBatchOverFiles(
      paths,
      [](const QString& path, LeadPicture& p, QString* error) { return ResizeBatchPicture(path, 50, p, error); },
      [&](int i, const QString& error) {
        order << i;
        errors << error;
      });
  EXPECT_EQ(order, QList<int>({0, 1, 2}));
  EXPECT_TRUE(errors[0].isEmpty());
  EXPECT_FALSE(errors[1].isEmpty());
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures[0].startsWith(paths[1] + ": ")) << failures[0].toStdString();
  // Resized to width 50: 200x100 becomes 50x25 and 100x300 becomes 50x150.
  EXPECT_EQ(LoadImageFile(paths[0]).image.size(), QSize(50, 25));
  EXPECT_EQ(LoadImageFile(paths[2]).image.size(), QSize(50, 150));
  QFile kept(paths[1]);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  // The unreadable file is left byte for byte as it was.
  EXPECT_EQ(kept.readAll(), QByteArray("\xFF\xD8\xFF not a picture"));
  // No scratch file is left beside the working copies.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            QStringList({"a.jpg", "broken.jpg", "c.jpg"}));
}
