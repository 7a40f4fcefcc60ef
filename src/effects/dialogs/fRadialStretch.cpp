/*
 * Sets up three channel boxes (red, green, blue), each with four bars a, b, c and d. A bar runs
 * from -1000 to 1000 in thousandths, and each has an edit field beside it. Any bar change goes to
 * TrackBar1Change. It first mirrors red onto green and blue when R=G=B is on, and computes d = 1 -
 * a - b - c when "d" is automatic. Then it writes all twelve edit texts and re-renders the small
 * preview from previewCopy_, a 150-pixel-wide copy of the picture. Coefficients reads the edit
 * texts, not the bars, so the preview and Anwenden both use values that can lie beyond a bar's
 * end. Anwenden stretches the full picture through RunStep. The demo grid replaces the view's
 * picture and keeps OK disabled through gridShown_.
 */
#include "effects/dialogs/fRadialStretch.h"

#include "app/AppContext.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <cmath>
#include <memory>
#include <vector>

TRadialStretchForm* RadialStretchForm() { return LongLivedForm<TRadialStretchForm>(); }

namespace {

constexpr int kRowHeight = 30;
constexpr int kPreviewPanelWidth = 164, kPreviewPanelHeight = 226;
constexpr int kPreviewSide = 154;

}  // namespace

TRadialStretchForm::TRadialStretchForm() : TExpertFrame(QStringLiteral("fRadialStretch")) {
  // No help videos, no help page: the space goes to the three channels.
  VideosBitBtn->hide();
  HelpBitBtn->hide();
  const char* boxNames[] = {"GroupBox1", "GroupBox2", "GroupBox3"};
  QGroupBox** boxes[] = {&GroupBox1, &GroupBox2, &GroupBox3};
  const char* letters[] = {"a", "b", "c", "d"};
  for (int c = 0; c < 3; ++c) {
    // The boxes sit 150 apart; each is 22 plus four rows of 30, so 142 high.
    QGroupBox* box = NewComponent<QGroupBox>(EffectsPanel, boxNames[c], 8, 40 + c * 150, 224, 22 + 4 * kRowHeight);
    *boxes[c] = box;
    for (int i = 0; i < 4; ++i) {
      // For example, green b is c = 1, i = 1, so n = 5: TrackBars[5], named TrackBar6, and Edit6.
      const int n = 4 * c + i;  // 0-based
      const int top = 20 + i * kRowHeight;
      auto* letter = new QLabel(QString::fromLatin1(letters[i]), box);
      letter->setGeometry(8, top + 4, 12, 20);
      const QByteArray bar = "TrackBar" + QByteArray::number(n + 1);
      // The range -1000..1000 stands for the coefficient -1.0..1.0 in thousandths.
      QSlider* slider = HorizontalTrackBar(box, bar.constData(), 20, top, 140, -1000, 1000);
      slider->setTickInterval(50);
      slider->setTickPosition(QSlider::TicksBelow);
      // d starts at 1 as "d" automatic makes it (1 - a - b - c): the picture as it is. With d at
      // 0 every pixel would take the centre's colour.
      slider->setValue(i == 3 ? 1000 : 0);
      const QByteArray edit = "Edit" + QByteArray::number(n + 1);
      QLineEdit* field = NewComponent<QLineEdit>(box, edit.constData(), 164, top + 2, 52, 24);
      field->setText(i == 3 ? QStringLiteral("1") : QStringLiteral("0"));
      TrackBars[size_t(n)] = slider;
      Edits[size_t(n)] = field;
      // The box beside shows the coefficient in thousandths of the bar's position: so does a
      // screen reader.
      SaySliderValue(slider, [](int position) { return position / 1000.0; });
      // All twelve bars share one handler, which recomputes every channel at once.
      connect(slider, &QSlider::valueChanged, this, &TRadialStretchForm::TrackBar1Change);
    }
  }
  CheckBox1 = NewComponent<QCheckBox>(EffectsPanel, "CheckBox1", 12, 494, 216, 22);
  CheckBox1->setChecked(true);
  CheckBox2 = NewComponent<QCheckBox>(EffectsPanel, "CheckBox2", 12, 518, 216, 22);
  CheckBox2->setChecked(true);
  // Green and blue start locked because R=G=B starts checked; CheckBox2Click unlocks them.
  GroupBox2->setEnabled(false);
  GroupBox3->setEnabled(false);
  AnwendenBitBtn = NewComponent<TBitBtnNew>(EffectsPanel, "AnwendenBitBtn", 8, 548, 224, 30);
  UndoBitBtn->setGeometry(8, 584, 224, 30);

  // The preview floats over the top right of the view.
  HelpAdvPanel = NewComponent<QFrame>(this, "HelpAdvPanel", 0, 10, kPreviewPanelWidth, kPreviewPanelHeight);
  // The cast is needed because HelpAdvPanel is declared as a plain QWidget.
  static_cast<QFrame*>(HelpAdvPanel)->setFrameShape(QFrame::StyledPanel);
  HelpAdvPanel->setAutoFillBackground(true);
  Headline2Label = NewComponent<QLabel>(HelpAdvPanel, "Headline2Label", 5, 4, kPreviewSide, 20);
  SetBold(Headline2Label);
  ImageEnView2 = NewComponent<TImageEnView>(HelpAdvPanel, "ImageEnView2", 5, 26, kPreviewSide, kPreviewSide);
  // The preview keeps no undo; each update starts again from previewCopy_.
  ImageEnView2->Proc().SetUndoLimit(0);
  Button1 = NewComponent<TBitBtnNew>(HelpAdvPanel, "Button1", 5, 26 + kPreviewSide + 6, kPreviewSide, 28);

  connect(CheckBox2, &QAbstractButton::clicked, this, &TRadialStretchForm::CheckBox2Click);
  connect(AnwendenBitBtn, &QAbstractButton::clicked, this, &TRadialStretchForm::AnwendenBitBtnClick);
  // The frame's undo plus what this tool does after it.
  disconnect(UndoBitBtn, &QAbstractButton::clicked, this, nullptr);
  connect(UndoBitBtn, &QAbstractButton::clicked, this, &TRadialStretchForm::UndoBitBtnClick);
  connect(Button1, &QAbstractButton::clicked, this, &TRadialStretchForm::Button1Click);

  FinishExpertFrame();
  HideModeLine();
}

