/*
 * Builds the expert-effects panel: selection tools and mask commands, object (layer) handling,
 * one-click effects on the selection, and a right-click menu that mirrors the tools. ExpertMode
 * chooses this layout (0) or a radial mode (1), and that changes which groups are visible, the
 * help anchor and the videos. The selection tool buttons share an exclusive button group, and
 * every click ends in RectangleShapeClick, which sets the view's mouse interaction from whichever
 * button is checked. Copy-paste turns the selection into a new layer and switches to moving
 * layers. It remembers the earlier tool in lastTool_, so that coming back to layer 0 restores it.
 * ComboBox1 holds the background at index 0 followed by one entry per pasted object.
 */
#include "tools/retouch/fExpertEffects.h"

#include "app/ReasonTexts.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/ImageEnIO.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

#include <QAction>
#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

TExpertFunctionsForm* ExpertFunctionsForm() { return LongLivedForm<TExpertFunctionsForm>(); }

namespace {

// A checkable button, so the exclusive group can keep exactly one tool pressed; the text mark is
// what the button shows.
QToolButton* ShapeButton(QWidget* parent, const char* name, int left, QStyle::StandardPixmap icon, const QString& mark) {
  auto* b = NewComponent<QToolButton>(parent, name, left, 20, 44, 32);
  b->setCheckable(true);
  b->setText(mark);
  Q_UNUSED(icon);
  return b;
}

}  // namespace

