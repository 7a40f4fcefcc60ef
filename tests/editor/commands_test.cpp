/*
 * Drives the editor's turning, flipping, free rotation, undo, effect-engine and tool commands on
 * generated pictures, then checks the view, the working copy in the session's work folder, the
 * undo count and the modified flag. CornerPicture puts a red block in one corner so each turn or
 * flip can be told by where the block lands, and Near compares colours with a tolerance because
 * the working copy is JPEG. Dialogs are answered through editor->Dialogs.Exec, and tools are
 * passed to the editor as lambdas whose result 1 is taken as OK and 2 as cancel.
 */
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

#include "EditorFixture.h"
#include "app/WorkingNames.h"
#include "editor/ExchangeFiles.h"
#include "editor/PictureFiles.h"
#include "editor/fRotate.h"
#include "editor/fWizardSave.h"
#include "effects/engines/JanDrawImage.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

const QRgb kCorner = qRgb(220, 20, 30);
const QRgb kGround = qRgb(40, 160, 60);

// Green with a red 24 x 24 block in the top-left corner.
QImage CornerPicture(int w, int h) {
  // RGB32 so pixel reads give the exact channels that were filled.
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(kGround);
  // Example: after turning right, 400 x 300 becomes 300 x 400 and the block sits at the top right,
  // which is why (295, 4) is checked.
  QPainter(&img).fillRect(0, 0, 24, 24, QColor(kCorner));
  return img;
}

// Each channel may differ by up to `tolerance` (16 by default), which absorbs JPEG artefacts.
bool Near(QRgb a, QRgb b, int tolerance = 16) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QByteArray Bytes(const QString& path) {
  QFile f(path);
  // An unreadable file gives an empty array, so comparisons that must be meaningful assert
  // non-empty first.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CommandsTest : public EditorTest {
 protected:
  void Open(const QImage& img, const QString& name = "a.jpg") { editor->OpenPicture(WritePicture(name, img)); }
  QImage View() const { return editor->ViewLEADImage->Bitmap(); }
  // Reads the file of the same name from the session's work folder, the copy the editor writes
  // after each change.
  QImage WorkingCopy(const QString& name = "a.jpg") const {
    return LoadImageFile(editor->Session().WorkDir() + name).image;
  }
  // The free-rotation dialog answers with this angle (nullopt: cancelled).
  void AnswerRotation(std::optional<QString> angle) {
    // Types the angle and presses OK, or presses Cancel; any other dialog fails the test and is
    // answered with 2.
    editor->Dialogs.Exec = [angle](QDialog* form) {
      auto* rotate = qobject_cast<TRotateForm*>(form);
      EXPECT_NE(rotate, nullptr);
      if (!rotate) return 2;
      rotate->show();
      if (angle) {
        rotate->Edit1->setText(*angle);
        rotate->OkClick();
      } else {
        rotate->CancelClick();
      }
      return rotate->result();
    };
  }
};

TEST_F(CommandsTest, TurningRightTurnsTheViewAndTheWorkingCopyAndTheCloseAsksToSave) {
  Open(CornerPicture(400, 300));
  ASSERT_TRUE(editor->BitBtnNew[1]->isEnabled());
  editor->BitBtnNew[1]->click();
  for (const QImage& img : {View(), WorkingCopy()}) {
    ASSERT_EQ(img.size(), QSize(300, 400));
    EXPECT_TRUE(Near(img.pixel(295, 4), kCorner));
    EXPECT_TRUE(Near(img.pixel(4, 4), kGround));
  }
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_EQ(editor->UndoCount(), 1);
  bool asked = false;
  // Every dialog is answered DontSave; `asked` records whether the save wizard was among them.
  editor->Dialogs.Exec = [&](QDialog* form) {
    asked = asked || qobject_cast<TSaveWizzard*>(form) != nullptr;
    return TSaveWizzard::DontSave;
  };
  // After DontSave the close is allowed.
  EXPECT_TRUE(editor->FormCloseQuery());
  EXPECT_TRUE(asked);
}

