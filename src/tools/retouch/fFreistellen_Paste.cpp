/*
 * Runs the cut-out wizard's second window, where the painted cut-out is keyed out and placed on a
 * background. The view's layer 0 holds the background and layer 1 the object, while object_ keeps
 * the untouched cut-out. Every key run, reset and placement first copies object_ back into layer 1
 * through CopyObjectIntoLayer. Changes to the key controls restart a 125 ms single-shot timer, so
 * a burst of changes costs one RemoveChromaKey run. OK merges both layers into ResultFileName;
 * "back" remembers the placement on a user background and closes with 3.
 */
#include "tools/retouch/fFreistellen_Paste.h"

#include "tools/retouch/CutOutSamples.h"

#include "app/AppContext.h"
#include "app/ReasonTexts.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/LeadPicture.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/ImageEnIO.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/retouch/CutOutPlacing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <cmath>

TFreistellen_PasteForm* Freistellen_PasteForm() { return LongLivedForm<TFreistellen_PasteForm>(); }

namespace {

// Blink colours of the sample preview: the text colour and panel background while
// PreviewLabelTimer's phase is on. kPanelGrey is also the mode panel's background.
constexpr TColor kPreviewGreen{0x008000u};
constexpr TColor kPanelGrey{0xEAEAEAu};
constexpr int kTop = 40;  // the panel's controls begin below the headline

// Gives the widget a filled window background in the colour; without autofill the palette colour
// is not painted.
void SetGround(QWidget* w, TColor colour) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, ToQColor(colour));
  w->setPalette(pal);
}

void SetTextColour(QLabel* label, TColor colour) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, ToQColor(colour));
  label->setPalette(pal);
}

QString UnableToOpenDirectory() { return QStringLiteral("Unable to open directory!"); }

// Message for a failed read: the localized headline, the file, and the reason on a third line only
// when one is given.
QString CannotRead(const QString& file, const QString& why) {
  return PickLanguageText(QStringLiteral("Das Bild kann nicht gelesen werden:"),
                          QStringLiteral("The picture cannot be read:"),
                          QStringLiteral("No se puede leer la imagen:"),
                          QStringLiteral("Impossibile leggere l'immagine:"),
                          QStringLiteral("Impossible de lire l'image :")) +
         QLatin1Char('\n') + file + (why.isEmpty() ? QString() : QLatin1Char('\n') + why);
}

// Reads a picture file by its content; false with a message already shown.
bool ReadPicture(const QString& file, QImage& into, QWidget* parent) {
  LeadPicture picture;
  // An empty name, a failed load or a load without a bitmap all show the message and leave into
  // unchanged.
  if (file.isEmpty() || picture.Load(file, 0, 1, -1) != LeadStatus::SUCCESS || !picture.HasBitmap()) {
    ShowMessage(CannotRead(file, ReasonText(picture.LastFailure())), parent);
    return false;
  }
  // Always returned as 32-bit ARGB, whatever format the file held.
  into = picture.Bitmap().convertToFormat(QImage::Format_ARGB32);
  return true;
}

}  // namespace

QString TFreistellen_PasteForm::SampleBackgroundFile() {
  // ProgramDir is joined without a separator, so it must end in one.
  return AppContext().ProgramDir + QStringLiteral("mdist_expert/testbild.jpg");
}

