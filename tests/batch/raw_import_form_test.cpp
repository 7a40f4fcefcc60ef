// The RAW import dialog with the program's RAW library: opening, decoding into the picture, the
// real-time loop and its buttons, saving, closing, and the messages.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "batch/fRawImport.h"
#include "batch/raw/RawLibrary.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/text/TextTable.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/DesktopScreen.h"
#include "support/SyntheticDng.h"

namespace {

class RawImportFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UnloadRawLibrary();
    SetRawLibraryFolder(BRIVONA_BIN_DIR);
    SetMessageDialogResponder([this](const MessageDialogRequest& r) {
      messages_ << r.message;
      barAtMessages_ << form_.ProgressBar1->value();
      shownAtMessages_ << Shown{form_.LDim->text(), !form_.Image2->pixmap().isNull(),
                                form_.Image1->Rendered && !form_.Image1->Picture.isNull()};
      return 1;
    });
    form_.WorkDir = work_.path() + '/';
    form_.DocumentsDir = files_.path();
    form_.ChooseFile = [this](const QString& start, const QString& filter) {
      starts_ << start;
      filters_ << filter;
      return chosen_;
    };
    form_.show();  // the showing resets the controls as it does for the user
  }
  void TearDown() override {
    SetMessageDialogResponder(nullptr);
    UnloadRawLibrary();
    SetRawLibraryFolder(QString());
  }

  QString WriteDng(const SyntheticDng& dng, const QString& name = "IMG_0001.DNG") {
    return dng.WriteTo(QDir(files_.path()).filePath(name));
  }

  // Runs `action` once, from the event loop, as soon as the library waits in the real-time loop.
  // Every earlier tick while the library decodes goes to `whileDecoding`.
  void WhenWaiting(std::function<void()> action, std::function<void()> whileDecoding = {}) {
    auto* timer = new QTimer(&form_);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, action, whileDecoding] {
      if (form_.Waiting()) {
        timer->stop();
        timer->deleteLater();
        action();
      } else if (form_.Decoding() && whileDecoding) {
        whileDecoding();
      }
    });
    timer->start();
  }

  // Opens `path` through "Open Raw File"; `inLoop` runs while the library waits.
  void Import(const QString& path, std::function<void()> inLoop) {
    chosen_ = path;
    if (inLoop) WhenWaiting(inLoop);
    form_.Button1Click();
  }

  QStringList BmpFiles() const {
    return QDir(work_.path()).entryList({"*.bmp"}, QDir::Files, QDir::Name);
  }

  QTemporaryDir work_, files_;
  TRAWImportForm form_;
  QString chosen_;
  QStringList messages_, starts_, filters_;
  QList<int> barAtMessages_;  // the progress bar while each message showed
  // What the dialog showed of a picture while each message showed.
  struct Shown {
    QString resolution;
    bool overview = false;
    bool picture = false;
    bool operator==(const Shown&) const = default;
  };
  QList<Shown> shownAtMessages_;
};

