// The mask and object tool of the expert tools and the frame it shares: showing, the selection
// tools and mask buttons, the effects, objects, the mode line and the OK/Cancel contract.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "app/AppContext.h"
#include "platform/imaging/SelectionOps.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/ImageEnIO.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/retouch/fExpertEffects.h"
#include "tools/retouch/ExpertFormTest.h"
#include "support/GermanReasons.h"
#include "support/TestPictures.h"

namespace {

using ExpertEffectsTest = ExpertFormTest;

}  // namespace

// Show comes from the ExpertFormTest fixture and loads the picture as the source. Red fills the
// picture with qRgb(220, 30, 30), the colour the undo check further down expects.
TEST_F(ExpertEffectsTest, ShowingLoadsTheSourceWithTheEllipseToolAndOkDisabled) {
  Show(Red(300, 200));
  ASSERT_TRUE(form->SourceLoaded());
  EXPECT_EQ(View().Bitmap().size(), QSize(300, 200));
  // The ellipse is the selection tool a freshly shown form starts with.
  EXPECT_EQ(View().MouseInteraction(), MouseInteract::miSelectCircle);
  EXPECT_TRUE(form->EllipseShape->isChecked());
  // The mode line is "Mode: " followed by numbered text 16 of the current language.
  EXPECT_EQ(form->ModePanel->text(), "Mode: " + Ids(16));
  EXPECT_FALSE(form->SaveBitBtn->isEnabled());
  EXPECT_TRUE(form->UndoBitBtn->isHidden());
  EXPECT_TRUE(form->DoObjectsGroupBox->isHidden());
  EXPECT_TRUE(form->MagicWandPanel->isHidden());
  // The object list starts with only the background entry. Each copy adds one entry, as the object
  // test shows.
  EXPECT_EQ(form->ComboBox1->count(), 1);
  EXPECT_EQ(form->ComboBox1->itemText(0), "Background");
  // The zoom label shows the slider's value followed by "%".
  EXPECT_EQ(form->Label1->text(), QString::number(form->ZoomTrackBar->value()) + "%");
  EXPECT_EQ(View().Proc().UndoLimit(), 20);
  EXPECT_TRUE(form->ModeInfoTimer->isActive());

  // The zoom bar and its buttons.
  form->Prozent100BitBtn->click();
  EXPECT_EQ(form->ZoomTrackBar->value(), 100);
  EXPECT_EQ(View().Zoom(), 100);
  form->ZoomTrackBar->setValue(250);
  EXPECT_EQ(View().Zoom(), 250);
  EXPECT_EQ(form->Label1->text(), "250%");

  form->HelpBitBtn->click();
  // The fixture records opened URLs instead of launching a browser. The help page is the English
  // one under the fixture directory, with the anchor of this mode.
  EXPECT_EQ(opened, QStringList{QUrl::fromLocalFile(dir.path() + "/help_EN/help.html").toString() + "#help-expert"});
  form->CancelClick();
}

TEST_F(ExpertEffectsTest, UnreadableSourceIsNamedAndOkStaysDisabled) {
  // Plain text is written under a .jpg name, so the file exists but cannot be decoded.
  form->SourceFileName = dir.filePath("broken.jpg");
  QFile f(form->SourceFileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture");
  f.close();
  form->show();
  // The form is activated by hand after show(). The test then expects exactly one message that
  // names the file, and no loaded source.
  form->FormActivate();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("broken.jpg"));
  EXPECT_FALSE(form->SourceLoaded());
  form->BlurBitBtn->click();  // nothing to work on
  EXPECT_FALSE(form->SaveBitBtn->isEnabled());
  form->CancelClick();
}

