/*
 * Builds the effect-brush panel and feeds the view's brush tool. Each of the five effect radio
 * buttons calls Preset, which sets the hidden operation list, the opacity slider and the colour
 * swatch, then runs ControlChange once. ControlChange gathers the size and edge labels, the hidden
 * shape and operation lists and the swatch colour into the tool's settings. The visible circle and
 * rectangle buttons only set the hidden shape list, so the list is what the tool sees. Each stroke
 * end enables Save once a source is loaded.
 */
#include "tools/retouch/fEffektpinsel.h"

#include "platform/imaging/BrushStroke.h"
#include "platform/ui/BrushInteraction.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <cmath>

TEffektpinselForm* EffektpinselForm() { return LongLivedForm<TEffektpinselForm>(); }

namespace {

// A square label filled with one colour; autoFillBackground makes the QLabel paint its Window
// palette colour, and BrushColor reads the colour back from there.
QLabel* Swatch(QWidget* parent, const char* name, int left, int top, int size, const QColor& colour) {
  auto* swatch = NewComponent<QLabel>(parent, name, left, top, size, size);
  swatch->setFrameShape(QFrame::Box);
  swatch->setAutoFillBackground(true);
  QPalette pal = swatch->palette();
  pal.setColor(QPalette::Window, colour);
  swatch->setPalette(pal);
  return swatch;
}

// Changes only the Window colour, so the frame and the other palette entries stay as they were.
void SetSwatch(QLabel* swatch, const QColor& colour) {
  QPalette pal = swatch->palette();
  pal.setColor(QPalette::Window, colour);
  swatch->setPalette(pal);
}

// Text that is not a number reads as 0.
int NumberIn(const QLabel* label) { return label->text().trimmed().toInt(); }

}  // namespace

