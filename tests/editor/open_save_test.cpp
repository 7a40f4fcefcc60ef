#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtEndian>
#include <unistd.h>

#include <functional>

#include "EditorFixture.h"
#include "support/UnreadableFiles.h"
#include "app/AppContext.h"
#include "app/Exif.h"
#include "editor/PictureHistory.h"
#include "editor/SaveRules.h"
#include "editor/SizeUnits.h"
#include "editor/fSize.h"
#include "editor/fWizardSave.h"
#include "editor/fWizardSave2.h"
#include "effects/dialogs/fColorBlend.h"
#include "platform/os/TextFiles.h"
#include "printing/PictureListTemplate.h"
#include "printing/calendar/tables/fKalenderModul.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first value of a JPEG file's first quantisation table: 3 at quality 90, 8 at 75 (the
// standard luminance table scaled by libjpeg).
int FirstLuminanceQuantiser(const QString& path) {
  const QByteArray bytes = Bytes(path);
  const qsizetype at = bytes.indexOf("\xFF\xDB");
  return at < 0 || at + 5 >= bytes.size() ? -1 : uchar(bytes[at + 5]);
}

void WriteText(const QString& path, const QByteArray& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

}  // namespace

// --- histories ---

TEST(PictureHistory, EntriesMoveToTheTopAndTenAreKept) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/history1.ini";
  AddHistoryEntry(file, "/p/a.jpg");
  AddHistoryEntry(file, "/p/b.jpg");
  AddHistoryEntry(file, "/p/a.jpg");
  EXPECT_EQ(*ReadLineList(file), (QStringList{"/p/a.jpg|/p/a.jpg", "/p/b.jpg|/p/b.jpg"})) << "one line, moved to the top";
  for (int i = 0; i < 11; ++i) AddHistoryEntry(file, QString("/p/n%1.jpg").arg(i));
  const QStringList lines = *ReadLineList(file);
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines.first(), "/p/n10.jpg|/p/n10.jpg");
  EXPECT_EQ(lines.last(), "/p/n1.jpg|/p/n1.jpg");
  EXPECT_FALSE(AddHistoryEntry(file, "/opt/brivona/examples/Flower.jpg")) << "examples are not recorded";
  EXPECT_EQ(ReadLineList(file)->size(), 10);
  EXPECT_TRUE(Bytes(file).endsWith("\r\n"));
}

TEST(PictureHistory, LongPathsAreShortenedForDisplay) {
  EXPECT_EQ(HistoryEntryText("/Data/Photos/Archive/2019/Summer holidays/Beach/beach-001.jpg"),
            "/Data/Photos/...../beach-001.jpg|/Data/Photos/Archive/2019/Summer holidays/Beach/beach-001.jpg");
  const QString short55 = "/" + QString(50, 'x') + ".jpg";  // 55 characters
  EXPECT_EQ(HistoryEntryText(short55), short55 + "|" + short55);
}

// --- opening ---

TEST_F(EditorTest, AFolderOfThreePicturesAndANoteGivesThreeRows) {
  WritePicture("b.png", TestPicture(60, 40));
  WritePicture("a.jpg", TestPicture(80, 60));
  WritePicture("c.TIF", TestPicture(40, 60));
  WriteText(pictures + "notes.jpg.txt", "no picture");
  QString filter;
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString& f) {
    filter = f;
    return pictures + "a.jpg";
  };
  editor->OpenSeriesWithDialog();
  EXPECT_TRUE(filter.startsWith("All pictures (*.jpg *.jpeg *.bmp *.gif *.tif *.tiff *.png *.JPG *.JPEG *.BMP *.GIF *.TIF *.TIFF *.PNG);;"))
      << filter.toStdString();
  ASSERT_EQ(editor->FileListBox->Count(), 3);
  EXPECT_EQ(editor->Session().PictureCount, 4) << "the progress base counts every picture name";
  EXPECT_EQ(editor->RowAt(0).displayName, "a.jpg");
  EXPECT_EQ(editor->RowAt(2).displayName, "c.tif");
  EXPECT_EQ(editor->RowAt(2).sourcePath, pictures + "c.TIF");
  EXPECT_EQ(editor->ShownFile, "a.jpg");
  EXPECT_EQ(editor->Session().LastOpenFolder, pictures);
  EXPECT_EQ(ReadFirstLine(SettingsDir() + "oldmorepics.ini").value_or(""), pictures);
  EXPECT_EQ(ReadLineList(SettingsDir() + "history2.ini")->value(0).section('|', 1), pictures);
  EXPECT_TRUE(editor->FileListPanel->isVisibleTo(editor));
  EXPECT_FALSE(editor->Session().PictureModified);
  EXPECT_TRUE(QFile::exists(SettingsDir() + "FirstStart.ini"));
  EXPECT_EQ(QFileInfo(SettingsDir() + "FirstStart.ini").size(), 0);
}

TEST_F(EditorTest, AFolderWithoutPicturesChangesNothing) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(80, 60)));
  editor->Session().PictureModified = true;
  const QString empty = home_->Home() + "/empty/";
  QDir().mkpath(empty);
  WriteText(empty + "readme.txt", "x");
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return empty + "readme.txt"; };
  editor->Dialogs.Exec = [](QDialog*) { return TSaveWizzard::DontSave; };
  editor->OpenSeriesWithDialog();
  EXPECT_EQ(editor->FileListBox->Count(), 1);
  EXPECT_EQ(editor->Session().LastOpenFolder, pictures);
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_TRUE(QFile::exists(editor->Session().WorkDir() + "a.jpg"));
}

// Names that look like pictures are not enough: a folder holding only a note named like a picture
// and a broken picture leaves list, flag, folder and series history as they were.
TEST_F(EditorTest, AFolderWhosePictureNamesYieldNoPictureChangesNothing) {
  WritePicture("a.jpg", TestPicture(80, 60));
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return pictures + "a.jpg"; };
  editor->OpenSeriesWithDialog();
  ASSERT_EQ(editor->FileListBox->Count(), 1);
  editor->Session().PictureModified = true;
  const QByteArray history = Bytes(SettingsDir() + "history2.ini");
  const QString bad = home_->Home() + "/bad/";
  QDir().mkpath(bad);
  WriteText(bad + "notes.jpg.txt", "no picture");
  WriteText(bad + "x.png", "\x89PNG\r\n\x1a\n and then nothing");
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return bad + "x.png"; };
  editor->Dialogs.Exec = [](QDialog*) { return TSaveWizzard::DontSave; };
  editor->OpenSeriesWithDialog();
  EXPECT_EQ(editor->FileListBox->Count(), 1);
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_EQ(editor->Session().LastOpenFolder, pictures);
  EXPECT_EQ(Bytes(SettingsDir() + "history2.ini"), history);
  EXPECT_TRUE(QFile::exists(editor->Session().WorkDir() + "a.jpg"));
  EXPECT_TRUE(editor->ViewLEADImage->HasBitmap());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().startsWith("These pictures could not be opened:\nx.png: ")) << messages.first().toStdString();

  // A picture whose header reads but whose data is cut off is found out only by the run: the list
  // on show stays as well.
  QByteArray cut = Bytes(WritePicture("whole.png", TestPicture(80, 60)));
  cut.truncate(60);
  WriteText(bad + "x.png", cut);
  messages.clear();
  editor->OpenSeriesWithDialog();
  EXPECT_EQ(editor->FileListBox->Count(), 1);
  EXPECT_TRUE(editor->ViewLEADImage->HasBitmap());
  EXPECT_TRUE(editor->SaveOneSpeedButton->isEnabled());
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_EQ(editor->Session().LastOpenFolder, pictures);
  EXPECT_EQ(Bytes(SettingsDir() + "history2.ini"), history);
  EXPECT_TRUE(QFile::exists(editor->Session().WorkDir() + "a.jpg"));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().contains("x.png: "));
}

TEST_F(EditorTest, ExamplesOpenWithoutHistoryOrMarker) {
  AppContext().ProgramDir = QStringLiteral(BRIVONA_BIN_DIR "/");
  const QString examples = AppContext().ProgramDir + "examples/";
  ASSERT_TRUE(QDir(examples).exists()) << "made by the build";
  editor->OpenExamples();
  EXPECT_GE(editor->FileListBox->Count(), 6);
  EXPECT_FALSE(QFile::exists(SettingsDir() + "FirstStart.ini"));
  EXPECT_FALSE(QFile::exists(SettingsDir() + "history2.ini"));
  // Every example opens: the panorama is shown reduced, the transparent one on white.
  bool reduced = false;
  for (int i = 0; i < editor->FileListBox->Count(); ++i) {
    editor->FileListBox->SetItemIndex(i);
    editor->FileListBoxClick();
    EXPECT_TRUE(editor->ViewLEADImage->HasBitmap()) << editor->RowAt(i).displayName.toStdString();
    reduced = reduced || editor->ViewLEADImage->BitmapWidth() == 3600;
  }
  EXPECT_TRUE(reduced);
  // The next picture the user opens writes the marker.
  editor->OpenPicture(WritePicture("mine.jpg", TestPicture(30, 30)));
  EXPECT_TRUE(QFile::exists(SettingsDir() + "FirstStart.ini"));
}

