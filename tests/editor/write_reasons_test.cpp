// Every writer of the program names the system's reason when a file cannot be written: a disk that
// fills while the file is written (a file size limit, which refuses the administrator too) gives
// "File too large" in the message the user reads, whichever writer it hits, and the old file
// keeps its bytes.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <functional>

#include "EditorFixture.h"
#include "batch/BatchWork.h"
#include "batch/ConvertPictures.h"
#include "platform/imaging/LeadPicture.h"
#include "platform/os/FileReplacement.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/UTBitBtnNew.h"
#include "platform/text/LanguageDispatcher.h"
#include "support/FileSizeLimit.h"
#include "support/UnreadableFiles.h"

namespace {

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A picture that no encoder makes small: every pixel its own colour.
QImage Noise(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) row[x] = 0xFF000000u | (random.generate() & 0xFFFFFFu);
  }
  return img;
}

}  // namespace

TEST_F(EditorTest, EveryWriterNamesTheSystemsReasonWhenTheDiskFills) {
  const QString reason = SystemErrorText(EFBIG);
  ASSERT_EQ(reason, "File too large") << "the system's words in the test's locale";
  const QString out = home_->Home() + "/out/";
  QDir().mkpath(out);

  // Each writer writes a file much larger than the limit into `out` (or its own folder) and
  // gives the message its user reads; `kept` is the file that must keep its old bytes.
  struct Writer {
    const char* name;
    std::function<void()> prepare;  // runs before the limit
    std::function<QString()> write;
    QString kept;
  };
  // The smooth picture's working copy fits under the limit; its bitmap does not.
  const qint64 limit = 100 * 1024;
  TQuickRep report;
  int served = 0;
  const Writer writers[] = {
      {"picture save",
       [&] {
         editor->OpenPicture(WritePicture("smooth.bmp", TestPicture(400, 300)));
         editor->Session().PictureModified = true;
         editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&, int&,
                                        const std::function<QString(int)>&) { return out + "smooth.bmp"; };
         editor->Dialogs.Exec = [](QDialog*) { return 1; };  // overwrite
       },
       [&] {
         EXPECT_FALSE(editor->SaveOnePicture());
         return messages.value(messages.size() - 1);
       },
       out + "smooth.bmp"},
      {"save all",
       [&] { editor->Dialogs.ChooseFolder = [&](const QString&, const QString&) { return out; }; },
       [&] {
         EXPECT_FALSE(editor->SaveAllPictures());
         return messages.value(messages.size() - 1);
       },
       out + "smooth.bmp"},
      {"PDF export",
       [&] {
         ReportBand* detail = report.CreateBand(TReportBandKind::Detail, "DetailBand1");
         detail->Height = 400;
         detail->AddImage("Photo")->SetPicture(Noise(400, 300));
         report.OnNeedData = [&](TQuickRep&, bool& more) { more = served++ < 2; };
         ASSERT_TRUE(report.Prepare());
       },
       [&] {
         EXPECT_FALSE(report.ExportToFilter({out + "album.pdf"}));
         return report.LastError();
       },
       out + "album.pdf"},
      {"conversion",
       [&] {
         QDir().mkpath(home_->Home() + "/work");
         QDir().mkpath(home_->Home() + "/convert");
         WriteBytes(home_->Home() + "/work/noise.jpg", QByteArray(300 * 1024, 'x'));
       },
       [&] {
         QStringList failures;
         EXPECT_EQ(RunConversion({{"noise.jpg", "noise.jpg"}}, home_->Home() + "/work/", home_->Home() + "/convert/", 0,
                                 &failures),
                   0);
         return failures.join('\n');
       },
       home_->Home() + "/work/noise.jpg"},
      {"batch write",
       [&] { WriteBytes(out + "batch.jpg", EncodeImage(Noise(400, 300), 23, 24, 2, nullptr)); },
       [&] {
         const QStringList failures = RunBatchOverFiles(
             {out + "batch.jpg"},
             [](const QString& path, LeadPicture& picture, QString* error) {
               return LoadBatchPicture(path, picture, error);
             },
             {}, 1);
         return failures.join('\n');
       },
       out + "batch.jpg"},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    w.prepare();
    const QByteArray old = "the old file";
    if (!QFile::exists(w.kept)) WriteBytes(w.kept, old);
    const QByteArray before = Bytes(w.kept);
    QString message;
    {
      FileSizeLimit disk(limit);
      message = w.write();
    }
    EXPECT_TRUE(message.contains(reason)) << message.toStdString();
    EXPECT_EQ(Bytes(w.kept), before);
  }
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_TRUE(QDir(home_->Home() + "/convert").entryList(QDir::Files).isEmpty());
}