// For example, " 0,25 " gives 0.25, while an empty or non-numeric text gives 0.
double TRadialStretchForm::CoefficientValue(const QString& text) {
  QString t = text.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double value = t.toDouble(&ok);
  return ok ? value : 0.0;
}

// The values come from the edit texts. An automatic d of 1.2 therefore counts in full even though
// its bar stops at 1000.
std::array<double, 12> TRadialStretchForm::Coefficients() const {
  std::array<double, 12> k{};
  for (size_t i = 0; i < k.size(); ++i) k[i] = CoefficientValue(Edits[i]->text());
  return k;
}

// ---------------------------------------------------------------------------------------------
// Showing

void TRadialStretchForm::showEvent(QShowEvent* e) {
  TExpertFrame::showEvent(e);  // loads the source into the large view
  // The undo limit is set again at each showing, after the base class has loaded the source.
  ImageEnView1->Proc().SetUndoLimit(kUndoSteps);
  ImageEnView2->SetBackColor(ImageEnView1->BackColor());
  // Each showing starts unapplied and without the grid, so Save stays off until Anwenden succeeds.
  gridShown_ = false;
  applied_ = false;
  TakePreviewCopy();
  // Anwenden waits for a bar change; see TrackBar1Change.
  AnwendenBitBtn->setEnabled(false);
  UpdateButtons();
  HelpAdvPanel->show();
  PlacePreviewPanel();
  // The kept coefficients show on the preview at once.
  UpdatePreview();
}

void TRadialStretchForm::ToolActivate() {
  PlacePreviewPanel();
  UpdateButtons();
}

void TRadialStretchForm::resizeEvent(QResizeEvent* e) {
  TExpertFrame::resizeEvent(e);
  PlacePreviewPanel();
}

void TRadialStretchForm::PlacePreviewPanel() {
  if (!HelpAdvPanel) return;
  // The panel is kept 10 pixels in from the view's top-right corner and raised above it.
  HelpAdvPanel->move(ImageEnView1->x() + ImageEnView1->width() - HelpAdvPanel->width() - 10, ImageEnView1->y() + 10);
  HelpAdvPanel->raise();
}

void TRadialStretchForm::UpdateButtons() {
  UndoBitBtn->show();  // enabled by the frame while a step exists
  // Save needs a successful Anwenden, no demo grid in place, and a loaded source.
  SaveBitBtn->setEnabled(applied_ && !gridShown_ && SourceLoaded());
}

