// Red-eye removal: a mode of the editor window. Its panel takes the command column's place; the
// user drags an ellipse round the eyes on the view, picks the eye colour and two strengths and
// applies the removal inside the ellipse as often as wanted, each time one undo step on the view.
// Leaving the mode writes the view into the working copy. While the mode lasts the list is
// disabled and, in the ribbon interface, the ribbon hidden; whatever else the user starts (another
// command, an opening, saving, the close) leaves the mode first, so no red-eye work is lost.
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSlider>
#include <QTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "app/AppContext.h"
#include "app/ReasonTexts.h"
#include "app/fSupport.h"
#include "editor/glyphs/EditorGlyphs.h"
#include "editor/EditorInterface.h"
#include "editor/RedeyePanel.h"
#include "editor/ResizeFollower.h"
#include "editor/fBildModul.h"
#include "platform/imaging/RegionMask.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/ScrolledPanel.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/TLEADImage.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

const QString kRedeyeVideoPage =
    QStringLiteral("https://www.halvard-soft.example/products/brivona/videos/rote-augen-entfernen.html");

// Runs `onClick` when the watched label is clicked with the left button.
class LabelClick : public QObject {
 public:
  LabelClick(QLabel* label, std::function<void()> onClick) : QObject(label), onClick_(std::move(onClick)) {
    label->installEventFilter(this);
    label->setCursor(Qt::PointingHandCursor);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      onClick_();
      return true;
    }
    return false;
  }

 private:
  std::function<void()> onClick_;
};

// The numbered texts of the six eye colours, in the order of the combo box.
constexpr int kEyeColorIds[] = {14, 16, 46, 47, 48, 49};

// The panel's controls lie on a page of this design height, which scrolls where the window is lower.
constexpr int kRedeyePageHeight = 560;

}  // namespace

TColor TBildModulForm::EyeColorOfEntry(int index) {
  // Red, green, blue of each entry; entry 0 (the pupil's black) also darkens by 20.
  static const int kColors[][3] = {{0, 0, 0}, {104, 150, 196}, {120, 155, 119},
                                   {128, 128, 128}, {18, 10, 7}, {96, 144, 150}};
  if (index < 0 || index >= int(std::size(kColors))) return TColor(0);
  const int* c = kColors[index];
  return TColor::FromRgb(c[0], c[1], c[2]);
}

