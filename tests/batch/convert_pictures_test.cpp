// The conversion of the picture list: the plan of names, the run into the conversion folder, and
// the conversion dialog's checks and question.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "batch/BatchWork.h"
#include "batch/ConvertPictures.h"
#include "app/WorkingNames.h"
#include "batch/fConvertPics.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/LeadPicture.h"
#include "platform/os/DeletionGuard.h"
#include "platform/os/FileReplacement.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/GalleryGrid.h"
#include "platform/ui/MessageDialogs.h"

namespace {

// Builds a gradient test picture: red rises with x, green with y and blue stays at 90. For a width
// of 64, column 63 gets red 63*255/64 = 251, so no two columns share a colour.
QImage Picture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 90));
  return img;
}

// Returns at most the first n bytes of the file, or an empty array when it cannot be opened, so a
// check against a missing file fails instead of crashing.
QByteArray FileStart(const QString& path, int n) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.read(n);
}

// Returns the whole file, or an empty array when it cannot be opened; the tests use it to compare
// copies byte for byte.
QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Leaves the thumbnail path empty, since planning and running a conversion only use the display
// and working names.
ConvertEntry Entry(const QString& display, const QString& working) { return {QString(), display, working}; }

// Gives each test its own temporary root holding a work folder and a conversion folder. Both paths
// end in '/', so file names are appended to them directly.
class ConvertFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registers the temporary root before any folder below it is made; TearDown calls
    // ForgetDeletionRoots to undo this.
    AllowDeletionsBelow(root_.path());
    work = root_.path() + "/work/";
    convert = root_.path() + "/convert/";
    QDir().mkpath(work);
    QDir().mkpath(convert);
  }
  void TearDown() override { ForgetDeletionRoots(); }

  // Saves a generated picture under `name` in the work folder, expects SaveImageFile to report 1,
  // and returns the full path.
  QString WriteWorkingCopy(const QString& name, int w, int h) {
    EXPECT_EQ(SaveImageFile(Picture(w, h), work + name, 23, 24, 4), 1);
    return work + name;
  }
  // Lists hidden files and folders too, sorted by name, so a leftover temporary file or folder
  // from a failed run shows up in the comparisons.
  QStringList ConvertFiles() const {
    return QDir(convert).entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot, QDir::Name);
  }

  QTemporaryDir root_;
  QString work, convert;
};

}  // namespace

TEST(ConvertPlan, EntryLinesAndTargetNames) {
  // The expectations show that spaces around each field are trimmed and that the empty field
  // between the two bars is not taken as the display name.
  const ConvertEntry e = ReadConvertEntry(" /t/_THUMB_1_a.jpg ||  beach.png | beach_png_ff.jpg ");
  EXPECT_EQ(e.thumbPath, "/t/_THUMB_1_a.jpg");
  EXPECT_EQ(e.displayName, "beach.png");
  EXPECT_EQ(e.workingName, "beach_png_ff.jpg");
  // Without a working name the display name is mapped by the naming rule.
  EXPECT_EQ(ReadConvertEntry("/t/x|holiday.tif").workingName, "holiday_tif_ff.jpg");

  // Each case gives the rows, which of them are ticked, the target extension and the expected
  // target names in row order. An unticked row keeps its working name, and a ticked one takes its
  // display base name plus the extension. A name already taken gets " (2)". For example, ticked
  // x.png to .gif would be x.gif, which reads back as x_gif_ff.jpg: the name the unticked row
  // keeps, so it becomes x (2).gif.
  const struct {
    const char* what;
    QList<ConvertEntry> entries;
    QList<bool> checked;
    QString ext;
    QStringList targets;
  } cases[] = {
      {"unchecked keeps its working name", {Entry("holiday.tif", "holiday_tif_ff.jpg")}, {false}, ".jpg",
       {"holiday_tif_ff.jpg"}},
      {"checked png to bmp", {Entry("beach.png", "beach_png_ff.jpg")}, {true}, ".bmp", {"beach.bmp"}},
      {"checked jpeg to tif", {Entry("x.jpeg", "x_jpeg_ff.jpg")}, {true}, ".tif", {"x.tif"}},
      {"two rows aiming at one target",
       {Entry("a.jpg", "a.jpg"), Entry("a.png", "a_png_ff.jpg")}, {true, true}, ".bmp", {"a.bmp", "a (2).bmp"}},
      {"a checked row beside an unchecked one of that name",
       {Entry("x.png", "x_png_ff.jpg"), Entry("x.jpg", "x.jpg")}, {true, false}, ".jpg", {"x (2).jpg", "x.jpg"}},
      {"a target that reopens as an unchecked row's working copy",
       {Entry("x.png", "x_png_ff.jpg"), Entry("x.gif", "x_gif_ff.jpg")}, {true, false}, ".gif",
       {"x (2).gif", "x_gif_ff.jpg"}},
      {"upper-case extensions reopen alike", {Entry("A.png", "A_png_ff.jpg"), Entry("A.jpg", "A.jpg")},
       {true, true}, ".tif", {"A.tif", "A (2).tif"}},
  };
  // The step count is asserted before indexing, and each step must carry its own entry's working
  // name, so steps come out in entry order.
  for (const auto& c : cases) {
    const std::vector<ConvertStep> steps = PlanConversion(c.entries, c.checked, c.ext);
    ASSERT_EQ(int(steps.size()), c.targets.size()) << c.what;
    for (int i = 0; i < c.targets.size(); ++i) {
      EXPECT_EQ(steps[size_t(i)].targetName, c.targets.at(i)) << c.what;
      EXPECT_EQ(steps[size_t(i)].workingName, c.entries.at(i).workingName) << c.what;
    }
  }
}

