// Mode 1 of the expert effects window: radial and focus effects.
#include "tools/retouch/fExpertEffects.h"

#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <cmath>

namespace {

// The ten effects: their buttons, keywords and example pictures, in the order of the columns
// (left: Blur, Vignette, Red, Green, Blue; right: BW, BW-Inverted, Saturation, Contrast, Color).
struct RadialRow {
  // Member pointers into the form: CreateRadialGroup stores each new button and example widget
  // through `this->*row.Button` and `this->*row.Example`, and ExampleOf, RadioButtonClick and
  // MakeRadialExamples read the same fields back through them.
  QRadioButton* TExpertFunctionsForm::*Button;
  const char* ButtonName;
  const char* Keyword;
  TImagenew* TExpertFunctionsForm::*Example;
  const char* ExampleName;
};

// The index of a row fixes its place on screen (CreateRadialGroup: i / 5 is the column, i % 5 the
// row), so rows 0 to 4 form the left column. The button numbers do not follow this order:
// RadioButton8 is the third row. Each keyword must match a branch of ApplyRadialOperation.
constexpr RadialRow kRadialRows[] = {
    {&TExpertFunctionsForm::RadioButton1, "RadioButton1", "BLUR", &TExpertFunctionsForm::BlurImagenew, "BlurImagenew"},
    {&TExpertFunctionsForm::RadioButton2, "RadioButton2", "VIGNETTE", &TExpertFunctionsForm::VignetteImagenew,
     "VignetteImagenew"},
    {&TExpertFunctionsForm::RadioButton8, "RadioButton8", "RED", &TExpertFunctionsForm::RotImagenew, "RotImagenew"},
    {&TExpertFunctionsForm::RadioButton9, "RadioButton9", "GREEN", &TExpertFunctionsForm::GruenImagenew,
     "GruenImagenew"},
    {&TExpertFunctionsForm::RadioButton10, "RadioButton10", "BLUE", &TExpertFunctionsForm::BlauImagenew,
     "BlauImagenew"},
    {&TExpertFunctionsForm::RadioButton3, "RadioButton3", "SW", &TExpertFunctionsForm::SWImagenew, "SWImagenew"},
    {&TExpertFunctionsForm::RadioButton5, "RadioButton5", "SW-INV", &TExpertFunctionsForm::SWINVImagenew,
     "SWINVImagenew"},
    {&TExpertFunctionsForm::RadioButton6, "RadioButton6", "MORECOLOR", &TExpertFunctionsForm::SatImagenew,
     "SatImagenew"},
    {&TExpertFunctionsForm::RadioButton7, "RadioButton7", "MOREKONTRAST", &TExpertFunctionsForm::ContImagenew,
     "ContImagenew"},
    {&TExpertFunctionsForm::RadioButton4, "RadioButton4", "COLOR", &TExpertFunctionsForm::ColorImagenew,
     "ColorImagenew"},
};

// RadioButtonClick restores these values on every mode change. kDefaultSteps is also the pass
// count for an unknown mode and for the examples. The header's member initialisers hold the same
// 5, 128 and 10.
constexpr int kDefaultSteps = 5, kDefaultOpacity = 128, kDefaultStrength = 10;
// Range of the strength bar (RDTrackBar3), applied again on each RadioButtonClick.
constexpr int kStrengthMin = 3, kStrengthMax = 20;
// 192 is also the unit size of RadialExampleScene, so the examples are drawn at a scale of 1.
constexpr int kExampleSize = 192;
// The colour the example of "Color" is made with (the calculation asks the user for one).
const QColor kExampleColour(40, 90, 200);

// Painting only: clicks, keys and closing wait until the calculation is done.
void ProcessPendingMessages() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

// A horizontal slider 178 wide at x 6. Its value label (RD1 to RD3) sits to its right at x 186 on
// the same top.
QSlider* RadialBar(QWidget* parent, const char* name, int top, int minimum, int maximum) {
  auto* bar = NewComponent<QSlider>(parent, name, 6, top, 178, 22);
  bar->setOrientation(Qt::Horizontal);
  bar->setRange(minimum, maximum);
  return bar;
}

// Mouse tracking makes MouseMove arrive with no button pressed. The form's eventFilter then gets
// the enter and move events the hover panel needs.
void Watch(QWidget* w, QObject* filter) {
  w->setMouseTracking(true);
  w->installEventFilter(filter);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The effects without the window

void ApplyRadialOperation(TImageEnProc& proc, const QString& keyword, int strength, const QColor& colour) {
  // The first matching keyword wins. "SW" and "SW-INV" share one operation and differ only in
  // RadialModeInvertsSelection. Only "BLUR" uses `strength`, and only "COLOR" uses `colour`.
  if (keyword == QLatin1String("BLUR")) proc.Blur(strength);
  else if (keyword == QLatin1String("VIGNETTE")) proc.Fill(TColor(0));
  else if (keyword == QLatin1String("RED")) proc.OffsetRGB(128, 0, 0);
  else if (keyword == QLatin1String("GREEN")) proc.OffsetRGB(0, 128, 0);
  else if (keyword == QLatin1String("BLUE")) proc.OffsetRGB(0, 0, 128);
  else if (keyword == QLatin1String("SW") || keyword == QLatin1String("SW-INV")) proc.OffsetHSV(0, -100, 0);
  else if (keyword == QLatin1String("MORECOLOR")) proc.OffsetHSL(0, 100, 0);
  else if (keyword == QLatin1String("MOREKONTRAST")) proc.Contrast(50);
  else if (keyword == QLatin1String("COLOR")) proc.Fill(FromQColor(colour));
}

int RadialFeatherDelta(int w, int h, int passes) {
  // Zero or negative passes give 0, which avoids a division by zero.
  if (passes <= 0) return 0;
  // abs keeps the delta positive when a box's edges come in reversed.
  const int shorter = std::min(std::abs(w), std::abs(h));
  // The integer division comes first. Example: w 199, h 119, 5 passes gives 119 / 5 = 23, then 0.8
  // × 23 = 18.4, which rounds to 18. With 7 passes, 119 / 7 = 17 and 13.6 rounds to 14.
  const double delta = 0.8 * (shorter / passes);
  // Nearest whole number, halves to even (the program never changes the rounding mode).
  return int(std::nearbyint(delta));
}

// Only "SW-INV" keeps its effect inside the drawn area. Every other keyword, unknown ones too,
// inverts the selection.
bool RadialModeInvertsSelection(const QString& keyword) { return keyword != QLatin1String("SW-INV"); }

// Everything is drawn in 192 × 192 units and scaled by size / 192, so any size gives the same
// picture.
QImage RadialExampleScene(int size) {
  QImage scene(size, size, QImage::Format_RGB32);
  QPainter p(&scene);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size / 192.0;
  p.scale(s, s);
  // Sky and clouds.
  QLinearGradient sky(0, 0, 0, 110);
  sky.setColorAt(0, QColor(70, 130, 215));
  sky.setColorAt(1, QColor(175, 210, 240));
  p.fillRect(QRectF(0, 0, 192, 110), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 250, 252));
  // Each cloud is two overlapping white ellipses.
  for (const QRectF& c : {QRectF(14, 18, 46, 16), QRectF(34, 10, 34, 18), QRectF(128, 30, 50, 14), QRectF(146, 22, 26, 16)})
    p.drawEllipse(c);
  // Hills and a meadow with stripes of grass.
  p.setBrush(QColor(96, 150, 70));
  QPainterPath hills;
  hills.moveTo(0, 104);
  hills.cubicTo(50, 84, 110, 118, 192, 96);
  hills.lineTo(192, 192);
  hills.lineTo(0, 192);
  p.drawPath(hills);
  p.setPen(QPen(QColor(60, 112, 44), 1.4));
  // Grass blades every 5 units, leaning 3 units right. The top is 118 + (x × 7) % 13, so heights
  // vary: x = 2 gives a top of 119, x = 7 gives 118 + 10 = 128.
  for (int x = 2; x < 192; x += 5) p.drawLine(QPointF(x, 192), QPointF(x + 3, 118 + (x * 7) % 13));
  // Two trees at the sides.
  for (double x : {22.0, 168.0}) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 72, 40));
    p.drawRect(QRectF(x - 3, 96, 6, 26));
    p.setBrush(QColor(34, 96, 40));
    p.drawEllipse(QPointF(x, 88), 15, 19);
  }
  // The flower in the middle: red petals round a yellow heart, on a stem.
  p.setPen(QPen(QColor(40, 120, 40), 4));
  p.drawLine(QPointF(96, 112), QPointF(96, 170));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(215, 40, 60));
  // One petal spans 6 to 34 units above the centre (96, 92). Rotating by k × 45° gives eight
  // petals. save/restore keeps each rotation from adding to the next while keeping the outer
  // scale.
  for (int k = 0; k < 8; ++k) {
    p.save();
    p.translate(96, 92);
    p.rotate(k * 45);
    p.drawEllipse(QRectF(-9, -34, 18, 28));
    p.restore();
  }
  p.setBrush(QColor(250, 200, 30));
  p.drawEllipse(QPointF(96, 92), 12, 12);
  // Ends the painter before the image is returned.
  p.end();
  return scene;
}