TEST(ExamplePictures, TheLandscapeCarriesItsCameraData) {
  TExif exif;
  ASSERT_TRUE(exif.ReadFromFile(QStringLiteral(BRIVONA_BIN_DIR "/examples/Mountain lake.jpg")));
  EXPECT_EQ(exif.Model, "Drawn Camera 1");
  EXPECT_EQ(exif.DateTimeOriginal, "2024:07:14 18:42:10");
  EXPECT_EQ(exif.UserComment, "Evening light at the lake") << "the comment follows its eight-byte code";
}

TEST_F(EditorTest, AHistoryEntryWhoseFileIsGoneIsGreyAndOpensNothing) {
  const QString kept = WritePicture("kept.jpg", TestPicture(30, 20));
  const QString gone = WritePicture("gone.jpg", TestPicture(30, 20));
  editor->OpenPicture(gone);
  editor->OpenPicture(kept);
  EXPECT_EQ(editor->dxRibbon1->ApplicationMenu()->RecentItems(), (QStringList{kept, gone}));
  QFile::remove(gone);
  // A click on a recent entry opens it; the list then leaves out the missing file.
  emit editor->dxRibbon1->ApplicationMenu()->RecentItemClicked(gone);
  EXPECT_EQ(editor->RowAt(0).displayName, "kept.jpg");
  editor->dxBarApplicationMenu1ExtraPaneItemClick(kept);
  EXPECT_EQ(editor->dxRibbon1->ApplicationMenu()->RecentItems(), QStringList{kept});
  editor->OpenOneSpeedButtonClick();
  EXPECT_TRUE(editor->HistoryPanel->isVisibleTo(editor));
  // As the history shows it (a long path shortened in its middle).
  EXPECT_EQ(editor->ItemLabels[0]->text(), HistoryEntryText(kept).section('|', 0, 0));
  EXPECT_TRUE(editor->ItemLabels[0]->property("Exists").toBool());
  EXPECT_FALSE(editor->ItemLabels[1]->property("Exists").toBool());
  // The entry that is there is written in black, the one that is gone in silver.
  const QImage menu = editor->HistoryPanel->grab().toImage();
  const auto darkPixels = [&](QAction* entry) {
    // Inside the menu's frame (a menu as wide as the screen has its entries reach the frame).
    const QRect r = editor->HistoryPanel->actionGeometry(entry).intersected(editor->HistoryPanel->rect().adjusted(3, 3, -3, -3));
    int dark = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) dark += qGray(menu.pixel(x, y)) < 100;
    return dark;
  };
  EXPECT_GT(darkPixels(editor->ItemLabels[0]), 20);
  EXPECT_EQ(darkPixels(editor->ItemLabels[1]), 0);
  editor->ItemLabel1Click(2);
  EXPECT_EQ(editor->RowAt(0).displayName, "kept.jpg") << "nothing else was opened";
  editor->ViewLEADImageMouseMove(5, 5);
  EXPECT_FALSE(editor->HistoryPanel->isVisibleTo(editor));
  EXPECT_EQ(editor->HistoryMode, 0);
}

TEST_F(EditorTest, PastingTwiceGivesNewOneAndNewTwo) {
  QGuiApplication::clipboard()->setImage(TestPicture(64, 32));
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(30, 20)));
  editor->Clipbord1Click();
  editor->Clipbord1Click();
  ASSERT_EQ(editor->FileListBox->Count(), 3);
  EXPECT_EQ(editor->RowAt(1).displayName, "new-1.jpg");
  EXPECT_EQ(editor->RowAt(2).displayName, "new-2.jpg");
  EXPECT_EQ(editor->ShownFile, "new-2.jpg");
  EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(64, 32));
  EXPECT_EQ(FirstLuminanceQuantiser(editor->Session().WorkDir() + "new-2.jpg"), 3)
      << "the JPEG class's default quality 90";
  EXPECT_TRUE(editor->PictureAdded);
  // A transparent picture goes onto white, as opened ones do.
  QImage clear(40, 20, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  QPainter(&clear).fillRect(0, 0, 20, 20, QColor(200, 30, 40));
  QGuiApplication::clipboard()->setImage(clear);
  editor->Clipbord1Click();
  const QImage pastedClear = LoadImageFile(editor->Session().WorkDir() + "new-3.jpg").image;
  ASSERT_EQ(pastedClear.size(), QSize(40, 20));
  EXPECT_GT(qGray(pastedClear.pixel(35, 10)), 245) << "white where it was transparent";
  EXPECT_GT(qRed(pastedClear.pixel(5, 10)), 180);
  QGuiApplication::clipboard()->clear();
  editor->Clipbord1Click();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().startsWith("The Clipboard is empty!\n\nExamples: Copy Images to Clipboard\n\n"))
      << messages.first().toStdString();
}

// Every route that replaces a modified list asks first; when that save is cancelled (here the
// folder choice of save-all) the route stops and the list stays.
TEST_F(EditorTest, AnOpeningRouteWhoseSaveIsCancelledKeepsTheList) {
  const QString other = WritePicture("other.jpg", TestPicture(30, 20));
  const QString mine = WritePicture("mine.jpg", TestPicture(40, 30));
  editor->OpenPicture(other);
  editor->OpenPicture(mine);  // other.jpg is in the recent list and the history
  const struct {
    const char* route;
    std::function<void()> run;
  } routes[] = {
      {"one picture", [&] { editor->OpenPictureWithDialog(); }},
      {"series", [&] { editor->OpenSeriesWithDialog(); }},
      {"recent list", [&] { emit editor->dxRibbon1->ApplicationMenu()->RecentItemClicked(other); }},
      {"history entry", [&] {
         editor->OpenOneSpeedButtonClick();
         editor->ItemLabel1Click(2);
       }},
  };
  for (const auto& r : routes) {
    editor->Session().PictureModified = true;
    int asked = 0;
    bool openDialog = false;
    editor->Dialogs.Exec = [&](QDialog* form) {
      asked += qobject_cast<TSaveWizzard*>(form) != nullptr;
      return 1;  // save
    };
    editor->Dialogs.ChooseFolder = [](const QString&, const QString&) { return QString(); };
    editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) {
      openDialog = true;
      return other;
    };
    r.run();
    EXPECT_EQ(asked, 1) << r.route;
    EXPECT_FALSE(openDialog) << r.route;
    ASSERT_EQ(editor->FileListBox->Count(), 1) << r.route;
    EXPECT_EQ(editor->RowAt(0).displayName, "mine.jpg") << r.route;
    EXPECT_TRUE(editor->Session().PictureModified) << r.route;
  }
  // Answered "don't save", the recent entry opens.
  editor->Dialogs.Exec = [](QDialog*) { return TSaveWizzard::DontSave; };
  editor->dxBarApplicationMenu1ExtraPaneItemClick(other);
  EXPECT_EQ(editor->RowAt(0).displayName, "other.jpg");
  EXPECT_FALSE(editor->Session().PictureModified);
}

// --- saving ---

struct SavedHeader {
  QString name;
  std::function<void(const QByteArray&)> check;
};

TEST_F(EditorTest, EverySourceFormatIsSavedBackInItsOwnFormat) {
  QImage alpha(40, 30, QImage::Format_ARGB32);
  alpha.fill(QColor(10, 200, 30, 128));
  WritePicture("p.png", alpha);
  WritePicture("t.tif", TestPicture(40, 30));
  WritePicture("g.gif", TestPicture(40, 30));
  WritePicture("b.bmp", TestPicture(40, 30));
  WritePicture("j.jpeg", TestPicture(40, 30));
  WritePicture("k.jpg", TestPicture(40, 30));
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return pictures + "k.jpg"; };
  editor->OpenSeriesWithDialog();
  ASSERT_EQ(editor->FileListBox->Count(), 6);
  const QString out = home_->Home() + "/out/";
  QDir().mkpath(out);
  editor->Dialogs.ChooseFolder = [&](const QString&, const QString&) { return out; };
  editor->Session().PictureModified = true;
  EXPECT_TRUE(editor->SaveAllPictures());
  EXPECT_FALSE(editor->Session().PictureModified);
  EXPECT_EQ(messages.value(0), "All pictures were saved!");
  EXPECT_EQ(ReadFirstLine(SettingsDir() + "saveallpic.ini").value_or(""), out);

  const QByteArray png = Bytes(out + "p.png");
  ASSERT_TRUE(png.startsWith("\x89PNG"));
  EXPECT_EQ(int(png[25]), 2) << "colour type RGB: saved through a 24-bit bitmap";
  ImageFileInfo info;
  ASSERT_TRUE(ReadImageFileInfo(out + "t.tif", &info, nullptr));
  EXPECT_EQ(info.formatCode, 17) << "TIFF with LZW";
  const QByteArray gif = Bytes(out + "g.gif");
  ASSERT_TRUE(gif.startsWith("GIF8"));
  EXPECT_TRUE(uchar(gif[10]) & 0x80) << "a colour palette";
  EXPECT_EQ((uchar(gif[10]) & 7) + 1, 8) << "8 bits";
  const QByteArray bmp = Bytes(out + "b.bmp");
  ASSERT_TRUE(bmp.startsWith("BM"));
  EXPECT_EQ(qFromLittleEndian<quint16>(bmp.constData() + 28), 24);
  EXPECT_EQ(Bytes(out + "j.jpeg"), Bytes(pictures + "j.jpeg")) << "never rewritten: the source's bytes";
  EXPECT_EQ(Bytes(out + "k.jpg"), Bytes(pictures + "k.jpg"));
  EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 6);
}

