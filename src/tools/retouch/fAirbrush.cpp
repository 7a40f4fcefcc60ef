/*
 * Builds and runs the airbrush dialog: a picture view beside a tool panel of size, soft-edge and
 * opacity sliders, four shape buttons, colour choice and undo, above a zoom bar. Every brush
 * control ends in ControlChange, which copies the value labels, the hidden lists and the hidden
 * swatch's colour into the view's brush. Each show runs FormShow (start values, picture load,
 * stored settings), and the first activation runs FormActivate, which lays out and fits the
 * picture. Picking a colour from the screen hides the paint controls until the view is clicked. OK
 * writes settings and picture, closing with 1 only when the picture was written.
 */
#include "tools/retouch/fAirbrush.h"

#include "app/ReasonTexts.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/AppContext.h"
#include "app/Branding.h"
#include "app/DesignSettings.h"
#include "platform/os/HDV_Colors.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/BrushInteraction.h"
#include "platform/ui/ColorControls.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "platform/ui/WaitCursor.h"

namespace {

// Places at 100 %: the headline across the top, the tool panel on the right, the bottom bar.
constexpr int kDesignWidth = 1000, kDesignHeight = 730, kHeader = 36, kBar = 44;
// Set as the view processor's undo limit in FormShow; UndoBitBtn follows whether a step is left.
constexpr int kUndoSteps = 20;
// The ground of the hidden second swatch shpBrushColor2.
constexpr TColor kSecondColour = TColor::FromRgb(255, 255, 0);
// The texts of the form's table that have no component.
constexpr int kIdsCannotRead = 1;
// Both are indices into the form's text table, read through Ids for the load and save failure
// messages.
constexpr int kIdsCannotSave = 2;

// The Window role is what BrushColor reads back, so for shpBrushColor this swatch is where the
// brush colour is kept.
void SetGround(QWidget* w, TColor colour) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, ToQColor(colour));
  w->setPalette(pal);
}

// The picture beside a shape button: the brush's shape in black; the soft shapes fade out over
// their outer three quarters, as the brush's coverage does over its soft edge.
QPixmap ShapePicture(AirbrushShape shape, int side) {
  const bool soft = shape == AirbrushShape::RoundSoft || shape == AirbrushShape::SquareSoft;
  const bool round = shape == AirbrushShape::Round || shape == AirbrushShape::RoundSoft;
  // half is the shape's radius, leaving 2 px of margin on each side; edge is the fade's width,
  // three quarters of the radius when soft and 1 px when hard, which only smooths the border. For
  // side 26: half 11, centre 13, soft edge 8.25.
  const double half = (side - 4) / 2.0, centre = side / 2.0, edge = soft ? half * 0.75 : 1.0;
  QImage img(side, side, QImage::Format_ARGB32);
  for (int y = 0; y < side; ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < side; ++x) {
      const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
      // Distance from the pixel's centre inward to the border, negative outside: straight-line
      // distance for round, the larger axis distance for square.
      const double inside = round ? half - std::hypot(dx, dy) : half - std::max(std::abs(dx), std::abs(dy));
      // Coverage runs from 0 at the border to 1 at `edge` inside: soft, inside 4.125 of 8.25 gives
      // alpha lround(127.5) = 128.
      const double coverage = std::clamp(inside / edge, 0.0, 1.0);
      row[x] = qRgba(0, 0, 0, int(std::lround(255 * coverage)));
    }
  }
  return QPixmap::fromImage(img);
}

// Right-aligned so the number ends against the percent label beside it (RandValLabel ends at 198,
// its "%" starts at 200).
QLabel* ValueLabel(QWidget* parent, const char* name, int left, int top, int width) {
  QLabel* label = NewComponent<QLabel>(parent, name, left, top, width, 18);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

}  // namespace