// Selections one pixel wide or one pixel tall count as having no area. Each of the six buttons
// refuses them with its numbered message and leaves both the bitmap and the layer count unchanged.
TEST_F(ExpertEffectsTest, MaskButtonsSplashAndCopyNeedASelectionThatSpansAnArea) {
  Show(Red(200, 150));
  struct Case {
    TBitBtnNew* button;
    int ids;
  } cases[] = {{form->FeatherBitBtn, 9},     {form->InvertMaskBitBtn, 9},   {form->RemoveMaksBitBtn, 9},
               {form->ColorSplashBitBtn, 10}, {form->ColorSplash2BitBtn, 10}, {form->CopyPasteBitBtn, 11}};
  for (const QRect& thin : {QRect(20, 20, 1, 60), QRect(20, 20, 60, 1)}) {
    for (const Case& c : cases) {
      // The thin rectangle is drawn again before every button so that each case starts from the
      // same selection.
      View().SelectRect(thin);
      messages.clear();
      const QImage before = View().Bitmap();
      c.button->click();
      ASSERT_EQ(messages.size(), 1) << c.button->objectName().toStdString();
      // Messages are compared in the form MessageText gives the table text, which is how they are
      // shown to the user.
      EXPECT_EQ(messages[0], MessageText(Ids(c.ids)));
      EXPECT_EQ(View().Bitmap(), before);
      EXPECT_EQ(View().LayersCount(), 1);
    }
  }
  // 2 x 2 counts.
  View().SelectRect(QRect(20, 20, 2, 2));
  messages.clear();
  form->InvertMaskBitBtn->click();
  EXPECT_TRUE(messages.isEmpty());
  // After the inversion, the pixel at (0, 0), which was outside the selection, is fully selected
  // (255). The pixel at (20, 20), which was inside, is cleared (0).
  EXPECT_EQ(View().SelectionMask().constScanLine(0)[0], 255);
  EXPECT_EQ(View().SelectionMask().constScanLine(20)[20], 0);
  form->RemoveMaksBitBtn->click();
  EXPECT_FALSE(View().HasSelection());
  form->CancelClick();
}

// Every numbered text of the tables with an ampersand reaches a message; each is shown here as the
// user reads it, in all five languages: one "&" where the table writes "&&".
TEST_F(ExpertEffectsTest, MessagesShowOneAmpersandWhereTheTableWritesTwo) {
  // Each case names a table row, the action that makes its message appear, and the expected text
  // for every language, indexed by language number minus one.
  const struct {
    const char* table;
    const char* key;
    std::function<void()> show;
    std::array<const char*, kLanguageCount> shown;
  } cases[] = {
      {"fExpertEffects", "IDS_11", [this] { form->CopyPasteBitBtn->click(); },
       {"Zeichnen Sie eine neue Auswahl (Maske) f\u00fcr Kopieren & Einf\u00fcgen!",
        "Draw a new selection (mask) for copy & paste!",
        "\u00a1Dibuje una nueva selecci\u00f3n (m\u00e1scara) para copiar & pegar!",
        "Disegnate una nuova selezione (maschera) per copia & incolla!",
        "Dessinez une nouvelle s\u00e9lection (masque) pour copier & coller !"}},
  };
  // A new numbered text with an ampersand gets its row here.
  for (const QString& name : TextTable::AvailableTables())
    for (const TextTable::Row& row : TextTable::Get(name).Rows()) {
      // Every table is scanned. Any IDS_ row with an ampersand in any language must have a case
      // above, so a newly added row of that kind fails until it is covered here.
      if (!row.key.startsWith("IDS_") || !std::any_of(row.texts.begin(), row.texts.end(), [](const QString& t) { return t.contains('&'); }))
        continue;
      EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases),
                              [&](const auto& c) { return name == c.table && row.key == c.key; }))
          << name.toStdString() << ": " << row.key.toStdString();
    }
  Show(Red(200, 150));
  // Language numbers run from 1 to kLanguageCount. Under 1 the German text is expected and under 2
  // the English one.
  for (int language = 1; language <= kLanguageCount; ++language) {
    LanguageDispatcher::Instance().SetLanguageIndex(language);
    for (const auto& c : cases) {
      messages.clear();
      c.show();
      ASSERT_EQ(messages.size(), 1) << c.key << ' ' << language;
      EXPECT_EQ(messages[0], QString::fromUtf8(c.shown[size_t(language - 1)])) << c.key << ' ' << language;
    }
  }
  form->CancelClick();
}

