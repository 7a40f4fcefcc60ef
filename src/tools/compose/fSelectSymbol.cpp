/*
 * Lets the user pick a shape for the collage, with its outline and fill colours, line width and
 * shape parameters, and shows a live preview. Seven glyph buttons call ChooseShape, which checks
 * one of seven hidden radio buttons, shows the parameter groups that shape uses, and resets the
 * shared parameter and tip values. Every track bar, colour and fill change writes one Symbol field
 * and redraws the preview from those fields. RenderChosenSymbol passes the same fields to
 * TSymbolRenderer to make the real pictures. Each showing resizes the colour buttons and starts
 * again at the rectangle.
 */
#include "tools/compose/fSelectSymbol.h"

#include <algorithm>

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <cmath>

#include "platform/os/HDV_Colors.h"
#include "platform/ui/DialogCaptions.h"
#include "platform/ui/ColorControls.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/compose/SymbolRender.h"

namespace {
constexpr int kWidth = 900;
constexpr int kHeight = 600;
constexpr int kCanvas = 500;
constexpr int kIdsRoundCorners = 0;
constexpr int kIdsWidth = 1;
constexpr int kIdsAspect = 2;
constexpr int kIdsSpikes = 4;
constexpr int kIdsCorners = 5;

// Signals are blocked, so setting the range and position does not run the change handler, which
// would overwrite a Symbol field and redraw. QSlider clamps the position into the range, and a
// maximum below the minimum leaves the minimum as the only value.
void SetRangeQuietly(QSlider* bar, int min, int max, int position) {
  const QSignalBlocker quiet(bar);
  bar->setRange(min, max);
  bar->setValue(position);
}

// The glyph of a shape button: the figure in black on a 24 x 24 square.
QPixmap ShapeGlyph(SymbolShape shape) {
  // The figure is drawn with a 2-pixel black pen and a dark red brush on a transparent square; the
  // line shape uses the pen only.
  QPixmap glyph(24, 24);
  glyph.fill(Qt::transparent);
  QPainter p(&glyph);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(QColor(200, 40, 40));
  switch (shape) {
    case SymbolShape::Rectangle:
      p.drawRect(5, 3, 14, 18);
      break;
    case SymbolShape::Ellipse:
      p.drawEllipse(5, 3, 14, 18);
      break;
    case SymbolShape::Triangle:
      p.drawPolygon(QPolygon({QPoint(12, 3), QPoint(21, 20), QPoint(3, 20)}));
      break;
    case SymbolShape::Polygon: {
      QPolygonF points;
      for (int k = 0; k < 5; ++k) {
        // Five corners 72 degrees apart on radius 9 around (12, 13), starting at the top; y is
        // subtracted because screen y grows downward. For k = 0, t is pi/2, which gives the point
        // (12, 4).
        const double t = 2 * M_PI * k / 5 + M_PI / 2;
        points << QPointF(12 + 9 * std::cos(t), 13 - 9 * std::sin(t));
      }
      p.drawPolygon(points);
      break;
    }
    case SymbolShape::Star: {
      QPolygonF points;
      for (int k = 0; k < 10; ++k) {
        // Ten points 36 degrees apart, alternating between outer radius 10 and inner radius 4.5.
        // For k = 0 the outer spike is at (12, 3); k = 1 is an inner point 36 degrees further
        // round.
        const double t = k * M_PI / 5 + M_PI / 2;
        const double r = k % 2 == 0 ? 10 : 4.5;
        points << QPointF(12 + r * std::cos(t), 13 - r * std::sin(t));
      }
      p.drawPolygon(points);
      break;
    }
    case SymbolShape::Line:
      p.drawLine(2, 12, 22, 12);
      break;
    case SymbolShape::Arrow:
      p.drawPolygon(QPolygon({QPoint(2, 9), QPoint(12, 9), QPoint(12, 4), QPoint(22, 12), QPoint(12, 20),
                              QPoint(12, 15), QPoint(2, 15)}));
      break;
  }
  return glyph;
}
}  // namespace

