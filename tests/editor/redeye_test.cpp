// Red-eye removal as a mode of the editor: entering, marking an ellipse on the view, applying as
// undo steps, leaving (also by other commands, saving and the close) and its controls.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "EditorFixture.h"
#include "app/AppContext.h"
#include "app/WorkingNames.h"
#include "editor/fWizardSave.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/NothingOpens.h"

namespace {

// A face 120 x 60: skin, two eyes with white around red pupils at (35, 30) and (85, 30).
QImage RedEyedFace() {
  QImage img(120, 60, QImage::Format_RGB32);
  img.fill(QColor(225, 185, 155));
  QPainter p(&img);
  p.setPen(Qt::NoPen);
  for (int x : {35, 85}) {
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x, 30), 13, 8);
    p.setBrush(QColor(210, 30, 35));
    p.drawEllipse(QPointF(x, 30), 6, 6);
  }
  return img;
}

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Mean red minus the mean of green and blue in a square of the bitmap.
double Redness(const QImage& img, QPoint centre, int radius = 2) {
  double sum = 0;
  int n = 0;
  for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
    for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
      const QRgb c = img.pixel(x, y);
      sum += qRed(c) - (qGreen(c) + qBlue(c)) / 2.0;
      ++n;
    }
  return sum / n;
}

class RedeyeTest : public EditorTest {
 protected:
  void OpenFace() {
    editor->OpenPicture(WritePicture("face.png", RedEyedFace()));
    ASSERT_TRUE(editor->ViewLEADImage->HasBitmap());
    working = editor->Session().WorkDir() + editor->CurrentRow().workingName;
    ASSERT_TRUE(QFileInfo::exists(working));
  }

  // A left-button drag on the view from one bitmap point to another, as the user marks.
  void Drag(QPointF from, QPointF to) {
    TLEADImage* view = editor->ViewLEADImage;
    const QPointF a = view->BitmapToClient(from), b = view->BitmapToClient(to);
    QMouseEvent press(QEvent::MouseButtonPress, a, view->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QMouseEvent move(QEvent::MouseMove, b, view->mapToGlobal(b), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, b, view->mapToGlobal(b), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &release);
  }

  // Enters the mode and marks an ellipse round the left eye.
  void EnterAndMarkLeftEye() {
    editor->BitBtnNew[18]->click();
    ASSERT_TRUE(editor->RedeyeMode);
    Drag(QPointF(24, 18), QPointF(47, 43));
    ASSERT_TRUE(editor->ViewLEADImage->HasRgn());
  }

  QString working;
};

}  // namespace

// Entering turns the view into an ellipse marker; an application changes only what lies inside the
// ellipse, takes the red out of the marked pupil and is one undo step; the working copy is written
// (and the picture counts as modified) when the mode is left.
TEST_F(RedeyeTest, RemovesRedInsideTheMarkedEllipseOnlyAndWritesTheCopyWhenLeaving) {
  OpenFace();
  const QByteArray copyBefore = FileBytes(working);
  EnterAndMarkLeftEye();
  EXPECT_FALSE(editor->FileListBox->isEnabled());
  EXPECT_FALSE(editor->RedeyePanel->isHidden());
  EXPECT_TRUE(editor->EffectsPanel->isHidden());
  EXPECT_EQ(editor->ViewLEADImage->RegionMarkingMode(), 3);
  EXPECT_EQ(editor->ViewLEADImage->RegionFrameType(), 2);
  EXPECT_EQ(editor->EyeColorComboBox->count(), 6);
  EXPECT_EQ(editor->EyeColorComboBox->currentIndex(), 0);
  EXPECT_EQ(editor->RedeyeThreshold, 143);
  EXPECT_EQ(editor->RedeyeLightness, 95);

  const QImage before = editor->ViewLEADImage->Bitmap();
  const QImage mask = editor->ViewLEADImage->RegionMask();
  editor->DoBitBtn->click();
  const QImage after = editor->ViewLEADImage->Bitmap();
  EXPECT_EQ(editor->UndoCount(), 1);
  EXPECT_TRUE(editor->RedeyeUndoBitBtn->isEnabled());
  EXPECT_LT(Redness(after, {35, 30}), Redness(before, {35, 30}) - 60) << "the marked pupil loses its red";
  EXPECT_NEAR(Redness(after, {85, 30}), Redness(before, {85, 30}), 0.01) << "the other eye is not marked";
  int changedOutside = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      if (!qGray(mask.pixel(x, y)) && before.pixel(x, y) != after.pixel(x, y)) ++changedOutside;
  EXPECT_EQ(changedOutside, 0);
  EXPECT_EQ(FileBytes(working), copyBefore) << "the working copy waits for the mode's end";
  EXPECT_FALSE(editor->Session().PictureModified);

  editor->RoteAugenZurueckBitBtn->click();
  EXPECT_FALSE(editor->RedeyeMode);
  EXPECT_TRUE(editor->FileListBox->isEnabled());
  EXPECT_TRUE(editor->RedeyePanel->isHidden());
  EXPECT_FALSE(editor->EffectsPanel->isHidden());
  EXPECT_EQ(editor->ViewLEADImage->RegionMarkingMode(), 0);
  EXPECT_EQ(editor->ViewLEADImage->RegionFrameType(), 0);
  EXPECT_FALSE(editor->ViewLEADImage->HasRgn());
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_NE(FileBytes(working), copyBefore);
  QImage written;
  ASSERT_TRUE(written.load(working));
  EXPECT_LT(Redness(written, {35, 30}), Redness(before, {35, 30}) - 50);
}