TFreistellen_PasteForm::TFreistellen_PasteForm() : TExpertFrame(QStringLiteral("fFreistellen_Paste")) {
  // Panel1 is just another name for the frame's effects panel.
  Panel1 = EffectsPanel;
  VideosBitBtn->hide();
  HelpBitBtn->hide();
  ImageEnView1->setMouseTracking(true);

  // --- the key ---
  lblTolerance = NewComponent<QLabel>(Panel1, "lblTolerance", 8, kTop, 224, 16);
  // Tolerance in thousandths: ApplyChromaKey divides by 1000, so the range 1 to 1000 gives 0.001
  // to 1.0 and the start value 750 gives 0.75.
  trkTolerance = HorizontalTrackBar(Panel1, "trkTolerance", 8, kTop + 16, 224, 1, 1000);
  trkTolerance->setValue(750);
  lblSaturation = NewComponent<QLabel>(Panel1, "lblSaturation", 8, kTop + 44, 224, 16);
  trkSaturation = HorizontalTrackBar(Panel1, "trkSaturation", 8, kTop + 60, 224, 0, 99);
  trkSaturation->setValue(30);
  lblEdgeFeather = NewComponent<QLabel>(Panel1, "lblEdgeFeather", 8, kTop + 94, 120, 18);
  updEdgeFeather = NewComponent<QSpinBox>(Panel1, "updEdgeFeather", 132, kTop + 92, 56, 22);
  updEdgeFeather->setRange(0, 8);
  updEdgeFeather->setValue(2);
  // Names the spin box's inner line edit edtEdgeFeather, if the spin box has one.
  if (QLineEdit* edit = updEdgeFeather->findChild<QLineEdit*>()) edit->setObjectName(QStringLiteral("edtEdgeFeather"));
  cmbHueReduction = NewComponent<QComboBox>(Panel1, "cmbHueReduction", 132, kTop + 92, 96, 22);
  cmbHueReduction->hide();
  chkRemoveNoise = NewComponent<QCheckBox>(Panel1, "chkRemoveNoise", 8, kTop + 118, 224, 20);
  lblKeyColor = NewComponent<QLabel>(Panel1, "lblKeyColor", 8, kTop + 148, 60, 16);
  pnlKeyColor = NewComponent<QFrame>(Panel1, "pnlKeyColor", 68, kTop + 142, 44, 28);
  pnlKeyColor->setFrameShape(QFrame::Box);
  btnReset = NewComponent<TBitBtnNew>(Panel1, "btnReset", 120, kTop + 142, 112, 28);

  // --- the mouse ---
  rdbSetBackground = NewComponent<QRadioButton>(Panel1, "rdbSetBackground", 8, kTop + 176, 224, 20);
  cmbSetBackground = NewComponent<QComboBox>(Panel1, "cmbSetBackground", 24, kTop + 198, 208, 24);
  rdbMoveForeground = NewComponent<QRadioButton>(Panel1, "rdbMoveForeground", 8, kTop + 226, 224, 20);
  RotateRadioButton = NewComponent<QRadioButton>(Panel1, "RotateRadioButton", 8, kTop + 248, 224, 20);
  rdbMoveForeground->setChecked(true);

  // --- how to ---
  InfoAdvPanel = NewComponent<QFrame>(Panel1, "InfoAdvPanel", 8, kTop + 274, 224, 152);
  InfoAdvPanel->setFrameShape(QFrame::StyledPanel);
  SetGround(InfoAdvPanel, clWhite);
  InfoCaptionLabel = NewComponent<QLabel>(InfoAdvPanel, "InfoCaptionLabel", 6, 4, 212, 16);
  SetBold(InfoCaptionLabel);
  memInfo = NewComponent<QLabel>(InfoAdvPanel, "memInfo", 6, 22, 212, 128);
  memInfo->setWordWrap(true);
  memInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ProgressBar1 = NewComponent<QProgressBar>(InfoAdvPanel, "ProgressBar1", 6, 136, 212, 12);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->hide();

  // --- backgrounds and objects ---
  LoadOwnBackgroundBitBtn = NewComponent<TBitBtnNew>(Panel1, "LoadOwnBackgroundBitBtn", 8, kTop + 432, 224, 28);
  GroupBox1 = NewComponent<QGroupBox>(Panel1, "GroupBox1", 8, kTop + 464, 224, 144);
  BackgroundsLabel = NewComponent<QLabel>(GroupBox1, "BackgroundsLabel", 6, 20, 86, 16);
  OpenBackgroundBitBtn = NewComponent<TBitBtnNew>(GroupBox1, "OpenBackgroundBitBtn", 92, 18, 18, 20);
  ForegroundsLabel = NewComponent<QLabel>(GroupBox1, "ForegroundsLabel", 114, 20, 86, 16);
  OpenForegroundBitBtn = NewComponent<TBitBtnNew>(GroupBox1, "OpenForegroundBitBtn", 200, 18, 18, 20);
  lbxBackgrounds = NewComponent<QListWidget>(GroupBox1, "lbxBackgrounds", 6, 40, 104, 98);
  lbxForegrounds = NewComponent<QListWidget>(GroupBox1, "lbxForegrounds", 114, 40, 104, 98);

  // Shares the place of the own-background button and GroupBox1; ToolActivate sizes it to cover
  // both exactly.
  PreviewAdvPanel = NewComponent<QFrame>(Panel1, "PreviewAdvPanel", 8, kTop + 432, 224, 176);
  PreviewAdvPanel->setFrameShape(QFrame::StyledPanel);
  SetGround(PreviewAdvPanel, clWhite);
  PreviewCaptionLabel = NewComponent<QLabel>(PreviewAdvPanel, "PreviewCaptionLabel", 6, 4, 212, 16);
  SetBold(PreviewCaptionLabel);
  PreviewQuestionLabel = NewComponent<QLabel>(PreviewAdvPanel, "PreviewQuestionLabel", 6, 22, 212, 44);
  PreviewQuestionLabel->setWordWrap(true);
  ImageEnView2 = NewComponent<TImageEnView>(PreviewAdvPanel, "ImageEnView2", 6, 68, 212, 72);
  ImageEnView2->SetBackColor(clWhite);
  YesBitBtn = NewComponent<TBitBtnNew>(PreviewAdvPanel, "YesBitBtn", 6, 144, 102, 26);
  NoBitBtn = NewComponent<TBitBtnNew>(PreviewAdvPanel, "NoBitBtn", 116, 144, 102, 26);
  PreviewAdvPanel->hide();

  // --- colours and back ---
  AdjustColorBitBtn = NewComponent<TBitBtnNew>(Panel1, "AdjustColorBitBtn", 8, kTop + 614, 112, 28);
  UndoBitBtn->setGeometry(124, kTop + 614, 108, 28);
  ZurueckBitBtn = NewComponent<TBitBtnNew>(Panel1, "ZurueckBitBtn", 8, kTop + 646, 224, 28);

  tmrUpdateChromaKey = new QTimer(this);
  tmrUpdateChromaKey->setObjectName(QStringLiteral("tmrUpdateChromaKey"));
  // Single-shot and restarted by each ScheduleChromaKey, so changes less than 125 ms apart end in
  // one key run.
  tmrUpdateChromaKey->setInterval(125);
  tmrUpdateChromaKey->setSingleShot(true);
  PreviewLabelTimer = new QTimer(this);
  PreviewLabelTimer->setObjectName(QStringLiteral("PreviewLabelTimer"));
  // Repeats every 500 ms while the preview question is shown, flipping its blink phase each time.
  PreviewLabelTimer->setInterval(500);

  connect(tmrUpdateChromaKey, &QTimer::timeout, this, &TFreistellen_PasteForm::tmrUpdateChromaKeyTimer);
  connect(PreviewLabelTimer, &QTimer::timeout, this, &TFreistellen_PasteForm::PreviewLabelTimerTimer);
  connect(trkTolerance, &QSlider::valueChanged, this, &TFreistellen_PasteForm::trkToleranceChange);
  connect(trkSaturation, &QSlider::valueChanged, this, &TFreistellen_PasteForm::KeySettingsChange);
  connect(updEdgeFeather, &QSpinBox::valueChanged, this, &TFreistellen_PasteForm::KeySettingsChange);
  connect(cmbHueReduction, &QComboBox::currentIndexChanged, this, &TFreistellen_PasteForm::KeySettingsChange);
  connect(chkRemoveNoise, &QCheckBox::toggled, this, &TFreistellen_PasteForm::KeySettingsChange);
  connect(btnReset, &QAbstractButton::clicked, this, &TFreistellen_PasteForm::btnResetClick);
  for (QRadioButton* r : {rdbSetBackground, rdbMoveForeground, RotateRadioButton})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) CursorControlChange();
    });
  // activated fires only for user picks, not for setCurrentIndex in showEvent.
  connect(cmbSetBackground, &QComboBox::activated, this, &TFreistellen_PasteForm::CursorControlChange);
  connect(lbxBackgrounds, &QListWidget::itemClicked, this, &TFreistellen_PasteForm::lbxBackgroundsClick);
  connect(lbxForegrounds, &QListWidget::itemClicked, this, &TFreistellen_PasteForm::lbxForegroundsClick);
  connect(YesBitBtn, &QAbstractButton::clicked, this, &TFreistellen_PasteForm::YesBitBtnClick);
  connect(NoBitBtn, &QAbstractButton::clicked, this, &TFreistellen_PasteForm::NoBitBtnClick);
  connect(LoadOwnBackgroundBitBtn, &QAbstractButton::clicked, this,
          &TFreistellen_PasteForm::LoadOwnBackgroundBitBtnClick);
  connect(OpenBackgroundBitBtn, &QAbstractButton::clicked, this, &TFreistellen_PasteForm::OpenBackgroundBitBtnClick);
  connect(OpenForegroundBitBtn, &QAbstractButton::clicked, this, &TFreistellen_PasteForm::OpenForegroundBitBtnClick);
  connect(AdjustColorBitBtn, &QAbstractButton::clicked, this, &TFreistellen_PasteForm::AdjustColorBitBtnClick);
  disconnect(UndoBitBtn, &QAbstractButton::clicked, this, &TExpertFrame::UndoBitBtnClick);
  connect(UndoBitBtn, &QAbstractButton::clicked, this, &TFreistellen_PasteForm::UndoClick);
  // Shown while a colour adjustment can be undone (the ring keeps the last ten).
  connect(ImageEnView1, &TImageEnView::UndoChange, UndoBitBtn, [this](int steps) { UndoBitBtn->setVisible(steps > 0); });
  connect(ZurueckBitBtn, &QAbstractButton::clicked, this, &TFreistellen_PasteForm::ZurueckBitBtnClick);
  // The progress of a key run goes to the information panel's bar, not to the frame's.
  disconnect(ImageEnView1, &TImageEnView::Progress, this, &TExpertFrame::ImageEnView1Progress);
  connect(ImageEnView1, &TImageEnView::Progress, this, &TFreistellen_PasteForm::ViewProgress);
  // Presses reach ViewMouseDown in view coordinates; any mouse move over the view closes the
  // sample preview.
  connect(ImageEnView1, &TLEADImage::MouseDown, this,
          [this](Qt::MouseButton, int x, int y) { ViewMouseDown(x, y); });
  connect(ImageEnView1, &TLEADImage::MouseMove, this, [this] {
    if (PreviewAdvPanel->isVisible()) HidePreview();
  });
  connect(ImageEnView1, &TImageEnView::SelectionChange, this, &TFreistellen_PasteForm::ViewSelectionChange);

  FinishExpertFrame();
}