TEST_F(EditorTest, ASaveIntoAReadOnlyFolderFailsAndKeepsEverything) {
  editor->OpenPicture(WritePicture("t.tif", TestPicture(40, 30)));
  editor->Session().PictureModified = true;  // an earlier change, not saved yet
  // The administrator may write everywhere; a folder of the process file system refuses even him.
  const bool administrator = geteuid() == 0;
  const QString out = administrator ? QStringLiteral("/proc/self/") : home_->Home() + "/locked/";
  if (!administrator) {
    QDir().mkpath(out);
    WriteText(out + "t.tif", "old file");
    QFile::setPermissions(out, QFile::ReadOwner | QFile::ExeOwner);
  }
  editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&, int&,
                                 const std::function<QString(int)>&) { return out + "t.tif"; };
  editor->Dialogs.Exec = [](QDialog*) { return 1; };  // overwrite
  EXPECT_FALSE(editor->SaveOnePicture());
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_FALSE(editor->SaveSucceeded);
  if (!administrator) { EXPECT_EQ(Bytes(out + "t.tif"), "old file"); }
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().startsWith("The picture could not be saved:"));
  EXPECT_FALSE(messages.contains("Image saved!"));

  // Save-all names the files it could not write and keeps the flag too.
  editor->Dialogs.ChooseFolder = [&](const QString&, const QString&) { return out; };
  EXPECT_FALSE(editor->SaveAllPictures());
  if (!administrator) QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_TRUE(messages.last().contains(out + "t.tif"));
  EXPECT_FALSE(messages.contains("All pictures were saved!"));
}

// Failures that happen whoever runs the program (the administrator included): a working copy that
// cannot be read, a missing one, a target folder that is a plain file. None of them touches the
// file already at the target, and none leaves a stray file beside it.
TEST(SaveRules, AFailedSaveLeavesTheOldFileAsItWas) {
  QTemporaryDir dir;
  const QString work = dir.path() + "/work/", out = dir.path() + "/out/";
  QDir().mkpath(work);
  QDir().mkpath(out);
  WriteText(work + "x_bmp_ff.jpg", "BM junk");
  WriteText(work + "y.jpg", "BM junk");
  WriteText(work + "notes.txt", "text");
  WriteText(dir.path() + "/plain", "a file, not a folder");
  ASSERT_EQ(SaveImageFile(TestPicture(40, 30), work + "z_tif_ff.jpg", 23, 24, 4), 1);
  const struct {
    const char* working;
    const char* target;
    Reason failure;
  } cases[] = {
      {"x_bmp_ff.jpg", "x.bmp", Reason::WorkingCopyUnreadable},
      {"y.jpg", "y.jpg", Reason::WorkingCopyUnreadable},
      {"gone_gif_ff.jpg", "gone.gif", Reason::WorkingCopyMissing},
      {"notes.txt", "notes.txt", Reason::NoPicture},
  };
  for (const auto& c : cases) {
    const SavePlan plan = PlanSave(c.working, out + c.target);
    WriteText(out + c.target, "old file");
    const Result<> saved = ExecuteSave(work + c.working, plan);
    EXPECT_FALSE(saved) << c.working;
    EXPECT_EQ(saved.reason(), c.failure) << c.working;
    EXPECT_EQ(Bytes(out + c.target), "old file") << c.working;
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{c.target}) << c.working;
    QFile::remove(out + c.target);
  }
  // A target whose folder is a plain file cannot be written either.
  const Result<> saved = ExecuteSave(work + "z_tif_ff.jpg", PlanSave("z_tif_ff.jpg", dir.path() + "/plain/z.tif"));
  EXPECT_FALSE(saved);
  EXPECT_EQ(saved.reason(), Reason::CannotWrite);
  EXPECT_EQ(Bytes(dir.path() + "/plain"), "a file, not a folder");
}

// Every type is written from the working copy straight to the target: a session folder that can
// take no file (full, or its names taken by folders) does not stop the save of any type.
TEST(SaveRules, EveryTypeIsWrittenWithoutAFileInTheSessionFolder) {
  QTemporaryDir dir;
  const QString work = dir.path() + "/work/", out = dir.path() + "/out/";
  QDir().mkpath(out);
  ASSERT_EQ(SaveImageFile(TestPicture(40, 30), dir.path() + "/z.jpg", 23, 24, 4), 1);
  const struct {
    const char* working;
    const char* target;
    ImageKind kind;
  } cases[] = {{"z_png_ff.jpg", "z.png", ImageKind::Png}, {"z_tif_ff.jpg", "z.tif", ImageKind::Tiff},
               {"z_bmp_ff.jpg", "z.bmp", ImageKind::Bmp}, {"z_gif_ff.jpg", "z.gif", ImageKind::Gif}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.working);
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    ASSERT_TRUE(QFile::copy(dir.path() + "/z.jpg", work + c.working));
    // Every name a file could take on the way is a folder now.
    for (const char* name : {"ToPNG.bmp", "ToPNG.png", "ToBMP.bmp", "ToTIF.tif", "ToGIF.gif"})
      QDir().mkpath(work + name);
    QFile::setPermissions(work, QFile::ReadOwner | QFile::ExeOwner);
    const Result<> saved = ExecuteSave(work + c.working, PlanSave(c.working, out + c.target));
    QFile::setPermissions(work, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(saved) << saved.detail().toStdString();
    const DecodedImage written = LoadImageFile(out + c.target);
    ASSERT_TRUE(written.ok()) << written.error.toStdString();
    EXPECT_EQ(written.info.kind, c.kind);
    EXPECT_EQ(written.image.size(), QSize(40, 30));
  }
}

// Save-all writes what it can, names each failure with its reason in the interface language and
// keeps the old file of the picture it could not write.
TEST_F(EditorTest, SaveAllNamesWhatItCouldNotWriteInTheInterfaceLanguage) {
  WritePicture("a.jpg", TestPicture(40, 30));
  WritePicture("b.tif", TestPicture(40, 30));
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return pictures + "a.jpg"; };
  editor->OpenSeriesWithDialog();
  ASSERT_EQ(editor->FileListBox->Count(), 2);
  WriteText(editor->Session().WorkDir() + "b_tif_ff.jpg", "BM junk");
  const QString out = home_->Home() + "/out/";
  QDir().mkpath(out);
  WriteText(out + "b.tif", "old file");
  editor->Dialogs.ChooseFolder = [&](const QString&, const QString&) { return out; };
  editor->Dialogs.Exec = [](QDialog*) { return 1; };  // overwrite
  editor->Session().PictureModified = true;
  const int language = LanguageDispatcher::Instance().LanguageIndex();
  LanguageDispatcher::Instance().SetLanguageIndex(1);  // German
  const bool saved = editor->SaveAllPictures();
  LanguageDispatcher::Instance().SetLanguageIndex(language);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_EQ(Bytes(out + "b.tif"), "old file");
  EXPECT_EQ(Bytes(out + "a.jpg"), Bytes(pictures + "a.jpg"));
  ASSERT_FALSE(messages.isEmpty());
  EXPECT_EQ(messages.last(), "Diese Bilder wurden nicht gespeichert:\n" + out +
                                 "b.tif: Die Arbeitskopie des Bildes kann nicht gelesen werden.");
}

