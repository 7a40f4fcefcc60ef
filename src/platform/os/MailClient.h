#pragma once
// Handing a prepared mail to the system's mail client: the desktop's xdg-email is started with an
// argument list (never a shell line), so subjects, texts and file names reach it exactly as they
// are. The client shows the mail; sending is the user's step there.

#include <QString>
#include <QStringList>
#include <functional>

struct TMailRecord {
  QString FromEmail;
  QStringList ToEmail;
  QString Subject;
  QStringList FileNames;
  QStringList TextToSend;
  bool ShowDialog = true;
  QString ErrorText = QStringLiteral("Error sending mail");

  void Clear();
};

// The argument list for xdg-email: "--subject S --body B --attach F ... address ...".
QStringList MailClientArguments(const TMailRecord& mail);

// Starts a program with arguments and waits; the exit code, -1 when it could not start.
using MailRunner = std::function<int(const QString& program, const QStringList& arguments)>;
// The runner in use (xdg-email through ExecuteAndWait by default); tests put their own in place
// and get the previous one back.
MailRunner SetMailRunner(MailRunner runner);

// What became of a hand-off to the mail client.
enum class MailOutcome {
  Handed,               // the client took the mail
  NoRecipient,          // the mail names no recipient: nothing was started
  NoClient,             // no mail client could be started (xdg-email or the program it asks for is missing)
  AttachmentMissing,    // the client found an attachment missing or unreadable
  ClientFailed,         // the client ended with another error (its exit code is kept)
};
struct MailResult {
  MailOutcome outcome = MailOutcome::Handed;
  int exitCode = 0;  // the client's, when it ran
  bool ok() const { return outcome == MailOutcome::Handed; }
};

// Hands the mail to the client and tells what became of it; shows nothing (the caller words a
// failure, with the record's error text, for the user). A mail without recipient starts nothing.
MailResult SendMail(const TMailRecord& mail);
