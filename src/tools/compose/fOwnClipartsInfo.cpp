/*
 * Builds the note dialog about importing own cliparts and records the "do not show again" choice.
 * Both buttons first call RememberNoOwnClipartsInfo and then close with their own result, while
 * NoteSuppressed lets the caller test for the marker before showing the note. The title is set
 * again at each showing.
 */
#include "tools/compose/fOwnClipartsInfo.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>

#include "app/AppContext.h"
#include "platform/os/TextFiles.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {
constexpr int kWidth = 480;
constexpr int kHeight = 330;

// Each note label spans the dialog's width less a 16-pixel margin on each side, and wraps long
// text.
QLabel* NoteLabel(QWidget* parent, const char* name, int top, int height) {
  auto* label = NewComponent<QLabel>(parent, name, 16, top, kWidth - 32, height);
  label->setWordWrap(true);
  return label;
}
}  // namespace

TOwnClipartsInfoForm::TOwnClipartsInfoForm() : TFrameDialog(QStringLiteral("fOwnClipartsInfo")) {
  setObjectName(QStringLiteral("OwnClipartsInfoForm"));
  setFixedSize(kWidth, kHeight);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, kWidth, kHeight);
  AddFrameGradient(JvGradient1);
  Label1 = NoteLabel(this, "Label1", 12, 24);
  SetBold(Label1);
  Label2 = NoteLabel(this, "Label2", 38, 24);
  SetBold(Label2);
  Label3 = NoteLabel(this, "Label3", 68, 56);
  Label4 = NoteLabel(this, "Label4", 126, 40);
  Label5 = NoteLabel(this, "Label5", 170, 56);
  CheckBox1 = NewComponent<QCheckBox>(this, "CheckBox1", 16, 236, kWidth - 32, 24);
  WeiterBtBtn = NewComponent<TBitBtnNew>(this, "WeiterBtBtn", kWidth - 290, 280, 130, 30);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", kWidth - 146, 280, 130, 30);
  CDROMBitBtn->setGeometry(16, 280, 130, 30);
  // The frame's CDROM button is placed but not shown in this dialog.
  CDROMBitBtn->hide();
  connect(WeiterBtBtn, &QAbstractButton::clicked, this, &TOwnClipartsInfoForm::WeiterBtBtnClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TOwnClipartsInfoForm::AbortBitBtnClick);
  // Esc closes with 3; Enter has no meaning of its own.
  SetFrameKeys(true, false);
  KeepFixedTitle(true);
  FinishCreation();
}

bool TOwnClipartsInfoForm::NoteSuppressed() {
  // Only the marker file's existence counts; its contents are never read.
  return QFileInfo::exists(AppContext().SettingsDir + QLatin1String(kNoOwnClipartsInfoMarker));
}

void TOwnClipartsInfoForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  // The application title is used when one is set; otherwise the frame's product title is used.
  setWindowTitle(AppContext().ApplicationTitle.isEmpty() ? CurrentDialogFrameValues().ProductTitle
                                                         : AppContext().ApplicationTitle);
}

void TOwnClipartsInfoForm::RememberNoOwnClipartsInfo() {
  // Only a checked box writes the marker; an unchecked box leaves an existing marker in place.
  if (CheckBox1->isChecked()) CreateMarkerFile(AppContext().SettingsDir + QLatin1String(kNoOwnClipartsInfoMarker));
}

void TOwnClipartsInfoForm::WeiterBtBtnClick() {
  RememberNoOwnClipartsInfo();
  // The base class is named explicitly: OkClick is overridden to call this handler, so an
  // unqualified call would loop back here.
  TFrameDialog::OkClick();
}

void TOwnClipartsInfoForm::AbortBitBtnClick() {
  RememberNoOwnClipartsInfo();
  // Closes with result 2, which is distinct from Esc's 3.
  done(2);
}

// Returns the single form kept for the run, so the checkbox state carries over between uses.
TOwnClipartsInfoForm* OwnClipartsInfoForm() { return LongLivedForm<TOwnClipartsInfoForm>(); }