// The row's thumbnail is made from the working copy as it stands after each change (the copy and
// the thumbnail are written while the view is drawn).
TEST_F(CommandsTest, TheRowsThumbnailFollowsTheWorkingCopyAfterATurnAndAStepBack) {
  Open(CornerPicture(400, 300));
  // The first pass turns right and the second steps back; the thumbnail is checked after each.
  for (bool turn : {true, false}) {
    SCOPED_TRACE(turn ? "turn" : "step back");
    if (turn) editor->BitBtnNew[1]->click();
    else editor->UndoBitBtnNewClick();
    const QString thumb = editor->RowAt(0).thumbPath;
    // The expected thumbnail is computed from the working copy's bytes; the row's thumbnail and
    // the latest one in the thumbnail folder must match it byte for byte.
    const QByteArray expected = ThumbnailBytes(Bytes(editor->Session().WorkDir() + "a.jpg"), true, kListThumbEdge);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(Bytes(thumb), expected);
    EXPECT_EQ(Bytes(editor->Session().ThumbDir() + LatestThumbName("a.jpg")), expected);
    const QImage shown = LoadImageFile(thumb).image;
    // The long edge is 100: 75 x 100 after the turn, 100 x 75 after the step back, with the block
    // at x 72 or 2; tolerance 40 because the thumbnail is scaled down.
    EXPECT_EQ(shown.size(), turn ? QSize(75, 100) : QSize(100, 75));
    EXPECT_TRUE(Near(shown.pixel(turn ? 72 : 2, 2), kCorner, 40));
  }
}

// Every control of the seven commands runs its turn: buttons of the column, menu items, ribbon
// buttons and the two pop-ups.
TEST_F(CommandsTest, EveryRotateAndFlipControlRunsItsCommand) {
  const struct {
    const char* control;
    QSize size;
    QPoint corner;  // 0 or 1 of width and height
  } cases[] = {
      {"BitBtnNew0", {300, 400}, {0, 1}},          {"MainMenuItem1", {300, 400}, {1, 0}},
      {"dxBarLargeButtonRot180", {400, 300}, {1, 1}}, {"PopupItemSpiegeln0", {400, 300}, {1, 0}},
      {"EffectToolButton6", {400, 300}, {0, 1}},   {"PopupItemDrehen1", {300, 400}, {1, 0}},
      {"dxBarLargeButtonRotL", {300, 400}, {0, 1}}, {"MainMenuItem5", {400, 300}, {1, 0}},
      {"dxBarLargeButtonVert", {400, 300}, {0, 1}},
  };
  Open(CornerPicture(400, 300));
  for (const auto& c : cases) {
    const QString name = c.control;
    // Menu and pop-up items are actions; everything else is a button, and ribbon buttons are
    // looked up through RibbonButton.
    if (auto* action = editor->findChild<QAction*>(name)) {
      ASSERT_TRUE(action->isEnabled()) << c.control;
      action->trigger();
    } else {
      QAbstractButton* button = name.startsWith("dxBar") ? editor->RibbonButton(name)
                                                          : editor->findChild<QAbstractButton*>(name);
      ASSERT_NE(button, nullptr) << c.control;
      ASSERT_TRUE(button->isEnabled()) << c.control;
      button->click();
    }
    const QImage img = View();
    ASSERT_EQ(img.size(), c.size) << c.control;
    // A corner value of 1 means 5 pixels from the far edge, 0 means 4 from the near edge; {1, 0}
    // on 300 x 400 gives (295, 4).
    const int x = c.corner.x() ? img.width() - 5 : 4, y = c.corner.y() ? img.height() - 5 : 4;
    EXPECT_TRUE(Near(img.pixel(x, y), kCorner)) << c.control;
    EXPECT_EQ(WorkingCopy().size(), c.size) << c.control;
    // Back to the start for the next control.
    editor->UndoBitBtnNewClick();
    ASSERT_EQ(View().size(), QSize(400, 300));
  }
}

