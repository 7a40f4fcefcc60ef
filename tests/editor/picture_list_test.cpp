/*
 * Exercises the picture list: first the free functions that make working copies, thumbnails and
 * conversions without a window, then the editor's list, undo, quick view, list box, view
 * coordinates, floaters and dragging. A source becomes a working copy in the session's work
 * folder, a JPEG under a marker name such as "Holiday_tif_ff.jpg" (a JPEG source keeps its own
 * name), and a thumbnail in the thumbnail folder whose number grows with each renewal. Editor
 * tests answer dialogs through the Dialogs hooks and call the editor's handler methods directly;
 * failures the editor reports are read from `messages`.
 */
#include <QAction>
#include <QBuffer>
#include <QMenu>
#include <QFile>
#include <QToolButton>
#include <QFileInfo>

#include "EditorFixture.h"
#include "support/TestPictures.h"
#include "editor/PictureFiles.h"
#include "editor/PictureRows.h"
#include "app/WorkingNames.h"
#include "platform/imaging/JpegCodec.h"
#include "editor/fQuickViewBildModul.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UTBitBtnNew.h"

#include <QResizeEvent>
#include <QScreen>
#include <QTest>
#include <QProgressBar>
#include <QTimer>

namespace {

// ASSERT_TRUE here ends only this helper, not the calling test.
void WriteText(const QString& path, const QByteArray& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

// A file that cannot be opened gives an empty array, so a missing file compares as empty.
QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only the decoded picture is kept from what LoadImageFile returns.
QImage Load(const QString& path) { return LoadImageFile(path).image; }

}  // namespace

// --- working copies and thumbnails without a window ---

TEST(PictureFiles, WorkingCopiesByExtension) {
  QTemporaryDir dir;
  const QString src = dir.path() + "/src/";
  const QString work = dir.path() + "/work/";
  QDir().mkpath(src);
  QDir().mkpath(work);
  const QImage img = TestPicture(120, 80);
  ASSERT_EQ(SaveImageFile(img, src + "a.jpeg", 23, 24, 4), 1);
  ASSERT_EQ(SaveImageFile(img, src + "Holiday.TIF", 17, 24, 4), 1);
  ASSERT_EQ(SaveImageFile(img, src + "b.gif", 2, 8, 4), 1);
  ASSERT_EQ(SaveImageFile(img, src + "c.bmp", 6, 24, 4), 1);
  // A JPEG's bytes under an unknown extension, so its refusal below rests on the extension alone,
  // not on the content.
  QFile::copy(src + "a.jpeg", src + "notes.jpg.txt");

  // JPEG sources are byte copies, and the copy stays writable even when the source was not.
  QFile::setPermissions(src + "a.jpeg", QFile::ReadOwner);
  const auto jpeg = MakeWorkingCopyFile(src + "a.jpeg", work);
  ASSERT_TRUE(jpeg);
  // The name is the base, the extension and "_ff.jpg": "a.jpeg" becomes "a_jpeg_ff.jpg".
  EXPECT_EQ(jpeg->path, work + "a_jpeg_ff.jpg");
  EXPECT_EQ(Bytes(jpeg->path), Bytes(src + "a.jpeg"));
  EXPECT_TRUE(QFileInfo(jpeg->path).isWritable());

  // Other formats are converted to JPEG data under their marker names.
  for (const auto& [name, working] : {std::pair<QString, QString>{"Holiday.TIF", "Holiday_tif_ff.jpg"},
                                      {"b.gif", "b_gif_ff.jpg"}, {"c.bmp", "c_bmp_ff.jpg"}}) {
    const auto made = MakeWorkingCopyFile(src + name, work);
    ASSERT_TRUE(made) << name.toStdString();
    EXPECT_EQ(made->path, work + working);
    ImageFileInfo info;
    // The header is read to check that the copy really holds JPEG data at the source's 120x80.
    ASSERT_TRUE(ReadImageFileInfo(made->path, &info, nullptr));
    EXPECT_EQ(info.kind, ImageKind::Jpeg);
    EXPECT_EQ(QSize(info.width, info.height), QSize(120, 80));
  }
  // The display name reverses the marker name but keeps the lowered extension: "Holiday.tif", not
  // "Holiday.TIF".
  EXPECT_EQ(DisplayNameOf("Holiday_tif_ff.jpg"), "Holiday.tif");

  // Unknown extensions and broken pictures leave nothing behind.
  EXPECT_EQ(MakeWorkingCopyFile(src + "notes.jpg.txt", work).reason(), Reason::NothingToOpen);
  QFile broken(src + "broken.png");
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // A real PNG signature followed by junk, so only an attempt to decode can find the damage.
  broken.write("\x89PNG\r\n\x1a\n not really");
  broken.close();
  const Result<MadeWorkingCopy> refused = MakeWorkingCopyFile(src + "broken.png", work);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.reason(), Reason::Damaged);
  // Neither the working copy nor the intermediate "FromPng.jpg" of the PNG route may be left
  // behind.
  EXPECT_FALSE(QFile::exists(work + "broken_png_ff.jpg"));
  EXPECT_FALSE(QFile::exists(work + "FromPng.jpg"));
}

