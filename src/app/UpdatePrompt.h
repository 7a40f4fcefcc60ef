#pragma once
// The occasional question at the editor's close whether the user wants information about free
// updates, and the two files that pace it in the settings folder: "NoUpdateMail.ini" (the date it
// was last answered for good or last shown as the e-mail variant) and "NoUpdateMail_Counter.ini"
// (how often it was answered). Free of widgets; today's date and the coin are given, so the rules
// can be tried on any day.
//
// Dates are written as ISO dates (2026-06-15); the ISO form, the locale's short form and
// dd.MM.yyyy are read, so a change of the system's locale does not lose the date. A date that
// cannot be read, or one in the future, would keep the question away for good: it is replaced by
// today's and the question skips that close.

#include <QDate>
#include <QString>
#include <functional>

enum class UpdatePromptKind { None, Question, MailVariant };

class UpdatePrompt {
 public:
  explicit UpdatePrompt(QString settingsDir, std::function<QDate()> today = {}, std::function<bool()> coinFlip = {});

  // What to show at this close (`languageIndex` 1 German, 2 English; the other languages never
  // see it). Applies the files' rules: the counter goes once a date exists, and the date is renewed
  // when the e-mail variant comes or the date was unreadable.
  UpdatePromptKind DecideAtClose(int languageIndex) const;
  // One more answer; the fifth writes today's date and removes the counter.
  void CountUpdateMailAnswer() const;
  // "Do not show this window again": today's date.
  void WriteToday() const;

  QString DateFile() const { return settingsDir_ + QStringLiteral("NoUpdateMail.ini"); }
  QString CounterFile() const { return settingsDir_ + QStringLiteral("NoUpdateMail_Counter.ini"); }

 private:
  QString settingsDir_;
  std::function<QDate()> today_;
  std::function<bool()> coinFlip_;
};

// Reads a date written by any version: ISO, the locale's short format, or dd.MM.yyyy; invalid
// when none fits.
QDate ParseUpdatePromptDate(const QString& text);