// Without a marked area, or without a chosen eye colour, a message says what to do and nothing
// changes.
TEST_F(RedeyeTest, ApplyingWithoutAnAreaOrAColourOnlyTellsWhatToDo) {
  OpenFace();
  editor->BitBtnNew[18]->click();
  const QImage before = editor->ViewLEADImage->Bitmap();
  editor->DoBitBtn->click();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.last(), editor->EditorIds(32));
  EXPECT_TRUE(messages.last().startsWith("You have to mark an area of your picture first.  To do"));

  Drag(QPointF(24, 18), QPointF(47, 43));
  editor->EyeColorComboBox->setCurrentIndex(-1);
  editor->DoBitBtn->click();
  ASSERT_EQ(messages.size(), 2);
  EXPECT_EQ(messages.last(), "Please select first the eye color!");
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_FALSE(editor->RedeyeUndoBitBtn->isEnabled());
  EXPECT_EQ(editor->ViewLEADImage->Bitmap(), before);
}

// Each entry replaces the red by its own colour; the pupil's black is 20 darker than the lightness
// set, the colours use it as set.
TEST_F(RedeyeTest, EyeColoursAndStrengthsReachTheRemoval) {
  OpenFace();
  EnterAndMarkLeftEye();
  const struct {
    int entry;
    QColor colour;
    int lightness;
  } cases[] = {{0, QColor(0, 0, 0), 75},        {1, QColor(104, 150, 196), 95}, {2, QColor(120, 155, 119), 95},
               {3, QColor(128, 128, 128), 95}, {4, QColor(18, 10, 7), 95},     {5, QColor(96, 144, 150), 95}};
  LeadPicture original(*editor->ViewLEADImage);
  for (const auto& c : cases) {
    LeadPicture expected(original);
    ASSERT_EQ(expected.RemoveRedeye(TColor::FromRgb(c.colour.red(), c.colour.green(), c.colour.blue()), 143,
                                    c.lightness),
              1);
    editor->EyeColorComboBox->setCurrentIndex(c.entry);
    editor->DoBitBtn->click();
    EXPECT_EQ(editor->ViewLEADImage->Bitmap(), expected.Bitmap()) << "entry " << c.entry;
    editor->RedeyeUndoBitBtn->click();
    ASSERT_EQ(editor->ViewLEADImage->Bitmap(), original.Bitmap());
  }
  // Black at the set lightness (95) would be a lighter pupil than the one the command makes.
  LeadPicture unlowered(original);
  unlowered.RemoveRedeye(TColor(0), 143, 95);
  editor->EyeColorComboBox->setCurrentIndex(0);
  editor->DoBitBtn->click();
  EXPECT_NE(editor->ViewLEADImage->Bitmap(), unlowered.Bitmap());

  // The track bars set the strengths the removal uses.
  editor->RedeyeUndoBitBtn->click();
  editor->ThersholdTrackBar->setValue(120);
  editor->LighnessTrackBar->setValue(80);
  EXPECT_EQ(editor->TresholdLabel->text(), "120");
  EXPECT_EQ(editor->LightnessLabel->text(), "80");
  LeadPicture expected(original);
  expected.RemoveRedeye(TColor::FromRgb(104, 150, 196), 120, 80);
  editor->EyeColorComboBox->setCurrentIndex(1);
  editor->DoBitBtn->click();
  EXPECT_EQ(editor->ViewLEADImage->Bitmap(), expected.Bitmap());
  EXPECT_EQ(editor->EyeColor, TColor::FromRgb(104, 150, 196));
}