// All positions are pixels at 100 %; FinishCreation scales them. LayOut does nothing until
// laidOut_ is set at the end, so no resize before then moves half-built components.
TAirbrushForm::TAirbrushForm(QWidget* parent) : TFrameDialog(QStringLiteral("fAirbrush"), parent) {
  setObjectName(QStringLiteral("AirbrushForm"));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  resize(kDesignWidth, kDesignHeight);
  const int w = kDesignWidth, h = kDesignHeight, panel = kPanelWidth;

  JvGradient3 = NewComponent<TGradientPanel>(this, "JvGradient3", 0, 0, w, kHeader);
  TopLabel = NewComponent<QLabel>(JvGradient3, "TopLabel", 12, 6, w - 24, kHeader - 12);
  QFont headline = TopLabel->font();
  headline.setPointSize(12);
  headline.setBold(true);
  TopLabel->setFont(headline);

  ImageEnView1 = NewComponent<TImageEnView>(this, "ImageEnView1", 0, kHeader, w - panel, h - kHeader - kBar);
  ImageEnView1->SetMouseWheelZooms(true);

  Panel3 = NewComponent<QWidget>(this, "Panel3", w - panel, kHeader, panel, h - kHeader - kBar);
  JvGradient1 = NewComponent<TGradientPanel>(Panel3, "JvGradient1", 0, 0, panel, h - kHeader - kBar);

  GroupBox2 = NewComponent<QGroupBox>(Panel3, "GroupBox2", 8, 8, 224, 168);
  SizeLabel = NewComponent<QLabel>(GroupBox2, "SizeLabel", 10, 20, 150, 18);
  SizeValLabel = ValueLabel(GroupBox2, "SizeValLabel", 160, 20, 54);
  // Brush size 1 to 400; ControlChange keeps at least 1.
  SelSizeTrackBar = HorizontalTrackBar(GroupBox2, "SelSizeTrackBar", 10, 38, 204, 1, 400);
  Label7 = NewComponent<QLabel>(GroupBox2, "Label7", 10, 68, 150, 18);
  RandValLabel = ValueLabel(GroupBox2, "RandValLabel", 160, 68, 38);
  RandPercentLabel = NewComponent<QLabel>(GroupBox2, "RandPercentLabel", 200, 68, 14, 18);
  // Soft edge 0 to 90, shown with a percent sign.
  RandTrackBar = HorizontalTrackBar(GroupBox2, "RandTrackBar", 10, 86, 204, 0, 90);
  Label3 = NewComponent<QLabel>(GroupBox2, "Label3", 10, 116, 150, 18);
  EffektValLabel = ValueLabel(GroupBox2, "EffektValLabel", 160, 116, 38);
  EffektPercentLabel = NewComponent<QLabel>(GroupBox2, "EffektPercentLabel", 200, 116, 14, 18);
  // Opacity 0 to 255 as the brush takes it; EffektValLabel shows it as a percentage through
  // OpacityPercent.
  trkTransparency = HorizontalTrackBar(GroupBox2, "trkTransparency", 10, 134, 204, 0, 255);
  for (QLabel* percent : {RandPercentLabel, EffektPercentLabel}) percent->setText(QStringLiteral("%"));

  GroupBox3 = NewComponent<QGroupBox>(Panel3, "GroupBox3", 8, 184, 224, 124);
  SeleColBitBtn = NewComponent<TBitBtnNew>(GroupBox3, "SeleColBitBtn", 10, 20, 204, 28);
  ColorPanel = NewComponent<QLabel>(GroupBox3, "ColorPanel", 10, 54, 204, 28);
  ColorPanel->setFrameShape(QFrame::Panel);
  ColorPanel->setFrameShadow(QFrame::Sunken);
  ColorPickerBitBtn = NewComponent<TBitBtnNew>(GroupBox3, "ColorPickerBitBtn", 10, 88, 204, 28);

  GroupBox1 = NewComponent<QGroupBox>(Panel3, "GroupBox1", 8, 316, 224, 150);
  // One row per shape: its radio button, the picture beside it and the shape that picture draws.
  const struct {
    QRadioButton** button;
    const char* name;
    QLabel** image;
    const char* imageName;
    AirbrushShape shape;
  } shapes[] = {{&rdbCircle, "rdbCircle", &Image2, "Image2", AirbrushShape::Round},
                {&rdbRectangle, "rdbRectangle", &Image3, "Image3", AirbrushShape::Square},
                {&rdbCircleGradient, "rdbCircleGradient", &Image4, "Image4", AirbrushShape::RoundSoft},
                {&rdbRectangleGradient, "rdbRectangleGradient", &Image5, "Image5", AirbrushShape::SquareSoft}};
  int row = 0;
  for (const auto& s : shapes) {
    // Rows 31 px apart: tops 22, 53, 84, 115; the 22 px button sits 2 px lower so its middle (35
    // on the first row) meets the 26 px picture's.
    const int top = 22 + 31 * row++;
    *s.image = NewComponent<QLabel>(GroupBox1, s.imageName, 10, top, 26, 26);
    (*s.image)->setPixmap(ShapePicture(s.shape, 26));
    (*s.image)->setCursor(Qt::PointingHandCursor);
    (*s.image)->installEventFilter(this);
    *s.button = NewComponent<QRadioButton>(GroupBox1, s.name, 44, top + 2, 170, 22);
  }
  UndoBitBtn = NewComponent<TBitBtnNew>(Panel3, "UndoBitBtn", 8, 476, 224, 30);

  // The help text takes the shape group's place (top 316); ShowPaintControls hides that group
  // while picking.
  CreateScreenPicking(this, NewComponent<QLabel>(Panel3, "PickerHelpLabel", 8, 316, 224, 90));
  PickerHelpLabel->setWordWrap(true);
  PickerHelpLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  JvGradient2 = NewComponent<TGradientPanel>(this, "JvGradient2", 0, h - kBar, w, kBar);
  ZoomLabel = NewComponent<QLabel>(JvGradient2, "ZoomLabel", 8, 12, 50, 20);
  // Zoom 2 to 2000 percent, starting at 100.
  ZoomTrackBar = HorizontalTrackBar(JvGradient2, "ZoomTrackBar", 60, 8, 220, 2, 2000);
  ZoomTrackBar->setValue(100);
  Prozent100BitBtn = NewComponent<TBitBtnNew>(JvGradient2, "Prozent100BitBtn", 290, 8, 60, 28);
  EinpassenBitBtn = NewComponent<TBitBtnNew>(JvGradient2, "EinpassenBitBtn", 356, 8, 90, 28);
  SaveBitBtn = NewComponent<TBitBtnNew>(JvGradient2, "SaveBitBtn", w - 220, 8, 100, 28);
  SetBold(SaveBitBtn);
  AbortBtn = NewComponent<TBitBtnNew>(JvGradient2, "AbortBtn", w - 112, 8, 100, 28);
  // Hidden here and again at each show, as this tool has no use for it.
  CDROMBitBtn->hide();

  // The hidden brush settings.
  grpShape = NewComponent<QGroupBox>(this, "grpShape", 0, 0, 200, 160);
  grpShape->hide();
  // The four lists ControlChange reads for the brush's shape and operation; they stay hidden.
  AddBrushSettingLists(grpShape, cmbOperation, cmbBrushShape, cmbBrushFill, cmbPaintMode);
  shpBrushColor = NewComponent<QFrame>(grpShape, "shpBrushColor", 8, 132, 20, 20);
  shpBrushColor2 = NewComponent<QFrame>(grpShape, "shpBrushColor2", 32, 132, 20, 20);
  SetGround(shpBrushColor2, kSecondColour);
  Image1 = NewComponent<QLabel>(grpShape, "Image1", 56, 132, 20, 20);

  ColorDialog1 = NewColorDialog(this, "ColorDialog1");

  connect(SelSizeTrackBar, &QSlider::valueChanged, this, &TAirbrushForm::SelSizeTrackBarChange);
  connect(RandTrackBar, &QSlider::valueChanged, this, &TAirbrushForm::RandTrackBarChange);
  connect(trkTransparency, &QSlider::valueChanged, this, &TAirbrushForm::ControlChange);
  connect(rdbCircle, &QRadioButton::clicked, this, &TAirbrushForm::rdbCircleClick);
  connect(rdbRectangle, &QRadioButton::clicked, this, &TAirbrushForm::rdbRectangleClick);
  connect(rdbCircleGradient, &QRadioButton::clicked, this, &TAirbrushForm::rdbCircleGradientClick);
  connect(rdbRectangleGradient, &QRadioButton::clicked, this, &TAirbrushForm::rdbRectangleGradientClick);
  connect(SeleColBitBtn, &QAbstractButton::clicked, this, &TAirbrushForm::SeleColBitBtnClick);
  connect(ColorPickerBitBtn, &QAbstractButton::clicked, this, &TAirbrushForm::ColorPickerBitBtnClick);
  connect(hkColorPicker1, &ThkColorPicker::Timer, this, &TAirbrushForm::hkColorPicker1Timer);
  connect(ImageEnView1, &TImageEnView::Click, this, &TAirbrushForm::ImageEnView1Click);
  // OK is enabled on a stroke's end, so the first finished stroke enables it.
  ImageEnView1->BrushTool()->OnStrokeEnd = [this] { ImageEnView1ImageChange(); };
  // A zoom made in the view itself, such as by the wheel, stops following the fit and moves the
  // bar without zooming again.
  connect(ImageEnView1, &TImageEnView::ZoomChange, this, [this] {
    followFit_ = false;
    SetZoomBar(int(std::lround(ImageEnView1->Zoom())), false);
  });
  connect(UndoBitBtn, &QAbstractButton::clicked, this, &TAirbrushForm::UndoBitBtnClick);
  ImageEnView1->FollowUndoSteps(UndoBitBtn);  // enabled exactly while a stroke can be undone
  connect(ZoomTrackBar, &QSlider::valueChanged, this, &TAirbrushForm::ZoomTrackBarChange);
  connect(Prozent100BitBtn, &QAbstractButton::clicked, this, &TAirbrushForm::Prozent100BitBtnClick);
  connect(EinpassenBitBtn, &QAbstractButton::clicked, this, &TAirbrushForm::EinpassenBitBtnClick);
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &TAirbrushForm::SaveBitBtnClick);
  connect(AbortBtn, &QAbstractButton::clicked, this, &TAirbrushForm::CancelClick);

  // Creation: the tool panel at its width, scaled; the helper's timer off.
  FinishCreation();
  laidOut_ = true;
  PickerHelpTimer->stop();
}

