/*
 * Decides where a filled report goes and carries it there. Begin records the chosen output and,
 * for the PDF choices, picks a free time-based file name and warns when no PDF handler seems to be
 * registered. Deliver then shows the preview, writes the PDF to that name, or asks for an export
 * path, and reports errors. The file opener, save dialog and handler check are replaceable
 * function members.
 */
#include "printing/ReportDelivery.h"

#include <QFileInfo>

#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QStandardPaths>

#include "platform/os/HDV_Execute.h"
#include "platform/os/HDV_SystemInfo.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/MessageDialogs.h"

QString PdfFileNameFor(const QString& workDir, const QTime& time) {
  QString t = time.toString(QStringLiteral("HH:mm:ss"));
  // Example: 14:05:09 gives "140509.pdf" in workDir; workDir must end in a separator.
  t.remove(QLatin1Char('.')).remove(QLatin1Char(',')).remove(QLatin1Char(':'));
  return workDir + t + QStringLiteral(".pdf");
}

bool HasPdfHandler() {
  // Without xdg-mime there is no way to ask, so the check answers false.
  const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (xdgMime.isEmpty()) return false;
  QProcess p;
  p.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
  // After 5 seconds the query is killed and given a moment to exit.
  if (!p.waitForFinished(5000)) {
    p.kill();
    p.waitForFinished(1000);
    return true;  // a hanging query is no proof that nothing is there
  }
  // Any non-empty output names a default application for application/pdf.
  return !QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().isEmpty();
}

QString NoPdfHandlerNotice(int language) {
  // Only the language indexes 1, 3, 4 and 5 have their own text; any other index gets English.
  switch (language) {
    case 1: return QStringLiteral("Es ist eventuell kein Standard PDF Programm installiert auf diesem System!");
    case 3: return QStringLiteral("¡Es posible que no haya ningún programa PDF estándar instalado en este sistema!");
    case 4: return QStringLiteral("Su questo sistema potrebbe non essere installato alcun programma PDF predefinito!");
    case 5: return QStringLiteral("Il se peut qu'aucun programme PDF standard ne soit installé sur ce système !");
    default: return QStringLiteral("There may not be a standard PDF program installed on this system!");
  }
}

QString PdfNotOpenedNotice(int language) {
  switch (language) {
    case 1: return QStringLiteral("PDF konnte auf Ihrem System nicht gestartet werden.");
    case 3: return QStringLiteral("No se puede iniciar el PDF en su sistema.");
    case 4: return QStringLiteral("Impossibile avviare il PDF sul sistema.");
    case 5: return QStringLiteral("Impossible de lancer le PDF sur votre système.");
    default: return QStringLiteral("Unable to start PDF on your system.");
  }
}

// These defaults open files through the shell, ask with a PDF save dialog and check via xdg-mime.
TReportDelivery::TReportDelivery()
    : OpenFile(ShellOpen),
      AskExportFileName([](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, QString(), suggested,
                                            QStringLiteral("PDF (*.pdf)"));
      }),
      PdfHandlerKnown(HasPdfHandler) {}

void TReportDelivery::Begin(const QString& choice, const QString& workDir) {
  Choice = choice;
  // For any choice other than the two PDF ones, PdfFileName keeps its old value.
  if (choice != kOutputPdf && choice != kOutputExportPdf) return;
  PdfFileName = PdfFileNameFor(workDir, QTime::currentTime());
  // Two runs in one second: the first file may be open in the viewer, so the second gets a
  // free name ("_2", "_3" ...) instead of replacing it.
  if (QFileInfo::exists(PdfFileName)) {
    // Drops the 4-character ".pdf"; for example, when 140509.pdf exists, 140509_2.pdf is tried
    // next.
    const QString stem = PdfFileName.left(PdfFileName.size() - 4);
    for (int n = 2;; ++n) {
      const QString candidate = stem + QStringLiteral("_%1.pdf").arg(n);
      if (!QFileInfo::exists(candidate)) {
        PdfFileName = candidate;
        break;
      }
    }
  }
  // The notice is informational only; delivery goes ahead anyway.
  if (!PdfHandlerKnown())
    MessageDlg(NoPdfHandlerNotice(Language), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, Parent);
}

bool TReportDelivery::Deliver(TQuickRep& report) {
  QString target;
  if (Choice == kOutputPreview) {
    report.Preview(Parent);
    // For the preview, success means the report was prepared.
    return report.IsPrepared();
  }
  if (Choice == kOutputPdf) {
    target = PdfFileName;
  } else if (Choice == kOutputExportPdf) {
    QString docs = WindowsInfo().DocumentsFolder;
    // The home folder is used when no documents folder is known.
    if (docs.isEmpty()) docs = QDir::homePath();
    target = AskExportFileName(Parent, docs + QStringLiteral("/Brivona-Export.pdf"));
    // Cancelling the save dialog gives an empty name, and the method returns false without a
    // message.
    if (target.isEmpty()) return false;
  } else {
    return false;
  }
  // A run that a template ended (a picture it could not read), a safety limit or a file that
  // could not be written completely: the user reads why; a run the user cancelled says nothing.
  if (!report.Prepare() || !report.ExportToFilter({target})) {
    if (!report.Cancelled())
      MessageDlg(report.LastError(), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, Parent);
    return false;
  }
  // Failing to open the written file still counts as delivered; the user is told only that it
  // could not be opened.
  if (!OpenFile(target)) ShowMessage(PdfNotOpenedNotice(Language), Parent);
  return true;
}