void TBildModulForm::CreateRedeyePanel() {
  const auto s = &TBildModulForm::InterfaceScaled;
  RedeyePanel = new QWidget(WorkPanel);
  RedeyePanel->setObjectName(QStringLiteral("RedeyePanel"));
  RedeyePanel->setFixedWidth(EffectsPanel->width());
  RedeyePanel->setAutoFillBackground(true);
  if (auto* work = qobject_cast<QHBoxLayout*>(WorkPanel->layout()))
    work->insertWidget(work->indexOf(EffectsPanel) + 1, RedeyePanel);
  // The controls lie on a page that scrolls as a whole where the window is lower than the page (a
  // large scale on a small screen), so the panel never makes the window higher than the screen.
  auto* v = new QVBoxLayout(RedeyePanel);
  v->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(RedeyePanel);
  scroll->setObjectName(QStringLiteral("RedeyeScrollBox"));
  scroll->setFocusPolicy(Qt::NoFocus);  // its controls are the Tab stops; it scrolls to the focused one
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(false);
  auto* page = new QWidget(scroll);
  page->setObjectName(QStringLiteral("RedeyePage"));
  page->resize(RedeyePanel->width(), s(kRedeyePageHeight));
  scroll->setWidget(page);
  v->addWidget(scroll);
  new ResizeFollower(scroll, [this] { FitRedeyePanel(*this); });
  auto* ground = new TGradientPanel(page);
  ground->setObjectName(QStringLiteral("RedeyeGradient"));
  ground->setGeometry(0, 0, RedeyePanel->width(), 4000);

  const int left = s(6);
  const int width = RedeyePanel->width() - 2 * left;
  auto label = [&](const char* name, int top, int height) {
    auto* l = new QLabel(page);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(left, s(top), width, s(height));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
  };
  auto button = [&](const char* name, int top, glyphs::Glyph glyph) {
    auto* b = new TBitBtnNew(page);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, s(top), width, s(30));
    b->SetGlyph(QPixmap::fromImage(glyphs::GlyphImage(glyph, 16)));
    b->SetMargin(4);
    b->SetSpacing(6);
    return b;
  };
  auto slider = [&](const char* name, int top, int min, int max, int position) {
    auto* t = new QSlider(Qt::Horizontal, page);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(left, s(top), width - s(36), s(26));
    t->setRange(min, max);
    t->setValue(position);
    t->setTickInterval(10);
    t->setTickPosition(QSlider::TicksBelow);
    return t;
  };

  RedeyeLabel1 = label("RedeyeLabel1", 8, 22);
  QFont title = RedeyeLabel1->font();
  title.setBold(true);
  title.setPointSize(title.pointSize() + 1);
  RedeyeLabel1->setFont(title);
  RedeyeLabel2 = label("RedeyeLabel2", 34, 166);
  RedeyeLabel3 = label("RedeyeLabel3", 205, 18);
  EyeColorComboBox = new QComboBox(page);
  EyeColorComboBox->setObjectName(QStringLiteral("EyeColorComboBox"));
  EyeColorComboBox->setGeometry(left, s(224), width, s(24));
  EyeColorComboBox->setEditable(false);
  RedeyeLabel5 = label("RedeyeLabel5", 261, 34);
  ThersholdTrackBar = slider("ThersholdTrackBar", 293, 80, 180, 143);
  TresholdLabel = label("TresholdLabel", 297, 18);
  RedeyeLabel4 = label("RedeyeLabel4", 325, 34);
  LighnessTrackBar = slider("LighnessTrackBar", 357, 75, 100, 95);
  LightnessLabel = label("LightnessLabel", 361, 18);
  for (QLabel* number : {TresholdLabel, LightnessLabel}) {
    number->setGeometry(left + width - s(32), number->y(), s(32), number->height());
    number->setAlignment(Qt::AlignRight | Qt::AlignTop);
  }
  DoBitBtn = button("DoBitBtn", 400, glyphs::Glyph::RedEye);
  RedeyeUndoBitBtn = button("RedeyeUndoBitBtn", 436, glyphs::Glyph::Undo);
  RedeyeUndoBitBtn->setEnabled(false);
  RoteAugenZurueckBitBtn = button("RoteAugenZurueckBitBtn", 472, glyphs::Glyph::Exit);
  RoteAugenHelpLabel = label("RoteAugenHelpLabel", 516, 18);
  RoteAugenVideoLabel = label("RoteAugenVideoLabel", 538, 18);
  for (QLabel* link : {RoteAugenHelpLabel, RoteAugenVideoLabel}) {
    QFont f = link->font();
    f.setBold(true);
    f.setUnderline(true);
    link->setFont(f);
  }
  // The wheel over the page scrolls it, its list and sliders take the wheel only with the focus,
  // and the control the keys reach shows.
  MakeScrolledPanel(scroll);
  RedeyePanel->hide();
  // Esc leaves the mode as "Done - Back" does; it listens only while the mode lasts.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setObjectName(QStringLiteral("RedeyeEscapeShortcut"));
  escape->setEnabled(false);
  connect(escape, &QShortcut::activated, this, [this] { LeaveRedeyeMode(); });

  connect(ThersholdTrackBar, &QSlider::valueChanged, this, &TBildModulForm::ThersholdTrackBarChange);
  connect(LighnessTrackBar, &QSlider::valueChanged, this, &TBildModulForm::LighnessTrackBarChange);
  connect(DoBitBtn, &QAbstractButton::clicked, this, &TBildModulForm::DoBitBtnClick);
  connect(RedeyeUndoBitBtn, &QAbstractButton::clicked, this, &TBildModulForm::RedeyeUndoBitBtnClick);
  connect(RoteAugenZurueckBitBtn, &QAbstractButton::clicked, this, [this] { RoteAugenZurueckBitBtnClick(); });
  new LabelClick(RoteAugenHelpLabel, [this] { RoteAugenHelpLabelClick(); });
  new LabelClick(RoteAugenVideoLabel, [this] { RoteAugenVideoLabelClick(); });

  ThersholdTrackBarChange();
  LighnessTrackBarChange();
  ApplyRedeyeTexts();
  connect(&LanguageDispatcher::Instance(), &LanguageDispatcher::LanguageChanged, this,
          &TBildModulForm::ApplyRedeyeTexts);
}

