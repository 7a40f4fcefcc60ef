// Damaged pictures: a file whose header reads but whose pixels do not never becomes a row, a
// picture readable only in part is listed with a message, and a row whose working copy can no
// longer be read keeps the view empty and cannot be saved over the user's file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include "EditorFixture.h"
#include "editor/EditorCommands.h"
#include "editor/PictureFiles.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/TestPictures.h"

namespace {

// A picture of noise, so that its JPEG holds plenty of data to cut.
QImage NoisePicture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  quint32 state = 12345;
  for (int y = 0; y < h; ++y) {
    auto* p = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      state = state * 1664525u + 1013904223u;
      p[x] = qRgb(int(state >> 24), int((state >> 16) & 0xFF), int((state >> 8) & 0xFF));
    }
  }
  return img;
}

QByteArray JpegOf(const QImage& img) { return EncodeImage(img, 23, 24, 4, nullptr); }

// The JPEG cut `entropyBytes` after the start of its first scan: the header (size, tables) reads,
// the pixels do not.
QByteArray CutSoonAfterScanStart(const QByteArray& jpeg, int entropyBytes) {
  const qsizetype sos = jpeg.indexOf("\xFF\xDA");
  const int length = (uchar(jpeg[sos + 2]) << 8) | uchar(jpeg[sos + 3]);
  return jpeg.left(sos + 2 + length + entropyBytes);
}

void Append16(QByteArray* b, int v) { b->append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
void Append32(QByteArray* b, quint32 v) {
  Append16(b, int(v & 0xFFFF));
  Append16(b, int(v >> 16));
}

// A grey TIFF of 40 x 30 in one strip that lies beyond the end of the file.
QByteArray TiffWithItsStripBeyondTheEnd() {
  QByteArray t("II*\0", 4);
  Append32(&t, 8);
  const quint32 entries[][3] = {{256, 3, 40},     {257, 3, 30}, {258, 3, 8},  {259, 3, 1},   {262, 3, 1},
                                {273, 4, 100000}, {277, 3, 1},  {278, 3, 30}, {279, 4, 1200}};
  Append16(&t, int(std::size(entries)));
  for (const auto& e : entries) {
    Append16(&t, int(e[0]));
    Append16(&t, int(e[1]));
    Append32(&t, 1);
    Append32(&t, e[2]);
  }
  Append32(&t, 0);
  return t;
}

// Pictures whose headers read but whose pixels do not, one of each kind users met.
QList<QPair<QString, QByteArray>> PicturesWithoutReadablePixels() {
  const QImage picture = NoisePicture(40, 30);
  const QByteArray png = EncodeImage(picture, 75, 24, 4, nullptr);
  const qsizetype idat = png.indexOf("IDAT");
  QByteArray badIdat = png;
  for (int i = 0; i < 8; ++i) badIdat[idat + 4 + i] = char(0xFF);
  const QByteArray noIdat = png.left(8 + 25) + png.right(12);  // signature, IHDR, IEND
  QByteArray gif("GIF89a", 6);
  Append16(&gif, 40);
  Append16(&gif, 30);
  gif.append(3, char(0)).append(char(0x3B));  // no colour table, no picture: the trailer at once
  const QByteArray jpeg = JpegOf(picture);
  const QByteArray cutAfterHeaders = CutSoonAfterScanStart(jpeg, 0);  // frame and scan header, no data
  const QByteArray emptyScan = cutAfterHeaders + "\xFF\xD9";
  return {{"bad-idat.png", badIdat},
          {"no-idat.png", noIdat},
          {"no-image.gif", gif},
          {"cut-after-headers.jpg", cutAfterHeaders},
          {"empty-scan.jpg", emptyScan},
          {"no-pixels.bmp", MakeBmp(40, 30, 8, 1).left(54 + 256 * 4)},  // header and palette, no codes
          {"strip-beyond-end.tif", TiffWithItsStripBeyondTheEnd()}};
}

}  // namespace

