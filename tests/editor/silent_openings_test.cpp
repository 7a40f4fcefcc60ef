// Names outside the seven picture types on the roads that open one picture: whatever they are (a
// folder, a device, a JPEG under another name, a text), they open nothing and say nothing, and the
// picture on show stays with its list and history.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "EditorFixture.h"
#include "editor/PictureHistory.h"
#include "platform/os/TextFiles.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/TestPictures.h"

TEST_F(EditorTest, ANameOutsideThePictureTypesOpensNothingSilentlyOnEveryRoad) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(80, 60)));
  ASSERT_TRUE(editor->ViewLEADImage->HasBitmap());
  const QString folder = pictures + "holiday";
  ASSERT_TRUE(QDir().mkpath(folder));
  WritePicture("holiday/b.jpg", TestPicture(60, 80));
  const QString photoDat = pictures + "photo.dat";
  ASSERT_TRUE(QFile::copy(pictures + "a.jpg", photoDat));
  const QString notes = pictures + "notes.txt";
  ASSERT_TRUE(WriteBytes(notes, "shopping list\n"));
  ASSERT_TRUE(QFileInfo::exists("/dev/zero"));

  const struct {
    const char* road;
    bool takesFolders;  // a file dialog steps into a folder instead of giving it back
    std::function<void(const QString& path)> open;
  } roads[] = {
      {"command line", true, [&](const QString& path) { editor->OpenStartupPicture(path); }},
      {"history entry", true,
       [&](const QString& path) {
         editor->AddToHistory1(path);
         editor->OpenOneSpeedButtonClick();
         // The entry reads as the history writes it: a long path is shown shortened.
         ASSERT_EQ(editor->ItemLabels[0]->text(), HistoryEntryText(path).section('|', 0, 0));
         editor->ItemLabel1Click(1);
       }},
      {"recent file", true,
       [&](const QString& path) {
         editor->AddToHistory1(path);
         ASSERT_TRUE(editor->dxRibbon1->ApplicationMenu()->RecentItems().contains(path));
         emit editor->dxRibbon1->ApplicationMenu()->RecentItemClicked(path);
       }},
      {"name typed into the open dialog", false,
       [&](const QString& path) {
         editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return path; };
         editor->OpenPictureWithDialog();
       }},
  };
  const struct {
    const char* kind;
    QString path;
  } names[] = {
      {"folder holding a picture", folder},
      {"device", "/dev/zero"},
      {"JPEG named .dat", photoDat},
      {"text", notes},
  };
  for (const auto& road : roads) {
    for (const auto& name : names) {
      if (!road.takesFolders && QFileInfo(name.path).isDir()) continue;
      SCOPED_TRACE(std::string(road.road) + ", " + name.kind);
      messages.clear();
      editor->Session().PictureModified = false;
      road.open(name.path);
      EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
      ExpectTheOpenedPictureStays();
    }
  }
}
