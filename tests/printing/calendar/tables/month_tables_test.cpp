/*
 * Tests the calendar arithmetic and the month tables that the calendar templates read. It covers
 * leap years and month lengths, weekday indices checked against QDate, month and weekday names for
 * language indices 1 to 5, the 42-line grid from BuildMonthTable, and the twelve KAL_MM.txt files
 * from WriteYearFiles. Each table line reads "weekday | day | month year | flag". The day is empty
 * outside the month, and the flag is 1 only on Sundays.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "printing/calendar/tables/fKalenderModul.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  // Gives an empty array when the file cannot be opened, so the checks that follow fail rather
  // than crash.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Line numbers (from 1) that carry a day, and the first of them.
QList<int> DayLines(const QStringList& table) {
  QList<int> lines;
  for (int i = 0; i < table.size(); ++i)
    if (!table[i].section(" | ", 1, 1).isEmpty()) lines << i + 1;
  return lines;
}

}  // namespace

TEST(CalendarArithmeticTest, LeapYearsAndMonthLengths) {
  struct Case {
    int year;
    bool leap;
  };
  // 2100 and 1900 are divisible by 100 but not by 400, so they are not leap years. 2000 and 2400
  // are, and year 0 counts as divisible by 400.
  for (const Case c : {Case{2024, true}, Case{2000, true}, Case{2100, false}, Case{2025, false},
                       Case{1900, false}, Case{2400, true}, Case{0, true}}) {
    EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(DaysInMonth(2, c.year), c.leap ? 29 : 28) << c.year;
  }
  const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(DaysInMonth(m, 2025), lengths[m - 1]);
  // Months outside 1..12 have no length.
  EXPECT_EQ(DaysInMonth(0, 2025), 0);
  EXPECT_EQ(DaysInMonth(13, 2025), 0);
}

TEST(CalendarArithmeticTest, WeekdayIndexAgreesWithTheCalendar) {
  // Checked against QDate over several centuries (QDate: Monday 1 .. Sunday 7).
  for (int year : {1600, 1899, 1900, 1970, 2000, 2024, 2025, 2100, 2999}) {
    for (int month = 1; month <= 12; ++month) {
      for (int day : {1, 13, DaysInMonth(month, year)}) {
        // QDate counts Monday 1 to Sunday 7, so modulo 7 yields Sunday 0 through Saturday 6, the
        // scale WeekdayIndex uses.
        const int expected = QDate(year, month, day).dayOfWeek() % 7;
        EXPECT_EQ(WeekdayIndex(day, month, year), expected) << day << "." << month << "." << year;
      }
    }
  }
  // 1 January 2025 is a Wednesday, which is index 3.
  EXPECT_EQ(WeekdayIndex(1, 1, 2025), 3);
  // Years at or before 1 must still give an index in 0..6.
  for (int year : {-50, 0, 1})
    for (int month = 1; month <= 12; ++month) {
      const int w = WeekdayIndex(1, month, year);
      EXPECT_TRUE(w >= 0 && w <= 6) << year;
    }
}

TEST(CalendarArithmeticTest, NamesInFiveLanguages) {
  EXPECT_EQ(MonthName(1, 3), "März");
  EXPECT_EQ(MonthName(2, 12), "December");
  EXPECT_EQ(MonthName(3, 9), "Septiembre");
  EXPECT_EQ(MonthName(4, 1), "Gennaio");
  EXPECT_EQ(MonthName(5, 8), "Août");
  // Languages 0 and 6 and months 0 and 13 lie outside the name tables and give an empty string.
  for (auto [lang, month] : {std::pair{0, 1}, {6, 1}, {1, 0}, {1, 13}})
    EXPECT_EQ(MonthName(lang, month), "") << lang << " " << month;
  EXPECT_EQ(WeekdayAbbreviation(3, 5), "Sá");
  EXPECT_EQ(WeekdayAbbreviation(5, 6), "Di");
  // Weekday 7 has no abbreviation, since weekdays run from 0.
  EXPECT_EQ(WeekdayAbbreviation(1, 7), "");
}

TEST(MonthTableTest, January2025InEnglish) {
  // Language 2 gives English, and the grid is six Monday-first weeks of 7 lines each. Day 1 on a
  // Wednesday leaves indices 0 and 1 empty, so the 31st falls on index 32 and indices 33 to 41 are
  // empty.
  const QStringList t = BuildMonthTable(1, 2025, 2);
  ASSERT_EQ(t.size(), 42);
  EXPECT_EQ(t[0], "Mon |  | January 2025 | ");
  EXPECT_EQ(t[2], "Wed | 1 | January 2025 | ");
  EXPECT_EQ(t[6], "Sun | 5 | January 2025 | 1");
  EXPECT_EQ(t[7], "Mon | 6 | January 2025 | ");
  EXPECT_EQ(t[32], "Fri | 31 | January 2025 | ");
  EXPECT_EQ(t[33], "Sat |  | January 2025 | ");
  EXPECT_EQ(t[41], "Sun |  | January 2025 | 1");
}

TEST(MonthTableTest, GermanLinesAsTheTemplatesReadThem) {
  // Language 1 writes the German names that the templates read line by line.
  const QStringList t = BuildMonthTable(1, 2025, 1);
  EXPECT_EQ(t[7], "Mo | 6 | Januar 2025 | ");
  EXPECT_EQ(t[6], "So | 5 | Januar 2025 | 1");
  EXPECT_EQ(t[1], "Di |  | Januar 2025 | ");
}

TEST(MonthTableTest, GridShapesOfDifferentMonths) {
  struct Case {
    int month, year;
    int firstLine, lastLine;
  };
  const Case cases[] = {
      {6, 2025, 7, 36},   // starts on a Sunday: lines 1..6 empty
      {3, 2025, 6, 36},   // 31 days from a Saturday: all six weeks, the 31st in line 36
      {9, 2025, 1, 30},   // starts on a Monday
      {2, 2024, 4, 32},   // leap February from a Thursday: 29 days
      {2, 2100, 1, 28},   // 2100 is no leap year; 1 February 2100 is a Monday
      {2, 2000, 2, 30},   // 2000 is
  };
  for (const Case& c : cases) {
    const QStringList t = BuildMonthTable(c.month, c.year, 2);
    ASSERT_EQ(t.size(), 42);
    const QList<int> days = DayLines(t);
    ASSERT_FALSE(days.isEmpty());
    EXPECT_EQ(days.first(), c.firstLine) << c.month << "/" << c.year;
    EXPECT_EQ(days.last(), c.lastLine) << c.month << "/" << c.year;
    EXPECT_EQ(days.size(), DaysInMonth(c.month, c.year));
    for (int i = 0; i < 42; ++i) {
      const bool sunday = (i + 1) % 7 == 0;
      EXPECT_EQ(t[i].endsWith(" | 1"), sunday) << i + 1;
      EXPECT_EQ(t[i].endsWith(" | "), !sunday) << i + 1;
    }
  }
}

TEST(MonthTableTest, YearsOutsideTheFieldShowClampedButLayOutAsGiven) {
  const QStringList t = BuildMonthTable(1, 3100, 2);
  // Only the label year is clamped to 3000, while the weekday offset is computed for 3100.
  EXPECT_TRUE(t[0].contains("January 3000"));
  // 1 January 3100 is a Monday (3000 would start on a Wednesday).
  EXPECT_EQ(DayLines(t).first(), 1);
  // Month 0 and language 6 both give an empty table.
  EXPECT_TRUE(BuildMonthTable(0, 2025, 2).isEmpty());
  EXPECT_TRUE(BuildMonthTable(1, 2025, 6).isEmpty());
}

TEST(MonthTableTest, WriteYearFilesWritesTwelveFilesWithCrLf) {
  QTemporaryDir dir;
  TKalenderForm form;
  // Without TargetFolder there is nowhere to write.
  EXPECT_FALSE(form.WriteYearFiles(2025, 2));  // no folder yet
  form.TargetFolder = dir.path() + "/";
  // An older table is replaced.
  QFile old(dir.filePath("KAL_02.txt"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old\r\n");
  old.close();

  ASSERT_TRUE(form.WriteYearFiles(2025, 2));
  for (int m = 1; m <= 12; ++m) {
    const QByteArray bytes = ReadAll(dir.filePath(QStringLiteral("KAL_%1.txt").arg(m, 2, 10, QChar('0'))));
    ASSERT_TRUE(bytes.endsWith("\r\n")) << m;
    // Both counts are 42, so every line ends in CRLF and no bare LF occurs.
    EXPECT_EQ(bytes.count("\r\n"), 42) << m;
    EXPECT_EQ(bytes.count('\n'), 42) << m;
  }
  const QByteArray jan = ReadAll(dir.filePath("KAL_01.txt"));
  EXPECT_TRUE(jan.startsWith("Mon |  | January 2025 | \r\nTue |  | January 2025 | \r\nWed | 1 |"));
  EXPECT_TRUE(ReadAll(dir.filePath("KAL_02.txt")).startsWith("Mon |  | February 2025 | \r\n"));

  ASSERT_TRUE(form.WriteYearFiles(2025, 5));
  EXPECT_TRUE(ReadAll(dir.filePath("KAL_08.txt")).contains("Ve | 1 | Août 2025 | \r\n"));
  // Language 0 is refused and adds no file, so only the twelve from before remain.
  EXPECT_FALSE(form.WriteYearFiles(2025, 0));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 12);
}