QImage RadialExample(const QImage& scene, const QString& keyword, const QColor& colour) {
  // A view that is never shown. An undo limit of 0 keeps the passes from storing undo copies.
  TImageEnView view;
  view.SetBitmap(scene);
  view.Proc().SetUndoLimit(0);
  // The focus: an ellipse round the middle, at the default opacity.
  const QRect focus(scene.width() / 4, scene.height() / 5, scene.width() / 2, scene.height() * 3 / 5);
  view.SetSelectionIntensity(kDefaultOpacity);
  view.SelectEllipse(focus);
  // The delta comes from the selection's bounds, as in StartCalculateAutomaticBitBtnClick. If they
  // equal the focus, w = 95 and h = 114, and 95 / 5 = 19 gives 0.8 × 19 = 15.2, so the delta is
  // 15.
  const QRect box = view.SelectionBounds();
  const int delta = RadialFeatherDelta(box.right() - box.left(), box.bottom() - box.top(), kDefaultSteps);
  // Inverts once before the passes, then feathers the mask further before each pass: the same
  // order as DoReduceButtonClick.
  if (RadialModeInvertsSelection(keyword)) view.InvertSelection();
  for (int pass = 0; pass < kDefaultSteps; ++pass) {
    view.FeatherSelection(delta);
    ApplyRadialOperation(view.Proc(), keyword, kDefaultStrength, colour);
  }
  return view.Bitmap();
}

