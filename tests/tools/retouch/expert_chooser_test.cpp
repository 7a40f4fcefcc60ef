// The chooser of the expert tools, its tools stood in by doubles through the card table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <memory>

#include "app/AppContext.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/DialogFrame.h"
#include "platform/ui/GradientPanel.h"
#include "tools/retouch/fExpertEffects.h"
#include "tools/retouch/fSeletctExpertEffects.h"

namespace {

// Sends a left-button press and then a release at the widget-local point straight to the widget,
// without the event loop. The press reports LeftButton as held and the release reports no button,
// so handlers that read buttons() see a real click.
void Click(QWidget* w, QPoint at) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
}

// Each test gets a new chooser in which every card's tool is a recording double. The language and
// the dialog frame source are process-wide, so TearDown puts them back for the tests that follow.
class ExpertChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The index is saved so that TearDown can restore it. Under index 2 the texts test expects the
    // English captions.
    savedLanguage_ = LanguageDispatcher::Instance().LanguageIndex();
    LanguageDispatcher::Instance().SetLanguageIndex(2);
    chooser = std::make_unique<TSeletctExpertEffectsForm>();
    for (int card = 1; card <= TSeletctExpertEffectsForm::kCards; ++card) {
      // Each double captures its own card number by value and appends it to `shown`. It checks
      // that the chooser is already hidden when the tool starts. It keeps the SourceFileName the
      // chooser holds at that moment, so the last test can see the name that was handed over.
      chooser->SetCardTool(card, {[this, card](TSeletctExpertEffectsForm& c) {
        shown << card;
        EXPECT_FALSE(c.isVisible()) << "the chooser is hidden while its tool runs";
        handedOver = c.SourceFileName;
      }});
    }
    chooser->SourceFileName = "/tmp/Assign.jpg";
    chooser->ResultFileName = "/tmp/Assign.jpg";
  }
  void TearDown() override {
    // The chooser is destroyed first. The global language and the frame source, which the texts
    // test replaces with a big-font one, are reset after it.
    chooser.reset();
    LanguageDispatcher::Instance().SetLanguageIndex(savedLanguage_);
    SetDialogFrameSource({});
  }

  std::unique_ptr<TSeletctExpertEffectsForm> chooser;
  QList<int> shown;
  QString handedOver;

 private:
  // SetUp always overwrites this, so the initial 1 is never restored.
  int savedLanguage_ = 1;
};

}  // namespace

TEST_F(ExpertChooserTest, EveryPartOfACardRunsItsToolAndOnlyCardsOneAndTwoMakeANewPicture) {
  for (int card = 1; card <= TSeletctExpertEffectsForm::kCards; ++card) {
    const size_t i = size_t(card - 1);
    // A QPlainTextEdit receives mouse events on its viewport, so the memo is clicked there and not
    // on the editor widget itself.
    QWidget* parts[] = {chooser->CardCheckBoxes[i], chooser->CardMemos[i]->viewport(), chooser->CardImages[i],
                        chooser->CardPanels[i]};
    for (QWidget* part : parts) {
      shown.clear();
      // The flag is set to the opposite of what the card should leave. The next assertion then
      // passes only if the click really set it: true for cards 1 and 2, false for all others.
      chooser->ResultAsNewPicture = card > 2;  // the opposite of what the card sets
      chooser->show();
      // The check box is clicked through click() so that its own signal fires. The other parts get
      // raw mouse events.
      if (auto* check = qobject_cast<QCheckBox*>(part)) check->click();
      else Click(part, QPoint(2, 2));
      EXPECT_EQ(shown, QList<int>{card}) << part->objectName().toStdString();
      EXPECT_EQ(chooser->ResultAsNewPicture, card <= 2) << card;
      EXPECT_FALSE(chooser->isVisible());
      // The card's check box must come back unchecked, or the same card could not be chosen again
      // on the next show.
      EXPECT_FALSE(chooser->CardCheckBoxes[i]->isChecked());
    }
  }
  EXPECT_EQ(handedOver, "/tmp/Assign.jpg");
}

TEST_F(ExpertChooserTest, TheStraighteningCardOpensItsToolOnlyWhenTheWarningIsConfirmed) {
  int answer = 2;
  // Only the Warning of card 7 is replaced. The tool is copied out, changed and written back, so
  // the recording double from SetUp stays in place.
  TExpertCardTool seven = chooser->CardTool(7);
  seven.Warning = [&] { return answer; };
  chooser->SetCardTool(7, seven);
  chooser->ResultAsNewPicture = true;
  chooser->show();
  // With answer 2 the tool does not run. The chooser still hides, and ResultAsNewPicture is left
  // unchanged.
  chooser->GeraderichtenCheckBoxClick();
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_TRUE(chooser->ResultAsNewPicture);  // keeps its last value
  EXPECT_FALSE(chooser->isVisible());
  answer = 1;
  chooser->show();
  chooser->GeraderichtenCheckBoxClick();
  EXPECT_EQ(shown, QList<int>{7});
  EXPECT_FALSE(chooser->ResultAsNewPicture);
}

