#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>

#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"

namespace {

// Restores the dispatcher's language after a test.
struct LanguageGuard {
  int saved = LanguageDispatcher::Instance().LanguageIndex();
  ~LanguageGuard() { LanguageDispatcher::Instance().SetLanguageIndex(saved); }
};

}  // namespace

// Every compiled-in table has the right header, only known kinds of keys, each key once, and a
// text in all five languages on every row.
TEST(TextTables, EveryRowOfEveryTableHasAllFiveTexts) {
  const QStringList names = TextTable::AvailableTables();
  ASSERT_FALSE(names.isEmpty());
  for (const QString& name : names) {
    QFile f(QStringLiteral(":/lang/%1.tsv").arg(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    QStringList problems;
    const TextTable t = TextTable::Parse(name, f.readAll(), &problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    EXPECT_FALSE(t.IsEmpty()) << name.toStdString();
    for (const TextTable::Row& row : t.Rows())
      for (const QString& text : row.texts)
        EXPECT_FALSE(text.trimmed().isEmpty()) << name.toStdString() << ": " << row.key.toStdString();
  }
}

// A text that German and English word differently is translated for the other three languages too:
// Spanish, Italian and French all left as the English words mean a row nobody translated.
TEST(TextTables, TextsTranslatedFromEnglishAreNotLeftInEnglish) {
  for (const QString& name : TextTable::AvailableTables()) {
    for (const TextTable::Row& row : TextTable::Get(name).Rows()) {
      const auto& [german, english, spanish, italian, french] = row.texts;
      if (german == english || english.trimmed().size() <= 3) continue;
      EXPECT_FALSE(spanish == english && italian == english && french == english)
          << name.toStdString() << ": " << row.key.toStdString() << " \"" << english.toStdString() << '"';
    }
  }
}

// A German text with the letters only German writes (ä, ö, ü, ß) is no text of another language:
// left so in another language's column, a window in that language shows (or reads) German words.
TEST(TextTables, GermanWordsAreNotLeftInTheOtherLanguages) {
  static const QString germanLetters = QString::fromUtf8("äöüßÄÖÜ");
  for (const QString& name : TextTable::AvailableTables()) {
    for (const TextTable::Row& row : TextTable::Get(name).Rows()) {
      const QString& german = row.texts[0];
      if (std::none_of(german.cbegin(), german.cend(), [](QChar c) { return germanLetters.contains(c); })) continue;
      for (int language = 1; language < 5; ++language)
        EXPECT_NE(row.texts[language], german) << name.toStdString() << ": " << row.key.toStdString() << " in language "
                                                << language + 1 << " \"" << german.toStdString() << '"';
    }
  }
}

TEST(TextTables, ParseReportsBrokenRows) {
  const QByteArray bytes =
      "key\tGERMAN\tENGLISH\tSPAIN\tITALIAN\tFRANCE\n"
      "# a comment line\n"
      "\n"
      "IDS_1\tEins\tOne\tUno\tUno\tUn\r\n"
      "IDS_2\tZwei\tTwo\tDos\tDue\n"           // French missing
      "IDS_3\tDrei\tThree\t \tTre\tTrois\n"      // Spanish blank
      "Button.Text\tA\tB\tC\tD\tE\n"             // unknown kind of key
      "IDS_1\tEins!\tOne!\tUno!\tUno!\tUn!\n";   // given twice
  QStringList problems;
  const TextTable t = TextTable::Parse("sample", bytes, &problems);
  ASSERT_EQ(problems.size(), 5) << problems.join('\n').toStdString();
  EXPECT_TRUE(problems[0].contains("line 5"));  // IDS_2: 4 texts
  EXPECT_TRUE(problems[1].contains("language 5"));
  EXPECT_TRUE(problems[2].contains("language 3"));
  EXPECT_TRUE(problems[3].contains("Button.Text"));
  EXPECT_TRUE(problems[4].contains("twice"));
  EXPECT_EQ(t.Ids(1, 2), "One!");
  EXPECT_EQ(t.Ids(2, 5), "");
  EXPECT_FALSE(t.Contains("Button.Text"));

  QStringList headerProblems;
  TextTable::Parse("bad", "key\tDE\tEN\n", &headerProblems);
  EXPECT_EQ(headerProblems.size(), 1);
}

TEST(TextTables, EscapesAndLanguageLookup) {
  const TextTable t = TextTable::Parse(
      "sample",
      "key\tGERMAN\tENGLISH\tSPAIN\tITALIAN\tFRANCE\n"
      "IDS_0\tZeile 1\\nZeile 2\tLine 1\\nLine 2\tA\\\\B\tTab\\there\tÉté\n");
  EXPECT_EQ(t.Ids(0, 1), "Zeile 1\nZeile 2");
  EXPECT_EQ(t.Ids(0, 2), "Line 1\nLine 2");
  EXPECT_EQ(t.Ids(0, 3), "A\\B");
  EXPECT_EQ(t.Ids(0, 4), "Tab\there");
  EXPECT_EQ(t.Ids(0, 5), QString::fromUtf8("Été"));
  // Outside 1..5 the German text is used, as for the language index itself.
  EXPECT_EQ(t.Ids(0, 0), "Zeile 1\nZeile 2");
  EXPECT_EQ(t.Ids(0, 6), "Zeile 1\nZeile 2");
  EXPECT_EQ(t.Text("Missing.Caption", 2), "");
}

// Every way a table may write a line break gives a real one: a message or a label shows two lines,
// never a "\r" or a carriage return that breaks nothing. A backslash the table does not know is
// reported.
TEST(TextTables, LineBreakEscapesBecomeLineBreaks) {
  const struct {
    const char* cell;
    const char* text;
    bool reported;
  } cases[] = {
      {"exists.\\nReplace?", "exists.\nReplace?", false},
      {"exists.\\rReplace?", "exists.\nReplace?", false},
      {"exists.\\r\\nReplace?", "exists.\nReplace?", false},
      {"one\\r\\n\\r\\ntwo", "one\n\ntwo", false},
      {"ends in\\r", "ends in\n", false},
      {"C:\\\\Pictures", "C:\\Pictures", false},
      {"C:\\Pictures", "C:\\Pictures", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    const QByteArray row = QByteArray("IDS_0\t") + c.cell + "\tE\tS\tI\tF\n";
    QStringList problems;
    const TextTable t = TextTable::Parse("sample", "key\tGERMAN\tENGLISH\tSPAIN\tITALIAN\tFRANCE\n" + row, &problems);
    EXPECT_EQ(t.Ids(0, 1), QString::fromUtf8(c.text));
    EXPECT_EQ(problems.size(), c.reported ? 1 : 0) << problems.join('\n').toStdString();
  }
}

TEST(TextTables, PickLanguageTextByIndex) {
  const struct { int index; const char* expected; } cases[] = {
      {1, "de"}, {2, "en"}, {3, "es"}, {4, "it"}, {5, "fr"}, {0, "de"}, {9, "de"}};
  for (const auto& c : cases)
    EXPECT_EQ(PickLanguageText(c.index, "de", "en", "es", "it", "fr"), c.expected) << c.index;

  LanguageGuard guard;
  LanguageDispatcher::Instance().SetLanguageIndex(4);
  EXPECT_EQ(PickLanguageText("de", "en", "es", "it", "fr"), "it");
}
