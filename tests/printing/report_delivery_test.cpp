/*
 * Tests drive a TReportDelivery through Begin, which takes the output kind and work folder, and
 * then Deliver, which takes a report. Its PdfHandlerKnown, OpenFile and AskExportFileName hooks
 * are replaced by lambdas, and MessageLog catches every message box, so the tests can check what
 * was written, what was opened and what was said. FillReport builds a one-band report whose data
 * callbacks give a set number of records on each run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "platform/report/QRPreview.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/MessageDialogs.h"
#include "printing/ReportDelivery.h"
#include "support/TempHome.h"

namespace {

// Collects the message boxes of a test instead of showing them.
struct MessageLog {
  // Every message in the order shown; each one is answered with mrOk, so the code under test goes
  // on as if the user had confirmed.
  QStringList messages;
  MessageLog() {
    SetMessageDialogResponder([this](const MessageDialogRequest& r) {
      messages << r.message;
      return int(mrOk);
    });
  }
  // The responder's lambda captures this, so it must be removed before the log dies or later
  // messages would be written into a destroyed object.
  ~MessageLog() { SetMessageDialogResponder(nullptr); }
};

void FillReport(TQuickRep& r, int pages) {
  ReportBand* d = r.CreateBand(TReportBandKind::Detail, "DetailBand1");
  d->Height = 900;
  d->AddLabel("QRLabel1")->Caption = "text";
  // The counter is shared through a shared_ptr because both lambdas are stored in the report and
  // outlive this function's frame.
  auto served = std::make_shared<int>(0);
  // The count is reset before each run, so one report delivered twice, as in the export test,
  // yields the same records again.
  r.OnBeforePrint = [served](TQuickRep&) { *served = 0; };
  // Post-increment compares the old value: with pages = 2 the calls see 0 and 1 (more) and then 2
  // (done), so there are two records; the preview test shows three records giving three pages.
  r.OnNeedData = [served, pages](TQuickRep&, bool& more) { more = (*served)++ < pages; };
}

}  // namespace

TEST(ReportDeliveryTest, PdfFileNameIsTheTimeWithoutSeparators) {
  // Each part has two digits, so 9:05:07 gives 090507, and the name is joined straight onto the
  // folder as given, trailing slash included.
  EXPECT_EQ(PdfFileNameFor("/w/temp1/", QTime(14, 35, 12)), "/w/temp1/143512.pdf");
  EXPECT_EQ(PdfFileNameFor("/w/temp1/", QTime(9, 5, 7)), "/w/temp1/090507.pdf");
}

TEST(ReportDeliveryTest, PdfOutputWritesTheWorkFolderFileAndOpensIt) {
  MessageLog log;
  QTemporaryDir dir;
  TReportDelivery d;
  // With a known handler, Begin raises no notice, which the empty log at the end relies on.
  d.PdfHandlerKnown = [] { return true; };
  QStringList opened;
  d.OpenFile = [&](const QString& f) {
    opened << f;
    return true;
  };
  d.Begin(kOutputPdf, dir.path() + "/");
  EXPECT_TRUE(d.PdfFileName.startsWith(dir.path() + "/"));
  EXPECT_TRUE(d.PdfFileName.endsWith(".pdf"));
  TQuickRep r;
  FillReport(r, 2);
  // ASSERT stops the test, so the checks below never look at a failed delivery.
  ASSERT_TRUE(d.Deliver(r));
  EXPECT_EQ(opened, QStringList{d.PdfFileName});
  EXPECT_TRUE(QFile::exists(d.PdfFileName));
  EXPECT_TRUE(log.messages.isEmpty());
}

TEST(ReportDeliveryTest, NoticesAndFailuresAreShown) {
  MessageLog log;
  QTemporaryDir dir;
  TReportDelivery d;
  d.Language = 1;
  // An unknown handler makes each Begin show the notice, and an OpenFile that fails makes Deliver
  // show the failure.
  d.PdfHandlerKnown = [] { return false; };
  d.OpenFile = [](const QString&) { return false; };
  // The notice names the system the program runs on, in every language.
  const struct {
    int language;
    const char* notice;
  } notices[] = {
      {1, "Es ist eventuell kein Standard PDF Programm installiert auf diesem System!"},
      {2, "There may not be a standard PDF program installed on this system!"},
      {3, "¡Es posible que no haya ningún programa PDF estándar instalado en este sistema!"},
      {4, "Su questo sistema potrebbe non essere installato alcun programma PDF predefinito!"},
      {5, "Il se peut qu'aucun programme PDF standard ne soit installé sur ce système !"},
  };
  for (const auto& n : notices) {
    d.Language = n.language;
    // Each Begin adds one notice; takeLast removes it, so the next language is checked on its own.
    d.Begin(kOutputPdf, dir.path() + "/");
    ASSERT_FALSE(log.messages.isEmpty());
    EXPECT_EQ(log.messages.takeLast(), QString::fromUtf8(n.notice));
  }
  // Written, only the viewer did not start: told in the language of the run.
  const struct {
    int language;
    const char* failure;
  } failures[] = {
      {1, "PDF konnte auf Ihrem System nicht gestartet werden."},
      {2, "Unable to start PDF on your system."},
      {3, "No se puede iniciar el PDF en su sistema."},
      {4, "Impossibile avviare il PDF sul sistema."},
      {5, "Impossible de lancer le PDF sur votre système."},
  };
  for (const auto& f : failures) {
    d.Language = f.language;
    d.Begin(kOutputPdf, dir.path() + "/");
    // Cleared after Begin, so only the message from Deliver is counted.
    log.messages.clear();
    TQuickRep r;
    FillReport(r, 1);
    // Deliver still reports success: the file was written even though the viewer failed to start.
    EXPECT_TRUE(d.Deliver(r));
    ASSERT_EQ(log.messages.size(), 1);
    EXPECT_EQ(log.messages[0], QString::fromUtf8(f.failure));
  }

  // A run stopped by the report's safety limit writes nothing and says why.
  TQuickRep runaway;
  // The limit message follows the report's Language, not d's, which is still 5 from the loop; the
  // English text is checked below.
  runaway.Language = 2;
  // A zero-height band whose data never runs out, so only MaxDetailBands can end the run.
  runaway.CreateBand(TReportBandKind::Detail, "DetailBand1")->Height = 0;
  runaway.OnNeedData = [](TQuickRep&, bool& more) { more = true; };
  runaway.MaxDetailBands = 10;
  d.Begin(kOutputPdf, dir.path() + "/x");
  EXPECT_FALSE(d.Deliver(runaway));
  EXPECT_FALSE(QFile::exists(d.PdfFileName));
  // The last message is checked because Begin has just added its PDF notice as well.
  EXPECT_TRUE(log.messages.last().contains("10 detail bands"));

  // The preview road asks nothing about PDF programs.
  log.messages.clear();
  d.Begin(kOutputPreview, dir.path() + "/");
  EXPECT_TRUE(log.messages.isEmpty());
}

TEST(ReportDeliveryTest, ExportAsksForTheNameInTheDocumentsFolder) {
  MessageLog log;
  TempHome home;
  QTemporaryDir dir;
  TReportDelivery d;
  d.PdfHandlerKnown = [] { return true; };
  QString suggested;
  QString answer;
  // Returning the current answer lets one delivery be cancelled and the next accepted.
  d.AskExportFileName = [&](QWidget*, const QString& s) {
    suggested = s;
    return answer;
  };
  bool opened = false;
  d.OpenFile = [&](const QString&) { return opened = true; };
  TQuickRep r;
  FillReport(r, 3);

  d.Begin(kOutputExportPdf, dir.path() + "/");
  EXPECT_FALSE(d.Deliver(r));  // cancelled: nothing written, nothing opened
  EXPECT_TRUE(suggested.endsWith("/Brivona-Export.pdf"));
  EXPECT_FALSE(opened);
  // Nothing lands in the work folder, so the export road does not write there even when cancelled.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

  // The chosen name lies in the temporary folder, so the file written is removed with it.
  answer = dir.filePath("mine.pdf");
  EXPECT_TRUE(d.Deliver(r));
  EXPECT_TRUE(opened);
  EXPECT_TRUE(QFile::exists(answer));

  // An empty output kind gives a delivery that fails.
  d.Begin(QString(), dir.path() + "/");
  EXPECT_FALSE(d.Deliver(r));
}

TEST(ReportDeliveryTest, PreviewRoadShowsThePreparedPagesModally) {
  MessageLog log;
  TReportDelivery d;
  // A folder that does not exist is fine here, since the preview road writes no file.
  d.Begin(kOutputPreview, "/nonexistent/");
  TQuickRep r;
  FillReport(r, 3);
  r.PreviewMaximized = false;
  int pagesShown = -1;
  // Deliver blocks in the modal preview's event loop, so this zero timer fires inside it; clicking
  // the exit button ends the loop and lets Deliver return.
  QTimer::singleShot(0, [&] {
    auto* preview = qobject_cast<TQRStandardPreview*>(QApplication::activeModalWidget());
    ASSERT_NE(preview, nullptr);
    pagesShown = preview->ThumbGrid->count();
    preview->exitbutton->click();
  });
  EXPECT_TRUE(d.Deliver(r));
  EXPECT_EQ(pagesShown, 3);

  // A run that cannot be prepared shows why and opens no preview.
  TQuickRep runaway;
  runaway.Language = 1;
  runaway.CreateBand(TReportBandKind::Detail, "DetailBand1")->Height = 0;
  runaway.OnNeedData = [](TQuickRep&, bool& more) { more = true; };
  runaway.MaxDetailBands = 5;
  EXPECT_FALSE(d.Deliver(runaway));
  ASSERT_EQ(log.messages.size(), 1);
  // Exactly one message: the preview road adds no PDF notice, and the text is German because the
  // report's Language is 1.
  EXPECT_EQ(log.messages[0], "Der Bericht wurde nach 5 Detailbereichen angehalten.");
}

// A template that cannot go on (a picture it cannot read) ends the run with a reason: the PDF
// roads show it in a message box and write and open nothing; a run the user cancelled says
// nothing.
TEST(ReportDeliveryTest, ARunEndedByItsTemplateIsReportedNotWritten) {
  MessageLog log;
  QTemporaryDir dir;
  TReportDelivery d;
  d.PdfHandlerKnown = [] { return true; };
  bool opened = false;
  d.OpenFile = [&](const QString&) { return opened = true; };
  TQuickRep r;
  FillReport(r, 3);
  // The report aborts with a reason on its first data request.
  r.OnNeedData = [](TQuickRep& rep, bool& more) {
    more = true;
    rep.Abort("The picture Beach.jpg cannot be read.");
  };
  d.Begin(kOutputPdf, dir.path() + "/");
  EXPECT_FALSE(d.Deliver(r));
  // Only the abort reason is shown; the known handler keeps Begin silent.
  EXPECT_EQ(log.messages, QStringList{"The picture Beach.jpg cannot be read."});
  EXPECT_FALSE(opened);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

  // The preview road says the same and opens no preview.
  log.messages.clear();
  // The same report is used again, and its OnNeedData still aborts.
  d.Begin(kOutputPreview, dir.path() + "/");
  EXPECT_FALSE(d.Deliver(r));
  EXPECT_EQ(log.messages, QStringList{"The picture Beach.jpg cannot be read."});

  log.messages.clear();
  // FillReport restores normal data callbacks, so only OnProgress ends this run.
  FillReport(r, 3);
  // Returning false from OnProgress stops the run, which counts as cancelled by the user: no
  // message and no file.
  r.OnProgress = [](TQuickRep&, const TReportRunState&) { return false; };
  d.Begin(kOutputPdf, dir.path() + "/");
  EXPECT_FALSE(d.Deliver(r));
  EXPECT_TRUE(log.messages.isEmpty());
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}
