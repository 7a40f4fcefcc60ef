#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/UpdatePrompt.h"
#include "platform/os/TextFiles.h"

namespace {

const QDate kToday(2026, 6, 15);

struct Folder {
  QTemporaryDir dir;
  QString path() const { return dir.path() + '/'; }
  UpdatePrompt Prompt(bool heads) const {
    return UpdatePrompt(path(), [] { return kToday; }, [heads] { return heads; });
  }
  QString Line(const QString& name) const { return ReadOneLineFile(path() + name, QStringLiteral("<none>")); }
};

}  // namespace

TEST(UpdatePrompt, TheDecisionAtCloseFollowsTheDateFile) {
  const struct {
    const char* what;
    int language;
    const char* date;  // nullptr: no date file
    bool heads;
    UpdatePromptKind kind;
    const char* dateAfter;  // what the date file holds afterwards
  } cases[] = {
      {"no file, heads", 1, nullptr, true, UpdatePromptKind::Question, "<none>"},
      {"no file, tails", 2, nullptr, false, UpdatePromptKind::None, "<none>"},
      {"Spanish", 3, nullptr, true, UpdatePromptKind::None, "<none>"},
      {"French with an old date", 5, "2020-01-01", true, UpdatePromptKind::None, "2020-01-01"},
      {"182 days", 1, "2025-12-15", true, UpdatePromptKind::None, "2025-12-15"},
      {"183 days", 2, "2025-12-14", false, UpdatePromptKind::MailVariant, "2026-06-15"},
      {"dotted date, 185 days", 1, "12.12.2025", true, UpdatePromptKind::MailVariant, "2026-06-15"},
      {"garbage", 1, "garbage", true, UpdatePromptKind::None, "2026-06-15"},
      {"in the future", 2, "2030-01-01", true, UpdatePromptKind::None, "2026-06-15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Folder f;
    if (c.date) {
      ASSERT_TRUE(WriteOneLineFile(f.path() + "NoUpdateMail.ini", c.date));
    }
    ASSERT_TRUE(WriteOneLineFile(f.path() + "NoUpdateMail_Counter.ini", "3"));
    EXPECT_EQ(f.Prompt(c.heads).DecideAtClose(c.language), c.kind);
    EXPECT_EQ(f.Line("NoUpdateMail.ini"), c.dateAfter);
    // Once a date exists the counter is no longer needed; without one (or in another language) it stays.
    const bool counterGone = c.date && c.language <= 2;
    EXPECT_EQ(f.Line("NoUpdateMail_Counter.ini"), counterGone ? "<none>" : "3");
  }
}

TEST(UpdatePrompt, TheFifthAnswerWritesTheDateAndEndsTheCounting) {
  Folder f;
  const UpdatePrompt prompt = f.Prompt(true);
  for (int answer = 1; answer <= 4; ++answer) {
    prompt.CountUpdateMailAnswer();
    EXPECT_EQ(f.Line("NoUpdateMail_Counter.ini"), QString::number(answer));
    EXPECT_EQ(f.Line("NoUpdateMail.ini"), "<none>");
  }
  prompt.CountUpdateMailAnswer();
  EXPECT_EQ(f.Line("NoUpdateMail.ini"), "2026-06-15");
  EXPECT_FALSE(QFile::exists(f.path() + "NoUpdateMail_Counter.ini"));
  // The next close asks nothing; half a year later the e-mail variant comes.
  EXPECT_EQ(prompt.DecideAtClose(1), UpdatePromptKind::None);
  const UpdatePrompt later(f.path(), [] { return kToday.addDays(183); }, [] { return true; });
  EXPECT_EQ(later.DecideAtClose(1), UpdatePromptKind::MailVariant);

  // A counter that holds no number starts again instead of failing for good.
  Folder g;
  ASSERT_TRUE(WriteOneLineFile(g.path() + "NoUpdateMail_Counter.ini", "abc"));
  g.Prompt(true).CountUpdateMailAnswer();
  EXPECT_EQ(g.Line("NoUpdateMail_Counter.ini"), "1");
  // Ticking "do not show again" writes today's date.
  g.Prompt(true).WriteToday();
  EXPECT_EQ(g.Line("NoUpdateMail.ini"), "2026-06-15");
  EXPECT_TRUE(ParseUpdatePromptDate("2026-06-15").isValid());
  EXPECT_EQ(ParseUpdatePromptDate("15.06.2026"), kToday);
}