TExpertFunctionsForm::TExpertFunctionsForm() : TExpertFrame(QStringLiteral("fExpertEffects")) {
  // --- selection ---
  MaskGroupBox = NewComponent<QGroupBox>(EffectsPanel, "MaskGroupBox", 8, kToolTop, 224, 168);
  // The visible tools sit 52 pixels apart, at x 8, 60, 112 and 164.
  EllipseShape = ShapeButton(MaskGroupBox, "EllipseShape", 8, QStyle::SP_CustomBase, QStringLiteral("◯"));
  PolygonShape = ShapeButton(MaskGroupBox, "PolygonShape", 60, QStyle::SP_CustomBase, QStringLiteral("✎"));
  RectangleShape = ShapeButton(MaskGroupBox, "RectangleShape", 112, QStyle::SP_CustomBase, QStringLiteral("▭"));
  MagicWandShape = ShapeButton(MaskGroupBox, "MagicWandShape", 164, QStyle::SP_CustomBase, QStringLiteral("✦"));
  // A hidden member of the exclusive group: checking it unchecks all four visible tools, which
  // copy-paste uses while objects are being moved.
  DummySpeedButton = ShapeButton(MaskGroupBox, "DummySpeedButton", 0, QStyle::SP_CustomBase, QString());
  DummySpeedButton->hide();
  ShapeGroup = new QButtonGroup(this);
  for (QToolButton* b : {EllipseShape, PolygonShape, RectangleShape, MagicWandShape, DummySpeedButton})
    ShapeGroup->addButton(b);
  EllipseShape->setChecked(true);
  InvertMaskBitBtn = NewComponent<TBitBtnNew>(MaskGroupBox, "InvertMaskBitBtn", 8, 58, 100, 26);
  RemoveMaksBitBtn = NewComponent<TBitBtnNew>(MaskGroupBox, "RemoveMaksBitBtn", 116, 58, 100, 26);
  FeatherBitBtn = NewComponent<TBitBtnNew>(MaskGroupBox, "FeatherBitBtn", 8, 90, 140, 26);
  UpDown1 = NewComponent<QSpinBox>(MaskGroupBox, "UpDown1", 154, 90, 62, 26);
  // Feather radius 1..500, starting at 12, read by FeatherBitBtnClick.
  UpDown1->setRange(1, 500);
  UpDown1->setValue(12);
  MagicWandPanel = NewComponent<QWidget>(MaskGroupBox, "MagicWandPanel", 8, 120, 208, 44);
  SelectionIntensityLabel = NewComponent<QLabel>(MagicWandPanel, "SelectionIntensityLabel", 0, 0, 160, 18);
  IntensyLabel = NewComponent<QLabel>(MagicWandPanel, "IntensyLabel", 164, 0, 44, 18);
  SelIntensity = NewComponent<QSlider>(MagicWandPanel, "SelIntensity", 0, 20, 208, 22);
  SelIntensity->setOrientation(Qt::Horizontal);
  SelIntensity->setRange(0, 255);
  SelIntensity->setValue(255);

  // --- objects ---
  ObjectsGroupBox = NewComponent<QGroupBox>(EffectsPanel, "ObjectsGroupBox", 8, kToolTop + 172, 224, 232);
  CopyPasteBitBtn = NewComponent<TBitBtnNew>(ObjectsGroupBox, "CopyPasteBitBtn", 8, 20, 208, 26);
  DoObjectsGroupBox = NewComponent<QGroupBox>(ObjectsGroupBox, "DoObjectsGroupBox", 4, 50, 216, 148);
  ComboBox1 = NewComponent<QComboBox>(DoObjectsGroupBox, "ComboBox1", 6, 18, 148, 24);
  UpBitBtn = NewComponent<TBitBtnNew>(DoObjectsGroupBox, "UpBitBtn", 158, 18, 24, 24);
  DownBitBtn = NewComponent<TBitBtnNew>(DoObjectsGroupBox, "DownBitBtn", 186, 18, 24, 24);
  UpBitBtn->setText(QStringLiteral("▲"));
  DownBitBtn->setText(QStringLiteral("▼"));
  MoveRadioButton = NewComponent<QRadioButton>(DoObjectsGroupBox, "MoveRadioButton", 6, 46, 204, 20);
  RotateRadioButton = NewComponent<QRadioButton>(DoObjectsGroupBox, "RotateRadioButton", 6, 66, 204, 20);
  MoveRadioButton->setChecked(true);
  TranparenzLabel = NewComponent<QLabel>(DoObjectsGroupBox, "TranparenzLabel", 6, 88, 204, 16);
  TransparencyTrackBar = NewComponent<QSlider>(DoObjectsGroupBox, "TransparencyTrackBar", 6, 104, 204, 20);
  TransparencyTrackBar->setOrientation(Qt::Horizontal);
  // The range starts at 1, so the slider never sends an object transparency of 0.
  TransparencyTrackBar->setRange(1, 255);
  TransparencyTrackBar->setValue(255);
  DeleteObjectBitBtn = NewComponent<TBitBtnNew>(DoObjectsGroupBox, "DeleteObjectBitBtn", 6, 124, 204, 22);
  LoadBackgroundImageBitBtn = NewComponent<TBitBtnNew>(ObjectsGroupBox, "LoadBackgroundImageBitBtn", 8, 202, 208, 26);

  // --- effects ---
  EffectsGroupBox = NewComponent<QGroupBox>(EffectsPanel, "EffectsGroupBox", 8, kToolTop + 408, 224, 136);
  const char* names[] = {"BlurBitBtn", "SWBitBtn", "DeleteBitBtn", "FillColorBitBtn",
                         "ColorSplashBitBtn", "ColorSplash2BitBtn", "NegativeBitBtn", "EffectsBitBtn"};
  TBitBtnNew** buttons[] = {&BlurBitBtn, &SWBitBtn, &DeleteBitBtn, &FillColorBitBtn,
                          &ColorSplashBitBtn, &ColorSplash2BitBtn, &NegativeBitBtn, &EffectsBitBtn};
  // A two-column grid: i%2 picks x 8 or 112, and i/2 picks the row at y 20, 48, 76 or 104. For
  // example, i=5 lands at x 112, y 76. names and buttons must stay in the same order.
  for (int i = 0; i < 8; ++i)
    *buttons[i] = NewComponent<TBitBtnNew>(EffectsGroupBox, names[i], 8 + (i % 2) * 104, 20 + (i / 2) * 28, 100, 26);

  CreateRadialGroup();

  // --- context menu ---
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  // Actions start without captions; ToolShow fills in their texts.
  auto item = [this](const char* name) {
    QAction* a = PopupMenu1->addAction(QString());
    a->setObjectName(QLatin1String(name));
    return a;
  };
  Ellipse1 = item("Ellipse1");
  FreeHand1 = item("FreeHand1");
  Rectangle1 = item("Rectangle1");
  MagicWand1 = item("MagicWand1");
  PopupMenu1->addSeparator();
  Copypaste1 = item("Copypaste1");
  PopupMenu1->addSeparator();
  Deleteobject1 = item("Deleteobject1");
  // CustomContextMenu makes the view emit customContextMenuRequested, which is connected below to
  // open this menu.
  ImageEnView1->setContextMenuPolicy(Qt::CustomContextMenu);
  // StrongFocus lets the view take keyboard focus, so the copy, paste and Delete keys reach the
  // event filter.
  ImageEnView1->setFocusPolicy(Qt::StrongFocus);
  ImageEnView1->installEventFilter(this);

  ChooseColor = [this](const QColor& initial) -> std::optional<QColor> {
    const QColor c = QColorDialog::getColor(initial, this);
    if (!c.isValid()) return std::nullopt;
    return c;
  };

  // Every tool click, whichever button it was, goes to RectangleShapeClick, which looks up the
  // checked button itself.
  connect(ShapeGroup, &QButtonGroup::buttonClicked, this, [this] { RectangleShapeClick(); });
  for (auto [action, button] : {std::pair{Ellipse1, EllipseShape}, std::pair{FreeHand1, PolygonShape},
                                std::pair{Rectangle1, RectangleShape}, std::pair{MagicWand1, MagicWandShape}}) {
    // Each menu entry checks its button first, because RectangleShapeClick reads the checked
    // button; each lambda captures its own button by value.
    connect(action, &QAction::triggered, this, [this, b = button] {
      b->setChecked(true);
      RectangleShapeClick();
    });
  }
  connect(Copypaste1, &QAction::triggered, this, &TExpertFunctionsForm::CopyPasteBitBtnClick);
  connect(Deleteobject1, &QAction::triggered, this, &TExpertFunctionsForm::DeleteObjectBitBtnClick);
  connect(ImageEnView1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(ImageEnView1->mapToGlobal(at)); });
  connect(SelIntensity, &QSlider::valueChanged, this, &TExpertFunctionsForm::SelIntensityChange);
  connect(FeatherBitBtn, &QAbstractButton::clicked, this, &TExpertFunctionsForm::FeatherBitBtnClick);
  connect(InvertMaskBitBtn, &QAbstractButton::clicked, this, &TExpertFunctionsForm::InvertMaskBitBtnClick);
  connect(RemoveMaksBitBtn, &QAbstractButton::clicked, this, &TExpertFunctionsForm::RemoveMaksBitBtnClick);
  connect(BlurBitBtn, &QAbstractButton::clicked, this, &TExpertFunctionsForm::BlurBitBtnClick);
  connect(SWBitBtn, &QAbstractButton::clicked, this, &TExpertFunctionsForm::SWBitBtnClick);
  connect(DeleteBitBtn, &QAbstractButton::clicked, this, &TExpertFunctionsForm::DeleteBitBtnClick);
  connect(FillColorBitBtn, &QAbstractButton::clicked, this, &TExpertFunctionsForm::FillColorBitBtnClick);
  connect(ColorSplashBitBtn, &QAbstractButton::clicked, this, &TExpertFunctionsForm::ColorSplashBitBtnClick);
  connect(ColorSplash2BitBtn, &QAbstractButton::clicked, this, &TExpertFunctionsForm::ColorSplash2BitBtnClick);
  connect(NegativeBitBtn, &QAbstractButton::clicked, this, &TExpertFunctionsForm::NegativeBitBtnClick);
  connect(EffectsBitBtn, &QAbstractButton::clicked, this, &TExpertFunctionsForm::EffectsBitBtnClick);
  connect(CopyPasteBitBtn, &QAbstractButton::clicked, this, &TExpertFunctionsForm::CopyPasteBitBtnClick);
  // activated fires only for user choices, so this form's own setCurrentIndex calls do not
  // reselect layers.
  connect(ComboBox1, &QComboBox::activated, this, &TExpertFunctionsForm::ComboBox1Change);
  connect(ImageEnView1, &TImageEnView::LayerSelectionChange, this,
          &TExpertFunctionsForm::ImageEnView1LayerSelectionChange);
  connect(MoveRadioButton, &QAbstractButton::clicked, this, &TExpertFunctionsForm::MoveRadioButtonClick);
  connect(RotateRadioButton, &QAbstractButton::clicked, this, &TExpertFunctionsForm::RotateRadioButtonClick);
  connect(TransparencyTrackBar, &QSlider::valueChanged, this, &TExpertFunctionsForm::TransparencyTrackBarChange);
  connect(UpBitBtn, &QAbstractButton::clicked, this, &TExpertFunctionsForm::UpBitBtnClick);
  connect(DownBitBtn, &QAbstractButton::clicked, this, &TExpertFunctionsForm::DownBitBtnClick);
  connect(DeleteObjectBitBtn, &QAbstractButton::clicked, this, &TExpertFunctionsForm::DeleteObjectBitBtnClick);
  connect(LoadBackgroundImageBitBtn, &QAbstractButton::clicked, this,
          &TExpertFunctionsForm::LoadBackgroundImageBitBtnClick);

  FinishExpertFrame();
  // Cleared after FinishExpertFrame, so the intensity number stays blank until the slider first
  // changes.
  IntensyLabel->clear();
}