class DamagedPictureTest : public EditorTest {
 protected:
  // A folder as in the users' report: a good picture beside a photo cut off after its header, and
  // a PNG cut off in its data.
  void WriteDamagedFolder() {
    WritePicture("a.jpg", TestPicture(400, 300));
    ASSERT_TRUE(WriteBytes(pictures + "broken.jpg", CutSoonAfterScanStart(JpegOf(NoisePicture(1600, 1200)), 200)));
    const QByteArray png = ReadBytes(WritePicture("whole.png", NoisePicture(200, 150)));
    QFile::remove(pictures + "whole.png");
    ASSERT_TRUE(WriteBytes(pictures + "broken.png", png.left(png.size() / 2)));
  }
  void OpenSeries() {
    editor->Dialogs.OpenFile = [this](const QString&, const QString&, const QString&) { return pictures + "a.jpg"; };
    editor->OpenSeriesWithDialog();
  }
  void Click(int row) {
    editor->FileListBox->SetItemIndex(row);
    editor->FileListBoxClick();
  }
  // The view, the working copy and the status line all belong to the current row.
  void ExpectViewStatusAndWorkingCopyAgree() {
    const PictureRow row = editor->CurrentRow();
    EXPECT_EQ(editor->ShownFile, row.workingName);
    EXPECT_EQ(editor->Session().CurrentFile(), editor->Session().WorkDir() + row.workingName);
    EXPECT_EQ(editor->StatusPanel(2), row.displayName);
    const QImage working = LoadImageFile(editor->Session().CurrentFile()).image;
    ASSERT_FALSE(working.isNull());
    EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), working.size());
    EXPECT_EQ(MaxChannelDiff(editor->ViewLEADImage->Bitmap(), working), 0);
  }
};

TEST_F(DamagedPictureTest, AFolderListsOnlyThePicturesWhosePixelsCanBeRead) {
  WriteDamagedFolder();
  OpenSeries();
  ASSERT_EQ(editor->FileListBox->Count(), 1);
  EXPECT_EQ(editor->RowAt(0).displayName, "a.jpg");
  EXPECT_TRUE(QFileInfo::exists(editor->RowAt(0).thumbPath));
  EXPECT_FALSE(QFile::exists(editor->Session().WorkDir() + "broken.jpg"));
  EXPECT_FALSE(QFile::exists(editor->Session().WorkDir() + "broken_png_ff.jpg"));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("These pictures could not be opened:\n")) << messages[0].toStdString();
  EXPECT_TRUE(messages[0].contains("\nbroken.jpg: The picture is damaged or incomplete.")) << messages[0].toStdString();
  EXPECT_TRUE(messages[0].contains("\nbroken.png: ")) << messages[0].toStdString();
  ExpectViewStatusAndWorkingCopyAgree();
}

