#include "editor/fWizardSave.h"

#include <QLabel>

#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"

TSaveWizzard* SaveWizzard() { return LongLivedForm<TSaveWizzard>(); }

TSaveWizzard::TSaveWizzard() : TFrameDialog(QStringLiteral("fWizardSave")) {
  setObjectName(QStringLiteral("SaveWizzard"));
  setFixedSize(440, 230);
  JvGradient1 = new TGradientPanel(this);
  JvGradient1->setObjectName(QStringLiteral("JvGradient1"));
  JvGradient1->setGeometry(0, 0, 440, 110);
  AddFrameGradient(JvGradient1);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(10, 10, 90, 90);
  Image1->setScaledContents(true);
  SetHeaderPicture(Image1);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(115, 16, 310, 22);
  QFont bold = Label1->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  Label1->setFont(bold);
  Label3 = new QLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setGeometry(115, 46, 310, 40);
  Label3->setWordWrap(true);
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(115, 124, 310, 22);
  SaveBitBtn = new TBitBtnNew(this);
  SaveBitBtn->setObjectName(QStringLiteral("SaveBitBtn"));
  SaveBitBtn->setGeometry(115, 176, 145, 34);
  AbortBitBtn = new TBitBtnNew(this);
  AbortBitBtn->setObjectName(QStringLiteral("AbortBitBtn"));
  AbortBitBtn->setGeometry(280, 176, 145, 34);
  CDROMBitBtn->setGeometry(10, 176, 90, 34);
  connect(SaveBitBtn, &QPushButton::clicked, this, &TSaveWizzard::OkClick);
  connect(AbortBitBtn, &QPushButton::clicked, this, &TSaveWizzard::CancelClick);
  FinishCreation();
}