void TFreistellen_PasteForm::ResetRememberedObject() {
  // Forgets the own background and its remembered placement, so the next ToolShow loads the sample
  // background.
  OwnBackgroundFile.clear();
  ObjectKind = kNoOwnBackground;
  RememberedPlacement = Placement();
}

ExpertVideos TFreistellen_PasteForm::Videos() const { return {}; }

// ---------------------------------------------------------------------------------------------
// Showing

void TFreistellen_PasteForm::ToolShow() {
  LanguageDispatcher& texts = LanguageDispatcher::Instance();
  auto text = [&](const QString& key) { return texts.Text(TextTableName(), key); };
  ShowMode(text(QStringLiteral("ModePanel.Caption")));
  askBeforeReplacing_ = true;
  UndoBitBtn->hide();
  {
    // Both lists are refilled in the current language under blockers, so neither a key run nor a
    // mouse-mode change fires.
    const QSignalBlocker a(cmbHueReduction), b(cmbSetBackground);
    cmbHueReduction->clear();
    cmbHueReduction->addItems({text(QStringLiteral("cmbHueReduction.Item0")), QStringLiteral("1 (Min)"),
                               QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                               QStringLiteral("5 (Max)")});
    cmbSetBackground->clear();
    cmbSetBackground->addItems(
        {text(QStringLiteral("cmbSetBackground.Item0")), text(QStringLiteral("cmbSetBackground.Item1"))});
  }
  QStringList lines;
  // The six texts memInfo.Item0 to memInfo.Item5 become one text, one per line.
  for (int i = 0; i < 6; ++i) lines << text(QStringLiteral("memInfo.Item%1").arg(i));
  memInfo->setText(lines.join(QLatin1Char('\n')));
  ResetKeyControls();
  HidePreview();
  tmrUpdateChromaKey->stop();
  // There is no object until showEvent's LoadCutOut reads the file.
  object_ = QImage();
  // A new settings folder starts with the samples that lie beside the program.
  if (!AppContext().ProgramDir.isEmpty()) {
    ProvideSampleFolder(AppContext().ProgramDir + QStringLiteral("backgrounds/"), AppContext().BackgroundsFolder);
    ProvideSampleFolder(AppContext().ProgramDir + QStringLiteral("foregrounds/"), AppContext().ForegroundsFolder);
  }
  FillList(lbxBackgrounds, AppContext().BackgroundsFolder);
  FillList(lbxForegrounds, AppContext().ForegroundsFolder);

  // The frame loads the background as the picture.
  if (!OwnBackgroundFile.isEmpty()) {
    ObjectKind = kUserBackground;
    SourceFileName = OwnBackgroundFile;
  } else {
    ObjectKind = kNoOwnBackground;
    SourceFileName = SampleBackgroundFile();
  }
}

