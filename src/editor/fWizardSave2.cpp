#include "editor/fWizardSave2.h"

#include <QCheckBox>
#include <QLabel>

#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"

TSaveWizzard2* SaveWizzard2() { return LongLivedForm<TSaveWizzard2>(); }

TSaveWizzard2::TSaveWizzard2() : TFrameDialog(QStringLiteral("fWizardSave2")) {
  setObjectName(QStringLiteral("SaveWizzard2"));
  setFixedSize(460, 250);
  JvGradient1 = new TGradientPanel(this);
  JvGradient1->setObjectName(QStringLiteral("JvGradient1"));
  JvGradient1->setGeometry(0, 0, 460, 250);
  AddFrameGradient(JvGradient1);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(10, 10, 90, 90);
  Image1->setScaledContents(true);
  SetHeaderPicture(Image1);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(115, 16, 330, 22);
  QFont bold = Label1->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  Label1->setFont(bold);
  InfoLabel = new QLabel(this);
  InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
  InfoLabel->setGeometry(115, 46, 330, 100);
  InfoLabel->setWordWrap(true);
  InfoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  AskForSaveCheckBox = new QCheckBox(this);
  AskForSaveCheckBox->setObjectName(QStringLiteral("AskForSaveCheckBox"));
  AskForSaveCheckBox->setGeometry(115, 154, 330, 22);
  SaveBitBtn = new TBitBtnNew(this);
  SaveBitBtn->setObjectName(QStringLiteral("SaveBitBtn"));
  SaveBitBtn->setGeometry(115, 196, 150, 34);
  AbortBitBtn = new TBitBtnNew(this);
  AbortBitBtn->setObjectName(QStringLiteral("AbortBitBtn"));
  AbortBitBtn->setGeometry(285, 196, 150, 34);
  CDROMBitBtn->setGeometry(10, 196, 90, 34);
  connect(SaveBitBtn, &QPushButton::clicked, this, &TSaveWizzard2::OkClick);
  connect(AbortBitBtn, &QPushButton::clicked, this, &TSaveWizzard2::CancelClick);
  connect(AskForSaveCheckBox, &QCheckBox::clicked, this, [this](bool checked) {
    if (OnAskForSaveChanged) OnAskForSaveChanged(!checked);
  });
  FinishCreation();
}

void TSaveWizzard2::showEvent(QShowEvent* event) {
  AskForSaveCheckBox->setChecked(false);
  TFrameDialog::showEvent(event);
}
