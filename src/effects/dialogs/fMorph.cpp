/*
 * A brush-driven warp of one picture. The constructor decodes the source file into a TWarpMap,
 * shows the map's target bitmap in DstImg, and on failure keeps only the error text with warp_
 * left null. Bars set the brush's pressure, pinch, feather and size and the tool's parameter; each
 * change rebuilds the brush maps, the outline and the mesh preview. Strokes apply the brush on map
 * 0 with the left button and map 1 with the right. For tools other than Warp, a timer repeats the
 * brush while a button is held. Closing stops the timer and frees the engine, so the handlers that
 * use it check warp_ first.
 */
#include "effects/dialogs/fMorph.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <cmath>

#include "app/ReasonTexts.h"
#include "effects/dialogs/WarpImageView.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

// Side column: its left edge and width, and the place of a bar beside its label.
constexpr int kColumnLeft = 633, kColumnWidth = 270;
// Bars start 10 pixels past the 118-pixel labels; 128 + 134 = 262 leaves 8 pixels inside the
// 270-pixel column.
constexpr int kBarLeft = 128, kBarWidth = 134, kLabelWidth = 118;

// The 8 x 8 checkerboard under transparent pixels: grey where column and row parity agree.
const QPixmap& CheckerTile() {
  // The tile is built once, on first use: a 16-pixel square with grey top-left and bottom-right
  // quarters, which repeats into the 8-pixel checker.
  static const QPixmap tile = [] {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    const QColor grey(0xB0, 0xB0, 0xB0);
    p.fillRect(0, 0, 8, 8, grey);
    p.fillRect(8, 8, 8, 8, grey);
    // The painter is ended before the image is converted, so every fill has reached the image.
    p.end();
    return QPixmap::fromImage(img);
  }();
  return tile;
}

}  // namespace

