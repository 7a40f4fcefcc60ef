/*
 * Builds the save dialogs on a shared wizard layout and hands out the save question through
 * LongLivedForm. The TWizardDialog constructor places the gradient, the picture, the bold heading
 * and two equal buttons from the size it is given, then wires Save to OkClick and Abort to
 * CancelClick. TSaveWizzard adds its two text labels and rewires Abort to close with DontSave.
 * Each time it is shown, it names itself for screen readers from those labels.
 */
#include "editor/fWizardSave.h"

#include <QLabel>

#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"

TSaveWizzard* SaveWizzard() { return LongLivedForm<TSaveWizzard>(); }

TWizardDialog::TWizardDialog(const QString& textTable, const QSize& size, int gradientHeight, int buttonsTop)
    : TFrameDialog(textTable) {
  setFixedSize(size);
  JvGradient1 = new TGradientPanel(this);
  JvGradient1->setObjectName(QStringLiteral("JvGradient1"));
  JvGradient1->setGeometry(0, 0, size.width(), gradientHeight);
  AddFrameGradient(JvGradient1);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(10, 10, 90, 90);
  Image1->setScaledContents(true);
  SetHeaderPicture(Image1);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(115, 16, size.width() - 130, 22);
  QFont bold = Label1->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  Label1->setFont(bold);
  // Two equal buttons share the width to the right of the 115-pixel picture column, less 35 pixels
  // for the gap and margin: on the 440-wide save form each is (440 - 150) / 2 = 145 pixels, the
  // second starts at 115 + 145 + 20 = 280 and ends at 425.
  const int buttonWidth = (size.width() - 115 - 35) / 2;
  SaveBitBtn = new TBitBtnNew(this);
  SaveBitBtn->setObjectName(QStringLiteral("SaveBitBtn"));
  SaveBitBtn->setGeometry(115, buttonsTop, buttonWidth, 34);
  AbortBitBtn = new TBitBtnNew(this);
  AbortBitBtn->setObjectName(QStringLiteral("AbortBitBtn"));
  AbortBitBtn->setGeometry(115 + buttonWidth + 20, buttonsTop, buttonWidth, 34);
  CDROMBitBtn->setGeometry(10, buttonsTop, 90, 34);
  connect(SaveBitBtn, &QPushButton::clicked, this, &TWizardDialog::OkClick);
  connect(AbortBitBtn, &QPushButton::clicked, this, &TWizardDialog::CancelClick);
}

void TWizardDialog::AnnounceQuestion(const QString& question, const QString& wholeText) {
  // simplified() folds line breaks and runs of spaces into single spaces, so the accessible name
  // is one line.
  setAccessibleName(question.simplified());
  setAccessibleDescription(wholeText);
}

TSaveWizzard::TSaveWizzard() : TWizardDialog(QStringLiteral("fWizardSave"), QSize(440, 230), 110, 176) {
  setObjectName(QStringLiteral("SaveWizzard"));
  Label3 = new QLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setGeometry(115, 46, 310, 40);
  Label3->setWordWrap(true);
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(115, 124, 310, 22);
  // The base constructor linked Abort to CancelClick; that link is dropped first so that a click
  // ends the dialog with DontSave alone and does not also run the cancel path.
  disconnect(AbortBitBtn, &QPushButton::clicked, this, &TWizardDialog::CancelClick);
  connect(AbortBitBtn, &QPushButton::clicked, this, [this] { done(DontSave); });
  FinishCreation();
}

void TSaveWizzard::showEvent(QShowEvent* event) {
  TWizardDialog::showEvent(event);
  // Label3 sits above Label2 on the form, so the description reads the explanation and then the
  // question in their on-screen order.
  AnnounceQuestion(Label2->text(), Label3->text() + '\n' + Label2->text());
}
