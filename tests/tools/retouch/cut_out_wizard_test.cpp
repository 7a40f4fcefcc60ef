// The cut-out wizard's two windows: cropping, the key colour and the brush settings of the first,
// and in the second the object on its background, the key settings and their timer, picking the
// key, samples and own backgrounds, back, OK with keeping and cropping back, and Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "app/AppContext.h"
#include "platform/imaging/ChromaKey.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/BrushInteraction.h"
#include "platform/ui/CropInteraction.h"
#include "platform/ui/ImageEnIO.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/PreviewsDialog.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/TestPictures.h"
#include "tools/retouch/fFreistellen_Draw.h"
#include "tools/retouch/fFreistellen_Paste.h"

namespace {

// An opaque picture of one colour, the base of every object and background below.
QImage Plain(int w, int h, QRgb colour) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  return img;
}

// The painted cut-out: magenta round a grey square in the middle.
QImage PaintedObject(int w, int h, int inner) {
  // The square spans (w − inner) / 2 up to (w + inner) / 2: for 100 × 100 with inner 40 that is 30
  // to 69, so (50, 50) is grey while (2, 2) and (97, 50) are key colour.
  QImage img = Plain(w, h, qRgb(255, 0, 255));
  for (int y = (h - inner) / 2; y < (h + inner) / 2; ++y)
    for (int x = (w - inner) / 2; x < (w + inner) / 2; ++x) img.setPixel(x, y, qRgb(128, 128, 128));
  return img;
}

// A background with a yellow top-left block, so its corner can be found again in a result.
QImage Background(int w, int h) {
  QImage img = Plain(w, h, qRgb(40, 90, 160));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) img.setPixel(x, y, qRgb(250, 230, 20));
  return img;
}

// Compares each channel within a tolerance, because pictures pass through JPEG files on the way
// and do not come back exactly.
bool Near(QRgb a, QRgb b, int tolerance = 12) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