TMorphForm::TMorphForm(const QString& sourceFile, QWidget* parent) : TFrameDialog(QStringLiteral("fMorph"), parent) {
  setObjectName(QStringLiteral("MorphForm"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  BuildComponents();
  FinishCreation();

  // FormCreate: the picture, the view, the engine and the brush.
  const DecodedImage decoded = LoadImageFile(sourceFile);
  // On a failed decode, the view's bitmap, paint stage, brush layer and the initial brush setup
  // are all skipped.
  if (!decoded.ok()) {
    loadError_ = ReasonText(decoded.failure());
    return;
  }
  warp_ = std::make_unique<TWarpMap>(decoded.image);
  // Strokes, scaling and reset later render straight into DstImg->Bitmap().
  DstImg->SetBitmap(warp_->NewTarget());
  DstImg->SetPaintStage([this](QPainter& p, const QRect& area) { DstImgPaintStage(p, area); });
  DstImg->SetBrushLayer(&layer_);
  // Both handlers run here, after warp_ exists, so the brush takes the bars' start values and the
  // tool controls and timer match the checked Warp button.
  PressureBarChange();
  ToolGroupClick();
}

TMorphForm::~TMorphForm() = default;

QSlider* TMorphForm::NewBar(QWidget* panel, const char* labelName, QLabel*& label, const char* barName, int top,
                            int minimum, int maximum, int position) {
  // The label sits 2 pixels lower than its 24-pixel bar so the text lines up with it.
  label = NewComponent<QLabel>(panel, labelName, 8, top + 2, kLabelWidth, 20);
  auto* bar = NewComponent<QSlider>(panel, barName, kBarLeft, top, kBarWidth, 24);
  bar->setOrientation(Qt::Horizontal);
  bar->setRange(minimum, maximum);
  bar->setValue(position);
  return bar;
}

void TMorphForm::BuildComponents() {
  resize(911, 637);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 911, 637);
  DstImg = NewComponent<TWarpImageView>(this, "DstImg", 8, 8, 617, 621);
  QPalette dark = DstImg->palette();
  dark.setColor(QPalette::Window, Qt::black);
  DstImg->setPalette(dark);

  // General
  JvGradient2 = NewComponent<TGradientPanel>(this, "JvGradient2", kColumnLeft, 8, kColumnWidth, 62);
  GeneralLabel = NewComponent<QLabel>(JvGradient2, "GeneralLabel", 8, 4, 250, 20);
  SetBold(GeneralLabel);
  // The scale is the value divided by 100: the start value 100 gives 1.0, and the range covers
  // -3.0 to 3.0.
  ScaleBar = NewBar(JvGradient2, "ScaleLabel", ScaleLabel, "ScaleBar", 30, -300, 300, 100);

  // Paint brush
  JvGradient3 = NewComponent<TGradientPanel>(this, "JvGradient3", kColumnLeft, 76, kColumnWidth, 302);
  BrushLabel = NewComponent<QLabel>(JvGradient3, "BrushLabel", 8, 4, 250, 20);
  SetBold(BrushLabel);
  SizeBar = NewBar(JvGradient3, "SizeLabel", SizeLabel, "SizeBar", 30, kMinBrushSize, kMaxBrushSize, 100);
  PressureBar = NewBar(JvGradient3, "PressureLabel", PressureLabel, "PressureBar", 58, 0, 100, 50);
  FeatherBar = NewBar(JvGradient3, "FeatherLabel", FeatherLabel, "FeatherBar", 86, 0, 100, 12);
  PinchBar = NewBar(JvGradient3, "PinchLabel", PinchLabel, "PinchBar", 114, -100, 100, 0);
  BrushMaskLabel = NewComponent<QLabel>(JvGradient3, "BrushMaskLabel", 8, 146, 250, 20);
  BrushMeshPreview = NewComponent<QLabel>(JvGradient3, "BrushMeshPreview", 75, 170, 121, 121);

  // Form tool
  JvGradient4 = NewComponent<TGradientPanel>(this, "JvGradient4", kColumnLeft, 384, kColumnWidth, 150);
  ToolGroup = NewComponent<QGroupBox>(JvGradient4, "ToolGroup", 8, 4, 254, 78);
  WarpRadioButton = NewComponent<QRadioButton>(ToolGroup, "WarpRadioButton", 10, 22, 114, 22);
  ZoomRadioButton = NewComponent<QRadioButton>(ToolGroup, "ZoomRadioButton", 130, 22, 114, 22);
  WirbelRadioButton = NewComponent<QRadioButton>(ToolGroup, "WirbelRadioButton", 10, 48, 114, 22);
  BlumeRadioButton = NewComponent<QRadioButton>(ToolGroup, "BlumeRadioButton", 130, 48, 114, 22);
  toolButtons_ = new QButtonGroup(this);
  toolButtons_->addButton(WarpRadioButton, int(WarpTool::Warp));
  toolButtons_->addButton(ZoomRadioButton, int(WarpTool::Zoom));
  toolButtons_->addButton(WirbelRadioButton, int(WarpTool::Wirbel));
  toolButtons_->addButton(BlumeRadioButton, int(WarpTool::Blume));
  WarpRadioButton->setChecked(true);
  ParamBar = NewBar(JvGradient4, "ParamLabel", ParamLabel, "ParamBar", 90, 0, 100, 20);
  // The rate becomes a timer interval of 400 minus the rate in milliseconds; a rate of 0 stops the
  // timer.
  RateBar = NewBar(JvGradient4, "RateLabel", RateLabel, "RateBar", 118, 0, 399, 350);

  // Buttons
  JvGradient5 = NewComponent<TGradientPanel>(this, "JvGradient5", kColumnLeft, 540, kColumnWidth, 89);
  ResetBitBtn = NewComponent<TBitBtnNew>(JvGradient5, "ResetBitBtn", 8, 8, 254, 30);
  OKBitBtn = NewComponent<TBitBtnNew>(JvGradient5, "OKBitBtn", 8, 50, 123, 30);
  BitBtn2 = NewComponent<TBitBtnNew>(JvGradient5, "BitBtn2", 139, 50, 123, 30);
  CDROMBitBtn->setGeometry(8, 600, 150, 26);  // never shown on this form

  UpdateTimer = new QTimer(this);
  UpdateTimer->setObjectName(QStringLiteral("UpdateTimer"));
  // 50 ms matches the start rate of 350 until UpdateTimerState sets the interval itself.
  UpdateTimer->setInterval(50);

  for (TGradientPanel* g : {JvGradient1, JvGradient2, JvGradient3, JvGradient4, JvGradient5}) AddFrameGradient(g);

  connect(toolButtons_, &QButtonGroup::idClicked, this, &TMorphForm::ToolGroupClick);
  connect(RateBar, &QSlider::valueChanged, this, &TMorphForm::RateBarChange);
  // Pressure, pinch, feather and the tool parameter share one handler, which resets all three
  // brush values and then rebuilds.
  for (QSlider* bar : {PressureBar, PinchBar, FeatherBar, ParamBar})
    connect(bar, &QSlider::valueChanged, this, &TMorphForm::PressureBarChange);
  connect(SizeBar, &QSlider::valueChanged, this, &TMorphForm::SizeBarChange);
  // The scale is applied when a change is finished: on release after a drag, at once for keys
  // and the wheel.
  connect(ScaleBar, &QSlider::sliderReleased, this, &TMorphForm::ScaleBarChange);
  // A setValue from code also arrives here, which is why ResetBitBtnClick blocks the bar's
  // signals.
  connect(ScaleBar, &QSlider::valueChanged, this, [this] {
    if (!ScaleBar->isSliderDown()) ScaleBarChange();
  });
  connect(DstImg, &TWarpImageView::MouseDown, this, &TMorphForm::DstImgMouseDown);
  connect(DstImg, &TWarpImageView::MouseMove, this, &TMorphForm::DstImgMouseMove);
  connect(DstImg, &TWarpImageView::MouseUp, this, &TMorphForm::DstImgMouseUp);
  connect(UpdateTimer, &QTimer::timeout, this, &TMorphForm::UpdateTimerTimer);
  connect(ResetBitBtn, &QAbstractButton::clicked, this, &TMorphForm::ResetBitBtnClick);
  connect(OKBitBtn, &QAbstractButton::clicked, this, &TMorphForm::OkClick);
  connect(BitBtn2, &QAbstractButton::clicked, this, &TMorphForm::CancelClick);
}

void TMorphForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  // The support button stays hidden on this form whatever the editor's shows.
  CDROMBitBtn->hide();
  OKBitBtn->setFocus();
  // With a picture loaded, the brush outline starts at the view centre.
  if (SourceLoaded()) MoveOutline(DstImg->ViewCentre());
}