// A change the working copy cannot take (the session's disk is full) is not made: the message
// names the system's reason, the view and the undo steps stay as they were before it, and the
// picture on show, which the working copy holds, is then saved wherever there is room.
TEST_F(EditorTest, AChangeTheWorkingCopyCannotTakeIsNotMadeAndThePictureOnShowIsSaved) {
  const QString reason = SystemErrorText(EFBIG);
  const QString out = home_->Home() + "/out/";
  QDir().mkpath(out);
  // A photo stored at a low quality: its working copy is its own bytes, and every rewrite of the
  // working copy (at the editor's high quality) is much larger, beyond the limit.
  const QImage photo = Noise(400, 300);
  const QString path = pictures + "photo12.jpg";
  ASSERT_EQ(SaveImageFile(photo, path, 23, 24, 40), 1);
  const qint64 small = QFileInfo(path).size();
  const qint64 rewritten = EncodeImage(photo, 23, 24, 4, nullptr).size();
  ASSERT_GT(rewritten, small * 3 / 2);
  const qint64 limit = (small + rewritten) / 2;
  editor->Dialogs.Exec = [](QDialog*) { return 1; };  // overwrite
  editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&, int&,
                                 const std::function<QString(int)>&) { return out + "photo12.jpg"; };
  const struct {
    const char* name;
    std::function<void()> prepare;  // runs before the limit
    std::function<void()> change;
    bool saves;  // the working copy, as it was opened, fits under the limit
  } roads[] = {
      {"rotate right", [] {}, [&] { editor->BitBtnNew1Click(); }, true},
      {"mirror", [] {}, [&] { editor->BitBtnNew6Click(); }, true},
      {"undo", [&] { editor->BitBtnNew1Click(); }, [&] { editor->UndoBitBtnNewClick(); }, false},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    editor->OpenPicture(path);
    ASSERT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(400, 300));
    road.prepare();
    const QString working = editor->Session().CurrentFile();
    const QByteArray workingBytes = Bytes(working);
    const QImage shown = editor->ViewLEADImage->Bitmap();
    const int steps = editor->UndoCount();
    const bool modified = editor->Session().PictureModified;
    messages.clear();
    {
      FileSizeLimit disk(limit);
      road.change();
      ASSERT_EQ(messages.size(), 1);
      EXPECT_TRUE(messages.first().contains(working)) << messages.first().toStdString();
      EXPECT_TRUE(messages.first().contains(reason)) << messages.first().toStdString();
      EXPECT_EQ(Bytes(working), workingBytes);
      EXPECT_EQ(editor->Session().PictureModified, modified);
      EXPECT_EQ(editor->UndoCount(), steps);
      EXPECT_EQ(editor->UndoBitBtnNew->isEnabled(), steps > 0);
      // The view holds the picture before the change: as it was, or as the working copy has it.
      const QImage now = editor->ViewLEADImage->Bitmap();
      EXPECT_EQ(now.size(), shown.size());
      const QImage expected = LoadImageFile(working).image;
      if (now.size() == expected.size()) {
        for (const QPoint at : {QPoint(1, 1), QPoint(now.width() - 2, 5), QPoint(7, now.height() - 3)})
          EXPECT_EQ(now.pixel(at), expected.pixel(at)) << at.x() << "," << at.y();
      }
      if (!road.saves) continue;
      EXPECT_TRUE(editor->SaveOnePicture()) << messages.join('|').toStdString();
    }
    EXPECT_EQ(Bytes(out + "photo12.jpg"), workingBytes);
    EXPECT_EQ(messages.last(), "Image saved!");
    QFile::remove(out + "photo12.jpg");
  }
}