// For 45 degrees the canvas is 400 cos 45 + 300 sin 45 = 700 x 0.707, about 495, on both sides.
TEST_F(CommandsTest, FreeRotationEnlargesTheCanvasWithWhiteCornersUnderOneUndoStep) {
  Open(CornerPicture(400, 300));
  AnswerRotation(QStringLiteral("45"));
  editor->BitBtnNew[2]->click();
  const QImage img = View();
  EXPECT_NEAR(img.width(), 495, 2);
  EXPECT_NEAR(img.height(), 495, 2);
  // The corners lie outside the turned picture and are filled white.
  EXPECT_TRUE(Near(img.pixel(1, 1), qRgb(255, 255, 255), 4));
  EXPECT_TRUE(Near(img.pixel(img.width() - 2, img.height() - 2), qRgb(255, 255, 255), 4));
  EXPECT_EQ(WorkingCopy().size(), img.size());
  EXPECT_EQ(editor->UndoCount(), 1);
  // The preview file is gone after OK; the cancel test below expects it to remain.
  EXPECT_FALSE(QFileInfo::exists(SettingsDir() + "rotate.jpg"));
  editor->UndoBitBtnNewClick();
  EXPECT_EQ(View().size(), QSize(400, 300));
}

TEST_F(CommandsTest, CancelledFreeRotationChangesNothingAndKeepsThePreview) {
  Open(CornerPicture(400, 300));
  const QByteArray before = Bytes(editor->Session().WorkDir() + "a.jpg");
  AnswerRotation(std::nullopt);
  editor->BitBtnNew[3]->click();
  // Command 3 sets FreeRotateLeft even when the dialog is cancelled.
  EXPECT_TRUE(editor->FreeRotateLeft);
  EXPECT_EQ(View().size(), QSize(400, 300));
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_FALSE(editor->Session().PictureModified);
  EXPECT_EQ(Bytes(editor->Session().WorkDir() + "a.jpg"), before);
  EXPECT_TRUE(QFileInfo::exists(SettingsDir() + "rotate.jpg"));
  // A typed angle beyond the range turns by 180 degrees.
  AnswerRotation(QStringLiteral("250"));
  editor->BitBtnNew[3]->click();
  EXPECT_EQ(View().size(), QSize(400, 300));
  // The block ends up bottom right, as a 180 degree turn puts it, and the size stays 400 x 300.
  EXPECT_TRUE(Near(View().pixel(395, 295), kCorner));
}

TEST_F(CommandsTest, FreeRotationAppliedAtZeroDegreesChangesNothing) {
  Open(CornerPicture(400, 300));
  const QByteArray before = Bytes(editor->Session().WorkDir() + "a.jpg");
  // The test expects -20 to act as 0: no step, no modification and the same working-copy bytes.
  for (const char* typed : {"0", "-20"}) {
    AnswerRotation(QString::fromLatin1(typed));
    editor->BitBtnNew[2]->click();
    EXPECT_EQ(View().size(), QSize(400, 300)) << typed;
    EXPECT_EQ(editor->UndoCount(), 0) << typed;
    EXPECT_FALSE(editor->Session().PictureModified) << typed;
    EXPECT_EQ(Bytes(editor->Session().WorkDir() + "a.jpg"), before) << typed << ": the source's bytes stay for saving";
  }
}

TEST_F(CommandsTest, ThreeChangesAndThreeUndosBringTheWorkingCopyBack) {
  Open(CornerPicture(400, 300));
  const QImage start = View();
  editor->BitBtnNew1Click();
  editor->BitBtnNew5Click();
  editor->BitBtnNew6Click();
  EXPECT_EQ(editor->UndoCount(), 3);
  // The turn makes 300 x 400, and that size is still there after the next two commands.
  EXPECT_EQ(WorkingCopy().size(), QSize(300, 400));
  for (int i = 0; i < 3; ++i) editor->UndoBitBtnNewClick();
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_FALSE(editor->UndoBitBtnNew->isEnabled());
  // The view is the picture as opened, and the working copy is written from it.
  EXPECT_EQ(View().convertToFormat(QImage::Format_RGB32), start.convertToFormat(QImage::Format_RGB32));
  const QString expected = home_->Home() + "/expected.jpg";
  // The opened picture is saved with the arguments the test expects the editor to use, so after
  // three undos the working copy must equal this file byte for byte.
  ASSERT_EQ(SaveImageFile(start, expected, 23, 24, 4), 1);
  EXPECT_EQ(Bytes(editor->Session().WorkDir() + "a.jpg"), Bytes(expected));
}