void TMorphForm::done(int result) {
  // Closing through done, as Cancel does, stops the timer and frees the engine before the base
  // closes.
  FormClose();
  TFrameDialog::done(result);
}

void TMorphForm::OkClick() { TFrameDialog::OkClick(); }

void TMorphForm::CancelClick() { done(3); }

WarpTool TMorphForm::CurrentTool() const {
  const int id = toolButtons_->checkedId();
  // With no checked button (id -1), the Warp tool is assumed.
  return id < 0 ? WarpTool::Warp : WarpTool(id);
}

// The result is read from the view's bitmap, not from the engine, so it does not depend on warp_
// still existing.
QImage TMorphForm::ResultPicture() const { return OpaqueOverBlack(DstImg->Bitmap()); }

// ---------------------------------------------------------------------------------------------
// The brush

void TMorphForm::DstImgPaintStage(QPainter& painter, const QRect& area) {
  painter.save();
  // Anchoring the brush origin at 0,0 keeps the checker fixed to the view whatever area is
  // repainted.
  painter.setBrushOrigin(0, 0);
  painter.fillRect(area, QBrush(CheckerTile()));
  painter.restore();
}

void TMorphForm::RebuildBrush() {
  if (!warp_) return;
  const WarpTool tool = CurrentTool();
  warp_->BuildBrushMaps(tool, ToolParameter(tool, ParamBar->value()), brush_, SizeBar->value());
  // The outline radius comes from the engine's brush size rather than the bar value; the rects the
  // layer returns are the ones repainted.
  DstImg->RepaintViewRects(layer_.SetBrushOutlineRadius(warp_->BrushSize() / 2));
  PaintBrushMeshPreview();
}

