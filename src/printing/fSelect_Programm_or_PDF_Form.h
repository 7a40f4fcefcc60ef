#pragma once
// The output choice asked right before a report is produced: the preview ("PROGRAMM"), a PDF file
// opened at once ("PDF") or a PDF file the user names ("EXPORTPDF"). Created once and reused
// (Select_Programm_or_PDF_Form()). It has no cancel button and no keys of its own (Esc does
// nothing). Showing it leaves the last answer alone; closing it by its title bar chooses nothing.

#include <QFrame>
#include <QLabel>

#include "platform/ui/DialogFrame.h"

class TBitBtnNew;
class TGradientPanel;

class TSelect_Programm_or_PDF_Form : public TFrameDialog {
  Q_OBJECT

 public:
  TSelect_Programm_or_PDF_Form();

  // The answer of the last showing; empty when nothing was chosen or the form was closed by its
  // title bar.
  QString OutputChoice;
  // The language of the texts, 1..5; 0 follows the program's language.
  int Language = 0;

  TGradientPanel* JvGradient1 = nullptr;
  TBitBtnNew* PrintProgrammBitBtn = nullptr;
  TBitBtnNew* PrintPDFBitBtn = nullptr;
  TBitBtnNew* ExportPDFBitBtn = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QFrame* Bevel1 = nullptr;
  QFrame* Bevel2 = nullptr;

  void PrintProgrammBitBtnClick() { Choose(QStringLiteral("PROGRAMM")); }
  void PrintPDFBitBtnClick() { Choose(QStringLiteral("PDF")); }
  void ExportPDFBitBtnClick() { Choose(QStringLiteral("EXPORTPDF")); }

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;

 private:
  void Choose(const QString& choice);
};

TSelect_Programm_or_PDF_Form* Select_Programm_or_PDF_Form();

// Shows the output choice in `language` and returns its answer ("" when nothing was chosen).
QString AskReportOutput(int language, QWidget* parent = nullptr);