TSelectSymbolForm::TSelectSymbolForm() : TFrameDialog(QStringLiteral("fSelectSymbol")) {
  setObjectName(QStringLiteral("SelectSymbolForm"));
  setFixedSize(kWidth, kHeight);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, kWidth, kHeight);
  AddFrameGradient(JvGradient1);

  // The white panel leaves a 25-pixel margin on every side of the 500-pixel canvas.
  Panel1 = NewComponent<QWidget>(this, "Panel1", 12, 12, kCanvas + 50, kCanvas + 50);
  Panel1->setAutoFillBackground(true);
  QPalette white = Panel1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel1->setPalette(white);
  PaintBox1 = NewComponent<QLabel>(Panel1, "PaintBox1", 25, 25, kCanvas, kCanvas);

  const int x = 576, w = 312;
  HeadlineLabel = NewComponent<QLabel>(this, "HeadlineLabel", x, 8, w, 26);
  SetBold(HeadlineLabel);
  GroupBox1 = NewComponent<QGroupBox>(this, "GroupBox1", x, 36, w, 60);
  // Buttons are placed left to right in this order, 42 pixels apart from x = 10. The seventh
  // starts at 262 and ends at 295, inside the 312-wide group.
  const struct {
    TBitBtnNew** button;
    const char* name;
    SymbolShape shape;
  } shapes[] = {{&BitBtn1, "BitBtn1", SymbolShape::Rectangle}, {&BitBtn2, "BitBtn2", SymbolShape::Ellipse},
                {&BitBtn6, "BitBtn6", SymbolShape::Triangle},  {&BitBtn4, "BitBtn4", SymbolShape::Polygon},
                {&BitBtn3, "BitBtn3", SymbolShape::Star},      {&BitBtn5, "BitBtn5", SymbolShape::Line},
                {&PfeilBitBtn, "PfeilBitBtn", SymbolShape::Arrow}};
  int bx = 10;
  for (const auto& s : shapes) {
    *s.button = NewComponent<TBitBtnNew>(GroupBox1, s.name, bx, 20, 33, 33);
    (*s.button)->SetGlyph(ShapeGlyph(s.shape));
    bx += 42;
  }
  // The 1 x 1 radio buttons are hidden and only hold the chosen shape for CheckedShape. As
  // siblings in GroupBox1 they are auto-exclusive, so checking one unchecks the others.
  RectangleRadioButton = NewComponent<QRadioButton>(GroupBox1, "RectangleRadioButton", 0, 0, 1, 1);
  ElipseRadioButton = NewComponent<QRadioButton>(GroupBox1, "ElipseRadioButton", 0, 0, 1, 1);
  TriangleRadioButton = NewComponent<QRadioButton>(GroupBox1, "TriangleRadioButton", 0, 0, 1, 1);
  PentagonRadioButton = NewComponent<QRadioButton>(GroupBox1, "PentagonRadioButton", 0, 0, 1, 1);
  StarRadioButton = NewComponent<QRadioButton>(GroupBox1, "StarRadioButton", 0, 0, 1, 1);
  LineRadioButton = NewComponent<QRadioButton>(GroupBox1, "LineRadioButton", 0, 0, 1, 1);
  PfeilRadioButton = NewComponent<QRadioButton>(GroupBox1, "PfeilRadioButton", 0, 0, 1, 1);
  for (QRadioButton* r : {RectangleRadioButton, ElipseRadioButton, TriangleRadioButton, PentagonRadioButton,
                          StarRadioButton, LineRadioButton, PfeilRadioButton})
    r->hide();

  GroupBox2 = NewComponent<QGroupBox>(this, "GroupBox2", x, 102, w, 88);
  LineColorBitBtn = NewComponent<TBitBtnNew>(GroupBox2, "LineColorBitBtn", 10, 20, 130, 28);
  ColorPanel1 = NewComponent<QLabel>(GroupBox2, "ColorPanel1", 150, 20, 150, 28);
  BrushColorBitBtn = NewComponent<TBitBtnNew>(GroupBox2, "BrushColorBitBtn", 10, 54, 130, 28);
  ColorPanel2 = NewComponent<QLabel>(GroupBox2, "ColorPanel2", 150, 54, 150, 28);
  // A panel shows its colour through the Window palette role; auto-fill makes that role paint.
  for (QLabel* panel : {ColorPanel1, ColorPanel2}) {
    panel->setAutoFillBackground(true);
    panel->setFrameShape(QFrame::Box);
  }
  GroupBox3 = NewComponent<QGroupBox>(this, "GroupBox3", x, 196, w, 52);
  FillCheckBox = NewComponent<QCheckBox>(GroupBox3, "FillCheckBox", 10, 20, 290, 24);
  GroupBox5 = NewComponent<QGroupBox>(this, "GroupBox5", x, 254, w, 56);
  // Ranges: line width 1 to 250, first parameter 0 to the canvas side, aspect 1 to 120, tip 1 to
  // 200. ChooseShape later narrows TrackBar2 and TrackBar4 for each shape.
  TrackBar3 = HorizontalTrackBar(GroupBox5, "TrackBar3", 10, 20, 290, 1, 250);
  Param1GroupBox = NewComponent<QGroupBox>(this, "Param1GroupBox", x, 316, w, 56);
  TrackBar2 = HorizontalTrackBar(Param1GroupBox, "TrackBar2", 10, 20, 290, 0, kCanvas);
  Param2GroupBox = NewComponent<QGroupBox>(this, "Param2GroupBox", x, 378, w, 56);
  TrackBar1 = HorizontalTrackBar(Param2GroupBox, "TrackBar1", 10, 20, 290, 1, 120);
  GroupBox4 = NewComponent<QGroupBox>(this, "GroupBox4", x, 440, w, 56);
  TrackBar4 = HorizontalTrackBar(GroupBox4, "TrackBar4", 10, 20, 290, 1, 200);

  WeiterBitBtn = NewComponent<TBitBtnNew>(this, "WeiterBitBtn", x, 552, 150, 32);
  WeiterBitBtn->setText(QStringLiteral("OK"));
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", x + 162, 552, 150, 32);
  CDROMBitBtn->setGeometry(x, 510, 150, 30);
  CDROMBitBtn->hide();
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // Started on activation and stopped in its own handler, so each start gives one redraw 200 ms
  // later.
  Timer1->setInterval(200);

  connect(BitBtn1, &QAbstractButton::clicked, this, &TSelectSymbolForm::BitBtn1Click);
  connect(BitBtn2, &QAbstractButton::clicked, this, &TSelectSymbolForm::BitBtn2Click);
  connect(BitBtn3, &QAbstractButton::clicked, this, &TSelectSymbolForm::BitBtn3Click);
  connect(BitBtn4, &QAbstractButton::clicked, this, &TSelectSymbolForm::BitBtn4Click);
  connect(BitBtn5, &QAbstractButton::clicked, this, &TSelectSymbolForm::BitBtn5Click);
  connect(BitBtn6, &QAbstractButton::clicked, this, &TSelectSymbolForm::BitBtn6Click);
  connect(PfeilBitBtn, &QAbstractButton::clicked, this, &TSelectSymbolForm::PfeilBitBtnClick);
  connect(LineColorBitBtn, &QAbstractButton::clicked, this, &TSelectSymbolForm::LineColorBitBtnClick);
  connect(BrushColorBitBtn, &QAbstractButton::clicked, this, &TSelectSymbolForm::BrushColorBitBtnClick);
  connect(FillCheckBox, &QAbstractButton::clicked, this, &TSelectSymbolForm::FillCheckBoxClick);
  connect(TrackBar1, &QSlider::valueChanged, this, &TSelectSymbolForm::TrackBar1Change);
  connect(TrackBar2, &QSlider::valueChanged, this, &TSelectSymbolForm::TrackBar2Change);
  connect(TrackBar3, &QSlider::valueChanged, this, &TSelectSymbolForm::TrackBar3Change);
  connect(TrackBar4, &QSlider::valueChanged, this, &TSelectSymbolForm::TrackBar4Change);
  connect(Timer1, &QTimer::timeout, this, &TSelectSymbolForm::Timer1Timer);
  connect(WeiterBitBtn, &QAbstractButton::clicked, this, &TSelectSymbolForm::OkClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TSelectSymbolForm::CancelClick);
  FinishCreation();

  // The preview's side follows the interface scale; the frame has scaled the box already.
  previewSide_ = int(std::nearbyint(AppliedScalePercent() * double(kCanvas) / 100.0));
  PaintBox1->resize(previewSide_, previewSide_);
  ColorDialog1 = NewColorDialog(this, "ColorDialog1");
  ColorDialog1->setCurrentColor(ToQColor(SymbolLineColor));
  ColorDialog2 = NewColorDialog(this, "ColorDialog2");
  ColorDialog2->setCurrentColor(ToQColor(SymbolFillColor));
  ShowPanelColour(ColorPanel1, SymbolLineColor);
  ShowPanelColour(ColorPanel2, SymbolFillColor);
  // The bars are seeded from the current fields without running handlers. TrackBar1 at 1 stands
  // for an aspect of 1/15 + 1, about 1.067.
  SetRangeQuietly(TrackBar3, 1, 250, SymbolLineWidth);
  SetRangeQuietly(TrackBar1, 1, 120, 1);
  SetRangeQuietly(TrackBar4, 1, 200, SymbolTip);
  FillCheckBox->setChecked(true);
  RectangleRadioButton->setChecked(true);
  Param1GroupBox->setTitle(Ids(kIdsRoundCorners));
  Param2GroupBox->setTitle(Ids(kIdsAspect));
}

void TSelectSymbolForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  // The colour buttons as wide as their captions ask in the language of the day; the colour
  // panels beside them give way.
  const int button = std::max({LineColorBitBtn->width(), CaptionWidth(LineColorBitBtn), CaptionWidth(BrushColorBitBtn)});
  const int gap = ColorPanel1->x() - LineColorBitBtn->geometry().right() - 1;
  const int panelRight = ColorPanel1->geometry().right();
  for (QWidget* b : {static_cast<QWidget*>(LineColorBitBtn), static_cast<QWidget*>(BrushColorBitBtn)})
    b->resize(button, b->height());
  for (QWidget* panel : {static_cast<QWidget*>(ColorPanel1), static_cast<QWidget*>(ColorPanel2)}) {
    const int left = LineColorBitBtn->x() + button + gap;
    panel->setGeometry(left, panel->y(), panelRight + 1 - left, panel->height());
  }
  // These copy the bar positions into the aspect and parameter fields. BitBtn1Click then selects
  // the rectangle, which sets TrackBar2 to 0 to the side and SymbolParam to 0, so every showing
  // starts with square corners.
  TrackBar1Change();
  TrackBar2Change();
  BitBtn1Click();
}

void TSelectSymbolForm::changeEvent(QEvent* e) {
  TFrameDialog::changeEvent(e);
  // Each time the dialog becomes the active window, for example after a colour dialog closes, the
  // preview is redrawn once through the timer.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) Timer1->start();
}