void TMorphForm::PaintBrushMeshPreview() {
  const int side = std::min(BrushMeshPreview->width(), BrushMeshPreview->height());
  // A preview narrower than 2 pixels has no room for a line.
  if (side < 2) return;
  QImage mesh(side, side, QImage::Format_RGB32);
  mesh.fill(Qt::black);
  const WarpTool tool = CurrentTool();
  const double parameter = ToolParameter(tool, ParamBar->value());
  // Without the engine, map 0 is drawn.
  const int map = warp_ ? warp_->ActiveMap() : 0;
  QPainter p(&mesh);
  // One line through every pixel along it; each piece in the grey of the brush weight at its end.
  auto line = [&](auto pointAt) {
    QPointF previous;
    for (int k = 0; k < side; ++k) {
      float w = 0.0f;
      const QPointF at = BrushMeshPoint(tool, map, parameter, brush_, pointAt(k), side, &w);
      // The weight w maps to a grey from 15 up to 255: w = 0 gives 15, w = 0.5 gives 0.75·240 + 15
      // = 195, and w = 1 gives 255.
      const int grey = int(std::nearbyint((1.0 - (1.0 - w) * (1.0 - w)) * 240.0)) + 15;
      if (k > 0) {
        p.setPen(QColor(grey, grey, grey));
        p.drawLine(previous, at);
      }
      previous = at;
    }
  };
  // Rows and then columns every 8 pixels, each bent by the brush through BrushMeshPoint.
  for (int y = 0; y < side; y += 8) line([y](int k) { return QPointF(k, y); });
  for (int x = 0; x < side; x += 8) line([x](int k) { return QPointF(x, k); });
  p.setPen(Qt::white);
  p.drawRect(0, 0, side - 1, side - 1);
  p.end();
  BrushMeshPreview->setPixmap(QPixmap::fromImage(mesh));
}

void TMorphForm::ToolGroupClick() {
  // Only the repeating tools use the parameter and the rate; for Warp the parameter label keeps
  // its previous text.
  const bool repeats = CurrentTool() != WarpTool::Warp;
  for (QWidget* w : {static_cast<QWidget*>(ParamLabel), static_cast<QWidget*>(ParamBar),
                     static_cast<QWidget*>(RateLabel), static_cast<QWidget*>(RateBar)})
    w->setEnabled(repeats);
  switch (CurrentTool()) {
    case WarpTool::Zoom:
      ParamLabel->setText(Ids(4));
      break;
    case WarpTool::Wirbel:
      ParamLabel->setText(Ids(5));
      break;
    case WarpTool::Blume:
      ParamLabel->setText(Ids(6));
      break;
    case WarpTool::Warp:
      break;
  }
  UpdateTimerState();
  RebuildBrush();
}

void TMorphForm::UpdateTimerState() {
  const int rate = RateBar->value();
  // The timer stops for Warp, for a rate of 0, or when there is no engine.
  if (CurrentTool() == WarpTool::Warp || rate <= 0 || !warp_) {
    UpdateTimer->stop();
    return;
  }
  // A rate of 350 gives a 50 ms interval; 399 gives 1 ms.
  UpdateTimer->setInterval(int(std::nearbyint(400.0 - rate)));
  UpdateTimer->start();
}

void TMorphForm::RateBarChange() {
  UpdateTimerState();
  RebuildBrush();
}

void TMorphForm::PressureBarChange() {
  // The bars' percentages become fractions: pressure and feather 0..1, pinch -1..1.
  brush_.SetPressure(PressureBar->value() / 100.0f);
  brush_.SetPinch(PinchBar->value() / 100.0f);
  brush_.SetFeather(FeatherBar->value() / 100.0f);
  RebuildBrush();
}

