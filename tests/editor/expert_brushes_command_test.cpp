// The expert command's brush cards: the clone stamp (card 3) and the effect brush (card 4) each
// replace the picture on show as one undo step, from the classic and from the ribbon interface.
#include <QCheckBox>
#include <QRadioButton>

#include "EditorFixture.h"
#include "platform/ui/BrushInteraction.h"
#include "platform/ui/CloneInteraction.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/retouch/fCloneBrush.h"
#include "tools/retouch/fEffektpinsel.h"
#include "tools/retouch/fSeletctExpertEffects.h"

namespace {

// The user picks `card` in the chooser; in the tool `paint` runs, then OK or Cancel.
std::function<int(QDialog*)> PickCard(int card, std::function<void(TExpertFrame&)> paint, bool ok, int* tools) {
  // Serves as the editor's Dialogs.Exec and is called twice per command: once for the card chooser
  // and once for the tool the chosen card opens. Each call returns the dialog's own result after
  // the simulated click, so the editor goes on as if the user had closed the dialog.
  return [=](QDialog* dialog) {
    if (auto* chooser = qobject_cast<TSeletctExpertEffectsForm*>(dialog)) {
      EXPECT_TRUE(chooser->CardEnabled(card));
      chooser->show();
      // Cards are counted from 1 and the checkbox array from 0, so card 4 is CardCheckBoxes[3].
      chooser->CardCheckBoxes[size_t(card - 1)]->click();
      return chooser->result();
    }
    auto* tool = qobject_cast<TExpertFrame*>(dialog);
    EXPECT_NE(tool, nullptr);
    // Any other dialog fails the test and is answered with 2 without being shown.
    if (!tool) return 2;
    // Counts the tool windows across both the Cancel run and the OK run, so the test expects 2 at
    // the end.
    ++*tools;
    tool->show();
    tool->FormActivate();
    paint(*tool);
    if (ok) tool->SaveBitBtn->click();
    else tool->AbortBtn->click();
    return tool->result();
  };
}

// Mean of the three channels, e.g. 250 for the white corner and 100 for the grey field.
int Grey(QRgb c) { return (qRed(c) + qGreen(c) + qBlue(c)) / 3; }

}  // namespace

TEST_F(EditorTest, BrushCardsReplaceThePictureAsOneUndoStepInBothInterfaces) {
  QImage grey(240, 160, QImage::Format_RGB32);
  grey.fill(QColor(100, 100, 100));
  // A 40×40 white square at the top left on grey 100. The clone source (20,20) lies inside it; the
  // painted point (170,100) and the check point (100,20) lie outside.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) grey.setPixel(x, y, qRgb(250, 250, 250));
  struct Case {
    bool ribbon;
    int card;
    const char* control;
  };
  // Both interfaces reach both cards; in the ribbon one button serves both, and the card picked in
  // the chooser decides which tool opens.
  const Case cases[] = {{false, 4, "MainMenuItem30"}, {true, 4, "dxBarLargeButtonExpert"},
                        {false, 3, "ExpertenSpeedButton"}, {true, 3, "dxBarLargeButtonExpert"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " card " + std::to_string(c.card));
    ShowEditor(c.ribbon);
    editor->OpenPicture(WritePicture(c.ribbon ? "r.png" : "c.png", grey));
    const int undoBefore = editor->UndoCount();
    const QImage before = editor->ViewLEADImage->Bitmap();
    int tools = 0;
    auto paint = [&](TExpertFrame& tool) {
      TImageEnView& view = *tool.ImageEnView1;
      if (c.card == 4) {
        auto& brush = dynamic_cast<TEffektpinselForm&>(tool);
        EXPECT_EQ(view.MouseInteraction(), MouseInteract::miBrushTool);
        brush.DunklerRadioButton->click();
        view.BrushTool()->PaintStroke({QPointF(150, 100), QPointF(200, 100)});
      } else {
        EXPECT_EQ(view.MouseInteraction(), MouseInteract::miCloneTool);
        view.CloneTool()->PaintStroke({QPointF(20, 20)});     // the source: white
        view.CloneTool()->PaintStroke({QPointF(170, 100)});  // copied here
      }
    };

    // Cancel changes nothing.
    editor->Dialogs.Exec = PickCard(c.card, paint, false, &tools);
    Trigger(c.control);
    EXPECT_EQ(editor->UndoCount(), undoBefore);
    EXPECT_EQ(editor->ViewLEADImage->Bitmap(), before);

    editor->Dialogs.Exec = PickCard(c.card, paint, true, &tools);
    Trigger(c.control);
    // One tool came from the Cancel run and one from the OK run.
    EXPECT_EQ(tools, 2);
    EXPECT_EQ(editor->FileListBox->Count(), 1);
    EXPECT_EQ(editor->UndoCount(), undoBefore + 1);
    EXPECT_TRUE(editor->Session().PictureModified);
    const QImage after = editor->ViewLEADImage->Bitmap();
    if (c.card == 4) {
      EXPECT_LT(Grey(after.pixel(170, 100)), 40);  // darkened
    } else {
      EXPECT_GT(Grey(after.pixel(170, 100)), 230);  // cloned white
    }
    // (100,20) lies right of the white square and away from both strokes, so it stays grey 100
    // within a tolerance of 4.
    EXPECT_NEAR(Grey(after.pixel(100, 20)), 100, 4);  // untouched

    editor->UndoBitBtnNewClick();
    EXPECT_EQ(editor->UndoCount(), undoBefore);
    // Undo brings the painted point back to the grey it had before.
    EXPECT_NEAR(Grey(editor->ViewLEADImage->Bitmap().pixel(170, 100)), 100, 4);
  }
}