void TSelectSymbolForm::Timer1Timer() {
  Timer1->stop();
  DrawSymbolPreview();
}

SymbolShape TSelectSymbolForm::CheckedShape() const {
  // Rectangle is the fallback when none of the other six buttons is checked.
  if (ElipseRadioButton->isChecked()) return SymbolShape::Ellipse;
  if (TriangleRadioButton->isChecked()) return SymbolShape::Triangle;
  if (PentagonRadioButton->isChecked()) return SymbolShape::Polygon;
  if (StarRadioButton->isChecked()) return SymbolShape::Star;
  if (LineRadioButton->isChecked()) return SymbolShape::Line;
  if (PfeilRadioButton->isChecked()) return SymbolShape::Arrow;
  return SymbolShape::Rectangle;
}

// For each shape: which groups are shown, and TrackBar2's range and default. SymbolParam and
// SymbolTip are set directly because the quiet range change does not run their handlers. Aspect
// (Param2) is shown only for rectangle and ellipse; the tip group only for star and arrow. Ellipse
// and line leave SymbolParam as it was. The triangle's range of 3 to 3 fixes three corners.
void TSelectSymbolForm::ChooseShape(SymbolShape shape) {
  const int side = previewSide_;
  switch (shape) {
    case SymbolShape::Rectangle:
      RectangleRadioButton->setChecked(true);
      Param1GroupBox->show();
      Param1GroupBox->setTitle(Ids(kIdsRoundCorners));
      SetRangeQuietly(TrackBar2, 0, side, 0);
      SymbolParam = 0;
      Param2GroupBox->show();
      Param2GroupBox->setTitle(Ids(kIdsAspect));
      GroupBox4->hide();
      break;
    case SymbolShape::Ellipse:
      ElipseRadioButton->setChecked(true);
      Param1GroupBox->hide();
      Param2GroupBox->show();
      Param2GroupBox->setTitle(Ids(kIdsAspect));
      GroupBox4->hide();
      break;
    case SymbolShape::Triangle:
      TriangleRadioButton->setChecked(true);
      Param1GroupBox->hide();
      SetRangeQuietly(TrackBar2, 3, 3, 3);
      SymbolParam = 3;
      Param2GroupBox->hide();
      GroupBox4->hide();
      break;
    case SymbolShape::Polygon:
      PentagonRadioButton->setChecked(true);
      Param1GroupBox->show();
      Param1GroupBox->setTitle(Ids(kIdsCorners));
      SetRangeQuietly(TrackBar2, 3, 100, 5);
      SymbolParam = 5;
      Param2GroupBox->hide();
      GroupBox4->hide();
      break;
    case SymbolShape::Star:
      StarRadioButton->setChecked(true);
      Param1GroupBox->show();
      Param1GroupBox->setTitle(Ids(kIdsSpikes));
      SetRangeQuietly(TrackBar2, 3, 100, 5);
      SymbolParam = 5;
      Param2GroupBox->hide();
      GroupBox4->show();
      SetRangeQuietly(TrackBar4, 1, 200, 120);
      SymbolTip = 120;
      break;
    case SymbolShape::Line:
      LineRadioButton->setChecked(true);
      Param1GroupBox->hide();
      Param2GroupBox->hide();
      GroupBox4->hide();
      break;
    case SymbolShape::Arrow:
      PfeilRadioButton->setChecked(true);
      Param1GroupBox->show();
      Param1GroupBox->setTitle(Ids(kIdsWidth));
      SetRangeQuietly(TrackBar2, 20, 150, 50);
      SymbolParam = 50;
      Param2GroupBox->hide();
      GroupBox4->show();
      SetRangeQuietly(TrackBar4, 100, 240, 220);
      SymbolTip = 220;
      break;
  }
  DrawSymbolPreview();
  // Focus goes to OK, so Enter confirms the shape just chosen.
  WeiterBitBtn->setFocus();
}