void TMorphForm::SizeBarChange() {
  if (!warp_) return;
  DstImg->viewport()->update();
  // The outline radius is never below half of kMinBrushSize.
  layer_.SetBrushOutlineRadius(std::max(SizeBar->value(), kMinBrushSize) / 2);
  MoveOutline(DstImg->ViewCentre());
  RebuildBrush();
}

void TMorphForm::MoveOutline(QPoint viewPoint) { DstImg->RepaintViewRects(layer_.MoveBrushOutline(viewPoint)); }

// ---------------------------------------------------------------------------------------------
// Strokes

QPoint TMorphForm::BrushOrigin(QPoint bitmapPoint) const {
  // The brush is placed by its top-left corner: a 100-pixel brush at bitmap point (300, 200)
  // starts at (250, 150). Without the engine, the point is used as it is.
  const int size = warp_ ? warp_->BrushSize() : 0;
  return bitmapPoint - QPoint(size / 2, size / 2);
}

void TMorphForm::DstImgMouseDown(Qt::MouseButton button, QPoint bitmapPoint, QPoint) {
  // Only the left and right buttons start a stroke; the left one uses map 0 and the right one map
  // 1.
  if (!warp_ || (button != Qt::LeftButton && button != Qt::RightButton)) return;
  buttonDown_ = true;
  warp_->BeginStroke(button == Qt::LeftButton ? 0 : 1, BrushOrigin(bitmapPoint));
}

void TMorphForm::DstImgMouseMove(Qt::MouseButtons buttons, QPoint bitmapPoint, QPoint viewPoint) {
  // The outline follows the mouse even when no button is held and there is no engine.
  MoveOutline(viewPoint);
  if (!warp_ || !(buttons & (Qt::LeftButton | Qt::RightButton))) return;
  // The map is chosen again on every move; when both buttons are held, the left one wins.
  warp_->SelectMap(buttons & Qt::LeftButton ? 0 : 1);
  ApplyBrushAt(BrushOrigin(bitmapPoint));
}

void TMorphForm::DstImgMouseUp() { buttonDown_ = false; }

void TMorphForm::UpdateTimerTimer() {
  // The brush repeats at the last origin only while a button is down.
  if (buttonDown_ && warp_) ApplyBrushAt(warp_->LastOrigin());
}

void TMorphForm::ApplyBrushAt(QPoint origin) {
  if (!warp_) return;
  // Only the rect the engine reports as changed is rendered into the bitmap and repainted.
  const QRect changed = warp_->ApplyBrushAt(origin);
  warp_->Render(DstImg->Bitmap(), changed);
  DstImg->RepaintBitmapRect(changed);
}

// ---------------------------------------------------------------------------------------------
// The whole picture

void TMorphForm::ScaleBarChange() {
  if (!warp_) return;
  const double scale = ScaleBar->value() / 100.0;
  // Both axes take the same scale; a value equal to the current scale renders nothing.
  if (scale == warp_->ScaleX() && scale == warp_->ScaleY()) return;
  warp_->SetScale(scale, scale);
  // Unlike a stroke, a scale change renders the whole bitmap again.
  warp_->RenderAll(DstImg->Bitmap());
  DstImg->viewport()->update();
}

void TMorphForm::ResetBitBtnClick() {
  if (!warp_) return;
  warp_->Reset();
  warp_->CopySourceInto(DstImg->Bitmap());
  DstImg->viewport()->update();
  // The bar returns to 100 silently, so no ScaleBarChange runs on top of the reset.
  const QSignalBlocker quiet(ScaleBar);
  ScaleBar->setValue(100);
}

void TMorphForm::FormClose() {
  UpdateTimer->stop();
  buttonDown_ = false;
  // After this, warp_ is null, and the handlers that use it return at once.
  warp_.reset();
}