// A working copy that cannot be rewritten after a change is reported with the reason and the change
// is not made; save-one, which starts by rewriting it, stops instead of saving a picture it cannot
// read.
TEST_F(EditorTest, AWorkingCopyThatCannotBeRewrittenIsReportedAndNothingIsSaved) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(40, 30)));
  editor->Session().PictureModified = true;  // an earlier change, not saved yet
  const QString thumb = editor->RowAt(0).thumbPath;
  // A folder in the working copy's place refuses the write whoever runs the program.
  ASSERT_TRUE(QFile::remove(editor->Session().WorkDir() + "a.jpg"));
  ASSERT_TRUE(QDir().mkdir(editor->Session().WorkDir() + "a.jpg"));
  editor->BitBtnNew1Click();  // turn right
  EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(40, 30));
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_EQ(editor->RowAt(0).thumbPath, thumb) << "no row renewed from a file that was not written";
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.first(), "The picture file could not be written or read:\n" + editor->Session().WorkDir() +
                                  "a.jpg\n" + editor->FailureText(Fail(Reason::NotRegularFile)));

  bool dialogShown = false;
  editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&, int&,
                                 const std::function<QString(int)>&) {
    dialogShown = true;
    return home_->Home() + "/a.jpg";
  };
  EXPECT_FALSE(editor->SaveOnePicture());
  EXPECT_FALSE(dialogShown);
  EXPECT_FALSE(editor->SaveSucceeded);
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_FALSE(QFile::exists(home_->Home() + "/a.jpg"));
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages.last().startsWith("The picture could not be saved:\nThe picture file could not be written or read:"));
  // The close question's save fails the same way and the editor stays open.
  editor->Dialogs.Exec = [](QDialog*) { return 1; };
  EXPECT_FALSE(editor->FormCloseQuery());
  EXPECT_FALSE(messages.contains("Image saved!"));
}

TEST_F(EditorTest, SaveOneAsksAboutThePathReallyWrittenAndSavesTheViewAsIs) {
  editor->OpenPicture(WritePicture("scan.tif", TestPicture(40, 30)));
  const QString out = home_->Home() + "/out/";
  QDir().mkpath(out);
  WriteText(out + "holiday.tif", "old");
  QString asked;
  QString proposed;
  int proposedIndex = 0;
  editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString& name, const QString&, int& index,
                                 const std::function<QString(int)>&) {
    proposed = name;
    proposedIndex = index;
    return out + "holiday.jpg";  // typed with another extension
  };
  editor->Dialogs.Exec = [&](QDialog* form) {
    asked = static_cast<TSaveWizzard2*>(form)->InfoLabel->text();
    return 2;  // refuse
  };
  EXPECT_FALSE(editor->SaveOnePicture());
  EXPECT_EQ(proposed, "scan.tif");
  EXPECT_EQ(proposedIndex, 5);
  // The question's two sentences stand on two lines.
  EXPECT_EQ(asked, "Picture " + out + "holiday.tif already exists.\nReplace picture?") << asked.toStdString();
  EXPECT_EQ(Bytes(out + "holiday.tif"), "old");
  EXPECT_FALSE(editor->SaveSucceeded);
  EXPECT_FALSE(editor->Session().PictureModified) << "a save the user refused changes nothing";

  editor->Dialogs.Exec = [](QDialog*) { return 1; };
  EXPECT_TRUE(editor->SaveOnePicture());
  ImageFileInfo info;
  ASSERT_TRUE(ReadImageFileInfo(out + "holiday.tif", &info, nullptr));
  EXPECT_EQ(info.formatCode, 17);
  EXPECT_FALSE(editor->Session().PictureModified);
  EXPECT_EQ(messages.last(), "Image saved!");
  EXPECT_EQ(ReadLineList(SettingsDir() + "history1.ini")->value(0).section('|', 1), out + "holiday.tif");
  EXPECT_EQ(ReadFirstLine(SettingsDir() + "saveonepic.ini").value_or(""), out);
}

// The save questions are announced by their question, with what the box says as the description;
// not by the program's title that their window bar shows.
TEST_F(EditorTest, ScreenReadersAnnounceTheSaveQuestionsByTheirQuestion) {
  editor->OpenPicture(WritePicture("scan.tif", TestPicture(40, 30)));
  const QString out = home_->Home() + "/out/";
  QDir().mkpath(out);
  WriteText(out + "holiday.tif", "old");
  editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&, int&,
                                 const std::function<QString(int)>&) { return out + "holiday.tif"; };
  struct Announced {
    QString title, name, description;
  };
  QList<Announced> heard;
  editor->Dialogs.Exec = [&](QDialog* form) {
    form->show();
    QApplication::processEvents();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(form);
    heard.append({form->windowTitle(), a ? a->text(QAccessible::Name) : QString(),
                  a ? a->text(QAccessible::Description) : QString()});
    form->hide();
    return qobject_cast<TSaveWizzard*>(form) ? TSaveWizzard::DontSave : 2;
  };
  EXPECT_FALSE(editor->SaveOnePicture());  // the overwrite question
  editor->Session().PictureModified = true;
  EXPECT_TRUE(editor->FormCloseQuery());  // the question whether to save the changes: not saved
  ASSERT_EQ(heard.size(), 2);
  EXPECT_EQ(heard[0].name, "Replace picture?");
  EXPECT_EQ(heard[0].description, "Picture " + out + "holiday.tif already exists.\nReplace picture?");
  EXPECT_EQ(heard[1].name, "Save changes now?");
  EXPECT_EQ(heard[1].description, QString::fromUtf8("You haven\u00b4t still saved the changes!\nSave changes now?"));
  for (const Announced& a : heard) EXPECT_NE(a.name, a.title) << a.title.toStdString();
}

TEST_F(EditorTest, TheStartUpPictureIsProposedUnderItsOwnNameOnlyWhileItIsOnShow) {
  const QString camera = home_->Home() + "/camera/";
  QDir().mkpath(camera);
  ASSERT_TRUE(TestPicture(40, 30).save(camera + "IMG_7.JPG", "JPG"));
  editor->OpenStartupPicture(camera + "IMG_7.JPG");
  ASSERT_EQ(editor->FileListBox->Count(), 1);
  QString folder, proposed;
  editor->Dialogs.SaveFile = [&](const QString&, const QString& start, const QString& name, const QString&, int&,
                                 const std::function<QString(int)>&) {
    folder = start;
    proposed = name;
    return QString();  // cancelled
  };
  editor->SaveOnePicture();
  EXPECT_EQ(proposed, "IMG_7.JPG") << "the file's own name, capitals included";
  EXPECT_EQ(folder, camera);

  AppendRow("b.png", TestPicture(30, 20, Qt::green));
  editor->FileListBox->SetItemIndex(1);
  editor->FileListBoxClick();
  editor->SaveOnePicture();
  EXPECT_EQ(proposed, "b.png");
  EXPECT_NE(folder, camera);
}

TEST_F(EditorTest, ChoosingATypeNeverOverwritesAnotherRowsWorkingCopy) {
  WritePicture("a.jpg", TestPicture(40, 30, Qt::red));
  WritePicture("a.png", TestPicture(40, 30, Qt::green));
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return pictures + "a.jpg"; };
  editor->OpenSeriesWithDialog();
  ASSERT_EQ(editor->FileListBox->Count(), 2);
  const QByteArray otherCopy = Bytes(editor->Session().WorkDir() + "a_png_ff.jpg");
  const QString out = home_->Home() + "/out/";
  QDir().mkpath(out);
  editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&, int& index,
                                 const std::function<QString(int)>& typeChosen) {
    index = 7;
    return out + typeChosen(7);
  };
  ASSERT_EQ(editor->RowAt(editor->FileListBox->ItemIndex()).workingName, "a.jpg");
  EXPECT_TRUE(editor->SaveOnePicture());
  EXPECT_EQ(Bytes(editor->Session().WorkDir() + "a_png_ff.jpg"), otherCopy);
  ASSERT_TRUE(Bytes(out + "a.png").startsWith("\x89PNG"));
  EXPECT_GT(qRed(LoadImageFile(out + "a.png").image.pixel(1, 1)), 150) << "the red picture was written";

  // Without another row of that name the type choice makes the second working copy.
  editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&, int& index,
                                 const std::function<QString(int)>& typeChosen) {
    index = 3;
    return out + typeChosen(3);
  };
  EXPECT_TRUE(editor->SaveOnePicture());
  EXPECT_TRUE(QFile::exists(editor->Session().WorkDir() + "a_bmp_ff.jpg"));
  EXPECT_TRUE(Bytes(out + "a.bmp").startsWith("BM"));

  // That second copy is the red picture's: the green one choosing the same type writes directly
  // and leaves it alone.
  const QByteArray redCopy = Bytes(editor->Session().WorkDir() + "a_bmp_ff.jpg");
  editor->FileListBox->SetItemIndex(1);
  editor->FileListBoxClick();
  ASSERT_EQ(editor->RowAt(editor->FileListBox->ItemIndex()).workingName, "a_png_ff.jpg");
  editor->Dialogs.Exec = [](QDialog*) { return 1; };  // overwrite a.bmp
  EXPECT_TRUE(editor->SaveOnePicture());
  EXPECT_EQ(Bytes(editor->Session().WorkDir() + "a_bmp_ff.jpg"), redCopy);
  EXPECT_GT(qGreen(LoadImageFile(out + "a.bmp").image.pixel(1, 1)), 150) << "the green picture was written";
  // The red picture choosing that type again renews its own copy.
  editor->FileListBox->SetItemIndex(0);
  editor->FileListBoxClick();
  EXPECT_TRUE(editor->SaveOnePicture());
  EXPECT_GT(qRed(LoadImageFile(out + "a.bmp").image.pixel(1, 1)), 150);
  EXPECT_EQ(editor->Session().CurrentFile(), editor->Session().WorkDir() + "a_bmp_ff.jpg");
}