TEST(PictureFiles, TransparencyOfPngBecomesWhite) {
  QTemporaryDir dir;
  // The left half stays fully transparent, the right half is opaque blue.
  QImage img(64, 32, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter(&img).fillRect(32, 0, 32, 32, QColor(0, 0, 255));
  ASSERT_TRUE(SavePngFile(img, dir.path() + "/t.png", true));
  const auto made = MakeWorkingCopyFile(dir.path() + "/t.png", dir.path() + "/");
  ASSERT_TRUE(made);
  const QImage copy = Load(made->path);
  const QColor left = copy.pixelColor(8, 16);
  const QColor right = copy.pixelColor(56, 16);
  // Transparent pixels must become near white; the limits of 250 and 10 leave room for JPEG loss.
  EXPECT_GE(left.red(), 250);
  EXPECT_GE(left.green(), 250);
  EXPECT_GE(left.blue(), 250);
  EXPECT_LE(right.red(), 10);
  EXPECT_GE(right.blue(), 240);
}

// Working copies are made a row at a time; they are the same bytes as the whole picture
// converted: decoded, put on white and through "FromPng.jpg" for a PNG, written as format 23.
TEST(PictureFiles, WorkingCopiesAreTheWholePictureConvertedByteForByte) {
  // The reference conversion: a non-PNG source is decoded and encoded once as format 23 with its
  // density; a PNG is first put on white if it has alpha, encoded as a quality 99 4:2:0 JPEG,
  // decoded again and then encoded as format 23.
  const auto whole = [](const QByteArray& bytes, bool png) {
    const DecodedImage d = DecodeImage(bytes);
    if (!png) return EncodeImage(d.image, 23, 24, 4, nullptr, d.info.density);
    const QByteArray fromPng =
        EncodeJpeg(d.image.hasAlphaChannel() ? OnWhite(d.image) : d.image, 99, JpegSubsampling::S420, false, nullptr);
    return EncodeImage(DecodeImage(fromPng).image, 23, 24, 4, nullptr, d.info.density);
  };
  QImage dense = TestPicture(90, 61);
  // 11811 dots per metre, so the density the conversion carries over is not the default.
  dense.setDotsPerMeterX(11811);  // 300 dpi
  dense.setDotsPerMeterY(11811);
  QByteArray densePng;
  {
    QBuffer buffer(&densePng);
    buffer.open(QIODevice::WriteOnly);
    dense.save(&buffer, "png");
  }
  // Each case is a kind of source: plain, alpha and bilevel PNG, a PNG with density, a BMP with
  // density, a two-frame GIF and an upper-case TIF.
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"rgb.png", EncodeImage(TestPicture(90, 61), 75, 24, 0, nullptr)},
      {"alpha.png", EncodeImage(MakeAlphaPicture(90, 61), 75, 32, 0, nullptr)},
      {"page.png", MakeBilevelPng(203, 150)},
      {"dense.png", densePng},
      {"b.bmp", EncodeImage(TestPicture(90, 61), 6, 24, 0, nullptr, PictureDensity{1, 150, 150})},
      {"t.gif", MakeTwoFrameGif(90, 61)},
      {"Scan.TIF", EncodeImage(TestPicture(90, 61), 17, 24, 0, nullptr)},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<MadeWorkingCopy> made = MakeWorkingCopyFromBytes(dir.path() + "/" + c.name, c.bytes, dir.path() + "/", 0);
    ASSERT_TRUE(made) << made.detail().toStdString();
    const QByteArray expected = whole(c.bytes, QString(c.name).endsWith(".png"));
    ASSERT_FALSE(expected.isEmpty());
    // Compared with == inside EXPECT_TRUE, so a failure reports no bytes.
    EXPECT_TRUE(Bytes((*made).path) == expected);
  }
}