// At the threshold's lowest setting, reached by keys on its slider, the marked pupil still loses
// its red, while the white of the eye and the skin inside the ellipse keep every level.
TEST_F(RedeyeTest, AtTheLowestThresholdOnlyTheRedOfTheMarkedEyeChanges) {
  OpenFace();
  editor->show();
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
  EnterAndMarkLeftEye();
  editor->ThersholdTrackBar->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(editor->ThersholdTrackBar->hasFocus());
  QTest::keyClick(editor->ThersholdTrackBar, Qt::Key_Home);
  ASSERT_EQ(editor->RedeyeThreshold, 80);
  EXPECT_EQ(editor->TresholdLabel->text(), "80");
  const QImage before = editor->ViewLEADImage->Bitmap();
  const QImage mask = editor->ViewLEADImage->RegionMask();
  QTest::mouseClick(editor->DoBitBtn, Qt::LeftButton);
  const QImage after = editor->ViewLEADImage->Bitmap();
  EXPECT_LT(Redness(after, {35, 30}), Redness(before, {35, 30}) - 60) << "the marked pupil loses its red";
  // Skin and white: the working copy's pixels whose red stands at most 50 above green and blue
  // (the pupil's edge, a blend of red and white, stands higher).
  int marked = 0, changed = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x) {
      const QRgb was = before.pixel(x, y);
      if (!qGray(mask.pixel(x, y)) || qRed(was) - std::max(qGreen(was), qBlue(was)) > 50) continue;
      ++marked;
      if (after.pixel(x, y) != was) ++changed;
    }
  EXPECT_GT(marked, 100) << "the ellipse holds skin and the white of the eye";
  EXPECT_EQ(changed, 0) << "of " << marked << " pixels of skin and white in the ellipse";
}

// Two applications (one eye each) and two undos give the picture back; the ellipse stays marked,
// the mode stays on, and the view does not move under the mouse (not even by a last drag's stray
// delta).
TEST_F(RedeyeTest, UndoInTheModeRestoresThePictureAndKeepsTheMarking) {
  OpenFace();
  EnterAndMarkLeftEye();
  const QImage original = editor->ViewLEADImage->Bitmap();
  editor->DoBitBtn->click();
  Drag(QPointF(74, 18), QPointF(97, 43));
  const QRect marked = editor->ViewLEADImage->RgnBounds();
  const QPointF probe(400, 300);
  const QPointF under = editor->ViewLEADImage->ClientToBitmap(probe);
  editor->DoBitBtn->click();
  EXPECT_EQ(editor->UndoCount(), 2);
  editor->DragDX = 17;
  editor->DragDY = -9;
  editor->RedeyeUndoBitBtn->click();
  editor->UndoBitBtnNewClick();
  EXPECT_EQ(editor->ViewLEADImage->Bitmap(), original);
  EXPECT_TRUE(editor->RedeyeMode);
  EXPECT_TRUE(editor->ViewLEADImage->HasRgn());
  EXPECT_EQ(editor->ViewLEADImage->RgnBounds(), marked);
  EXPECT_EQ(editor->ViewLEADImage->RegionMarkingMode(), 3);
  EXPECT_EQ(editor->ViewLEADImage->RegionFrameType(), 2);
  EXPECT_EQ(editor->ViewLEADImage->ClientToBitmap(probe), under);
  EXPECT_FALSE(editor->RedeyeUndoBitBtn->isEnabled());
}

// A double click on the button: the second application finds no red left in the marked eye and
// leaves no undo step, so the first Undo gives the red-eyed picture back.
TEST_F(RedeyeTest, ASecondApplicationThatFindsNoRedIsNoUndoStep) {
  OpenFace();
  EnterAndMarkLeftEye();
  const QImage original = editor->ViewLEADImage->Bitmap();
  QTest::mouseClick(editor->DoBitBtn, Qt::LeftButton);
  QTest::mouseClick(editor->DoBitBtn, Qt::LeftButton);
  EXPECT_LT(Redness(editor->ViewLEADImage->Bitmap(), {35, 30}), Redness(original, {35, 30}) - 60);
  EXPECT_EQ(editor->UndoCount(), 1);
  editor->RedeyeUndoBitBtn->click();
  EXPECT_EQ(editor->ViewLEADImage->Bitmap(), original);
}