void TFreistellen_PasteForm::showEvent(QShowEvent* e) {
  TExpertFrame::showEvent(e);
  ImageEnView1->Proc().SetUndoLimit(10);
  // The background's size as the frame loaded it, or an empty size when the view holds no picture.
  backgroundSize_ = ImageEnView1->HasBitmap() ? ImageEnView1->Bitmap().size() : QSize();
  LoadCutOut();
  if (lbxBackgrounds->count() > 0) lbxBackgrounds->setCurrentRow(0);
  if (lbxForegrounds->count() > 0) lbxForegrounds->setCurrentRow(0);

  const int scale = AppContext().ScalePercent;
  // At 100 % the lists and their open buttons use 8 points; at other scales they use 6 points
  // times the scale, e.g. 9 at 150 %, and never less than 1.
  const int points = scale == 100 ? 8 : int(std::nearbyint(scale * 6 / 100.0));
  for (QWidget* w : std::initializer_list<QWidget*>{lbxBackgrounds, lbxForegrounds, OpenBackgroundBitBtn,
                                                    OpenForegroundBitBtn}) {
    QFont f = w->font();
    f.setPointSize(std::max(1, points));
    w->setFont(f);
  }
  {
    // The six method lines fit their panel a point smaller than the form's type.
    QFont f = font();
    // Never below 6 points.
    f.setPointSizeF(std::max(6.0, f.pointSizeF() - 1));
    memInfo->setFont(f);
  }
  if (CurrentDialogFrameValues().BigFont) {
    QFont f = PreviewAdvPanel->font();
    f.setPointSize(10);
    f.setBold(true);
    PreviewAdvPanel->setFont(f);
  }
  SetGround(ModePanel, kPanelGrey);
  {
    const QSignalBlocker block(cmbSetBackground);
    // The mouse starts in move-and-resize mode; the blocker keeps the set-background list from
    // firing.
    cmbSetBackground->setCurrentIndex(0);
  }
  rdbMoveForeground->setChecked(true);
  CursorControlChange();
  FitOrActualSize();
}

void TFreistellen_PasteForm::ToolActivate() {
  // adjusted moves only the top edge, up by the button's distance above GroupBox1 (32 pixels at
  // design size). The preview then covers the button and the group box: 32 + 144 = 176, the height
  // it was built with.
  PreviewAdvPanel->setGeometry(GroupBox1->geometry().adjusted(0, LoadOwnBackgroundBitBtn->y() - GroupBox1->y(), 0, 0));
  PreviewAdvPanel->raise();
  FitOrActualSize();
  UndoBitBtn->setVisible(AdjustmentCount() > 0);
  // Saving is enabled only when a source is loaded and an object exists.
  if (SourceLoaded() && !object_.isNull()) EnableSave();
}

void TFreistellen_PasteForm::FillList(QListWidget* list, const QString& folder) {
  list->clear();
  if (folder.isEmpty()) return;
  // Files only, sorted by name with case ignored. The list shows bare names and the click handlers
  // join them to the folder, so the folder must end in a separator.
  const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& f : files) list->addItem(f.fileName());
}