TEST_F(ExpertChooserTest, ABackgroundClickRunsTheCloneCardAndCardsWithoutToolAreDisabled) {
  chooser->show();
  // A click at this point of the gradient background is expected to run card 3's tool.
  Click(chooser->JvGradient1, QPoint(400, 575));
  EXPECT_EQ(shown, QList<int>{3});

  // An empty tool is given to cards 2 to 8, so only card 1 keeps one. The chooser is shown again,
  // and the enabled state of each panel is expected to follow whether its card has a tool.
  for (int card = 2; card <= 8; ++card) chooser->SetCardTool(card, {});
  chooser->show();
  for (int card = 2; card <= 8; ++card) EXPECT_FALSE(chooser->CardPanels[size_t(card - 1)]->isEnabled()) << card;
  EXPECT_TRUE(chooser->CardPanels[0]->isEnabled());
  shown.clear();
  // Neither the background click nor the handler of a card without a tool runs anything. The
  // chooser stays visible, so the test hides it itself.
  Click(chooser->JvGradient1, QPoint(400, 575));
  chooser->RadialStretchCheckBoxClick();
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_TRUE(chooser->isVisible());
  chooser->hide();
}

TEST_F(ExpertChooserTest, TextsMemosAndBigFontHints) {
  chooser->show();
  EXPECT_EQ(chooser->HeadlineLabel->text(), "Expert Functions");
  // The caption holds a doubled ampersand, which Qt displays as a single "&" in a check box rather
  // than as a shortcut marker.
  EXPECT_EQ(chooser->CardCheckBoxes[0]->text(), "Masks Effects / Copy && Paste");
  EXPECT_EQ(chooser->CardMemos[7]->toPlainText(),
            "- with image areas or completely\n- Grayscale\n- Red / Green / Blue\n- Hue");
  // Ids counts from 0 here.
  EXPECT_EQ(chooser->Ids(0), "Masks effects");
  EXPECT_EQ(chooser->Ids(1), "Radial effects");
  EXPECT_TRUE(chooser->CardPanels[0]->toolTip().isEmpty());  // hints only with the big font
  // The headline is centred on the icon.
  EXPECT_EQ(chooser->HeadlineLabel->y() + chooser->HeadlineLabel->height() / 2,
            chooser->Image1->y() + chooser->Image1->height() / 2);
  chooser->hide();

  // The source is replaced by one that reports the big font. The chooser is then shown again,
  // because the hints are expected to appear only on a fresh show.
  SetDialogFrameSource([] {
    DialogFrameValues v;
    v.BigFont = true;
    return v;
  });
  chooser->show();
  // All four parts of card 2 carry the same hint. It has a single "&" because tooltips do not
  // treat the ampersand as a mnemonic.
  for (QWidget* part : {static_cast<QWidget*>(chooser->CardCheckBoxes[1]), static_cast<QWidget*>(chooser->CardMemos[1]),
                        static_cast<QWidget*>(chooser->CardImages[1]), static_cast<QWidget*>(chooser->CardPanels[1])})
    EXPECT_EQ(part->toolTip(), "Copy & Paste - Pro Method");
  chooser->hide();
}

// Every caption, hint and line list of the new tables names a component its form has.
TEST(ExpertTexts, TablesNameExistingComponents) {
  TSeletctExpertEffectsForm chooser;
  TExpertFunctionsForm tool;
  struct Form {
    QObject* form;
    const char* table;
  } forms[] = {{&chooser, "fSeletctExpertEffects"}, {&tool, "fExpertEffects"}};
  for (const Form& f : forms) {
    // Each form is paired with the table that bears its name, and an empty table fails the test at
    // once.
    const TextTable& table = TextTable::Get(f.table);
    ASSERT_FALSE(table.IsEmpty()) << f.table;
    for (const TextTable::Row& row : table.Rows()) {
      // Keys without a dot, such as the numbered IDS_ rows, are skipped. For the others, the text
      // before the first dot must be the objectName of a child somewhere under the form, since
      // findChild searches recursively.
      const int dot = row.key.indexOf('.');
      if (dot < 0) continue;
      EXPECT_NE(f.form->findChild<QObject*>(row.key.left(dot)), nullptr) << f.table << ": " << row.key.toStdString();
    }
  }
}