TEST_F(ExpertEffectsTest, BlackAndWhiteWithoutSelectionGreysTheWholePictureAndEnablesOk) {
  Show(Red(120, 90));
  form->SWBitBtn->click();
  // No selection was drawn, so both corners and the middle must all be grey.
  for (QPoint p : {QPoint(0, 0), QPoint(60, 45), QPoint(119, 89)}) EXPECT_TRUE(IsGrey(View().Bitmap().pixel(p)));
  EXPECT_TRUE(form->SaveBitBtn->isEnabled());
  EXPECT_FALSE(form->UndoBitBtn->isHidden());
  EXPECT_TRUE(form->ProgressBar2->isHidden());  // hidden once past 90
  form->UndoBitBtn->click();
  // Undo restores the red that Red filled the picture with.
  EXPECT_EQ(View().Bitmap().pixel(60, 45), qRgb(220, 30, 30));
  form->CancelClick();
}

TEST_F(ExpertEffectsTest, ColourSplashGreysEverythingOutsideTheSelection) {
  Show(Red(200, 160));
  // The selection covers the rectangle from (50, 40) to (149, 119). The corner points tested are
  // outside it and (100, 80) is inside.
  View().SelectRect(QRect(50, 40, 100, 80));
  form->ColorSplashBitBtn->click();
  EXPECT_TRUE(IsGrey(View().Bitmap().pixel(10, 10)));
  EXPECT_TRUE(IsGrey(View().Bitmap().pixel(190, 150)));
  EXPECT_EQ(View().Bitmap().pixel(100, 80), qRgb(220, 30, 30));
  // The selection is back as it was drawn.
  EXPECT_EQ(View().SelectionBounds(), QRect(50, 40, 100, 80));

  // The soft variant: a transition of partly grey pixels along the edge.
  form->UndoBitBtn->click();
  View().SelectRect(QRect(50, 40, 100, 80));
  form->ColorSplash2BitBtn->click();
  EXPECT_TRUE(IsGrey(View().Bitmap().pixel(10, 10)));
  EXPECT_EQ(View().Bitmap().pixel(100, 80), qRgb(220, 30, 30));
  // Column 49 lies just left of the selection's left edge. In the soft variant this pixel keeps
  // some colour, with its green channel strictly between the original 30 and 220, so it is neither
  // untouched red nor fully grey.
  const QRgb edge = View().Bitmap().pixel(49, 80);
  EXPECT_FALSE(IsGrey(edge));
  EXPECT_GT(qGreen(edge), 30);
  EXPECT_LT(qGreen(edge), 220);
  form->CancelClick();
}

TEST_F(ExpertEffectsTest, SoftBorderAfterAMovedIntensityKeepsItsRamp) {
  Show(Red(200, 160));
  form->MagicWandShape->click();
  EXPECT_FALSE(form->MagicWandPanel->isHidden());
  // With the magic wand tool, the intensity slider sets the mask value that a newly drawn
  // selection gets. Here that value is 128 rather than the full 255.
  form->SelIntensity->setValue(128);
  EXPECT_EQ(form->IntensyLabel->text(), "128");
  View().SelectRect(QRect(50, 40, 100, 80));
  EXPECT_EQ(View().SelectionMask().constScanLine(80)[100], 128);
  form->UpDown1->setValue(10);
  form->FeatherBitBtn->click();
  // Column 50 is the selection's left border. After feathering with UpDown1 at 10, its mask value
  // must lie between 0 and 128, so the ramp runs up to the chosen intensity and not to 255.
  const int edge = View().SelectionMask().constScanLine(80)[50];
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 128);
  form->CancelClick();
}

TEST_F(ExpertEffectsTest, FillColourUsesTheDialogOrThePreviousColour) {
  Show(Red(100, 80));
  // The colour dialog is stubbed through ChooseColor. Returning nullopt stands for a cancelled
  // dialog, which on first use leaves black as the fill colour.
  form->ChooseColor = [](const QColor&) -> std::optional<QColor> { return std::nullopt; };
  form->FillColorBitBtn->click();
  EXPECT_EQ(View().Bitmap().pixel(5, 5), qRgb(0, 0, 0));  // black the first time
  form->ChooseColor = [](const QColor&) -> std::optional<QColor> { return QColor(0, 0, 255); };
  form->FillColorBitBtn->click();
  // This stub checks that the dialog is offered the blue picked on the previous fill.
  form->ChooseColor = [](const QColor& initial) -> std::optional<QColor> {
    EXPECT_EQ(initial, QColor(0, 0, 255));
    return std::nullopt;
  };
  // Delete is expected to turn the whole unselected picture white. This is why the following fill
  // is visible at (5, 5).
  form->DeleteBitBtn->click();
  EXPECT_EQ(View().Bitmap().pixel(5, 5), qRgb(255, 255, 255));
  form->FillColorBitBtn->click();
  EXPECT_EQ(View().Bitmap().pixel(5, 5), qRgb(0, 0, 255));
  form->CancelClick();
}

