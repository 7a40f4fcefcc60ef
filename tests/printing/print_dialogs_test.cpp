/*
 * Tests the small print dialogs. TSelectPrintModeForm picks a print road by box, picture or label;
 * TMetricInchForm sets inchMode by mouse, keys or a screen reader; TSelect_Programm_or_PDF_Form
 * answers AskReportOutput. The fixture feeds every form its frame values through
 * SetDialogFrameSource and sets the language, then clears both afterwards. Several tests change
 * those values part-way through and then build a new form to see the effect. The unit and output
 * forms are single long-lived instances, so later cases run on the same form as earlier ones.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "app/fAm.h"
#include "platform/os/HDV_Colors.h"
#include "platform/report/QRPreview.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"
#include "printing/fMetricInch.h"
#include "printing/fSelectPrintMode.h"
#include "printing/fSelect_Programm_or_PDF_Form.h"
#include "program/Program.h"
#include "support/TempHome.h"

namespace {

// Frame values and language of one test, restored afterwards.
class PrintDialogsTest : public ::testing::Test {
 protected:
  // The lambda captures this and returns values on every call. Edits to values later in a test
  // therefore reach every form shown after them.
  void SetUp() override {
    values.ProductTitle = "Brivona Studio 2";
    values.GradientEndColor = TColor(0xEDD8C7u);
    SetDialogFrameSource([this] { return values; });
    LanguageDispatcher::Instance().SetLanguageIndex(2);
  }
  // Clearing the source and restoring language 1 keeps one test's frame from leaking into the
  // next.
  void TearDown() override {
    SetDialogFrameSource(nullptr);
    LanguageDispatcher::Instance().SetLanguageIndex(1);
  }

  // Runs `action` once the next modal loop has started.
  static void WhenModal(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

  DialogFrameValues values;
};

}  // namespace

TEST_F(PrintDialogsTest, EachRoadIsPickedByItsBoxPictureOrLabel) {
  // The three child object names that must each pick the road, and the PrintModeCode that road
  // sets.
  struct Road {
    const char* box;
    const char* image;
    const char* label;
    uint8_t code;
  };
  const Road roads[] = {
      {"ImageENDruckCheckBox", "ImageENDruckImage", "ImageENDruckLabel", 0},
      {"NormalCheckBox", "Normalmage", "NormalLabel", 1},
      {"FotoalbumCheckBox", "FotoalbumImage", "FotoalbumLabel", 2},
      {"StarschnittCheckBox", "StarschnittImage", "StarschnittLabel", 3},
      {"EmailCheckBox", "EmailImage", "EmailLabel", 4},
      {"KalenderCheckBox", "KalenderImage", "KalenderLabel", 5},
  };
  for (const Road& r : roads) {
    // way 0 clicks the box, 1 the picture and 2 the label. A fresh form per click makes sure no
    // earlier choice carries over.
    for (int way = 0; way < 3; ++way) {
      TSelectPrintModeForm f;
      f.show();
      ASSERT_FALSE(f.ModeChosen);
      QWidget* target = way == 0 ? f.findChild<QWidget*>(r.box)
                        : way == 1 ? f.findChild<QWidget*>(r.image)
                                   : f.findChild<QWidget*>(r.label);
      ASSERT_NE(target, nullptr) << r.box << way;
      // The click lands 5 pixels in from the corner so it hits the widget itself.
      QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
      EXPECT_TRUE(f.ModeChosen) << r.box << " way " << way;
      EXPECT_EQ(f.PrintModeCode, r.code) << r.box << " way " << way;
      EXPECT_FALSE(f.isVisible());
    }
  }
}

TEST_F(PrintDialogsTest, ColumnsStandInRoadOrderWithPicturesBelowTheirLabels) {
  TSelectPrintModeForm f;
  // The layout puts Kalender before Email although their codes are 5 and 4, so position order is
  // not code order.
  const QList<QCheckBox*> inOrder = {f.ImageENDruckCheckBox, f.NormalCheckBox, f.FotoalbumCheckBox,
                                     f.StarschnittCheckBox, f.KalenderCheckBox, f.EmailCheckBox};
  for (int i = 1; i < inOrder.size(); ++i) EXPECT_GT(inOrder[i]->x(), inOrder[i - 1]->x());
  EXPECT_LT(f.NormalCheckBox->y(), f.NormalLabel->y());
  EXPECT_LT(f.NormalLabel->y(), f.Normalmage->y());
  EXPECT_FALSE(f.Normalmage->Picture().isNull());
  // The form has a fixed size, with Help to the left of Cancel.
  EXPECT_EQ(f.size(), QSize(952, 424));
  EXPECT_LT(f.HelpBitBtn->x(), f.AbortBitBtn->x());
}

TEST_F(PrintDialogsTest, EscAndCancelStartNothing) {
  {
    TSelectPrintModeForm f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.NormalCheckBox->setFocus();
    QTest::keyClick(f.NormalCheckBox, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), 2);
    EXPECT_FALSE(f.ModeChosen);
  }
  {
    TSelectPrintModeForm f;
    // Cancel from inside exec's loop returns 2.
    WhenModal([&] { f.AbortBitBtn->click(); });
    EXPECT_EQ(f.exec(), 2);
    EXPECT_FALSE(f.ModeChosen);
  }
  {
    // Enter picks no road either.
    TSelectPrintModeForm f;
    f.show();
    QApplication::setActiveWindow(&f);
    // Return has no default road, so the form stays open.
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_FALSE(f.ModeChosen);
    EXPECT_TRUE(f.isVisible());
  }
}

TEST_F(PrintDialogsTest, ShowingResetsTheChoiceAndTheBoxes) {
  TSelectPrintModeForm f;
  // Stale state is set before show, which must clear both the flag and the boxes.
  f.ModeChosen = true;
  f.NormalCheckBox->setChecked(true);
  f.EmailCheckBox->setChecked(true);
  f.show();
  EXPECT_FALSE(f.ModeChosen);
  EXPECT_FALSE(f.NormalCheckBox->isChecked());
  EXPECT_FALSE(f.EmailCheckBox->isChecked());
}

TEST_F(PrintDialogsTest, ChooserTextsCaptionAndHints) {
  {
    TSelectPrintModeForm f;
    f.show();
    // Language 2 texts, with the caption taken from the product title.
    EXPECT_EQ(f.HeadlineLabel->text(), "Print-Studio");
    EXPECT_EQ(f.windowTitle(), "Brivona Studio 2");
    EXPECT_EQ(f.KalenderCheckBox->text(), "Print Calender");
    EXPECT_EQ(f.EmailLabel->text(), "With Microsoft Outlook ®");
    EXPECT_EQ(f.AbortBitBtn->text(), "Cancel");
    EXPECT_EQ(f.HelpBitBtn->text(), "Help for printing");
    EXPECT_EQ(f.NormalCheckBox->toolTip(), "");  // no hints without the big font
    EXPECT_EQ(f.AbortBitBtn->toolTip(), "");
  }
  // Language 1 with the big font turns on tooltips, each equal to its control's text, and a bold
  // font.
  LanguageDispatcher::Instance().SetLanguageIndex(1);
  values.BigFont = true;
  TSelectPrintModeForm f;
  f.show();
  EXPECT_EQ(f.StarschnittCheckBox->text(), "Poster / Starschnitt drucken");
  EXPECT_EQ(f.StarschnittLabel->text(), "Poster (Mehrseitig)");
  EXPECT_EQ(f.StarschnittCheckBox->toolTip(), "Poster / Starschnitt drucken");
  EXPECT_EQ(f.StarschnittImage->toolTip(), "Poster / Starschnitt drucken");
  EXPECT_EQ(f.StarschnittLabel->toolTip(), "Poster (Mehrseitig)");
  EXPECT_EQ(f.AbortBitBtn->toolTip(), "Abbrechen");
  EXPECT_EQ(f.HelpBitBtn->toolTip(), "Hilfe für Drucken");
  EXPECT_TRUE(f.font().bold());
}

// The roads speak with the editor's words in every language, so the two can never disagree.
TEST_F(PrintDialogsTest, ChooserTakesItsRoadTextsFromTheEditorsTable) {
  // Languages 1 to 5 are each checked against the editor's table.
  for (int language = 1; language <= 5; ++language) {
    SCOPED_TRACE(language);
    LanguageDispatcher::Instance().SetLanguageIndex(language);
    TSelectPrintModeForm f;
    f.show();
    const auto editor = [](int n) { return LanguageDispatcher::Instance().Ids("fBildModul", n); };
    // Pairs each shown text with its entry in the "fBildModul" table. The Normal and Fotoalbum
    // labels both use entry 167.
    const std::pair<QString, int> texts[] = {
        {f.HeadlineLabel->text(), 59},     {f.ImageENDruckCheckBox->text(), 165},
        {f.NormalCheckBox->text(), 61},    {f.FotoalbumCheckBox->text(), 62},
        {f.StarschnittCheckBox->text(), 63}, {f.KalenderCheckBox->text(), 42},
        {f.EmailCheckBox->text(), 57},     {f.ImageENDruckLabel->text(), 166},
        {f.NormalLabel->text(), 167},      {f.FotoalbumLabel->text(), 167},
        {f.StarschnittLabel->text(), 169}, {f.KalenderLabel->text(), 170},
        {f.EmailLabel->text(), 171}};
    for (const auto& [text, n] : texts) {
      EXPECT_FALSE(text.isEmpty()) << "IDS_" << n;
      EXPECT_EQ(text, editor(n)) << "IDS_" << n;
    }
    EXPECT_FALSE(f.AbortBitBtn->text().isEmpty());
    EXPECT_FALSE(f.HelpBitBtn->text().isEmpty());
  }
  LanguageDispatcher::Instance().SetLanguageIndex(3);
  TSelectPrintModeForm f;
  f.show();
  EXPECT_EQ(f.EmailCheckBox->text(), "Enviar imágenes por correo electrónico");
  EXPECT_EQ(f.ImageENDruckLabel->text(), "Lo que puede hacer su impresora");
  EXPECT_EQ(f.AbortBitBtn->text(), "Cancelar");
  // Without a product title the caption keeps the headline text.
  values.ProductTitle.clear();
  TSelectPrintModeForm untitled;
  untitled.show();
  EXPECT_EQ(untitled.windowTitle(), "Estudio de impresión");
}

TEST_F(PrintDialogsTest, ChooserGradientTintsFiveBoxesButNotTheDirectPrintBox) {
  // White to navy makes the gradient position visible in the boxes' colour.
  values.GradientStartColor = TColor::FromRgb(255, 255, 255);
  values.GradientEndColor = TColor::FromRgb(0, 0, 128);
  {
    TSelectPrintModeForm f;
    f.show();
    EXPECT_TRUE(f.JvGradient1->isVisible());
    // The expected colour is the gradient at the Kalender box's offset within it. All five boxes
    // must share that one colour.
    const TColor expected = GradientColorAt(values.GradientStartColor, values.GradientEndColor,
                                            f.KalenderCheckBox->y() - f.JvGradient1->y(),
                                            f.JvGradient1->height());
    for (QCheckBox* box : {f.NormalCheckBox, f.FotoalbumCheckBox, f.StarschnittCheckBox, f.KalenderCheckBox,
                           f.EmailCheckBox}) {
      EXPECT_TRUE(box->autoFillBackground()) << box->objectName().toStdString();
      EXPECT_EQ(box->palette().color(QPalette::Window), ToQColor(expected));
    }
    EXPECT_FALSE(f.ImageENDruckCheckBox->autoFillBackground());
  }
  // With the gradient design off, the gradient is hidden and the boxes paint no background.
  values.GradientDesign = false;
  TSelectPrintModeForm plain;
  plain.show();
  EXPECT_FALSE(plain.JvGradient1->isVisible());
  EXPECT_FALSE(plain.NormalCheckBox->autoFillBackground());
}

TEST_F(PrintDialogsTest, UnitChoiceWritesInchModeOrLeavesIt) {
  // MetricInchForm returns the same form on each call.
  TMetricInchForm* form = MetricInchForm();
  EXPECT_EQ(form, MetricInchForm());  // one form for the run
  struct Case {
    std::function<void()> act;
    int expected;
  };
  // Picture or label 1 gives 1, picture or label 2 gives 0, and closing by the title bar leaves
  // the value alone.
  const Case cases[] = {
      {[form] { form->Image1->Click(); }, 1},
      {[form] { QTest::mouseClick(form->Label1, Qt::LeftButton); }, 1},
      {[form] { form->Image2->Click(); }, 0},
      {[form] { QTest::mouseClick(form->Label2, Qt::LeftButton); }, 0},
      {[form] { form->close(); }, 7},  // closed by its title bar: unchanged
  };
  for (const Case& c : cases) {
    // 7 is neither mode, so an unchanged variable shows that Execute wrote nothing.
    int inchMode = 7;
    WhenModal(c.act);
    form->Execute(inchMode);
    EXPECT_EQ(inchMode, c.expected);
  }
  // A launcher that set metric first keeps metric when the form is closed.
  int inchMode = 0;
  // Esc closes the form the same way the title bar does.
  WhenModal([form] {
    QApplication::setActiveWindow(form);
    QTest::keyClick(form, Qt::Key_Escape);
  });
  form->Execute(inchMode);
  EXPECT_EQ(inchMode, 0);
  // The caption keeps its two trailing spaces.
  EXPECT_EQ(form->windowTitle(), "Inch / Metric  ");
  EXPECT_EQ(form->Label1->text(), "Inch");
  EXPECT_EQ(form->Label2->text(), "Metric");
}

// Each unit is a control of its own: Tab reaches its picture, which a screen reader names by the
// label above it, and Space or Return on it, or the screen reader's press action, chooses it.
TEST_F(PrintDialogsTest, UnitChoiceByKeysAndByAScreenReader) {
  TMetricInchForm* form = MetricInchForm();
  // Activates the form and Tabs from the focused widget at most 8 times until focus reaches
  // target. On failure the case presses nothing, the form is closed, and the mismatch shows as 7.
  auto tabTo = [form](QWidget* target) {
    QApplication::setActiveWindow(form);
    if (!QTest::qWaitForWindowActive(form)) return false;
    for (int step = 0; step < 8 && QApplication::focusWidget() != target; ++step)
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_Tab);
    return QApplication::focusWidget() == target;
  };
  // Runs the picture's accessible press action, if it has one, as a screen reader would.
  auto press = [](QWidget* picture) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(picture);
    if (a && a->actionInterface()) a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  };
  struct Case {
    const char* how;
    std::function<void()> act;
    int expected;
  };
  const Case cases[] = {
      {"Tab to Inch, Space", [&] { if (tabTo(form->Image1)) QTest::keyClick(form->Image1, Qt::Key_Space); }, 1},
      {"Tab to Metric, Return", [&] { if (tabTo(form->Image2)) QTest::keyClick(form->Image2, Qt::Key_Return); }, 0},
      {"Tab to Inch, Enter", [&] { if (tabTo(form->Image1)) QTest::keyClick(form->Image1, Qt::Key_Enter, Qt::KeypadModifier); }, 1},
      {"press Inch", [&] { press(form->Image1); }, 1},
      {"press Metric", [&] { press(form->Image2); }, 0},
  };
  for (const Case& c : cases) {
    int inchMode = 7;
    WhenModal([&] {
      c.act();
      // A press runs once the action has returned; a form no key or action closed is closed here.
      (void)QTest::qWaitFor([form] { return !form->isVisible(); }, 2000);
      if (form->isVisible()) form->close();
    });
    form->Execute(inchMode);
    EXPECT_EQ(inchMode, c.expected) << c.how;
  }
  // Each picture must present itself as a focusable button named by its label's text.
  for (const auto& [picture, name] : {std::pair{form->Image1, "Inch"}, std::pair{form->Image2, "Metric"}}) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(picture);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Button) << name;
    EXPECT_EQ(a->text(QAccessible::Name), name);
    EXPECT_TRUE(a->state().focusable) << name;
  }
}

TEST_F(PrintDialogsTest, OutputChoiceAnswersAndClosingChoosesNothing) {
  // The output form is long-lived, so each case asks the same instance.
  TSelect_Programm_or_PDF_Form* form = Select_Programm_or_PDF_Form();
  struct Case {
    TBitBtnNew* button;
    QString expected;
  };
  const Case cases[] = {{form->PrintProgrammBitBtn, "PROGRAMM"},
                        {form->PrintPDFBitBtn, "PDF"},
                        {form->ExportPDFBitBtn, "EXPORTPDF"}};
  for (const Case& c : cases) {
    // The button pointer is captured by value because c is gone once the loop moves on.
    WhenModal([b = c.button] { b->click(); });
    EXPECT_EQ(AskReportOutput(2), c.expected);
    EXPECT_EQ(form->OutputChoice, c.expected);  // kept after the showing
  }
  // Showing leaves the last answer alone; used before in this run, then closed by the title bar:
  // nothing chosen.
  QString whileShown;
  // Reads the answer while the form is shown, then closes it by the title bar. AskReportOutput
  // returns "" even though the field still holds EXPORTPDF.
  WhenModal([&] {
    whileShown = form->OutputChoice;
    form->close();
  });
  EXPECT_EQ(AskReportOutput(2), "");
  EXPECT_EQ(whileShown, "EXPORTPDF");
  // Esc does nothing: the form stays open and keeps its answer until a button is pressed.
  form->OutputChoice = "PDF";
  bool openAfterEsc = false;
  QString afterEsc;
  WhenModal([&] {
    QApplication::setActiveWindow(form);
    QTest::keyClick(form, Qt::Key_Escape);
    // Esc is tried on both the form and a focused button. The form must stay open with its answer
    // unchanged until the click ends it.
    QTest::keyClick(form->PrintPDFBitBtn, Qt::Key_Escape);
    openAfterEsc = form->isVisible();
    afterEsc = form->OutputChoice;
    form->PrintProgrammBitBtn->click();
  });
  EXPECT_EQ(AskReportOutput(2), "PROGRAMM");
  EXPECT_TRUE(openAfterEsc);
  EXPECT_EQ(afterEsc, "PDF");
}

TEST_F(PrintDialogsTest, OutputChoiceSpeaksTheCallersLanguage) {
  struct Case {
    int language;
    const char* button;
    const char* label;
  };
  const Case cases[] = {{1, "Druck mit dem Programm", "Empfohlen (Standard Druckfunktion)"},
                        {2, "Print with program", "Recommended (standard print function)"},
                        {5, "Imprimer avec le programme", "Recommandé (fonction d'impression standard)"}};
  // The texts are read while the form is shown, because AskReportOutput sets them from the
  // language passed in.
  TSelect_Programm_or_PDF_Form* form = Select_Programm_or_PDF_Form();
  for (const Case& c : cases) {
    QString button, label;
    WhenModal([&] {
      button = form->PrintProgrammBitBtn->text();
      label = form->Label1->text();
      form->close();
    });
    AskReportOutput(c.language);
    EXPECT_EQ(button, c.button);
    EXPECT_EQ(label, c.label);
  }
  // The program button uses a bold font, and Label3 keeps its object name.
  EXPECT_TRUE(form->PrintProgrammBitBtn->font().bold());
  EXPECT_EQ(form->Label3->objectName(), "Label3");
}

TEST_F(PrintDialogsTest, UnitAndOutputGradientsTakeBothMainGradientColours) {
  // The test program is not the main brand's executable: the main gradient is grey.
  MetricInchForm()->show();
  EXPECT_EQ(MetricInchForm()->JvGradient1->StartColor(), TColor(0xAFAFAFu));
  EXPECT_EQ(MetricInchForm()->JvGradient1->EndColor(), TColor(0x969696u));
  // Each form is hidden after the check so it does not stay open for later tests.
  MetricInchForm()->hide();
  Select_Programm_or_PDF_Form()->show();
  EXPECT_EQ(Select_Programm_or_PDF_Form()->JvGradient1->StartColor(), TColor(0xAFAFAFu));
  Select_Programm_or_PDF_Form()->hide();
}

TEST(PrintStartUpTest, PreviewLooksForItsToolBarPictureInTheSettingsFolder) {
  // TempHome gives the run its own settings folder, so the check never touches the user's.
  TempHome home;
  CreateLongLivedForms();
  // The timer is stopped so nothing it triggers runs during the check.
  Am()->Timer1->stop();
  EXPECT_EQ(ReportPreviewSettingsDir(), Am()->SettingsDir);
  EXPECT_FALSE(ReportPreviewSettingsDir().isEmpty());
  DestroyLongLivedForms();
  // Clearing the preview folder keeps it from outliving the destroyed forms.
  SetReportPreviewSettingsDir(QString());
}