// The PNG conversion puts the picture on white as a JPEG, or says why it could not.
TEST(PictureFiles, PngToJpegPutsThePictureOnWhiteOrSaysWhy) {
  QTemporaryDir dir;
  const QString d = dir.path() + "/";
  QImage img(20, 10, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  // A fully transparent picture, so the result's red of at least 250 can only come from the white
  // background.
  ASSERT_TRUE(SavePngFile(img, d + "clear.png", true));
  const Result<> made = PngFileToJpeg(d + "clear.png", d + "clear.jpg");
  ASSERT_TRUE(made) << made.detail().toStdString();
  EXPECT_GE(qRed(Load(d + "clear.jpg").pixel(5, 5)), 250);
  QFile broken(d + "broken.png");
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("\x89PNG\r\n\x1a\n not really");
  broken.close();
  // A damaged file and a missing one are told apart by their reason, and neither leaves a JPEG
  // behind.
  EXPECT_EQ(PngFileToJpeg(d + "broken.png", d + "broken.jpg").reason(), Reason::Damaged);
  EXPECT_EQ(PngFileToJpeg(d + "gone.png", d + "gone.jpg").reason(), Reason::CannotOpen);
  EXPECT_FALSE(QFile::exists(d + "broken.jpg"));
  EXPECT_FALSE(QFile::exists(d + "gone.jpg"));
}

TEST(PictureFiles, ViewCapAndThumbnailScale) {
  struct Case {
    QSize in, out;
  };
  // The long edge is capped at 3600 keeping the aspect: 5000x3000 scales by 0.72 to 3600x2160;
  // 3601x100 gives 3600 by 99.97, shown as 100; sizes within the cap stay.
  for (const Case& c : {Case{{5000, 3000}, {3600, 2160}}, Case{{3000, 5000}, {2160, 3600}},
                        Case{{3600, 3600}, {3600, 3600}}, Case{{3601, 100}, {3600, 100}}, Case{{640, 480}, {640, 480}}})
    EXPECT_EQ(ViewSizeFor(c.in.width(), c.in.height()), c.out) << c.in.width() << "x" << c.in.height();

  // The long edge is set to the given length in both directions: 4000x3000 at 100 becomes 100x75,
  // 50x20 at 1000 becomes 1000x400, and 3x1000 at 100 would give 0.3, raised to 1.
  EXPECT_EQ(LongEdgeSize(4000, 3000, 100), QSize(100, 75));
  EXPECT_EQ(LongEdgeSize(50, 20, 1000), QSize(1000, 400)) << "smaller pictures are enlarged";
  EXPECT_EQ(LongEdgeSize(3, 1000, 100), QSize(1, 100)) << "never below one pixel";

  // From the file size alone: just below 80 KiB gives 1, 80 KiB gives 2, 150 KiB gives 4 and 300
  // KiB gives 8.
  EXPECT_EQ(JpegThumbnailDenominator(79 * 1024 + 1023), 1);
  EXPECT_EQ(JpegThumbnailDenominator(80 * 1024), 2);
  EXPECT_EQ(JpegThumbnailDenominator(150 * 1024), 4);
  EXPECT_EQ(JpegThumbnailDenominator(300 * 1024), 8);
  // The declared size reduces further while the decoded picture would exceed the view's cap: a
  // small file may declare a huge picture.
  EXPECT_EQ(JpegThumbnailDenominator(64 * 1024, 65500, 3800), 8);
  // 8000x6000 needs 4: a half would still be 4000 wide, above 3600, while a quarter is 2000.
  EXPECT_EQ(JpegThumbnailDenominator(70 * 1024, 8000, 6000), 4);
  EXPECT_EQ(JpegThumbnailDenominator(70 * 1024, 4000, 3000), 2);
  // 3600x2400 fits the cap exactly, so no reduction; a 100 KiB file still gets 2 from its size
  // although 3000x2000 fits.
  EXPECT_EQ(JpegThumbnailDenominator(70 * 1024, 3600, 2400), 1);
  EXPECT_EQ(JpegThumbnailDenominator(100 * 1024, 3000, 2000), 2);
  EXPECT_EQ(JpegThumbnailDenominator(400 * 1024, 4000, 3000), 8);
}

TEST(PictureFiles, ThumbnailsHaveALongEdgeOfOneHundred) {
  QTemporaryDir dir;
  const QString jpg = dir.path() + "/big.jpg";
  const QString bmpInJpg = dir.path() + "/morph.jpg";
  ASSERT_EQ(SaveImageFile(TestPicture(1600, 1200), jpg, 23, 24, 2), 1);
  ASSERT_EQ(SaveImageFile(TestPicture(300, 600), bmpInJpg, 6, 24, 4), 1);
  // BMP data under a ".jpg" name, so the check must read the content; the real JPEG is not taken
  // for a BMP.
  ASSERT_TRUE(IsBmpFile(bmpInJpg));
  EXPECT_FALSE(IsBmpFile(jpg));
  // 1600x1200 gives 100x75 and the portrait 300x600 gives 50x100.
  for (const auto& [file, size] : {std::pair<QString, QSize>{jpg, {100, 75}}, {bmpInJpg, {50, 100}}}) {
    const QString target = dir.path() + "/thumb_" + QFileInfo(file).fileName();
    ASSERT_TRUE(MakeThumbnailFile(file, target, 100));
    EXPECT_EQ(Load(target).size(), size);
  }
  EXPECT_FALSE(MakeThumbnailFile(dir.path() + "/missing.jpg", dir.path() + "/t.jpg", 100));
}

TEST(PictureFiles, ScaleToLongEdgeAndBitmapConversions) {
  QTemporaryDir dir;
  const QString d = dir.path() + '/';
  ASSERT_EQ(SaveImageFile(TestPicture(400, 300), d + "in.jpg", 23, 24, 4), 1);
  // The long edge may also grow: 400x300 scaled to 1000 becomes 1000x750.
  ASSERT_TRUE(ScaleFileToLongEdge(d + "in.jpg", d + "out.jpg", 1000));
  EXPECT_EQ(Load(d + "out.jpg").size(), QSize(1000, 750));

  ASSERT_EQ(SaveImageFile(TestPicture(40, 30), d + "raw.bmp", 6, 24, 4), 1);
  // The JPEG is written beside the source with the extension changed, as raw.jpg.
  ASSERT_TRUE(BmpFileToJpeg(d + "raw.bmp", 100));
  ImageFileInfo info;
  ASSERT_TRUE(ReadImageFileInfo(d + "raw.jpg", &info, nullptr));
  EXPECT_EQ(info.kind, ImageKind::Jpeg);
  ASSERT_TRUE(BmpFileToPng(d + "raw.bmp", d + "raw.png"));
  ASSERT_TRUE(ReadImageFileInfo(d + "raw.png", &info, nullptr));
  EXPECT_EQ(info.kind, ImageKind::Png);
  // One pixel of the PNG must equal the BMP's, since PNG keeps the pixels exactly.
  EXPECT_EQ(Load(d + "raw.png").pixel(5, 5), Load(d + "raw.bmp").pixel(5, 5)) << "lossless";
}

// --- the editor's list ---

TEST_F(EditorTest, OpeningOnePictureListsItsWorkingCopy) {
  const QString src = WritePicture("Holiday.TIF", TestPicture(300, 200));
  editor->OpenPicture(src);
  ASSERT_EQ(editor->FileListBox->Count(), 1);
  const PictureRow row = editor->RowAt(0);
  EXPECT_EQ(row.workingName, "Holiday_tif_ff.jpg");
  EXPECT_EQ(row.displayName, "Holiday.tif");
  EXPECT_EQ(row.sourcePath, src) << "the source keeps its real name";
  // Thumbnails are "_THUMB_", a number starting at 1, "_" and the working name; 300x200 at a long
  // edge of 100 gives 100x66.7, stored as 100x67.
  EXPECT_EQ(row.thumbPath, editor->Session().ThumbDir() + "_THUMB_1_Holiday_tif_ff.jpg");
  EXPECT_EQ(Load(row.thumbPath).size(), QSize(100, 67));
  EXPECT_EQ(editor->FileListBox->ItemText(0), row.ItemText());
  EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(300, 200));
  EXPECT_EQ(editor->ShownFile, "Holiday_tif_ff.jpg");
  EXPECT_EQ(editor->CurrentRow().displayName, "Holiday.tif");
  // The current file is the working copy, never the source.
  EXPECT_EQ(editor->Session().CurrentFile(), editor->Session().WorkDir() + "Holiday_tif_ff.jpg")
      << "the working copy that exists";
  EXPECT_FALSE(editor->Session().PictureModified);
  EXPECT_TRUE(QFile::exists(SettingsDir() + "FirstStart.ini"));
  // A second picture replaces the first: the work folder holds only the list on show.
  editor->OpenPicture(WritePicture("next.png", TestPicture(50, 40)));
  ASSERT_EQ(editor->FileListBox->Count(), 1);
  EXPECT_EQ(editor->RowAt(0).displayName, "next.png");
  EXPECT_FALSE(QFile::exists(editor->Session().WorkDir() + "Holiday_tif_ff.jpg"));
}

// ">" and "|" are legal in file names here; the name is never cut at them.
TEST_F(EditorTest, NamesWithTagCharactersAreShownWhole) {
  // List rows carry HTML-like text, as the AddRow rows further down show, so these characters
  // could be taken for markup.
  for (const QString name : {"a>b.jpg", "x|y.png", "<IMG>c.tif"}) {
    editor->OpenPicture(WritePicture(name, TestPicture(90, 70)));
    ASSERT_EQ(editor->FileListBox->Count(), 1) << name.toStdString();
    EXPECT_EQ(editor->RowAt(0).displayName, name);
    EXPECT_EQ(editor->ShownFile, WorkingNameOf(name));
    EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(90, 70)) << name.toStdString();
  }
}

// Two sources whose names differ only in case would share one working copy: the second is refused
// and named, and the first keeps its own copy.
TEST_F(EditorTest, SourcesDifferingOnlyInCaseAreNotMixedUp) {
  const struct {
    const char *one, *other;
  } cases[] = {{"a.jpg", "a.JPG"}, {"x.TIF", "x.tif"}};
  for (const auto& c : cases) {
    // Each case gets its own pictures folder, so the files of one case never meet the other's.
    pictures = QDir(home_->Home()).filePath(QString("case-%1").arg(c.one)) + '/';
    QDir().mkpath(pictures);
    WritePicture(c.one, TestPicture(80, 60));
    WritePicture(c.other, TestPicture(50, 90, Qt::green));
    messages.clear();
    // The open dialog's answer names one picture; the series opening then lists its folder, as the
    // folder test below shows with 24 files.
    editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return pictures + c.one; };
    editor->OpenSeriesWithDialog();

    ASSERT_EQ(editor->FileListBox->Count(), 1) << c.one;
    const PictureRow row = editor->RowAt(0);
    const QString kept = QFileInfo(row.sourcePath).fileName();
    // Which of the two names is kept is not fixed here, only that the other is refused.
    const QString refused = kept == c.one ? c.other : c.one;
    ASSERT_TRUE(kept == c.one || kept == c.other) << kept.toStdString();
    // The working copy is the kept source's picture.
    EXPECT_EQ(Load(editor->Session().WorkDir() + row.workingName).size(), Load(row.sourcePath).size()) << c.one;
    ASSERT_EQ(messages.size(), 1) << c.one;
    EXPECT_EQ(messages.first(), "These pictures could not be opened:\n" + refused + ": differs from " + kept +
                                    " only in upper and lower case and cannot be opened together with it.");
  }
}

