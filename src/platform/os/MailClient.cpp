#include "platform/os/MailClient.h"

#include <QStandardPaths>

#include "platform/os/HDV_Execute.h"
#include "platform/ui/MessageDialogs.h"

namespace {

// A missing client is told once, by the mail's own error text.
int RunXdgEmail(const QString& program, const QStringList& arguments) {
  if (QStandardPaths::findExecutable(program).isEmpty()) return -1;
  return ExecuteAndWait(QString(), program, arguments);
}

MailRunner& Runner() {
  static MailRunner runner = RunXdgEmail;
  return runner;
}

}  // namespace

void TMailRecord::Clear() {
  FromEmail.clear();
  ToEmail.clear();
  Subject.clear();
  FileNames.clear();
  TextToSend.clear();
}

QStringList MailClientArguments(const TMailRecord& mail) {
  QStringList args;
  if (!mail.Subject.isEmpty()) args << QStringLiteral("--subject") << mail.Subject;
  if (!mail.TextToSend.isEmpty()) args << QStringLiteral("--body") << mail.TextToSend.join(QLatin1Char('\n'));
  for (const QString& f : mail.FileNames) args << QStringLiteral("--attach") << f;
  for (const QString& to : mail.ToEmail)
    if (!to.trimmed().isEmpty()) args << to.trimmed();
  return args;
}

MailRunner SetMailRunner(MailRunner runner) {
  MailRunner old = Runner();
  Runner() = runner ? std::move(runner) : MailRunner(RunXdgEmail);
  return old;
}

bool SendMail(const TMailRecord& mail) {
  bool hasRecipient = false;
  for (const QString& to : mail.ToEmail) hasRecipient |= !to.trimmed().isEmpty();
  const bool ok = hasRecipient && Runner()(QStringLiteral("xdg-email"), MailClientArguments(mail)) == 0;
  if (!ok) ShowMessage(mail.ErrorText);
  return ok;
}