void TBildModulForm::ApplyRedeyeTexts() {
  const int chosen = EyeColorComboBox->count() > 0 ? EyeColorComboBox->currentIndex() : 0;
  EyeColorComboBox->clear();
  for (int ids : kEyeColorIds) EyeColorComboBox->addItem(EditorIds(ids));
  EyeColorComboBox->setPlaceholderText(EditorIds(64));
  EyeColorComboBox->setCurrentIndex(chosen);
  // The practice video exists in German only.
  RoteAugenVideoLabel->setVisible(LanguageDispatcher::Instance().LanguageIndex() == 1);
  if (AppContext().BigFont) {
    for (QLabel* l : {RedeyeLabel2, RedeyeLabel3, RedeyeLabel4, RedeyeLabel5}) {
      QFont f = l->font();
      f.setPointSize(9);
      f.setBold(true);
      l->setFont(f);
    }
  }
}

void FitRedeyePanel(TBildModulForm& form) {
  QWidget* panel = form.RedeyePanel;
  if (!panel) return;
  auto* scroll = panel->findChild<QScrollArea*>(QStringLiteral("RedeyeScrollBox"));
  QWidget* page = scroll ? scroll->widget() : nullptr;
  if (!page) return;
  const auto s = [](int value) { return ScaledBy(value, AppContext().ScalePercent); };
  // The page as wide as the command column, or as its buttons' captions need; the panel wider by
  // the scroll bar while the page is higher than the panel.
  const int left = s(6);
  int width = form.EffectsPanel->width();
  for (TBitBtnNew* b : page->findChildren<TBitBtnNew*>()) {
    const int caption = 2 * std::max(0, b->Margin()) + b->Glyph().width() + b->Spacing() +
                        b->fontMetrics().horizontalAdvance(b->text()) + 2;
    width = std::max(width, caption + 2 * left);
  }
  const int design = s(kRedeyePageHeight);
  const bool scrolls = design > scroll->height();
  const int panelWidth = width + (scrolls ? scroll->verticalScrollBar()->sizeHint().width() : 0);
  if (panel->width() != panelWidth) panel->setFixedWidth(panelWidth);
  page->resize(width, std::max(design, scroll->height()));
  if (auto* ground = page->findChild<TGradientPanel*>(QStringLiteral("RedeyeGradient")))
    ground->setGeometry(0, 0, width, std::max(4000, page->height()));
  for (QWidget* w : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (qobject_cast<TGradientPanel*>(w)) continue;
    if (w == form.TresholdLabel || w == form.LightnessLabel) w->setGeometry(width - left - s(32), w->y(), s(32), w->height());
    else if (qobject_cast<QSlider*>(w)) w->setGeometry(left, w->y(), width - 2 * left - s(36), w->height());
    else w->setGeometry(left, w->y(), width - 2 * left, w->height());
  }
}

void TBildModulForm::ThersholdTrackBarChange() {
  RedeyeThreshold = ThersholdTrackBar->value();
  TresholdLabel->setText(QString::number(RedeyeThreshold));
}

void TBildModulForm::LighnessTrackBarChange() {
  RedeyeLightness = LighnessTrackBar->value();
  LightnessLabel->setText(QString::number(RedeyeLightness));
}