TEST_F(RawImportFormTest, ComponentsCarryTheirNamesAndEnglishTexts) {
  for (const char* name : {"TopPanel", "Button1", "ProgressBar1", "LStage", "PEnhance", "CTBContrastx",
                           "CTBBrightx", "CTBBright2x", "CTBGammax", "LCVx", "LBVx", "LB2Vx", "LGVx",
                           "CBAutoWBx", "CBCameraWBx", "CBColorsx", "TScale1x", "TScale2x", "TScale3x",
                           "TScale4x", "CBNRx", "CBQualityx", "Button7", "BRetry", "BRetryDef", "MainPanel",
                           "ScrollBox1", "Image1", "LDim", "Image2", "IHistIn", "LHistIn", "IHistOut",
                           "LHistOut", "BottomPanel", "BFinish", "AbortBitBtn"})
    EXPECT_NE(form_.findChild<QWidget*>(name), nullptr) << name;
  // Every component a row of the table names is on the form.
  for (const TextTable::Row& row : TextTable::Get("fRawImport").Rows()) {
    const QString key = row.key;
    if (!key.contains('.')) continue;
    EXPECT_NE(form_.findChild<QWidget*>(key.section('.', 0, 0)), nullptr) << key.toStdString();
  }
  EXPECT_EQ(form_.windowTitle(), "RAW Image Loader");
  EXPECT_EQ(form_.Button1->text(), "Open Raw File");
  EXPECT_EQ(form_.Button1->toolTip(), "Select a RAW photo image to load");
  EXPECT_EQ(form_.CBColorsx->count(), 6);
  EXPECT_EQ(form_.CBColorsx->currentText(), "sRGB Colors");
  EXPECT_EQ(form_.CBNRx->itemText(1), "Little Noise Reduction <100:>");
  EXPECT_EQ(form_.CBNRx->itemData(5).toInt(), 1000);
  EXPECT_EQ(form_.CBQualityx->currentText(), "Medium Quality");
  EXPECT_EQ(form_.LGVx->text(), "0.45");
  EXPECT_TRUE(form_.CBCameraWBx->isChecked());
  EXPECT_FALSE(form_.MainPanel->isVisible());
  EXPECT_FALSE(form_.BFinish->isEnabled());
  EXPECT_FALSE(form_.BRetry->isEnabled());
}

TEST_F(RawImportFormTest, DecodeFillsThePictureAndOkSavesNumberedBitmaps) {
  const QString path = WriteDng(ColourPatchesDng());
  bool okWhileDecoding = false;
  WhenWaiting(
      [this] {
        EXPECT_EQ(form_.Image1->Picture.size(), QSize(64, 48));
        EXPECT_EQ(form_.LDim->text(), "Resolution: 64x48");
        EXPECT_TRUE(form_.BFinish->isEnabled());
        EXPECT_TRUE(form_.BRetry->isEnabled());
        EXPECT_FALSE(form_.Button1->isEnabled());  // no second decode inside the first
        EXPECT_EQ(form_.LHistIn->text(), "R-G-B Histogram Of Image - (RAW)");
        EXPECT_EQ(form_.LHistOut->text(), "R-G-B Histogram Of Image - (BMP)");
        form_.BFinish->click();
      },
      [&] { okWhileDecoding = okWhileDecoding || form_.BFinish->isEnabled(); });
  chosen_ = path;
  form_.Button1Click();
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join('|').toStdString();
  EXPECT_FALSE(okWhileDecoding);
  EXPECT_EQ(form_.result(), 1);
  EXPECT_EQ(starts_.value(0), files_.path());  // the first open dialog starts in the documents
  EXPECT_TRUE(filters_.value(0).contains("*.dng") && filters_.value(0).contains("*.CR2"));
  EXPECT_EQ(form_.CurrentFile, work_.path() + "/IMG_0001-1.bmp");
  DecodedImage saved = LoadImageFile(form_.CurrentFile);
  ASSERT_FALSE(saved.image.isNull());
  EXPECT_EQ(saved.image.size(), QSize(64, 48));
  QColor left = saved.image.pixelColor(8, 24), right = saved.image.pixelColor(56, 24);
  EXPECT_GT(left.red(), left.blue() + 60);
  EXPECT_GT(right.blue(), right.red() + 60);

  // The next import of the run: the next number, the open dialog in the file's folder.
  form_.show();
  Import(path, [this] { form_.OkClick(); });  // Enter is OK
  EXPECT_EQ(form_.result(), 1);
  EXPECT_EQ(starts_.value(1), files_.path());
  EXPECT_EQ(BmpFiles(), (QStringList{"IMG_0001-1.bmp", "IMG_0001-2.bmp"}));
}