// Another file type chosen in the save dialog is what the save writes, also when the session's disk
// has no room for the working copy of that type: the file of the chosen type, under the chosen
// name, or a message that names the system's reason and no file at all; never the old type.
TEST_F(EditorTest, ATypeChosenOnAFullSessionDiskIsWrittenOrRefusedWithTheReason) {
  const QString reason = SystemErrorText(EFBIG);
  const QString out = home_->Home() + "/out/";
  // Sharp edges in two colours: a large JPEG, but small as GIF, TIFF and PNG, each written straight
  // to its target; its bitmap is larger still and is refused with the reason, naming the target.
  QImage edges(800, 600, QImage::Format_RGB32);
  for (int y = 0; y < edges.height(); ++y)
    for (int x = 0; x < edges.width(); ++x) edges.setPixel(x, y, (x + y) % 2 ? 0xFFFFFFFFu : 0xFF203040u);
  const QString path = pictures + "edges.jpg";
  ASSERT_EQ(SaveImageFile(edges, path, 23, 24, 2), 1);
  const qint64 working = QFileInfo(path).size();
  const qint64 limit = working / 2;
  ASSERT_LT(EncodeImage(edges, 2, 8, 4, nullptr).size(), limit / 2);
  ASSERT_LT(EncodeImage(edges, 17, 24, 4, nullptr).size(), limit / 2);
  ASSERT_LT(EncodeImage(edges, 75, 24, 4, nullptr).size(), limit / 2);
  ASSERT_GT(qint64(edges.width()) * edges.height() * 3, limit);

  const struct {
    int type;  // in the save dialog's filter
    const char* extension;
    QByteArray magic;  // how the written file starts; empty: nothing is written
  } types[] = {
      {4, ".gif", "GIF8"},
      {5, ".tif", QByteArray("II*\0", 4)},
      {6, ".tiff", QByteArray("II*\0", 4)},
      {7, ".png", QByteArray("\x89PNG")},
      {3, ".bmp", {}},
  };
  editor->Dialogs.Exec = [](QDialog*) { return 1; };  // overwrite
  for (const auto& t : types) {
    SCOPED_TRACE(t.extension);
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    editor->OpenPicture(path);
    editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&, int& filterIndex,
                                   const std::function<QString(int)>& typeChosen) {
      filterIndex = t.type;
      return out + typeChosen(t.type);
    };
    messages.clear();
    bool saved = false;
    {
      FileSizeLimit disk(limit);
      saved = editor->SaveOnePicture();
    }
    const QStringList written = QDir(out).entryList(QDir::Files);
    if (t.magic.isEmpty()) {
      EXPECT_FALSE(saved);
      EXPECT_TRUE(written.isEmpty()) << written.join(' ').toStdString();
      ASSERT_FALSE(messages.isEmpty());
      EXPECT_TRUE(messages.last().contains(reason)) << messages.last().toStdString();
      EXPECT_TRUE(messages.last().contains(out + "edges" + t.extension)) << messages.last().toStdString();
    } else {
      EXPECT_TRUE(saved) << messages.join('|').toStdString();
      EXPECT_EQ(written, QStringList{"edges" + QString(t.extension)});
      EXPECT_TRUE(Bytes(out + "edges" + t.extension).startsWith(t.magic));
      EXPECT_EQ(messages.value(messages.size() - 1), "Image saved!");
    }
  }
}

// The editor's words for a failed write carry the reason after them, in every interface language.
TEST_F(EditorTest, TheFailedWriteMessageEndsInTheSystemsReason) {
  const int language = LanguageDispatcher::Instance().LanguageIndex();
  LanguageDispatcher::Instance().SetLanguageIndex(1);  // German
  const QString german = editor->FailureText(WriteFailure(ENOSPC));
  const QString without = editor->FailureText(Fail(Reason::CannotWrite));
  LanguageDispatcher::Instance().SetLanguageIndex(language);
  EXPECT_EQ(german, "Die Datei konnte nicht geschrieben werden. (" + SystemErrorText(ENOSPC) + ")");
  EXPECT_EQ(without, "Die Datei konnte nicht geschrieben werden.");
}