void TBildModulForm::BitBtnNew18Click() {
  if (!ViewLEADImage->HasBitmap()) return;
  if (RibbonMode) dxRibbon1->hide();
  RedeyeMode = true;
  FileListBox->setEnabled(false);
  PrepareCommand();
  SetControlsVisible({QStringLiteral("ZuschneidenPanel")}, false);
  EffectsPanel->hide();
  // The panel wears the command column's ground.
  if (auto* ground = RedeyePanel->findChild<TGradientPanel*>(QStringLiteral("RedeyeGradient"))) {
    ground->SetColors(JvGradient1->StartColor(), JvGradient1->EndColor());
    ground->setVisible(!JvGradient1->isHidden());
    ground->lower();
  }
  RedeyePanel->show();
  FitRedeyePanel(*this);
  if (auto* escape = findChild<QShortcut*>(QStringLiteral("RedeyeEscapeShortcut"))) escape->setEnabled(true);
  // Its list and sliders are named by the labels above them.
  NameControls(RedeyePanel);
  ViewLEADImage->SetAutoFloater(false);
  SavedMarkingMode = MarkingMode::Ellipse;
  ViewLEADImage->SetRegionMarkingMode(MarkingMode::Ellipse);
  SavedFrameType = RegionFrame::Animated;
  ViewLEADImage->SetRegionFrameType(RegionFrame::Animated);
  ViewLEADImage->setCursor(Qt::CrossCursor);
}

void TBildModulForm::DoBitBtnClick() {
  if (!ViewLEADImage->HasRgn()) {
    ShowMessage(MessageText(EditorIds(32)), this);
    return;
  }
  const int entry = EyeColorComboBox->currentIndex();
  if (entry < 0) {
    ShowMessage(MessageText(EditorIds(33)), this);
    return;
  }
  EyeColor = EyeColorOfEntry(entry);
  const int lightness = entry == 0 ? RedeyeLightness - 20 : RedeyeLightness;
  // The removal runs on a copy first, so a failure leaves no empty undo step.
  LeadPicture result(*ViewLEADImage);
  if (result.RemoveRedeye(EyeColor, RedeyeThreshold, lightness) != 1) {
    ShowMessage(PictureFailureText(result), this);
    return;
  }
  // An application that finds no red left (the second click of a double click on the same eyes)
  // leaves no undo step that changes nothing.
  if (result.Bitmap() == ViewLEADImage->Bitmap()) return;
  PushUndo();
  ViewLEADImage->AssignBitmap(result);
  ViewLEADImage->repaint();
}

bool TBildModulForm::RoteAugenZurueckBitBtnClick(bool reportFailure) {
  RedeyePanel->hide();
  if (auto* escape = findChild<QShortcut*>(QStringLiteral("RedeyeEscapeShortcut"))) escape->setEnabled(false);
  FileListBox->setEnabled(true);
  SetControlsVisible({QStringLiteral("ZuschneidenPanel")}, false);
  if (!Buttonsausblenden1->isChecked()) EffectsPanel->show();
  const bool written = ViewLEADImage->HasBitmap() && RefreshAfterChange(reportFailure);
  ViewLEADImage->SetAutoFloater(false);
  SavedMarkingMode = MarkingMode::None;
  ViewLEADImage->SetRegionMarkingMode(MarkingMode::None);
  ViewLEADImage->SetRegionFrameType(RegionFrame::None);
  SavedFrameType = RegionFrame::None;
  RedeyeMode = false;
  ViewLEADImage->FreeRgn();
  if (RibbonMode) dxRibbon1->show();
  ViewLEADImage->setCursor(Qt::CrossCursor);
  return written;
}

void TBildModulForm::LeaveRedeyeMode() {
  if (RedeyeMode) RoteAugenZurueckBitBtnClick();
}

void TBildModulForm::RoteAugenHelpLabelClick() {
  OpenHelpPage(AppContext().HelpDir + QStringLiteral("roteaugen.html"), this, OpenTarget);
}

void TBildModulForm::RoteAugenVideoLabelClick() {
  OpenHelpPage(kRedeyeVideoPage, this, OpenTarget);
}