// The view's live settings, not a copy, so this reflects each later ControlChange.
const BrushSettings& TAirbrushForm::Brush() const { return ImageEnView1->BrushTool()->Settings(); }

// The colour lives in the hidden swatch's ground; SetBrushColor and the colour dialog write it
// there.
TColor TAirbrushForm::BrushColor() const { return FromQColor(shpBrushColor->palette().color(QPalette::Window)); }

QRadioButton* TAirbrushForm::ShapeButton(AirbrushShape shape) const {
  switch (shape) {
    case AirbrushShape::Round: return rdbCircle;
    case AirbrushShape::Square: return rdbRectangle;
    case AirbrushShape::RoundSoft: return rdbCircleGradient;
    case AirbrushShape::SquareSoft: return rdbRectangleGradient;
  }
  // Reached only for a value outside the four shapes; LoadAirbrushSettings checks the range before
  // calling.
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Showing, activation and closing

void TAirbrushForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  // Maximised before the window is put on the screen, as the expert tools are (ExpertFrame.cpp).
  if (!isMaximized()) setWindowState(windowState() | Qt::WindowMaximized);
  CDROMBitBtn->hide();
  FormShow();
  activationPending_ = true;
  // FormActivate is deferred to the event loop after the show; if an activation change already ran
  // it, activationPending_ is false and this does nothing, so it runs once per show.
  QTimer::singleShot(0, this, [this] {
    if (activationPending_ && isVisible()) FormActivate();
  });
}