QString TExpertFunctionsForm::HelpAnchor() const {
  // Mode 1 is the radial mode; any other value uses the expert anchor.
  return ExpertMode == 1 ? QStringLiteral("help-radial") : QStringLiteral("help-expert");
}

ExpertVideos TExpertFunctionsForm::Videos() const {
  ExpertVideos v;
  if (ExpertMode == 1) {
    v.Video1Caption = TopLabel->text();
    v.Video1Page = ExpertVideoPage(QStringLiteral("/products/brivona/videos/radiale-effekte.html"),
                                   QStringLiteral("/products/brivonastudio/videos/radial-effects.html"));
    return v;
  }
  // In the expert mode there are two videos, captioned by the copy-paste button's text and the
  // effects group's title.
  v.Video1Caption = CopyPasteBitBtn->text();
  v.Video1Page = ExpertVideoPage(QStringLiteral("/products/brivona/videos/kopieren-einfuegen-maske.html"),
                                 QStringLiteral("/products/brivonastudio/videos/copy-paste-mask.html"));
  v.Video2Caption = EffectsGroupBox->title();
  v.Video2Page = ExpertVideoPage(QStringLiteral("/products/brivona/videos/experten-effekte.html"),
                                 QStringLiteral("/products/brivonastudio/videos/expert-effects.html"));
  return v;
}