void TFreistellen_PasteForm::ResetKeyControls() {
  {
    // Blocked so that resetting the four controls schedules no key run; the labels are then
    // written directly.
    const QSignalBlocker a(trkSaturation), b(updEdgeFeather), c(cmbHueReduction), d(chkRemoveNoise);
    trkSaturation->setValue(30);
    updEdgeFeather->setValue(2);
    cmbHueReduction->setCurrentIndex(0);
    chkRemoveNoise->setChecked(false);
  }
  lblSaturation->setText(Ids(11) + QStringLiteral(" (%1)").arg(trkSaturation->value()));
  lblTolerance->setText(Ids(9) + QStringLiteral(" (%1)").arg(trkTolerance->value()));
}

void TFreistellen_PasteForm::LoadCutOut() {
  // If the cut-out cannot be read, object_ stays empty and every later handler that needs the
  // object returns early.
  if (!ReadPicture(CutOutFileName, object_, this)) {
    object_ = QImage();
    return;
  }
  CopyObjectIntoLayer();
  // The background is resized to suit the object only when no own background is set.
  PlaceObject(OwnBackgroundFile.isEmpty());
  ImageEnView1->ClearSelection();
  // btnResetClick estimates the key colour and tolerance; the tolerance bar is then set to 750
  // whatever the estimate was.
  btnResetClick();
  SetToleranceBar(750);
}

void TFreistellen_PasteForm::CopyObjectIntoLayer() {
  if (object_.isNull()) return;
  // Layer 1 is added on the first call and replaced afterwards. Either way it ends up holding the
  // untouched object, which drops any key or colour adjustment on it.
  if (ImageEnView1->LayersCount() < 2) {
    ImageEnView1->AddLayer(object_, QPointF(0, 0));
  } else {
    ImageEnView1->SetLayerBitmap(1, object_);
  }
}

void TFreistellen_PasteForm::PlaceObject(bool sizeBackground) {
  if (object_.isNull() || !ImageEnView1->HasBitmap()) return;
  CopyObjectIntoLayer();
  const QSize size = object_.size();
  ImageLayer& layer = ImageEnView1->Layer(1);
  // Starts from the object's own size, unrotated, at the top-left corner.
  layer.Size = QSizeF(size);
  layer.Rotate = 0;
  layer.Pos = QPointF(0, 0);
  if (sizeBackground) {
    // SizeBackgroundForObject gives the new background size and the object's position on it. If
    // the resize fails, the old background and the top-left position stay.
    const BackgroundPlacement p = SizeBackgroundForObject(ImageEnView1->Bitmap().size(), size);
    const QImage sized = ResizeImage(ImageEnView1->Bitmap(), p.Background.width(), p.Background.height(),
                                     ResizeFlag::Bicubic);
    if (!sized.isNull()) {
      ImageEnView1->SetLayerBitmap(0, sized);
      backgroundSize_ = sized.size();
      layer.Pos = QPointF(p.Object);
    }
  }
  // A placement remembered on "back" is restored only on a user background, and only when both its
  // width and height are non-zero.
  if (ObjectKind == kUserBackground && RememberedPlacement.Height != 0 && RememberedPlacement.Width != 0) {
    layer.Rotate = RememberedPlacement.Rotate;
    layer.Pos = QPointF(RememberedPlacement.Left, RememberedPlacement.Top);
    layer.Size = QSizeF(RememberedPlacement.Width, RememberedPlacement.Height);
  } else if (ObjectKind == kSampleObject || ObjectKind == kUserBackground) {
    layer.Pos = QPointF(0, 0);
  }
  // Layer 1 is made current so that moves, rotations and key runs act on the object.
  ImageEnView1->SetCurrentLayer(1);
  ImageEnView1->update();
}

void TFreistellen_PasteForm::FitOrActualSize() {
  if (!ImageEnView1->HasBitmap()) return;
  QSize biggest = ImageEnView1->Bitmap().size();
  // The object layer counts too: the view fits when either the background or the object is bigger
  // than the view.
  if (ImageEnView1->LayersCount() > 1) biggest = biggest.expandedTo(ImageEnView1->Layer(1).Size.toSize());
  if (biggest.width() > ImageEnView1->width() || biggest.height() > ImageEnView1->height())
    EinpassenBitBtnClick();
  else
    Prozent100BitBtnClick();
}

// ---------------------------------------------------------------------------------------------
// The key

void TFreistellen_PasteForm::ShowKeyColor() { SetGround(pnlKeyColor, keyColor_); }

void TFreistellen_PasteForm::SetToleranceBar(int position) {
  trkTolerance->setValue(position);
  lblTolerance->setText(Ids(9) + QStringLiteral(" (%1)").arg(trkTolerance->value()));
}

void TFreistellen_PasteForm::ScheduleChromaKey() { tmrUpdateChromaKey->start(); }

void TFreistellen_PasteForm::tmrUpdateChromaKeyTimer() {
  // Stops the timer first because the handler can also be called directly, as OkClick does for a
  // run still waiting.
  tmrUpdateChromaKey->stop();
  ApplyChromaKey();
}