// A folder nothing can be written in: for the administrator a folder of the system's own, else
// one made read-only below `home`.
QString FolderNothingCanBeWrittenIn(const QString& home) {
  if (geteuid() == 0) return QStringLiteral("/proc/self/");
  const QString locked = home + "/locked/";
  QDir().mkpath(locked);
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
  return locked;
}

// A save that fails (a folder nothing can be written in) or is refused (the target is a link to a
// pipe, or the user does not replace the file there) changes nothing of the session: the picture
// keeps its working copy with its bytes, its type, its row and status line, and its modified
// state; the work folder gets no copy. A save afterwards writes the picture in its own type.
TEST_F(EditorTest, AFailedOrRefusedSaveChangesNothingOfTheSession) {
  editor->OpenPicture(WritePicture("photo12.jpg", TestPicture(120, 90)));
  const QString work = editor->Session().WorkDir();
  const QString locked = FolderNothingCanBeWrittenIn(home_->Home());
  const QString out = home_->Home() + "/out/";
  QDir().mkpath(out);
  const QString pipe = out + "pipe";
  ASSERT_EQ(MakeNode(pipe, NodeKind::Pipe), MadeNode::Made);
  ASSERT_TRUE(QFile::link(pipe, out + "linked.png"));
  ASSERT_TRUE(QFile::link(pipe, out + "linked.jpg"));
  WriteText(out + "kept.png", "old file");
  const struct {
    const char* name;
    QString target;  // as typed
    int type;        // chosen in the dialog; 0: none
    int overwrite;   // the answer to the overwrite question
  } cases[] = {
      {"PNG into a folder that takes nothing", locked + "photo12.png", 7, 1},
      {"PNG onto a link to a pipe", out + "linked.png", 7, 1},
      {"as it is onto a link to a pipe", out + "linked.jpg", 0, 1},
      {"PNG over a file the user keeps", out + "kept.png", 7, 2},
  };
  for (bool modified : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (modified ? ", modified" : ", unmodified"));
      editor->Session().PictureModified = modified;
      const PictureRow row = editor->CurrentRow();
      const QString currentFile = editor->Session().CurrentFile();
      const QByteArray workingBytes = Bytes(currentFile);
      const QStringList workFiles = QDir(work).entryList(QDir::Files);
      const QString status = editor->StatusPanel(1);
      editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&, int& index,
                                     const std::function<QString(int)>& typeChosen) {
        if (c.type) {
          index = c.type;
          typeChosen(c.type);
        }
        return c.target;
      };
      editor->Dialogs.Exec = [&](QDialog*) { return c.overwrite; };
      messages.clear();
      EXPECT_FALSE(editor->SaveOnePicture());
      EXPECT_FALSE(editor->SaveSucceeded);
      EXPECT_EQ(messages.size(), c.overwrite == 1 ? 1 : 0) << messages.join('|').toStdString();
      EXPECT_EQ(editor->Session().CurrentFile(), currentFile);
      EXPECT_EQ(editor->CurrentRow().workingName, row.workingName);
      EXPECT_EQ(editor->RowAt(0).workingName, row.workingName);
      EXPECT_EQ(editor->RowAt(0).displayName, "photo12.jpg");
      EXPECT_EQ(Bytes(currentFile), workingBytes);
      EXPECT_EQ(QDir(work).entryList(QDir::Files), workFiles);
      EXPECT_EQ(editor->Session().PictureModified, modified);
      EXPECT_TRUE(QFileInfo(out + "linked.png").isSymLink());
      EXPECT_EQ(Bytes(out + "kept.png"), "old file");
      // A change and the status line it brings tell the picture's own type.
      editor->BitBtnNew1Click();
      EXPECT_EQ(editor->CurrentRow().workingName, row.workingName);
      EXPECT_TRUE(editor->StatusPanel(1).contains("JPEG")) << editor->StatusPanel(1).toStdString();
      EXPECT_FALSE(editor->StatusPanel(1).startsWith("PNG")) << editor->StatusPanel(1).toStdString();
      editor->UndoBitBtnNewClick();
      EXPECT_EQ(editor->StatusPanel(1), status);
    }
  }
  if (geteuid() != 0) QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Saved where it can be, in its own type.
  editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString& proposed, const QString&, int&,
                                 const std::function<QString(int)>&) { return out + proposed; };
  EXPECT_TRUE(editor->SaveOnePicture()) << messages.join('|').toStdString();
  EXPECT_EQ(LoadImageFile(out + "photo12.jpg").info.kind, ImageKind::Jpeg);
}

// The picture on show is written beside the working copies while it is saved: never over the
// working copy of another picture in the list, whatever its name, in a save that succeeds or one
// that fails.
TEST_F(EditorTest, SavingOnePictureLeavesTheOtherPicturesWorkingCopiesAsTheyAre) {
  WritePicture("saving.jpg", TestPicture(50, 40, QColor(20, 200, 40)));
  WritePicture("t.jpg", TestPicture(40, 30));
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return pictures + "t.jpg"; };
  editor->OpenSeriesWithDialog();
  ASSERT_EQ(editor->FileListBox->Count(), 2);
  ASSERT_EQ(editor->RowAt(0).displayName, "saving.jpg");
  editor->FileListBox->SetItemIndex(1);
  editor->FileListBoxClick();
  ASSERT_EQ(editor->CurrentRow().displayName, "t.jpg");
  const QString other = editor->Session().WorkDir() + editor->RowAt(0).workingName;
  const QByteArray otherBytes = Bytes(other);
  ASSERT_FALSE(otherBytes.isEmpty());
  const QString locked = FolderNothingCanBeWrittenIn(home_->Home());
  const QString out = home_->Home() + "/out/";
  QDir().mkpath(out);
  for (const QString& folder : {locked, out}) {
    SCOPED_TRACE(folder.toStdString());
    editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString& proposed, const QString&, int&,
                                   const std::function<QString(int)>&) { return folder + proposed; };
    EXPECT_EQ(editor->SaveOnePicture(), folder == out) << messages.join('|').toStdString();
    EXPECT_EQ(Bytes(other), otherBytes);
  }
  if (geteuid() != 0) QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(LoadImageFile(out + "t.jpg").image.size(), QSize(40, 30));
}

TEST_F(EditorTest, SaveAllAsksBeforeEachOverwriteUnlessAllIsTicked) {
  WritePicture("a.jpg", TestPicture(40, 30));
  WritePicture("b.jpg", TestPicture(40, 30));
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return pictures + "a.jpg"; };
  editor->OpenSeriesWithDialog();
  const QString out = home_->Home() + "/out/";
  QDir().mkpath(out);
  WriteText(out + "a.jpg", "old a");
  WriteText(out + "b.jpg", "old b");
  editor->Dialogs.ChooseFolder = [&](const QString&, const QString&) { return out; };
  int asked = 0;
  editor->Dialogs.Exec = [&](QDialog* form) {
    auto* ask = static_cast<TSaveWizzard2*>(form);
    ask->show();
    EXPECT_TRUE(ask->AskForSaveCheckBox->isVisible());
    EXPECT_FALSE(ask->AskForSaveCheckBox->isChecked());
    EXPECT_EQ(ask->InfoLabel->text(), "Picture " + out + "a.jpg already exists.\nReplace picture?");
    ++asked;
    ask->AskForSaveCheckBox->click();  // overwrite all
    ask->OkClick();
    return ask->result();
  };
  EXPECT_TRUE(editor->SaveAllPictures());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Bytes(out + "b.jpg"), Bytes(pictures + "b.jpg"));

  // Refusing skips that picture only, and says so.
  WriteText(out + "a.jpg", "old a");
  editor->Dialogs.Exec = [&](QDialog* form) {
    return static_cast<TSaveWizzard2*>(form)->InfoLabel->text().contains(out + "a.jpg") ? 2 : 1;
  };
  messages.clear();
  EXPECT_FALSE(editor->SaveAllPictures());
  EXPECT_EQ(Bytes(out + "a.jpg"), "old a");
  EXPECT_EQ(Bytes(out + "b.jpg"), Bytes(pictures + "b.jpg"));
  EXPECT_EQ(messages, QStringList{"These pictures were not saved:\n" + out + "a.jpg: The file already there was not replaced."});
}

