#pragma once
// The five-language text tables of the forms. Each form has one table, resources/lang/<form>.tsv,
// compiled in as ":/lang/<form>.tsv": a header line, then one row per text, columns separated by a
// tab: key, GERMAN, ENGLISH, SPAIN, ITALIAN, FRANCE. Keys are "Caption" (the form's title),
// "<Component>.Caption", "<Component>.Hint", "<Component>.Item<n>" (row n of a list, which the
// form fills itself) and "IDS_<n>" (texts the code asks for by number).
// Inside a text, "\n" stands for a line break (so do "\r" and "\r\n"), "\t" for a tab and "\\" for a
// backslash; any other backslash is a fault of the table. Empty lines and lines starting with "#"
// are ignored.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

inline constexpr int kLanguageCount = 5;  // 1 German, 2 English, 3 Spanish, 4 Italian, 5 French

class TextTable {
 public:
  struct Row {
    QString key;
    std::array<QString, kLanguageCount> texts;
  };

  TextTable() = default;

  // Parses a table's bytes (UTF-8). Malformed lines (wrong header, missing or empty texts, a key
  // of an unknown form, a key given twice, an unknown escape) are described in `problems` when it is given; rows with
  // a usable key are kept anyway.
  static TextTable Parse(const QString& name, const QByteArray& utf8, QStringList* problems = nullptr);
  // The compiled-in table ":/lang/<name>.tsv", parsed once and kept for the run. A missing table
  // is empty.
  static const TextTable& Get(const QString& name);
  // Names of all compiled-in tables (without ".tsv"), sorted.
  static QStringList AvailableTables();
  // True for "Caption", "<Component>.Caption", "<Component>.Hint", "<Component>.Item<n>" and
  // "IDS_<n>".
  static bool IsValidKey(const QString& key);

  const QString& Name() const { return name_; }
  bool IsEmpty() const { return rows_.isEmpty(); }
  bool Contains(const QString& key) const { return index_.contains(key); }
  // The text of `key` in language 1..5 (an index outside that range reads as German); empty when
  // the key is missing.
  QString Text(const QString& key, int languageIndex) const;
  // The text of "IDS_<n>".
  QString Ids(int n, int languageIndex) const;
  const QList<Row>& Rows() const { return rows_; }

 private:
  QString name_;
  QList<Row> rows_;
  QHash<QString, int> index_;
};

// One of five literal variants by language index 1..5 (German for any other index).
QString PickLanguageText(int languageIndex, const QString& german, const QString& english,
                         const QString& spanish, const QString& italian, const QString& french);