void TFreistellen_PasteForm::ApplyChromaKey() {
  if (!ImageEnView1->HasBitmap() || object_.isNull()) return;
  // Keys the untouched object again on every run, so the result depends only on the current
  // settings and not on earlier runs.
  const bool ran = RunStep([this] {
    CopyObjectIntoLayer();
    ImageEnView1->SetCurrentLayer(1);
    // Tolerance is passed as a fraction (750 gives 0.75); saturation, feather, hue-reduction index
    // and the noise flag are passed unchanged.
    ImageEnView1->Proc().RemoveChromaKey(keyColor_, trkTolerance->value() / 1000.0, trkSaturation->value(),
                                         updEdgeFeather->value(), cmbHueReduction->currentIndex(),
                                         chkRemoveNoise->isChecked());
    ++chromaKeyRuns_;
  });
  if (!ran) {
    ScheduleChromaKey();  // another step works: try again after it
    return;
  }
  // The run starts from the untouched object, so earlier colour adjustments are gone with
  // their undo steps.
  ImageEnView1->Proc().ClearUndo();
  ImageEnView1->update();
  ProgressBar1->hide();
}

void TFreistellen_PasteForm::ViewProgress(int percent) {
  ProgressBar1->setValue(percent);
  // The bar is shown only below 100 %, so the 100 % report hides it.
  ProgressBar1->setVisible(percent < 100);
}

void TFreistellen_PasteForm::trkToleranceChange() {
  lblTolerance->setText(Ids(9) + QStringLiteral(" (%1)").arg(trkTolerance->value()));
  // The label always follows the slider, but an unchanged value schedules no key run.
  if (trkTolerance->value() == lastTolerance_) return;
  lastTolerance_ = trkTolerance->value();
  ScheduleChromaKey();
}

void TFreistellen_PasteForm::KeySettingsChange() {
  lblSaturation->setText(Ids(11) + QStringLiteral(" (%1)").arg(trkSaturation->value()));
  ScheduleChromaKey();
}

void TFreistellen_PasteForm::btnResetClick() {
  if (object_.isNull()) return;
  ImageEnView1->ClearSelection();
  CopyObjectIntoLayer();
  ImageEnView1->SetCurrentLayer(1);
  TColor key = keyColor_;
  double tolerance = 0;
  // A failed estimate keeps the previous key colour.
  if (ImageEnView1->Proc().EstimateChromaKey(key, tolerance)) keyColor_ = key;
  // The tolerance is raised to at least 0.75: an estimate of 0.6 sets the bar to 750, and one of
  // 0.8123 sets it to 812.
  tolerance = std::max(tolerance, 0.75);
  SetToleranceBar(int(std::lround(tolerance * 1000)));
  ResetKeyControls();
  ShowKeyColor();
  ScheduleChromaKey();
}

void TFreistellen_PasteForm::ViewMouseDown(int x, int y) {
  // Acts only in set-background mode with the list's first entry selected, and only once the
  // object layer exists.
  if (!rdbSetBackground->isChecked() || cmbSetBackground->currentIndex() != 0 || object_.isNull() ||
      ImageEnView1->LayersCount() < 2)
    return;
  // Maps the view point into layer 1's bitmap and floors it, so -0.5 becomes -1 and is rejected;
  // points beyond the object's width or height are ignored too.
  const QPointF at = ImageEnView1->ViewToLayerBitmap(1, QPointF(x, y));
  const int px = int(std::floor(at.x())), py = int(std::floor(at.y()));
  if (px < 0 || py < 0 || px >= object_.width() || py >= object_.height()) return;
  // The colour is read from the untouched object, not from the keyed layer, and its alpha is
  // dropped.
  const QRgb picked = object_.pixel(px, py);
  keyColor_ = TColor::FromRgb(qRed(picked), qGreen(picked), qBlue(picked));
  ShowKeyColor();
  SetToleranceBar(750);
  ScheduleChromaKey();
}

void TFreistellen_PasteForm::ViewSelectionChange() {
  // Acts only for the list's second entry, which CursorControlChange maps to selection mode, and
  // only while a selection exists.
  if (!rdbSetBackground->isChecked() || cmbSetBackground->currentIndex() != 1 || object_.isNull() ||
      !ImageEnView1->HasSelection())
    return;
  CopyObjectIntoLayer();
  ImageEnView1->SetCurrentLayer(1);
  TColor key = keyColor_;
  double tolerance = 0;
  // If the estimate fails, the key colour and tolerance stay as they are, but the key still runs
  // again.
  if (ImageEnView1->Proc().EstimateChromaKey(key, tolerance)) {
    keyColor_ = key;
    ShowKeyColor();
    SetToleranceBar(int(std::lround(tolerance * 1000)));
  }
  ScheduleChromaKey();
  // Cleared so that the next drag starts a fresh sample.
  ImageEnView1->ClearSelection();
}

void TFreistellen_PasteForm::CursorControlChange() {
  cmbSetBackground->setEnabled(rdbSetBackground->isChecked());
  MouseInteracts mode = MouseInteract::None;
  // Move mode allows moving and resizing together. Set-background mode with the first list entry
  // gets no interaction, so presses reach ViewMouseDown.
  if (rdbMoveForeground->isChecked())
    mode = MouseInteracts(MouseInteract::miMoveLayers) | MouseInteract::miResizeLayers;
  else if (RotateRadioButton->isChecked())
    mode = MouseInteract::miRotateLayers;
  else if (cmbSetBackground->currentIndex() == 1)
    mode = MouseInteract::miSelect;
  ImageEnView1->SetMouseInteract(mode);
}