void TSelectSymbolForm::BitBtn1Click() { ChooseShape(SymbolShape::Rectangle); }
void TSelectSymbolForm::BitBtn2Click() { ChooseShape(SymbolShape::Ellipse); }
void TSelectSymbolForm::BitBtn3Click() { ChooseShape(SymbolShape::Star); }
void TSelectSymbolForm::BitBtn4Click() { ChooseShape(SymbolShape::Polygon); }
void TSelectSymbolForm::BitBtn5Click() { ChooseShape(SymbolShape::Line); }
void TSelectSymbolForm::BitBtn6Click() { ChooseShape(SymbolShape::Triangle); }
void TSelectSymbolForm::PfeilBitBtnClick() { ChooseShape(SymbolShape::Arrow); }

void TSelectSymbolForm::ShowPanelColour(QLabel* panel, TColor color) {
  // Only the Window role changes; the panel's other palette roles stay as they are.
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, ToQColor(color));
  panel->setPalette(pal);
}

void TSelectSymbolForm::LineColorBitBtnClick() {
  // The dialog opens at the current colour. On cancel the field stays unchanged, but the preview
  // is still redrawn.
  ColorDialog1->setCurrentColor(ToQColor(SymbolLineColor));
  if (ColorDialog1->exec() == QDialog::Accepted) {
    SymbolLineColor = FromQColor(ColorDialog1->currentColor());
    ShowPanelColour(ColorPanel1, SymbolLineColor);
  }
  DrawSymbolPreview();
}

void TSelectSymbolForm::BrushColorBitBtnClick() {
  ColorDialog2->setCurrentColor(ToQColor(SymbolFillColor));
  if (ColorDialog2->exec() == QDialog::Accepted) {
    SymbolFillColor = FromQColor(ColorDialog2->currentColor());
    ShowPanelColour(ColorPanel2, SymbolFillColor);
  }
  DrawSymbolPreview();
}

void TSelectSymbolForm::FillCheckBoxClick() {
  SymbolFilled = FillCheckBox->isChecked();
  DrawSymbolPreview();
}

void TSelectSymbolForm::TrackBar1Change() {
  // Maps 1 to 120 onto aspects of about 1.067 to 9.0; for example, 30 gives 30 / 15 + 1 = 3.0.
  SymbolAspect = TrackBar1->value() / 15.0 + 1;
  DrawSymbolPreview();
}

void TSelectSymbolForm::TrackBar2Change() {
  SymbolParam = TrackBar2->value();
  DrawSymbolPreview();
}

void TSelectSymbolForm::TrackBar3Change() {
  SymbolLineWidth = TrackBar3->value();
  DrawSymbolPreview();
}

void TSelectSymbolForm::TrackBar4Change() {
  SymbolTip = TrackBar4->value();
  DrawSymbolPreview();
}