TEST_F(EditorTest, AFolderIsListedInItsOrderWithThumbnailsFailuresAndExactProgress) {
  // Pictures of four formats; two are broken. The working copies and thumbnails are made on
  // several cores at once, the rows come in the folder's order.
  const char* const extensions[] = {"jpg", "png", "tif", "bmp"};
  QStringList expected;
  for (int i = 0; i < 24; ++i) {
    // Names run p00.jpg to p23.bmp, cycling through the four extensions by i % 4.
    const QString name = QString("p%1.%2").arg(i, 2, 10, QChar('0')).arg(extensions[i % 4]);
    // Numbers 5 and 17 both fall on "png" and get bytes that do not decode, so they give no row.
    if (i == 5 || i == 17) {
      WriteText(pictures + name, "BM and then nothing at all");
      continue;
    }
    WritePicture(name, TestPicture(60 + i, 40));
    expected << name;
  }
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return pictures + "p00.jpg"; };
  editor->OpenSeriesWithDialog();
  ASSERT_EQ(editor->FileListBox->Count(), expected.size());
  for (int r = 0; r < expected.size(); ++r) {
    const PictureRow row = editor->RowAt(r);
    EXPECT_EQ(row.displayName, expected.at(r));
    EXPECT_EQ(row.sourcePath, pictures + expected.at(r));
    // The width is read back from the name: "p07.bmp" was written 60 + 7 = 67 pixels wide.
    const int width = 60 + expected.at(r).mid(1, 2).toInt();
    EXPECT_EQ(Load(editor->Session().WorkDir() + row.workingName).size(), QSize(width, 40))
        << row.displayName.toStdString();
    EXPECT_EQ(Load(row.thumbPath).size(), LongEdgeSize(width, 40, kListThumbEdge)) << row.displayName.toStdString();
    EXPECT_EQ(row.thumbPath, editor->Session().ThumbDir() + NumberedThumbName(1, row.workingName));
  }
  // All 24 files count as done, the two failures included, while only 22 rows are listed.
  EXPECT_EQ(editor->Session().PicturesDone, 24);
  EXPECT_EQ(editor->PicProgressBar->value(), 100);
  // Both failures share one message, named in the folder's order.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().contains("p05.png: ")) << messages.first().toStdString();
  EXPECT_LT(messages.first().indexOf("p05.png"), messages.first().indexOf("p17.png"));
}

TEST_F(EditorTest, AnAbortedFolderKeepsItsFirstRowsAndNothingMadeBeyondThem) {
  for (int i = 0; i < 80; ++i) WritePicture(QString("f%1.jpg").arg(i, 2, 10, QChar('0')), TestPicture(300, 200));
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return pictures + "f00.jpg"; };
  // The abort button, pressed once three rows are there.
  QTimer abort;
  // With an interval of 0 the timer fires whenever the event loop runs during the opening, and
  // presses abort once three rows exist.
  QObject::connect(&abort, &QTimer::timeout, [&] {
    if (editor->FileListBox->Count() >= 3) editor->AbortBitBtnClick();
  });
  abort.start(0);
  editor->OpenSeriesWithDialog();
  abort.stop();
  const int rows = editor->FileListBox->Count();
  ASSERT_GE(rows, 3);
  // Fewer than 80 rows proves the abort took effect before the folder's end.
  ASSERT_LT(rows, 80);
  EXPECT_EQ(editor->Session().PicturesDone, rows) << "the progress counts exactly the rows made";
  QStringList working;
  for (int r = 0; r < rows; ++r) {
    EXPECT_EQ(editor->RowAt(r).displayName, QString("f%1.jpg").arg(r, 2, 10, QChar('0')));
    working << editor->RowAt(r).workingName;
  }
  // The work folder holds the rows' working copies only, the thumbnail folder their thumbnails.
  QStringList inWork = QDir(editor->Session().WorkDir()).entryList(QDir::Files);
  inWork.sort();
  working.sort();
  EXPECT_EQ(inWork, working);
  for (const QString& thumb : QDir(editor->Session().ThumbDir()).entryList(QDir::Files)) {
    bool ofARow = false;
    // A thumbnail belongs to a row when its name ends with "_" and that row's working name.
    for (const QString& w : working) ofARow = ofARow || thumb.endsWith("_" + w);
    EXPECT_TRUE(ofARow) << thumb.toStdString();
  }
}

TEST_F(EditorTest, AnUnknownExtensionGivesNoRow) {
  QFile f(pictures + "notes.jpg.txt");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("text");
  f.close();
  // Only the extension is looked at, so text under ".jpg.txt" is never opened.
  editor->OpenPicture(pictures + "notes.jpg.txt");
  EXPECT_EQ(editor->FileListBox->Count(), 0);
}

TEST_F(EditorTest, OpeningFromTheWorkFolderStopsWithItsMessage) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(64, 48)));
  ASSERT_EQ(editor->FileListBox->Count(), 1);
  // A file inside the work folder is refused with its message, and the list and its copies stay.
  editor->OpenPicture(editor->Session().WorkDir() + "a.jpg");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().contains("Folder for manipulated pictures"));
  EXPECT_TRUE(QFile::exists(editor->Session().WorkDir() + "a.jpg")) << "the list's working copies stay";
  EXPECT_EQ(editor->FileListBox->Count(), 1) << "and so does the list";
  EXPECT_TRUE(editor->ViewLEADImage->HasBitmap());
}