// ---------------------------------------------------------------------------------------------
// Showing and activation

void TExpertFunctionsForm::ResetToolPanels() {
  // Hides everything that belongs to a current object or to the magic wand, so the panel looks as
  // it does with no pasted objects.
  MagicWandPanel->hide();
  DoObjectsGroupBox->hide();
  UpBitBtn->hide();
  DownBitBtn->hide();
  Deleteobject1->setVisible(false);
  LoadBackgroundImageBitBtn->hide();
  ResetRadialPanels();
}

void TExpertFunctionsForm::ToolShow() {
  while (ComboBox1->count() > 1) ComboBox1->removeItem(ComboBox1->count() - 1);
  if (ComboBox1->count() == 0) ComboBox1->addItem(QString());
  ComboBox1->setItemText(0, PickLanguageText(QStringLiteral("Hintergrund"), QStringLiteral("Background"),
                                             QStringLiteral("Fondo"), QStringLiteral("Sfondo"),
                                             QStringLiteral("Arrière-plan")));
  // The objects and effects groups appear only in mode 0.
  ObjectsGroupBox->setVisible(ExpertMode == 0);
  EffectsGroupBox->setVisible(ExpertMode == 0);
  DoObjectsGroupBox->hide();
  ShowRadialMode();
  // The tool texts: menu captions, hints and the mode line.
  Ellipse1->setText(Ids(16));
  FreeHand1->setText(Ids(18));
  Rectangle1->setText(Ids(14));
  MagicWand1->setText(Ids(20));
  EllipseShape->setToolTip(Ids(16));
  PolygonShape->setToolTip(Ids(18));
  RectangleShape->setToolTip(Ids(14));
  MagicWandShape->setToolTip(Ids(20));
  FeatherBitBtn->setToolTip(Ids(22));
  InvertMaskBitBtn->setToolTip(Ids(23));
  RemoveMaksBitBtn->setToolTip(Ids(24));
  LoadBackgroundImageBitBtn->setToolTip(Ids(25));
  UpBitBtn->setToolTip(Ids(29));
  DownBitBtn->setToolTip(Ids(30));
  // -1 means no tool is remembered; PressToolOfCode then checks nothing.
  lastTool_ = -1;
  ResetToolPanels();
}