TEffektpinselForm::TEffektpinselForm() : TExpertFrame(QStringLiteral("fEffektpinsel")) {
  // The tool has neither help videos nor a help page nor a mode line.
  VideosBitBtn->hide();
  HelpBitBtn->hide();
  HideModeLine();

  // Groups are stacked from this y: at 40, 258, 382 and 480, leaving gaps of 6, 6 and 10 pixels
  // below heights 212, 118 and 88.
  const int top = 40;
  GroupBox1 = NewComponent<QGroupBox>(EffectsPanel, "GroupBox1", 8, top, 224, 212);
  HellerRadioButton = NewComponent<QRadioButton>(GroupBox1, "HellerRadioButton", 10, 20, 204, 20);
  DunklerRadioButton = NewComponent<QRadioButton>(GroupBox1, "DunklerRadioButton", 10, 40, 204, 20);
  MoreColorRadioButton = NewComponent<QRadioButton>(GroupBox1, "MoreColorRadioButton", 10, 60, 204, 20);
  LessColorRadioButton = NewComponent<QRadioButton>(GroupBox1, "LessColorRadioButton", 10, 80, 204, 20);
  EinfarbeenRadioButton = NewComponent<QRadioButton>(GroupBox1, "EinfarbeenRadioButton", 10, 100, 204, 20);
  Label2 = NewComponent<QLabel>(GroupBox1, "Label2", 10, 126, 204, 16);
  trkTransparency = HorizontalTrackBar(GroupBox1, "trkTransparency", 6, 142, 160, 0, 255);
  EffektValLabel = NewComponent<QLabel>(GroupBox1, "EffektValLabel", 170, 146, 30, 16);
  EffektValLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label3 = NewComponent<QLabel>(GroupBox1, "Label3", 202, 146, 16, 16);
  // Starts blue; it is shown only for an effect whose Preset passes tint.
  shpBrushColor = Swatch(GroupBox1, "shpBrushColor", 10, 176, 26, Qt::blue);
  SeleColBitBtn = NewComponent<TBitBtnNew>(GroupBox1, "SeleColBitBtn", 42, 176, 172, 26);

  GroupBox2 = NewComponent<QGroupBox>(EffectsPanel, "GroupBox2", 8, top + 218, 224, 118);
  Label4 = NewComponent<QLabel>(GroupBox2, "Label4", 10, 20, 204, 16);
  SelSizeTrackBar = HorizontalTrackBar(GroupBox2, "SelSizeTrackBar", 6, 36, 170, 1, 400);
  SizeValLabel = NewComponent<QLabel>(GroupBox2, "SizeValLabel", 178, 40, 36, 16);
  SizeValLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label5 = NewComponent<QLabel>(GroupBox2, "Label5", 10, 66, 204, 16);
  RandTrackBar = HorizontalTrackBar(GroupBox2, "RandTrackBar", 6, 82, 160, 0, 90);
  RandValLabel = NewComponent<QLabel>(GroupBox2, "RandValLabel", 170, 86, 30, 16);
  RandValLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label6 = NewComponent<QLabel>(GroupBox2, "Label6", 202, 86, 16, 16);

  GroupBox3 = NewComponent<QGroupBox>(EffectsPanel, "GroupBox3", 8, top + 342, 224, 88);
  rdbCircle = NewComponent<QRadioButton>(GroupBox3, "rdbCircle", 10, 22, 100, 20);
  rdbRectangle = NewComponent<QRadioButton>(GroupBox3, "rdbRectangle", 112, 22, 104, 20);
  rdbCircle->setChecked(true);
  // The frame's undo button belongs to this group here.
  UndoBitBtn->setParent(GroupBox3);
  UndoBitBtn->setGeometry(10, 50, 204, 28);
  // Changing a widget's parent hides it, so it must be shown again after the move.
  UndoBitBtn->show();

  grpShape = NewComponent<QGroupBox>(EffectsPanel, "grpShape", 8, top + 440, 224, 140);
  // Fills grpShape with the four setting lists; they stay hidden, but ControlChange reads the
  // operation and shape from them.
  AddBrushSettingLists(grpShape, cmbOperation, cmbBrushShape, cmbBrushFill, cmbPaintMode);
  shpBrushColor2 = Swatch(grpShape, "shpBrushColor2", 140, 18, 26, Qt::yellow);
  grpShape->hide();

  // QColorDialog::getColor gives an invalid colour on cancel, which becomes nullopt here.
  ChooseColor = [this](const QColor& initial) -> std::optional<QColor> {
    const QColor c = QColorDialog::getColor(initial, this);
    if (!c.isValid()) return std::nullopt;
    return c;
  };

  connect(HellerRadioButton, &QAbstractButton::clicked, this, &TEffektpinselForm::HellerRadioButtonClick);
  connect(DunklerRadioButton, &QAbstractButton::clicked, this, &TEffektpinselForm::DunklerRadioButtonClick);
  connect(MoreColorRadioButton, &QAbstractButton::clicked, this, &TEffektpinselForm::MoreColorRadioButtonClick);
  connect(LessColorRadioButton, &QAbstractButton::clicked, this, &TEffektpinselForm::LessColorRadioButtonClick);
  connect(EinfarbeenRadioButton, &QAbstractButton::clicked, this, &TEffektpinselForm::EinfarbeenRadioButtonClick);
  connect(trkTransparency, &QSlider::valueChanged, this, &TEffektpinselForm::ControlChange);
  connect(SelSizeTrackBar, &QSlider::valueChanged, this, &TEffektpinselForm::SelSizeTrackBarChange);
  connect(RandTrackBar, &QSlider::valueChanged, this, &TEffektpinselForm::RandTrackBarChange);
  connect(rdbCircle, &QAbstractButton::clicked, this, &TEffektpinselForm::rdbCircleClick);
  connect(rdbRectangle, &QAbstractButton::clicked, this, &TEffektpinselForm::rdbRectangleClick);
  connect(SeleColBitBtn, &QAbstractButton::clicked, this, &TEffektpinselForm::SeleColBitBtnClick);
  // Each finished stroke reaches ImageEnView1ImageChange.
  ImageEnView1->BrushTool()->OnStrokeEnd = [this] { ImageEnView1ImageChange(); };

  FinishExpertFrame();
}

// The brush colour has no field of its own; it lives only in the swatch's palette.
QColor TEffektpinselForm::BrushColor() const { return shpBrushColor->palette().color(QPalette::Window); }

void TEffektpinselForm::SetBrushColor(const QColor& colour) { SetSwatch(shpBrushColor, colour); }

void TEffektpinselForm::ControlChange() {
  EffektValLabel->setText(QString::number(std::lround(trkTransparency->value() / 255.0 * 100.0)));
  // Size is at least 1; the edge is the raw percent from its label.
  const int size = std::max(1, NumberIn(SizeValLabel));
  const int edge = NumberIn(RandValLabel);
  BrushSettings& b = ImageEnView1->BrushTool()->Settings();
  // Index 1 means square; anything else is circle, including -1 from an empty list.
  b.Shape = cmbBrushShape->currentIndex() == 1 ? BrushShape::Square : BrushShape::Circle;
  b.Color = BrushColor().rgb();
  b.Size = size;
  // -1 from an empty list becomes operation 0.
  b.Operation = std::max(0, cmbOperation->currentIndex());
  // The edge percent is turned into pixels relative to the size.
  b.SoftEdge = SoftEdgePixels(size, edge);
  b.Opacity = trkTransparency->value();
  ImageEnView1->update();
}