TEST_F(RawImportFormTest, UseNewSettingsTellsTheLibraryWhetherToProcessAgain) {
  RawHostCallbacks table;
  InitRawHostCallbacks(&table, &form_);
  form_.InstallRawCallbacks(&table);
  RawOptions options;
  InitRawOptions(&options);
  table.options = &options;
  struct Case {
    const char* name;
    std::function<void()> change;
    int32_t expected;
  };
  for (const Case& c : {Case{"colour space", [this] { form_.CBColorsx->setCurrentIndex(2); }, 2},
                        Case{"nothing", [] {}, 1},
                        Case{"brightness only", [this] { form_.CTBBright2x->setValue(150); }, 1},
                        Case{"defaults after a change", [this] {
                           form_.CBQualityx->setCurrentIndex(3);
                           form_.BRetryDef->click();
                         }, 1}}) {
    SCOPED_TRACE(c.name);
    form_.DefaultEnhanceSettings();
    form_.SaveEnhanceSettings();
    RawRealTimeParams params = RealTimeParamsFrom(form_.ShownSettings());
    WhenWaiting([&] {
      c.change();
      form_.BRetry->click();
    });
    EXPECT_EQ(table.realTimeStep(&table, &params), c.expected);
  }
  // OK and Abort end the loop.
  RawRealTimeParams params = RealTimeParamsFrom(form_.ShownSettings());
  WhenWaiting([this] { form_.AbortBitBtn->click(); });
  EXPECT_EQ(table.realTimeStep(&table, &params), 0);
}

TEST_F(RawImportFormTest, UseDefaultSettingsRendersDefaultsAndGivesTheControlsBack) {
  const QString path = WriteDng(ColourPatchesDng());
  int step = 0;
  std::function<void()> inLoop = [&] {
    ++step;
    if (step == 1) {
      form_.CBColorsx->setCurrentIndex(3);
      form_.CTBContrastx->setValue(250);
      form_.BRetryDef->click();  // renders with the defaults
    } else {
      // The controls show the settings stored before the defaults were used.
      EXPECT_EQ(form_.CBColorsx->currentIndex(), 3);
      EXPECT_EQ(form_.CTBContrastx->value(), 250);
      EXPECT_EQ(form_.LCVx->text(), "2.50");
      form_.AbortBitBtn->click();
      return;
    }
    WhenWaiting(inLoop);
  };
  Import(path, inLoop);
  EXPECT_EQ(step, 2);
  EXPECT_EQ(form_.result(), 3);
  EXPECT_TRUE(BmpFiles().isEmpty());
}

TEST_F(RawImportFormTest, WhiteBalanceMessages) {
  const QString path = WriteDng(ColourPatchesDng());
  const QString notLogical = "Since you are NOT using...\n     Auto White Balance";
  const QString notUsed = "Since you are using...\n     Auto White Balance";

  // Both boxes off, red typed, green and blue zero: told, and nothing decoded.
  form_.CBCameraWBx->setChecked(false);
  form_.TScale1x->setText("1.5");
  Import(path, nullptr);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].startsWith(notLogical)) << messages_[0].toStdString();
  EXPECT_TRUE(form_.Image1->Picture.isNull());
  EXPECT_FALSE(form_.BFinish->isEnabled());

  // Automatic balance on: told that the values are not used, and decoded.
  messages_.clear();
  form_.CBAutoWBx->click();
  ASSERT_EQ(messages_.size(), 1);  // checking the box explains it
  EXPECT_TRUE(messages_[0].startsWith("When Auto White balance is checked"));
  EXPECT_FALSE(form_.TScale1x->isEnabled());
  Import(path, [this] { form_.BFinish->click(); });
  ASSERT_EQ(messages_.size(), 2);
  EXPECT_TRUE(messages_[1].startsWith(notUsed)) << messages_[1].toStdString();
  EXPECT_EQ(form_.result(), 1);
}

