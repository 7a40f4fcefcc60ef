#pragma once
// Where a filled report goes after the output choice: the preview ("PROGRAMM"), a PDF file in the
// work folder that is opened at once ("PDF"), or a PDF file the user names ("EXPORTPDF"). The
// print module and the calendar module end their runs the same way through here.

#include <QString>
#include <QTime>
#include <functional>

class QWidget;
class TQuickRep;

inline const QString kOutputPreview = QStringLiteral("PROGRAMM");
inline const QString kOutputPdf = QStringLiteral("PDF");
inline const QString kOutputExportPdf = QStringLiteral("EXPORTPDF");

// The "PDF" output's file: the work folder + the time with ".", "," and ":" removed + ".pdf"
// (14:35:12 gives "143512.pdf").
QString PdfFileNameFor(const QString& workDir, const QTime& time);

// True when the system names a program for PDF files.
bool HasPdfHandler();
// The notice for a system without a PDF program, in the language 1..5 (English otherwise).
QString NoPdfHandlerNotice(int language);
// The notice for a PDF file written but not opened by the system, in the language 1..5 (English
// otherwise).
QString PdfNotOpenedNotice(int language);

struct TReportDelivery {
  QString Choice;       // one of the three outputs; anything else delivers nothing
  QString PdfFileName;  // for "PDF": where the file goes
  int Language = 1;
  QWidget* Parent = nullptr;

  // What the delivery asks of the system; tests replace them.
  std::function<bool(const QString& file)> OpenFile;
  std::function<QString(QWidget* parent, const QString& suggestedPath)> AskExportFileName;
  std::function<bool()> PdfHandlerKnown;

  TReportDelivery();

  // Before the report is filled: for the PDF outputs, names the work-folder file and tells the
  // user once when no PDF program is known (the run goes on).
  void Begin(const QString& choice, const QString& workDir);
  // Sends the filled report to the chosen output (preparing it anew). False when nothing was
  // delivered (cancelled export, failed or cancelled run, file not written completely); failures
  // are shown to the user in a message box, a file that could not be written is never opened.
  bool Deliver(TQuickRep& report);
};
