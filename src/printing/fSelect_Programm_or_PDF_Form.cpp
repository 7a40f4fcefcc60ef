/*
 * Asks how a report should be output, using a reused three-button dialog. Each button stores a
 * fixed answer in OutputChoice and closes with 1, a title-bar close clears the answer, and Esc is
 * swallowed. On each showing, the texts for language 1..5 are applied, the editor's title is
 * copied and the gradient is recoloured. AskReportOutput sets the language, optionally reparents
 * the form, runs it modally and returns OutputChoice.
 */
#include "printing/fSelect_Programm_or_PDF_Form.h"

#include <QKeyEvent>

#include "app/DesignSettings.h"
#include "app/AppContext.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

constexpr char kTable[] = "fSelect_Programm_or_PDF_Form";

}  // namespace

// Each call hands back the instance kept by LongLivedForm rather than building a new dialog.
TSelect_Programm_or_PDF_Form* Select_Programm_or_PDF_Form() {
  return LongLivedForm<TSelect_Programm_or_PDF_Form>();
}

TSelect_Programm_or_PDF_Form::TSelect_Programm_or_PDF_Form() : TFrameDialog(QString::fromLatin1(kTable)) {
  setObjectName(QStringLiteral("Select_Programm_or_PDF_Form"));
  KeepFixedTitle(true);
  SetFrameKeys(false);
  resize(507, 198);

  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 507, 198);
  AddFrameGradient(JvGradient1);

  // Each row puts a button at x 12 and its wrapping description at x 220 with the same top; rows
  // sit 64 pixels apart, with the bevels at 69 and 133 between them.
  auto makeRow = [this](int top, const char* button, const char* label, TBitBtnNew*& b, QLabel*& l) {
    b = new TBitBtnNew(this);
    b->setObjectName(QString::fromLatin1(button));
    b->setGeometry(12, top, 193, 36);
    l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(label));
    l->setGeometry(220, top, 275, 36);
    l->setWordWrap(true);
  };
  makeRow(21, "PrintProgrammBitBtn", "Label1", PrintProgrammBitBtn, Label1);
  makeRow(85, "PrintPDFBitBtn", "Label2", PrintPDFBitBtn, Label2);
  makeRow(149, "ExportPDFBitBtn", "Label3", ExportPDFBitBtn, Label3);
  QFont bold = PrintProgrammBitBtn->font();
  bold.setBold(true);
  PrintProgrammBitBtn->setFont(bold);
  Label1->setFont(bold);
  auto makeBevel = [this](int top, const char* name) {
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QString::fromLatin1(name));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(8, top, 491, 4);
    return bevel;
  };
  Bevel1 = makeBevel(69, "Bevel1");
  Bevel2 = makeBevel(133, "Bevel2");

  connect(PrintProgrammBitBtn, &QAbstractButton::clicked, this, &TSelect_Programm_or_PDF_Form::PrintProgrammBitBtnClick);
  connect(PrintPDFBitBtn, &QAbstractButton::clicked, this, &TSelect_Programm_or_PDF_Form::PrintPDFBitBtnClick);
  connect(ExportPDFBitBtn, &QAbstractButton::clicked, this, &TSelect_Programm_or_PDF_Form::ExportPDFBitBtnClick);

  FinishCreation();
}

void TSelect_Programm_or_PDF_Form::Choose(const QString& choice) {
  // The answer is stored before done so it can be read after exec returns.
  OutputChoice = choice;
  done(1);
}

void TSelect_Programm_or_PDF_Form::reject() {
  // Closed by the title bar: nothing is chosen, also when an earlier showing had an answer.
  OutputChoice.clear();
  TFrameDialog::reject();
}

void TSelect_Programm_or_PDF_Form::keyPressEvent(QKeyEvent* e) {
  // The form has no keys of its own: Esc does not close it (the buttons keep their own keys).
  if (e->key() == Qt::Key_Escape) {
    e->accept();
    return;
  }
  TFrameDialog::keyPressEvent(e);
}

void TSelect_Programm_or_PDF_Form::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  // Any other value, including 0, leaves the texts the form already has.
  if (Language >= 1 && Language <= 5) LanguageDispatcher::Apply(this, QString::fromLatin1(kTable), Language);
  if (QWidget* editor = AppContext().Editor.Window) setWindowTitle(editor->windowTitle());
  JvGradient1->SetColors(MainGradientStartColor(), MainGradientEndColor());
}

QString AskReportOutput(int language, QWidget* parent) {
  TSelect_Programm_or_PDF_Form* form = Select_Programm_or_PDF_Form();
  form->Language = language;
  // Passing the form's own window flags keeps it a top-level dialog; setParent without flags would
  // turn it into a child widget.
  if (parent) form->setParent(parent, form->windowFlags());
  form->exec();
  // The exec result is not used; the answer lives in OutputChoice, which may still hold a previous
  // showing's value if this one ended without Choose or reject.
  return form->OutputChoice;
}