// Leaving the mode always rewrites the working copy and marks the picture as modified, also
// without any application.
TEST_F(RedeyeTest, LeavingWithoutApplyingMarksThePictureModified) {
  OpenFace();
  editor->BitBtnNew[18]->click();
  ASSERT_FALSE(editor->Session().PictureModified);
  EXPECT_TRUE(editor->RoteAugenZurueckBitBtnClick());
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_FALSE(editor->RedeyeMode);
}

// Esc leaves the mode as "Done - Back" does, wherever the focus is in the window (the view, a
// control of the panel): the panels back, the marking gone, the work in the working copy. Outside
// the mode Esc changes nothing.
TEST_F(RedeyeTest, EscapeLeavesTheModeAsDoneBackDoes) {
  OpenFace();
  editor->show();
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
  const std::pair<const char*, QWidget*> focused[] = {{"the view", editor->ViewLEADImage},
                                                      {"the threshold", editor->ThersholdTrackBar},
                                                      {"the eye colour", editor->EyeColorComboBox}};
  for (const auto& [where, widget] : focused) {
    SCOPED_TRACE(where);
    editor->Session().PictureModified = false;
    EnterAndMarkLeftEye();
    editor->DoBitBtn->click();
    widget->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(widget->hasFocus());
    QTest::keyClick(widget, Qt::Key_Escape);
    EXPECT_FALSE(editor->RedeyeMode);
    EXPECT_TRUE(editor->RedeyePanel->isHidden());
    EXPECT_FALSE(editor->EffectsPanel->isHidden());
    EXPECT_TRUE(editor->FileListBox->isEnabled());
    EXPECT_EQ(editor->ViewLEADImage->RegionMarkingMode(), 0);
    EXPECT_FALSE(editor->ViewLEADImage->HasRgn());
    EXPECT_TRUE(editor->Session().PictureModified);
    QImage written;
    ASSERT_TRUE(written.load(working));
    EXPECT_LT(Redness(written, {35, 30}), Redness(RedEyedFace(), {35, 30}) - 50);
  }
  // Outside the mode: nothing is written.
  editor->Session().PictureModified = false;
  const QByteArray copy = FileBytes(working);
  QTest::keyClick(editor->ViewLEADImage, Qt::Key_Escape);
  EXPECT_FALSE(editor->RedeyeMode);
  EXPECT_FALSE(editor->Session().PictureModified);
  EXPECT_EQ(FileBytes(working), copy);
}

// Another command started from the menu while the mode is on ends the mode first: the red-eye work
// is in the working copy under the rotation, and one undo gives back the corrected picture.
TEST_F(RedeyeTest, RotatingFromTheMenuLeavesTheModeWithTheWorkKept) {
  OpenFace();
  EnterAndMarkLeftEye();
  editor->DoBitBtn->click();
  const QImage corrected = editor->ViewLEADImage->Bitmap();
  editor->MainMenuItem[1]->trigger();
  EXPECT_FALSE(editor->RedeyeMode);
  EXPECT_TRUE(editor->FileListBox->isEnabled());
  EXPECT_TRUE(editor->RedeyePanel->isHidden());
  EXPECT_FALSE(editor->ViewLEADImage->HasRgn());
  EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(60, 120));
  QImage written;
  ASSERT_TRUE(written.load(working));
  EXPECT_EQ(written.size(), QSize(60, 120));
  // Turned right, the left pupil (35, 30) lies at (60 - 1 - 30, 35).
  EXPECT_LT(Redness(written, {29, 35}), Redness(RedEyedFace(), {35, 30}) - 50);
  EXPECT_EQ(editor->UndoCount(), 2);
  editor->UndoBitBtnNewClick();
  EXPECT_EQ(editor->ViewLEADImage->Bitmap(), corrected);
}