// The longer side becomes `side` and the other side scales in proportion: 4000x3000 to 800 gives
// 800x600. The short side stays at least 1, so 5000x10 to 100 gives 100x1 rather than 0.2. Small
// pictures are enlarged: 3x2 to 5 gives 5x3.
TEST(ConvertPlan, SizeForLongSide) {
  const struct {
    int w, h, side, ew, eh;
  } cases[] = {{4000, 3000, 800, 800, 600}, {3000, 4000, 800, 600, 800}, {1000, 1000, 10, 10, 10},
               {5000, 10, 100, 100, 1}, {10, 5000, 100, 1, 100}, {3, 2, 5, 5, 3}};
  for (const auto& c : cases) {
    const LongSideSize s = SizeForLongSide(c.w, c.h, c.side);
    EXPECT_EQ(s.width, c.ew) << c.w << "x" << c.h;
    EXPECT_EQ(s.height, c.eh) << c.w << "x" << c.h;
  }
}

TEST_F(ConvertFolders, ThreePicturesToGifHoldJpegDataAndReplaceTheOldFiles) {
  // This file must be gone after a successful run, which shows that the run replaces the folder's
  // earlier contents.
  QFile old(convert + "earlier.bmp");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  // An empty list places nothing and leaves the folder's files.
  EXPECT_EQ(RunConversion({}, work, convert, 0, nullptr), 0);
  EXPECT_EQ(ConvertFiles(), QStringList({"earlier.bmp"}));
  QList<ConvertEntry> entries;
  // DisplayNameOf maps each working name back to a display name; the targets come from those, so
  // b_png_ff.jpg becomes b.gif.
  for (const char* name : {"a.jpg", "b_png_ff.jpg", "c_tif_ff.jpg"}) {
    WriteWorkingCopy(name, 64, 48);
    entries << Entry(DisplayNameOf(name), name);
  }
  QStringList failures;
  const int placed = RunConversion(PlanConversion(entries, {true, true, true}, ".gif"), work, convert, 0, &failures);
  EXPECT_EQ(placed, 3);
  EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
  EXPECT_EQ(ConvertFiles(), QStringList({"a.gif", "b.gif", "c.gif"}));
  // At the original size (long side 0) the working copies are copied byte for byte under the new
  // extension, not re-encoded. So every .gif still starts with the JPEG start marker, and a.gif
  // equals a.jpg exactly.
  for (const char* name : {"a.gif", "b.gif", "c.gif"})
    EXPECT_EQ(FileStart(convert + name, 2), QByteArray("\xFF\xD8", 2)) << name;
  EXPECT_EQ(FileBytes(convert + "a.gif"), FileBytes(work + "a.jpg"));
}