// The manual effects work on a copy whose long edge is 1000 pixels; the result comes back at the
// picture's own size, by its larger side.
TEST_F(CommandsTest, EngineRoundTripGoesThroughTheReducedCopyAndBack) {
  // The long edge is scaled to 1000: 600 x 800 by 1.25 gives 750 x 1000; 300 x 200 by 5 gives 1000
  // x 667 from 666.7; 3600 x 1200 gives 1000 x 333.
  const struct {
    QSize picture, engine;
  } cases[] = {{{600, 800}, {750, 1000}}, {{300, 200}, {1000, 667}}, {{2000, 1000}, {1000, 500}},
               {{3600, 1200}, {1000, 333}}};  // 333 x 3.6 would round to 1199
  for (const auto& c : cases) {
    Open(TestPicture(c.picture.width(), c.picture.height()));
    // The source size recorded here is what TakeBackEffectResultScaled restores the result to.
    ASSERT_TRUE(editor->LoadEngineInputReduced());
    EXPECT_EQ(editor->EngineSourceWidth, c.picture.width());
    EXPECT_EQ(editor->EngineSourceHeight, c.picture.height());
    EXPECT_EQ(editor->JanDrawImage->Picture().size(), c.engine);
    EXPECT_EQ(editor->TempImage->Picture().size(), c.engine);
    ASSERT_TRUE(editor->JanDrawImage->AdjustBrightnessContrastColor(60, 255, 0));
    ASSERT_TRUE(editor->TakeBackEffectResultScaled());
    EXPECT_EQ(View().size(), c.picture);
    EXPECT_EQ(WorkingCopy().size(), c.picture);
    EXPECT_EQ(editor->UndoCount(), 1);
    EXPECT_TRUE(editor->Session().PictureModified);
    // Brighter than before.
    EXPECT_GT(qGray(View().pixel(2, 2)), qGray(TestPicture(c.picture.width(), c.picture.height()).pixel(2, 2)));
  }
}

TEST_F(CommandsTest, FullSizeEngineInputComesBackAsItIs) {
  Open(TestPicture(640, 480));
  ASSERT_TRUE(editor->LoadEngineInput());
  EXPECT_EQ(editor->JanDrawImage->Picture().size(), QSize(640, 480));
  ASSERT_TRUE(editor->JanDrawImage->AdjustBrightnessContrastColor(0, 0, 0));  // grey
  ASSERT_TRUE(editor->TakeBackEffectResult());
  const QRgb p = View().pixel(320, 100);
  // Grey means red and blue nearly equal; 8 allows for JPEG rounding.
  EXPECT_LE(std::abs(qRed(p) - qBlue(p)), 8);
  EXPECT_EQ(editor->UndoCount(), 1);
  ImageFileInfo info;
  // The take-back leaves Assign.jpg in the settings folder, whose compression is checked.
  ASSERT_TRUE(ReadImageFileInfo(SettingsDir() + "Assign.jpg", &info, nullptr));
  EXPECT_EQ(info.compression, "JPEG 4:2:0");  // the JPEG class's save
}