// A new list takes the undo steps of the pictures before with their working copies, those kept
// in files of the work folder included, whichever road opens it; an opening that lists nothing
// leaves the list and its steps as they were.
TEST_F(EditorTest, OpeningANewListTakesTheUndoStepsOfThePicturesBeforeWithIt) {
  WritePicture("a.jpg", TestPicture(240, 160));
  WritePicture("b.jpg", TestPicture(160, 240));
  WriteText(pictures + "broken.jpg", "no picture");
  // Pictures that packing leaves large, so that the older steps go to files.
  const auto noise = [](int seed) {
    QImage img(240, 160, QImage::Format_RGB32);
    quint32 n = quint32(seed) * 7919u + 1;
    for (int y = 0; y < img.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x) row[x] = 0xFF000000u | ((n = n * 1664525u + 1013904223u) >> 8);
    }
    return img;
  };
  const struct {
    const char* road;
    const char* chosen;
    bool lists;
    std::function<void(const QString& path)> open;
  } roads[] = {
      {"one picture", "b.jpg", true, [&](const QString& path) { editor->OpenPicture(path); }},
      {"a series", "b.jpg", true,
       [&](const QString& path) {
         editor->Dialogs.OpenFile = [=](const QString&, const QString&, const QString&) { return path; };
         editor->OpenSeriesWithDialog();
       }},
      {"a picture that cannot be opened", "broken.jpg", false, [&](const QString& path) { editor->OpenPicture(path); }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    editor->OpenPicture(pictures + "a.jpg");
    ASSERT_EQ(editor->CurrentRow().displayName, "a.jpg");
    const QString undo = editor->Session().WorkDir() + "undo/";
    for (int step = 0; step < 25; ++step) {
      editor->ViewLEADImage->SetBitmap(noise(step));
      editor->PushUndo();
    }
    editor->Session().Undo.Snapshots().WaitForPacking();
    const int filed = int(QDir(undo).entryList(QDir::Files).size());
    ASSERT_GT(filed, 0) << "the older steps went to files";
    messages.clear();
    road.open(pictures + road.chosen);
    editor->Session().Undo.Snapshots().WaitForPacking();
    const SnapshotStore::Census census = editor->Session().Undo.Snapshots().Count();
    if (road.lists) {
      // The work folder holds the new list's working copies, nothing else.
      QStringList rows;
      for (int i = 0; i < editor->FileListBox->Count(); ++i) rows << editor->RowAt(i).workingName;
      ASSERT_TRUE(rows.contains("b.jpg"));
      EXPECT_TRUE(QDir(undo).entryList(QDir::Files).isEmpty()) << QDir(undo).entryList(QDir::Files).join(' ').toStdString();
      EXPECT_EQ(census.plain + census.packed + census.spilled, 0);
      EXPECT_EQ(editor->UndoCount(), 0);
      EXPECT_FALSE(editor->UndoBitBtnNew->isEnabled());
      EXPECT_EQ(QDir(editor->Session().WorkDir()).entryList(QDir::Files, QDir::Name), rows);
    } else {
      ASSERT_EQ(messages.size(), 1);
      EXPECT_EQ(editor->CurrentRow().displayName, "a.jpg");
      EXPECT_EQ(int(QDir(undo).entryList(QDir::Files).size()), filed);
      EXPECT_EQ(editor->UndoCount(), 25);
      EXPECT_TRUE(editor->UndoBitBtnNew->isEnabled());
    }
  }
}

// While save-all's closing message shows, its progress is over: no bar, no percentage, the status
// line as it stays after the message.
TEST_F(EditorTest, SaveAllsClosingMessageFollowsTheEndOfItsProgress) {
  WritePicture("a.jpg", TestPicture(40, 30));
  WritePicture("b.jpg", TestPicture(30, 40));
  WritePicture("c.jpg", TestPicture(40, 30));
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return pictures + "a.jpg"; };
  editor->OpenSeriesWithDialog();
  ASSERT_EQ(editor->FileListBox->Count(), 3);
  const QString out = home_->Home() + "/out/";
  QDir().mkpath(out);
  editor->Dialogs.ChooseFolder = [&](const QString&, const QString&) { return out; };
  struct Line {
    QString panel1, panel2;
    bool bar = true;
  } during;
  SetMessageDialogResponder([&](const MessageDialogRequest& r) {
    messages << r.message;
    during = {editor->StatusPanel(1), editor->StatusPanel(2), editor->PicProgressBar->isVisible()};
    return int(mrOk);
  });
  editor->show();
  EXPECT_TRUE(editor->SaveAllPictures());
  ASSERT_EQ(messages, QStringList{"All pictures were saved!"});
  EXPECT_FALSE(during.bar);
  EXPECT_FALSE(during.panel1.contains('%')) << during.panel1.toStdString();
  EXPECT_EQ(during.panel1, editor->StatusPanel(1));
  EXPECT_EQ(during.panel2, editor->StatusPanel(2));
  editor->hide();
}

// Every road that saves the whole list writes its pictures, one file per row, and counts them in
// its progress; nothing else the work folder holds reaches the user's folder: not the texture
// the reflections dialog prepares, a print picture, the bitmap of a PNG save or a month table,
// and a user's file of such a name stays even when every file may be overwritten.
TEST_F(EditorTest, SavingTheListWritesItsPicturesAndNothingElseOfTheWorkFolder) {
  AppContext().ProgramDir = QStringLiteral(BRIVONA_BIN_DIR "/");
  WritePicture("a.jpg", TestPicture(40, 30));
  WritePicture("b.tif", TestPicture(40, 30));
  WritePicture("c.png", TestPicture(40, 30));
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return pictures + "a.jpg"; };
  editor->OpenSeriesWithDialog();
  ASSERT_EQ(editor->FileListBox->Count(), 3);
  const QString work = editor->Session().WorkDir();
  // "Reflections", then Cancel: the texture in preparation stays in the work folder.
  editor->Dialogs.Exec = [](QDialog* form) {
    auto* reflections = qobject_cast<TColorBlendForm*>(form);
    if (!reflections) return 2;
    reflections->show();
    reflections->AbortBitBtn->click();
    return reflections->result();
  };
  editor->BitBtnNew[29]->click();
  ASSERT_TRUE(QFile::exists(work + "colorblend.jpg"));
  ASSERT_TRUE(QFile::copy(work + "a.jpg", PrintPicturePath(work, "a.jpg")));
  ASSERT_EQ(SaveImageFile(TestPicture(40, 30), work + "ToPNG.bmp", 6, 24, 4), 1);
  WriteText(work + MonthTableFileName(1), "1\r\n");

  const QString folders = home_->Home() + "/out/";
  const struct {
    const char* road;
    std::function<void()> run;
  } roads[] = {
      {"the save-all command", [&] { editor->SaveAllSpeedButtonClick(); }},
      {"the question before another opening", [&] {
         editor->Dialogs.OpenFile = [](const QString&, const QString&, const QString&) { return QString(); };
         editor->OpenSeriesWithDialog();
       }},
      {"the question at closing", [&] { EXPECT_TRUE(editor->FormCloseQuery()); }},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    const QString out = folders + r.road + '/';
    QDir().mkpath(out);
    WriteText(out + "colorblend.jpg", "the user's own picture");
    WriteText(out + "a.jpg", "old a");
    editor->Dialogs.ChooseFolder = [&](const QString&, const QString&) { return out; };
    int counted = -1;
    editor->Dialogs.Exec = [&](QDialog* form) {
      if (qobject_cast<TSaveWizzard*>(form)) return 1;  // save the changes
      auto* ask = qobject_cast<TSaveWizzard2*>(form);
      EXPECT_NE(ask, nullptr);
      if (!ask) return 2;
      counted = editor->Session().PictureCount;
      ask->show();
      ask->AskForSaveCheckBox->click();  // overwrite all
      ask->OkClick();
      return ask->result();
    };
    editor->Session().PictureModified = true;
    messages.clear();
    r.run();
    EXPECT_EQ(messages, QStringList{"All pictures were saved!"});
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name).join(' ').toStdString(), "a.jpg b.tif c.png colorblend.jpg");
    EXPECT_EQ(Bytes(out + "a.jpg"), Bytes(pictures + "a.jpg"));
    EXPECT_EQ(Bytes(out + "colorblend.jpg").toStdString(), "the user's own picture");
    EXPECT_EQ(editor->FileListBox->Count(), 3);
  }

  // A type chosen when saving one picture makes a second working copy of it, which the whole
  // list's save writes beside the picture in its own type.
  editor->Dialogs.Exec = [](QDialog*) { return 1; };
  editor->FileListBox->SetItemIndex(0);
  editor->FileListBoxClick();
  editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&, int& index,
                                 const std::function<QString(int)>& typeChosen) {
    index = 7;
    return folders + typeChosen(7);
  };
  ASSERT_TRUE(editor->SaveOnePicture());
  ASSERT_TRUE(QFile::exists(work + "a_png_ff.jpg"));
  const QString out = folders + "with a type/";
  QDir().mkpath(out);
  editor->Dialogs.ChooseFolder = [&](const QString&, const QString&) { return out; };
  EXPECT_TRUE(editor->SaveAllPictures());
  EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name).join(' ').toStdString(), "a.jpg a.png b.tif c.png");
  EXPECT_TRUE(Bytes(out + "a.png").startsWith("\x89PNG"));
}