TEST_F(EditorTest, RenewingARowTwiceMakesNewNumberedThumbnails) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(200, 100)));
  for (int n = 2; n <= 3; ++n) {
    editor->PushUndo();
    // TColor takes the colour as 0x00BBGGRR, as the test that opens a picture again shows with red
    // from 0x0000FF; here 0x00FF00 is green.
    editor->ViewLEADImage->Fill(TColor(n == 2 ? 0x0000FFu : 0x00FF00u));
    editor->RefreshAfterChange();
    EXPECT_EQ(editor->FileListBox->Count(), 1);
    // Each renewal makes the next numbered thumbnail and keeps the previous one: change 2 leaves
    // number 1, change 3 leaves number 2.
    EXPECT_EQ(editor->RowAt(0).thumbPath, editor->Session().ThumbDir() + NumberedThumbName(n, "a.jpg"));
    EXPECT_TRUE(QFile::exists(editor->Session().ThumbDir() + NumberedThumbName(n - 1, "a.jpg")));
  }
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_EQ(editor->Session().CurrentFile(), editor->Session().WorkDir() + "a.jpg");
  // The working copy now holds the changed picture (green).
  const QColor c = Load(editor->Session().WorkDir() + "a.jpg").pixelColor(10, 10);
  EXPECT_GT(c.green(), 200);
  EXPECT_LT(c.red(), 40);
  // A picture named "1a.jpg" never meets the thumbnails of "a.jpg".
  EXPECT_NE(NumberedThumbName(1, "1a.jpg"), NumberedThumbName(11, "a.jpg"));
}

TEST_F(EditorTest, LargePicturesAreShownReducedWithTheNotice) {
  struct Case {
    QSize file, shown;
    bool notice;
  };
  for (const Case& c : {Case{{5000, 3000}, {3600, 2160}, true}, Case{{3000, 5000}, {2160, 3600}, true},
                        Case{{3600, 3600}, {3600, 3600}, false}}) {
    QImage img(c.file, QImage::Format_RGB32);
    img.fill(QColor(90, 140, 60));
    // Panel and timer are reset for each case, so a notice from the previous case cannot count.
    editor->BildVerkleinertPanel->hide();
    editor->VerkeinertTimer->stop();
    editor->OpenPicture(WritePicture(QString("big%1x%2.jpg").arg(c.file.width()).arg(c.file.height()), img));
    EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), c.shown);
    // isVisibleTo is used because the editor itself is not shown in this test.
    EXPECT_EQ(editor->BildVerkleinertPanel->isVisibleTo(editor->ViewLEADImage), c.notice);
    EXPECT_EQ(editor->VerkeinertTimer->isActive(), c.notice);
    // Larger than the view: fitted, then one percent below the fitting factor in zoom mode.
    EXPECT_EQ(editor->ViewLEADImage->PaintSizeMode(), 4);
    EXPECT_LT(editor->ZoomTrackBar->value(), 100);
  }
  // The notice's timer runs for 3000 ms.
  EXPECT_EQ(editor->VerkeinertTimer->interval(), 3000);
}

TEST_F(EditorTest, ASmallPictureIsShownAtNinetyNinePercent) {
  editor->OpenPicture(WritePicture("small.jpg", TestPicture(200, 100)));
  // A picture smaller than the view is shown at 99, and the label shows the same value.
  EXPECT_EQ(editor->ZoomTrackBar->value(), 99);
  EXPECT_EQ(editor->ViewLEADImage->PaintZoomFactor(), 99);
  EXPECT_EQ(editor->ZoomLabel->text(), "Zoom: 99%");
  editor->Zoom100ButtonClick();
  EXPECT_EQ(editor->ViewLEADImage->PaintZoomFactor(), 100);
}

TEST_F(EditorTest, ClickingTheCurrentRowDoesNothing) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(200, 100)));
  editor->PushUndo();
  editor->ViewLEADImage->Fill(TColor(0x0000FFu));
  const QImage changed = editor->ViewLEADImage->Bitmap();
  // The current row clicked again neither reloads the picture nor clears the undo step.
  editor->FileListBoxClick();
  EXPECT_EQ(editor->ViewLEADImage->Bitmap(), changed) << "no reload";
  EXPECT_EQ(editor->UndoCount(), 1) << "the undo step survives";
  // Neither after the row was renewed by a change.
  editor->RefreshAfterChange();
  editor->FileListBoxClick();
  EXPECT_EQ(editor->UndoCount(), 1);
}

// Opening pictures enables what needs a picture; commands whose tools are not in the program stay
// disabled, and the photo-management entries stay for the brands that keep them.
TEST_F(EditorTest, OpeningEnablesThePictureCommandsButNotTheMissingTools) {
  const QString other = WritePicture("b.jpg", TestPicture(30, 20));
  const QString exeBefore = Am()->ExeName;
  for (const char* exe : {"BrivonaStudio", "Veltrano"}) {
    Am()->ExeName = exe;
    // Made visible before each opening, so the check at the end of the pass shows what the opening
    // left for that brand.
    editor->Fotoverwaltung1->setVisible(true);
    editor->OpenPicture(WritePicture("a.jpg", TestPicture(40, 30)));
    SCOPED_TRACE(exe);

    EXPECT_TRUE(editor->EffectsPanel->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{editor->SaveOneSpeedButton, editor->BitBtnNewDrehen,
                                                       editor->BitBtnNewSpiegeln, editor->BitBtnNew[0],
                                                       editor->BitBtnNew[7], editor->BitBtnNew[8],
                                                       editor->EffectToolButton[1],
                                                       editor->BitBtnNew[11], editor->EffectToolButton[11],
                                                       editor->BitBtnNew[12], editor->EffectToolButton[12],
                                                       editor->BitBtnNew[20], editor->EffectToolButton[20],
                                                       editor->RibbonButton("dxBarLargeButtonZeichen"),
                                                       editor->RibbonButton("dxBarLargeButtonFarb"),
                                                       editor->RibbonButton("dxBarLargeButtonSave"),
                                                       editor->RibbonButton("dxBarLargeButtonRotL"),
                                                       editor->RibbonButton("dxBarLargeButtonHell"),
                                                       editor->PrintSpeedButton})
      EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // Menu entries are checked as actions; submenus through their menu actions.
    for (QAction* a : {editor->Bilderspeichern1, editor->Rotation1->menuAction(), editor->Tools1->menuAction(),
                       editor->MainMenuItem[11], editor->MainMenuItem[12], editor->MainMenuItem[20],
                       editor->MainMenuEffectsItem[0],
                       editor->MainMenuBilderdrucken1})
      EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    for (TRibbonTab* t : {editor->dxRibbon1TabBildrotation, editor->dxRibbon1TabBildmanipulation,
                          editor->dxRibbon1TabBildeffekte, editor->dxRibbon1TabZusatzfunktionen,
                          editor->dxRibbon1TabDrucken, editor->dxRibbon1TabTools})
      EXPECT_TRUE(t->TabVisible());
    // One picture: nothing to save as a series.
    for (QWidget* w : std::initializer_list<QWidget*>{editor->SaveAllSpeedButton,
                                                       editor->RibbonButton("dxBarLargeButtonSaveAll"),
                                                       editor->RibbonButton("dxBarLargeButtonSaveAll1")})
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(editor->Bilderseriespeichern1->isEnabled());
    // Help and support work.
    for (QWidget* w : std::initializer_list<QWidget*>{editor->RibbonButton("dxBarLargeButtonHilfe"),
                                                       editor->RibbonButton("dxBarLargeButtonSupport"),
                                                       editor->dxRibbon1->findChild<QToolButton*>("RibbonHelpButton")})
      EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(editor->Hilfedatei1->isEnabled());
    EXPECT_FALSE(editor->Dateiverkuepfungenverwalten1->isEnabled());
    EXPECT_EQ(editor->Fotoverwaltung1->isVisible(), QString(exe) == "BrivonaStudio");
  }
  // The brand is restored before the series opening below.
  Am()->ExeName = exeBefore;
  // A series may be saved as one.
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return other; };
  // The folder holds a.jpg and b.jpg, so the series gives two rows and saving a series becomes
  // possible.
  editor->OpenSeriesWithDialog();
  ASSERT_EQ(editor->FileListBox->Count(), 2);
  EXPECT_TRUE(editor->SaveAllSpeedButton->isEnabled());
  EXPECT_TRUE(editor->Bilderseriespeichern1->isEnabled());
  EXPECT_TRUE(editor->BitBtnNew[20]->isEnabled());
  EXPECT_TRUE(editor->dxRibbon1->findChild<QToolButton*>("RibbonHelpButton")->isEnabled());
}

