/*
 * Builds the clone-stamp panel and keeps it in step with the view's clone tool. The size and edge
 * sliders write their numbers into value labels, and ControlChange reads those labels back into
 * the clone tool's settings, so the label text is what the tool actually gets. UpdateCloneState
 * rebuilds the step highlight, the mode line and the button states from two facts: whether the
 * view has a picture and whether the clone tool holds a source. It runs after a source is chosen,
 * after each stroke, after undo, after End and on each mouse or key release in the view. ToolShow
 * resets the controls and the tool, and ToolActivate then brings the display up to date.
 */
#include "tools/retouch/fCloneBrush.h"

#include "platform/ui/CloneInteraction.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <cmath>

TCloneBrushForm* CloneBrushForm() { return LongLivedForm<TCloneBrushForm>(); }

namespace {

// Reads the integer shown in a value label; text that is not a number reads as 0 through
// QString::toInt.
int NumberIn(const QLabel* label) { return label->text().trimmed().toInt(); }

// A step label: bold red while it is the step to take, else normal black.
void MarkStep(QLabel* label, bool current) {
  QFont font = label->font();
  font.setBold(current);
  label->setFont(font);
  QPalette pal = label->palette();
  // WindowText is the colour a QLabel draws its text in; both states are set explicitly, so a
  // label that was red turns black again.
  pal.setColor(QPalette::WindowText, current ? QColor(255, 0, 0) : QColor(0, 0, 0));
  label->setPalette(pal);
}

// Fixed 224x46 box at x 8; word wrap lets a long step text use the box's height, and top alignment
// keeps its first line at the given y.
QLabel* StepLabel(QWidget* parent, const char* name, int top) {
  auto* label = NewComponent<QLabel>(parent, name, 8, top, 224, 46);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

TCloneBrushForm::TCloneBrushForm() : TExpertFrame(QStringLiteral("fCloneBrush")) {
  HelpBitBtn->hide();  // the tool has help videos but no help page

  // The steps sit at y 40 and y 90, so each 46-high label is followed by a 4-pixel gap.
  lblClone1 = StepLabel(EffectsPanel, "lblClone1", 40);
  lblClone2 = StepLabel(EffectsPanel, "lblClone2", 90);

  GroupBox1 = NewComponent<QGroupBox>(EffectsPanel, "GroupBox1", 8, 142, 224, 166);
  Label2 = NewComponent<QLabel>(GroupBox1, "Label2", 10, 20, 204, 16);
  // Brush size 1..400; SizeValLabel beside it mirrors the value and is what ControlChange reads.
  SelSizeTrackBar = HorizontalTrackBar(GroupBox1, "SelSizeTrackBar", 6, 36, 170, 1, 400);
  SizeValLabel = NewComponent<QLabel>(GroupBox1, "SizeValLabel", 178, 40, 36, 16);
  SizeValLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label3 = NewComponent<QLabel>(GroupBox1, "Label3", 10, 66, 204, 16);
  RandTrackBar = HorizontalTrackBar(GroupBox1, "RandTrackBar", 6, 82, 160, 0, 90);
  RandValLabel = NewComponent<QLabel>(GroupBox1, "RandValLabel", 170, 86, 30, 16);
  RandValLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label4 = NewComponent<QLabel>(GroupBox1, "Label4", 202, 86, 16, 16);
  Label5 = NewComponent<QLabel>(GroupBox1, "Label5", 10, 112, 204, 16);
  // Opacity 0..255; EffektValLabel shows it as a percent, not as the raw value.
  TransparenzTrackBar = HorizontalTrackBar(GroupBox1, "TransparenzTrackBar", 6, 128, 160, 0, 255);
  EffektValLabel = NewComponent<QLabel>(GroupBox1, "EffektValLabel", 170, 132, 30, 16);
  EffektValLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label6 = NewComponent<QLabel>(GroupBox1, "Label6", 202, 132, 16, 16);

  GroupBox2 = NewComponent<QGroupBox>(EffectsPanel, "GroupBox2", 8, 314, 224, 52);
  rdbCircle = NewComponent<QRadioButton>(GroupBox2, "rdbCircle", 10, 22, 100, 20);
  rdbRectangle = NewComponent<QRadioButton>(GroupBox2, "rdbRectangle", 112, 22, 104, 20);
  // Circle is checked at the start, so the tool gets Circle until Rectangle is clicked.
  rdbCircle->setChecked(true);

  EndCurrentCloneBitBtn = NewComponent<TBitBtnNew>(EffectsPanel, "EndCurrentCloneBitBtn", 8, 374, 224, 28);
  // The frame's own buttons are moved into the same column, below the End button.
  UndoBitBtn->setGeometry(8, 408, 224, 28);
  VideosBitBtn->setGeometry(8, 442, 224, 28);

  // Lets this form see the view's mouse and key releases (see eventFilter).
  ImageEnView1->installEventFilter(this);
  TCloneInteraction* clone = ImageEnView1->CloneTool();
  // Both callbacks rerun UpdateCloneState, so the highlight moves to step 2 once a source is
  // picked and stays current after each stroke.
  clone->OnSourceChosen = [this] { UpdateCloneState(); };
  clone->OnStrokeEnd = [this] { UpdateCloneState(); };

  connect(SelSizeTrackBar, &QSlider::valueChanged, this, &TCloneBrushForm::SelSizeTrackBarChange);
  connect(RandTrackBar, &QSlider::valueChanged, this, &TCloneBrushForm::RandTrackBarChange);
  // Opacity and shape go straight to ControlChange; size and edge first pass through their own
  // handlers, which write the labels that ControlChange reads.
  connect(TransparenzTrackBar, &QSlider::valueChanged, this, &TCloneBrushForm::ControlChange);
  connect(rdbCircle, &QAbstractButton::clicked, this, &TCloneBrushForm::ControlChange);
  connect(rdbRectangle, &QAbstractButton::clicked, this, &TCloneBrushForm::ControlChange);
  connect(EndCurrentCloneBitBtn, &QAbstractButton::clicked, this, &TCloneBrushForm::EndCurrentCloneBitBtnClick);
  // After the frame's own undo (which makes the clone tool forget its source).
  connect(UndoBitBtn, &QAbstractButton::clicked, this, &TCloneBrushForm::UpdateCloneState);

  FinishExpertFrame();
}

ExpertVideos TCloneBrushForm::Videos() const {
  return {TopLabel->text(),
          ExpertVideoPage(QStringLiteral("/products/brivona/videos/kopierstempel.html"),
                          QStringLiteral("/products/brivonastudio/videos/clone-stamp.html")),
          QString(), QString()};
}

void TCloneBrushForm::ControlChange() {
  // Percent is the rounded share of 255: 255 gives 100, and 128 gives lround(50.2) = 50.
  EffektValLabel->setText(QString::number(std::lround(TransparenzTrackBar->value() / 255.0 * 100.0)));
  CloneSettings& s = ImageEnView1->CloneTool()->Settings();
  s.Shape = rdbCircle->isChecked() ? BrushShape::Circle : BrushShape::Square;
  // At least 1, so an empty or "0" label can never give the tool a zero size.
  s.Size = std::max(1, NumberIn(SizeValLabel));
  s.Opacity = TransparenzTrackBar->value();
  // The soft edge goes to the tool as the raw percent from the label.
  s.SoftEdge = NumberIn(RandValLabel);
  ImageEnView1->update();
}

void TCloneBrushForm::SelSizeTrackBarChange() {
  // The label is written first, because ControlChange reads the size from it and not from the
  // slider.
  SizeValLabel->setText(QString::number(SelSizeTrackBar->value()));
  ControlChange();
}

void TCloneBrushForm::RandTrackBarChange() {
  RandValLabel->setText(QString::number(RandTrackBar->value()));
  ControlChange();
}

void TCloneBrushForm::UpdateCloneState() {
  const bool empty = !ImageEnView1->HasBitmap();
  const bool source = ImageEnView1->CloneTool()->HasSource();
  // No picture: both steps black, empty mode line, Save off. A picture but no source: step 1 red.
  // A source: step 2 red. At most one step is red.
  MarkStep(lblClone1, !empty && !source);
  MarkStep(lblClone2, !empty && source);
  ShowMode(empty ? QString() : source ? lblClone2->text() : lblClone1->text());
  // End depends only on the source, not on whether a picture is loaded.
  EndCurrentCloneBitBtn->setEnabled(source);
  SaveBitBtn->setEnabled(!empty);
}

void TCloneBrushForm::EndCurrentCloneBitBtnClick() {
  // Reset drops the source, so the following update returns to step 1 and disables this button.
  ImageEnView1->CloneTool()->Reset();
  UpdateCloneState();
}

bool TCloneBrushForm::eventFilter(QObject* watched, QEvent* e) {
  // A stroke's own end updates the display again once the view has handled the release.
  if (watched == ImageEnView1 && (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::KeyRelease))
    UpdateCloneState();
  // This form never consumes the event itself; the result is whatever the frame's filter returns.
  return TExpertFrame::eventFilter(watched, e);
}

void TCloneBrushForm::ToolShow() {
  // The labels are set directly because the slider changes below are blocked; the final
  // ControlChange rewrites EffektValLabel as a percent (255 becomes 100).
  ShowMode(lblClone1->text());
  SizeValLabel->setText(QStringLiteral("50"));
  RandValLabel->setText(QStringLiteral("10"));
  EffektValLabel->setText(QStringLiteral("255"));
  // Forgets any source left over from an earlier use of the tool.
  ImageEnView1->CloneTool()->Reset();
  ImageEnView1->SetMouseInteract(MouseInteract::miCloneTool);
  {
    // QSignalBlocker keeps the three setValue calls from running their handlers; ControlChange
    // applies all settings once after the block ends.
    const QSignalBlocker a(TransparenzTrackBar), b(SelSizeTrackBar), c(RandTrackBar);
    TransparenzTrackBar->setValue(255);
    SelSizeTrackBar->setValue(50);
    RandTrackBar->setValue(10);
  }
  ControlChange();
}

void TCloneBrushForm::ToolActivate() {
  // The source is loaded now: the step display follows it; OK waits for the first release in
  // the view.
  UpdateCloneState();
  UndoBitBtn->show();
  // This comes after UpdateCloneState, which would have enabled Save whenever a picture is
  // present; keeping this order leaves Save off until the next update.
  SaveBitBtn->setEnabled(false);
}
