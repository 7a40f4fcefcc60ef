// The radial and focus effects of the expert window (mode 1): the mode table and its defaults,
// the start's checks and parameters, the passes, the examples of the hover panel, and the window
// staying open while a calculation runs.
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QUrl>

#include "platform/ui/ImageEnProc.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/retouch/ExpertFormTest.h"

namespace {

// ShowRadial sets ExpertMode to 1 before Show, because showing is what lays out the window for the
// chosen mode.
class RadialEffectsTest : public ExpertFormTest {
 protected:
  void ShowRadial(const QImage& picture) {
    form->ExpertMode = 1;
    Show(picture);
  }
  // A red picture whose middle (the focus) is drawn as a rectangle selection.
  void ShowWithFocus(QRadioButton* TExpertFunctionsForm::*mode, int opacity) {
    ShowRadial(Red(300, 240));
    (form.get()->*mode)->click();
    form->RDTrackBar2->setValue(opacity);
    View().SelectRect(kFocus);
  }
  // In the 300 x 240 picture the focus spans (50, 40) to (249, 199). kCorner lies outside it and
  // kMiddle is its centre.
  static inline const QRect kFocus{50, 40, 200, 160};
  static constexpr QPoint kCorner{2, 2}, kMiddle{150, 120};
};

// The spread between the largest and the smallest channel: 0 for any grey and 190 for the red of
// Red.
int Saturation(QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}); }

}  // namespace

// The shorter side is taken as an absolute value, divided by the passes in integers, multiplied by
// 0.8 and rounded. For example, 300 / 7 = 42 and 42 x 0.8 = 33.6, which rounds to 34. For -400 x
// 300 the result is 48, so the sign is dropped.
TEST(RadialFeatherDelta, ShorterSideDividedByThePassesTimesEightTenths) {
  struct Case {
    int w, h, passes, delta;
  } cases[] = {
      {400, 300, 5, 48},  // 300 div 5 = 60
      {400, 300, 7, 34},  // 300 div 7 = 42, 33.6
      {300, 400, 5, 48},  // the shorter side, whichever it is
      {-400, 300, 5, 48},
      {4, 3, 5, 0},       // shorter than the passes
      {10, 10, 3, 2},     // 3 div .. 2.4
      {500, 500, 3, 133}, // 166 x 0.8 = 132.8
  };
  for (const Case& c : cases)
    EXPECT_EQ(RadialFeatherDelta(c.w, c.h, c.passes), c.delta) << c.w << " x " << c.h << " / " << c.passes;
}

TEST_F(RadialEffectsTest, ShowingInModeOneReplacesTheObjectsAndEffectsWithTheRadialGroup) {
  ShowRadial(Red(200, 150));
  EXPECT_FALSE(form->RadialGroupBox->isHidden());
  // The radial group takes the place of the objects group at the same position. The mask group
  // stays, so a focus can still be drawn.
  EXPECT_EQ(form->RadialGroupBox->pos(), form->ObjectsGroupBox->pos());
  EXPECT_TRUE(form->ObjectsGroupBox->isHidden());
  EXPECT_TRUE(form->EffectsGroupBox->isHidden());
  EXPECT_FALSE(form->MaskGroupBox->isHidden());
  EXPECT_TRUE(form->RadioButton1->isChecked());
  EXPECT_EQ(form->RadialMode(), "BLUR");
  EXPECT_EQ(form->RDLabel1->text(), "Calculation steps (default = 5)");
  EXPECT_EQ(form->RDLabel2->text(), "Intensity opacity (default = 128)");
  EXPECT_EQ(form->RDLabel3->text(), "Effect strength (default =10)");
  EXPECT_EQ(form->StartCalculateAutomaticBitBtn->toolTip(), Ids(26));
  EXPECT_TRUE(form->HoverPanel1->isHidden());
  EXPECT_TRUE(form->ProgressrPanel->isHidden());
  EXPECT_FALSE(form->CalculationTimeLabel->isHidden());
  EXPECT_FALSE(View().HasSelection());
  // These hidden controls hold the parameters that the start hands to the calculation, as the
  // parameter test reads them back.
  for (QWidget* hidden : std::initializer_list<QWidget*>{form->SelIntensityEdit, form->StepsEdit,
                                                          form->FeatherDeltaEdit, form->DoReduceButton})
    EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
  form->HelpBitBtn->click();
  EXPECT_EQ(opened, QStringList{QUrl::fromLocalFile(dir.path() + "/help_EN/help.html").toString() + "#help-radial"});
  form->CancelClick();

  // Mode 0 again: the objects and effects are back.
  form->ExpertMode = 0;
  Show(Red(200, 150));
  EXPECT_TRUE(form->RadialGroupBox->isHidden());
  EXPECT_FALSE(form->ObjectsGroupBox->isHidden());
  EXPECT_FALSE(form->EffectsGroupBox->isHidden());
  form->CancelClick();
}