// --- undo ---

TEST_F(EditorTest, ThirtyChangesAllowExactlyTwentyFiveUndos) {
  QPushButton* undoButton = editor->UndoBitBtnNew;
  QAction* undoMenu = editor->Bearbeitungrckgnig1;
  QToolButton* undoRibbon = editor->RibbonButton("dxBarLargeButtonUndo");
  // Disabled by hand first, so its enabled state afterwards comes from the pushes.
  undoButton->setEnabled(false);
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(40, 30)));
  // Change k paints grey value k: before change k the view holds grey k - 1 (0 = the picture).
  for (int k = 1; k <= 30; ++k) {
    editor->PushUndo();
    // k * 0x010101 is the grey whose three channels are all k.
    editor->ViewLEADImage->Fill(TColor(uint32_t(k * 0x010101)));
  }
  EXPECT_TRUE(undoButton->isEnabled());
  EXPECT_TRUE(undoMenu->isEnabled());
  EXPECT_TRUE(undoRibbon->isEnabled());
  EXPECT_TRUE(editor->UndoSpeedButton->isEnabled());
  // Only the last 25 of 30 steps are kept; the steps of changes 1 to 5 are gone.
  EXPECT_EQ(editor->UndoCount(), 25);
  // Undoing change k shows grey k - 1; the last undo, of change 6, leaves grey 5, and greys 0 to 4
  // cannot be reached.
  for (int k = 30; k >= 6; --k) {
    ASSERT_TRUE(undoButton->isEnabled()) << k;
    editor->UndoBitBtnNewClick();
    EXPECT_EQ(qRed(editor->ViewLEADImage->Bitmap().pixel(5, 5)), k - 1) << k;
  }
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_FALSE(undoButton->isEnabled());
  EXPECT_FALSE(undoMenu->isEnabled());
  EXPECT_FALSE(undoRibbon->isEnabled());
  // Undo writes the restored picture back into the working copy.
  EXPECT_TRUE(editor->Session().PictureModified);
  // The working copy holds grey 5 within 2, the tolerance for JPEG loss.
  EXPECT_NEAR(qRed(Load(editor->Session().WorkDir() + "a.jpg").pixel(5, 5)), 5, 2);
}

TEST_F(EditorTest, SuppressedPushesDoNotCount) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(40, 30)));
  editor->UndoSuppressed = true;
  editor->PushUndo();
  editor->UndoSuppressed = false;
  EXPECT_EQ(editor->UndoCount(), 0);
}

// Undo steps belong to the picture on show: another picture made current, by a click or by an
// opening, disables all five undo controls, the red-eye panel's included.
TEST_F(EditorTest, AnotherPictureOnShowDisablesEveryUndoControl) {
  const QString a = WritePicture("a.jpg", TestPicture(40, 30));
  const QString c = WritePicture("c.jpg", TestPicture(20, 20));
  // Read through the "enabled" property, which widgets and actions both have.
  const std::vector<QObject*> undoControls{editor->UndoBitBtnNew, editor->UndoSpeedButton,
                                           editor->RibbonButton("dxBarLargeButtonUndo"), editor->Bearbeitungrckgnig1,
                                           editor->RedeyeUndoBitBtn};
  const struct {
    const char* road;
    std::function<void()> showAnother;
  } roads[] = {
      {"click on another row",
       [&] {
         editor->FileListBox->SetItemIndex(1);
         editor->FileListBoxClick();
         EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(30, 40));
         EXPECT_EQ(editor->ShownFile, "b_png_ff.jpg");
         EXPECT_EQ(editor->CurrentRow().sourcePath, pictures + "b.png");
         EXPECT_EQ(editor->Session().CurrentFile(), editor->Session().WorkDir() + "b_png_ff.jpg");
       }},
      {"another picture opened", [&] { editor->OpenPicture(c); }},
      {"a folder opened",
       [&] {
         editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return c; };
         editor->OpenSeriesWithDialog();
       }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    // Each road starts again from a two-row list with one undo step on picture a.
    editor->OpenPicture(a);
    AppendRow("b.png", TestPicture(30, 40, Qt::green));
    ASSERT_EQ(editor->FileListBox->Count(), 2);
    // Reset so every road starts from an unmodified picture.
    editor->Session().PictureModified = false;
    editor->PushUndo();
    for (QObject* control : undoControls) ASSERT_TRUE(control->property("enabled").toBool()) << control->objectName().toStdString();
    road.showAnother();
    EXPECT_EQ(editor->UndoCount(), 0);
    for (QObject* control : undoControls) EXPECT_FALSE(control->property("enabled").toBool()) << control->objectName().toStdString();
  }
}

TEST(QuickView, PanelFillsTheScreenAlongThePicturesLongerSide) {
  // A square picture is limited by the screen's height: 1080x1080 centred at (1920 - 1080) / 2 =
  // 420.
  EXPECT_EQ(QuickViewPanelRect(QSize(1920, 1080), 100, 100), QRect(420, 0, 1080, 1080));
  // A 4:1 picture is limited by the width: 1920x480 centred at y = (1080 - 480) / 2 = 300.
  EXPECT_EQ(QuickViewPanelRect(QSize(1920, 1080), 4000, 1000), QRect(0, 300, 1920, 480));
  EXPECT_EQ(QuickViewPanelRect(QSize(1920, 1080), 0, 0), QRect(420, 0, 1080, 1080)) << "empty sizes count as 1";
}