TEST_F(ConvertFolders, OtherSizeResizesTheCopiesAndLeavesTheWorkingCopies) {
  WriteWorkingCopy("wide.jpg", 4000, 3000);
  WriteWorkingCopy("tall.jpg", 3000, 4000);
  const QByteArray wideBefore = FileBytes(work + "wide.jpg");
  QStringList failures;
  // Only wide.jpg is ticked, yet the long side of 800 applies to both rows: tall.jpg keeps its
  // name but still comes out at 600x800.
  const auto steps = PlanConversion({Entry("wide.jpg", "wide.jpg"), Entry("tall.jpg", "tall.jpg")}, {true, false}, ".bmp");
  EXPECT_EQ(RunConversion(steps, work, convert, 800, &failures), 2);
  ImageFileInfo info;
  ASSERT_TRUE(ReadImageFileInfo(convert + "wide.bmp", &info, nullptr));
  EXPECT_EQ(QSize(info.width, info.height), QSize(800, 600));
  // The resized copy is written as JPEG data even under the .bmp name.
  EXPECT_EQ(SniffImageKind(FileStart(convert + "wide.bmp", 16)), ImageKind::Jpeg);
  ASSERT_TRUE(ReadImageFileInfo(convert + "tall.jpg", &info, nullptr));
  EXPECT_EQ(QSize(info.width, info.height), QSize(600, 800));
  // The resize reads the working copy and writes only into the conversion folder, so the source
  // bytes are unchanged.
  EXPECT_EQ(FileBytes(work + "wide.jpg"), wideBefore);

  // The dialog's own resize works on one file in place.
  TKonvertModulForm form;
  // Unlike RunConversion, this resizes the file itself: 600x800 becomes 300x400. It returns false
  // when the file does not exist.
  EXPECT_TRUE(form.ResizeToLongSide(work + "tall.jpg", 400));
  ASSERT_TRUE(ReadImageFileInfo(work + "tall.jpg", &info, nullptr));
  EXPECT_EQ(QSize(info.width, info.height), QSize(300, 400));
  EXPECT_FALSE(form.ResizeToLongSide(work + "missing.jpg", 400));
}

TEST_F(ConvertFolders, AFailingPictureIsNamedAndTheFolderStaysAsItWas) {
  QFile old(convert + "earlier.jpg");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("earlier");
  old.close();
  WriteWorkingCopy("good.jpg", 40, 30);
  QFile broken(work + "broken.jpg");
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("\xFF\xD8 not a picture");
  broken.close();
  // The middle row names a working copy that was never written, and the last one starts like a
  // JPEG but holds no picture.
  const auto entries = QList<ConvertEntry>{Entry("good.jpg", "good.jpg"), Entry("gone.png", "gone_png_ff.jpg"),
                                           Entry("broken.jpg", "broken.jpg")};
  for (int longSide : {0, 100}) {
    QStringList failures;
    // The result is 0 and the folder keeps only earlier.jpg, so one failure means nothing is
    // placed and nothing is replaced. Failures read "<working name>: <reason>" in row order.
    EXPECT_EQ(RunConversion(PlanConversion(entries, {true, true, true}, ".bmp"), work, convert, longSide, &failures), 0);
    // The copy fails only for the missing file; the resize also for the broken one.
    ASSERT_EQ(failures.size(), longSide == 0 ? 1 : 2) << failures.join('\n').toStdString();
    EXPECT_TRUE(failures.at(0).startsWith("gone_png_ff.jpg: ")) << failures.at(0).toStdString();
    if (longSide > 0) {
      EXPECT_TRUE(failures.at(1).startsWith("broken.jpg: ")) << failures.at(1).toStdString();
    }
    EXPECT_EQ(ConvertFiles(), QStringList({"earlier.jpg"}));
  }
}