TEST_F(EditorTest, TheCloseQuestionKeepsTheEditorOpenWhenTheSaveIsCancelled) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(40, 30)));
  EXPECT_TRUE(editor->FormCloseQuery()) << "nothing to save";
  editor->Session().PictureModified = true;
  editor->Dialogs.Exec = [](QDialog* form) { return qobject_cast<TSaveWizzard*>(form) ? 1 : 2; };
  editor->Dialogs.SaveFile = [](const QString&, const QString&, const QString&, const QString&, int&,
                                const std::function<QString(int)>&) { return QString(); };
  EXPECT_FALSE(editor->FormCloseQuery());
  // With two rows the folder choice is cancelled: still open, the list in place.
  QGuiApplication::clipboard()->setImage(TestPicture(20, 20));
  editor->Clipbord1Click();
  editor->Dialogs.ChooseFolder = [](const QString&, const QString&) { return QString(); };
  EXPECT_FALSE(editor->FormCloseQuery());
  EXPECT_EQ(editor->FileListBox->Count(), 2);
  // "Don't save" closes.
  editor->Dialogs.Exec = [](QDialog*) { return TSaveWizzard::DontSave; };
  EXPECT_TRUE(editor->FormCloseQuery());
}

// --- size dialog ---

TEST(SizeUnits, ConversionsBothWays) {
  EXPECT_EQ(FormatUnitValue(PixelsToUnit(1000, 300, SizeUnit::Millimetre)), "84.67");
  EXPECT_EQ(UnitToPixels(84.67, 300, SizeUnit::Millimetre), 1000);
  EXPECT_EQ(FormatUnitValue(PixelsToUnit(1000, 300, SizeUnit::Inch)), "3.33");
  EXPECT_EQ(FormatUnitValue(PixelsToUnit(1000, 300, SizeUnit::Centimetre)), "8.47");
  EXPECT_EQ(TextToFloat("84,67"), 84.67);
  EXPECT_EQ(TextToFloat("abc"), 0.0);
  EXPECT_TRUE(SizeAllowed(5000, 5000));
  EXPECT_FALSE(SizeAllowed(5001, 5000));
  struct Case {
    const char* name;
    bool landscape;
    QSize pixels;
  };
  for (const Case& c : {Case{"A4", false, {1240, 1754}}, Case{"A5", false, {874, 1240}},
                        Case{"Letter (US Standard Letter)", false, {1275, 1650}},
                        Case{"Letter (US Standard Letter)", true, {1650, 1275}}, Case{"800 x 600 Pixel", true, {800, 600}}}) {
    const auto& all = FixedFormats();
    const auto it = std::find_if(all.begin(), all.end(), [&](const FixedFormat& f) { return f.name == c.name; });
    ASSERT_NE(it, all.end()) << c.name;
    EXPECT_EQ(FixedFormatPixels(*it, c.landscape), c.pixels) << c.name;
  }
}

TEST_F(EditorTest, SizeDialogRefusesMoreThanTwentyFiveMillionPixels) {
  TSizeForm* size = SizeForm();
  size->StartWidth = 1000;
  size->StartHeight = 500;
  size->SeitenCheckBox->setChecked(false);
  size->show();
  size->SpinEditW->setValue(5001);
  size->SpinEditH->setValue(5000);
  size->OkClick();
  EXPECT_TRUE(size->isVisible());
  EXPECT_FALSE(size->CloseAllowed);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().startsWith("Your image exceeds the maximum image size"));
  size->SpinEditW->setValue(5000);
  size->OkClick();
  EXPECT_FALSE(size->isVisible());
  EXPECT_EQ(size->result(), 1);
  EXPECT_EQ(QSize(size->NewWidth, size->NewHeight), QSize(5000, 5000));
}

TEST_F(EditorTest, SizeDialogKeepsTheRatioAndConvertsUnits) {
  TSizeForm* size = SizeForm();
  size->StartWidth = 1000;
  size->StartHeight = 500;
  size->SeitenCheckBox->setChecked(true);
  size->show();
  size->SpinEditW->setValue(400);
  EXPECT_EQ(size->SpinEditH->value(), 200);
  size->SpinEditW->setValue(1000);
  size->EinheitComboBox->setCurrentIndex(2);  // mm at 300 dpi
  EXPECT_TRUE(size->cmGroupBox->isVisible());
  EXPECT_EQ(size->BreitEdit->text(), "84.67");
  EXPECT_EQ(size->BreitLabel->text(), "Width (mm)");
  size->EinheitComboBox->setCurrentIndex(0);
  EXPECT_EQ(size->SpinEditW->value(), 1000);
  EXPECT_EQ(size->SpinEditH->value(), 500);
  size->EinheitComboBox->setCurrentIndex(3);
  EXPECT_EQ(size->BreitEdit->text(), "3.33");
  size->CancelClick();
  EXPECT_EQ(size->result(), 2);
}

TEST_F(EditorTest, ResizeIsOneUndoStep) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(1000, 500)));
  editor->Dialogs.Exec = [](QDialog* form) {
    auto* size = static_cast<TSizeForm*>(form);
    size->show();
    EXPECT_TRUE(size->SeitenCheckBox->isChecked());
    EXPECT_FALSE(size->AngepasstComboBox->isVisible());
    size->SpinEditW->setValue(400);
    size->OkClick();
    return size->result();
  };
  editor->BitBtnNew8Click();
  EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(400, 200));
  EXPECT_EQ(LoadImageFile(editor->Session().WorkDir() + "a.jpg").image.size(), QSize(400, 200));
  EXPECT_EQ(editor->UndoCount(), 1);
  editor->UndoBitBtnNewClick();
  EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(1000, 500));
}

// OK on the size the picture has, or on a size the picture cannot take (the dialog itself refuses
// such sizes; set here past it), leaves picture, working copy, undo ring and flag alone.
TEST_F(EditorTest, ResizingToTheSameOrAnImpossibleSizeChangesNothing) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(1000, 500)));
  const QByteArray before = Bytes(editor->Session().WorkDir() + "a.jpg");
  const struct {
    QSize chosen;
    bool reported;
  } cases[] = {{{1000, 500}, false}, {{70000, 35000}, true}};
  for (const auto& c : cases) {
    messages.clear();
    editor->Dialogs.Exec = [&](QDialog* form) {
      auto* size = static_cast<TSizeForm*>(form);
      size->show();
      size->OkClick();
      size->NewWidth = c.chosen.width();
      size->NewHeight = c.chosen.height();
      return size->result();
    };
    editor->BitBtnNew8Click();
    EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(1000, 500));
    EXPECT_EQ(editor->UndoCount(), 0) << c.chosen.width();
    EXPECT_FALSE(editor->Session().PictureModified) << c.chosen.width();
    EXPECT_EQ(Bytes(editor->Session().WorkDir() + "a.jpg"), before) << c.chosen.width();
    if (c.reported) {
      ASSERT_EQ(messages.size(), 1);
      EXPECT_EQ(messages.first(), "The picture cannot be brought to this size:\n70000 x 35000");
    } else {
      EXPECT_TRUE(messages.isEmpty());
    }
  }
}

// The ratio box as the two roads into the size dialog leave it once it is shown: the resize command
// offers it checked; a new picture has no ratio to keep, so the box is neither offered nor checked.
// Each road after the other, so that neither inherits the box from the one before.
TEST_F(EditorTest, TheRatioBoxIsOfferedForResizingButNotForANewPicture) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(40, 30)));
  editor->Dialogs.ChooseColor = [](const QColor&) -> std::optional<QColor> { return std::nullopt; };
  const struct {
    const char* road;
    void (TBildModulForm::*command)();
    bool offered;
  } roads[] = {{"resize", &TBildModulForm::BitBtnNew8Click, true},
               {"new picture", &TBildModulForm::NeuesBild1Click, false},
               {"resize again", &TBildModulForm::BitBtnNew8Click, true},
               {"new picture again", &TBildModulForm::NeuesBild1Click, false}};
  for (const auto& r : roads) {
    bool shown = false;
    editor->Dialogs.Exec = [&](QDialog* form) {
      auto* size = static_cast<TSizeForm*>(form);
      size->show();
      shown = true;
      EXPECT_EQ(size->SeitenCheckBox->isVisible(), r.offered) << r.road;
      EXPECT_EQ(size->SeitenCheckBox->isChecked(), r.offered) << r.road;
      size->CancelClick();
      return size->result();
    };
    std::invoke(r.command, editor);  // not (editor->*...)(): GCC's vptr check of that form reads a stale `this`
    EXPECT_TRUE(shown) << r.road;
  }
}