// A tool on an exchange file: Cancel leaves picture, undo ring and working copy alone, and the
// result file is gone on every outcome; OK makes the result the picture under one undo step.
TEST_F(CommandsTest, ToolsOnExchangeFilesTakeTheirResultOnlyOnOk) {
  Open(CornerPicture(400, 300));
  const QByteArray before = Bytes(editor->Session().WorkDir() + "a.jpg");
  QString handedOver;
  // tool(result) builds a tool that checks that the handed-over rahmen.jpg holds the 400 x 300
  // picture, then returns `result`.
  const auto tool = [&](int result) {
    return [&, result] {
      handedOver = SettingsDir() + "rahmen.jpg";
      EXPECT_EQ(LoadImageFile(handedOver).image.size(), QSize(400, 300));
      return result;
    };
  };
  // The result writer: writes a 440 x 340 picture to the path the editor gives and reports
  // success.
  const auto writeFramed = [](const QString& resultPath) {
    return SaveImageFile(CornerPicture(440, 340), resultPath, 6, 24, -1) == 1;
  };
  // The tool leaves a result behind and is cancelled.
  ASSERT_TRUE(writeFramed(SettingsDir() + "rahmen.bmp"));
  EXPECT_EQ(editor->RunExchangeCommand(ExchangeTool::Frames, tool(2), writeFramed), 2);
  EXPECT_EQ(View().size(), QSize(400, 300));
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_FALSE(editor->Session().PictureModified);
  EXPECT_EQ(Bytes(editor->Session().WorkDir() + "a.jpg"), before);
  EXPECT_FALSE(QFileInfo::exists(SettingsDir() + "rahmen.bmp"));
  // The handed-over JPEG stays in place after a cancel.
  EXPECT_TRUE(QFileInfo::exists(SettingsDir() + "rahmen.jpg"));

  EXPECT_EQ(editor->RunExchangeCommand(ExchangeTool::Frames, tool(1), writeFramed), 1);
  EXPECT_EQ(View().size(), QSize(440, 340));
  EXPECT_EQ(WorkingCopy().size(), QSize(440, 340));
  EXPECT_EQ(editor->UndoCount(), 1);
  EXPECT_FALSE(QFileInfo::exists(SettingsDir() + "rahmen.bmp"));

  // A tool that writes its result over the hand-over file itself (no writer of the editor).
  const auto airbrush = [&] {
    return SaveImageFile(CornerPicture(100, 80), SettingsDir() + "airbrush.bmp", 6, 32, -1) == 1 ? 1 : 2;
  };
  EXPECT_EQ(editor->RunExchangeCommand(ExchangeTool::Airbrush, airbrush), 1);
  EXPECT_EQ(View().size(), QSize(100, 80));
  // The new step is added to the one from the frames run.
  EXPECT_EQ(editor->UndoCount(), 2);
  EXPECT_FALSE(QFileInfo::exists(SettingsDir() + "airbrush.bmp"));
}

// A result that cannot be read is reported and changes nothing.
TEST_F(CommandsTest, AnUnreadableResultIsReportedAndChangesNothing) {
  Open(CornerPicture(400, 300));
  // Writes bytes that do not form a picture, so reading the result fails although the tool reports
  // OK.
  const auto writeBroken = [](const QString& resultPath) {
    QFile f(resultPath);
    return f.open(QIODevice::WriteOnly) && f.write("BM not really") > 0;
  };
  EXPECT_EQ(editor->RunExchangeCommand(ExchangeTool::Masks, [] { return 1; }, writeBroken), 1);
  EXPECT_EQ(View().size(), QSize(400, 300));
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_FALSE(editor->Session().PictureModified);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], "The picture file could not be written or read:\n" + SettingsDir() +
                             "gr32.bmp\nThe file is not a picture in a known format.")
      << "named and explained in the interface language";
  EXPECT_FALSE(QFileInfo::exists(SettingsDir() + "gr32.bmp"));
  // A result the editor cannot write is reported too.
  EXPECT_EQ(editor->RunExchangeCommand(ExchangeTool::Morph, [] { return 1; }, [](const QString&) { return false; }), 1);
  EXPECT_EQ(View().size(), QSize(400, 300));
  EXPECT_EQ(editor->UndoCount(), 0);
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[1].contains("Morph.jpg"));
  EXPECT_FALSE(QFileInfo::exists(SettingsDir() + "Morph.jpg"));
}