TEST_F(RawImportFormTest, ClosingWhileTheLibraryWaitsAbortsAndSavesNothing) {
  Import(WriteDng(SyntheticDng()), [this] { form_.close(); });
  EXPECT_EQ(form_.result(), 3);
  EXPECT_TRUE(BmpFiles().isEmpty());
  EXPECT_TRUE(form_.CurrentFile.isEmpty());
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(RawImportFormTest, ClosingWhileTheLibraryDecodesStopsItWithoutAMessage) {
  chosen_ = WriteDng(SyntheticDng());
  bool closed = false;
  WhenWaiting([this] { form_.AbortBitBtn->click(); },  // only if the library got that far
              [&] {
                if (!closed) form_.close();
                closed = true;
              });
  form_.Button1Click();
  EXPECT_TRUE(closed);
  EXPECT_EQ(form_.result(), 3);
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join('|').toStdString();
  EXPECT_TRUE(BmpFiles().isEmpty());
}

TEST_F(RawImportFormTest, MissingLibraryIsReportedAndOkStaysOff) {
  QTemporaryDir empty;
  UnloadRawLibrary();
  SetRawLibraryFolder(empty.path());
  Import(WriteDng(SyntheticDng()), nullptr);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0], "The DLL QXDCRAW.DLL or QXDCRAW6.DLL can't be found or loaded.");
  EXPECT_FALSE(form_.BFinish->isEnabled());
  EXPECT_TRUE(form_.Button1->isEnabled());
}

TEST_F(RawImportFormTest, FilesTheLibraryCannotUseAreReported) {
  QFile text(QDir(files_.path()).filePath("notes.CR2"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("These are my holiday notes, not a picture.\n");
  text.close();
  Import(text.fileName(), nullptr);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0], QString("Error in decoding RAW image. Error code=%1").arg(kRawUnsupported));
  EXPECT_FALSE(form_.BFinish->isEnabled());

  // More rows than the library can be handed: refused before any picture is made.
  messages_.clear();
  SyntheticDng tall;
  tall.width = 22;
  tall.height = 50002;
  Import(WriteDng(tall, "tall.dng"), nullptr);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].contains("at most 50,000 rows")) << messages_[0].toStdString();
  EXPECT_TRUE(form_.Image1->Picture.isNull());
  EXPECT_FALSE(form_.BFinish->isEnabled());
}

