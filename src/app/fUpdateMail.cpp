/*
 * Builds the closing question about update information and settles its answer. Prepare picks the
 * variant, stores the settings folder and language, and clears the box. Yes opens the update page
 * and No only closes; in the plain variant both count the answer through UpdatePrompt. Every way
 * of closing passes through done, which calls WriteToday on the prompt when the box is ticked and
 * a settings folder is known.
 */
#include "app/fUpdateMail.h"

#include <QCheckBox>
#include <QLabel>

#include "app/Branding.h"
#include "app/fSupport.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"

TUpdateMailForm* UpdateMailForm() { return LongLivedForm<TUpdateMailForm>(); }

TUpdateMailForm::TUpdateMailForm() : TFrameDialog(QStringLiteral("fUpdateMail")) {
  setObjectName(QStringLiteral("UpdateMailForm"));
  resize(440, 290);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 440, 290);
  Image1 = NewComponent<QLabel>(this, "Image1", 0, 0, 440, 50);
  Image1->setScaledContents(true);
  Label2 = NewComponent<QLabel>(this, "Label2", 24, 62, 392, 24);
  SetBold(Label2);
  Label1 = NewComponent<QLabel>(this, "Label1", 24, 94, 392, 40);
  Label1->setWordWrap(true);
  AndereEMailLabel = NewComponent<QLabel>(this, "AndereEMailLabel", 24, 140, 392, 20);
  AndereEMailLabel2 = NewComponent<QLabel>(this, "AndereEMailLabel2", 24, 162, 392, 20);
  FensterNichtMehrAnreigenCheckBox = NewComponent<QCheckBox>(this, "FensterNichtMehrAnreigenCheckBox", 24, 196, 392, 20);
  SaveBitBtn = NewComponent<TBitBtnNew>(this, "SaveBitBtn", 216, 240, 96, 28);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 320, 240, 96, 28);
  CDROMBitBtn->setGeometry(24, 240, 120, 28);
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &TUpdateMailForm::SaveBitBtnClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TUpdateMailForm::AbortBitBtnClick);
  AddFrameGradient(JvGradient1);
  SetHeaderPicture(Image1);
  FinishCreation();
}

// Language 1 takes the German site; every other index, including out-of-range ones, takes the
// international site. The same path is appended to either.
QString TUpdateMailForm::UpdateInfoPage(int languageIndex) {
  return (languageIndex == 1 ? MakerSiteGerman() : MakerSiteInternational()) +
         QStringLiteral("/register/update-infos.php?p=brivona");
}

void TUpdateMailForm::Prepare(UpdatePromptKind kind, const QString& settingsDir, int languageIndex) {
  settingsDir_ = settingsDir;
  languageIndex_ = languageIndex;
  const bool mail = kind == UpdatePromptKind::MailVariant;
  AndereEMailLabel->setVisible(mail);
  AndereEMailLabel2->setVisible(mail);
  // The e-mail variant's answer is not counted: its box is hidden.
  FensterNichtMehrAnreigenCheckBox->setVisible(!mail);
  // Unticked at each showing, so a tick from an earlier showing does not reach done; in the e-mail
  // variant the box stays hidden and unticked, so done never writes.
  FensterNichtMehrAnreigenCheckBox->setChecked(false);
}

void TUpdateMailForm::SaveBitBtnClick() {
  OpenHelpPage(UpdateInfoPage(languageIndex_), this);
  // The kind is not stored, so the box's hidden state tells the variants apart here. The answer is
  // counted whether or not the page could be opened.
  if (!FensterNichtMehrAnreigenCheckBox->isHidden()) UpdatePrompt(settingsDir_).CountUpdateMailAnswer();
  // Yes closes with 6 and No with 7; the caller tells the answers apart by these results.
  done(6);
}

void TUpdateMailForm::AbortBitBtnClick() {
  if (!FensterNichtMehrAnreigenCheckBox->isHidden()) UpdatePrompt(settingsDir_).CountUpdateMailAnswer();
  done(7);
}

void TUpdateMailForm::done(int result) {
  // Runs for Yes, No and any other close such as Esc, since QDialog's reject also ends in done, so
  // a ticked box counts however the dialog ends. An empty settings folder skips the write.
  if (FensterNichtMehrAnreigenCheckBox->isChecked() && !settingsDir_.isEmpty()) UpdatePrompt(settingsDir_).WriteToday();
  TFrameDialog::done(result);
}
