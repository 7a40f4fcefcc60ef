// Pictures whose names are as long as a file name can be (255 bytes): the command line and a
// folder's opening take them under their own names, each gets a working copy and thumbnails of its
// own (also two names that differ only at their end), and both saves write them back under their
// own names.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "EditorFixture.h"
#include "platform/ui/PictureListBox.h"
#include "support/TestPictures.h"

namespace {

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(EditorTest, PicturesWithTheLongestNamesOpenAndAreSavedUnderTheirOwnNames) {
  const QString jpg = QString(251, 'p') + ".jpg";
  const QString png1 = QString(250, 'p') + "1.png";
  const QString png2 = QString(250, 'p') + "2.png";
  for (const QString& name : {jpg, png1, png2}) ASSERT_EQ(QFile::encodeName(name).size(), 255);
  WritePicture(jpg, TestPicture(80, 60));
  WritePicture(png1, TestPicture(60, 80, QColor(20, 200, 40)));
  WritePicture(png2, TestPicture(70, 70, QColor(20, 40, 200)));

  // The command line.
  editor->OpenStartupPicture(pictures + png1);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  ASSERT_EQ(editor->FileListBox->Count(), 1);
  EXPECT_EQ(editor->CurrentRow().displayName, png1);
  EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(60, 80));
  EXPECT_TRUE(QFileInfo::exists(editor->CurrentRow().thumbPath));
  EXPECT_TRUE(editor->SaveOneSpeedButton->isEnabled());

  // The folder: three rows under their own names, none sharing a working copy or a thumbnail.
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return pictures + jpg; };
  editor->OpenSeriesWithDialog();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  ASSERT_EQ(editor->FileListBox->Count(), 3);
  QStringList shown, working, thumbs;
  for (int i = 0; i < 3; ++i) {
    const PictureRow row = editor->RowAt(i);
    shown << row.displayName;
    working << row.workingName;
    thumbs << row.thumbPath;
    EXPECT_TRUE(QFileInfo::exists(editor->Session().WorkDir() + row.workingName)) << i;
    EXPECT_TRUE(QFileInfo::exists(row.thumbPath)) << i;
  }
  EXPECT_EQ(shown, (QStringList{png1, png2, jpg}));
  EXPECT_EQ(QSet<QString>(working.begin(), working.end()).size(), 3);
  EXPECT_EQ(QSet<QString>(thumbs.begin(), thumbs.end()).size(), 3);

  // Save-all writes each under its own name.
  const QString all = home_->Home() + "/all/";
  QDir().mkpath(all);
  editor->Dialogs.ChooseFolder = [&](const QString&, const QString&) { return all; };
  EXPECT_TRUE(editor->SaveAllPictures()) << messages.join('|').toStdString();
  EXPECT_EQ(QDir(all).entryList(QDir::Files | QDir::Hidden), (QStringList{png1, png2, jpg}));
  EXPECT_TRUE(Bytes(all + png1).startsWith("\x89PNG"));
  EXPECT_GT(qBlue(LoadImageFile(all + png2).image.pixel(1, 1)), 150) << "each picture under its own name";

  // Save-one proposes the picture's own name and writes it.
  editor->FileListBox->SetItemIndex(0);
  editor->FileListBoxClick();
  const QString one = home_->Home() + "/one/";
  QDir().mkpath(one);
  QString proposed;
  editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString& name, const QString&, int&,
                                 const std::function<QString(int)>&) {
    proposed = name;
    return one + name;
  };
  EXPECT_TRUE(editor->SaveOnePicture()) << messages.join('|').toStdString();
  EXPECT_EQ(proposed, png1);
  EXPECT_EQ(QDir(one).entryList(QDir::Files | QDir::Hidden), QStringList{png1});
  EXPECT_GT(qGreen(LoadImageFile(one + png1).image.pixel(1, 1)), 150);
}