TEST_F(RadialEffectsTest, EveryModeChoiceResetsTheValuesAndOnlyBlurShowsTheStrength) {
  ShowRadial(Red(120, 90));
  struct Case {
    QRadioButton* button;
    const char* keyword;
  } cases[] = {{form->RadioButton1, "BLUR"},        {form->RadioButton2, "VIGNETTE"},  {form->RadioButton8, "RED"},
               {form->RadioButton9, "GREEN"},       {form->RadioButton10, "BLUE"},     {form->RadioButton3, "SW"},
               {form->RadioButton5, "SW-INV"},      {form->RadioButton6, "MORECOLOR"},
               {form->RadioButton7, "MOREKONTRAST"}, {form->RadioButton4, "COLOR"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    // All three sliders are moved away from their defaults first, and RD1 and RD2 are checked to
    // follow them, so the click is what has to reset them.
    form->RDTrackBar1->setValue(7);
    form->RDTrackBar2->setValue(40);
    form->RDTrackBar3->setValue(17);
    EXPECT_EQ(form->RadialSteps(), 7);
    EXPECT_EQ(form->RD2->text(), "40");
    c.button->click();
    EXPECT_EQ(form->RadialMode(), c.keyword);
    EXPECT_EQ(form->RadialSteps(), 5);
    EXPECT_EQ(form->RadialOpacity(), 128);
    EXPECT_EQ(form->RadialStrength(), 10);
    EXPECT_EQ(form->RDTrackBar1->value(), 5);
    EXPECT_EQ(form->RDTrackBar2->value(), 128);
    EXPECT_EQ(form->RDTrackBar3->value(), 10);
    EXPECT_EQ(form->RDTrackBar3->minimum(), 3);
    EXPECT_EQ(form->RDTrackBar3->maximum(), 20);
    EXPECT_EQ(form->RD1->text(), "5");
    EXPECT_EQ(form->RD2->text(), "128");
    EXPECT_EQ(form->RD3->text(), "10");
    EXPECT_EQ(form->RDLabel3->text(), "Effect strength (default =10)");
    const bool blur = std::string(c.keyword) == "BLUR";
    // Only blur shows the strength slider, its label and its value. Every other mode hides all
    // three.
    for (QWidget* part : std::initializer_list<QWidget*>{form->RDTrackBar3, form->RDLabel3, form->RD3})
      EXPECT_EQ(part->isHidden(), !blur) << part->objectName().toStdString();
  }
  form->CancelClick();
}

TEST_F(RadialEffectsTest, StartWithoutASelectionThatSpansAnAreaAsksForOne) {
  ShowRadial(Red(200, 150));
  const QImage before = View().Bitmap();
  // A null rectangle stands for having no selection at all. The other two are one pixel wide and
  // one pixel tall.
  for (const QRect& thin : {QRect(), QRect(20, 20, 1, 60), QRect(20, 20, 60, 1)}) {
    messages.clear();
    if (thin.isNull()) View().ClearSelection();
    else View().SelectRect(thin);
    form->StartCalculateAutomaticBitBtn->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Draw a selection (mask) first for this effect!");
    EXPECT_EQ(View().Bitmap(), before);
    EXPECT_EQ(View().Proc().UndoCount(), 0);
    EXPECT_FALSE(form->SaveBitBtn->isEnabled());
  }
  form->CancelClick();
}

TEST_F(RadialEffectsTest, TheStartHandsTheCalculationItsIntensityPassesAndDelta) {
  struct Case {
    int steps, opacity;
    QString passes, delta;
  } cases[] = {{5, 128, "5", "48"}, {7, 200, "7", "34"}, {3, 5, "3", "80"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    ShowRadial(Red(500, 400));
    form->RadioButton5->click();  // works inside the drawn area, which keeps the intensity
    form->RDTrackBar1->setValue(c.steps);
    form->RDTrackBar2->setValue(c.opacity);
    View().SelectRect(QRect(40, 30, 401, 301));  // w 400, h 300
    int insideAtFirstPass = -1;
    // The first report of 0 percent reads the mask at (240, 180), inside the selection. The guard
    // on -1 keeps later reports from overwriting it, and the connection is removed after the run.
    const auto watch = QObject::connect(&View(), &TImageEnView::Progress, [&](int percent) {
      if (percent == 0 && insideAtFirstPass < 0) insideAtFirstPass = View().SelectionMask().constScanLine(180)[240];
    });
    form->StartCalculateAutomaticBitBtn->click();
    QObject::disconnect(watch);
    EXPECT_EQ(form->SelIntensityEdit->text(), QString::number(c.opacity));
    EXPECT_EQ(form->StepsEdit->text(), c.passes);
    EXPECT_EQ(form->FeatherDeltaEdit->text(), c.delta);
    // The selected mask pixels carried the opacity into the passes.
    EXPECT_EQ(insideAtFirstPass, c.opacity);
    // Each pass leaves one undo step.
    EXPECT_EQ(View().Proc().UndoCount(), c.steps);
    form->CancelClick();
  }
}

TEST_F(RadialEffectsTest, BlackAndWhiteGreysOutsideTheFocusAndInvertedInside) {
  struct Case {
    QRadioButton* TExpertFunctionsForm::*mode;
    bool greyOutside;
  } cases[] = {{&TExpertFunctionsForm::RadioButton3, true}, {&TExpertFunctionsForm::RadioButton5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.greyOutside ? "SW" : "SW-INV");
    ShowWithFocus(c.mode, 255);
    form->StartCalculateAutomaticBitBtn->click();
    const QRgb corner = View().Bitmap().pixel(kCorner), middle = View().Bitmap().pixel(kMiddle);
    EXPECT_EQ(IsGrey(corner), c.greyOutside);
    EXPECT_EQ(IsGrey(middle), !c.greyOutside);
    // Outside the grey area the red must keep almost all of its saturation of 190.
    EXPECT_GT(Saturation(c.greyOutside ? middle : corner), 180);
    // Five passes, five undo steps; the selection is gone and the buttons are back.
    EXPECT_EQ(View().Proc().UndoCount(), 5);
    EXPECT_FALSE(View().HasSelection());
    // The calculation leaves the intensity slider at the opacity that was used.
    EXPECT_EQ(form->SelIntensity->value(), 255);
    EXPECT_FALSE(form->SaveBitBtn->isHidden());
    EXPECT_TRUE(form->SaveBitBtn->isEnabled());
    EXPECT_FALSE(form->AbortBtn->isHidden());
    EXPECT_TRUE(form->ProgressrPanel->isHidden());
    EXPECT_EQ(form->StepLabel->text(), "Step: 5/5");
    // Undo takes back one pass at a time.
    form->UndoBitBtn->click();
    EXPECT_EQ(View().Proc().UndoCount(), 4);
    form->CancelClick();
  }
}

TEST_F(RadialEffectsTest, EachModeAppliesItsOwnOperationOutsideTheFocus) {
  // Opacity 255: the far corner takes the whole effect five times, the middle none of it.
  struct Case {
    QRadioButton* TExpertFunctionsForm::*mode;
    std::function<bool(QRgb)> corner;
    const char* name;
  } cases[] = {
      {&TExpertFunctionsForm::RadioButton2, [](QRgb c) { return c == qRgb(0, 0, 0); }, "Vignette"},
      {&TExpertFunctionsForm::RadioButton8, [](QRgb c) { return c == qRgb(255, 30, 30); }, "Red"},
      {&TExpertFunctionsForm::RadioButton9, [](QRgb c) { return c == qRgb(220, 255, 30); }, "Green"},
      {&TExpertFunctionsForm::RadioButton10, [](QRgb c) { return c == qRgb(220, 30, 255); }, "Blue"},
      {&TExpertFunctionsForm::RadioButton6, [](QRgb c) { return qRed(c) >= 240 && qGreen(c) <= 20; }, "Saturation"},
      {&TExpertFunctionsForm::RadioButton7, [](QRgb c) { return qRed(c) == 255 && qGreen(c) == 0; }, "Contrast"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowWithFocus(c.mode, 255);
    form->StartCalculateAutomaticBitBtn->click();
    const QRgb corner = View().Bitmap().pixel(kCorner);
    EXPECT_TRUE(c.corner(corner)) << qRed(corner) << "," << qGreen(corner) << "," << qBlue(corner);
    const QRgb middle = View().Bitmap().pixel(kMiddle);
    // The middle must stay within 2 of the original red.
    EXPECT_NEAR(qRed(middle), 220, 2);
    EXPECT_NEAR(qGreen(middle), 30, 2);
    form->CancelClick();
  }
}

TEST_F(RadialEffectsTest, BlurOfTheChosenStrengthSoftensOnlyOutsideTheFocus) {
  QImage stripes(400, 320, QImage::Format_RGB32);
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 400; ++x) stripes.setPixel(x, y, (x / 2) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  ShowRadial(stripes);
  form->RDTrackBar2->setValue(255);
  form->RDTrackBar3->setValue(4);
  EXPECT_EQ(form->RadialStrength(), 4);
  // The focus covers (150, 120) to (249, 199), and the probe at (20, 20) lies far outside it.
  View().SelectRect(QRect(150, 120, 100, 80));
  form->StartCalculateAutomaticBitBtn->click();
  // With a strength of 4, the stripes outside the focus blur to a grey near 128.
  EXPECT_NEAR(qRed(View().Bitmap().pixel(20, 20)), 128, 12);
  // The stripes in the focus keep their contrast.
  EXPECT_GT(std::abs(qRed(View().Bitmap().pixel(200, 160)) - qRed(View().Bitmap().pixel(202, 160))), 240);
  form->CancelClick();
}

TEST_F(RadialEffectsTest, ColourUsesTheDialogOrThePreviousColour) {
  struct Step {
    std::optional<QColor> answer;
    QRgb corner;
  } steps[] = {{std::nullopt, qRgb(0, 0, 0)},  // black the first time
               {QColor(0, 0, 255), qRgb(0, 0, 255)},
               {std::nullopt, qRgb(0, 0, 255)}};
  QColor offered;
  // Each step shows the form again and runs the colour mode. A cancelled dialog on the first run
  // gives black, and on a later run it keeps the last blue, so the colour is remembered across
  // shows.
  for (const Step& s : steps) {
    ShowWithFocus(&TExpertFunctionsForm::RadioButton4, 255);
    form->ChooseColor = [&](const QColor& initial) {
      offered = initial;
      return s.answer;
    };
    form->StartCalculateAutomaticBitBtn->click();
    EXPECT_EQ(View().Bitmap().pixel(kCorner), s.corner);
    EXPECT_EQ(View().Proc().UndoCount(), 5);
    form->CancelClick();
  }
  // `offered` ends up holding what the last dialog was offered: the blue chosen in the second
  // step.
  EXPECT_EQ(offered, QColor(0, 0, 255));
}

TEST_F(RadialEffectsTest, EscAndTheTitleBarWaitWhileTheCalculationRuns) {
  ShowWithFocus(&TExpertFunctionsForm::RadioButton3, 255);
  AppContext().ExpertResultReady = true;
  int reports = 0;
  bool buttonsHidden = false, panelShown = false;
  QString step;
  const auto watch = QObject::connect(&View(), &TImageEnView::Progress, [&](int percent) {
    // Only the first report of 0 percent acts, because reports++ lets one call through. It records
    // the state during the calculation and then tries Esc, a close event and Cancel while the
    // calculation is still running.
    if (percent != 0 || reports++ > 0) return;
    buttonsHidden = form->SaveBitBtn->isHidden() && form->AbortBtn->isHidden();
    panelShown = !form->ProgressrPanel->isHidden();
    step = form->StepLabel->text();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &esc);
    QCloseEvent close;
    QApplication::sendEvent(form.get(), &close);
    form->CancelClick();
  });
  form->StartCalculateAutomaticBitBtn->click();
  QObject::disconnect(watch);
  EXPECT_TRUE(buttonsHidden);
  EXPECT_TRUE(panelShown);
  EXPECT_EQ(step, "Step: 1/5");
  EXPECT_TRUE(form->isVisible());
  // None of the three attempts closed the window or cleared the flag, and all five passes
  // finished.
  EXPECT_TRUE(AppContext().ExpertResultReady);  // nothing cancelled
  EXPECT_EQ(View().Proc().UndoCount(), 5);
  // Once it is done, Esc closes as always.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &esc);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(AppContext().ExpertResultReady);
}

TEST_F(RadialEffectsTest, OkSavesTheCalculatedPicture) {
  ShowWithFocus(&TExpertFunctionsForm::RadioButton3, 255);
  EXPECT_FALSE(form->SaveBitBtn->isEnabled());
  form->StartCalculateAutomaticBitBtn->click();
  form->SaveBitBtn->click();
  EXPECT_EQ(form->result(), 1);
  EXPECT_TRUE(AppContext().ExpertResultReady);
  const QImage saved(form->ResultFileName);
  ASSERT_EQ(saved.size(), QSize(300, 240));
  // The result is saved as JPEG, so the grey corner may carry a small saturation instead of
  // exactly 0.
  EXPECT_LT(Saturation(saved.pixel(kCorner)), 12);  // JPEG
  EXPECT_GT(Saturation(saved.pixel(kMiddle)), 150);
}

TEST_F(RadialEffectsTest, HoveringAnEffectShowsItsExampleMadeByItsOwnChain) {
  ShowRadial(Red(200, 150));
  // The example scene without any effect, which each example's corner is compared with.
  const QImage scene = RadialExampleScene(192);
  // A point of the meadow far from the focus, and the heart of the flower in it.
  const QPoint corner(4, 186), middle(96, 92);
  struct Case {
    QRadioButton* button;
    TImagenew* example;
    std::function<bool(QRgb corner, QRgb sceneCorner)> outside;
    bool greyMiddle;
  } cases[] = {
      {form->RadioButton1, form->BlurImagenew, [](QRgb c, QRgb s) { return c != s; }, false},
      {form->RadioButton2, form->VignetteImagenew,
       [](QRgb c, QRgb s) { return qRed(c) + qGreen(c) + qBlue(c) < (qRed(s) + qGreen(s) + qBlue(s)) / 2; }, false},
      {form->RadioButton8, form->RotImagenew, [](QRgb c, QRgb s) { return qRed(c) > qRed(s) + 40; }, false},
      {form->RadioButton9, form->GruenImagenew, [](QRgb c, QRgb s) { return qGreen(c) > qGreen(s) + 40; }, false},
      {form->RadioButton10, form->BlauImagenew, [](QRgb c, QRgb s) { return qBlue(c) > qBlue(s) + 40; }, false},
      {form->RadioButton3, form->SWImagenew, [](QRgb c, QRgb) { return Saturation(c) < 8; }, false},
      {form->RadioButton5, form->SWINVImagenew, [](QRgb c, QRgb s) { return c == s; }, true},
      {form->RadioButton6, form->SatImagenew, [](QRgb c, QRgb s) { return Saturation(c) > Saturation(s); }, false},
      {form->RadioButton7, form->ContImagenew, [](QRgb c, QRgb s) { return c != s; }, false},
      {form->RadioButton4, form->ColorImagenew, [](QRgb c, QRgb s) { return c != s && qBlue(c) > qRed(c); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->objectName().toStdString());
    const QImage example = c.example->Picture().toImage();
    ASSERT_EQ(example.size(), QSize(192, 192));
    // Every example image is prepared already at 192 x 192 and stays hidden. Only the hover panel
    // shows a copy of it.
    EXPECT_TRUE(c.example->isHidden());
    EXPECT_TRUE(c.outside(example.pixel(corner), scene.pixel(corner)));
    // SW-INV leaves the meadow as it is and greys the flower, which is the reverse of the other
    // modes.
    if (c.greyMiddle) EXPECT_LT(Saturation(example.pixel(middle)), 10);
    else EXPECT_GT(Saturation(example.pixel(middle)), 150);

    QEvent enter(QEvent::Enter);
    // Entering a mode's button shows the hover panel with the button's caption and that mode's
    // example.
    QApplication::sendEvent(c.button, &enter);
    EXPECT_FALSE(form->HoverPanel1->isHidden());
    EXPECT_EQ(form->HoverLabel->text(), c.button->text());
    EXPECT_EQ(form->HoverImage1->Picture().toImage(), example);
    // Moving on over the button (the button hands the move on to its group box) keeps it.
    const QPointF inside(5, 5);
    QMouseEvent move(QEvent::MouseMove, inside, c.button->mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(c.button, &move);
    EXPECT_FALSE(form->HoverPanel1->isHidden());
  }
  // The group box, the view, the panel itself and the selection group box hide it.
  for (QWidget* away : std::initializer_list<QWidget*>{form->RadialGroupBox, form->ImageEnView1, form->HoverPanel1,
                                                        form->HoverImage1, form->MaskGroupBox}) {
    // RadioButton6 is entered again before each widget, so that every widget in the list is tested
    // against a visible panel.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(form->RadioButton6, &enter);
    ASSERT_FALSE(form->HoverPanel1->isHidden());
    QEvent over(QEvent::Enter);
    QApplication::sendEvent(away, &over);
    EXPECT_TRUE(form->HoverPanel1->isHidden()) << away->objectName().toStdString();
  }
  form->CancelClick();
}