TEST_F(ExpertEffectsTest, CopiesBecomeObjectsInTheListAndDeletingRenumbersThem) {
  Show(Red(300, 250));
  form->RectangleShape->click();
  EXPECT_EQ(View().MouseInteraction(), MouseInteract::miSelect);
  // The inclusive corners (10, 10) and (59, 59) give a 50 x 50 rectangle. Its copy becomes layer 1
  // at (110, 110), 100 pixels to the right of and below where it was cut.
  View().SelectRect(QRect(QPoint(10, 10), QPoint(59, 59)));
  form->CopyPasteBitBtn->click();
  ASSERT_EQ(View().LayersCount(), 2);
  EXPECT_EQ(View().Layer(1).Bitmap.size(), QSize(50, 50));
  EXPECT_EQ(View().Layer(1).Pos, QPointF(110, 110));
  EXPECT_EQ(form->ComboBox1->count(), 2);
  EXPECT_EQ(form->ComboBox1->itemText(1), "Object 1");
  EXPECT_EQ(form->ComboBox1->currentIndex(), 1);
  // The up button stays hidden while there is only one object. It appears once there are three.
  EXPECT_TRUE(form->UpBitBtn->isHidden());
  EXPECT_FALSE(form->DoObjectsGroupBox->isHidden());
  EXPECT_FALSE(form->LoadBackgroundImageBitBtn->isHidden());
  EXPECT_TRUE(form->SaveBitBtn->isEnabled());
  // After a copy made with the rectangle tool, the last selection tool reads 3. The dummy button
  // then takes the check and the mouse switches to moving and resizing layers.
  EXPECT_EQ(form->LastSelectionTool(), 3);
  EXPECT_TRUE(form->DummySpeedButton->isChecked());
  EXPECT_EQ(View().MouseInteraction(), MouseInteract::miMoveLayers | MouseInteract::miResizeLayers);
  EXPECT_EQ(form->ModePanel->text(), "Mode: " + Ids(13));
  EXPECT_FALSE(form->InfoPanel->isHidden());
  EXPECT_EQ(form->InfoLabel->text(), Ids(28));
  // The timer's handler is called directly so the test does not have to wait for the info panel to
  // hide.
  form->InfoTimerTimer();
  EXPECT_TRUE(form->InfoPanel->isHidden());

  for (int i = 0; i < 2; ++i) {
    form->RectangleShape->click();
    View().SelectRect(QRect(20 + i * 60, 20, 40, 40));
    form->CopyPasteBitBtn->click();
  }
  EXPECT_EQ(form->ComboBox1->count(), 4);
  EXPECT_EQ(form->ComboBox1->itemText(3), "Object 3");
  EXPECT_FALSE(form->UpBitBtn->isHidden());
  EXPECT_FALSE(form->DownBitBtn->isHidden());

  // Object 2 picked in the list and deleted: the list loses its last entry.
  form->ComboBox1->setCurrentIndex(2);
  // setCurrentIndex does not emit activated, so the signal is emitted by hand. This makes the form
  // make layer 2 current.
  form->ComboBox1->activated(2);
  EXPECT_EQ(View().LayersCurrent(), 2);
  // Deleting object 2 leaves three layers. The remaining objects are renumbered, so the last entry
  // now reads "Object 2".
  form->DeleteObjectBitBtn->click();
  EXPECT_EQ(View().LayersCount(), 3);
  ASSERT_EQ(form->ComboBox1->count(), 3);
  EXPECT_EQ(form->ComboBox1->itemText(2), "Object 2");
  EXPECT_FALSE(form->UpBitBtn->isHidden());

  // Transparency of the current object.
  form->ComboBox1->setCurrentIndex(1);
  form->ComboBox1->activated(1);
  // The transparency slider writes to the current layer, which is object 1 after the selection
  // above.
  form->TransparencyTrackBar->setValue(100);
  EXPECT_EQ(View().Layer(1).Transparency, 100);

  // Deleting the remaining objects one after the other: the object group goes and the ellipse
  // tool is back.
  form->DeleteObjectBitBtn->click();
  EXPECT_EQ(View().LayersCount(), 2);
  EXPECT_TRUE(form->UpBitBtn->isHidden());
  form->DeleteObjectBitBtn->click();
  EXPECT_EQ(View().LayersCount(), 1);
  EXPECT_EQ(form->ComboBox1->count(), 1);
  EXPECT_TRUE(form->DoObjectsGroupBox->isHidden());
  EXPECT_EQ(View().MouseInteraction(), MouseInteract::miSelectCircle);
  EXPECT_TRUE(form->EllipseShape->isChecked());
  form->CancelClick();
}