TEST_F(ConvertFolders, AResizeBeyondThePictureLimitsIsRefused) {
  WriteWorkingCopy("strip.jpg", 100, 100);
  QString error;
  // A 100x100 picture at a long side of 65,500 would be 65500x65500, over the 250-megapixel limit,
  // so the call fails. It sets the error text and writes no target file.
  EXPECT_FALSE(ResizeFileToLongSide(work + "strip.jpg", convert + "strip.jpg", 65'500, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(convert + "strip.jpg"));
}

// The reasons the conversion and the batch give for each picture they could not do are worded in
// the interface language, as the message above them is: none of them stays in English in another
// language.
TEST_F(ConvertFolders, TheReasonsOfTheConversionAndTheBatchAreInTheInterfaceLanguage) {
  // At a long side of 65,500 this 400x300 picture would become 65500 x 49125 (300*65500/400), the
  // size named in the too-large texts.
  WriteWorkingCopy("wide.jpg", 400, 300);
  QFile broken(work + "broken.jpg");
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("\xFF\xD8 not a picture");
  broken.close();
  struct Words {
    const char* tooLarge;  // of 65500 x 49125 pixels
    const char* missing;
    const char* unknown;  // no picture in a known format
  };
  const struct {
    int language;
    Words words;
  } languages[] = {
      {1, {"65500 x 49125 Pixel sind gr\u00f6\u00dfer, als ein Bild sein darf (h\u00f6chstens 65.500 Pixel je Seite und 250 Megapixel).",
           "Die Datei ist nicht vorhanden oder kann nicht ge\u00f6ffnet werden.",
           "Die Datei ist kein Bild in einem bekannten Format."}},
      {2, {"65500 x 49125 pixels is larger than a picture may be (at most 65,500 pixels per side and 250 megapixels).",
           "The file does not exist or cannot be opened.", "The file is not a picture in a known format."}},
      {5, {"65500 x 49125 pixels, c'est plus qu'une image ne peut avoir (au plus 65 500 pixels par c\u00f4t\u00e9 et 250 m\u00e9gapixels).",
           "Le fichier n'existe pas ou ne peut pas \u00eatre ouvert.", "Le fichier n'est pas une image dans un format connu."}},
  };
  // Runs the batch over one file in the work folder. Batch failures name the full path, while
  // conversion failures name only the working name.
  const auto batch = [this](const QString& name, const BatchOperation& operation) {
    return RunBatchOverFiles({work + name}, operation);
  };
  // Each road runs one failing case and builds its expected failures from a language's words, so
  // one table serves every language.
  const struct {
    const char* road;
    std::function<QStringList()> run;
    std::function<QStringList(const Words&)> expected;
  } roads[] = {
      {"conversion to a size beyond the limits",
       [&] {
         QStringList failures;
         // The step is written out directly, working name first and target name second, without
         // going through PlanConversion.
         EXPECT_EQ(RunConversion({{"wide.jpg", "wide.jpg"}}, work, convert, 65'500, &failures), 0);
         return failures;
       },
       [](const Words& w) { return QStringList{"wide.jpg: " + QString::fromUtf8(w.tooLarge)}; }},
      {"conversion at the original size",
       [&] {
         QStringList failures;
         // At the original size broken.jpg is only copied, so only the missing file is reported.
         // At a long side of 100 (below) broken.jpg must be decoded and fails too.
         EXPECT_EQ(RunConversion({{"gone.jpg", "gone.jpg"}, {"broken.jpg", "broken.jpg"}}, work, convert, 0, &failures), 0);
         return failures;
       },
       [](const Words& w) { return QStringList{"gone.jpg: " + QString::fromUtf8(w.missing)}; }},
      {"conversion to another size",
       [&] {
         QStringList failures;
         EXPECT_EQ(RunConversion({{"gone.jpg", "gone.jpg"}, {"broken.jpg", "broken.jpg"}}, work, convert, 100, &failures), 0);
         return failures;
       },
       [](const Words& w) {
         return QStringList{"gone.jpg: " + QString::fromUtf8(w.missing), "broken.jpg: " + QString::fromUtf8(w.unknown)};
       }},
      {"batch resize beyond the limits",
       [&] {
         return batch("wide.jpg", [](const QString& path, LeadPicture& p, QString* error) {
           return ResizeBatchPicture(path, 65'500, p, error);
         });
       },
       [this](const Words& w) { return QStringList{work + "wide.jpg: " + QString::fromUtf8(w.tooLarge)}; }},
      {"batch resize of a file that is no picture",
       [&] {
         return batch("broken.jpg", [](const QString& path, LeadPicture& p, QString* error) {
           return ResizeBatchPicture(path, 50, p, error);
         });
       },
       [this](const Words& w) { return QStringList{work + "broken.jpg: " + QString::fromUtf8(w.unknown)}; }},
      {"batch shadow of a missing picture",
       [&] {
         return batch("gone.jpg", [](const QString& path, LeadPicture& p, QString* error) {
           return ShadowBatchPicture(path, TColor(0), p, error);
         });
       },
       [this](const Words& w) { return QStringList{work + "gone.jpg: " + QString::fromUtf8(w.missing)}; }},
  };
  // The interface language is held by a process-wide dispatcher. It is saved here and restored at
  // the end so that later tests run in the language they started with.
  const int saved = LanguageDispatcher::Instance().LanguageIndex();
  for (const auto& l : languages) {
    LanguageDispatcher::Instance().SetLanguageIndex(l.language);
    for (const auto& r : roads) {
      SCOPED_TRACE(testing::Message() << r.road << ", language " << l.language);
      EXPECT_EQ(r.run().join('\n').toStdString(), r.expected(l.words).join('\n').toStdString());
    }
  }
  LanguageDispatcher::Instance().SetLanguageIndex(saved);
}

// ---- The dialog ----

class ConvertDialogTest : public ConvertFolders {
 protected:
  // The responder records every message text and answers with `answer`, so no real message box
  // opens and each test chooses the reply.
  void SetUp() override {
    ConvertFolders::SetUp();
    SetMessageDialogResponder([this](const MessageDialogRequest& r) {
      messages << r.message;
      return answer;
    });
    // Each picture gets a working copy and a 40x30 thumbnail with the "_THUMB_" prefix, which the
    // entry lines below point to.
    for (const char* name : {"a.jpg", "b_png_ff.jpg"}) {
      WriteWorkingCopy(name, 120, 90);
      EXPECT_EQ(SaveImageFile(Picture(40, 30), work + "_THUMB_" + name, 23, 24, 4), 1);
    }
    // Entry lines have the form thumbnail|display name|working name, the same as the lines
    // ReadConvertEntry parses.
    form.EntryList = {work + "_THUMB_a.jpg|a.jpg|a.jpg", work + "_THUMB_b_png_ff.jpg|b.png|b_png_ff.jpg"};
    form.ConvertFolder = convert;
    // The presence of earlier.jpg after a press shows whether the conversion folder was left
    // alone.
    QFile old(convert + "earlier.jpg");
    EXPECT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier");
  }
  void TearDown() override {
    // The responder is cleared before the base TearDown, so no later test gets this fixture's
    // captured state.
    SetMessageDialogResponder({});
    ConvertFolders::TearDown();
  }

  // Prepares the dialog in `language`, presses convert inside its modal loop and returns its result.
  int PressConvert(int language, const std::function<void()>& before = {}) {
    form.PrepareConversionDialog(work, "Title", true, TColor(0xFEF3E2u), TColor(0xEDD8C7u), language);
    int result = -1;
    QTimer::singleShot(0, &form, [&] {
      if (before) before();
      form.ConvertBitBtnClick();
      if (form.isVisible()) form.done(99);
    });
    result = form.exec();
    return result;
  }

  TKonvertModulForm form;
  QStringList messages;
  int answer = mrYes;
};

TEST_F(ConvertDialogTest, ComesUpWithEveryRowTickedBmpAndTheOriginalSize) {
  // Language 1 is the one whose German texts are checked at the end of this test.
  form.PrepareConversionDialog(work, "Title", true, TColor(0xFEF3E2u), TColor(0xEDD8C7u), 1);
  ASSERT_EQ(form.GalleryNextGrid->rowCount(), 2);
  EXPECT_TRUE(form.GalleryNextGrid->Ticked(0));
  EXPECT_TRUE(form.GalleryNextGrid->Ticked(1));
  EXPECT_EQ(form.GalleryNextGrid->Name(1), "b.png");
  EXPECT_EQ(form.GalleryNextGrid->Path(1), work + "_THUMB_b_png_ff.jpg");
  EXPECT_TRUE(form.BMPRadioButton->isChecked());
  EXPECT_EQ(form.TargetExt, ".bmp");
  EXPECT_TRUE(form.OriginalRadioButton->isChecked());
  EXPECT_TRUE(form.Edit1->isHidden());
  form.AndereGroesseRadioButton->click();
  EXPECT_FALSE(form.Edit1->isHidden());
  form.TIFFRadioButton->click();
  // Choosing TIFF gives the four-letter extension ".tiff"; the TIF button is a separate choice.
  EXPECT_EQ(form.TargetExt, ".tiff");
  // Pressing BitBtn2 clears every tick, and pressing BitBtn1 ticks every row again.
  form.BitBtn2Click();
  EXPECT_TRUE(form.GalleryNextGrid->TickedRows().isEmpty());
  form.BitBtn1Click();
  EXPECT_EQ(form.GalleryNextGrid->TickedRows().size(), 2);
  EXPECT_EQ(form.HeadlineLabel->text(), "Bildkonvertierung");
  EXPECT_EQ(form.Top1Label->text(), "Neue Breite der Bilder in Pixel");
}

TEST_F(ConvertDialogTest, AnInvalidSizeIsRefusedAndKeepsTheDialogAndTheFolder) {
  // "65501" is one above the 65,500-pixel limit per side, and each of the other texts is not a
  // positive number.
  for (const char* text : {"abc", "0", "-5", "65501"}) {
    messages.clear();
    const int result = PressConvert(2, [&] {
      form.AndereGroesseRadioButton->click();
      form.Edit1->setText(text);
    });
    // The dialog stays open, exactly one message is shown, ConversionDone stays false and the
    // folder is untouched.
    EXPECT_EQ(result, 99) << text;  // still open after the press
    EXPECT_EQ(messages, QStringList({"The entered number is not valid!"})) << text;
    EXPECT_FALSE(form.ConversionDone);
    EXPECT_EQ(ConvertFiles(), QStringList({"earlier.jpg"})) << text;
  }
}

TEST_F(ConvertDialogTest, NoLeavesTheFolderAndYesConverts) {
  // The question names the chosen type after a colon, in every language and for every type; a
  // Spanish question closes after the type.
  const struct {
    int language;
    QString question;
  } languages[] = {
      {1, "Wollen Sie alle Bilder in das folgendes Format konvertieren: %1"},
      {2, "Start conversation of all picture to this format: %1"},
      {3, "¿Desea convertir todas las imágenes a este formato: %1?"},
      {4, "Convertire tutte le immagini in questo formato: %1"},
      {5, "Voulez-vous convertir toutes les images dans ce format : %1"},
  };
  const struct {
    // A pointer to the form's radio-button member, so the same loop can click each type's button.
    QRadioButton* TKonvertModulForm::*button;
    QString type;
  } types[] = {
      {&TKonvertModulForm::BMPRadioButton, "BMP"}, {&TKonvertModulForm::GIFRadioButton, "GIF"},
      {&TKonvertModulForm::TIFRadioButton, "TIF"}, {&TKonvertModulForm::JPGRadioButton, "JPG"},
      {&TKonvertModulForm::JPEGRadioButton, "JPEG"}, {&TKonvertModulForm::TIFFRadioButton, "TIFF"},
  };
  // With the answer No, each press still closes the dialog with 1, but nothing is converted and
  // earlier.jpg stays.
  answer = mrNo;
  for (const auto& l : languages) {
    for (const auto& t : types) {
      SCOPED_TRACE(QStringLiteral("language %1, %2").arg(l.language).arg(t.type).toStdString());
      messages.clear();
      EXPECT_EQ(PressConvert(l.language, [&] { (form.*t.button)->click(); }), 1);
      EXPECT_EQ(messages.size(), 1);
      const QString asked = messages.value(0);
      EXPECT_EQ(asked.toStdString(), l.question.arg(t.type).toStdString());
      // Read as a sentence: the type right after the colon, no question closed before it, and an
      // opened one closed after it.
      const qsizetype typeAt = asked.indexOf(": " + t.type);
      EXPECT_GT(typeAt, 0) << asked.toStdString();
      EXPECT_FALSE(asked.left(typeAt).contains(u'?')) << asked.toStdString();
      if (asked.startsWith(u'¿')) {
        EXPECT_TRUE(asked.endsWith(t.type + u'?')) << asked.toStdString();
      }
      EXPECT_FALSE(form.ConversionDone);
      EXPECT_EQ(ConvertFiles(), QStringList({"earlier.jpg"}));
    }
  }

  answer = mrYes;
  messages.clear();
  // With Yes, GIF chosen and row 0 unticked, a.jpg keeps its working name and b becomes b.gif. The
  // earlier file is replaced by the new set.
  EXPECT_EQ(PressConvert(1, [&] {
              form.GIFRadioButton->click();
              form.GalleryNextGrid->SetTicked(0, false);
            }),
            1);
  EXPECT_TRUE(form.ConversionDone);
  EXPECT_EQ(ConvertFiles(), QStringList({"a.jpg", "b.gif"}));
  EXPECT_EQ(FileBytes(convert + "b.gif"), FileBytes(work + "b_png_ff.jpg"));
}

TEST_F(ConvertDialogTest, AMissingWorkingCopyIsNamedAndNothingIsReplaced) {
  QFile::remove(work + "b_png_ff.jpg");
  // The first message is the question and the second names the missing working copy. The dialog
  // closes with 1 without marking the conversion done.
  EXPECT_EQ(PressConvert(2), 1);
  EXPECT_FALSE(form.ConversionDone);
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages.at(1).contains("b_png_ff.jpg")) << messages.at(1).toStdString();
  EXPECT_EQ(ConvertFiles(), QStringList({"earlier.jpg"}));
}

TEST_F(ConvertDialogTest, CancelGivesThree) {
  form.PrepareConversionDialog(work, "Title", true, TColor(0xFEF3E2u), TColor(0xEDD8C7u), 1);
  // Abort is pressed inside the modal loop, and the dialog ends with 3.
  QTimer::singleShot(0, &form, [&] { form.AbortBitBtnClick(); });
  EXPECT_EQ(form.exec(), 3);
  EXPECT_FALSE(form.ConversionDone);
}

TEST_F(ConvertDialogTest, TextsInFiveLanguagesNameExistingComponents) {
  const TextTable& table = TextTable::Get("fConvertPics");
  ASSERT_FALSE(table.IsEmpty());
  for (const TextTable::Row& row : table.Rows()) {
    // Every language column of every row must hold non-blank text.
    for (const QString& text : row.texts) EXPECT_FALSE(text.trimmed().isEmpty()) << row.key.toStdString();
    // Keys written as "Component.property" must name a child object of the form. Keys without a
    // dot, or starting with one, are not checked against components.
    const int dot = row.key.indexOf('.');
    if (dot > 0) {
      EXPECT_NE(form.findChild<QObject*>(row.key.left(dot)), nullptr) << row.key.toStdString();
    }
  }
}

// A conversion folder that cannot take the run's files (read-only, or not a folder at all) is named
// as the folder it is, in the interface language, with the system's reason.
TEST_F(ConvertFolders, AConversionFolderThatCannotBeWrittenIsNamedAsAFolder) {
  WriteWorkingCopy("a.jpg", 40, 30);
  QFile plain(root_.path() + "/plain");
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  // The conversion folder lies below a plain file, so it can never be created and the system
  // reports ENOTDIR.
  const QString blocked = root_.path() + "/plain/convert/";
  const int saved = LanguageDispatcher::Instance().LanguageIndex();
  const struct {
    int language;
    const char* says;
  } cases[] = {{1, "In den Ordner konnte nicht geschrieben werden."}, {2, "The folder could not be written to."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    LanguageDispatcher::Instance().SetLanguageIndex(c.language);
    QStringList failures;
    EXPECT_EQ(RunConversion({{"a.jpg", "a.tif"}}, work, blocked, 0, &failures), 0);
    // The failure names the folder itself, followed by the localized words and the system's reason
    // in parentheses.
    EXPECT_EQ(failures, QStringList{blocked + ": " + QString::fromUtf8(c.says) + " (" + SystemErrorText(ENOTDIR) + ")"});
  }
  LanguageDispatcher::Instance().SetLanguageIndex(saved);
}
