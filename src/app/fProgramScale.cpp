/*
 * Builds the interface-scale dialog, with a check box for automatic scaling, a combo box of fixed
 * percentages in steps of 10 and a large label showing a percent. showEvent fills the controls
 * from AppContext and sets the label to the percent in use. After that, the check box and the
 * combo box show in the label what they would give. OkClick, once the user agrees to end, writes
 * the chosen percent or removes the stored setting for automatic, then closes and ends the
 * program. Cancel closes with result 2.
 */
#include "app/fProgramScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "app/DesignSettings.h"
#include "app/StartUp.h"
#include "app/fAm.h"
#include "app/AppContext.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

TProgramScaleForm* ProgramScaleForm() { return LongLivedForm<TProgramScaleForm>(); }

TProgramScaleForm::TProgramScaleForm() : TFrameDialog(QStringLiteral("fProgramScale")) {
  setObjectName(QStringLiteral("ProgramScaleForm"));
  resize(360, 250);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 360, 250);
  Image1 = NewComponent<QLabel>(this, "Image1", 0, 0, 360, 46);
  Image1->setScaledContents(true);
  Label1 = NewComponent<QLabel>(this, "Label1", 16, 58, 328, 20);
  SetBold(Label1);
  AutomaticCheckBox = NewComponent<QCheckBox>(this, "AutomaticCheckBox", 16, 92, 220, 20);
  ComboBox1 = NewComponent<QComboBox>(this, "ComboBox1", 16, 124, 100, 24);
  // Texts such as "120%", from kMinScaleSetting to kMaxScaleSetting in steps of 10;
  // SelectedPercent parses them back.
  for (int percent = kMinScaleSetting; percent <= kMaxScaleSetting; percent += 10) ComboBox1->addItem(QStringLiteral("%1%").arg(percent));
  ScaleLabel = NewComponent<QLabel>(this, "ScaleLabel", 132, 120, 120, 30);
  QFont big = ScaleLabel->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  ScaleLabel->setFont(big);
  SaveBitBtn = NewComponent<TBitBtnNew>(this, "SaveBitBtn", 150, 210, 96, 26);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 254, 210, 96, 26);
  CDROMBitBtn->setGeometry(16, 210, 120, 26);

  connect(AutomaticCheckBox, &QCheckBox::clicked, this, &TProgramScaleForm::AutomaticCheckBoxClick);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TProgramScaleForm::ComboBox1Change);
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &TProgramScaleForm::OkClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TProgramScaleForm::CancelClick);

  AddFrameGradient(JvGradient1);
  SetHeaderPicture(Image1);
  KeepOnGround(AutomaticCheckBox);
  RefuseTitleBarClose(true);
  FinishCreation();
}

int TProgramScaleForm::AutomaticPercent() const {
  ScaleSettingValues automatic;
  automatic.AutoScale = true;
  // Default settings with only AutoScale on, worked out for ScreenHeight when it is set and for
  // the primary screen otherwise.
  return ComputeScalePercent(automatic, ScreenHeight > 0 ? ScreenHeight : PrimaryScreenHeight());
}

int TProgramScaleForm::SelectedPercent() const {
  QString text = ComboBox1->currentText();
  text.remove('%');
  text.remove(' ');
  // "120%" becomes "120", giving 120; text that isn't a number, such as an empty combo box, gives
  // 0.
  return text.toInt();
}

void TProgramScaleForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  const TAppContext& context = AppContext();
  AutomaticCheckBox->setChecked(context.AutoScale);
  // setChecked emits no clicked signal, so the handler is called directly to set the combo box's
  // visibility and a first label value.
  AutomaticCheckBoxClick();
  // A stored value that isn't in the list falls back to the first entry.
  const int index = ComboBox1->findText(QStringLiteral("%1%").arg(context.ScaleSetting));
  {
    // Blocked so the index change does not put the selected percent into the label; the label is
    // set below.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->setCurrentIndex(index >= 0 ? index : 0);
  }
  // The label ends on the percent actually in use, which can differ from what the controls would
  // give.
  ScaleLabel->setText(QStringLiteral("%1%").arg(context.ScalePercent));
}

void TProgramScaleForm::AutomaticCheckBoxClick() {
  const bool automatic = AutomaticCheckBox->isChecked();
  ComboBox1->setVisible(!automatic);
  // Automatic shows the computed value; otherwise the combo box's percent.
  ScaleLabel->setText(QStringLiteral("%1%").arg(automatic ? AutomaticPercent() : SelectedPercent()));
}

void TProgramScaleForm::ComboBox1Change() { ScaleLabel->setText(QStringLiteral("%1%").arg(SelectedPercent())); }

void TProgramScaleForm::OkClick() {
  const CommitScope commit = BeginCommit();
  if (!commit) return;
  if (MessageDlg(MessageText(Ids(0)), TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, this) != mrYes) return;
  // Changes to the pictures are saved or given up first; a question left open is a No.
  if (!SessionMayEnd()) return;
  const QString settingsDir = Am()->SettingsDir;
  // Automatic means no stored value, so the setting is removed; otherwise the chosen percent is
  // written.
  const bool written = AutomaticCheckBox->isChecked() ? RemoveScaleSetting(settingsDir)
                                                      : WriteScaleSetting(settingsDir, SelectedPercent());
  if (!written) {
    // Nothing changed: say so and keep the program running.
    MessageDlg(MessageText(Ids(1)) + QStringLiteral("\n") + settingsDir + QStringLiteral("scale.ini"), TMsgDlgType::mtError,
               {TMsgDlgBtn::mbOK}, this);
    return;
  }
  done(1);
  // Reached only after the setting was written or removed.
  EndProgramNow();
}

void TProgramScaleForm::CancelClick() { done(2); }
