#include "platform/os/MailClient.h"

#include <QStandardPaths>

#include "platform/os/HDV_Execute.h"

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

MailResult SendMail(const TMailRecord& mail) {
  bool hasRecipient = false;
  for (const QString& to : mail.ToEmail) hasRecipient |= !to.trimmed().isEmpty();
  if (!hasRecipient) return {MailOutcome::NoRecipient, 0};
  const int code = Runner()(QStringLiteral("xdg-email"), MailClientArguments(mail));
  // xdg-email's exit codes: 2 a file does not exist, 3 a tool it needs (the mail program) is
  // missing, 4 the action failed, 5 a file cannot be read; -1 here when it did not run at all.
  switch (code) {
    case 0: return {MailOutcome::Handed, 0};
    case -1:
    case 3: return {MailOutcome::NoClient, code};
    case 2:
    case 5: return {MailOutcome::AttachmentMissing, code};
    default: return {MailOutcome::ClientFailed, code};
  }
}