// Order matters: start values first, then the stored settings over them, then one ControlChange,
// and the load failure handled last so the controls are set when the message shows.
void TAirbrushForm::FormShow() {
  setWindowTitle(AppContext().ApplicationTitle.isEmpty() ? CurrentDialogFrameValues().ProductTitle
                                                         : AppContext().ApplicationTitle);
  ImageEnView1->SetBackColor(PictureAreaColor(AppContext().ExeName, PictureViewKind::OtherView));
  ImageEnView1->ResetView();
  // The three gradients always take the editor's own colours, whatever the design switch says.
  for (TGradientPanel* g : {JvGradient1, JvGradient2, JvGradient3}) {
    g->SetColors(MainGradientStartColor(), MainGradientEndColor());
    g->show();
  }
  EffektValLabel->setText(QStringLiteral("255"));
  SizeValLabel->setText(QStringLiteral("100"));
  RandValLabel->setText(QStringLiteral("10"));
  const bool loaded = LoadAirbrushPicture();
  SetUpBrushPicture();
  SaveBitBtn->setEnabled(false);
  shpBrushColor->hide();
  ImageEnView1->Proc().SetUndoLimit(kUndoSteps);
  ImageEnView1->Proc().ClearUndo();
  {
    // The start values; the settings are applied once, after the stored ones are read.
    const QSignalBlocker quietOpacity(trkTransparency), quietSize(SelSizeTrackBar), quietEdge(RandTrackBar);
    trkTransparency->setValue(255);
    SelSizeTrackBar->setValue(100);
    RandTrackBar->setValue(10);
  }
  // The blocked sliders sent no signal, so their labels are set by hand; ControlChange reads size
  // and edge from these labels, not from the sliders.
  SizeValLabel->setText(QString::number(SelSizeTrackBar->value()));
  RandValLabel->setText(QString::number(RandTrackBar->value()));
  cmbBrushShape->setCurrentIndex(0);
  rdbCircleGradient->setChecked(true);
  // setChecked does not emit clicked, so the handler runs directly to apply the round soft row's
  // list index and soft edge.
  rdbCircleGradientClick();
  cmbBrushFill->setCurrentIndex(0);
  cmbPaintMode->setCurrentIndex(0);
  cmbOperation->setCurrentIndex(0);
  // Red until LoadAirbrushSettings puts the stored colour in its place.
  SetBrushColor(TColor::FromRgb(255, 0, 0));
  LoadAirbrushSettings();
  ControlChange();
  EndPicking();
  if (!loaded) {
    // Nothing to paint on: the form says why and closes as cancelled.
    const QString reason = ReasonText(ImageEnView1->LastFailure());
    ImageEnView1->FreeBitmap();
    ShowMessage(MessageText(Ids(kIdsCannotRead)) + QLatin1Char('\n') + AirbrushFile +
                    (reason.isEmpty() ? QString() : QLatin1Char('\n') + reason),
                this);
    // Queued so done runs after FormShow and the show event return; isVisible skips it when the
    // form has closed meanwhile.
    QMetaObject::invokeMethod(
        this, [this] { if (isVisible()) done(2); }, Qt::QueuedConnection);
  }
}

