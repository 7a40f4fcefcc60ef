/*
 * Checks a form against its text table: each key with a dot must name a child object by the text
 * before its first dot.
 */
#include "FormTexts.h"

#include <QWidget>
#include <gtest/gtest.h>

#include "platform/text/TextTable.h"

void ExpectTableNamesComponents(const QWidget& form, const QString& table) {
  const TextTable& t = TextTable::Get(table);
  ASSERT_FALSE(t.IsEmpty()) << table.toStdString();
  for (const TextTable::Row& row : t.Rows()) {
    const int dot = row.key.indexOf('.');
    // Keys without a dot name no component and are skipped.
    if (dot < 0) continue;
    EXPECT_NE(form.findChild<QObject*>(row.key.left(dot)), nullptr) << table.toStdString() << ": " << row.key.toStdString();
  }
}
