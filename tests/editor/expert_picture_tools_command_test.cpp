// Cards 6 to 8 of the expert command in the classic and the ribbon interface: the radial stretch
// replaces the picture as one undo step, the straightening's warning can stop it, and the
// histogram never changes the picture.
#include <QCheckBox>
#include <QSlider>

#include "EditorFixture.h"
#include "effects/dialogs/fAutoGeraderichten.h"
#include "effects/dialogs/fAutoGeraderichten_Absicherung.h"
#include "effects/dialogs/fHistogramm.h"
#include "effects/dialogs/fRadialStretch.h"
#include "platform/ui/HistogramBox.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/retouch/fSeletctExpertEffects.h"

namespace {

// RunCard answers the dialogs, shown collects the class names of every dialog other than the
// chooser in the order they open, and before holds the picture as just opened.
class ExpertPictureToolsCommandTest : public EditorTest {
 protected:
  // Runs the expert command from the classic command column or the ribbon; the chooser picks
  // `card`, and `tool` answers every other dialog shown.
  void RunCard(bool ribbon, int card, const std::function<int(QDialog*)>& tool) {
    // Card and tool are captured by copy and this for shown. The chooser must offer the card;
    // clicking its check box gives the chooser's result back to the command.
    editor->Dialogs.Exec = [=, this](QDialog* dialog) {
      if (auto* chooser = qobject_cast<TSeletctExpertEffectsForm*>(dialog)) {
        EXPECT_TRUE(chooser->CardEnabled(card));
        chooser->show();
        chooser->CardCheckBoxes[size_t(card - 1)]->click();
        return chooser->result();
      }
      // Recording class names lets a test check exactly which dialogs opened and in what order,
      // for example the warning before the straightening.
      shown << dialog->metaObject()->className();
      return tool(dialog);
    };
    if (ribbon) Trigger("dxBarLargeButtonExpert");
    else editor->BitBtnNew[30]->click();
  }
  // Each call shows the requested interface and opens a fresh 320x240 picture; before is taken
  // right after, so comparisons ignore what earlier passes did.
  void Open(bool ribbon) {
    ShowEditor(ribbon);
    editor->OpenPicture(WritePicture("a.png", TestPicture(320, 240)));
    before = editor->ViewLEADImage->Bitmap();
  }

  QImage before;
  // RunCard only appends to shown; the tests take or clear its entries between runs.
  QStringList shown;
};

}  // namespace

TEST_F(ExpertPictureToolsCommandTest, RadialStretchReplacesThePictureAsOneUndoStep) {
  for (bool ribbon : {false, true}) {
    SCOPED_TRACE(ribbon ? "ribbon" : "classic");
    Open(ribbon);
    // The undo count is read per pass, since the second pass follows the first in the same editor.
    const int undo = editor->UndoCount();
    RunCard(ribbon, 6, [](QDialog* dialog) {
      auto* tool = qobject_cast<TRadialStretchForm*>(dialog);
      EXPECT_NE(tool, nullptr);
      if (!tool) return 2;
      tool->show();
      tool->FormActivate();
      // A stretch of 250 is applied and then saved. The result must differ from the original but
      // keep its size.
      tool->TrackBars[0]->setValue(250);
      tool->AnwendenBitBtn->click();
      tool->SaveBitBtn->click();
      return tool->result();
    });
    // takeFirst also empties the list for the next pass.
    EXPECT_EQ(shown.takeFirst(), "TRadialStretchForm");
    EXPECT_EQ(editor->UndoCount(), undo + 1);
    EXPECT_NE(editor->ViewLEADImage->Bitmap(), before);
    EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), before.size());
    TRadialStretchForm* tool = RadialStretchForm();
    tool->TrackBars[0]->setValue(0);  // the next show starts from the identity again
  }
}

TEST_F(ExpertPictureToolsCommandTest, DeclinedWarningOpensNoStraighteningAndHistogramChangesNothing) {
  for (bool ribbon : {false, true}) {
    SCOPED_TRACE(ribbon ? "ribbon" : "classic");
    Open(ribbon);
    const int undo = editor->UndoCount();
    // Card 7 first shows a warning; declining it with AbortBitBtn must stop the command there.
    RunCard(ribbon, 7, [](QDialog* dialog) {
      auto* warning = qobject_cast<TAbsicherungAutoGeradeForm*>(dialog);
      EXPECT_NE(warning, nullptr);
      if (!warning) return 2;
      warning->show();
      warning->AbortBitBtn->click();
      return warning->result();
    });
    // Comparing the whole list proves that no straightening dialog followed the warning.
    EXPECT_EQ(shown, QStringList{"TAbsicherungAutoGeradeForm"});
    shown.clear();
    EXPECT_EQ(editor->UndoCount(), undo);
    EXPECT_EQ(editor->ViewLEADImage->Bitmap(), before);

    RunCard(ribbon, 8, [](QDialog* dialog) {
      auto* histogram = qobject_cast<THistogrammForm*>(dialog);
      EXPECT_NE(histogram, nullptr);
      if (!histogram) return 2;
      histogram->show();
      histogram->FormActivate();
      // The grey counts are summed in 64 bits and must equal 320 * 240 = 76800, one count per
      // pixel.
      int64_t pixels = 0;
      for (int64_t n : histogram->HistogramBoxGray->Counts()) pixels += n;
      EXPECT_EQ(pixels, 320 * 240);
      // Even ending with Save leaves the undo count, ExpertResultReady and the picture unchanged.
      histogram->SaveBitBtn->click();
      return histogram->result();
    });
    EXPECT_EQ(shown, QStringList{"THistogrammForm"});
    shown.clear();
    EXPECT_EQ(editor->UndoCount(), undo);
    EXPECT_FALSE(AppContext().ExpertResultReady);
    EXPECT_EQ(editor->ViewLEADImage->Bitmap(), before);
  }
}

TEST_F(ExpertPictureToolsCommandTest, AcceptedWarningLeadsToTheStraighteningWhoseResultIsOneStep) {
  Open(false);
  RunCard(false, 7, [](QDialog* dialog) {
    if (auto* warning = qobject_cast<TAbsicherungAutoGeradeForm*>(dialog)) {
      warning->show();
      // Ticking CheckBox1 and pressing DeleteBtBtn accepts the warning, so the straightening tool
      // opens next.
      warning->CheckBox1->click();
      warning->DeleteBtBtn->click();
      return warning->result();
    }
    auto* tool = qobject_cast<TAutoGeraderichtenForm*>(dialog);
    EXPECT_NE(tool, nullptr);
    if (!tool) return 2;
    tool->show();
    tool->StartBitBtn->click();
    tool->SaveBitBtn->click();
    return tool->result();
  });
  EXPECT_EQ(shown, (QStringList{"TAbsicherungAutoGeradeForm", "TAutoGeraderichtenForm"}));
  // The test starts from a freshly opened picture, so the single undo step is the straightening's
  // result.
  EXPECT_EQ(editor->UndoCount(), 1);
}