void TExpertFunctionsForm::ToolActivate() {
  // Each activation starts with the ellipse tool and the background chosen in the list.
  UseEllipseTool();
  ResetToolPanels();
  ComboBox1->setCurrentIndex(0);
}

void TExpertFunctionsForm::UseEllipseTool() {
  ImageEnView1->SetMouseInteract(MouseInteract::miSelectCircle);
  // The mode line joins the general caption and the tool's name with ": ".
  ShowMode(Ids(8) + QStringLiteral(": ") + Ids(16));
  EllipseShape->setChecked(true);
}

// ---------------------------------------------------------------------------------------------
// Selection tools and the mask

QString TExpertFunctionsForm::ToolText(const QToolButton* button) const {
  if (button == RectangleShape) return Ids(14);
  if (button == PolygonShape) return Ids(18);
  if (button == MagicWandShape) return Ids(20);
  // Any other button, including the hidden one and null, falls back to the ellipse text.
  return Ids(16);
}

int TExpertFunctionsForm::ToolCode(const QToolButton* button) const {
  // Codes 1..4 are this form's own numbering, kept in lastTool_; the hidden button and null give
  // -1.
  if (button == EllipseShape) return 1;
  if (button == PolygonShape) return 2;
  if (button == RectangleShape) return 3;
  if (button == MagicWandShape) return 4;
  return -1;
}

void TExpertFunctionsForm::PressToolOfCode(int code) {
  // A code of -1 matches no button and leaves the group as it is.
  for (QToolButton* b : {EllipseShape, PolygonShape, RectangleShape, MagicWandShape})
    if (ToolCode(b) == code) b->setChecked(true);
}

void TExpertFunctionsForm::RectangleShapeClick() {
  // A tool change hides the progress bar and the wand panel; the wand panel comes back below only
  // for the wand.
  ProgressBar2->hide();
  MagicWandPanel->hide();
  auto* pressed = qobject_cast<QToolButton*>(ShapeGroup->checkedButton());
  MouseInteract kind = MouseInteract::None;
  if (pressed == RectangleShape) kind = MouseInteract::miSelect;
  else if (pressed == EllipseShape) kind = MouseInteract::miSelectCircle;
  else if (pressed == PolygonShape) kind = MouseInteract::miSelectPolygon;
  else if (pressed == MagicWandShape) kind = MouseInteract::miSelectMagicWand;
  // With the hidden button checked, or none, no selection mode applies and the view is left
  // unchanged.
  if (kind == MouseInteract::None) return;
  ImageEnView1->SetMouseInteract(kind);
  ShowMode(Ids(8) + QStringLiteral(": ") + ToolText(pressed));
  MagicWandPanel->setVisible(pressed == MagicWandShape);
  // Every selection tool returns to layer 0 and its list entry.
  ImageEnView1->SetCurrentLayer(0);
  ComboBox1->setCurrentIndex(0);
}