// A folder of pictures whose headers read but whose pixels do not, opened over a listed folder:
// one message names them all, and the list, the picture on show, its commands, the folder and the
// history stay as they were.
TEST_F(DamagedPictureTest, AFolderOfPicturesWithoutReadablePixelsKeepsTheListOnShow) {
  WritePicture("a.jpg", TestPicture(400, 300));
  WritePicture("b.jpg", TestPicture(300, 200, Qt::green));
  OpenSeries();
  ASSERT_EQ(editor->FileListBox->Count(), 2);
  Click(1);
  ASSERT_EQ(editor->CurrentRow().workingName, "b.jpg");
  const QByteArray history = ReadBytes(SettingsDir() + "history2.ini");
  const QString bad = QDir(home_->Home()).filePath("bad") + '/';
  QDir().mkpath(bad);
  const auto files = PicturesWithoutReadablePixels();
  for (const auto& [name, bytes] : files) {
    ASSERT_TRUE(WriteBytes(bad + name, bytes));
    ASSERT_TRUE(ReadImageFileInfo(bad + name)) << name.toStdString() << ": the header reads";
    ASSERT_FALSE(CheckPictureFile(bad + name)) << name.toStdString() << ": the pixels do not";
  }
  messages.clear();
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return bad + files[0].first; };
  editor->OpenSeriesWithDialog();

  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("These pictures could not be opened:\n")) << messages[0].toStdString();
  for (const auto& file : files) EXPECT_TRUE(messages[0].contains('\n' + file.first + ": ")) << file.first.toStdString();
  ASSERT_EQ(editor->FileListBox->Count(), 2);
  EXPECT_EQ(editor->RowAt(0).displayName, "a.jpg");
  EXPECT_EQ(editor->RowAt(1).displayName, "b.jpg");
  EXPECT_EQ(editor->CurrentRow().workingName, "b.jpg");
  EXPECT_EQ(editor->StatusPanel(2), "b.jpg");
  ExpectViewStatusAndWorkingCopyAgree();
  EXPECT_TRUE(editor->FileListPanel->isVisibleTo(editor));
  for (QWidget* w : std::initializer_list<QWidget*>{editor->SaveOneSpeedButton, editor->SaveAllSpeedButton,
                                                     editor->BitBtnNewDrehen, editor->BitBtnNew[1]})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(editor->Bilderspeichern1->isEnabled());
  EXPECT_EQ(editor->Session().LastOpenFolder, pictures);
  EXPECT_EQ(ReadBytes(SettingsDir() + "history2.ini"), history);
  QStringList inWork = QDir(editor->Session().WorkDir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
  inWork.removeAll("undo");
  inWork.sort();
  EXPECT_EQ(inWork, (QStringList{"a.jpg", "b.jpg"})) << "nothing of the refused folder is left behind";
}

// Every road that opens one picture: the message names it, no row is made, and the list and the
// picture on show stay as they were, with their commands; the file is no history entry.
TEST_F(DamagedPictureTest, OneUnreadablePictureOpenedIsNamedAndTheListOnShowStays) {
  WriteDamagedFolder();
  const QString broken = pictures + "broken.jpg";
  const QByteArray brokenBytes = ReadBytes(broken);
  const struct {
    const char* road;
    std::function<void()> open;
  } roads[] = {
      {"dialog",
       [&] {
         editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return broken; };
         editor->OpenPictureWithDialog();
       }},
      {"command line", [&] { editor->OpenStartupPicture(broken); }},
      {"recent files", [&] { editor->dxBarApplicationMenu1ExtraPaneItemClick(broken); }},
  };
  // The message comes with the picture still on show.
  bool pictureBehindMessage = false;
  SetMessageDialogResponder([&](const MessageDialogRequest& r) {
    messages << r.message;
    pictureBehindMessage = editor->ViewLEADImage->HasBitmap();
    return int(mrOk);
  });
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    editor->OpenPicture(pictures + "a.jpg");  // a picture on show before
    ASSERT_TRUE(editor->ViewLEADImage->HasBitmap());
    editor->Session().PictureModified = false;
    const QStringList history = ReadLineList(SettingsDir() + "history1.ini").value_or(QStringList());
    messages.clear();
    road.open();
    EXPECT_TRUE(pictureBehindMessage);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("broken.jpg: The picture is damaged or incomplete.")) << messages[0].toStdString();
    ASSERT_EQ(editor->FileListBox->Count(), 1);
    EXPECT_EQ(editor->RowAt(0).displayName, "a.jpg");
    ExpectViewStatusAndWorkingCopyAgree();
    for (QWidget* w : std::initializer_list<QWidget*>{editor->SaveOneSpeedButton, editor->BitBtnNew[1],
                                                       editor->RibbonButton("dxBarLargeButtonSave")})
      EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(editor->Bilderspeichern1->isEnabled());
    EXPECT_EQ(ReadLineList(SettingsDir() + "history1.ini").value_or(QStringList()), history);
    EXPECT_EQ(ReadBytes(broken), brokenBytes);
  }
}

