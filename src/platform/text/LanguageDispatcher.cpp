/*
 * Keeps one process-wide language index and a list of forms paired with table names, and pushes
 * each table's texts onto its form's properties. Attach records or re-targets a form and applies
 * its table at once. SetLanguageIndex re-applies every form that still exists, drops destroyed
 * ones, then emits LanguageChanged. Apply resolves each row key to the form or a named descendant
 * and sets a title, text, window title or tool tip.
 */
#include "platform/text/LanguageDispatcher.h"

#include <QVariant>

#include "platform/text/TextTable.h"

namespace {

void SetCaption(QObject* target, const QString& text) {
  // Group boxes and menus show a title; buttons, labels and actions a text; other windows take it
  // as their window title.
  if (target->metaObject()->indexOfProperty("title") >= 0) target->setProperty("title", text);
  else if (target->metaObject()->indexOfProperty("text") >= 0) target->setProperty("text", text);
  else if (target->metaObject()->indexOfProperty("windowTitle") >= 0) target->setProperty("windowTitle", text);
}

// The form itself is checked first because findChild searches only descendants, so a key naming
// the form would otherwise find nothing.
QObject* FindComponent(QObject* form, const QString& name) {
  if (form->objectName() == name) return form;
  return form->findChild<QObject*>(name);
}

}  // namespace

LanguageDispatcher& LanguageDispatcher::Instance() {
  static LanguageDispatcher* instance = new LanguageDispatcher();  // lives until the program ends
  return *instance;
}

void LanguageDispatcher::SetLanguageIndex(int languageIndex) {
  // An out-of-range value falls back to 1, so passing 0 or 6 re-applies the German texts.
  if (languageIndex < 1 || languageIndex > kLanguageCount) languageIndex = 1;
  languageIndex_ = languageIndex;
  // The rebuilt list keeps only entries whose QPointer still holds a form; a destroyed form reads
  // as null and is dropped here.
  QList<Attached> alive;
  for (const Attached& a : attached_) {
    if (!a.form) continue;
    Apply(a.form, a.table, languageIndex_);
    alive.append(a);
  }
  attached_ = alive;
  emit LanguageChanged(languageIndex_);
}

void LanguageDispatcher::Attach(QObject* form, const QString& table) {
  if (!form) return;
  bool known = false;
  for (Attached& a : attached_) {
    // A form attached twice keeps a single entry, and the newer table name replaces the old one.
    if (a.form == form) {
      a.table = table;
      known = true;
    }
  }
  if (!known) attached_.append({form, table});
  Apply(form, table, languageIndex_);
}

void LanguageDispatcher::Apply(QObject* form, const QString& table, int languageIndex) {
  Apply(form, TextTable::Get(table), languageIndex);
}

void LanguageDispatcher::Apply(QObject* form, const TextTable& t, int languageIndex) {
  if (!form) return;
  for (const TextTable::Row& row : t.Rows()) {
    const QString text = t.Text(row.key, languageIndex);
    if (row.key == QLatin1String("Caption")) {
      form->setProperty("windowTitle", text);
      continue;
    }
    // Example: "okButton.Hint" has its dot at 8, giving component "okButton" and property "Hint";
    // a key like "IDS_3" has no dot.
    const int dot = row.key.indexOf('.');
    if (dot < 0) continue;  // IDS texts are fetched by the code
    QObject* target = FindComponent(form, row.key.left(dot));
    if (!target) continue;
    const QStringView property = QStringView(row.key).mid(dot + 1);
    // Any other suffix, such as "Item2", matches neither branch and is left for the form to fill.
    if (property == QLatin1String("Caption")) SetCaption(target, text);
    else if (property == QLatin1String("Hint")) target->setProperty("toolTip", text);
  }
}

QString LanguageDispatcher::Text(const QString& table, const QString& key) const {
  return TextTable::Get(table).Text(key, languageIndex_);
}

QString LanguageDispatcher::Ids(const QString& table, int n) const {
  return TextTable::Get(table).Ids(n, languageIndex_);
}

QString PickLanguageText(const QString& german, const QString& english, const QString& spanish,
                         const QString& italian, const QString& french) {
  return PickLanguageText(LanguageDispatcher::Instance().LanguageIndex(), german, english, spanish,
                          italian, french);
}
