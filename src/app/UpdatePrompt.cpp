/*
 * Paces the update question at the editor's close through a date file and a counter file in the
 * settings folder. Today's date and the coin come from the functions given to the constructor;
 * without them, the system date and a random bit are used.
 */
#include "app/UpdatePrompt.h"

#include <QFile>
#include <QLocale>
#include <QRandomGenerator>

#include "platform/os/TextFiles.h"

namespace {

// More whole days than this since the date bring the question back, as its e-mail variant.
constexpr qint64 kQuietDays = 182;
// The fifth answer ends the counting.
constexpr int kAnswersUntilQuiet = 4;

}  // namespace

// Tries ISO first, then the system locale's short format, then day.month.year with and without
// leading zeros. Blank text gives an invalid date at once.
QDate ParseUpdatePromptDate(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return {};
  QDate d = QDate::fromString(t, Qt::ISODate);
  if (!d.isValid()) d = QLocale::system().toDate(t, QLocale::ShortFormat);
  if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
  if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
  return d;
}

UpdatePrompt::UpdatePrompt(QString settingsDir, std::function<QDate()> today, std::function<bool()> coinFlip)
    : settingsDir_(std::move(settingsDir)), today_(std::move(today)), coinFlip_(std::move(coinFlip)) {
  if (!today_) today_ = [] { return QDate::currentDate(); };
  if (!coinFlip_) coinFlip_ = [] { return QRandomGenerator::global()->bounded(2) == 0; };
}

void UpdatePrompt::WriteToday() const { WriteOneLineFile(DateFile(), today_().toString(Qt::ISODate)); }

UpdatePromptKind UpdatePrompt::DecideAtClose(int languageIndex) const {
  if (languageIndex != 1 && languageIndex != 2) return UpdatePromptKind::None;
  // Without a date file, the coin alone decides, so the question comes at about every second
  // close.
  if (!QFile::exists(DateFile())) return coinFlip_() ? UpdatePromptKind::Question : UpdatePromptKind::None;
  // The counter is removed at every close that finds a date file, before the date is even read.
  QFile::remove(CounterFile());
  const QDate last = ParseUpdatePromptDate(ReadOneLineFile(DateFile(), QString()));
  const QDate today = today_();
  if (!last.isValid() || last > today) {
    WriteToday();
    return UpdatePromptKind::None;
  }
  // daysTo counts whole days, and this is reached only with a date not after today. At 182 days
  // the close stays quiet; at 183 it brings the e-mail variant and writes today as the new date.
  if (last.daysTo(today) <= kQuietDays) return UpdatePromptKind::None;
  WriteToday();
  return UpdatePromptKind::MailVariant;
}

void UpdatePrompt::CountUpdateMailAnswer() const {
  bool number = false;
  int count = ReadOneLineFile(CounterFile(), QStringLiteral("0")).trimmed().toInt(&number);
  if (!number || count < 0) count = 0;  // a counter that holds no number starts again
  ++count;
  // With the limit 4, the fifth call from an absent counter writes the date and removes the
  // counter instead of storing 5.
  if (count > kAnswersUntilQuiet) {
    WriteToday();
    QFile::remove(CounterFile());
    return;
  }
  WriteOneLineFile(CounterFile(), QString::number(count));
}