// ---------------------------------------------------------------------------------------------
// Components

void TExpertFunctionsForm::CreateRadialGroup() {
  // Built on EffectsPanel. ShowRadialMode later moves it to ObjectsGroupBox's position in mode 1.
  RadialGroupBox = NewComponent<QGroupBox>(EffectsPanel, "RadialGroupBox", 8, kToolTop + 172, 224, 372);
  for (int i = 0; i < 10; ++i) {
    const RadialRow& row = kRadialRows[i];
    QRadioButton* button =
        NewComponent<QRadioButton>(RadialGroupBox, row.ButtonName, 8 + (i / 5) * 112, 20 + (i % 5) * 20, 108, 20);
    this->*row.Button = button;
    Watch(button, this);
    // The lambda captures its button, so one handler serves all ten.
    connect(button, &QAbstractButton::clicked, this, [this, button] { RadioButtonClick(button); });
    // Hidden holders of the example pictures. ShowHoverPanel copies a picture from one of them
    // into HoverImage1.
    TImagenew* example = NewComponent<TImagenew>(RadialGroupBox, row.ExampleName, 0, 0, kExampleSize, kExampleSize);
    example->hide();
    this->*row.Example = example;
  }
  RDLabel1 = NewComponent<QLabel>(RadialGroupBox, "RDLabel1", 8, 124, 208, 18);
  RD1 = NewComponent<QLabel>(RadialGroupBox, "RD1", 186, 142, 30, 22);
  // Steps range 3 to 7, opacity 5 to 255, and strength kStrengthMin to kStrengthMax (3 to 20).
  RDTrackBar1 = RadialBar(RadialGroupBox, "RDTrackBar1", 142, 3, 7);
  RDLabel2 = NewComponent<QLabel>(RadialGroupBox, "RDLabel2", 8, 166, 208, 18);
  RD2 = NewComponent<QLabel>(RadialGroupBox, "RD2", 186, 184, 30, 22);
  RDTrackBar2 = RadialBar(RadialGroupBox, "RDTrackBar2", 184, 5, 255);
  RDLabel3 = NewComponent<QLabel>(RadialGroupBox, "RDLabel3", 8, 208, 208, 18);
  RD3 = NewComponent<QLabel>(RadialGroupBox, "RD3", 186, 226, 30, 22);
  RDTrackBar3 = RadialBar(RadialGroupBox, "RDTrackBar3", 226, kStrengthMin, kStrengthMax);
  for (QLabel* value : {RD1, RD2, RD3}) value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  StartCalculateAutomaticBitBtn = NewComponent<TBitBtnNew>(RadialGroupBox, "StartCalculateAutomaticBitBtn", 8, 256, 208, 30);
  SetBold(StartCalculateAutomaticBitBtn);
  CalculationTimeLabel = NewComponent<QLabel>(RadialGroupBox, "CalculationTimeLabel", 8, 292, 208, 74);
  CalculationTimeLabel->setWordWrap(true);
  CalculationTimeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // Same place as CalculationTimeLabel, slightly wider, with a white fill, so it hides the note
  // while it is shown.
  ProgressrPanel = NewComponent<QWidget>(RadialGroupBox, "ProgressrPanel", 6, 292, 212, 74);
  ProgressrPanel->setAutoFillBackground(true);
  QPalette white = ProgressrPanel->palette();
  white.setColor(QPalette::Window, Qt::white);
  ProgressrPanel->setPalette(white);
  StepLabel = NewComponent<QLabel>(ProgressrPanel, "StepLabel", 8, 10, 196, 20);
  SetBold(StepLabel);
  ProgressBar1 = NewComponent<QProgressBar>(ProgressrPanel, "ProgressBar1", 8, 38, 196, 18);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setTextVisible(false);
  ProgressrPanel->hide();

  // The hidden fields and button that carry the calculation's parameters.
  SelIntensityEdit = NewComponent<QLineEdit>(RadialGroupBox, "SelIntensityEdit", 0, 0, 40, 20);
  StepsEdit = NewComponent<QLineEdit>(RadialGroupBox, "StepsEdit", 0, 0, 40, 20);
  FeatherDeltaEdit = NewComponent<QLineEdit>(RadialGroupBox, "FeatherDeltaEdit", 0, 0, 40, 20);
  DoReduceButton = NewComponent<TBitBtnNew>(RadialGroupBox, "DoReduceButton", 0, 0, 40, 20);
  for (QWidget* hidden : std::initializer_list<QWidget*>{SelIntensityEdit, StepsEdit, FeatherDeltaEdit, DoReduceButton})
    hidden->hide();

  // The hover panel lies over the bars.
  HoverPanel1 = NewComponent<QWidget>(RadialGroupBox, "HoverPanel1", 4, 120, 216, 222);
  HoverPanel1->setAutoFillBackground(true);
  HoverPanel1->setAttribute(Qt::WA_OpaquePaintEvent, false);
  QPalette hover = HoverPanel1->palette();
  hover.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
  HoverPanel1->setPalette(hover);
  HoverLabel = NewComponent<QLabel>(HoverPanel1, "HoverLabel", 12, 4, 192, 20);
  HoverLabel->setAlignment(Qt::AlignCenter);
  SetBold(HoverLabel);
  HoverImage1 = NewComponent<TImagenew>(HoverPanel1, "HoverImage1", 12, 26, kExampleSize, kExampleSize);
  HoverImage1->SetStretch(true);
  HoverImage1->SetProportional(true);
  HoverPanel1->hide();
  // Watching the surrounding widgets lets a move off a button hide the panel. MaskGroupBox must
  // already exist here, since Watch dereferences it.
  for (QWidget* w : std::initializer_list<QWidget*>{RadialGroupBox, HoverPanel1, HoverLabel, HoverImage1, MaskGroupBox})
    Watch(w, this);
  // Kept hidden. ShowRadialMode shows it only in mode 1.
  RadialGroupBox->hide();

  connect(RDTrackBar1, &QSlider::valueChanged, this, &TExpertFunctionsForm::RDTrackBar1Change);
  connect(RDTrackBar2, &QSlider::valueChanged, this, &TExpertFunctionsForm::RDTrackBar2Change);
  connect(RDTrackBar3, &QSlider::valueChanged, this, &TExpertFunctionsForm::RDTrackBar3Change);
  connect(StartCalculateAutomaticBitBtn, &QAbstractButton::clicked, this,
          &TExpertFunctionsForm::StartCalculateAutomaticBitBtnClick);
  connect(DoReduceButton, &QAbstractButton::clicked, this, &TExpertFunctionsForm::DoReduceButtonClick);
}

