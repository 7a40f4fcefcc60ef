#pragma once
// The program's language dispatcher: it holds the interface language (`LanguageIndex` 1..5) and
// puts each form's texts on it. A form attaches itself with its table name; its captions and hints
// are applied by component name (objectName) at once and again whenever the language changes.
//
//   LanguageDispatcher::Instance().Attach(this, "fProgramScale");
//   QString q = LanguageDispatcher::Instance().Ids("fProgramScale", 0);
//
// Applying a table: "Caption" sets the form's window title; "<Name>.Caption" sets the caption of
// the component (or action) named <Name>: a group box's or menu's title, else its text; and
// "<Name>.Hint" sets its tool tip. Components missing from the form are skipped.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class TextTable;

class LanguageDispatcher : public QObject {
  Q_OBJECT

 public:
  static LanguageDispatcher& Instance();

  int LanguageIndex() const { return languageIndex_; }
  // Sets the language (an index outside 1..5 reads as 1) and re-applies every attached form.
  void SetLanguageIndex(int languageIndex);

  // Applies `table` to `form` now and whenever the language changes, as long as the form lives.
  void Attach(QObject* form, const QString& table);
  // Applies `table` to `form` once, in the given language.
  static void Apply(QObject* form, const QString& table, int languageIndex);
  static void Apply(QObject* form, const TextTable& table, int languageIndex);

  // Texts of a table in the current language; empty when the key is missing.
  QString Text(const QString& table, const QString& key) const;
  QString Ids(const QString& table, int n) const;

 signals:
  void LanguageChanged(int languageIndex);

 private:
  LanguageDispatcher() = default;

  struct Attached {
    QPointer<QObject> form;
    QString table;
  };
  int languageIndex_ = 1;
  QList<Attached> attached_;
};

// One of five literal variants in the dispatcher's current language.
QString PickLanguageText(const QString& german, const QString& english, const QString& spanish,
                         const QString& italian, const QString& french);
