// The language dispatcher on real forms: captions, titles and hints by component name.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"

namespace {

// Restores the dispatcher's language after a test.
struct LanguageGuard {
  // The index is read as a default member initialiser when the guard is made, so the destructor
  // puts back whichever language was active before the test.
  int saved = LanguageDispatcher::Instance().LanguageIndex();
  ~LanguageGuard() { LanguageDispatcher::Instance().SetLanguageIndex(saved); }
};

}  // namespace

// A form's captions, titles and hints follow the dispatcher's language by component name.
TEST(TextTables, DispatcherAppliesCaptionsAndHintsByName) {
  LanguageGuard guard;
  QWidget form;
  auto* label = new QLabel(&form);
  label->setObjectName("Label1");
  auto* box = new QCheckBox(&form);
  box->setObjectName("AutomaticCheckBox");
  auto* ok = new QPushButton(&form);
  ok->setObjectName("SaveBitBtn");
  auto* cancel = new QPushButton(&form);
  cancel->setObjectName("AbortBitBtn");

  // Index 1 selects the German column.
  LanguageDispatcher::Instance().SetLanguageIndex(1);
  // Attach applies the "fProgramScale" table to the form's children by object name, and the later
  // SetLanguageIndex calls relabel the attached form without another Attach.
  LanguageDispatcher::Instance().Attach(&form, "fProgramScale");
  EXPECT_EQ(label->text(), QString::fromUtf8("Skalierung für das Programm"));
  EXPECT_EQ(box->text(), "Automatisch");
  EXPECT_EQ(cancel->text(), "Abbrechen");

  LanguageDispatcher::Instance().SetLanguageIndex(5);
  EXPECT_EQ(box->text(), "Automatique");
  EXPECT_EQ(cancel->text(), "Annuler");
  // Ids looks up a text by table name and row number in the current language; only its beginning
  // is compared.
  EXPECT_EQ(LanguageDispatcher::Instance().Ids("fProgramScale", 0).left(10), "Attention ");

  LanguageDispatcher::Instance().SetLanguageIndex(2);
  EXPECT_EQ(box->text(), "Automatically");
  EXPECT_TRUE(LanguageDispatcher::Instance().Ids("fProgramScale", 0).startsWith("Attention! Restart"));
}

TEST(TextTables, ApplySetsFormTitleGroupBoxTitleActionTextAndHints) {
  // The first argument names the table; the text is tab-separated, with a header of "key" and five
  // language columns, and each key joins a component name to a property, while a bare "Caption"
  // stands for the form itself.
  const TextTable table = TextTable::Parse(
      "sample",
      "key\tGERMAN\tENGLISH\tSPAIN\tITALIAN\tFRANCE\n"
      "Caption\tTitel\tTitle\tTítulo\tTitolo\tTitre\n"
      "OptionsGroupBox.Caption\tOptionen\tOptions\tOpciones\tOpzioni\tOptions\n"
      "Info1.Caption\tInfo\tAbout\tAcerca de\tInformazioni\tÀ propos\n"
      "Info1.Hint\tÜber das Programm\tAbout the program\tAcerca del programa\tIl programma\tLe programme\n"
      "OkButton.Hint\tÜbernehmen\tApply\tAplicar\tApplica\tAppliquer\n"
      "Ghost.Caption\tG\tG\tG\tG\tG\n");
  QWidget form;
  auto* group = new QGroupBox(&form);
  group->setObjectName("OptionsGroupBox");
  auto* action = new QAction(&form);
  action->setObjectName("Info1");
  auto* button = new QPushButton("OK", &form);
  button->setObjectName("OkButton");
  auto* untouched = new QLabel("kept", &form);
  untouched->setObjectName("Label9");

  // Counting the key column as 0, index 3 is the SPAIN column, which matches the language
  // numbering used with SetLanguageIndex.
  LanguageDispatcher::Apply(&form, table, 3);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Título"));
  EXPECT_EQ(group->title(), "Opciones");
  EXPECT_EQ(action->text(), "Acerca de");
  EXPECT_EQ(action->toolTip(), "Acerca del programa");
  // OkButton has only a Hint row, so its tooltip is set while its own caption "OK" stays.
  EXPECT_EQ(button->text(), "OK");
  EXPECT_EQ(button->toolTip(), "Aplicar");
  // Label9 has no rows in the table, and the Ghost row names no component on the form; neither one
  // changes anything or makes Apply fail.
  EXPECT_EQ(untouched->text(), "kept");
}

TEST(TextTables, MissingTableIsEmpty) {
  // An unknown table name yields an empty table rather than a failure, and a lookup in it gives an
  // empty string.
  const TextTable& t = TextTable::Get("NoSuchForm");
  EXPECT_TRUE(t.IsEmpty());
  EXPECT_EQ(t.Ids(0, 1), "");
  QWidget form;
  form.setWindowTitle("kept");
  // Apply also takes a table name, and an unknown name leaves the form's title as it was.
  LanguageDispatcher::Apply(&form, "NoSuchForm", 1);
  EXPECT_EQ(form.windowTitle(), "kept");
}