TEST_F(EditorTest, DoubleClickShowsTheWorkingCopyInTheQuickView) {
  editor->OpenPicture(WritePicture("scan.tif", TestPicture(120, 60)));
  editor->FileListBox->SetItemIndex(0);
  editor->ViewLEADImageDblClick();
  TQuickViewForm* quick = LongLivedFormIfCreated<TQuickViewForm>();
  ASSERT_TRUE(quick);
  EXPECT_EQ(quick->FileToShow, editor->Session().WorkDir() + "scan_tif_ff.jpg");
  EXPECT_TRUE(quick->isVisible());
  EXPECT_FALSE(quick->Image1->pixmap().isNull());
  // The panel keeps the picture's 2:1 aspect, checked by cross multiplication without rounding.
  EXPECT_EQ(quick->ImagePanel->width() * 60, quick->ImagePanel->height() * 120);
  EXPECT_EQ(editor->CurrentRow().sourcePath, pictures + "scan.tif") << "the current picture stays";
  EXPECT_EQ(editor->Session().CurrentFile(), editor->Session().WorkDir() + "scan_tif_ff.jpg");
  // A space key closes the quick view.
  QTest::keyClick(quick, Qt::Key_Space);
  EXPECT_FALSE(quick->isVisible());
}

// A picture larger than the screen is decoded at the size the quick view shows it.
TEST_F(EditorTest, TheQuickViewDecodesOnlyWhatTheScreenShows) {
  editor->OpenPicture(WritePicture("wide.jpg", TestPicture(4000, 1000)));
  editor->FileListBox->SetItemIndex(0);
  editor->ViewLEADImageDblClick();
  TQuickViewForm* quick = LongLivedFormIfCreated<TQuickViewForm>();
  ASSERT_TRUE(quick);
  QScreen* screen = quick->screen();
  ASSERT_TRUE(screen);
  const QRect panel = QuickViewPanelRect(screen->geometry().size(), 4000, 1000);
  // Ensures the screen is narrower than the picture in device pixels, so a reduced decode is
  // really tested.
  ASSERT_LT(panel.width() * screen->devicePixelRatio(), 4000);
  EXPECT_EQ(quick->ImagePanel->geometry(), panel);
  // The pixmap has the panel's size in device pixels, not the picture's 4000x1000.
  EXPECT_EQ(quick->Image1->pixmap().size(), (QSizeF(panel.size()) * screen->devicePixelRatio()).toSize());
  // The reduced picture is the picture: the disc stays in the middle.
  const QImage shown = quick->Image1->pixmap().toImage();
  // The centre must still show the test picture's yellow disc.
  EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)).name(), QColor(Qt::yellow).name());
  quick->close();
}

TEST_F(EditorTest, OpeningTheSamePictureAgainShowsItAfresh) {
  const QString src = WritePicture("a.jpg", TestPicture(60, 40));
  editor->OpenPicture(src);
  editor->ViewLEADImage->Fill(TColor(0x0000FFu));
  editor->OpenPicture(src);
  const QColor c = editor->ViewLEADImage->Bitmap().pixelColor(2, 2);
  // The second opening must not show the red fill left in the view by the first.
  EXPECT_FALSE(c.red() > 200 && c.green() < 40 && c.blue() < 40) << "the view still showed the discarded change";
  EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(60, 40));
}

TEST(PictureListBox, ClickComesFromTheUserOnly) {
  TPictureListBox list;
  list.resize(200, 400);
  list.show();
  int clicks = 0;
  // Counts only the list's Click signal, which the program's own row changes must not send.
  QObject::connect(&list, &TPictureListBox::Click, [&] { ++clicks; });
  list.AddRow(QString(), "a.jpg", "<IMG src=\"file:///t/_THUMB_1_a.jpg\" align=\"top\">a.jpg", QVariant(1));
  list.AddRow(QString(), "b.jpg", "<IMG src=\"file:///t/_THUMB_1_b.jpg\" align=\"top\">b.jpg", QVariant(2));
  list.SetItemIndex(1);
  // Row 0 is deleted while row 1 is current, and a new row is put in its place.
  list.DeleteRow(0);
  list.InsertRow(0, QString(), "c.jpg", "row c", QVariant(3));
  EXPECT_EQ(clicks, 0) << "the program's own changes";
  EXPECT_EQ(list.ItemText(0), "row c");
  ASSERT_EQ(list.Count(), 2);
  // The rows are now c and b, so row 1 still carries b's value 2.
  EXPECT_EQ(list.Value(1).toInt(), 2);
  const QRect first = list.visualItemRect(list.item(0));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, first.center());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list.ItemIndex(), 0);
  // Moving with the keyboard counts as a user click too.
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(list.ItemIndex(), 1);
  list.SetSelected(0, true);
  list.SetSelected(1, true);
  EXPECT_TRUE(list.Selected(0) && list.Selected(1)) << "several rows at once";
}

TEST_F(EditorTest, CoordinatesCountFromThePicturesCornerWhileItFits) {
  editor->OpenPicture(WritePicture("small.jpg", TestPicture(200, 100)));
  const QRect dst = editor->ViewLEADImage->DstRect();
  // At 99 percent, 200x100 is drawn as 198x99.
  ASSERT_EQ(dst.size(), QSize(198, 99));
  // The picture is centred in the 800x600 view: left = (800 - 198) / 2 = 301, top = (600 - 99) / 2
  // = 250; a point 10 and 20 further reads "X:10 Y:20".
  const int left = (800 - dst.width()) / 2, top = (600 - dst.height()) / 2;
  editor->ViewLEADImageMouseMove(left + 10, top + 20);
  EXPECT_EQ(editor->StatusPanel(0), "X:10 Y:20");
  editor->ViewLEADImageMouseMove(5, 5);
  EXPECT_EQ(editor->StatusPanel(0), "") << "outside the picture";
  // Zoomed larger than the view: no coordinates.
  editor->ZoomTrackBar->setValue(1000);
  editor->ViewLEADImageMouseMove(400, 300);
  EXPECT_EQ(editor->StatusPanel(0), "");
}

TEST_F(EditorTest, CommittingAFloaterPutsItIntoThePicture) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(100, 80)));
  TLEADImage* view = editor->ViewLEADImage;
  view->SetRgnRect(10, 10, 20, 20, 1);
  ASSERT_TRUE(view->HasRgn());
  QImage floater(20, 20, QImage::Format_ARGB32);
  floater.fill(QColor(0, 0, 255));
  view->SetFloater(floater);
  // These values must be given back to the region after the commit, checked below.
  editor->SavedFrameType = 2;
  editor->SavedMarkingMode = 3;
  editor->CommitFloater();
  EXPECT_FALSE(view->HasFloater());
  EXPECT_FALSE(view->HasRgn());
  EXPECT_EQ(QColor(view->Bitmap().pixel(15, 15)), QColor(0, 0, 255));
  EXPECT_EQ(view->RegionFrameType(), 2);
  EXPECT_EQ(view->RegionMarkingMode(), 3);
}

