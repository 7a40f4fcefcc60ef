// The picture session without its window: working copies come back as rows, the current row
// decides the working copy a change is written to, and the counters and the folder guard of the
// openings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "editor/PictureSession.h"
#include "platform/imaging/ImageCodecs.h"

namespace {

class PictureSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    pictures = dir_.path() + "/pictures/";
    work = dir_.path() + "/work/";
    for (const QString& folder : {pictures, work, dir_.path() + "/thumb/"}) QDir().mkpath(folder);
    session.SetFolders(work, dir_.path() + "/thumb/");
    session.LastOpenFolder = pictures;
  }
  void Write(const QString& name, const QByteArray& bytes) {
    QFile f(pictures + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  void WritePicture(const QString& name, int formatCode) {
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_EQ(SaveImageFile(picture, pictures + name, formatCode, 24, 4), 1) << name.toStdString();
  }

  QTemporaryDir dir_;
  QString pictures, work;
  PictureSession session;
};

}  // namespace

TEST_F(PictureSessionTest, AWorkingCopyComesBackAsItsRow) {
  WritePicture("Holiday.TIF", 17);
  const Result<PictureRow> row = session.MakeWorkingCopy("Holiday.TIF");
  ASSERT_TRUE(row) << row.detail().toStdString();
  EXPECT_EQ(row->workingName, "Holiday_tif_ff.jpg");
  EXPECT_EQ(row->displayName, "Holiday.tif");
  EXPECT_EQ(row->sourcePath, pictures + "Holiday.TIF") << "the source keeps its real name";
  EXPECT_TRUE(row->thumbPath.isEmpty()) << "the list makes the thumbnail";
  EXPECT_TRUE(QFile::exists(work + row->workingName));
  EXPECT_EQ(session.SourceOf("Holiday_tif_ff.jpg"), pictures + "Holiday.TIF");
  EXPECT_EQ(session.RowOf(work + "Holiday_tif_ff.jpg").sourcePath, pictures + "Holiday.TIF");
  EXPECT_TRUE(session.MakeWorkingCopy("Holiday.TIF")) << "the same picture again";

  // A name that differs only in case would overwrite that working copy.
  WritePicture("Holiday.tif", 17);
  const Result<PictureRow> twin = session.MakeWorkingCopy("Holiday.tif");
  EXPECT_FALSE(twin);
  EXPECT_EQ(twin.reason(), Reason::NameCollision);
  EXPECT_EQ(twin.detail(), "Holiday.TIF");
  // A new list forgets which picture the working names belonged to.
  session.StartList();
  EXPECT_TRUE(session.MakeWorkingCopy("Holiday.tif"));
}

TEST_F(PictureSessionTest, WhatMakesNoWorkingCopySaysWhy) {
  Write("notes.txt", "text");
  Write("broken.png", "\x89PNG\r\n\x1a\n and then nothing");
  Write("letter.jpg", "Dear reader, this is no picture.");
  const struct {
    const char* name;
    Reason reason;
  } cases[] = {{"notes.txt", Reason::NothingToOpen},
               {"gone.jpg", Reason::NothingToOpen},
               {"broken.png", Reason::Damaged},
               {"letter.jpg", Reason::UnknownFormat}};
  for (const auto& c : cases) {
    const Result<PictureRow> row = session.MakeWorkingCopy(c.name);
    EXPECT_FALSE(row) << c.name;
    EXPECT_EQ(row.reason(), c.reason) << c.name;
  }
  EXPECT_TRUE(QDir(work).entryList(QDir::Files).isEmpty()) << "no working copy is left behind";
}

TEST_F(PictureSessionTest, CurrentFileIsTheCurrentRowsWorkingCopy) {
  EXPECT_TRUE(session.CurrentFile().isEmpty());
  PictureRow a;
  a.workingName = "a_png_ff.jpg";
  a.displayName = "a.png";
  a.sourcePath = pictures + "a.png";
  session.AppendRow(a);
  session.MakeCurrent(session.Row(0));
  EXPECT_EQ(session.CurrentFile(), work + "a_png_ff.jpg");
  EXPECT_EQ(session.Current().sourcePath, pictures + "a.png");

  // A save type's second copy stands in for the picture's copy; the list row keeps its name
  // until the next change is written.
  session.UseWorkingCopy("a_bmp_ff.jpg");
  session.RecordTypeCopy("a_bmp_ff.jpg", "a_png_ff.jpg");
  EXPECT_EQ(session.CurrentFile(), work + "a_bmp_ff.jpg");
  EXPECT_EQ(session.Current().sourcePath, pictures + "a.png");
  EXPECT_EQ(session.Row(0).workingName, "a_png_ff.jpg");
  EXPECT_EQ(session.PictureOfCopy("a_bmp_ff.jpg"), "a_png_ff.jpg");
  EXPECT_EQ(session.PictureOfCopy("a_png_ff.jpg"), "a_png_ff.jpg");
  // Saving the list writes the row's copy and the type's copy beside it.
  PictureRow b = a;
  b.workingName = "b.jpg";
  session.AppendRow(b);
  EXPECT_EQ(session.WorkingCopiesToSave(), (QStringList{"a_png_ff.jpg", "a_bmp_ff.jpg", "b.jpg"}));

  PictureRow renewed = a;
  renewed.workingName = "a_bmp_ff.jpg";
  session.ReplaceRow(0, renewed);
  session.ReplaceRow(3, a);  // no such row: nothing changes
  EXPECT_EQ(session.Count(), 2);
  EXPECT_EQ(session.Row(0).workingName, "a_bmp_ff.jpg");
  EXPECT_TRUE(session.Row(3).workingName.isEmpty());
  // The renewed row's picture is still written in the type it was opened in too.
  EXPECT_EQ(session.WorkingCopiesToSave(), (QStringList{"a_bmp_ff.jpg", "a_png_ff.jpg", "b.jpg"}));

  session.StartList();
  EXPECT_EQ(session.Count(), 0);
  EXPECT_TRUE(session.CurrentFile().isEmpty());
  EXPECT_TRUE(session.Current().sourcePath.isEmpty());
  EXPECT_EQ(session.PictureOfCopy("a_bmp_ff.jpg"), "a_bmp_ff.jpg");
  EXPECT_TRUE(session.WorkingCopiesToSave().isEmpty());
}

TEST_F(PictureSessionTest, ProgressAndTheWorkFolderGuard) {
  const struct {
    int done, count, percent;
  } cases[] = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {1, 3, 33}, {2, 3, 67}, {3, 3, 100}, {5, 3, 100}, {1, 8, 12}, {3, 8, 38}};
  for (const auto& c : cases) {
    EXPECT_EQ(PictureSession::ProgressPercent(c.done, c.count), c.percent) << c.done << "/" << c.count;
    session.PicturesDone = c.done;
    session.PictureCount = c.count;
    EXPECT_EQ(session.ProgressPercent(), c.percent);
  }

  EXPECT_TRUE(session.IsWorkFolder(work));
  EXPECT_TRUE(session.IsWorkFolder(work.chopped(1))) << "without the trailing slash";
  EXPECT_TRUE(session.IsWorkFolder(work.toUpper())) << "compared without regard to case";
  EXPECT_FALSE(session.IsWorkFolder(pictures));
  EXPECT_FALSE(session.IsWorkFolder(QString()));
}