bool TAirbrushForm::LoadAirbrushPicture() {
  WaitCursor wait;
  // No view signal, such as ZoomChange, reaches the form while the picture loads.
  const QSignalBlocker quiet(ImageEnView1);
  return ImageEnView1->LoadFromFile(AirbrushFile);
}

void TAirbrushForm::SetUpBrushPicture() {
  // The brush picture only matters for the picture fill, which this tool never chooses; the mouse
  // paints with the brush.
  ImageEnView1->SetMouseInteract(MouseInteract::miBrushTool);
}

void TAirbrushForm::changeEvent(QEvent* e) {
  TFrameDialog::changeEvent(e);
  // Activation can arrive before the zero timer of showEvent; whichever comes first runs
  // FormActivate.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && activationPending_) FormActivate();
}

void TAirbrushForm::FormActivate() {
  // Cleared first so the other path (timer or activation) does nothing.
  activationPending_ = false;
  if (!isMaximized()) setWindowState(windowState() | Qt::WindowMaximized);
  LayOut();
  EinpassenBitBtnClick();
  for (QGroupBox* box : {GroupBox1, GroupBox2, GroupBox3}) TintOnGradient(box, JvGradient1);
  EinpassenBitBtn->setFocus();
  // Lets the new layout and fitted zoom paint now while keeping clicks and keys out.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TAirbrushForm::done(int result) {
  // A queued activation after closing does nothing; screen picking and its timer stop with the
  // form.
  activationPending_ = false;
  EndPicking();
  hkColorPicker1->SetEnabled(false);
  TFrameDialog::done(result);
}