// With nothing on show, an opening that is refused (here from the command line, its work long
// enough to show the window's lock) leaves every command that needs a picture off, at every place.
TEST_F(DamagedPictureTest, ARefusedOpeningWithNothingOnShowLeavesThePictureCommandsOff) {
  WriteDamagedFolder();
  ASSERT_EQ(editor->FileListBox->Count(), 0);
  QTimer showLock;
  showLock.setInterval(0);
  QObject::connect(&showLock, &QTimer::timeout, [this] { editor->ShowWorkLockNow(); });
  showLock.start();
  editor->OpenStartupPicture(pictures + "broken.jpg");
  showLock.stop();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(editor->FileListBox->Count(), 0);
  for (const EditorCommand& command : EditorCommands()) {
    if (command.enabled == CommandEnabled::Always) continue;
    for (QObject* control : editor->CommandControls(QLatin1String(command.handler)))
      EXPECT_FALSE(control->property("enabled").toBool()) << control->objectName().toStdString();
  }
}

// A JPEG whose data ends part of the way is shown as far as it could be decoded, with a message
// naming it, as other viewers show it.
TEST_F(DamagedPictureTest, APartlyReadableJpegIsListedWithAMessage) {
  const QByteArray whole = JpegOf(NoisePicture(640, 480));
  ASSERT_TRUE(WriteBytes(pictures + "partly.jpg", whole.left(whole.size() * 3 / 5)));
  WritePicture("a.jpg", TestPicture(400, 300));
  OpenSeries();
  ASSERT_EQ(editor->FileListBox->Count(), 2);
  EXPECT_EQ(editor->RowAt(1).displayName, "partly.jpg");
  EXPECT_TRUE(QFileInfo::exists(editor->RowAt(1).thumbPath));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], "These pictures are damaged; only their first part could be read:\npartly.jpg");

  messages.clear();
  editor->OpenPicture(pictures + "partly.jpg");
  ASSERT_EQ(editor->FileListBox->Count(), 1);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].endsWith("\npartly.jpg")) << messages[0].toStdString();
  EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(640, 480));
  EXPECT_TRUE(editor->SaveOneSpeedButton->isEnabled());
  ExpectViewStatusAndWorkingCopyAgree();
}