void TEffektpinselForm::Preset(int operation, int opacity, const QColor& colour, bool tint) {
  // Order: the operation, then the opacity with its signal blocked so no half-set ControlChange
  // runs, then the colour and visibility, then one ControlChange to apply them all.
  cmbOperation->setCurrentIndex(operation);
  {
    const QSignalBlocker block(trkTransparency);
    trkTransparency->setValue(opacity);
  }
  SetBrushColor(colour);
  // Only the dye effect passes true and so shows the colour controls; the other effects hide them.
  shpBrushColor->setVisible(tint);
  SeleColBitBtn->setVisible(tint);
  ControlChange();
}

// Brighten and darken cross-fade with white or black at opacity 180, shown as 71 percent
// (180/255*100 = 70.6).
void TEffektpinselForm::HellerRadioButtonClick() { Preset(kBlendXFader, 180, QColor(255, 255, 255), false); }
void TEffektpinselForm::DunklerRadioButtonClick() { Preset(kBlendXFader, 180, QColor(0, 0, 0), false); }
// More colour and less colour use the saturation operation, at 55 (22 percent) and 100 (39
// percent).
void TEffektpinselForm::MoreColorRadioButtonClick() { Preset(kBlendSaturation, 55, QColor(0, 255, 0), false); }
void TEffektpinselForm::LessColorRadioButtonClick() { Preset(kBlendSaturation, 100, QColor(255, 255, 255), false); }
// Dye starts with blue and is the one preset whose colour the user can change.
void TEffektpinselForm::EinfarbeenRadioButtonClick() { Preset(kBlendXFader, 180, QColor(0, 0, 255), true); }

void TEffektpinselForm::SelSizeTrackBarChange() {
  // The label is written first because ControlChange reads the size from it.
  SizeValLabel->setText(QString::number(SelSizeTrackBar->value()));
  ControlChange();
}

void TEffektpinselForm::RandTrackBarChange() {
  RandValLabel->setText(QString::number(RandTrackBar->value()));
  ControlChange();
}

void TEffektpinselForm::rdbCircleClick() {
  // The buttons never touch the tool directly; they set the hidden shape list (0 circle, 1 square)
  // that ControlChange reads.
  cmbBrushShape->setCurrentIndex(0);
  ControlChange();
}

void TEffektpinselForm::rdbRectangleClick() {
  cmbBrushShape->setCurrentIndex(1);
  ControlChange();
}

void TEffektpinselForm::SeleColBitBtnClick() {
  // Without a chooser, or on cancel, the colour stays the same, but ControlChange still runs.
  if (ChooseColor) {
    if (const std::optional<QColor> c = ChooseColor(BrushColor())) SetBrushColor(*c);
  }
  ControlChange();
}

void TEffektpinselForm::ImageEnView1ImageChange() {
  // Save stays off while no source picture is loaded.
  if (SourceLoaded()) EnableSave();
}

void TEffektpinselForm::ToolShow() {
  // The labels are set directly because the slider changes below are blocked; ControlChange later
  // rewrites EffektValLabel from 179 as 70 percent (70.2 rounded).
  EffektValLabel->setText(QStringLiteral("179"));
  SizeValLabel->setText(QStringLiteral("100"));
  RandValLabel->setText(QStringLiteral("20"));
  ImageEnView1->SetMouseInteract(MouseInteract::miBrushTool);
  SaveBitBtn->setEnabled(false);
  shpBrushColor->hide();
  SeleColBitBtn->hide();
  // Brighten is the default effect; its handler runs only when the button was not checked already,
  // and the opacity 179 and white colour set below take precedence over its values.
  if (!HellerRadioButton->isChecked()) {
    HellerRadioButton->setChecked(true);
    HellerRadioButtonClick();
  }
  // The bars set without their handlers; the settings are applied once at the end.
  {
    const QSignalBlocker a(trkTransparency), b(SelSizeTrackBar), c(RandTrackBar);
    trkTransparency->setValue(179);
    SelSizeTrackBar->setValue(100);
    RandTrackBar->setValue(20);
  }
  // The hidden lists go back to circle, first fill, first paint mode and the cross-fade operation,
  // to match the checked circle button.
  cmbBrushShape->setCurrentIndex(0);
  rdbCircle->setChecked(true);
  cmbBrushFill->setCurrentIndex(0);
  cmbPaintMode->setCurrentIndex(0);
  cmbOperation->setCurrentIndex(kBlendXFader);
  SetBrushColor(QColor(255, 255, 255));
  ControlChange();
}

void TEffektpinselForm::ToolActivate() {
  // The frame hides its undo button at activation; here it stays in its group (enabled by the
  // frame while a stroke can be undone).
  UndoBitBtn->show();
}