void Send(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// A press, a move halfway, a move to the end and a release, all delivered at once through Send;
// the halfway move gives the tools a path rather than a jump.
void Drag(QWidget* w, QPointF from, QPointF to) {
  Send(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  Send(w, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
  Send(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  Send(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void Click(QWidget* w, QPointF at) {
  Send(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  Send(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

class CutOutWizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The context and the dispatcher's index are saved before anything changes, so TearDown can
    // restore both; both then get index 2, and the expected texts below are those of index 2.
    saved_ = AppContext();
    savedLanguage_ = LanguageDispatcher::Instance().LanguageIndex();
    LanguageDispatcher::Instance().SetLanguageIndex(2);
    AppContext().LanguageIndex = 2;
    // Every folder points into the temporary folder, so help pages, samples and kept cut-outs stay
    // inside it and vanish with it.
    AppContext().HelpDir = dir.path() + "/help_EN/";
    AppContext().ProgramDir = dir.path() + "/program/";
    AppContext().BackgroundsFolder = dir.path() + "/settings/backgrounds/";
    AppContext().ForegroundsFolder = dir.path() + "/settings/foregrounds/";
    AppContext().ExpertResultReady = false;
    // A 1600 × 1200 picture is written into the program folder's mdist_expert before any window is
    // shown.
    ASSERT_TRUE(QDir().mkpath(AppContext().ProgramDir + "mdist_expert"));
    ASSERT_TRUE(SavePictureByExtension(Plain(1600, 1200, qRgb(60, 120, 200)),
                                       AppContext().ProgramDir + "mdist_expert/testbild.jpg"));
    // Every message is recorded. The answer is that of the first entry in answers whose text the
    // message starts with, or OK if none matches, so tests set answers before the click that asks.
    SetMessageDialogResponder([this](const MessageDialogRequest& r) {
      messages << r.message;
      for (const auto& [start, answer] : answers)
        if (r.message.startsWith(start)) return answer;
      return int(mrOk);
    });
  }
  void TearDown() override {
    // Both windows are destroyed first, while the responder and the open-dialog hook still point
    // at this fixture; only then are the hooks cleared and the language and context restored.
    paste.reset();
    draw.reset();
    SetMessageDialogResponder({});
    TImageEnIO::OpenDialogHook() = {};
    LanguageDispatcher::Instance().SetLanguageIndex(savedLanguage_);
    AppContext() = saved_;
  }

  // Writes a picture into the temporary folder, in the format given by the name's extension, and
  // returns its path; a failed write fails the test but the path is still returned.
  QString Write(const QString& name, const QImage& picture) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(SavePictureByExtension(picture, path)) << name.toStdString();
    return path;
  }

  // The paste window on `object` as "Next" shows it, activated.
  TFreistellen_PasteForm& ShowPaste(const QImage& object, const QString& ownBackground = QString(),
                                    const QString& ext = "png") {
    // The window is kept between calls; hiding it and resetting the remembered object make each
    // call act like a fresh show by the first window's "Next".
    if (!paste) paste = std::make_unique<TFreistellen_PasteForm>();
    paste->hide();  // each show starts afresh
    paste->ResetRememberedObject();
    paste->OwnBackgroundFile = ownBackground;
    // With ext "jpg" the object is stored lossily, so its key colour is no longer one exact value.
    paste->CutOutFileName = Write("cut_Freigestellt_." + ext, object);
    paste->ResultFileName = dir.filePath("result.jpg");
    paste->StartFolder = dir.path() + "/";
    // Opening a folder or page only records the target; openWorks lets a test make the opening
    // fail.
    paste->OpenTarget = [this](const QString& t) {
      opened << t;
      return openWorks;
    };
    paste->show();
    paste->FormActivate();
    return *paste;
  }
  TImageEnView& PasteView() { return *paste->ImageEnView1; }
  // The key run the timer would start now.
  void RunKey() {
    // The key runs on a single-shot timer; this asserts that a run is pending and calls its slot
    // directly instead of waiting for the interval.
    ASSERT_TRUE(paste->tmrUpdateChromaKey->isActive());
    paste->tmrUpdateChromaKeyTimer();
  }

  // The first window on `picture`, activated.
  TFreistellen_DrawForm& ShowDraw(const QImage& picture) {
    if (!draw) draw = std::make_unique<TFreistellen_DrawForm>();
    draw->hide();  // each show starts afresh
    // The source is written as Assign.png. CutOutBaseName is the work folder into which "Next"
    // writes the cut-out, and it is created beforehand.
    draw->SourceFileName = Write("Assign.png", picture);
    draw->ResultFileName = dir.filePath("Assign.jpg");
    draw->StartFolder = dir.path() + "/";
    draw->CutOutBaseName = dir.path() + "/work/";
    QDir().mkpath(draw->CutOutBaseName);
    draw->OpenTarget = [this](const QString& t) {
      opened << t;
      return true;
    };
    draw->show();
    draw->FormActivate();
    return *draw;
  }
  TImageEnView& DrawView() { return *draw->ImageEnView1; }
  // Shows the view at 100 % from its top-left corner, so view and picture pixels agree.
  static void AtOneToOne(TImageEnView& view) {
    // Zoom 100, with the picture drawn from the corner; after SetRects the positions passed to
    // Drag and Click are picture pixels.
    view.SetZoom(100);
    view.SetCenterImage(false);
    view.SetRects();
  }

  QTemporaryDir dir;
  std::unique_ptr<TFreistellen_DrawForm> draw;
  std::unique_ptr<TFreistellen_PasteForm> paste;
  QStringList messages;
  QList<std::pair<QString, int>> answers;
  QStringList opened;
  bool openWorks = true;

 private:
  TAppContext saved_;
  int savedLanguage_ = 1;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The first window

TEST_F(CutOutWizardTest, ShowingStartsCroppingOnTheSource) {
  TFreistellen_DrawForm& d = ShowDraw(Background(300, 200));
  ASSERT_TRUE(d.SourceLoaded());
  EXPECT_EQ(DrawView().Bitmap().size(), QSize(300, 200));
  EXPECT_EQ(d.Step(), 1);
  EXPECT_EQ(DrawView().MouseInteraction(), MouseInteract::miCropTool);
  EXPECT_EQ(DrawView().CropTool()->Frame().Mode(), CropMode::Rectangle);
  EXPECT_FALSE(DrawView().CropTool()->Frame().HasFrame());
  // Step 1 has no undo; painting in step 3 raises the limit to 20.
  EXPECT_EQ(DrawView().Proc().UndoLimit(), 0);
  EXPECT_TRUE(d.CropGroupBox->isVisible());
  EXPECT_FALSE(d.ColorGroupBox->isVisible());
  EXPECT_FALSE(d.ShapeGroupBox->isVisible());
  EXPECT_FALSE(d.SaveBitBtn->isVisible());
  EXPECT_FALSE(d.CropDrawn());
  EXPECT_EQ(d.ModePanel->text(), "Remove the background");
  EXPECT_EQ(d.TopLabel->text(), "Remove background");
  // The help page is help.html in HelpDir with this window's anchor, opened as a file URL.
  d.HelpBitBtn->click();
  EXPECT_EQ(opened, QStringList{QUrl::fromLocalFile(dir.path() + "/help_EN/help.html").toString() + "#help-copy-paste"});
}

TEST_F(CutOutWizardTest, CutObjectCropsToTheDraggedRectangleOrKeepsThePicture) {
  struct Case {
    const char* what;
    QPointF from, to;  // in view pixels at 100 %; equal: a single click
    bool skip;         // "Step not needed" instead of "Cut object"
    QSize result;
  };
  // A real drag crops to 100 × 60. A click, or a rectangle only one pixel wide, keeps the whole
  // 300 × 200. "Step not needed" keeps it whatever was drawn.
  const Case cases[] = {
      {"dragged rectangle", {20, 30}, {120, 90}, false, QSize(100, 60)},
      {"single click", {50, 50}, {50, 50}, false, QSize(300, 200)},
      {"one pixel wide", {50, 50}, {51, 90}, false, QSize(300, 200)},
      {"step not needed", {20, 30}, {120, 90}, true, QSize(300, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    TFreistellen_DrawForm& d = ShowDraw(Background(300, 200));
    AtOneToOne(DrawView());
    // Before any press in the view the button only explains.
    d.AusfuehrenBitBtn->click();
    EXPECT_EQ(messages, QStringList{"No selection (mask) drawn! First draw a mask!"});
    EXPECT_EQ(d.Step(), 1);
    if (c.from == c.to) Click(&DrawView(), c.from);
    else Drag(&DrawView(), c.from, c.to);
    EXPECT_TRUE(d.CropDrawn());
    (c.skip ? d.AbortZuschneidenBitBtn : d.AusfuehrenBitBtn)->click();
    // Still only the message from before the press: neither cropping nor skipping asks anything.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(d.Step(), 2);
    EXPECT_EQ(DrawView().Bitmap().size(), c.result);
    EXPECT_FALSE(DrawView().MouseInteraction() & MouseInteract::miCropTool);
    EXPECT_TRUE(d.ColorGroupBox->isVisible());
    EXPECT_FALSE(d.CropGroupBox->isVisible());
    // The colour group takes the place the crop group had.
    EXPECT_EQ(d.ColorGroupBox->pos(), d.CropGroupBox->pos());
    d.hide();
  }
  // The dragged rectangle's pixels: the yellow corner block lies at (0, 0) of a crop from (0, 0).
  TFreistellen_DrawForm& d = ShowDraw(Background(300, 200));
  AtOneToOne(DrawView());
  // A drag from the corner gives a 40 × 30 crop whose (0, 0) is the picture's (0, 0), so the
  // yellow 20 × 20 block stays at the top left and (30, 25) shows the blue fill.
  Drag(&DrawView(), {0, 0}, {40, 30});
  d.AusfuehrenBitBtn->click();
  ASSERT_EQ(DrawView().Bitmap().size(), QSize(40, 30));
  EXPECT_EQ(DrawView().Bitmap().pixel(5, 5), qRgb(250, 230, 20));
  EXPECT_EQ(DrawView().Bitmap().pixel(30, 25), qRgb(40, 90, 160));
}

TEST_F(CutOutWizardTest, StepTwoOnlyHintsAtClicksAndAColourStartsPainting) {
  TFreistellen_DrawForm& d = ShowDraw(Background(300, 200));
  AtOneToOne(DrawView());
  d.AbortZuschneidenBitBtn->click();
  ASSERT_TRUE(d.KeyColorStep());
  const QImage before = DrawView().Bitmap();
  // In step 2 a click in the view only asks for a colour and paints nothing.
  Click(&DrawView(), {60, 60});
  EXPECT_EQ(messages, QStringList{"Please click on a color!"});
  EXPECT_EQ(d.Step(), 2);
  EXPECT_EQ(DrawView().Bitmap(), before);

  const struct {
    int panel;
    QRgb colour;
  } panels[] = {{1, qRgb(255, 0, 255)}, {2, qRgb(255, 0, 0)}, {3, qRgb(0, 255, 0)}, {4, qRgb(0, 0, 255)}};
  for (const auto& p : panels) {
    SCOPED_TRACE(p.panel);
    TFreistellen_DrawForm& f = ShowDraw(Background(300, 200));
    f.AbortZuschneidenBitBtn->click();
    // BKGColorPanels counts from 0 while the panels are named from 1, so panel n is element n − 1.
    QFrame* panel = f.BKGColorPanels[size_t(p.panel - 1)];
    EXPECT_EQ(panel->objectName(), QStringLiteral("BKGColor%1Panel").arg(p.panel));
    // Clicking a panel chooses the key colour and moves to step 3 with a brush of that colour,
    // size 50, soft edge 4 and full opacity.
    Click(panel, {5, 5});
    EXPECT_EQ(f.Step(), 3);
    EXPECT_FALSE(f.KeyColorStep());
    EXPECT_EQ(f.Brush().Color, p.colour);
    EXPECT_EQ(f.Brush().Size, 50);
    EXPECT_EQ(f.Brush().SoftEdge, 4);
    EXPECT_EQ(f.Brush().Opacity, 255);
    EXPECT_EQ(DrawView().MouseInteraction(), MouseInteract::miBrushTool);
    const BrushSettings& tool = DrawView().BrushTool()->Settings();
    EXPECT_EQ(tool.Color, p.colour);
    EXPECT_EQ(tool.Size, 50);
    EXPECT_EQ(tool.SoftEdge, 4);
    EXPECT_EQ(tool.Shape, BrushShape::Circle);
    EXPECT_EQ(tool.Operation, kBlendNormal);
    EXPECT_EQ(f.edtBrushSize->text(), "50");
    EXPECT_EQ(f.SelSizeTrackBar->value(), 50);
    EXPECT_TRUE(f.ShapeGroupBox->isVisible());
    EXPECT_FALSE(f.ColorGroupBox->isVisible());
    EXPECT_EQ(f.ShapeGroupBox->pos(), f.CropGroupBox->pos());
    // Undo rises from 0 in step 1 to 20 once painting starts; the button shows but stays disabled
    // until a stroke.
    EXPECT_EQ(DrawView().Proc().UndoLimit(), 20);
    EXPECT_TRUE(f.UndoBitBtn->isVisible());
    EXPECT_FALSE(f.UndoBitBtn->isEnabled());
    f.hide();
  }
  // Clicks in the view do not hint any more once painting has started.
  messages.clear();
  // The window last shown is now in step 3, where a click is a stroke and not a hint.
  Click(&DrawView(), {60, 60});
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(CutOutWizardTest, GalleryAndSizeFieldSetTheBrush) {
  TFreistellen_DrawForm& d = ShowDraw(Background(300, 200));
  d.AbortZuschneidenBitBtn->click();
  // Called directly, as a click on panel 1 would be, to reach step 3.
  d.BKGColorPanelClick(1);
  struct Case {
    QWidget* clicked;
    int size, edge;
  };
  const Case cases[] = {
      {d.GalleryImages[1], 5, 4},     // tag 105: soft 5
      {d.GalleryLabels[23], 100, 0},  // tag 299 (its label): hard 100
      {d.GalleryImages[0], 1, 4},     // tag 101: soft 1
      {d.GalleryImages[15], 20, 0},   // tag 220: hard 20
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicked->objectName().toStdString());
    // Clicks a few pixels inside the image or label; each gallery item sets the size and edge for
    // the form, the tool, the field and the track bar together.
    Click(c.clicked, {3, 3});
    EXPECT_EQ(d.Brush().Size, c.size);
    EXPECT_EQ(d.Brush().SoftEdge, c.edge);
    EXPECT_EQ(DrawView().BrushTool()->Settings().Size, c.size);
    EXPECT_EQ(DrawView().BrushTool()->Settings().SoftEdge, c.edge);
    EXPECT_EQ(d.edtBrushSize->text(), QString::number(c.size));
    EXPECT_EQ(d.SelSizeTrackBar->value(), c.size);
  }
  // ImageN and LaN are named from 1, while the arrays count from 0; each label sits 20 pixels
  // below its image.
  EXPECT_EQ(d.GalleryImages[1]->objectName(), "Image2");
  EXPECT_EQ(d.GalleryLabels[23]->objectName(), "La24");
  EXPECT_EQ(d.GalleryLabels[23]->y(), d.GalleryImages[23]->y() + 20);
  EXPECT_EQ(d.GalleryLabels[23]->text(), "100");

  // The track bar writes the field; the field sets the bar; a field that is no whole number keeps
  // the last size, and sizes stay within 1..300.
  d.SelSizeTrackBar->setValue(77);
  EXPECT_EQ(d.edtBrushSize->text(), "77");
  EXPECT_EQ(d.Brush().Size, 77);
  const struct {
    const char* typed;
    int size;
  } typed[] = {{"120", 120}, {"abc", 120}, {"", 120}, {"500", 300}, {"0", 1}, {"12.5", 1}, {"42", 42}};
  for (const auto& t : typed) {
    d.edtBrushSize->setText(t.typed);
    EXPECT_EQ(d.Brush().Size, t.size) << t.typed;
    EXPECT_EQ(DrawView().BrushTool()->Settings().Size, t.size) << t.typed;
    EXPECT_EQ(d.SelSizeTrackBar->value(), t.size) << t.typed;
  }
}

TEST_F(CutOutWizardTest, StrokesPaintTheKeyColourOnlyInStepThreeWithTwentyUndoSteps) {
  TFreistellen_DrawForm& d = ShowDraw(Background(300, 200));
  AtOneToOne(DrawView());
  const QImage original = DrawView().Bitmap();
  // A drag in step 1 draws the crop frame, in step 2 it only hints: no paint either time.
  Drag(&DrawView(), {150, 100}, {200, 120});
  d.AbortZuschneidenBitBtn->click();
  Drag(&DrawView(), {150, 100}, {200, 120});
  EXPECT_EQ(DrawView().Bitmap(), original);
  // Panel 3 sets the lime key colour, as the colour table of the previous test shows.
  d.BKGColorPanelClick(3);
  ASSERT_FALSE(d.UndoBitBtn->isEnabled());

  // A hard brush of 10 paints lime in its stroke, nothing beside it; each stroke is one undo step.
  d.GalleryClick(210);
  Drag(&DrawView(), {40, 150}, {100, 150});
  EXPECT_EQ(DrawView().Bitmap().pixel(70, 150), qRgb(0, 255, 0));
  // Ten pixels below the stroke's line, outside a brush of 10.
  EXPECT_EQ(DrawView().Bitmap().pixel(70, 160), original.pixel(70, 160));
  EXPECT_TRUE(d.UndoBitBtn->isEnabled());
  const QImage firstStroke = DrawView().Bitmap();
  // Twenty more strokes go straight through PaintStroke, one row every 8 pixels, which makes 21
  // steps in all; the limit keeps the last 20.
  for (int i = 0; i < 20; ++i) DrawView().BrushTool()->PaintStroke({QPointF(150, 20 + 8 * i), QPointF(250, 20 + 8 * i)});
  EXPECT_EQ(DrawView().Proc().UndoCount(), 20);
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(d.UndoBitBtn->isEnabled()) << i;
    d.UndoBitBtn->click();
  }
  // The first stroke fell out of the twenty.
  EXPECT_FALSE(d.UndoBitBtn->isEnabled());
  // After all 20 undos the picture is the one after the first stroke, which no longer has an undo
  // step.
  EXPECT_EQ(DrawView().Bitmap(), firstStroke);
}

TEST_F(CutOutWizardTest, NextHandsTheCutOutOnAndBackKeepsThePainting) {
  TFreistellen_DrawForm& d = ShowDraw(Background(300, 200));
  d.AbortZuschneidenBitBtn->click();
  d.BKGColorPanelClick(1);
  // Paint a stroke of the key colour with the mouse.
  AtOneToOne(DrawView());
  // The drag paints magenta from (90, 110) to (130, 110) with the default brush of 50, so (110,
  // 110) is key colour.
  Drag(&DrawView(), {90, 110}, {130, 110});
  const QImage painted = DrawView().Bitmap();
  ASSERT_EQ(painted.pixel(110, 110), qRgb(255, 0, 255));
  // What the stubbed paste window returns at each "Next": back, back, then Cancel (2).
  QList<int> answersOfPaste = {TFreistellen_DrawForm::kPasteBack, TFreistellen_DrawForm::kPasteBack, 2};
  int shown = 0;
  // ExecDialog stands in for running the paste window modally; the stub checks what the first
  // window handed over and returns the next answer.
  d.ExecDialog = [&](QDialog* dialog) {
    auto* p = qobject_cast<TFreistellen_PasteForm*>(dialog);
    EXPECT_EQ(p, Freistellen_PasteForm());
    ++shown;
    EXPECT_EQ(p->CutOutFileName, dir.path() + "/work/_Freigestellt_.jpg");
    EXPECT_EQ(p->ResultFileName, d.ResultFileName);
    EXPECT_EQ(p->StartFolder, d.StartFolder);
    // The cut-out is written as JPEG, so the key colour is compared with Near.
    const QImage written(p->CutOutFileName);
    EXPECT_EQ(written.size(), QSize(300, 200));
    EXPECT_TRUE(Near(written.pixel(110, 110), qRgb(255, 0, 255)));
    // Each "Next" writes the file anew.
    QFile::remove(p->CutOutFileName);
    return answersOfPaste.takeFirst();
  };
  d.WeiterBitBtn->click();
  EXPECT_EQ(shown, 1);
  // After "back" the first window stays open in step 3, with the painting kept.
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.Step(), 3);
  EXPECT_EQ(DrawView().Bitmap(), painted);
  // Enter is "Next" in step 3.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&d, &enter);
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(d.isVisible());
  // The paste window's Cancel ends this window too.
  AppContext().ExpertResultReady = true;
  d.WeiterBitBtn->click();
  EXPECT_EQ(shown, 3);
  EXPECT_FALSE(d.isVisible());
  // The paste window's 2 becomes this window's result.
  EXPECT_EQ(d.result(), 2);
  EXPECT_FALSE(AppContext().ExpertResultReady);
}

TEST_F(CutOutWizardTest, OkOfThePasteWindowEndsBothWithTheResult) {
  TFreistellen_DrawForm& d = ShowDraw(Background(300, 200));
  d.AbortZuschneidenBitBtn->click();
  d.BKGColorPanelClick(1);
  // The stub plays a paste window that set the ready flag and ended with OK.
  d.ExecDialog = [](QDialog*) {
    AppContext().ExpertResultReady = true;
    return 1;
  };
  d.WeiterBitBtn->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), 1);
  EXPECT_TRUE(AppContext().ExpertResultReady);

  // Cancel here: nothing for the editor.
  TFreistellen_DrawForm& again = ShowDraw(Background(300, 200));
  EXPECT_EQ(again.Step(), 1);
  // AbortBtn cancels directly; the flag left true by the OK above is cleared.
  again.AbortBtn->click();
  EXPECT_EQ(again.result(), 2);
  EXPECT_FALSE(AppContext().ExpertResultReady);
}

// ---------------------------------------------------------------------------------------------
// The second window

TEST_F(CutOutWizardTest, WithoutOwnBackgroundTheSampleIsSizedToTheObject) {
  // Without an own background the sample is sized as SizeBackgroundForObject does: twice the
  // object at 4 : 3, with the object centred, so 300 × 400 gives 1067 × 800 with the object at
  // (383, 200).
  struct Case {
    QSize object;
    QSize background;
    QPointF at;
  };
  const Case cases[] = {
      {QSize(400, 300), QSize(800, 600), QPointF(200, 150)},
      {QSize(300, 400), QSize(1067, 800), QPointF(383, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object.width());
    TFreistellen_PasteForm& p = ShowPaste(PaintedObject(c.object.width(), c.object.height(), 100));
    EXPECT_EQ(p.ObjectKind, "NIL");
    EXPECT_EQ(PasteView().Bitmap().size(), c.background);
    EXPECT_EQ(p.BackgroundSize(), c.background);
    // Layer 0 is the background and layer 1 the object, at its own size, unturned and current.
    ASSERT_EQ(PasteView().LayersCount(), 2);
    EXPECT_EQ(PasteView().Layer(1).Pos, c.at);
    EXPECT_EQ(PasteView().Layer(1).Size, QSizeF(c.object));
    EXPECT_EQ(PasteView().Layer(1).Rotate, 0);
    EXPECT_EQ(PasteView().LayersCurrent(), 1);
    EXPECT_EQ(p.trkTolerance->value(), 750);
    EXPECT_EQ(p.lblTolerance->text(), "Tolerance (750)");
    EXPECT_EQ(p.trkSaturation->value(), 30);
    EXPECT_EQ(p.lblSaturation->text(), "Saturation (30)");
    EXPECT_EQ(p.updEdgeFeather->value(), 2);
    EXPECT_EQ(p.cmbHueReduction->currentText(), "None");
    EXPECT_FALSE(p.cmbHueReduction->isVisible());
    EXPECT_FALSE(p.chkRemoveNoise->isChecked());
    EXPECT_EQ(p.KeyColor(), TColor::FromRgb(255, 0, 255));
    EXPECT_TRUE(p.rdbMoveForeground->isChecked());
    EXPECT_FALSE(p.cmbSetBackground->isEnabled());
    // Moving and resizing the object are the mouse modes until the picking option is chosen, and
    // cmbSetBackground stays disabled until then.
    EXPECT_EQ(PasteView().MouseInteraction(),
              MouseInteracts(MouseInteract::miMoveLayers) | MouseInteract::miResizeLayers);
    EXPECT_EQ(PasteView().Proc().UndoLimit(), 10);
    EXPECT_FALSE(p.UndoBitBtn->isVisible());
    EXPECT_TRUE(p.SaveBitBtn->isEnabled());
    // Five line breaks, so six lines of info text.
    EXPECT_EQ(p.memInfo->text().count('\n'), 5);
    p.hide();
  }
}

TEST_F(CutOutWizardTest, TheKeyMakesTheBackgroundTransparentFromTheUntouchedObject) {
  // Written as JPEG, so the key has to cope with a magenta that is no longer exact.
  TFreistellen_PasteForm& p = ShowPaste(PaintedObject(100, 100, 40), QString(), "jpg");
  // Nothing has been keyed yet: the key runs only when its timer fires.
  ASSERT_EQ(p.ChromaKeyRuns(), 0);
  RunKey();
  EXPECT_EQ(p.ChromaKeyRuns(), 1);
  // A reference to the object layer's bitmap, which the key run replaced with the keyed picture.
  const QImage& keyed = PasteView().Layer(1).Bitmap;
  EXPECT_EQ(qAlpha(keyed.pixel(2, 2)), 0);
  EXPECT_EQ(qAlpha(keyed.pixel(97, 50)), 0);
  EXPECT_EQ(qAlpha(keyed.pixel(50, 50)), 255);
  // The progress bar shows only while a key runs.
  EXPECT_FALSE(p.ProgressBar1->isVisible());
  // The untouched object stays as read.
  EXPECT_EQ(qAlpha(p.ObjectBitmap().pixel(2, 2)), 255);

  // A harder setting runs again from the untouched object: nothing is left keyed at 1.
  p.trkSaturation->setValue(99);
  EXPECT_EQ(p.lblSaturation->text(), "Saturation (99)");
  p.trkTolerance->setValue(1);
  EXPECT_EQ(p.lblTolerance->text(), "Tolerance (1)");
  p.trkSaturation->setValue(30);
  RunKey();
  EXPECT_EQ(qAlpha(PasteView().Layer(1).Bitmap.pixel(50, 50)), 255);
  p.trkTolerance->setValue(750);
  RunKey();
  // Back at 750 the corner is transparent again, because each run starts from ObjectBitmap and not
  // from the previous result.
  EXPECT_EQ(qAlpha(PasteView().Layer(1).Bitmap.pixel(2, 2)), 0);
}

TEST_F(CutOutWizardTest, AStronglyColouredObjectLargerThanTheKeyAreaKeepsItsPixels) {
  // Orange-brown fur over two thirds of the cut-out, magenta painted round it.
  const int w = 240, h = 180;
  // MakeFurCutOut and InFur come from the test pictures; the loops below first assert that each
  // point lies inside or outside the fur, then check its alpha.
  TFreistellen_PasteForm& p = ShowPaste(MakeFurCutOut(w, h, qRgb(255, 0, 255)), QString(), "jpg");
  // The estimated key must be a strongly saturated magenta, with a hue near 300 degrees, although
  // the orange-brown fur covers most of the picture.
  const QColor key = ToQColor(p.KeyColor());
  EXPECT_NEAR(key.hsvHue(), 300, 5) << key.name().toStdString();
  EXPECT_GE(key.hsvSaturation(), 230) << key.name().toStdString();
  // The key colour panel shows the same colour.
  EXPECT_EQ(p.pnlKeyColor->palette().color(QPalette::Window), key);
  RunKey();
  const QImage& keyed = PasteView().Layer(1).Bitmap;
  for (const QPoint at : {QPoint(w / 2, h / 2), QPoint(w / 4, h * 3 / 4), QPoint(w / 2, h - 1)}) {
    ASSERT_TRUE(InFur(at.x(), at.y(), w, h));
    EXPECT_EQ(qAlpha(keyed.pixel(at)), 255) << at.x() << "," << at.y();
  }
  for (const QPoint at : {QPoint(2, 2), QPoint(w - 3, 2), QPoint(2, h - 3), QPoint(w / 2, 3)}) {
    ASSERT_FALSE(InFur(at.x(), at.y(), w, h));
    EXPECT_EQ(qAlpha(keyed.pixel(at)), 0) << at.x() << "," << at.y();
  }
}

TEST_F(CutOutWizardTest, ABurstOfChangesRunsTheKeyOnce) {
  TFreistellen_PasteForm& p = ShowPaste(PaintedObject(100, 100, 40));
  // Each change restarts a 125 ms single-shot timer, so a burst of changes ends in one run.
  EXPECT_EQ(p.tmrUpdateChromaKey->interval(), 125);
  EXPECT_TRUE(p.tmrUpdateChromaKey->isSingleShot());
  RunKey();
  const int runs = p.ChromaKeyRuns();
  // Five values in a row leave the timer pending and the run count unchanged.
  for (int t : {700, 710, 720, 730, 740}) p.trkTolerance->setValue(t);
  EXPECT_TRUE(p.tmrUpdateChromaKey->isActive());
  EXPECT_EQ(p.ChromaKeyRuns(), runs);
  RunKey();
  EXPECT_EQ(p.ChromaKeyRuns(), runs + 1);
  EXPECT_FALSE(p.tmrUpdateChromaKey->isActive());
  // The same tolerance again schedules nothing; the other settings always do.
  p.trkTolerance->setValue(740);
  EXPECT_FALSE(p.tmrUpdateChromaKey->isActive());
  // Feather, noise removal and saturation each schedule a run, which RunKey takes before the next
  // change.
  for (auto change : std::initializer_list<std::function<void()>>{
           [&] { p.updEdgeFeather->setValue(5); }, [&] { p.chkRemoveNoise->setChecked(true); },
           [&] { p.trkSaturation->setValue(40); }}) {
    change();
    EXPECT_TRUE(p.tmrUpdateChromaKey->isActive());
    RunKey();
  }
}

TEST_F(CutOutWizardTest, ResetAndPickingSetKeyAndTolerance) {
  // Hues spread from 260 to 340 degrees round a grey object: the estimate's tolerance is wide.
  QImage object = Plain(200, 100, qRgb(128, 128, 128));
  // For x below 140 the hue is 260 + x × 80 / 140, from 260 at x = 0 to 339 at x = 139.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 140; ++x) object.setPixel(x, y, QColor::fromHsv(260 + x * 80 / 140, 255, 255).rgb());
  for (int y = 0; y < 100; ++y)
    for (int x = 140; x < 150; ++x) object.setPixel(x, y, qRgb(0, 200, 0));  // a narrow green stripe
  // The test computes the estimate itself, with the same conversion to ARGB32, to know what Reset
  // must set.
  const ChromaKeyEstimate whole = EstimateChromaKey(object.convertToFormat(QImage::Format_ARGB32));
  ASSERT_TRUE(whole.Found);
  ASSERT_GT(whole.Tolerance, 0.75);

  TFreistellen_PasteForm& p = ShowPaste(object);
  EXPECT_EQ(p.trkTolerance->value(), 750);  // a new cut-out starts at 750
  p.btnReset->click();
  // Reset sets the tolerance to the estimate × 1000, rounded, and the key to the estimate's
  // colour.
  EXPECT_EQ(p.trkTolerance->value(), int(std::lround(whole.Tolerance * 1000)));
  EXPECT_EQ(p.KeyColor(), FromQColor(QColor(whole.Key)));

  // A plain key colour estimates narrow, but Reset never goes below 750.
  TFreistellen_PasteForm& plain = ShowPaste(PaintedObject(100, 100, 40));
  // Lowered by hand, so Reset has to raise it again.
  plain.trkTolerance->setValue(300);
  plain.btnReset->click();
  EXPECT_EQ(plain.trkTolerance->value(), 750);
  EXPECT_EQ(plain.trkSaturation->value(), 30);

  // Choosing an area: the estimate of that area, even below 750.
  TFreistellen_PasteForm& q = ShowPaste(object, Write("own.png", Background(800, 600)));
  AtOneToOne(PasteView());
  EXPECT_EQ(PasteView().Layer(1).Pos, QPointF(0, 0));
  q.rdbSetBackground->setChecked(true);
  EXPECT_TRUE(q.cmbSetBackground->isEnabled());
  // Choosing the picking option alone sets no mouse mode; index 1 of cmbSetBackground, applied by
  // CursorControlChange, gives selection.
  EXPECT_EQ(PasteView().MouseInteraction(), MouseInteract::None);
  q.cmbSetBackground->setCurrentIndex(1);
  q.CursorControlChange();
  EXPECT_EQ(PasteView().MouseInteraction(), MouseInteract::miSelect);
  // A pending run is taken first, so the timer check after the drag sees a run scheduled by the
  // drag itself.
  if (q.tmrUpdateChromaKey->isActive()) RunKey();
  Drag(&PasteView(), {141, 10}, {149, 90});  // over the green stripe
  // The drag selects an area inside the stripe, x from 141 to 149, so the estimate is the stripe's
  // green with a tolerance below 750; the selection is removed afterwards.
  EXPECT_EQ(q.KeyColor(), TColor::FromRgb(0, 200, 0));
  EXPECT_LT(q.trkTolerance->value(), 750);
  EXPECT_FALSE(PasteView().HasSelection());
  EXPECT_TRUE(q.tmrUpdateChromaKey->isActive());
  RunKey();

  // Clicking the background: the untouched pixel there, tolerance 750; outside the object nothing.
  q.cmbSetBackground->setCurrentIndex(0);
  q.CursorControlChange();
  // Lowered so that the click's reset to 750 shows.
  q.trkTolerance->setValue(400);
  Click(&PasteView(), {20, 50});
  // The untouched object's pixel at (20, 50), in the hue band, becomes the key.
  EXPECT_EQ(q.KeyColor(), FromQColor(QColor(object.pixel(20, 50))));
  EXPECT_EQ(q.trkTolerance->value(), 750);
  const TColor kept = q.KeyColor();
  q.trkTolerance->setValue(400);
  // (400, 300) lies beside the 200 × 100 object, so neither the key nor the tolerance changes.
  Click(&PasteView(), {400, 300});  // on the background beside the object
  EXPECT_EQ(q.KeyColor(), kept);
  EXPECT_EQ(q.trkTolerance->value(), 400);
  // With another mouse mode a click picks nothing.
  q.rdbMoveForeground->setChecked(true);
  Click(&PasteView(), {145, 50});
  EXPECT_EQ(q.KeyColor(), kept);
}

TEST_F(CutOutWizardTest, OkMergesAndCropsBackOnRequest) {
  struct Case {
    QPointF at;
    int answer19;  // 0: not asked
    QSize result;
    QPoint yellow;  // where the background's top-left block lies in the result
    QPoint grey;    // a point of the object's grey middle in the result
  };
  // The 200 × 200 object at (−50, −30) sticks out at the left and top. Answered Yes, the result is
  // cropped to the 800 × 600 background, and the object's grey (100, 100) lies at (50, 70).
  // Answered No, the result is 850 × 630, the yellow block moves to (52, 32), and the object's
  // (100, 100) stays at (100, 100). At (700, 0) the object sticks out to the right, and No gives
  // 900 × 600. At (100, 100) it fits, and nothing is asked.
  const Case cases[] = {
      {{-50, -30}, mrYes, QSize(800, 600), QPoint(2, 2), QPoint(50, 70)},
      {{-50, -30}, mrNo, QSize(850, 630), QPoint(52, 32), QPoint(100, 100)},
      {{700, 0}, mrYes, QSize(800, 600), QPoint(2, 2), QPoint(780, 100)},
      {{700, 0}, mrNo, QSize(900, 600), QPoint(2, 2), QPoint(820, 100)},
      {{100, 100}, 0, QSize(800, 600), QPoint(2, 2), QPoint(200, 200)},
  };
  const QString own = Write("own.png", Background(800, 600));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x());
    messages.clear();
    // The first question is answered No, so no cut-out is kept; the crop question gets the row's
    // answer, 0 where it must not be asked.
    answers = {{"Do you want to save", mrNo}, {"Cut off parts", c.answer19}};
    TFreistellen_PasteForm& p = ShowPaste(PaintedObject(200, 200, 80), own);
    EXPECT_EQ(p.ObjectKind, "USER_OBJ");
    EXPECT_EQ(PasteView().Bitmap().size(), QSize(800, 600));  // an own background keeps its size
    PasteView().Layer(1).Pos = c.at;
    // Cleared for each row, so each OK shows that it sets the flag.
    AppContext().ExpertResultReady = false;
    p.SaveBitBtn->click();
    EXPECT_EQ(p.result(), 1);
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(AppContext().ExpertResultReady);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages[0], "Do you want to save the croped object as well?");
    EXPECT_EQ(messages.size(), c.answer19 ? 2 : 1);
    const QImage result(p.ResultFileName);
    ASSERT_EQ(result.size(), c.result);
    EXPECT_TRUE(Near(result.pixel(c.yellow), qRgb(250, 230, 20)));
    // The keyed object's grey middle lies where it was put; around it the background shows.
    EXPECT_TRUE(Near(result.pixel(c.grey), qRgb(128, 128, 128)));
    // (32, 2) lies beside the yellow block; where the object covers it, only the object's keyed
    // border does, so the background's blue shows.
    EXPECT_TRUE(Near(result.pixel(c.yellow + QPoint(30, 0)), qRgb(40, 90, 160)));
    // Answering No keeps nothing, so the foregrounds folder is never made.
    EXPECT_FALSE(QDir(AppContext().ForegroundsFolder).exists());
  }
}

TEST_F(CutOutWizardTest, KeepingTheCutOutCreatesTheObjectsFolderAndNeverOverwrites) {
  // Answering Yes keeps the cut-out at each OK.
  answers = {{"Do you want to save", mrYes}};
  for (int run = 1; run <= 2; ++run) {
    TFreistellen_PasteForm& p = ShowPaste(PaintedObject(100, 100, 40));
    p.SaveBitBtn->click();
    EXPECT_EQ(p.result(), 1);
    const QStringList kept = QDir(AppContext().ForegroundsFolder).entryList(QDir::Files);
    // One new file per run; the pattern allows the "_2" suffix for two keeps with the same name.
    ASSERT_EQ(kept.size(), run);
    for (const QString& name : kept)
      EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d{1,2}-\\d{1,2}-\\d+(_\\d+)?\\.jpg$").match(name).hasMatch()) << name.toStdString();
  }
  // At the next show it is among the sample objects.
  TFreistellen_PasteForm& p = ShowPaste(PaintedObject(100, 100, 40));
  // Both kept cut-outs are listed, and the first is selected.
  EXPECT_EQ(p.lbxForegrounds->count(), 2);
  EXPECT_EQ(p.lbxForegrounds->currentRow(), 0);

  // A folder that cannot be made: the result is still written, the failure named.
  p.hide();
  // A plain file where the folder's parent should be makes the folder impossible to create.
  QFile blocker(dir.filePath("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  AppContext().ForegroundsFolder = dir.filePath("blocked") + "/objects/";
  messages.clear();
  TFreistellen_PasteForm& q = ShowPaste(PaintedObject(100, 100, 40));
  q.SaveBitBtn->click();
  EXPECT_EQ(q.result(), 1);
  // The first message is the question; the second names the folder that could not be written.
  ASSERT_EQ(messages.size(), 2);
  EXPECT_EQ(messages[1].toStdString(),
            ("The file could not be written.\n" + dir.filePath("blocked") + "/objects/").toStdString());
}

TEST_F(CutOutWizardTest, SampleObjectsAskOnceThenReplaceAtOnce) {
  QDir().mkpath(AppContext().ForegroundsFolder);
  QDir().mkpath(AppContext().BackgroundsFolder);
  SavePictureByExtension(PaintedObject(60, 80, 20), AppContext().ForegroundsFolder + "a.png");
  SavePictureByExtension(PaintedObject(50, 50, 20), AppContext().ForegroundsFolder + "b.png");
  // A file that is no picture; it is still listed, so the pick below can report it.
  QFile broken(AppContext().ForegroundsFolder + "c.txt");
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("no picture");
  broken.close();
  SavePictureByExtension(Background(640, 480), AppContext().BackgroundsFolder + "sea.png");

  TFreistellen_PasteForm& p = ShowPaste(PaintedObject(100, 100, 40));
  ASSERT_EQ(p.lbxForegrounds->count(), 3);
  EXPECT_EQ(p.lbxBackgrounds->count(), 1);
  // setCurrentRow alone does not emit itemClicked, which is what makes a pick, so the helper emits
  // it by hand.
  auto pick = [](QListWidget* list, int row) {
    list->setCurrentRow(row);
    emit list->itemClicked(list->item(row));
  };

  pick(p.lbxForegrounds, 0);
  // The first pick only previews the object in ImageEnView2 and asks before replacing.
  EXPECT_TRUE(p.PreviewAdvPanel->isVisible());
  EXPECT_EQ(p.PreviewQuestionLabel->text(), "Do you really want to replace the old object with this one?");
  EXPECT_TRUE(p.PreviewLabelTimer->isActive());
  EXPECT_EQ(p.ImageEnView2->Bitmap().size(), QSize(60, 80));
  const QColor steady = p.PreviewQuestionLabel->palette().color(QPalette::WindowText);
  // Called directly; each tick switches the question between bold green and its steady colour.
  p.PreviewLabelTimerTimer();
  EXPECT_EQ(p.PreviewQuestionLabel->palette().color(QPalette::WindowText), QColor(0, 128, 0));
  EXPECT_TRUE(p.PreviewQuestionLabel->font().bold());
  p.PreviewLabelTimerTimer();
  EXPECT_EQ(p.PreviewQuestionLabel->palette().color(QPalette::WindowText), steady);
  // No keeps the object and its kind.
  p.NoBitBtn->click();
  EXPECT_FALSE(p.PreviewAdvPanel->isVisible());
  EXPECT_FALSE(p.PreviewLabelTimer->isActive());
  EXPECT_EQ(p.ObjectBitmap().size(), QSize(100, 100));
  EXPECT_EQ(p.ObjectKind, "NIL");

  // Moving the mouse over the view also puts the question away.
  pick(p.lbxForegrounds, 0);
  // A plain move over the view, with no button held.
  Send(&PasteView(), QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
  EXPECT_FALSE(p.PreviewAdvPanel->isVisible());

  pick(p.lbxForegrounds, 0);
  p.trkTolerance->setValue(400);
  // Yes replaces the object, places it at (0, 0) with its own size, stops further questions, and
  // resets the tolerance from the 400 set just before to 750.
  p.YesBitBtn->click();
  EXPECT_EQ(p.ObjectKind, "DEMO_OBJ");
  EXPECT_FALSE(p.AskBeforeReplacing());
  EXPECT_EQ(p.ObjectBitmap().size(), QSize(60, 80));
  EXPECT_EQ(PasteView().Layer(1).Pos, QPointF(0, 0));
  EXPECT_EQ(PasteView().Layer(1).Size, QSizeF(60, 80));
  EXPECT_EQ(p.trkTolerance->value(), 750);

  // Now a pick replaces at once; a file that is no picture is named and changes nothing.
  pick(p.lbxForegrounds, 1);
  EXPECT_FALSE(p.PreviewAdvPanel->isVisible());
  EXPECT_EQ(p.ObjectBitmap().size(), QSize(50, 50));
  messages.clear();
  // c.txt is listed third and cannot be read: one message, and the object is kept.
  pick(p.lbxForegrounds, 2);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("The picture cannot be read:"));
  EXPECT_EQ(p.ObjectBitmap().size(), QSize(50, 50));

  // A sample background replaces the picture; the object keeps its place.
  PasteView().Layer(1).Pos = QPointF(30, 40);
  // The object keeps the place set by hand and stays the current layer.
  pick(p.lbxBackgrounds, 0);
  EXPECT_EQ(PasteView().Bitmap().size(), QSize(640, 480));
  EXPECT_EQ(p.BackgroundSize(), QSize(640, 480));
  EXPECT_EQ(PasteView().Layer(1).Pos, QPointF(30, 40));
  EXPECT_EQ(PasteView().LayersCurrent(), 1);
}

TEST_F(CutOutWizardTest, OwnBackgroundAndBackRememberThePlace) {
  const QString own = Write("own.png", Background(800, 600));
  TFreistellen_PasteForm& p = ShowPaste(PaintedObject(100, 100, 40));
  const QImage sample = PasteView().Bitmap();
  // Cancelled: nothing changes.
  TImageEnIO::OpenDialogHook() = [](const QString&) { return QString(); };
  p.LoadOwnBackgroundBitBtn->click();
  EXPECT_EQ(PasteView().Bitmap(), sample);
  EXPECT_EQ(p.ObjectKind, "NIL");
  // Not a picture: named, nothing changes.
  const QString text = dir.filePath("notes.txt");
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("text");
  f.close();
  TImageEnIO::OpenDialogHook() = [&](const QString&) { return text; };
  p.LoadOwnBackgroundBitBtn->click();
  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(PasteView().Bitmap(), sample);
  // The failed load leaves OwnBackgroundFile empty.
  EXPECT_TRUE(p.OwnBackgroundFile.isEmpty());
  // A picture: the own background, the object at the top left.
  QString startedIn;
  TImageEnIO::OpenDialogHook() = [&](const QString& start) {
    startedIn = start;
    return own;
  };
  p.LoadOwnBackgroundBitBtn->click();
  // The dialog starts in StartFolder, which afterwards follows the chosen picture's folder.
  EXPECT_EQ(startedIn, dir.path() + "/");
  EXPECT_EQ(p.OwnBackgroundFile, own);
  EXPECT_EQ(p.ObjectKind, "USER_OBJ");
  EXPECT_EQ(p.StartFolder, QFileInfo(own).absolutePath() + "/");
  EXPECT_EQ(PasteView().Bitmap().size(), QSize(800, 600));
  EXPECT_EQ(PasteView().Layer(1).Pos, QPointF(0, 0));

  // Back with an own background remembers the place; the next show puts the object there.
  ImageLayer& layer = PasteView().Layer(1);
  layer.Pos = QPointF(120, 80);
  layer.Size = QSizeF(150, 140);
  layer.Rotate = 30;
  p.ZurueckBitBtn->click();
  EXPECT_EQ(p.result(), TFreistellen_DrawForm::kPasteBack);
  // The placement holds the rotation, top, left, height and width: 30, 80, 120, 140 and 150, from
  // the layer set above.
  EXPECT_EQ(p.RememberedPlacement, (TFreistellen_PasteForm::Placement{30, 80, 120, 140, 150}));
  // A new cut-out file and a new activation, as the first window's "Next" would give.
  p.CutOutFileName = Write("cut_Freigestellt_.png", PaintedObject(100, 100, 40));
  p.show();
  p.FormActivate();
  EXPECT_EQ(p.ObjectKind, "USER_OBJ");
  EXPECT_EQ(PasteView().Bitmap().size(), QSize(800, 600));
  EXPECT_EQ(PasteView().Layer(1).Pos, QPointF(120, 80));
  EXPECT_EQ(PasteView().Layer(1).Size, QSizeF(150, 140));
  EXPECT_EQ(PasteView().Layer(1).Rotate, 30);
  p.hide();

  // The chooser's reset forgets both.
  p.ResetRememberedObject();
  EXPECT_TRUE(p.OwnBackgroundFile.isEmpty());
  EXPECT_EQ(p.ObjectKind, "NIL");
  EXPECT_EQ(p.RememberedPlacement, TFreistellen_PasteForm::Placement());
}

// The user's own background takes the object as keyed: the key colour neither shows on it nor
// reaches the result of an OK given at once.
TEST_F(CutOutWizardTest, AnOwnBackgroundTakesTheObjectKeyed) {
  const QString own = Write("own.png", Background(400, 300));
  answers = {{"Do you want to save", mrNo}};
  TFreistellen_PasteForm& p = ShowPaste(PaintedObject(100, 100, 40));
  // The object is keyed on the sample background first; only then is the own background loaded.
  RunKey();
  ASSERT_EQ(qAlpha(PasteView().Layer(1).Bitmap.pixel(2, 2)), 0);
  TImageEnIO::OpenDialogHook() = [&](const QString&) { return own; };
  p.LoadOwnBackgroundBitBtn->click();
  ASSERT_EQ(p.ObjectKind, "USER_OBJ");
  ASSERT_EQ(PasteView().Layer(1).Pos, QPointF(0, 0));
  const QImage& keyed = PasteView().Layer(1).Bitmap;
  EXPECT_EQ(qAlpha(keyed.pixel(2, 2)), 0);
  EXPECT_EQ(qAlpha(keyed.pixel(97, 50)), 0);
  EXPECT_EQ(qAlpha(keyed.pixel(50, 50)), 255);
  p.SaveBitBtn->click();
  ASSERT_EQ(p.result(), 1);
  const QImage result(p.ResultFileName);
  ASSERT_EQ(result.size(), QSize(400, 300));
  int keyColoured = 0;
  // Counts the pixels within 40 per channel of magenta across the whole result; there must be
  // none.
  for (int y = 0; y < result.height(); ++y)
    for (int x = 0; x < result.width(); ++x) keyColoured += Near(result.pixel(x, y), qRgb(255, 0, 255), 40);
  EXPECT_EQ(keyColoured, 0);
  EXPECT_TRUE(Near(result.pixel(2, 2), qRgb(250, 230, 20)));
  // (97, 50) lies in the object's keyed border, so the background's blue shows through.
  EXPECT_TRUE(Near(result.pixel(97, 50), qRgb(40, 90, 160)));
  EXPECT_TRUE(Near(result.pixel(50, 50), qRgb(128, 128, 128)));
}

TEST_F(CutOutWizardTest, FolderButtonsColourAdjustmentAndCancel) {
  TFreistellen_PasteForm& p = ShowPaste(PaintedObject(100, 100, 40));
  p.OpenForegroundBitBtn->click();
  p.OpenBackgroundBitBtn->click();
  // Each button opens its folder through OpenTarget; success shows no message.
  EXPECT_EQ(opened, (QStringList{AppContext().ForegroundsFolder, AppContext().BackgroundsFolder}));
  EXPECT_TRUE(messages.isEmpty());
  openWorks = false;
  p.OpenBackgroundBitBtn->click();
  EXPECT_EQ(messages, QStringList{"Unable to open directory!"});

  // Colour adjustments count and undo one by one; a key run starts from the untouched object, so
  // they go with their undo steps.
  RunKey();
  // The hook stands in for the adjustment dialog: it moves the first slider of the RGB page to −60
  // and accepts with 1.
  PreviewsDialogHook() = [](TPreviewsDialog& dialog) {
    dialog.PageControl1->setCurrentIndex(TPreviewsDialog::RGBPage);
    dialog.Sliders[TPreviewsDialog::RGBPage][0]->setValue(-60);
    return 1;
  };
  const QRgb grey = PasteView().Layer(1).Bitmap.pixel(50, 50);
  p.AdjustColorBitBtn->click();
  p.AdjustColorBitBtn->click();
  EXPECT_EQ(p.AdjustmentCount(), 2);
  EXPECT_TRUE(p.UndoBitBtn->isVisible());
  // Two adjustments of −60 each lower red by 120.
  EXPECT_EQ(qRed(PasteView().Layer(1).Bitmap.pixel(50, 50)), qRed(grey) - 120);
  p.UndoBitBtn->click();
  EXPECT_EQ(p.AdjustmentCount(), 1);
  EXPECT_TRUE(p.UndoBitBtn->isVisible());
  EXPECT_EQ(qRed(PasteView().Layer(1).Bitmap.pixel(50, 50)), qRed(grey) - 60);
  // A dialog that ends with 2 changes nothing and adds no step.
  PreviewsDialogHook() = [](TPreviewsDialog&) { return 2; };
  p.AdjustColorBitBtn->click();
  EXPECT_EQ(p.AdjustmentCount(), 1);
  PreviewsDialogHook() = {};
  p.trkTolerance->setValue(700);
  // The key run after the tolerance change starts from the untouched object, so the remaining
  // adjustment, its count and its undo step all go, and the pixel is as it was before the first
  // adjustment.
  RunKey();
  EXPECT_EQ(p.AdjustmentCount(), 0);
  EXPECT_FALSE(p.UndoBitBtn->isVisible());
  EXPECT_EQ(PasteView().Proc().UndoCount(), 0);
  EXPECT_EQ(PasteView().Layer(1).Bitmap.pixel(50, 50), grey);

  AppContext().ExpertResultReady = true;
  p.AbortBtn->click();
  EXPECT_EQ(p.result(), 2);
  EXPECT_FALSE(AppContext().ExpertResultReady);
  // Cancel leaves only the background layer and drops the object.
  EXPECT_EQ(PasteView().LayersCount(), 1);
  EXPECT_TRUE(p.ObjectBitmap().isNull());
  EXPECT_FALSE(QFile::exists(p.ResultFileName));
}

TEST_F(CutOutWizardTest, TablesNameExistingComponents) {
  // Fresh windows that are never shown are enough, since the check only looks for child objects by
  // name.
  TFreistellen_DrawForm d;
  TFreistellen_PasteForm p;
  const struct {
    QObject* form;
    const char* table;
  } forms[] = {{&d, "fFreistellen_Draw"}, {&p, "fFreistellen_Paste"}};
  for (const auto& f : forms) {
    const TextTable& table = TextTable::Get(f.table);
    ASSERT_FALSE(table.IsEmpty()) << f.table;
    for (const TextTable::Row& row : table.Rows()) {
      // The part of a key before its first dot must name a child of the window; rows without a dot
      // are skipped.
      const int dot = row.key.indexOf('.');
      if (dot < 0) continue;
      EXPECT_NE(f.form->findChild<QObject*>(row.key.left(dot)), nullptr) << f.table << ": " << row.key.toStdString();
    }
  }
}