// A pipe, a device, a folder or a socket that stands under the chosen name is never replaced by a
// save, whichever way the picture is written (its bytes copied, through the imaging control, as
// PNG), nor by the save of all pictures or a PDF export, and neither is a link to one: the message
// names it and says why, the node (and the link) is still what it was, and the picture stays
// modified. Such a name is refused at once: the overwrite question is never put about it. A link to
// a picture is written through.
TEST_F(EditorTest, NoWriterReplacesWhatIsNoRegularFile) {
  const QString out = home_->Home() + "/out/";
  QDir().mkpath(out);
  const QString why = editor->FailureText(Fail(Reason::NotRegularFile));
  ASSERT_FALSE(why.isEmpty());
  ASSERT_NE(why, editor->FailureText(Fail(Reason::CannotWrite)));
  int questions = 0;
  editor->Dialogs.Exec = [&](QDialog*) {  // the overwrite question: yes
    ++questions;
    return 1;
  };
  struct Road {
    const char* name;
    const char* picture;  // opened first
    const char* target;   // where the node stands
    std::function<bool()> write;
  };
  const Road roads[] = {
      {"save, bytes copied", "copied.jpg", "copied.jpg", [&] { return editor->SaveOnePicture(); }},
      {"save, imaging control", "drawn.bmp", "drawn.bmp", [&] { return editor->SaveOnePicture(); }},
      {"save, PNG", "drawn.png", "drawn.png", [&] { return editor->SaveOnePicture(); }},
      {"save all", "all.jpg", "all.jpg", [&] { return editor->SaveAllPictures(); }},
  };
  for (NodeKind kind : kNodeKinds) {
    for (const bool linked : {false, true}) {
      // A folder of its own for each kind: the save of all pictures writes the others there too.
      const QString folder = out + QString::number(int(kind)) + (linked ? "-linked/" : "/");
      QDir().mkpath(folder);
      for (const Road& road : roads) {
        SCOPED_TRACE(std::string(linked ? "link to " : "") + NodeKindName(kind) + ", " + road.name);
        // The target is the node itself, or a link to it that stands under the chosen name.
        const QString node = folder + road.target;
        const QString nodeAt = linked ? out + "nodes/" + QString::number(int(kind)) + road.target : node;
        QDir().mkpath(out + "nodes");
        const MadeNode made = MakeNode(nodeAt, kind);
        if (made == MadeNode::NotPermitted) continue;  // mknod needs the administrator; the device is left out
        ASSERT_EQ(made, MadeNode::Made);
        if (linked) {
          ASSERT_TRUE(QFile::link(nodeAt, node));
        }
        const quint64 before = NodeIdentity(node), beforeNode = NodeIdentity(nodeAt);
        editor->OpenPicture(WritePicture(road.picture, TestPicture(120, 80)));
        editor->Session().PictureModified = true;
        editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&, int&,
                                       const std::function<QString(int)>&) { return node; };
        editor->Dialogs.ChooseFolder = [&](const QString&, const QString&) { return folder; };
        messages.clear();
        questions = 0;
        bool saved = true;
        EXPECT_TRUE(ReturnsWithoutWaitingOnPipe(node, [&] { saved = road.write(); }));
        EXPECT_FALSE(saved);
        EXPECT_EQ(questions, 0) << "asked whether to replace what is never replaced";
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().contains(node)) << messages.last().toStdString();
        EXPECT_TRUE(messages.last().contains(why)) << messages.last().toStdString();
        EXPECT_EQ(NodeIdentity(node), before);
        EXPECT_EQ(NodeIdentity(nodeAt), beforeNode);
        EXPECT_TRUE(editor->Session().PictureModified);
        if (linked) QFile::remove(node);
        if (kind == NodeKind::Folder) QDir(nodeAt).removeRecursively();
        else QFile::remove(nodeAt);
      }
    }
    const QString folder = out + QString::number(int(kind)) + '/';
    const QString pdf = folder + "album.pdf";
    if (MakeNode(pdf, kind) != MadeNode::Made) continue;
    const quint64 before = NodeIdentity(pdf);
    TQuickRep report;
    report.Language = 2;
    report.CreateBand(TReportBandKind::Detail, "DetailBand1")->Height = 100;
    int served = 0;
    report.OnNeedData = [&](TQuickRep&, bool& more) { more = served++ < 1; };
    ASSERT_TRUE(report.Prepare());
    EXPECT_FALSE(report.ExportToFilter({pdf}));
    EXPECT_EQ(report.LastError(), "The PDF file " + pdf +
                                      " was not written: what stands under this name is no regular file but a folder, "
                                      "a device, a pipe or a socket; it is not replaced.");
    EXPECT_EQ(NodeIdentity(pdf), before);
    if (kind == NodeKind::Folder) QDir(pdf).removeRecursively();
    else QFile::remove(pdf);
  }

  // A link to a picture: the picture it points to gets the new one; the link stays.
  const QString real = out + "real.jpg", link = out + "linked.jpg";
  WriteBytes(real, "old");
  ASSERT_TRUE(QFile::link(real, link));
  editor->OpenPicture(WritePicture("linked.jpg", TestPicture(120, 80)));
  editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&, int&,
                                 const std::function<QString(int)>&) { return link; };
  messages.clear();
  questions = 0;
  EXPECT_TRUE(editor->SaveOnePicture());
  EXPECT_EQ(questions, 1) << "a picture under the name is offered for replacing";
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(LoadImageFile(real).image.size(), QSize(120, 80));
  EXPECT_FALSE(editor->Session().PictureModified);
}

// The editor's words for what is no regular file, in German.
TEST_F(EditorTest, WhatIsNoFileIsWordedInTheInterfaceLanguage) {
  const int language = LanguageDispatcher::Instance().LanguageIndex();
  LanguageDispatcher::Instance().SetLanguageIndex(1);
  const QString german = editor->FailureText(Fail(Reason::NotRegularFile, "Not a regular file but a pipe"));
  LanguageDispatcher::Instance().SetLanguageIndex(language);
  EXPECT_EQ(german, QString::fromUtf8("Unter diesem Namen steht keine gewöhnliche Datei, sondern ein Ordner, ein "
                                      "Gerät, eine Pipe oder ein Socket; das wird nicht ersetzt."));
}