// After a good picture was taken, every road that ends without a picture leaves the resolution
// empty, as the picture is: no size of an earlier file over an empty view, and no progress of it
// on the bar, neither in the dialog opened again nor beside the message.
TEST_F(RawImportFormTest, AFailedDecodeLeavesNoResolutionOfAnEarlierPicture) {
  const QByteArray good = ColourPatchesDng().Bytes();
  // A small file whose tags declare 60000 x 60000 pixels.
  SyntheticDng small;
  small.pixelsLast = true;
  QByteArray huge = small.Bytes();
  const int ifd = 8, entries = uchar(huge[ifd]) | uchar(huge[ifd + 1]) << 8;
  for (int i = 0; i < entries; ++i) {
    char* entry = huge.data() + ifd + 2 + 12 * i;
    const int tag = uchar(entry[0]) | uchar(entry[1]) << 8;
    if (tag == 256 || tag == 257 || tag == 278) {
      entry[8] = char(60000 & 255);
      entry[9] = char(60000 >> 8);
    }
  }
  QByteArray random(4096, Qt::Uninitialized);
  for (int i = 0; i < random.size(); ++i) random[i] = char((i * 7919 + 13) % 251);
  // All tags there, pixel data cut short: the library stops while it reads the data.
  const QByteArray cutPixels = small.Bytes().chopped(3000);
  const struct {
    const char* name;
    QByteArray bytes;
    bool refuseWhiteBalance;  // both balance boxes off, red 1.5, green and blue 0
  } cases[] = {
      {"random.dng", random, false},
      {"cut.dng", good.left(300), false},
      {"empty.dng", QByteArray(), false},
      {"huge.dng", huge, false},
      {"cut-pixels.dng", cutPixels, false},
      {"refused.dng", good, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A good picture first, taken with OK; the dialog is then opened again. (The last case's
    // dialog stayed open after its message: closed with Abort.)
    if (form_.isVisible()) form_.AbortBitBtn->click();
    form_.show();
    Import(WriteDng(ColourPatchesDng(), "good.dng"), [this] {
      EXPECT_EQ(form_.LDim->text(), "Resolution: 64x48");
      form_.BFinish->click();
    });
    ASSERT_EQ(form_.result(), 1);
    ASSERT_EQ(form_.ProgressBar1->value(), 100);
    form_.show();
    EXPECT_EQ(form_.ProgressBar1->value(), 0);
    EXPECT_EQ(form_.LStage->text(), QString());
    if (c.refuseWhiteBalance) {
      form_.CBCameraWBx->setChecked(false);
      form_.TScale1x->setText("1.5");
    }
    QFile file(QDir(files_.path()).filePath(c.name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    messages_.clear();
    barAtMessages_.clear();
    shownAtMessages_.clear();
    Import(file.fileName(), nullptr);
    EXPECT_EQ(messages_.size(), 1) << messages_.join('|').toStdString();
    EXPECT_EQ(barAtMessages_, QList<int>{0});
    // Beside the message no picture is shown, neither the earlier one nor one the library began
    // and never filled, and no size of either.
    ASSERT_EQ(shownAtMessages_.size(), 1);
    EXPECT_EQ(shownAtMessages_[0].resolution, QString());
    EXPECT_FALSE(shownAtMessages_[0].overview);
    EXPECT_FALSE(shownAtMessages_[0].picture);
    EXPECT_EQ(form_.ProgressBar1->value(), 0);
    EXPECT_TRUE(form_.Image1->Picture.isNull());
    EXPECT_EQ(form_.LDim->text(), QString());
    EXPECT_FALSE(form_.BFinish->isEnabled());
    // Neither histogram shows the earlier picture: both are empty, black.
    for (const QLabel* histogram : {form_.IHistIn, form_.IHistOut}) {
      const QImage drawn = histogram->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
      ASSERT_FALSE(drawn.isNull());
      bool black = true;
      for (int y = 0; y < drawn.height() && black; ++y)
        for (int x = 0; x < drawn.width() && black; ++x) black = (drawn.pixel(x, y) & 0xFFFFFF) == 0;
      EXPECT_TRUE(black) << histogram->objectName().toStdString();
    }
  }
}

TEST_F(RawImportFormTest, ABitmapThatCannotBeWrittenKeepsTheDialogOpen) {
  form_.WorkDir = work_.path() + "/missing/";
  int attempts = 0;
  Import(WriteDng(SyntheticDng()), [&] {
    form_.BFinish->click();  // cannot be written: reported, the library keeps waiting
    ++attempts;
    EXPECT_TRUE(form_.Waiting());
    form_.WorkDir = work_.path() + '/';
    form_.BFinish->click();
  });
  EXPECT_EQ(attempts, 1);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].startsWith("The picture could not be saved:"));
  EXPECT_EQ(form_.result(), 1);
  EXPECT_EQ(BmpFiles(), QStringList{"IMG_0001-1.bmp"});
}

// The dialog lives for the whole run and is opened again and again: on a desktop with a window
// manager it opens in the middle of the work area every time, never at the screen's corner over
// the editor's menu bar.
TEST(RawImportPlacement, OpensCentredOnTheWorkAreaEveryTime) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  TRAWImportForm form;
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (int opening = 1; opening <= 3; ++opening) {
    SCOPED_TRACE(opening);
    QRect frame;
    QTimer::singleShot(0, &form, [&] {
      // The window manager has framed the dialog: a title bar above its client area.
      const bool framed =
          QTest::qWaitFor([&] { return form.isVisible() && form.frameGeometry().top() < form.geometry().top(); }, 5000);
      EXPECT_TRUE(framed);
      // Where it stays once the window manager and the dialog's own placing are done.
      QRect last;
      (void)QTest::qWaitFor(
          [&] {
            const bool still = form.frameGeometry() == last;
            last = form.frameGeometry();
            QTest::qWait(100);
            return still && form.frameGeometry() == last;
          },
          3000);
      frame = form.frameGeometry();
      form.AbortBitBtn->click();
    });
    form.exec();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 30) << frame.x() << "," << frame.y();
    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 30) << frame.x() << "," << frame.y();
  }
}

}  // namespace