void TAirbrushForm::resizeEvent(QResizeEvent* e) {
  TFrameDialog::resizeEvent(e);
  LayOut();
}

// Panel, header and bar sizes are read from the components, already scaled; only the right-hand
// buttons' design offsets are scaled by s. At 150 %, Abort sits 112 * 150 / 100 = 168 px from the
// right edge.
void TAirbrushForm::LayOut() {
  if (!laidOut_) return;
  const int s = AppliedScalePercent();
  const int panel = Panel3->width(), header = JvGradient3->height(), bar = JvGradient2->height();
  const int w = width(), h = height();
  JvGradient3->setGeometry(0, 0, w, header);
  TopLabel->resize(w - 2 * TopLabel->x(), TopLabel->height());
  ImageEnView1->setGeometry(0, header, w - panel, h - header - bar);
  Panel3->setGeometry(w - panel, header, panel, h - header - bar);
  JvGradient1->setGeometry(0, 0, panel, h - header - bar);
  JvGradient2->setGeometry(0, h - bar, w, bar);
  AbortBtn->move(w - 112 * s / 100, AbortBtn->y());
  SaveBitBtn->move(w - 220 * s / 100, SaveBitBtn->y());
  // Refits on each new size until the user zooms.
  if (followFit_ && ImageEnView1->HasBitmap()) EinpassenBitBtnClick();
}

bool TAirbrushForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    // A shape's picture acts as its radio button.
    const struct {
      QLabel* image;
      QRadioButton* button;
    } pairs[] = {{Image2, rdbCircle}, {Image3, rdbRectangle}, {Image4, rdbCircleGradient}, {Image5, rdbRectangleGradient}};
    for (const auto& p : pairs) {
      if (watched == p.image) {
        // click() emits clicked, so the shape's handler runs as if the button were pressed;
        // returning true keeps the press from the label.
        p.button->click();
        return true;
      }
    }
  }
  return TFrameDialog::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------------------------
// Settings

void TAirbrushForm::LoadAirbrushSettings() {
  const AirbrushSettings s = ReadAirbrushSettings(AppContext().SettingsDir);
  // Each setValue emits, so the slider handlers update labels and brush as they go.
  SelSizeTrackBar->setValue(s.Size);
  trkTransparency->setValue(s.Opacity);
  RandTrackBar->setValue(s.Edge);
  SetBrushColor(s.Color);
  // An out-of-range stored shape keeps the current shape; the size, opacity, colour and edge above
  // stay applied.
  if (s.Shape < int(AirbrushShape::Round) || s.Shape > int(AirbrushShape::SquareSoft)) return;
  QRadioButton* button = ShapeButton(AirbrushShape(s.Shape));
  // An already checked button needs no ChooseShape, and its table edge is not applied over the
  // stored one.
  if (!button->isChecked()) {
    // Checking another button runs its click, which sets the table's soft edge ...
    button->setChecked(true);
    ChooseShape(AirbrushShape(s.Shape));
  }
  // ... so the stored soft edge comes back afterwards, whatever the shape.
  RandTrackBar->setValue(s.Edge);
}

void TAirbrushForm::SaveAirbrushSettings() {
  AirbrushSettings s;
  s.Size = SelSizeTrackBar->value();
  s.Opacity = trkTransparency->value();
  s.Edge = RandTrackBar->value();
  s.Color = BrushColor();
  // Tested from the last button back; with none checked, Round is written.
  s.Shape = int(rdbRectangleGradient->isChecked() ? AirbrushShape::SquareSoft
                : rdbCircleGradient->isChecked()  ? AirbrushShape::RoundSoft
                : rdbRectangle->isChecked()       ? AirbrushShape::Square
                                                  : AirbrushShape::Round);
  WriteAirbrushSettings(AppContext().SettingsDir, s);
}