void TExpertFunctionsForm::SelIntensityChange() {
  IntensyLabel->setText(QString::number(SelIntensity->value()));
  // The view gets each change at once; SetSelIntensity also arrives here through valueChanged.
  ImageEnView1->SetSelectionIntensity(SelIntensity->value());
}

// No signal is sent when the value is already equal, for example 255 twice in a row.
void TExpertFunctionsForm::SetSelIntensity(int value) { SelIntensity->setValue(value); }

bool TExpertFunctionsForm::NeedSelection(int ids) {
  // When the selection spans no area, shows the message for the given text id and returns false.
  if (ImageEnView1->SelectionSpansArea()) return true;
  ShowMessage(MessageText(Ids(ids)), this);
  return false;
}

void TExpertFunctionsForm::FeatherBitBtnClick() {
  if (!NeedSelection(9)) return;
  RunStep([this] { ImageEnView1->FeatherSelection(UpDown1->value()); });
}

void TExpertFunctionsForm::InvertMaskBitBtnClick() {
  if (!NeedSelection(9)) return;
  ProgressBar2->hide();
  ImageEnView1->InvertSelection();
}

void TExpertFunctionsForm::RemoveMaksBitBtnClick() {
  if (!NeedSelection(9)) return;
  ImageEnView1->ClearSelection();
}

// ---------------------------------------------------------------------------------------------
// Effects

void TExpertFunctionsForm::BlurBitBtnClick() {
  ProgressBar2->show();
  RunStep([this] { ImageEnView1->Proc().Blur(3); });
}

void TExpertFunctionsForm::SWBitBtnClick() {
  ProgressBar2->show();
  RunStep([this] {
    SetSelIntensity(255);
    // Offsets only the saturation component, by -100; hue and value stay unchanged.
    ImageEnView1->Proc().OffsetHSV(0, -100, 0);
  });
}

void TExpertFunctionsForm::DeleteBitBtnClick() {
  ProgressBar2->show();
  RunStep([this] {
    SetSelIntensity(255);
    // Delete fills the selection with white (0xFFFFFF).
    ImageEnView1->Proc().Fill(TColor(0xFFFFFFu));
  });
}

void TExpertFunctionsForm::FillColorBitBtnClick() {
  ProgressBar2->show();
  // Checked before the dialog, so no colour is asked for when nothing can be filled.
  if (Busy() || !ImageEnView1->HasBitmap()) return;
  SetSelIntensity(255);
  // A cancelled dialog fills with the colour chosen before (black the first time).
  if (const std::optional<QColor> chosen = ChooseColor ? ChooseColor(fillColour_) : std::nullopt) fillColour_ = *chosen;
  RunStep([this] { ImageEnView1->Proc().Fill(FromQColor(fillColour_)); });
}

void TExpertFunctionsForm::ColorSplashBitBtnClick() {
  if (!NeedSelection(10)) return;
  ProgressBar2->show();
  RunStep([this] {
    // Colour splash: inverting makes the outside of the user's selection the target, and the
    // second invert gives the user back the selection they made.
    ImageEnView1->InvertSelection();
    SetSelIntensity(255);
    ImageEnView1->Proc().OffsetHSV(0, -100, 0);
    ImageEnView1->InvertSelection();
  });
}

