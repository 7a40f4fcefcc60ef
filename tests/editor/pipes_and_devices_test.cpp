// Things named like pictures that are no picture files (a pipe, a link to a device, a folder, a
// file larger than any picture): the editor never waits on them, names them in the opening's
// message, and lists the real pictures beside them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "EditorFixture.h"
#include "editor/PictureHistory.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/os/TextFiles.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/TestPictures.h"
#include "support/UnreadableFiles.h"

// The users' folder: a pipe "0.jpg" beside two photos; the series is opened by choosing b.jpg.
TEST_F(EditorTest, AFolderHoldingAPipeListsThePhotosAndNamesThePipe) {
  const QString pipe = pictures + "0.jpg";
  ASSERT_TRUE(MakeUnreadableFile(pipe, UnreadableKind::Pipe));
  WritePicture("b.jpg", TestPicture(80, 60));
  WritePicture("c.jpg", TestPicture(60, 80));
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return pictures + "b.jpg"; };
  {
    const PipeWatchdog watchdog(pipe);
    editor->OpenSeriesWithDialog();
    EXPECT_FALSE(watchdog.Fired()) << "the opening waited on the pipe";
  }
  ASSERT_EQ(editor->FileListBox->Count(), 2);
  EXPECT_EQ(editor->RowAt(0).displayName, "b.jpg");
  EXPECT_EQ(editor->RowAt(1).displayName, "c.jpg");
  EXPECT_EQ(editor->ShownFile, "b.jpg");
  EXPECT_TRUE(editor->ViewLEADImage->HasBitmap());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.first(), "These pictures could not be opened:\n0.jpg: The file does not exist or cannot be opened.");
}

// Chosen as one picture (the dialog, a history entry, the command line all end here), each of
// them is named and the picture on show stays with its list and commands.
TEST_F(EditorTest, OpeningWhatIsNoPictureFileAsOnePictureNamesItAndKeepsThePictureOnShow) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(80, 60)));
  ASSERT_TRUE(editor->ViewLEADImage->HasBitmap());
  const QStringList history = ReadLineList(SettingsDir() + "history1.ini").value_or(QStringList());
  for (UnreadableKind kind : kUnreadableKinds) {
    SCOPED_TRACE(UnreadableKindName(kind));
    const QString path = pictures + QStringLiteral("thing%1.jpg").arg(int(kind));
    ASSERT_TRUE(MakeUnreadableFile(path, kind, ReadBytes(pictures + "a.jpg"), kMaxImageFileBytes));
    messages.clear();
    {
      const PipeWatchdog watchdog(path);
      editor->OpenPicture(path);
      EXPECT_FALSE(watchdog.Fired()) << "the opening waited on the pipe";
    }
    ASSERT_EQ(messages.size(), 1);
    const QString why = kind == UnreadableKind::Oversized ? "The file is too large for a picture file."
                                                          : "The file does not exist or cannot be opened.";
    EXPECT_EQ(messages.first(), "These pictures could not be opened:\n" + QFileInfo(path).fileName() + ": " + why);
    ASSERT_EQ(editor->FileListBox->Count(), 1);
    EXPECT_EQ(editor->CurrentRow().displayName, "a.jpg");
    EXPECT_EQ(editor->ShownFile, "a.jpg");
    EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(80, 60));
    EXPECT_EQ(editor->StatusPanel(2), "a.jpg");
    EXPECT_TRUE(editor->SaveOneSpeedButton->isEnabled());
    EXPECT_TRUE(editor->BitBtnNewDrehen->isEnabled());
    EXPECT_EQ(editor->Session().LastOpenFolder, pictures);
    EXPECT_EQ(ReadLineList(SettingsDir() + "history1.ini").value_or(QStringList()), history);
  }
}

// The roads that start from a remembered or given path: the command line, an entry of the history
// panel and the ribbon's recent files. A pipe, a link to a device or a folder there is named like
// any unreadable picture and the picture on show stays; a path that is gone opens nothing and says
// nothing, as before.
TEST_F(EditorTest, APathFromTheCommandLineOrTheHistoryThatIsNoPictureFileIsNamed) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(80, 60)));
  ASSERT_TRUE(editor->ViewLEADImage->HasBitmap());
  const QString history1 = SettingsDir() + "history1.ini";
  const struct {
    const char* road;
    std::function<void(const QString& path)> open;
  } roads[] = {
      {"command line", [&](const QString& path) { editor->OpenStartupPicture(path); }},
      {"history entry",
       [&](const QString& path) {
         editor->OpenOneSpeedButtonClick();
         // The entry reads as the history writes it: a long path is shown shortened.
         ASSERT_EQ(editor->ItemLabels[0]->text(), HistoryEntryText(path).section('|', 0, 0));
         EXPECT_EQ(editor->ItemLabels[0]->property("Exists").toBool(), QFileInfo::exists(path))
             << "shown in silver only when it is gone";
         editor->ItemLabel1Click(1);
       }},
      {"recent file",
       [&](const QString& path) {
         EXPECT_EQ(editor->dxRibbon1->ApplicationMenu()->RecentItems().contains(path), QFileInfo::exists(path))
             << "listed only while it is there";
         emit editor->dxRibbon1->ApplicationMenu()->RecentItemClicked(path);
       }},
  };
  const struct {
    const char* kind;
    std::optional<UnreadableKind> make;  // none: the path is gone
  } things[] = {
      {"pipe", UnreadableKind::Pipe},
      {"link to a device", UnreadableKind::DeviceLink},
      {"folder", UnreadableKind::Folder},
      {"gone", std::nullopt},
  };
  int made = 0;
  for (const auto& road : roads) {
    for (const auto& thing : things) {
      SCOPED_TRACE(std::string(road.road) + ", " + thing.kind);
      const QString path = pictures + QStringLiteral("thing%1.jpg").arg(++made);
      if (thing.make) {
        ASSERT_TRUE(MakeUnreadableFile(path, *thing.make));
      }
      // The entry as an earlier opening wrote it (which also fills the recent files).
      editor->AddToHistory1(path);
      const QStringList history = ReadLineList(history1).value_or(QStringList());
      editor->Session().PictureModified = false;
      messages.clear();
      {
        const PipeWatchdog watchdog(path);
        road.open(path);
        EXPECT_FALSE(watchdog.Fired()) << "the opening waited on the pipe";
      }
      if (thing.make) {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages.first(), "These pictures could not be opened:\n" + QFileInfo(path).fileName() +
                                        ": The file does not exist or cannot be opened.");
      } else {
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
      }
      ExpectTheOpenedPictureStays();
      EXPECT_EQ(ReadLineList(history1).value_or(QStringList()), history);
    }
  }
}
