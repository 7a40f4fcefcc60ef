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

// Hands the mail to the client. A mail without recipient, a client that cannot be started or that
// ends with an error shows the record's error text and gives false; nothing counts as sent then.
bool SendMail(const TMailRecord& mail);