// ---------------------------------------------------------------------------------------------
// The brush

void TAirbrushForm::ControlChange() {
  // Size and edge come from the value labels, which the slider handlers and ChooseShape keep in
  // step; opacity comes from the slider itself. List index 1 is the square brush, any other the
  // circle; an empty operation list gives index -1, kept at 0.
  EffektValLabel->setText(QString::number(OpacityPercent(trkTransparency->value())));
  const int size = SizeValLabel->text().toInt();
  const int edge = RandValLabel->text().toInt();
  BrushSettings& brush = ImageEnView1->BrushTool()->Settings();
  brush.Shape = cmbBrushShape->currentIndex() == 1 ? BrushShape::Square : BrushShape::Circle;
  brush.Size = std::max(1, size);
  brush.SoftEdge = SoftEdgePixels(size, edge);
  brush.Opacity = trkTransparency->value();
  brush.Color = ToQColor(BrushColor()).rgb();
  brush.Operation = std::max(0, cmbOperation->currentIndex());
  ImageEnView1->update();
}

void TAirbrushForm::SelSizeTrackBarChange() {
  // The label first, since ControlChange reads the size from it.
  SizeValLabel->setText(QString::number(SelSizeTrackBar->value()));
  ControlChange();
}

void TAirbrushForm::RandTrackBarChange() {
  // The label first, since ControlChange reads the edge from it.
  RandValLabel->setText(QString::number(RandTrackBar->value()));
  ControlChange();
}

// The slider is blocked so RandTrackBarChange does not run ControlChange a second time; the label
// is set by hand instead. Checking the button here also covers calls that do not come from a
// click, as from LoadAirbrushSettings.
void TAirbrushForm::ChooseShape(AirbrushShape shape) {
  const AirbrushShapeRow& row = AirbrushShapeRowOf(shape);
  cmbBrushShape->setCurrentIndex(row.BrushShapeIndex);
  RandValLabel->setText(QString::number(row.SoftEdge));
  {
    const QSignalBlocker quiet(RandTrackBar);
    RandTrackBar->setValue(row.SoftEdge);
  }
  ShapeButton(shape)->setChecked(true);
  ControlChange();
}

void TAirbrushForm::rdbCircleClick() { ChooseShape(AirbrushShape::Round); }
void TAirbrushForm::rdbRectangleClick() { ChooseShape(AirbrushShape::Square); }
void TAirbrushForm::rdbCircleGradientClick() { ChooseShape(AirbrushShape::RoundSoft); }
void TAirbrushForm::rdbRectangleGradientClick() { ChooseShape(AirbrushShape::SquareSoft); }

// ---------------------------------------------------------------------------------------------
// Colour

void TAirbrushForm::SetBrushColor(TColor colour) {
  // The swatch keeps the colour, ColorPanel shows it and the dialog opens on it; the brush takes
  // it on the next ControlChange.
  SetGround(shpBrushColor, colour);
  ShowColorOnPanel(ColorPanel, colour);
  ColorDialog1->setCurrentColor(ToQColor(colour));
}

void TAirbrushForm::SeleColBitBtnClick() {
  ColorDialog1->setCurrentColor(ToQColor(BrushColor()));
  // On cancel the swatch keeps its colour; the panel is redrawn from the swatch either way, so
  // whatever it showed before matches the brush again.
  if (ColorDialog1->exec() == QDialog::Accepted) SetGround(shpBrushColor, FromQColor(ColorDialog1->currentColor()));
  ShowColorOnPanel(ColorPanel, BrushColor());
  ControlChange();
}

void TAirbrushForm::ShowPaintControls(bool show) {
  for (QWidget* w : {static_cast<QWidget*>(SeleColBitBtn), static_cast<QWidget*>(GroupBox2),
                     static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(UndoBitBtn),
                     static_cast<QWidget*>(SaveBitBtn), static_cast<QWidget*>(AbortBtn)})
    w->setVisible(show);
}