void TRadialStretchForm::TakePreviewCopy() {
  const QImage picture = ImageEnView1->Bitmap();
  if (picture.isNull()) {
    previewCopy_ = QImage();
    ImageEnView2->FreeBitmap();
    return;
  }
  // The height keeps the aspect ratio at width 150 and is at least 1. For example, 3000×2000 gives
  // 150×100.
  const int height = std::max(1, int(std::nearbyint(double(picture.height()) * kPreviewWidth / picture.width())));
  previewCopy_ = picture.scaled(kPreviewWidth, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  ImageEnView2->SetBitmap(previewCopy_);
  ImageEnView2->Fit();
  // The panel fits the preview: a tall picture is shown reduced, at most as tall as wide.
  const int s = AppliedScalePercent();
  // At a scale of 100 and a height of 100: side 154, shown 104. A 150×300 copy is capped at shown
  // = 154.
  const int side = kPreviewSide * s / 100, shown = std::min(height + 4, kPreviewSide) * s / 100;
  ImageEnView2->resize(side, shown);
  // The grid button follows the preview's shown height, and the panel ends 6 (scaled) below that
  // button.
  Button1->move(Button1->x(), ImageEnView2->y() + shown + 6 * s / 100);
  HelpAdvPanel->resize(HelpAdvPanel->width(), Button1->y() + Button1->height() + 6 * s / 100);
  PlacePreviewPanel();
}

void TRadialStretchForm::UpdatePreview() {
  if (previewCopy_.isNull()) return;
  // Restoring the unchanged copy first keeps successive bar changes from stacking on the preview.
  ImageEnView2->SetBitmap(previewCopy_);
  ImageEnView2->Proc().RadialStretch(Coefficients());
}

// ---------------------------------------------------------------------------------------------
// Coefficients

void TRadialStretchForm::TrackBar1Change() {
  HelpAdvPanel->show();
  // Anwenden becomes available only once a bar has moved while a picture is loaded.
  if (ImageEnView1->HasBitmap()) AnwendenBitBtn->setEnabled(true);
  {
    // The mirrored positions are set quietly: the preview is computed once, below.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    // The blockers live until the closing brace, so the setValue calls below do not re-enter this
    // handler.
    for (QSlider* bar : TrackBars) quiet.push_back(std::make_unique<QSignalBlocker>(bar));
    auto at = [this](int channel, int coefficient) { return TrackBars[size_t(4 * channel + coefficient)]; };
    if (CheckBox2->isChecked()) {
      // With automatic d, green's and blue's d are not copied here; the loop below computes them
      // from their own a, b and c.
      const int last = CheckBox1->isChecked() ? 3 : 4;
      for (int channel = 1; channel < 3; ++channel)
        for (int i = 0; i < last; ++i) at(channel, i)->setValue(at(0, i)->value());
    }
    if (CheckBox1->isChecked()) {
      for (int channel = 0; channel < 3; ++channel)
        at(channel, 3)->setValue(1000 - at(channel, 0)->value() - at(channel, 1)->value() - at(channel, 2)->value());
    }
  }
  // Every edit is written from its bar: a position of 250 reads "0.25".
  for (size_t i = 0; i < Edits.size(); ++i) Edits[i]->setText(QString::number(TrackBars[i]->value() / 1000.0));
  if (CheckBox1->isChecked()) {
    // The rule holds beyond the bar's end: a = -0.2 makes d 1.2 while its bar stops at 1.
    for (size_t c = 0; c < 3; ++c) {
      const int d = 1000 - TrackBars[4 * c]->value() - TrackBars[4 * c + 1]->value() - TrackBars[4 * c + 2]->value();
      Edits[4 * c + 3]->setText(QString::number(d / 1000.0));
    }
  }
  UpdatePreview();
}

void TRadialStretchForm::CheckBox2Click() {
  // Unchecking unlocks green and blue. Checking again copies nothing until the next bar change.
  const bool free = !CheckBox2->isChecked();
  GroupBox2->setEnabled(free);
  GroupBox3->setEnabled(free);
}

// ---------------------------------------------------------------------------------------------
// Applying, undoing, the demo grid

void TRadialStretchForm::AnwendenBitBtnClick() {
  if (!ImageEnView1->HasBitmap()) return;
  HelpAdvPanel->hide();
  const std::array<double, 12> k = Coefficients();
  // If RunStep does not succeed, the step is not counted as applied and the buttons stay as they
  // were.
  if (!RunStep([&] { ImageEnView1->Proc().RadialStretch(k); })) return;
  applied_ = true;
  UpdateButtons();
}

void TRadialStretchForm::UndoBitBtnClick() {
  // The preview panel, hidden by Anwenden, returns after an undo.
  HelpAdvPanel->show();
  PlacePreviewPanel();
  TExpertFrame::UndoBitBtnClick();
  UpdateButtons();
}

void TRadialStretchForm::Button1Click() {
  const QString folder = AppContext().ProgramDir + QStringLiteral("mdist_expert/");
  // The grid is read from the "mdist_expert" folder under the program directory. If it is missing,
  // a message is shown and the view is left as it was.
  const DecodedImage grid = LoadImageFile(folder + QStringLiteral("testgrid.bmp"));
  if (!grid.ok()) {
    ShowMessage(QStringLiteral("ERROR: Es wurden bei der Installation nicht alles mitgeliefert! Path: ") + folder, this);
    return;
  }
  // The grid takes the picture's place in the dialog only; the source file stays the user's.
  ImageEnView1->SetBitmap(grid.image);
  // The picture's undo steps are dropped so that undo cannot restore them over the grid.
  ImageEnView1->Proc().ClearUndo();
  gridShown_ = true;
  TakePreviewCopy();
  HelpAdvPanel->show();
  PlacePreviewPanel();
  UpdatePreview();
  // The grid is shown at 100% so its straight lines are seen pixel for pixel.
  Prozent100BitBtnClick();
  UpdateButtons();
}