void TSelectSymbolForm::DrawSymbolPreview() {
  const int side = previewSide_;
  const int mid = side / 2;
  // Integer half of the line width, which the shape helpers receive; a width of 7 gives 3.
  const int hw = SymbolLineWidth / 2;
  QImage canvas(side, side, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter p(&canvas);
  // Antialiasing is off, so edges are hard pixels.
  p.setRenderHint(QPainter::Antialiasing, false);
  // An unfilled shape is filled with white, the same as the canvas; the line shape is never
  // filled.
  const QColor fill = SymbolFilled ? ToQColor(SymbolFillColor) : QColor(Qt::white);
  const QPen pen(ToQColor(SymbolLineColor), std::max(1, SymbolLineWidth), Qt::SolidLine, Qt::RoundCap,
                 Qt::RoundJoin);
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  bool closed = true;
  switch (CheckedShape()) {
    case SymbolShape::Rectangle: {
      const QRect box = SymbolRectBox(SymbolAspect, hw, side);
      // The QRect box is inclusive, so width - 1 and height - 1 make the float rectangle span the
      // same pixels. The corner radius is half the parameter: 100 on the bar gives a radius of 50.
      const QRectF r(box.left(), box.top(), box.width() - 1, box.height() - 1);
      if (SymbolParam > 0)
        path.addRoundedRect(r, SymbolParam / 2.0, SymbolParam / 2.0);
      else
        path.addRect(r);
      break;
    }
    case SymbolShape::Ellipse: {
      const QRect box = SymbolRectBox(SymbolAspect, hw, side);
      path.addEllipse(QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1));
      break;
    }
    case SymbolShape::Triangle:
      path.addPolygon(QPolygonF(SymbolPolygonPoints(3, hw, mid - 10, mid)));
      path.closeSubpath();
      break;
    case SymbolShape::Polygon:
      path.addPolygon(QPolygonF(SymbolPolygonPoints(SymbolParam, hw, mid, mid)));
      path.closeSubpath();
      break;
    case SymbolShape::Star:
      path.addPolygon(QPolygonF(SymbolStarPoints(SymbolParam, SymbolTip, hw, mid, mid)));
      path.closeSubpath();
      break;
    case SymbolShape::Line:
      // An open path straight across the full width at mid-height; it is stroked only.
      closed = false;
      path.moveTo(0, mid);
      path.lineTo(side, mid);
      break;
    case SymbolShape::Arrow:
      path.addPolygon(QPolygonF(SymbolArrowPoints(SymbolParam, SymbolTip, mid, mid)));
      path.closeSubpath();
      break;
  }
  // The fill comes before the stroke, so the outline lies on top of the fill's edge.
  if (closed) p.fillPath(path, fill);
  p.strokePath(path, pen);
  p.end();
  // The preview image is kept in preview_ as well as being shown.
  preview_ = canvas;
  PaintBox1->setPixmap(QPixmap::fromImage(preview_));
}

SymbolPictures TSelectSymbolForm::RenderChosenSymbol(const QString& settingsDir, QString* error) const {
  // The same fields as the preview go to the renderer, but each Draw call takes them in its own
  // order. Triangle and polygon both use DrawPolygonSymbol, with 3 corners or SymbolParam corners.
  TSymbolRenderer r(settingsDir);
  SymbolPictures result;
  switch (CheckedShape()) {
    case SymbolShape::Rectangle:
      result = r.DrawRoundRectSymbol(SymbolParam, SymbolFilled, SymbolLineWidth, SymbolFillColor, SymbolLineColor,
                                     SymbolAspect);
      break;
    case SymbolShape::Ellipse:
      result = r.DrawEllipseSymbol(SymbolFilled, SymbolLineColor, SymbolLineWidth, SymbolFillColor, SymbolAspect);
      break;
    case SymbolShape::Triangle:
      result = r.DrawPolygonSymbol(3, 1, SymbolLineWidth, SymbolFillColor, SymbolLineColor, SymbolFilled);
      break;
    case SymbolShape::Polygon:
      result = r.DrawPolygonSymbol(SymbolParam, 1, SymbolLineWidth, SymbolFillColor, SymbolLineColor, SymbolFilled);
      break;
    case SymbolShape::Star:
      result = r.DrawStarSymbol(SymbolParam, SymbolTip, SymbolLineWidth, SymbolFillColor, SymbolLineColor,
                                SymbolFilled);
      break;
    case SymbolShape::Line:
      result = r.DrawLineSymbol(SymbolLineColor, SymbolLineWidth);
      break;
    case SymbolShape::Arrow:
      result = r.DrawArrowSymbol(SymbolParam, SymbolTip, SymbolLineWidth, SymbolFillColor, SymbolLineColor,
                                 SymbolFilled);
      break;
  }
  // The renderer's error text is copied only when the result failed and the caller passed
  // somewhere to store it.
  if (!result.ok() && error) *error = r.LastError;
  return result;
}