// Closing after an application asks the save question (the work counts as a change), and saving
// one picture in the mode saves the corrected picture.
TEST_F(RedeyeTest, CloseAndSaveInTheModeKeepTheWork) {
  OpenFace();
  EnterAndMarkLeftEye();
  editor->DoBitBtn->click();
  int asked = 0;
  editor->Dialogs.Exec = [&](QDialog*) {
    ++asked;
    return TSaveWizzard::DontSave;  // leave without saving
  };
  EXPECT_TRUE(editor->FormCloseQuery());
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(editor->RedeyeMode);

  editor->BitBtnNew[18]->click();
  Drag(QPointF(74, 18), QPointF(97, 43));
  editor->DoBitBtn->click();
  const QString target = pictures + "saved.png";  // the picture keeps its own format
  editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&, int&,
                                 const std::function<QString(int)>&) { return target; };
  ASSERT_TRUE(editor->SaveOnePicture());
  EXPECT_FALSE(editor->RedeyeMode);
  QImage saved;
  ASSERT_TRUE(saved.load(target));
  EXPECT_LT(Redness(saved, {85, 30}), Redness(RedEyedFace(), {85, 30}) - 50);
}

// The command's controls are enabled with a picture open; in the ribbon interface the ribbon
// gives way to the panel while the mode lasts. The help label opens the red-eye help page, the
// practice video's label is shown in the German interface only.
TEST_F(RedeyeTest, ReachableFromItsControlsAndTheRibbonMakesRoom) {
  OpenFace();
  for (QObject* control : editor->CommandControls("BitBtnNew18Click"))
    EXPECT_TRUE(control->property("enabled").toBool()) << control->objectName().toStdString();
  ASSERT_NE(editor->RibbonButton("dxBarLargeButtonRote"), nullptr);
  EXPECT_TRUE(editor->EffectToolButton[18]->isEnabled());
  EXPECT_TRUE(editor->MainMenuItem[18]->isEnabled());

  editor->RibbonMode = true;
  editor->dxRibbon1->show();
  editor->RibbonButton("dxBarLargeButtonRote")->click();
  EXPECT_TRUE(editor->RedeyeMode);
  EXPECT_TRUE(editor->dxRibbon1->isHidden());
  EXPECT_FALSE(editor->FileListBox->isEnabled());
  editor->RoteAugenZurueckBitBtn->click();
  EXPECT_FALSE(editor->dxRibbon1->isHidden());

  QStringList opened;
  editor->OpenTarget = [&](const QString& target) {
    opened << target;
    return true;
  };
  editor->RoteAugenHelpLabelClick();
  editor->RoteAugenVideoLabelClick();
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0], AppContext().HelpDir + "roteaugen.html");
  EXPECT_TRUE(opened[1].startsWith("https://")) << opened[1].toStdString();
  EXPECT_TRUE(editor->RoteAugenVideoLabel->isHidden()) << "the English interface has no video";
}

// With nothing on the system that can open a page (the desktop's opener fails, no browser), the
// help label and the practice video's label say so in the interface language, naming the page.
TEST_F(RedeyeTest, AHelpPageThatNothingCanOpenIsNamedInAMessage) {
  NothingOpens nothing;
  editor->OpenTarget = {};  // the program's own opener
  const QString savedHelpDir = AppContext().HelpDir;
  AppContext().HelpDir = pictures;
  {
    QFile page(pictures + "roteaugen.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html></html>");
  }
  const int language = LanguageDispatcher::Instance().LanguageIndex();
  LanguageDispatcher::Instance().SetLanguageIndex(1);  // German: the video's label is shown
  const struct {
    const char* link;
    std::function<void()> click;
    QString page;  // how the message ends
  } links[] = {
      {"help", [&] { editor->RoteAugenHelpLabelClick(); }, pictures + "roteaugen.html"},
      {"video", [&] { editor->RoteAugenVideoLabelClick(); },
       "https://www.halvard-soft.example/products/brivona/videos/rote-augen-entfernen.html"},
  };
  for (const auto& l : links) {
    SCOPED_TRACE(l.link);
    messages.clear();
    nothing.Forget();
    l.click();
    EXPECT_EQ(nothing.Asked().size(), 1) << "the opener was asked, and it failed";
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("Die Seite konnte nicht geöffnet werden")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains('\n' + l.page)) << messages[0].toStdString();
  }
  LanguageDispatcher::Instance().SetLanguageIndex(language);
  AppContext().HelpDir = savedHelpDir;
}
