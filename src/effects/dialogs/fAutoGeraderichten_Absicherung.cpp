/*
 * Builds and runs the warning dialog shown before the automatic straightening: a white panel with
 * a warning icon and text labels, a tick box and two buttons. CheckBox1Click enables "Weiter" only
 * while the box is ticked. showEvent calls it too, so the button matches the box on every showing.
 * The box is unticked only in the constructor. "Weiter" closes through the base OkClick, while
 * "Abbrechen" clears ExpertResultReady and closes with 3. Enter and Esc go to the same handlers as
 * the buttons.
 */
#include "effects/dialogs/fAutoGeraderichten_Absicherung.h"

#include "app/AppContext.h"
#include "app/DesignSettings.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"

#include <QCheckBox>
#include <QLabel>
#include <QStyle>

TAbsicherungAutoGeradeForm* AbsicherungAutoGeradeForm() { return LongLivedForm<TAbsicherungAutoGeradeForm>(); }

namespace {

// Every text label starts at x = 96, to the right of the 64-pixel icon at 16, and is 580 wide,
// word-wrapped and top-aligned.
QLabel* TextLabel(QWidget* parent, const char* name, int top, int height, bool bold = false) {
  auto* label = NewComponent<QLabel>(parent, name, 96, top, 580, height);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (bold) SetBold(label);
  return label;
}

}  // namespace

TAbsicherungAutoGeradeForm::TAbsicherungAutoGeradeForm()
    : TFrameDialog(QStringLiteral("fAutoGeraderichten_Absicherung")) {
  setObjectName(QStringLiteral("AbsicherungAutoGeradeForm"));
  // This is a tool window whose title bar shows only a title and a close button.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(714, 565);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 714, 565);
  Panel1 = NewComponent<QFrame>(this, "Panel1", 12, 12, 690, 484);
  // Panel1 is created as a QFrame but stored as a QWidget, hence the cast.
  static_cast<QFrame*>(Panel1)->setFrameShape(QFrame::StyledPanel);
  // Without automatic filling the white window colour below would not be painted.
  Panel1->setAutoFillBackground(true);
  QPalette white = Panel1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel1->setPalette(white);
  Image1 = NewComponent<QLabel>(Panel1, "Image1", 16, 16, 64, 64);
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(64, 64));
  TopLabel = TextLabel(Panel1, "TopLabel", 16, 30, true);
  QFont big = TopLabel->font();
  // The heading is 6 points larger than the label's own font.
  big.setPointSize(big.pointSize() + 6);
  TopLabel->setFont(big);
  Label1 = TextLabel(Panel1, "Label1", 54, 22, true);
  QPalette red = Label1->palette();
  red.setColor(QPalette::WindowText, QColor(192, 0, 0));
  Label1->setPalette(red);
  Label2 = TextLabel(Panel1, "Label2", 80, 44, true);
  Label3 = TextLabel(Panel1, "Label3", 134, 82);
  LblFolder = TextLabel(Panel1, "LblFolder", 222, 100);
  Label4 = TextLabel(Panel1, "Label4", 328, 64);
  Label5 = TextLabel(Panel1, "Label5", 398, 64, true);
  CheckBox1 = NewComponent<QCheckBox>(this, "CheckBox1", 24, 512, 340, 24);
  SetBold(CheckBox1);
  DeleteBtBtn = NewComponent<TBitBtnNew>(this, "DeleteBtBtn", 494, 520, 100, 30);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 602, 520, 100, 30);
  CDROMBitBtn->setGeometry(370, 520, 110, 30);
  // Only the constructor unticks the box, so a tick given once lasts for every later showing.
  CheckBox1->setChecked(false);  // once, for the whole run

  connect(CheckBox1, &QAbstractButton::clicked, this, &TAbsicherungAutoGeradeForm::CheckBox1Click);
  connect(DeleteBtBtn, &QAbstractButton::clicked, this, &TAbsicherungAutoGeradeForm::DeleteBtBtnClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TAbsicherungAutoGeradeForm::AbortBitBtnClick);
  // The close button stays visible but does not close the dialog.
  RefuseTitleBarClose(true);
  AddFrameGradient(JvGradient1);
  FinishCreation();
}

void TAbsicherungAutoGeradeForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  // This brings "Weiter" into line with the box, which keeps its state between showings.
  CheckBox1Click();
  if (!AppContext().ApplicationTitle.isEmpty()) setWindowTitle(AppContext().ApplicationTitle);
  JvGradient1->SetColors(ExpertGradientStartColor(), ExpertGradientEndColor());
  JvGradient1->show();
}

void TAbsicherungAutoGeradeForm::CheckBox1Click() { DeleteBtBtn->setEnabled(CheckBox1->isChecked()); }

void TAbsicherungAutoGeradeForm::DeleteBtBtnClick() {
  // Enter also reaches this through OkClick, so without the tick nothing happens.
  if (DeleteBtBtn->isEnabled()) TFrameDialog::OkClick();
}

void TAbsicherungAutoGeradeForm::AbortBitBtnClick() {
  // The result is withdrawn before closing, so the caller cannot read a stale one.
  AppContext().ExpertResultReady = false;
  done(3);
}

void TAbsicherungAutoGeradeForm::OkClick() { DeleteBtBtnClick(); }

void TAbsicherungAutoGeradeForm::CancelClick() { AbortBitBtnClick(); }
