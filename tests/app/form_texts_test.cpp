#include "app/fAm.h"
#include "app/fProgramMode.h"
#include "app/fProgramScale.h"
#include "app/fProgrammColor.h"
#include "app/fWerbung_Reelmoor.h"
#include "support/FormTexts.h"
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
  for (const auto& f : forms) ExpectTableNamesComponents(*f.form, f.table);
}