// A linear search of the table. Radio buttons outside the table, such as MoveRadioButton, give
// nullptr.
TImagenew* TExpertFunctionsForm::ExampleOf(const QRadioButton* button) const {
  for (const RadialRow& row : kRadialRows)
    if (this->*row.Button == button) return this->*row.Example;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Showing

void TExpertFunctionsForm::ShowRadialMode() {
  // Hiding the panel first keeps one left open from an earlier show from covering the bars.
  HoverPanel1->hide();
  RadialGroupBox->setVisible(ExpertMode == 1);
  if (ExpertMode == 1) {
    ProgressBar2->hide();
    ImageEnView1->ClearSelection();
    // Takes the objects group's place, which mode 1 hides along with the effects group.
    RadialGroupBox->move(ObjectsGroupBox->pos());
    ObjectsGroupBox->hide();
    EffectsGroupBox->hide();
    RDLabel1->setText(Ids(5));
    RDLabel2->setText(Ids(6));
    StartCalculateAutomaticBitBtn->setToolTip(Ids(26));
    // The ten examples are computed once, at the first show in mode 1, and examplesMade_ keeps
    // later shows from redoing them.
    if (!examplesMade_) MakeRadialExamples();
  }
  // The defaults of the radial effects (also in mode 0, where they stay unseen).
  RadioButton1->setChecked(true);
  RadioButtonClick(RadioButton1);
}

void TExpertFunctionsForm::ResetRadialPanels() {
  ProgressrPanel->hide();
  StepLabel->clear();
}

void TExpertFunctionsForm::MakeRadialExamples() {
  const QImage scene = RadialExampleScene(kExampleSize);
  for (const RadialRow& row : kRadialRows)
    (this->*row.Example)->SetPicture(QPixmap::fromImage(RadialExample(scene, QLatin1String(row.Keyword), kExampleColour)));
  examplesMade_ = true;
}

// ---------------------------------------------------------------------------------------------
// The mode and its values

void TExpertFunctionsForm::RadioButtonClick(QRadioButton* button) {
  // A button not in the table leaves the mode and the values unchanged.
  QString keyword;
  for (const RadialRow& row : kRadialRows)
    if (this->*row.Button == button) keyword = QLatin1String(row.Keyword);
  if (keyword.isEmpty()) return;
  radialSteps_ = kDefaultSteps;
  radialOpacity_ = kDefaultOpacity;
  radialStrength_ = kDefaultStrength;
  // setValue emits valueChanged only when the value changes, so the handler is also called
  // directly to refresh the label when it does not.
  RDTrackBar1->setValue(kDefaultSteps);
  RDTrackBar1Change();
  RDTrackBar2->setValue(kDefaultOpacity);
  RDTrackBar2Change();
  // Only "BLUR" uses the strength, so its bar, caption and value appear only for that mode.
  const bool blur = keyword == QLatin1String("BLUR");
  RDTrackBar3->setVisible(blur);
  RDLabel3->setVisible(blur);
  RD3->setVisible(blur);
  // The range is constant and contains 10, so setting the value before the range leaves it at 10.
  RDTrackBar3->setValue(kDefaultStrength);
  RDTrackBar3->setRange(kStrengthMin, kStrengthMax);
  RDTrackBar3Change();
  // Ids(7) holds "X" in double quotes. It is replaced by the default strength, 10, not by the
  // bar's current value.
  QString strength = Ids(7);
  strength.replace(QStringLiteral("\"X\""), QString::number(kDefaultStrength));
  RDLabel3->setText(strength);
  // The mode is stored last, after every value has been reset.
  radialMode_ = keyword;
}

void TExpertFunctionsForm::RDTrackBar1Change() {
  radialSteps_ = RDTrackBar1->value();
  RD1->setText(QString::number(radialSteps_));
}

void TExpertFunctionsForm::RDTrackBar2Change() {
  radialOpacity_ = RDTrackBar2->value();
  RD2->setText(QString::number(radialOpacity_));
}

void TExpertFunctionsForm::RDTrackBar3Change() {
  radialStrength_ = RDTrackBar3->value();
  RD3->setText(QString::number(radialStrength_));
}

// ---------------------------------------------------------------------------------------------
// The calculation

void TExpertFunctionsForm::StartCalculateAutomaticBitBtnClick() {
  // A second start during a calculation is ignored.
  if (Busy()) return;
  // The box's first and last column and row are both counted: w and h are one less than its size.
  const QRect box = ImageEnView1->SelectionBounds();
  // An empty selection, or one a single pixel wide or high (w or h of 0), ends with message
  // Ids(10).
  const int w = box.isEmpty() ? 0 : box.right() - box.left();
  const int h = box.isEmpty() ? 0 : box.bottom() - box.top();
  if (w <= 0 || h <= 0) {
    ShowMessage(MessageText(Ids(10)), this);
    return;
  }
  // Each SetSelIntensity call runs SelIntensity's handler when the value changes. The value left
  // for the calculation is radialOpacity_.
  SetSelIntensity(255);
  // A cancelled dialog keeps the colour chosen before (black the first time).
  if (radialMode_ == QLatin1String("COLOR") && ChooseColor) {
    if (const std::optional<QColor> chosen = ChooseColor(fillColour_)) fillColour_ = *chosen;
  }
  bool known = false;
  // An empty or unknown mode falls back to 5 passes. ApplyRadialOperation then does nothing in
  // them.
  for (const RadialRow& row : kRadialRows) known = known || radialMode_ == QLatin1String(row.Keyword);
  const int passes = known ? radialSteps_ : kDefaultSteps;
  SetSelIntensity(128);
  SetSelIntensity(radialOpacity_);
  // Example: bounds 200 × 120 give w 199 and h 119. With 5 passes, 119 / 5 = 23 and 0.8 × 23 =
  // 18.4, so the delta is 18.
  const int delta = RadialFeatherDelta(w, h, passes);
  // The text is taken from SelIntensity's value rather than radialOpacity_, so it is whatever the
  // slider accepted.
  SelIntensityEdit->setText(QString::number(SelIntensity->value()));
  StepsEdit->setText(QString::number(passes));
  FeatherDeltaEdit->setText(QString::number(delta));
  // Called directly: the same path as a click on the hidden DoReduceButton.
  DoReduceButtonClick();
}

void TExpertFunctionsForm::DoReduceButtonClick() {
  // Does nothing during another run or without a picture.
  if (Busy() || !ImageEnView1->HasBitmap()) return;
  // Save and Abort stay hidden while the passes run and come back afterwards.
  SaveBitBtn->hide();
  AbortBtn->hide();
  ProcessPendingMessages();
  // The whole calculation is one run: Esc, the title bar and the buttons wait until it is done.
  RunStep([this] {
    // toInt gives 0 for unreadable text. Zero passes skip the loop, leaving only the inversion.
    SetSelIntensity(SelIntensityEdit->text().toInt());
    IntensyLabel->setText(QString::number(SelIntensity->value()));
    ImageEnView1->SetSelectionIntensity(SelIntensity->value());
    const int passes = StepsEdit->text().toInt();
    const int delta = FeatherDeltaEdit->text().toInt();
    // Inverted once. Each pass then feathers the already feathered mask by a further `delta`, so
    // the effect reaches further in with each pass.
    if (RadialModeInvertsSelection(radialMode_)) ImageEnView1->InvertSelection();
    ProgressrPanel->show();
    ProgressrPanel->raise();
    for (int i = 1; i <= passes; ++i) {
      ProgressBar1->setValue(0);
      ProgressBar2->setValue(0);
      // The step counter shows "i/" followed by radialSteps_.
      StepLabel->setText(Ids(31) + QStringLiteral(": ") + QString::number(i) + QLatin1Char('/') +
                         QString::number(radialSteps_));
      // Lets the label and bars repaint between passes without taking user input.
      ProcessPendingMessages();
      ImageEnView1->FeatherSelection(delta);
      ApplyRadialOperation(ImageEnView1->Proc(), radialMode_, radialStrength_, fillColour_);
      // Also hidden after the loop, so the panel closes even when the loop does not run.
      if (i == passes) {
        ProgressrPanel->hide();
        ProcessPendingMessages();
      }
    }
    ProgressrPanel->hide();
  });
  SaveBitBtn->show();
  AbortBtn->show();
  // Back to full intensity and no selection, so the next calculation starts from a new drawn area.
  SetSelIntensity(255);
  ImageEnView1->ClearSelection();
  ProcessPendingMessages();
}

// ToolProgress drives ProgressBar1, which each pass resets to 0 before its operation.
void TExpertFunctionsForm::ToolProgress(int percent) { ProgressBar1->setValue(percent); }

// ---------------------------------------------------------------------------------------------
// The hover panel

void TExpertFunctionsForm::ShowHoverPanel(QRadioButton* button) {
  // Only the ten table buttons have an example. Other buttons leave the panel as it is.
  TImagenew* example = ExampleOf(button);
  if (!example) return;
  HoverLabel->setText(button->text());
  // Copies the picture from the hidden example widget made by MakeRadialExamples.
  HoverImage1->SetPicture(example->Picture());
  HoverPanel1->show();
  HoverPanel1->raise();
}

void TExpertFunctionsForm::HideHoverPanel() {
  if (HoverPanel1->isVisible()) HoverPanel1->hide();
}

void TExpertFunctionsForm::RadialHoverEvent(QObject* watched, QEvent* e) {
  // Leave events are ignored. The panel closes when the mouse enters or moves over another watched
  // widget.
  if (e->type() != QEvent::Enter && e->type() != QEvent::MouseMove) return;
  if (auto* button = qobject_cast<QRadioButton*>(watched); button && ExampleOf(button)) {
    ShowHoverPanel(button);
    return;
  }
  if (watched == RadialGroupBox || watched == ImageEnView1 || watched == HoverPanel1 || watched == HoverLabel ||
      watched == HoverImage1 || watched == MaskGroupBox) {
    // A move over a button that the button leaves to its group box is still over the button.
    if (e->type() == QEvent::MouseMove) {
      // position() is relative to `watched`, so childAt finds the button under the mouse. If there
      // is one, the panel stays open.
      const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
      if (qobject_cast<QRadioButton*>(static_cast<QWidget*>(watched)->childAt(at))) return;
    }
    HideHoverPanel();
  }
}
