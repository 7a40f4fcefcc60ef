#include "app/fAm.h"
#include "app/fProgramMode.h"
#include "app/fProgramScale.h"
#include "app/fProgrammColor.h"
#include "app/fWerbung_Reelmoor.h"
#include "platform/text/TextTable.h"
#include "ProgramDialogsFixture.h"

// Every caption and hint of these forms' tables names a component the form really has.
TEST_F(ProgramDialogsTest, TextTablesNameExistingComponents) {
  TProgrammColorForm color;
  TWerbungReelmoor advert;
  const struct {
    QWidget* form;
    const char* table;
  } forms[] = {{ProgramScaleForm(), "fProgramScale"}, {&color, "fProgrammColor"},
               {ProgramModeForm(), "fProgramMode"}, {Am(), "fAm"},
               {&advert, "fWerbung_Reelmoor"}};
  for (const auto& f : forms) {
    const TextTable& table = TextTable::Get(f.table);
    ASSERT_FALSE(table.IsEmpty()) << f.table;
    for (const TextTable::Row& row : table.Rows()) {
      const int dot = row.key.indexOf('.');
      if (dot < 0) continue;
      EXPECT_NE(f.form->findChild<QObject*>(row.key.left(dot)), nullptr) << f.table << ": " << row.key.toStdString();
    }
  }
}
