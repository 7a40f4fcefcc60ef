// Every writer of the program names the system's reason when a file cannot be written: a disk that
// fills while the file is written (a file size limit, which refuses the administrator too) gives
// "File too large" in the message the user reads, whichever writer it hits, and the old file
// keeps its bytes.
#include <QDir>
#include <QFile>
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