// ---------------------------------------------------------------------------------------------
// Backgrounds and objects

bool TFreistellen_PasteForm::LoadBackground(const QString& file) {
  QImage picture;
  if (!ReadPicture(file, picture, this)) return false;
  // Replaces only layer 0, then makes layer 1 current again and schedules a key run.
  ImageEnView1->SetCurrentLayer(0);
  ImageEnView1->SetLayerBitmap(0, picture);
  backgroundSize_ = picture.size();
  ImageEnView1->SetCurrentLayer(1);
  ScheduleChromaKey();
  return true;
}

void TFreistellen_PasteForm::lbxBackgroundsClick() {
  QListWidgetItem* item = lbxBackgrounds->currentItem();
  if (!item || Busy()) return;
  // The path is the folder plus the clicked name; the view fits only after a successful load.
  if (LoadBackground(AppContext().BackgroundsFolder + item->text())) FitOrActualSize();
}

void TFreistellen_PasteForm::lbxForegroundsClick() {
  QListWidgetItem* item = lbxForegrounds->currentItem();
  if (!item || Busy()) return;
  // Remembered for YesBitBtnClick, which reads the file again.
  waitingSample_ = AppContext().ForegroundsFolder + item->text();
  // After the first Yes the preview question is skipped, until the next ToolShow sets
  // askBeforeReplacing_ again.
  if (!askBeforeReplacing_) {
    YesBitBtnClick();
    return;
  }
  QImage preview;
  if (!ReadPicture(waitingSample_, preview, this)) return;
  ImageEnView2->SetBitmap(preview);
  ImageEnView2->Fit();
  PreviewQuestionLabel->setText(Ids(2));
  previewBlink_ = false;
  PreviewAdvPanel->show();
  PreviewAdvPanel->raise();
  PreviewLabelTimer->start();
}

void TFreistellen_PasteForm::PreviewLabelTimerTimer() {
  previewBlink_ = !previewBlink_;
  // Each tick switches text colour, background and boldness between the two phases.
  SetTextColour(PreviewQuestionLabel, previewBlink_ ? kPreviewGreen : clBlack);
  SetGround(PreviewAdvPanel, previewBlink_ ? kPanelGrey : clWhite);
  SetBold(PreviewQuestionLabel, previewBlink_);
}

void TFreistellen_PasteForm::HidePreview() {
  // Returns to the plain phase so that the next showing starts without blinking.
  PreviewLabelTimer->stop();
  PreviewAdvPanel->hide();
  previewBlink_ = false;
  SetTextColour(PreviewQuestionLabel, clBlack);
  SetGround(PreviewAdvPanel, clWhite);
  SetBold(PreviewQuestionLabel, false);
}

void TFreistellen_PasteForm::YesBitBtnClick() {
  askBeforeReplacing_ = false;
  HidePreview();
  QImage sample;
  if (!ReadPicture(waitingSample_, sample, this)) return;  // the object on show stays
  object_ = sample;
  // As a sample object, it goes to the top-left corner in PlaceObject.
  ObjectKind = kSampleObject;
  PlaceObject(false);
  ImageEnView1->ClearSelection();
  SetToleranceBar(750);
  CopyObjectIntoLayer();
  // Estimates the key colour and tolerance for the new object and schedules its key run.
  btnResetClick();
  FitOrActualSize();
  if (SourceLoaded()) EnableSave();
}

void TFreistellen_PasteForm::NoBitBtnClick() { HidePreview(); }

void TFreistellen_PasteForm::LoadOwnBackgroundBitBtnClick() {
  if (Busy()) return;
  const QString file = ImageEnView1->IO().ExecuteOpenDialog(StartFolder);
  if (file.isEmpty()) return;  // cancelled: nothing changes
  QImage picture;
  if (!ReadPicture(file, picture, this)) return;
  ImageEnView1->SetCurrentLayer(0);
  ImageEnView1->SetLayerBitmap(0, picture);
  backgroundSize_ = picture.size();
  OwnBackgroundFile = file;
  // The next open dialog starts in the chosen file's folder, with a trailing slash.
  StartFolder = QFileInfo(file).absolutePath() + QLatin1Char('/');
  ObjectKind = kUserBackground;
  // Placing puts the untouched object into its layer: the key runs on it again at once, so that
  // the new background never shows (nor takes) the key colour.
  PlaceObject(false);
  tmrUpdateChromaKey->stop();
  ApplyChromaKey();
  FitOrActualSize();
  ProgressBar1->hide();
  if (!object_.isNull()) EnableSave();
}

void TFreistellen_PasteForm::OpenBackgroundBitBtnClick() {
  // The message is shown when no OpenTarget is set or when it fails.
  if (!OpenTarget || !OpenTarget(AppContext().BackgroundsFolder)) ShowMessage(UnableToOpenDirectory(), this);
}