// The users' steps with a working copy that can no longer be read: the row's view stays empty
// under its name, turning writes nothing into it, and neither save writes over the user's file.
TEST_F(DamagedPictureTest, ARowWhoseWorkingCopyCannotBeReadIsNeverSavedOverItsSource) {
  WritePicture("a.jpg", TestPicture(400, 300));
  const QString b = WritePicture("b.jpg", TestPicture(300, 200, Qt::green));
  const QByteArray userB = ReadBytes(b);
  OpenSeries();
  ASSERT_EQ(editor->FileListBox->Count(), 2);
  ASSERT_EQ(editor->RowAt(1).workingName, "b.jpg");
  const QString workingB = editor->Session().WorkDir() + "b.jpg";
  const QByteArray damaged = CutSoonAfterScanStart(JpegOf(NoisePicture(1600, 1200)), 200);
  ASSERT_TRUE(WriteBytes(workingB, damaged));
  messages.clear();

  Click(1);
  EXPECT_EQ(messages, QStringList{"b.jpg: The working copy of the picture cannot be read."});
  EXPECT_FALSE(editor->ViewLEADImage->HasBitmap()) << "the view never keeps a.jpg under b.jpg's name";
  EXPECT_TRUE(editor->ShownFile.isEmpty());
  EXPECT_EQ(editor->StatusPanel(2), "b.jpg");
  EXPECT_TRUE(editor->StatusPanel(1).isEmpty()) << editor->StatusPanel(1).toStdString();
  EXPECT_FALSE(editor->BitBtnNew[1]->isEnabled());
  EXPECT_FALSE(editor->SaveOneSpeedButton->isEnabled());

  // The commands' routines refuse as well, whoever calls them.
  editor->BitBtnNew1Click();
  EXPECT_EQ(ReadBytes(workingB), damaged);
  editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&, int&,
                                 const std::function<QString(int)>&) { return b; };
  editor->Dialogs.Exec = [](QDialog*) { return 1; };  // overwrite: yes
  messages.clear();
  EXPECT_FALSE(editor->SaveOnePicture());
  EXPECT_FALSE(messages.isEmpty());
  EXPECT_FALSE(messages.join('\n').contains("Image saved!"));
  EXPECT_EQ(ReadBytes(b), userB);

  // Save-all writes the other picture and names this one.
  editor->Dialogs.ChooseFolder = [&](const QString&, const QString&) { return pictures; };
  QFile::remove(pictures + "a.jpg");
  messages.clear();
  EXPECT_FALSE(editor->SaveAllPictures());
  EXPECT_TRUE(QFile::exists(pictures + "a.jpg"));
  EXPECT_EQ(ReadBytes(b), userB);
  ASSERT_FALSE(messages.isEmpty());
  EXPECT_TRUE(messages.last().contains(b)) << messages.last().toStdString();

  // Another row shows its picture and the commands are back.
  Click(0);
  EXPECT_TRUE(editor->ViewLEADImage->HasBitmap());
  EXPECT_TRUE(editor->BitBtnNew[1]->isEnabled());
  EXPECT_TRUE(editor->SaveOneSpeedButton->isEnabled());
  ExpectViewStatusAndWorkingCopyAgree();
}

TEST(PictureFiles, ACopiedJpegMustDecodeNotOnlyItsHeader) {
  QTemporaryDir dir;
  const QString d = dir.path() + "/";
  const QByteArray whole = JpegOf(NoisePicture(1600, 1200));
  ASSERT_TRUE(WriteBytes(d + "cut.jpg", CutSoonAfterScanStart(whole, 200)));
  ASSERT_TRUE(WriteBytes(d + "half.jpeg", whole.left(whole.size() / 2)));
  ASSERT_TRUE(WriteBytes(d + "whole.jpg", whole));
  ImageFileInfo info;
  ASSERT_TRUE(ReadImageFileInfo(d + "cut.jpg", &info, nullptr)) << "the header reads";

  const Result<MadeWorkingCopy> cut = MakeWorkingCopyFile(d + "cut.jpg", d + "work/");
  EXPECT_EQ(cut.reason(), Reason::Damaged);
  EXPECT_FALSE(QFile::exists(d + "work/cut.jpg"));
  EXPECT_EQ(CheckPictureFile(d + "cut.jpg").reason(), Reason::Damaged);

  QDir().mkpath(d + "work");
  const Result<MadeWorkingCopy> half = MakeWorkingCopyFromBytes(d + "half.jpeg", ReadBytes(d + "half.jpeg"), d + "work/", 100);
  ASSERT_TRUE(half) << half.detail().toStdString();
  EXPECT_TRUE(half->partlyRead);
  EXPECT_EQ(ReadBytes(half->path), ReadBytes(d + "half.jpeg"));
  const QImage thumb = DecodeImage(half->thumbnail).image;
  EXPECT_EQ(thumb.size(), QSize(100, 75));
  EXPECT_TRUE(CheckPictureFile(half->path));

  const Result<MadeWorkingCopy> good = MakeWorkingCopyFromBytes(d + "whole.jpg", whole, d + "work/", 100);
  ASSERT_TRUE(good);
  EXPECT_FALSE(good->partlyRead);
  EXPECT_EQ(good->thumbnail, ThumbnailBytes(whole, true, 100)) << "the list thumbnail as it is made elsewhere";
}