void TExpertFunctionsForm::ColorSplash2BitBtnClick() {
  if (!NeedSelection(10)) return;
  ProgressBar2->show();
  RunStep([this] {
    ImageEnView1->InvertSelection();
    // The intensity first: raising it after feathering would harden the soft transition again.
    SetSelIntensity(255);
    // A feather of 5 softens the border between the grey and the coloured parts.
    ImageEnView1->FeatherSelection(5);
    ImageEnView1->Proc().OffsetHSV(0, -100, 0);
    ImageEnView1->InvertSelection();
  });
}

void TExpertFunctionsForm::NegativeBitBtnClick() {
  ProgressBar2->show();
  RunStep([this] { ImageEnView1->Proc().Negative(); });
}

void TExpertFunctionsForm::EffectsBitBtnClick() {
  ProgressBar2->show();
  ImageEnView1->Proc().PreviewsParams = PreviewsParam::prppDefaultLockPreview;
  // The bar is hidden at once when RunStep reports no run; after a run it is hidden only if it
  // ended above 90.
  if (!RunStep([this] { ImageEnView1->Proc().ShowPreviews(); })) ProgressBar2->hide();
  if (ProgressBar2->value() > 90) ProgressBar2->hide();
}

// ---------------------------------------------------------------------------------------------
// Objects

void TExpertFunctionsForm::CopyPasteBitBtnClick() {
  if (Busy()) return;
  if (!NeedSelection(11)) return;
  const int index = ImageEnView1->CopySelectionToLayer();
  // A negative index means no layer was made, and nothing else changes.
  if (index < 0) return;
  ImageEnView1->MoveLayers(100, 100, true);
  ImageEnView1->SetMouseInteract(MouseInteract::miMoveLayers | MouseInteract::miResizeLayers);
  ImageEnView1->update();
  ShowMode(Ids(8) + QStringLiteral(": ") + Ids(13));
  // Remembers the tool used before the paste, then checks the hidden button so no tool stays
  // pressed while objects are moved.
  lastTool_ = ToolCode(qobject_cast<QToolButton*>(ShapeGroup->checkedButton()));
  DummySpeedButton->setChecked(true);
  DoObjectsGroupBox->show();
  Deleteobject1->setVisible(true);
  LoadBackgroundImageBitBtn->show();
  // The entry is the object caption plus the layer index (index 2 gives the caption, a space and
  // "2"); it is appended and selected.
  ComboBox1->addItem(Ids(54) + QLatin1Char(' ') + QString::number(index));
  ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
  // Up and down appear only from the second object on (index 2), when there is something to
  // reorder.
  if (index > 1) {
    UpBitBtn->show();
    DownBitBtn->show();
  }
  ShowInfo(Ids(28));
  EnableSave();
}

void TExpertFunctionsForm::ComboBox1Change() {
  // Selects exactly the chosen layer: all layers are deselected first, then the list index is used
  // as the layer index.
  ImageEnView1->DeselectAllLayers();
  ImageEnView1->SetMouseInteract(MouseInteract::miMoveLayers | MouseInteract::miResizeLayers);
  ImageEnView1->SetCurrentLayer(ComboBox1->currentIndex());
  ImageEnView1->SelectLayer(ComboBox1->currentIndex(), true);
  ImageEnView1->update();
}

void TExpertFunctionsForm::ImageEnView1LayerSelectionChange() {
  if (MoveRadioButton->isChecked())
    ImageEnView1->AddMouseInteract(MouseInteract::miMoveLayers | MouseInteract::miResizeLayers);
  if (RotateRadioButton->isChecked()) ImageEnView1->AddMouseInteract(MouseInteract::miRotateLayers);
  const int current = ImageEnView1->LayersCurrent();
  // The list follows the current layer when it has an entry at that index.
  if (current < ComboBox1->count()) ComboBox1->setCurrentIndex(current);
  // Back on the background, the tool from before the paste is pressed and applied again; with
  // lastTool_ at -1 the group's current check decides.
  if (current == 0) {
    PressToolOfCode(lastTool_);
    ShowInfo(Ids(78));
    RectangleShapeClick();
  }
}

