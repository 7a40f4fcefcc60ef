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
// PNG), nor by the save of all pictures or a PDF export: the message names it and says why, the
// node is still what it was, and the picture stays modified. A link to a picture is written
// through.
TEST_F(EditorTest, NoWriterReplacesWhatIsNoRegularFile) {
  const QString out = home_->Home() + "/out/";
  QDir().mkpath(out);
  const QString why = editor->FailureText(Fail(Reason::NotRegularFile));
  ASSERT_FALSE(why.isEmpty());
  ASSERT_NE(why, editor->FailureText(Fail(Reason::CannotWrite)));
  editor->Dialogs.Exec = [](QDialog*) { return 1; };  // the overwrite question: yes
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
    // A folder of its own for each kind: the save of all pictures writes the others there too.
    const QString folder = out + QString::number(int(kind)) + '/';
    QDir().mkpath(folder);
    for (const Road& road : roads) {
      SCOPED_TRACE(std::string(NodeKindName(kind)) + ", " + road.name);
      const QString node = folder + road.target;
      const MadeNode made = MakeNode(node, kind);
      if (made == MadeNode::NotPermitted) continue;  // mknod needs the administrator; the device is left out
      ASSERT_EQ(made, MadeNode::Made);
      const quint64 before = NodeIdentity(node);
      editor->OpenPicture(WritePicture(road.picture, TestPicture(120, 80)));
      editor->Session().PictureModified = true;
      editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&, int&,
                                     const std::function<QString(int)>&) { return node; };
      editor->Dialogs.ChooseFolder = [&](const QString&, const QString&) { return folder; };
      messages.clear();
      bool saved = true;
      EXPECT_TRUE(ReturnsWithoutWaitingOnPipe(node, [&] { saved = road.write(); }));
      EXPECT_FALSE(saved);
      ASSERT_FALSE(messages.isEmpty());
      EXPECT_TRUE(messages.last().contains(node)) << messages.last().toStdString();
      EXPECT_TRUE(messages.last().contains(why)) << messages.last().toStdString();
      EXPECT_EQ(NodeIdentity(node), before);
      EXPECT_TRUE(editor->Session().PictureModified);
      if (kind == NodeKind::Folder) QDir(node).removeRecursively();
      else QFile::remove(node);
    }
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
  EXPECT_TRUE(editor->SaveOnePicture());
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