TEST_F(ExpertEffectsTest, DeleteKeyWithTheBackgroundCurrentAsksForAnObject) {
  Show(Red(100, 80));
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  // The key goes to the view itself. With only the background current, Delete produces numbered
  // message 27 instead of deleting anything.
  QApplication::sendEvent(form->ImageEnView1, &del);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], Ids(27));
  // Ctrl+C in the view copies like the button.
  View().SelectRect(QRect(10, 10, 30, 30));
  QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  QApplication::sendEvent(form->ImageEnView1, &copy);
  EXPECT_EQ(View().LayersCount(), 2);
  form->CancelClick();
}

TEST_F(ExpertEffectsTest, PickingTheBackgroundWithTheMouseReturnsToTheLastSelectionTool) {
  Show(Red(300, 250));
  form->PolygonShape->click();
  View().SelectRect(QRect(10, 10, 40, 40));
  form->CopyPasteBitBtn->click();
  // The background is made current through the view's own calls, and LayerSelectionChange is run
  // as the mouse would run it. The form then goes back to the polygon tool that was last used for
  // selecting.
  View().SetCurrentLayer(0);
  View().DeselectAllLayers();
  View().LayerSelectionChange();
  EXPECT_TRUE(form->PolygonShape->isChecked());
  EXPECT_EQ(View().MouseInteraction(), MouseInteract::miSelectPolygon);
  EXPECT_EQ(form->InfoLabel->text(), Ids(78));
  EXPECT_EQ(form->ComboBox1->currentIndex(), 0);
  // Rotate adds turning to what the mouse does; nothing is taken away.
  View().SetMouseInteract(MouseInteract::miMoveLayers | MouseInteract::miResizeLayers);
  form->RotateRadioButton->click();
  EXPECT_EQ(View().MouseInteraction(),
            MouseInteract::miMoveLayers | MouseInteract::miResizeLayers | MouseInteract::miRotateLayers);
  form->CancelClick();
}