void TFreistellen_PasteForm::OpenForegroundBitBtnClick() {
  if (!OpenTarget || !OpenTarget(AppContext().ForegroundsFolder)) ShowMessage(UnableToOpenDirectory(), this);
}

// ---------------------------------------------------------------------------------------------
// Colours, back, OK and Cancel

int TFreistellen_PasteForm::AdjustmentCount() const { return ImageEnView1->Proc().UndoCount(); }

void TFreistellen_PasteForm::AdjustColorBitBtnClick() {
  if (object_.isNull() || Busy()) return;
  ImageEnView1->SetCurrentLayer(1);
  // The adjustment dialog acts on layer 1, the object.
  ImageEnView1->Proc().PreviewsParams = PreviewsParam::prppDefaultLockPreview;
  ImageEnView1->Proc().ShowPreviews();
}

void TFreistellen_PasteForm::UndoClick() {
  // With nothing to undo, the press does nothing.
  if (AdjustmentCount() <= 0) return;
  RunStep([this] { ImageEnView1->Proc().Undo(); });
}

void TFreistellen_PasteForm::ZurueckBitBtnClick() {
  if (Busy()) return;
  // Only a user background keeps the placement; the values are rounded to whole pixels for
  // PlaceObject to restore.
  if (ObjectKind == kUserBackground && ImageEnView1->LayersCount() > 1) {
    const ImageLayer& layer = ImageEnView1->Layer(1);
    RememberedPlacement.Rotate = layer.Rotate;
    RememberedPlacement.Top = int(std::lround(layer.Pos.y()));
    RememberedPlacement.Left = int(std::lround(layer.Pos.x()));
    RememberedPlacement.Height = int(std::lround(layer.Size.height()));
    RememberedPlacement.Width = int(std::lround(layer.Size.width()));
  }
  // 3 is the draw window's kPasteBack.
  done(3);
}

bool TFreistellen_PasteForm::WriteMergedResult() {
  // Layer 0 is the background; without an object layer, a default ImageLayer is merged.
  const QImage background = ImageEnView1->Bitmap();
  ImageLayer object;
  if (ImageEnView1->LayersCount() > 1) object = ImageEnView1->Layer(1);
  // The plan is taken before the layers are removed; it compares the shown object rectangle with
  // the background size.
  const MergePlan plan = PlanMerge(background.size(), ShownLayerRect(object));
  const QImage merged = MergeObjectLayer(background, object, ToQColor(ImageEnView1->BackColor()));
  // The merge replaces all layers with one picture, so from here the view holds only the result.
  ImageEnView1->RemoveAllLayers();
  ImageEnView1->SetLayerBitmap(0, merged);
  // When the object protrudes and the user agrees, the picture is cropped to plan.CropBack.
  if (plan.Protrudes &&
      MessageDlg(MessageText(Ids(19)), TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, this) == mrYes) {
    ImageEnView1->SetCurrentLayer(0);
    ImageEnView1->SelectRect(plan.CropBack);
    ImageEnView1->Proc().CropToSelection();
  }
  QString error;
  // The file type follows ResultFileName's extension.
  if (SavePictureByExtension(ImageEnView1->Bitmap(), ResultFileName, &error)) return true;
  ShowMessage(PickLanguageText(QStringLiteral("Das Ergebnis konnte nicht gespeichert werden:"),
                               QStringLiteral("The result could not be saved:"),
                               QStringLiteral("No se pudo guardar el resultado:"),
                               QStringLiteral("Impossibile salvare il risultato:"),
                               QStringLiteral("Le résultat n'a pas pu être enregistré :")) +
                  QLatin1Char('\n') + ResultFileName + (error.isEmpty() ? QString() : QLatin1Char('\n') + error),
              this);
  return false;
}

void TFreistellen_PasteForm::OkClick() {
  // Besides a picture and an object, SaveBitBtn must be enabled, which EnableSave does.
  if (Busy() || object_.isNull() || !ImageEnView1->HasBitmap() || !SaveBitBtn->isEnabled()) return;
  const CommitScope commit = BeginCommit();
  if (!commit) return;
  // Asks whether to keep the cut-out among the foregrounds; if keeping it fails, the error is
  // shown and OK carries on.
  if (MessageDlg(MessageText(Ids(14)), TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, this) == mrYes) {
    QString error;
    if (KeepCutOut(CutOutFileName, AppContext().ForegroundsFolder, QDateTime::currentDateTime(), &error).isEmpty())
      ShowMessage(error, this);
  }
  // A key run still waiting belongs to what the user set.
  if (tmrUpdateChromaKey->isActive()) tmrUpdateChromaKeyTimer();
  bool written = false;
  // If RunStep does not run the lambda, written stays false and the result is marked not ready.
  RunStep([&] { written = WriteMergedResult(); });
  if (!written) {
    AppContext().ExpertResultReady = false;
    return;
  }
  AppContext().ExpertResultReady = true;
  // Result 1 also ends the draw window, through its result check.
  done(1);
}

void TFreistellen_PasteForm::done(int result) {
  // Every close stops a waiting key run and the blinking, then drops the layers and the object, so
  // the next showing starts again from the file.
  tmrUpdateChromaKey->stop();
  HidePreview();
  ImageEnView1->RemoveAllLayers();
  object_ = QImage();
  TExpertFrame::done(result);
}