// Every new bitmap sets the scroll steps to a fifth of its sides (plus one).
TEST_F(EditorTest, ScrollStepsFollowTheBitmapsSize) {
  const struct {
    QSize size;
    // Steps are a fifth of a side plus one: 1600 / 5 + 1 = 321, 1200 / 5 + 1 = 241, 60 / 5 + 1 =
    // 13, 40 / 5 + 1 = 9.
    int h, v;
  } cases[] = {{{1600, 1200}, 321, 241}, {{60, 40}, 13, 9}};
  for (const auto& c : cases) {
    editor->OpenPicture(WritePicture(QString("s%1.jpg").arg(c.size.width()), TestPicture(c.size.width(), c.size.height())));
    EXPECT_EQ(editor->ViewLEADImage->HScrollStep(), c.h) << c.size.width();
    EXPECT_EQ(editor->ViewLEADImage->VScrollStep(), c.v) << c.size.width();
  }
}

// A floater stays on its region of the picture: a resize of the view places and sizes it anew, a
// scroll only moves it.
TEST_F(EditorTest, TheFloaterFollowsThePictureOnResizeAndScroll) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(400, 200)));
  TLEADImage* view = editor->ViewLEADImage;
  view->SetRgnRect(40, 20, 100, 50, 1);
  QImage floater(100, 50, QImage::Format_ARGB32);
  floater.fill(Qt::blue);
  view->SetFloater(floater);
  // Maps the region's corner (40, 20) of the 400x200 bitmap into the view by the destination
  // rectangle's scale and offset.
  const auto expectedAt = [view](QSize size) {
    const QRect dst = view->DstRect();
    return QRect(40 * dst.width() / 400 + dst.left(), 20 * dst.height() / 200 + dst.top(), size.width(), size.height());
  };

  editor->ZoomTrackBar->setValue(300);
  // The view reports its resize (the editor is not shown here, so the event is sent by hand).
  const QSize before = view->size();
  view->resize(700, 500);
  QResizeEvent resized(QSize(700, 500), before);
  QCoreApplication::sendEvent(view, &resized);
  const QRect dst = view->DstRect();
  const QSize scaled(100 * dst.width() / 400, 50 * dst.height() / 200);
  // At 300 percent the 100x50 floater must be drawn three times as large.
  ASSERT_EQ(scaled, QSize(300, 150));
  EXPECT_EQ(view->FloaterDstRect(), expectedAt(scaled));
  EXPECT_EQ(view->FloaterClipRect(), QRect(0, 0, 700, 500));

  // A scroll moves the floater and leaves its size alone (here one the user might have dragged).
  view->SetFloaterDstRect(QRect(0, 0, 10, 10));
  view->ScrollBy(60, 40);  // the picture is larger than the view: it scrolls and reports it
  ASSERT_NE(view->DstRect(), dst);
  EXPECT_EQ(view->FloaterDstRect(), expectedAt(QSize(10, 10)));

  // Without a floater nothing is placed.
  view->RemoveFloater();
  view->SetFloaterDstRect(QRect(1, 2, 3, 4));
  // With no floater, following leaves the rectangle as it was.
  editor->FollowFloater(true);
  EXPECT_EQ(view->FloaterDstRect(), QRect(1, 2, 3, 4));
}

TEST_F(EditorTest, AnAbortedFolderRunKeepsTheRowsMadeSoFar) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) WritePicture(name, TestPicture(40, 30));
  // The abort button's click arrives while the first row is being listed.
  QObject::connect(editor->FileListBox->model(), &QAbstractItemModel::rowsInserted, [this] { editor->AbortBitBtnClick(); });
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return pictures + "a.jpg"; };
  editor->OpenSeriesWithDialog();
  EXPECT_EQ(editor->FileListBox->Count(), 1);
  // A JPEG source keeps its own name as working name, so the single row is "a.jpg".
  EXPECT_EQ(editor->ShownFile, "a.jpg");
  EXPECT_TRUE(editor->AbortPanel->isHidden());
}

// The bitmap point the view shows at a point of the control (its painting maps the source
// rectangle onto the destination rectangle).
QPointF BitmapPointAt(const TLEADImage* view, QPoint p) {
  // The inverse of the painting's mapping: bitmap x = src.left + (p.x - dst.left) * src.width /
  // dst.width, and the same for y.
  const QRect dst = view->DstRect(), src = view->SrcRect();
  return {src.left() + (p.x() - dst.left()) * double(src.width()) / dst.width(),
          src.top() + (p.y() - dst.top()) * double(src.height()) / dst.height()};
}

TEST_F(EditorTest, DraggingTheViewMovesThePictureWithTheMouse) {
  editor->OpenPicture(WritePicture("wide.jpg", TestPicture(1600, 1200)));
  // Dragging is checked both at 100 and at 250 percent.
  for (int zoom : {100, 250}) {
    editor->ZoomTrackBar->setValue(zoom);
    editor->ZoomTrackBarChange();
    TLEADImage* view = editor->ViewLEADImage;
    const QPointF shownBefore = BitmapPointAt(view, {300, 200});
    const QRect dstBefore = view->DstRect();

    editor->ViewLEADImageMouseMove(400, 300);
    // Pressing at (400, 300) and releasing at (440, 330) must move the destination rectangle by
    // (40, 30).
    editor->ViewLEADImageMouseDown(Qt::LeftButton, 400, 300);
    editor->ViewLEADImageMouseMove(440, 330);
    editor->ViewLEADImageMouseUp(Qt::LeftButton, 440, 330);

    EXPECT_EQ(view->DstRect(), dstBefore.translated(40, 30)) << zoom;
    // The dragged position is kept in SavedDstRect.
    EXPECT_EQ(editor->SavedDstRect, view->DstRect()) << zoom;
    // What was shown at (300, 200) is now shown 40 right and 30 down, under the mouse's new place.
    const QPointF shownAfter = BitmapPointAt(view, {340, 230});
    EXPECT_NEAR(shownAfter.x(), shownBefore.x(), 0.5) << zoom;
    EXPECT_NEAR(shownAfter.y(), shownBefore.y(), 0.5) << zoom;
    // A move without a held button does not drag.
    editor->ViewLEADImageMouseMove(500, 500);
    EXPECT_EQ(view->DstRect(), dstBefore.translated(40, 30)) << zoom;
  }
}
