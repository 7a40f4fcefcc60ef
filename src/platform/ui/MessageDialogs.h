#pragma once
// Every message box of the program goes through here. Titles and button captions follow the
// system's language (DialogLanguage), the message text comes from the caller. Results keep the
// classic numbers: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No, 8 All, 9 No to all.

#include <QList>
#include <QString>
#include <functional>

class QWidget;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };

enum ModalResult {
  mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
  mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10
};

// Shows a modal message box and returns the modal result of the button chosen.
int MessageDlg(const QString& message, TMsgDlgType type, const QList<TMsgDlgBtn>& buttons,
               QWidget* parent = nullptr);
// The plain message box: no title, one OK button.
void ShowMessage(const QString& message, QWidget* parent = nullptr);

// Tests answer message boxes without a window: while a responder is set, it receives every
// request instead of the user and its return value is the modal result.
struct MessageDialogRequest {
  QString message;
  TMsgDlgType type;
  QList<TMsgDlgBtn> buttons;
};
using MessageDialogResponder = std::function<int(const MessageDialogRequest&)>;
void SetMessageDialogResponder(MessageDialogResponder responder);
