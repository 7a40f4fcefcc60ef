/*
 * The histogram window built on the expert frame. The constructor hides the frame's video, help,
 * undo and abort buttons, widens the side panel, and lays out three selection-shape buttons, a
 * button for the value list and five histogram boxes stacked 100 pixels apart. The checked shape
 * sets the view's mouse mode. Each selection change and each showing recounts all five boxes from
 * the view's processor. The value list is shown through ShowModal, and OK closes with 2 after
 * clearing ExpertResultReady, so the editor takes nothing back.
 */
#include "effects/dialogs/fHistogramm.h"

#include "app/AppContext.h"
#include "effects/dialogs/fHistogrammData.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/HistogramBox.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

THistogrammForm* HistogrammForm() { return LongLivedForm<THistogrammForm>(); }

THistogrammForm::THistogrammForm() : TExpertFrame(QStringLiteral("fHistogramm")) {
  VideosBitBtn->hide();
  HelpBitBtn->hide();
  UndoBitBtn->hide();
  AbortBtn->hide();
  // A wider side panel: the histograms are 332 pixels wide.
  const int panel = kSidePanelWidth;
  // The frame's panel, gradient and top label are resized to the wider width before any child is
  // placed; the top label stays 16 pixels narrower than the panel.
  EffectsPanel->resize(panel, EffectsPanel->height());
  JvGradient1->resize(panel, JvGradient1->height());
  TopLabel->resize(panel - 16, TopLabel->height());

  AuswahlGroupBox = NewComponent<QGroupBox>(EffectsPanel, "AuswahlGroupBox", 10, 40, panel - 20, 60);
  ShapeGroup = new QButtonGroup(this);
  const char* shapeNames[] = {"RectangleShape", "EllipseShape", "PolygonShape"};
  const char* marks[] = {"▭", "◯", "✎"};
  QToolButton** shapes[] = {&RectangleShape, &EllipseShape, &PolygonShape};
  // The three buttons sit 52 pixels apart in one QButtonGroup, which is exclusive by default, so
  // at most one shape is checked at a time.
  for (int i = 0; i < 3; ++i) {
    auto* b = NewComponent<QToolButton>(AuswahlGroupBox, shapeNames[i], 10 + i * 52, 20, 44, 32);
    b->setCheckable(true);
    b->setText(QString::fromUtf8(marks[i]));
    ShapeGroup->addButton(b);
    *shapes[i] = b;
  }
  // The rectangle is preset so that RectangleShapeClick finds a checked button at the first
  // showing.
  RectangleShape->setChecked(true);
  Button1 = NewComponent<TBitBtnNew>(EffectsPanel, "Button1", 10, 106, panel - 20, 28);

  const char* labelNames[] = {"GrayLabel", "RedLabel", "GreenLabel", "BlueLabel", "HueLabel"};
  const char* boxNames[] = {"HistogramBoxGray", "HistogramBoxRed", "HistogramBoxGreen", "HistogramBoxBlue",
                            "HistogramBoxHue"};
  QLabel** labels[] = {&GrayLabel, &RedLabel, &GreenLabel, &BlueLabel, &HueLabel};
  THistogramBox** boxes[] = {&HistogramBoxGray, &HistogramBoxRed, &HistogramBoxGreen, &HistogramBoxBlue,
                             &HistogramBoxHue};
  const HistogramChannel kinds[] = {HistogramChannel::Grey, HistogramChannel::Red, HistogramChannel::Green,
                                    HistogramChannel::Blue, HistogramChannel::Hue};
  for (int i = 0; i < 5; ++i) {
    // Box i lies at 142 + 100·i (grey at 142, hue at 542), with its label at that top and the
    // 80-pixel box 18 pixels lower; Kind decides which channel RefreshHistograms asks for.
    const int top = 142 + i * 100;
    *labels[i] = NewComponent<QLabel>(EffectsPanel, labelNames[i], 10, top, panel - 20, 16);
    SetBold(*labels[i]);
    *boxes[i] = NewComponent<THistogramBox>(EffectsPanel, boxNames[i], 10, top + 18, 332, 80);
    (*boxes[i])->Kind = kinds[i];
  }

  // By default the value window runs through exec, blocking until it closes; replacing this member
  // lets the window be answered without a user.
  ShowModal = [](QDialog* dialog) { return dialog->exec(); };

  // buttonClicked fires for any of the three shapes; the handler reads which one is checked rather
  // than which one was clicked.
  connect(ShapeGroup, &QButtonGroup::buttonClicked, this, [this] { RectangleShapeClick(); });
  connect(ImageEnView1, &TImageEnView::SelectionChange, this, &THistogrammForm::ImageEnView1SelectionChange);
  connect(Button1, &QAbstractButton::clicked, this, &THistogrammForm::Button1Click);

  FinishExpertFrame();
  HideModeLine();
}

std::array<THistogramBox*, 5> THistogrammForm::Boxes() const {
  return {HistogramBoxGray, HistogramBoxRed, HistogramBoxGreen, HistogramBoxBlue, HistogramBoxHue};
}

void THistogrammForm::showEvent(QShowEvent* e) {
  // The base showing runs first, so the mouse mode and the counts below apply to the newly loaded
  // picture.
  TExpertFrame::showEvent(e);  // loads the source
  RectangleShapeClick();
  RefreshHistograms();
  SaveBitBtn->setEnabled(true);
}

void THistogrammForm::ToolActivate() {
  UndoBitBtn->hide();
  SaveBitBtn->setEnabled(true);
}

void THistogrammForm::RectangleShapeClick() {
  // With no shape checked, the mouse mode is left as it was.
  if (RectangleShape->isChecked()) ImageEnView1->SetMouseInteract(MouseInteract::miSelect);
  else if (EllipseShape->isChecked()) ImageEnView1->SetMouseInteract(MouseInteract::miSelectCircle);
  else if (PolygonShape->isChecked()) ImageEnView1->SetMouseInteract(MouseInteract::miSelectPolygon);
}

void THistogrammForm::RefreshHistograms() {
  // Each box gets the 256 counts that the view's processor returns for the box's own channel.
  for (THistogramBox* box : Boxes()) box->SetCounts(ImageEnView1->Proc().Histogram(box->Kind));
}

void THistogrammForm::Button1Click() {
  TShowValuesForm* values = ShowValuesForm();
  // The value window reads SourceView when it is shown, so SourceView must be set before
  // ShowModal.
  values->SourceView = ImageEnView1;
  ShowModal(values);
}

void THistogrammForm::OkClick() {
  // While the frame is busy, OK does nothing.
  if (Busy()) return;
  AppContext().ExpertResultReady = false;
  done(2);
}