void TExpertFunctionsForm::MoveRadioButtonClick() {
  ImageEnView1->AddMouseInteract(MouseInteract::miMoveLayers | MouseInteract::miResizeLayers);
}

void TExpertFunctionsForm::RotateRadioButtonClick() {
  ImageEnView1->AddMouseInteract(MouseInteract::miRotateLayers);
}

void TExpertFunctionsForm::TransparencyTrackBarChange() {
  // Applies to the current layer, which may be the background (0).
  ImageEnView1->SetLayerTransparency(ImageEnView1->LayersCurrent(), TransparencyTrackBar->value());
  ImageEnView1->update();
}

void TExpertFunctionsForm::UpBitBtnClick() {
  // Up is refused on the background; down also needs an index above 1, so object 1 never goes
  // below the background.
  if (ImageEnView1->LayersCurrent() != 0) ImageEnView1->ChangeLayerOrder(true);
}

void TExpertFunctionsForm::DownBitBtnClick() {
  if (ImageEnView1->LayersCurrent() > 1) ImageEnView1->ChangeLayerOrder(false);
}

void TExpertFunctionsForm::DeleteObjectBitBtnClick() {
  if (Busy()) return;
  // Layer 0 is the background and is never deleted; a message is shown instead.
  if (ImageEnView1->LayersCurrent() == 0) {
    ShowMessage(MessageText(Ids(27)), this);
    return;
  }
  // The current object goes even when the mouse or the list left it unselected.
  ImageEnView1->SelectLayer(ImageEnView1->LayersCurrent(), true);
  ImageEnView1->RemoveSelectedLayers();
  // Removes the last object entry but keeps the background entry at index 0, then selects the new
  // last entry.
  if (ComboBox1->count() > 1) {
    ComboBox1->removeItem(ComboBox1->count() - 1);
    ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
  }
  // Only the background is left: the object controls are hidden and the ellipse tool is restored.
  if (ImageEnView1->LayersCount() == 1) {
    DoObjectsGroupBox->hide();
    Deleteobject1->setVisible(false);
    LoadBackgroundImageBitBtn->hide();
    UseEllipseTool();
  }
  // Fewer than two objects remain, so there is nothing to reorder.
  if (ImageEnView1->LayersCount() < 3) {
    UpBitBtn->hide();
    DownBitBtn->hide();
  }
}

void TExpertFunctionsForm::LoadBackgroundImageBitBtnClick() {
  if (Busy()) return;
  // Layer 0 is made current before the dialog opens.
  ImageEnView1->SetCurrentLayer(0);
  const QString file = ImageEnView1->IO().ExecuteOpenDialog(StartFolder);
  // Cancelled: the objects stay on the picture they are on.
  if (file.isEmpty()) return;
  // Remembered even when loading then fails.
  lastPicture_ = file;
  if (!ImageEnView1->IO().LoadFromFile(file)) {
    // The message gives the failure reason, with the file path on a second line.
    ShowMessage(ReasonText(ImageEnView1->IO().LastFailure()) + QLatin1Char('\n') + file, this);
    return;
  }
  // The next dialog opens in the loaded file's folder, with a trailing slash.
  StartFolder = QFileInfo(file).absolutePath() + QLatin1Char('/');
  ImageEnView1->update();
}

bool TExpertFunctionsForm::eventFilter(QObject* watched, QEvent* e) {
  RadialHoverEvent(watched, e);  // only watches: the event goes on
  if (watched == ImageEnView1 && e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste)) {
      CopyPasteBitBtnClick();
      // Returning true consumes the key, so the view does not handle copy or paste itself.
      return true;
    }
    if (key->key() == Qt::Key_Delete) {
      // The key always runs the delete command (its button never goes invisible itself).
      DeleteObjectBitBtnClick();
      return true;
    }
  }
  return TExpertFrame::eventFilter(watched, e);
}