void TAirbrushForm::ColorPickerBitBtnClick() {
  // The view stops painting so the click that ends picking paints no stroke.
  ImageEnView1->SetMouseInteract(MouseInteract::None);
  hkColorPicker1->SetEnabled(true);
  SetScreenPicking(true);
  ShowPaintControls(false);
}

// Only the panel and dialog follow the colour under the cursor; the swatch, and so the brush,
// changes only on the click that ends picking.
void TAirbrushForm::hkColorPicker1Timer() {
  if (!Picking()) return;
  ShowColorOnPanel(ColorPanel, hkColorPicker1->Color());
  ColorDialog1->setCurrentColor(ToQColor(hkColorPicker1->Color()));
}

void TAirbrushForm::EndPicking() { SetScreenPicking(false); }

void TAirbrushForm::ImageEnView1Click() {
  // Outside picking a click on the view is left to the brush.
  if (!Picking()) return;
  // Gives the mouse back to the brush before the colour is taken.
  SetUpBrushPicture();
  EndPicking();
  SetBrushColor(hkColorPicker1->Color());
  ShowPaintControls(true);
  ControlChange();
}

// ---------------------------------------------------------------------------------------------
// Strokes and undo

void TAirbrushForm::ImageEnView1ImageChange() {
  // No change while undoing, so OK stays enabled once a stroke has been made while a picture is
  // loaded.
  SaveBitBtn->setEnabled(ImageEnView1->HasBitmap());
}

void TAirbrushForm::UndoBitBtnClick() {
  ImageEnView1->Proc().Undo();
  ImageEnView1->update();
}

// ---------------------------------------------------------------------------------------------
// Zoom

void TAirbrushForm::SetZoomBar(int percent, bool apply) {
  {
    // Blocked so setting the bar neither zooms nor clears followFit_ unless `apply` asks for it.
    const QSignalBlocker quiet(ZoomTrackBar);
    ZoomTrackBar->setValue(percent);
  }
  if (apply) ZoomTrackBarChange();
  else ZoomLabel->setText(QString::number(ZoomTrackBar->value()) + QLatin1Char('%'));
}

void TAirbrushForm::ZoomTrackBarChange() {
  followFit_ = false;
  ImageEnView1->SetZoom(ZoomTrackBar->value());
  ZoomLabel->setText(QString::number(ZoomTrackBar->value()) + QLatin1Char('%'));
}

void TAirbrushForm::Prozent100BitBtnClick() { SetZoomBar(100, true); }

// nearbyint(zoom - 0.5) is never above the fitted zoom: 87.6 gives 87.1 and then 87. followFit_ is
// set after SetZoomBar because ZoomTrackBarChange clears it.
void TAirbrushForm::EinpassenBitBtnClick() {
  ImageEnView1->Fit();
  // The bar takes the fitted zoom's whole percentage, and the view that percentage.
  SetZoomBar(int(std::nearbyint(ImageEnView1->Zoom() - 0.5)), true);
  // Until the user zooms, a new window size (maximising) fits the picture again.
  followFit_ = true;
}

// ---------------------------------------------------------------------------------------------
// OK

void TAirbrushForm::OkClick() {
  // While the colour is picked, OK is hidden and Enter waits too.
  if (SaveBitBtn->isEnabled() && !SaveBitBtn->isHidden()) SaveBitBtnClick();
}

void TAirbrushForm::SaveBitBtnClick() {
  // Without a commit scope nothing is saved and the form stays.
  const CommitScope commit = BeginCommit();
  if (!commit) return;
  // The settings are written before the picture, so they stay stored even when the picture's write
  // fails.
  SaveAirbrushSettings();
  QString error;
  bool saved = false;
  {
    WaitCursor wait;
    saved = ImageEnView1->SaveToFile(AirbrushFile, &error);
  }
  if (!saved) {
    // The editor must not take a file that was not written: the form stays open.
    ShowMessage(MessageText(Ids(kIdsCannotSave)) + QLatin1Char('\n') + AirbrushFile +
                    (error.isEmpty() ? QString() : QLatin1Char('\n') + error),
                this);
    return;
  }
  // Closes with 1 only after the picture was written.
  done(1);
}
