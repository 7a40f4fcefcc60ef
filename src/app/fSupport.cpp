/*
 * Builds the support dialog, with buttons for the introduction videos, the manual and the contact
 * page, and a selectable label with the support mail address. ContactPage and ManualPath turn an
 * interface language into a web address or a file path, and OpenHelpPage opens either one. If
 * opening fails, OpenHelpPage shows a message with the address and returns false. showEvent moves
 * or hides the buttons on the first showing only, and on every showing refreshes the contact
 * button, the gradient and the mail text.
 */
#include "app/fSupport.h"

#include <QLabel>

#include "app/AppContext.h"
#include "app/Branding.h"
#include "app/fDemoVideos.h"
#include "platform/os/HDV_Execute.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

// Indexed by LanguageRow, so the order must follow languages 1 ... 5.
const char* const kHelpFolders[] = {"help_GR/", "help_EN/", "help_ES/", "help_IT/", "help_FR/"};
// The contact page's language numbers, by interface language.
const int kContactLanguage[] = {0, 1, 4, 3, 2};

// 0 ... 4 for the interface languages 1 (German) ... 5 (French).
int LanguageRow(int languageIndex) { return languageIndex >= 1 && languageIndex <= 5 ? languageIndex - 1 : 0; }

}  // namespace

TSupportForm* SupportForm() { return LongLivedForm<TSupportForm>(); }

TSupportForm::TSupportForm() : TFrameDialog(QStringLiteral("fSupport")) {
  setObjectName(QStringLiteral("SupportForm"));
  resize(400, 330);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 400, 330);
  Image1 = NewComponent<QLabel>(this, "Image1", 0, 0, 400, 50);
  Image1->setScaledContents(true);
  HeaderLabel = NewComponent<QLabel>(this, "HeaderLabel", 24, 62, 352, 24);
  SetBold(HeaderLabel);
  VideoBitBtn = NewComponent<TBitBtnNew>(this, "VideoBitBtn", 24, 100, 352, 36);
  InstructionBitBtn = NewComponent<TBitBtnNew>(this, "InstructionBitBtn", 24, 146, 352, 36);
  ContactBitBtn = NewComponent<TBitBtnNew>(this, "ContactBitBtn", 24, 192, 352, 36);
  KontaktLabel = NewComponent<QLabel>(this, "KontaktLabel", 24, 240, 352, 20);
  KontaktLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  CloseBitBtn = NewComponent<TBitBtnNew>(this, "CloseBitBtn", 280, 286, 96, 28);
  CDROMBitBtn->setGeometry(24, 286, 120, 28);

  connect(VideoBitBtn, &QAbstractButton::clicked, this, &TSupportForm::VideoBitBtnClick);
  connect(InstructionBitBtn, &QAbstractButton::clicked, this, &TSupportForm::InstructionBitBtnClick);
  connect(ContactBitBtn, &QAbstractButton::clicked, this, &TSupportForm::ContactBitBtnClick);
  // Closing gives result 2.
  connect(CloseBitBtn, &QAbstractButton::clicked, this, [this] { done(2); });
  SetCancelButton(CloseBitBtn);

  AddFrameGradient(JvGradient1);
  SetHeaderPicture(Image1);
  CentreEveryShowing(true);
  FinishCreation();
}

QString TSupportForm::ContactPage(int languageIndex) {
  // Example: language 3 (Spanish) gives row 2, then l=4; an index outside 1 ... 5 falls back to
  // row 0, German.
  return MakerSiteGerman() + QStringLiteral("/contact/m_ge_contact.php?gr=technik&l=%1&produkt=Brivona")
                                 .arg(kContactLanguage[LanguageRow(languageIndex)]);
}

QString TSupportForm::ManualPath(const QString& programDir, int languageIndex) {
  // The folder is appended directly, so programDir must end with a separator.
  return programDir + QLatin1String(kHelpFolders[LanguageRow(languageIndex)]) + QStringLiteral("help.html");
}

void TSupportForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  const TAppContext& context = AppContext();
  // The moves are done once, since repeating them would shift the buttons again on each showing.
  if (!shownOnce_) {
    shownOnce_ = true;
    // Spanish, Italian and French have no introduction videos: the two other buttons move up.
    if (context.LanguageIndex >= 3) {
      ContactBitBtn->move(InstructionBitBtn->pos());
      InstructionBitBtn->move(VideoBitBtn->pos());
      VideoBitBtn->hide();
    }
    // A second brand hides the video button but leaves the others where they are.
    if (context.SecondBrand) VideoBitBtn->hide();
  }
  // Checked on every showing: the contact button appears only for this executable name.
  ContactBitBtn->setVisible(ExeNameIs(context.ExeName, QStringLiteral("brivonastudio.exe")));
  // Its header gradient stays, also where the design has none.
  JvGradient1->SetColors(clWindow, context.Branding.DesignEndColor);
  JvGradient1->show();
  KontaktLabel->setText(Ids(1) + ' ' + context.Branding.SupportMail);
}

bool OpenHelpPage(const QString& page, QWidget* parent, const std::function<bool(const QString&)>& opener) {
  // A given opener replaces ShellOpen; true means the page was opened.
  if (opener ? opener(page) : ShellOpen(page)) return true;
  ShowMessage(LanguageDispatcher::Instance().Ids(QStringLiteral("fSupport"), 2) + '\n' + page, parent);
  return false;
}

void TSupportForm::ContactBitBtnClick() { OpenHelpPage(ContactPage(AppContext().LanguageIndex), this); }

void TSupportForm::InstructionBitBtnClick() {
  OpenHelpPage(ManualPath(AppContext().ProgramDir, AppContext().LanguageIndex), this);
}

void TSupportForm::VideoBitBtnClick() {
  TDemoVideoForm* videos = DemoVideoForm();
  // When ExecDialog is set it runs the video dialog instead of exec.
  if (ExecDialog) ExecDialog(videos);
  else videos->exec();
}
