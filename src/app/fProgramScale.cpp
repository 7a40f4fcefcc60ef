#include "app/fProgramScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "app/DesignSettings.h"
#include "app/StartUp.h"
#include "app/fAm.h"
#include "editor/fBildModul.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

TProgramScaleForm* ProgramScaleForm() { return LongLivedForm<TProgramScaleForm>(); }

TProgramScaleForm::TProgramScaleForm() : TFrameDialog(QStringLiteral("fProgramScale")) {
  setObjectName(QStringLiteral("ProgramScaleForm"));
  resize(360, 250);
  JvGradient1 = new TGradientPanel(this);
  JvGradient1->setObjectName(QStringLiteral("JvGradient1"));
  JvGradient1->setGeometry(0, 0, 360, 250);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(0, 0, 360, 46);
  Image1->setScaledContents(true);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(16, 58, 328, 20);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  AutomaticCheckBox = new QCheckBox(this);
  AutomaticCheckBox->setObjectName(QStringLiteral("AutomaticCheckBox"));
  AutomaticCheckBox->setGeometry(16, 92, 220, 20);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setGeometry(16, 124, 100, 24);
  for (int percent = 100; percent <= 200; percent += 10) ComboBox1->addItem(QStringLiteral("%1%").arg(percent));
  ScaleLabel = new QLabel(this);
  ScaleLabel->setObjectName(QStringLiteral("ScaleLabel"));
  ScaleLabel->setGeometry(132, 120, 120, 30);
  QFont big = ScaleLabel->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  ScaleLabel->setFont(big);
  SaveBitBtn = new TBitBtnNew(this);
  SaveBitBtn->setObjectName(QStringLiteral("SaveBitBtn"));
  SaveBitBtn->setGeometry(150, 210, 96, 26);
  AbortBitBtn = new TBitBtnNew(this);
  AbortBitBtn->setObjectName(QStringLiteral("AbortBitBtn"));
  AbortBitBtn->setGeometry(254, 210, 96, 26);
  CDROMBitBtn->setGeometry(16, 210, 120, 26);

  connect(AutomaticCheckBox, &QCheckBox::clicked, this, &TProgramScaleForm::AutomaticCheckBoxClick);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TProgramScaleForm::ComboBox1Change);
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &TProgramScaleForm::OkClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TProgramScaleForm::CancelClick);

  AddFrameGradient(JvGradient1);
  SetHeaderPicture(Image1);
  RefuseTitleBarClose(true);
  FinishCreation();
}

int TProgramScaleForm::AutomaticPercent() const {
  ScaleSettingValues automatic;
  automatic.AutoScale = true;
  return ComputeScalePercent(automatic, ScreenHeight > 0 ? ScreenHeight : PrimaryScreenHeight());
}

int TProgramScaleForm::SelectedPercent() const {
  QString text = ComboBox1->currentText();
  text.remove('%');
  text.remove(' ');
  return text.toInt();
}

void TProgramScaleForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  TBildModulForm* editor = BildModulForm();
  AutomaticCheckBox->setChecked(editor->AutoScale);
  AutomaticCheckBoxClick();
  const int index = ComboBox1->findText(QStringLiteral("%1%").arg(editor->ScaleSetting));
  {
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->setCurrentIndex(index >= 0 ? index : 0);
  }
  ScaleLabel->setText(QStringLiteral("%1%").arg(editor->ScalePercent));
}

void TProgramScaleForm::AutomaticCheckBoxClick() {
  const bool automatic = AutomaticCheckBox->isChecked();
  ComboBox1->setVisible(!automatic);
  ScaleLabel->setText(QStringLiteral("%1%").arg(automatic ? AutomaticPercent() : SelectedPercent()));
}

void TProgramScaleForm::ComboBox1Change() { ScaleLabel->setText(QStringLiteral("%1%").arg(SelectedPercent())); }

void TProgramScaleForm::OkClick() {
  if (MessageDlg(Ids(0), TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, this) != mrYes) return;
  const QString settingsDir = Am()->SettingsDir;
  const bool written = AutomaticCheckBox->isChecked() ? RemoveScaleSetting(settingsDir)
                                                      : WriteScaleSetting(settingsDir, SelectedPercent());
  if (!written) {
    // Nothing changed: say so and keep the program running.
    MessageDlg(Ids(1) + QStringLiteral("\n") + settingsDir + QStringLiteral("scale.ini"), TMsgDlgType::mtError,
               {TMsgDlgBtn::mbOK}, this);
    return;
  }
  done(1);
  EndProgramNow();
}

void TProgramScaleForm::CancelClick() { done(2); }