// Tools that get a copy of the view write the view themselves; the editor renews the working copy
// on OK only.
TEST_F(CommandsTest, ToolsOnAViewCopyAreFollowedByTheEpilogueOnOkOnly) {
  Open(CornerPicture(400, 300));
  const QByteArray before = Bytes(editor->Session().WorkDir() + "a.jpg");
  // The tool mirrors a copy of the view; only on OK does it push its own undo step and put the
  // copy into the view.
  const auto tool = [this](int result) {
    return [this, result] {
      LeadPicture copy;
      copy.AssignBitmap(*editor->ViewLEADImage);
      copy.Reverse();
      if (result == 1) {
        editor->PushUndo();
        editor->ViewLEADImage->AssignBitmap(copy);
      }
      return result;
    };
  };
  EXPECT_EQ(editor->RunViewCopyCommand(tool(2)), 2);
  EXPECT_FALSE(editor->Session().PictureModified);
  EXPECT_EQ(Bytes(editor->Session().WorkDir() + "a.jpg"), before);
  EXPECT_EQ(editor->RunViewCopyCommand(tool(1)), 1);
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_TRUE(Near(WorkingCopy().pixel(395, 4), kCorner));
  // One step only: the epilogue after OK renews the working copy without adding a step of its own.
  EXPECT_EQ(editor->UndoCount(), 1);
}

TEST_F(CommandsTest, ResultsTakenAsNewPicturesAreNumberedAndLeaveTheSourceAlone) {
  Open(CornerPicture(400, 300));
  const QByteArray source = Bytes(editor->Session().WorkDir() + "a.jpg");
  const QString result = SettingsDir() + "Assign.jpg";
  for (int n = 1; n <= 2; ++n) {
    // Each result is 120 * n wide, 120 x 90 then 240 x 90, so each new picture can be told by its
    // size.
    ASSERT_EQ(SaveImageFile(TestPicture(120 * n, 90), result, 23, 24, 4), 1);
    // Each result becomes new-expert-n.jpg in a new row that is then selected, while a.jpg keeps
    // its bytes.
    editor->AddResultAsNewPicture(result);
    const QString name = QStringLiteral("new-expert-%1.jpg").arg(n);
    EXPECT_TRUE(QFileInfo::exists(editor->Session().WorkDir() + name)) << n;
    EXPECT_EQ(editor->FileListBox->Count(), 1 + n);
    EXPECT_EQ(editor->FileListBox->ItemIndex(), n);
    EXPECT_EQ(editor->CurrentRow().displayName, name);
    EXPECT_EQ(View().size(), QSize(120 * n, 90));
    EXPECT_TRUE(editor->PictureAdded);
  }
  EXPECT_EQ(Bytes(editor->Session().WorkDir() + "a.jpg"), source);
  EXPECT_TRUE(editor->SaveAllSpeedButton->isEnabled());
}

// Previewing a preset changes the gallery's picture only.
TEST_F(CommandsTest, PresetPreviewsLeaveThePictureUnmodified) {
  Open(TestPicture(400, 300));
  const QByteArray before = Bytes(editor->Session().WorkDir() + "a.jpg");
  LeadPicture gallery;
  gallery.SetBitmap(TestPicture(340, 255));
  // The engine gets the gallery's 340 x 255 picture, not the opened 400 x 300 one.
  ASSERT_TRUE(editor->LoadEngineFromPresetPreview(gallery));
  EXPECT_EQ(editor->JanDrawImage->Picture().size(), QSize(340, 255));
  ASSERT_TRUE(editor->JanDrawImage->AdjustBrightnessContrastColor(-120, 250, 0));
  // The darkened result goes back into the gallery picture only; the view, working copy and undo
  // ring stay as they were.
  ASSERT_TRUE(editor->TakeBackPresetPreview(gallery));
  EXPECT_LT(qGray(gallery.Bitmap().pixel(5, 5)), qGray(TestPicture(340, 255).pixel(5, 5)));
  EXPECT_FALSE(editor->Session().PictureModified);
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_EQ(Bytes(editor->Session().WorkDir() + "a.jpg"), before);
  EXPECT_EQ(View().size(), QSize(400, 300));
}

}  // namespace
