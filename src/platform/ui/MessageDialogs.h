#pragma once
// Every message box of the program goes through here. Titles and button captions are in the
// interface language, as the message text the caller gives; the box's font takes the interface
// scale. Results keep the classic numbers: 1 OK, 2 Cancel, 3 Abort, 4 Retry,
// 5 Ignore, 6 Yes, 7 No, 8 All, 9 No to all (10 Yes to all; Help gives 0 and keeps the box open).
// Closing a box by its title bar gives 2.

#include <QList>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };

enum ModalResult {
  mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
  mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10
};

// A text of the text tables as a message shows it. The tables write their texts as captions: "&&"
// stands for one ampersand and a single "&" marks the letter a button underlines, which a message
// has none of. Every table text that becomes (part of) a message passes through here; a file name
// or an error text joined to it does not.
QString MessageText(const QString& tableText);

// Shows a modal message box and returns the modal result of the button chosen.
int MessageDlg(const QString& message, TMsgDlgType type, const QList<TMsgDlgBtn>& buttons,
               QWidget* parent = nullptr);
// The plain message box: the program's title, no icon, one OK button.
void ShowMessage(const QString& message, QWidget* parent = nullptr);

// Builds the message box without showing it; the caller shows it modally (exec) and deletes it.
// Buttons appear in the order of TMsgDlgBtn whatever order the list has. Components are named
// "Message", "Image" and after the buttons ("Yes", "No", "OK", "Cancel", "Abort", "Retry",
// "Ignore", "All", "NoToAll", "YesToAll", "Help").
QDialog* BuildMessageDialog(const QString& message, TMsgDlgType type, const QList<TMsgDlgBtn>& buttons,
                            QWidget* parent = nullptr);

// The n-th item (from 1) of a delimited text; empty beyond the items (at most 100 are scanned).
QString GetDelimitedItem(int n, const QString& text, QChar delimiter);
// Picks from "German|English|Spanish|Italian|French|" by the interface language.
QString SelectLanguageText(const QString& fiveLanguageText);
QString GetLocalizedButtonCaption(TMsgDlgBtn button);
// The window title of a type; empty for the plain box (mtCustom), which carries the program's.
QString GetLocalizedDialogCaption(TMsgDlgType type);

// Tests answer message boxes without a window: while a responder is set, it receives every
// request instead of the user and its return value is the modal result.
struct MessageDialogRequest {
  QString message;
  TMsgDlgType type;
  QList<TMsgDlgBtn> buttons;
};
using MessageDialogResponder = std::function<int(const MessageDialogRequest&)>;
void SetMessageDialogResponder(MessageDialogResponder responder);