TEST_F(EditorTest, NewA4PortraitPictureInTheChosenColour) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(40, 30)));
  editor->Dialogs.Exec = [](QDialog* form) {
    auto* size = static_cast<TSizeForm*>(form);
    size->show();
    EXPECT_TRUE(size->AngepasstComboBox->isVisible());
    EXPECT_FALSE(size->SeitenCheckBox->isChecked());
    size->AngepasstComboBox->setCurrentIndex(0);  // A4
    size->AngepasstComboBoxChange();
    EXPECT_TRUE(size->HochRadioButton->isChecked());
    size->OkClick();
    return size->result();
  };
  editor->Dialogs.ChooseColor = [](const QColor& initial) -> std::optional<QColor> {
    EXPECT_EQ(initial, QColor(Qt::white));
    return QColor(30, 120, 200);
  };
  editor->NeuesBild1Click();
  ASSERT_EQ(editor->FileListBox->Count(), 2);
  EXPECT_EQ(editor->RowAt(1).displayName, "new-1.jpg");
  const QImage made = LoadImageFile(editor->Session().WorkDir() + "new-1.jpg").image;
  EXPECT_EQ(made.size(), QSize(1240, 1754));
  const QColor c = made.pixelColor(600, 900);
  EXPECT_NEAR(c.red(), 30, 4);
  EXPECT_NEAR(c.green(), 120, 4);
  EXPECT_NEAR(c.blue(), 200, 4);
  EXPECT_EQ(FirstLuminanceQuantiser(editor->Session().WorkDir() + "new-1.jpg"), 3)
      << "the JPEG class's default quality 90";
  EXPECT_FALSE(editor->Session().PictureModified);
  // Cancelling the colour ends the command.
  editor->Dialogs.ChooseColor = [](const QColor&) -> std::optional<QColor> { return std::nullopt; };
  editor->NeuesBild1Click();
  EXPECT_EQ(editor->FileListBox->Count(), 2);
  // A picture too large to be made is reported and adds nothing (the dialog refuses such sizes
  // itself; set here past it).
  editor->Dialogs.ChooseColor = [](const QColor&) -> std::optional<QColor> { return QColor(Qt::white); };
  editor->Dialogs.Exec = [](QDialog* form) {
    auto* size = static_cast<TSizeForm*>(form);
    size->show();
    size->OkClick();
    size->NewWidth = 70000;
    size->NewHeight = 10;
    return size->result();
  };
  editor->NeuesBild1Click();
  EXPECT_EQ(editor->FileListBox->Count(), 2);
  EXPECT_FALSE(QFile::exists(editor->Session().WorkDir() + "new-2.jpg"));
  ASSERT_FALSE(messages.isEmpty());
  EXPECT_EQ(messages.last(), "A new picture of this size cannot be created:\n70000 x 10");
}

// Why a picture could not be opened is said in the interface language, whatever the library said.
TEST_F(EditorTest, WhyAPictureCouldNotBeOpenedIsSaidInTheInterfaceLanguage) {
  WritePicture("good.jpg", TestPicture(40, 30));
  WriteText(pictures + "broken.png", "\x89PNG\r\n\x1a\n and then nothing");
  WriteText(pictures + "letter.jpg", "Dear reader, this is no picture.");
  const struct {
    int language;
    const char* expected;
  } cases[] = {
      {1, "Diese Bilder konnten nicht geöffnet werden:\nbroken.png: Das Bild ist beschädigt oder unvollständig.\n"
          "letter.jpg: Die Datei ist kein Bild in einem bekannten Format."},
      {2, "These pictures could not be opened:\nbroken.png: The picture is damaged or incomplete.\n"
          "letter.jpg: The file is not a picture in a known format."},
      {5, "Ces images n'ont pas pu être ouvertes :\nbroken.png: L'image est endommagée ou incomplète.\n"
          "letter.jpg: Le fichier n'est pas une image dans un format connu."},
  };
  const int language = LanguageDispatcher::Instance().LanguageIndex();
  for (const auto& c : cases) {
    messages.clear();
    LanguageDispatcher::Instance().SetLanguageIndex(c.language);
    editor->Session().LastOpenFolder = pictures;
    const bool opened = editor->OpenFolderPictures();
    LanguageDispatcher::Instance().SetLanguageIndex(language);
    EXPECT_TRUE(opened) << c.language;
    EXPECT_EQ(editor->FileListBox->Count(), 1);
    ASSERT_EQ(messages.size(), 1) << c.language;
    EXPECT_EQ(messages.first(), QString::fromUtf8(c.expected));
  }
}

TEST_F(EditorTest, PicturesThatCannotBeReadAreNamedInOneMessage) {
  WritePicture("good.jpg", TestPicture(40, 30));
  WriteText(pictures + "broken.png", "\x89PNG\r\n\x1a\n and then nothing");
  WriteText(pictures + "cut.tif", "II*\0");
  WriteText(pictures + "notes.txt", "not a picture name");
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return pictures + "good.jpg"; };
  editor->OpenSeriesWithDialog();
  EXPECT_EQ(editor->FileListBox->Count(), 1);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().startsWith("These pictures could not be opened:\nbroken.png: ")) << messages.first().toStdString();
  EXPECT_TRUE(messages.first().contains("\ncut.tif: "));
  EXPECT_FALSE(messages.first().contains("notes.txt"));
  // One broken picture opened alone: the message, and the list on show stays.
  messages.clear();
  editor->OpenPicture(pictures + "broken.png");
  EXPECT_EQ(editor->FileListBox->Count(), 1);
  EXPECT_EQ(editor->CurrentRow().displayName, "good.jpg");
  EXPECT_TRUE(editor->ViewLEADImage->HasBitmap());
  EXPECT_TRUE(editor->SaveOneSpeedButton->isEnabled());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().contains("broken.png: "));
  // A JPEG is copied byte for byte, but only when it is a picture at all; a failed opening is no
  // history entry.
  WriteText(pictures + "cut.jpg", QByteArray::fromHex("FFD8FFE000104A46494600"));
  messages.clear();
  editor->OpenPicture(pictures + "cut.jpg");
  EXPECT_EQ(editor->FileListBox->Count(), 1);
  EXPECT_EQ(editor->CurrentRow().displayName, "good.jpg");
  EXPECT_TRUE(editor->ViewLEADImage->HasBitmap());
  EXPECT_TRUE(editor->BitBtnNewDrehen->isEnabled());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().contains("cut.jpg: ")) << messages.first().toStdString();
  const QStringList history = ReadLineList(SettingsDir() + "history1.ini").value_or(QStringList());
  EXPECT_FALSE(history.join('\n').contains("cut.jpg"));
  EXPECT_FALSE(history.join('\n').contains("broken.png"));
}

// Both open dialogs offer every picture first and then each type as an entry of its own, with its
// own patterns (in capitals too), in the form the platform's dialog reads.
TEST_F(EditorTest, TheOpenDialogsOfferEachPictureTypeAsAnEntryOfItsOwn) {
  const QString all = "All pictures (*.jpg *.jpeg *.bmp *.gif *.tif *.tiff *.png *.JPG *.JPEG *.BMP *.GIF *.TIF *.TIFF *.PNG)";
  const QStringList types = {"JPG (*.jpg *.JPG)", "JPEG (*.jpeg *.JPEG)", "Bitmap (*.bmp *.BMP)",
                             "CompuServe GIF Image (*.gif *.GIF)", "TIF (*.tif *.TIF)", "TIFF (*.tiff *.TIFF)"};
  const struct {
    const char* dialog;
    std::function<void()> open;
    QString png;
  } dialogs[] = {{"one picture", [&] { editor->OpenPictureWithDialog(); }, "Portable Network Graphics PNG (*.png *.PNG)"},
                 {"series", [&] { editor->OpenSeriesWithDialog(); }, "PNG (*.png *.PNG)"}};
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.dialog);
    QString filter;
    editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString& f) {
      filter = f;
      return QString();
    };
    d.open();
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(filter);
    EXPECT_EQ(dialog.nameFilters(), QStringList{all} + types + QStringList{d.png});
  }
}

// The size dialog shows what it is asked for: "New Picture" for a new picture, "Size" for the
// resize, also once it is the active window (where other dialogs take the product's name).
TEST_F(EditorTest, TheSizeDialogKeepsTheCaptionItsCommandGivesIt) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(80, 60)));
  ASSERT_FALSE(CurrentDialogFrameValues().ProductTitle.isEmpty());
  const auto newPicture = [&] { editor->NeuesBild1Click(); };
  const auto resize = [&] { editor->BitBtnNew8Click(); };
  const struct {
    const char* name;
    std::function<void()> command;
    const char* caption;
  } cases[] = {{"new picture", newPicture, "New Picture"},
               {"resize", resize, "Size"},
               {"new picture after a resize", newPicture, "New Picture"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString shown, active;
    editor->Dialogs.Exec = [&](QDialog* form) {
      form->show();
      shown = form->windowTitle();
      QApplication::setActiveWindow(form);
      for (int i = 0; i < 100 && !form->isActiveWindow(); ++i) QTest::qWait(10);
      EXPECT_TRUE(form->isActiveWindow());
      active = form->windowTitle();
      form->hide();
      return 2;
    };
    c.command();
    EXPECT_EQ(shown, c.caption);
    EXPECT_EQ(active, c.caption);
  }
}
