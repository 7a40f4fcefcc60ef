// Printing and mail from the editor: the print command's road chooser, the ribbon's print and
// album buttons, the mail commands, and the direct print of the picture on show.

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "app/AppContext.h"
#include "platform/ui/WaitCursor.h"
#include "editor/fBildModul.h"
#include "platform/os/MailClient.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/TLEADImage.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/MessageDialogs.h"
#include "printing/DirectPrint.h"
#include "printing/calendar/fKalenderModulForm.h"
#include "printing/fPrintModul.h"
#include "printing/fQRBildMFormStarschnitt.h"
#include "printing/fQRBildMFormStarschnittLetterUS.h"
#include "printing/fStarSchnitt.h"
#include "printing/fSelectPrintMode.h"

namespace {

// An X window manager takes a window off the screen some time after it was asked to minimise it.
// The window is brought back only once it has: asked back before, the window manager would
// carry out the late minimising after the return and leave the window minimised. Waits a moment
// at most (a desktop may not minimise at all); the user's input waits meanwhile.
void WaitUntilOffTheScreen(QWidget* window) {
  QWindow* handle = window->windowHandle();
  // Returns at once unless a native window exists and the platform is X11 ("xcb"); on any other
  // platform there is nothing to wait for.
  if (!handle || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  const QDeadlineTimer deadline(2000);
  QEventLoop loop;
  QTimer look;
  look.setInterval(10);
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    // Checked every 10 ms: the loop ends at the first check that finds the window no longer
    // exposed, or once the 2000 ms deadline has passed, so the wait never exceeds about two
    // seconds.
    if (!handle->isExposed() || deadline.hasExpired()) loop.quit();
  });
  look.start();
  // Timers and painting go on while the loop runs; clicks and keys stay queued until it ends.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

void TBildModulForm::PrintSpeedButtonClick() {
  ShowCommandPanels();
  TSelectPrintModeForm form(this);
  Dialogs.Exec(&form);
  // Closing the chooser without a choice does nothing. Every road except e-mail asks the inch
  // question first, so the road it starts uses the current inch setting.
  if (!form.ModeChosen) return;
  switch (form.PrintModeCode) {
    case TSelectPrintModeForm::kDirectPrint:
      AskInchQuestion();
      PrintCurrentPicture();
      break;
    case TSelectPrintModeForm::kPictures:
      AskInchQuestion();
      StartPrintModule(0);
      break;
    case TSelectPrintModeForm::kAlbum:
      AskInchQuestion();
      StartPrintModule(1);
      break;
    case TSelectPrintModeForm::kPoster:
      AskInchQuestion();
      MainMenuStarschnittdrucken1Click();
      break;
    case TSelectPrintModeForm::kCalendar:
      AskInchQuestion();
      MainMenuKalenerdrucken1Click();
      break;
    case TSelectPrintModeForm::kEmail:
      // Mode 2 of the print module is the mail road; 0 is pictures and 1 is the album, as the
      // ribbon buttons below also use.
      StartPrintModule(2);
      break;
    default:
      break;
  }
}

void TBildModulForm::dxBarLargeButtonPrintNormalClick() {
  AskInchQuestion();
  StartPrintModule(0);
}

void TBildModulForm::dxBarLargeButtonPrintFotoalbumClick() {
  AskInchQuestion();
  StartPrintModule(1);
}

void TBildModulForm::BilderperEMailversenden1Click() { StartPrintModule(2); }

void TBildModulForm::dxBarLargeButtonKalenderClick() {
  AskInchQuestion();
  MainMenuKalenerdrucken1Click();
}

void TBildModulForm::dxBarLargeButtonStartschittClick() {
  AskInchQuestion();
  MainMenuStarschnittdrucken1Click();
}

void TBildModulForm::AskInchQuestion() {
  int mode = 0;
  // The question is asked only for language index 2 and only if the dialog hook is set. Otherwise
  // mode stays 0, so InchMode is reset to false on every call rather than keeping an earlier
  // answer.
  if (AppContext().LanguageIndex == 2 && Dialogs.AskInchMode) Dialogs.AskInchMode(mode);
  InchMode = mode == 1;
}

// Builds one "thumbPath|displayName" line per list row, in list order. Working names are appended
// in the same order, so entry i of both lists belongs to row i. An empty list gives empty results,
// and the names are appended without clearing what the caller passed in.
QStringList TBildModulForm::PrintEntryList(QStringList* workingNames) const {
  QStringList lines;
  for (int i = 0; i < FileListBox->Count(); ++i) {
    const PictureRow row = RowAt(i);
    lines << row.thumbPath + QLatin1Char('|') + row.displayName;
    if (workingNames) *workingNames << row.workingName;
  }
  return lines;
}

void TBildModulForm::StartPrintModule(int mode) {
  ShowCommandPanels();
  TPrintModulForm form(this);
  if (AppContext().BigFont) {
    QFont f = form.font();
    f.setPointSize(9);
    f.setBold(true);
    form.setFont(f);
  }
  form.EntryList = PrintEntryList(&form.EntryWorkingNames);
  form.InchMode = InchMode ? 1 : 0;
  // The second argument is true for pictures and album and false only for mail.
  form.SetUpModule(uint8_t(mode), mode != 2, session_.WorkDir(), AppContext().Branding.ProductTitle,
                   AppContext().Branding.GradientDesign, AppContext().Branding.DesignStartColor,
                   AppContext().Branding.DesignEndColor, AppContext().LanguageIndex);
  Dialogs.Exec(&form);
  // Only a prepared mail is handed to the mail client; leaving the module sends nothing.
  if (mode != 2 || !form.MailPrepared) return;
  form.PrepareQuickMail(true);
  // The editor is minimised while the mail client takes over. It is restored maximised afterwards
  // whether or not sending worked; a failure is then reported with the module's own text.
  showMinimized();
  WaitUntilOffTheScreen(this);
  const MailResult sent = SendMail(form.AFQuickMail2);
  showMaximized();
  if (!sent.ok()) ShowMessage(form.MailFailureText(sent), this);
}

void TBildModulForm::PrintCurrentPicture() {
  // With no picture on show, nothing is printed and no message appears.
  if (!ViewLEADImage->HasBitmap()) return;
  const QString file = session_.WorkDir() + QStringLiteral("PrintImageEn.jpg");
  TQuickRep report;
  bool ready = false;
  {
    WaitCursor wait;
    // The report is built only if the JPEG was written (status 1), because of the &&. Each run
    // overwrites the same file in the working folder, and either failure shows the file failure
    // text for that path.
    ready = ViewLEADImage->Save(file, 23, 24, 4) == 1 && BuildDirectPrintReport(report, file, InchMode ? 1 : 0);
  }
  if (!ready) {
    ShowMessage(FileFailureText(file), this);
    return;
  }
  report.StartColor = AppContext().Branding.DesignStartColor;
  report.EndColor = AppContext().Branding.DesignEndColor;
  report.Language = AppContext().LanguageIndex;
  Dialogs.ShowReport(report);
}

void TBildModulForm::MainMenuStarschnittdrucken1Click() {
  TStarschnittForm form(this);
  if (AppContext().BigFont) {
    QFont f = form.font();
    f.setPointSize(10);
    f.setBold(true);
    form.setFont(f);
  }
  form.InchMode = InchMode ? 1 : 0;
  form.SetPicture(ViewLEADImage->Bitmap());
  // A poster prints only when the dialog returns 1 and at least one tile was chosen.
  if (Dialogs.Exec(&form) != 1 || form.TileList.isEmpty()) return;
  std::unique_ptr<TPosterTemplate> poster;
  // Inch mode picks the US Letter template; otherwise the default poster template is used.
  if (InchMode) poster = std::make_unique<TQRListStarschnittFormLetterUS>();
  else poster = std::make_unique<TQRListStarschnittForm>();
  poster->ProductTitle = AppContext().Branding.ProductTitle;
  poster->TileList = form.TileList;
  poster->Report.StartColor = AppContext().Branding.DesignStartColor;
  poster->Report.EndColor = AppContext().Branding.DesignEndColor;
  poster->Report.Language = AppContext().LanguageIndex;
  Dialogs.ShowReport(poster->Report);
}

void TBildModulForm::MainMenuKalenerdrucken1Click() {
  // A calendar needs at least 12 pictures in the list: with 11 or fewer, message 118 is shown and
  // the module never opens.
  if (FileListBox->Count() <= 11) {
    MessageDlg(MessageText(EditorIds(118)), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, this);
    return;
  }
  TKalenderModulForm form(this);
  if (AppContext().BigFont) {
    QFont f = form.font();
    f.setPointSize(9);
    f.setBold(true);
    form.setFont(f);
  }
  form.HeadlineLabel->setText(EditorIds(42));
  // The same entry lines and working names as the print module, built by PrintEntryList.
  form.EntryList = PrintEntryList(&form.EntryWorkingNames);
  form.InchMode = InchMode ? 1 : 0;
  form.SetUpModule(session_.WorkDir(), AppContext().Branding.ProductTitle, AppContext().Branding.GradientDesign,
                   AppContext().Branding.DesignStartColor, AppContext().Branding.DesignEndColor,
                   AppContext().LanguageIndex);
  Dialogs.Exec(&form);
}