TEST_F(ExpertEffectsTest, ObjectsIntoANewImageLoadsTheChosenPictureUnderThem) {
  Show(Red(200, 150));
  View().SelectRect(QRect(10, 10, 30, 30));
  form->CopyPasteBitBtn->click();
  QImage blue(400, 300, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  QDir().mkpath(dir.filePath("other"));
  const QString other = dir.filePath("other/blue.png");
  ASSERT_TRUE(SavePictureByExtension(blue, other));

  // Cancelled: nothing changes.
  TImageEnIO::OpenDialogHook() = [](const QString&) { return QString(); };
  form->LoadBackgroundImageBitBtn->click();
  EXPECT_EQ(View().Bitmap().size(), QSize(200, 150));
  EXPECT_EQ(form->StartFolder, dir.path() + "/");

  // The stub checks that the dialog starts in the current start folder and then returns the blue
  // file. The hook is a static, so it is cleared right after use and cannot reach later tests.
  TImageEnIO::OpenDialogHook() = [&](const QString& start) {
    EXPECT_EQ(start, dir.path() + "/");
    return other;
  };
  form->LoadBackgroundImageBitBtn->click();
  TImageEnIO::OpenDialogHook() = {};
  // The background is replaced by the 400 x 300 blue picture while the object layer stays. The
  // start folder moves to the folder of the picture that was chosen.
  EXPECT_EQ(View().Bitmap().size(), QSize(400, 300));
  EXPECT_EQ(View().LayersCount(), 2);
  EXPECT_EQ(form->LastPictureOpened(), other);
  EXPECT_EQ(form->StartFolder, dir.filePath("other") + "/");

  // OK flattens the object onto the new picture and saves it.
  AppContext().ExpertResultReady = false;
  form->SaveBitBtn->click();
  EXPECT_EQ(form->result(), 1);
  EXPECT_TRUE(AppContext().ExpertResultReady);
  const QImage saved(form->ResultFileName);
  ASSERT_EQ(saved.size(), QSize(400, 300));
  // (125, 125) lies inside the object, which was pasted at (110, 110) with a size of 30 x 30. (5,
  // 5) shows the new blue background.
  EXPECT_GT(qRed(saved.pixel(125, 125)), 150);  // the red object
  EXPECT_GT(qBlue(saved.pixel(5, 5)), 200);
}

TEST_F(ExpertEffectsTest, CancelAndEscClearTheResultFlag) {
  Show(Red(100, 80));
  // An effect is applied first so that there is a change for Cancel to throw away.
  form->BlurBitBtn->click();
  AppContext().ExpertResultReady = true;
  form->AbortBtn->click();
  // Cancel gives result 2, clears the global result flag, writes no result file and stops the mode
  // timer.
  EXPECT_EQ(form->result(), 2);
  EXPECT_FALSE(AppContext().ExpertResultReady);
  EXPECT_FALSE(QFile::exists(form->ResultFileName));
  EXPECT_FALSE(form->ModeInfoTimer->isActive());

  // Enter does nothing while OK is disabled.
  Show(Red(100, 80));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &enter);
  EXPECT_TRUE(form->isVisible());
  AppContext().ExpertResultReady = true;
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &esc);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(AppContext().ExpertResultReady);
}

TEST_F(ExpertEffectsTest, TheModeLineBlinksBetweenPlainAndMarkedText) {
  Show(Red(100, 80));
  const QString plain = "Mode: " + Ids(16);
  EXPECT_EQ(form->ModePanel->text(), plain);
  EXPECT_EQ(form->ModeLineColor(), TColor(0));
  // Each call of the timer handler toggles the mode line. The marked state wraps the text in
  // arrows and uses colour 0x808000; the plain state goes back to colour 0.
  form->ModeInfoTimerTimer();
  EXPECT_EQ(form->ModePanel->text(), "-> " + plain + " <-");
  EXPECT_EQ(form->ModeLineColor(), TColor(0x808000u));
  form->ModeInfoTimerTimer();
  EXPECT_EQ(form->ModePanel->text(), plain);
  EXPECT_EQ(form->ModeLineColor(), TColor(0));
  form->CancelClick();
}

// A background picture that cannot be read is refused with its reason in the interface language;
// the objects stay on the picture they are on.
TEST_F(ExpertEffectsTest, TheReasonABackgroundCannotBeReadIsInTheInterfaceLanguage) {
  Show(Red(300, 200));
  form->RectangleShape->click();
  View().SelectRect(QRect(QPoint(10, 10), QPoint(59, 59)));
  form->CopyPasteBitBtn->click();
  ASSERT_FALSE(form->LoadBackgroundImageBitBtn->isHidden());
  // Language 1 is chosen so that the reasons are expected in German, the language of
  // kGermanDamaged and kGermanMissing.
  LanguageDispatcher::Instance().SetLanguageIndex(1);
  const QString broken = dir.filePath("broken.jpg");
  ASSERT_TRUE(WriteBytes(broken, "\xFF\xD8\xFF not really"));
  const struct {
    QString file;
    const char* reason;
  } cases[] = {{broken, kGermanDamaged},
               {dir.filePath("gone.jpg"), kGermanMissing}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    messages.clear();
    TImageEnIO::OpenDialogHook() = [&](const QString&) { return c.file; };
    form->LoadBackgroundImageBitBtn->click();
    TImageEnIO::OpenDialogHook() = {};
    ASSERT_EQ(messages.size(), 1);
    // The message is the reason, a line break and then the path. After it the picture keeps its
    // size and the object layer is still there.
    EXPECT_EQ(messages.first(), QString::fromUtf8(c.reason) + "\n" + c.file);
    EXPECT_EQ(View().Bitmap().size(), QSize(300, 200));
    EXPECT_EQ(View().LayersCount(), 2);
  }
  form->CancelClick();
}
