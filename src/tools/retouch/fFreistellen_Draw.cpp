/*
 * Builds and drives the cut-out wizard's first window, which takes the user through three steps
 * held in step_: crop the picture, pick one of four key colours, then paint round the object with
 * a brush of that colour. Each StartStep method shows only its own group box, all at the same
 * place, and switches the view's mouse mode. The button handlers check step_ first, so a click
 * that belongs to another step does nothing. Brush state in softBrush_, brushSize_ and keyColor_
 * reaches the view only through ControlChange. Next saves the painted picture, runs the paste
 * window modally and ends this window with that window's OK or Cancel result.
 */
#include "tools/retouch/fFreistellen_Draw.h"

#include "app/Branding.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/BrushInteraction.h"
#include "platform/ui/CropInteraction.h"
#include "platform/ui/ImageEnIO.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/retouch/fFreistellen_Paste.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollArea>
#include <QSlider>
#include <algorithm>

TFreistellen_DrawForm* Freistellen_DrawForm() { return LongLivedForm<TFreistellen_DrawForm>(); }

namespace {

// Tags of the 24 gallery pictures in gallery order: the first twelve fill the left column and the
// last twelve the right one; BrushFromGalleryTag turns each tag into a softness and a size.
constexpr int kGalleryTags[TFreistellen_DrawForm::kGallerySize] = {
    101, 105, 110, 120, 130, 140, 150, 160, 170, 180, 190, 199,
    201, 205, 210, 220, 230, 240, 250, 260, 270, 280, 290, 299};
// The four key colours, in the order BKGColor1Panel to BKGColor4Panel; BKGColorPanelClick indexes
// this array with panel - 1.
constexpr TColor kKeyColours[4] = {TColor(0xFF00FFu), TColor(0x0000FFu), TColor(0x00FF00u), TColor(0xFF0000u)};
constexpr int kPicture = 44;  // gallery picture side

// A gallery picture: the brush's dab on white, its diameter growing with the size.
QPixmap BrushPicture(bool soft, int size) {
  QPixmap pixmap(kPicture, kPicture);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // The dab grows linearly: size 50 gives d = 3 + 18.5 = 21.5 pixels. At size 100 (d = 40) the
  // soft dab's radius d/2 + 2 = 22 reaches the edge of the 44-pixel picture, and larger sizes are
  // clipped.
  const double d = 3.0 + size * 0.37;
  const QPointF c(kPicture / 2.0, kPicture / 2.0);
  if (soft) {
    // The soft dab is drawn 2 pixels wider and stays solid black out to 55 % of its radius, then
    // fades to fully transparent.
    QRadialGradient g(c, d / 2.0 + 2.0);
    g.setColorAt(0.0, Qt::black);
    g.setColorAt(0.55, Qt::black);
    g.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setBrush(g);
    p.drawEllipse(c, d / 2.0 + 2.0, d / 2.0 + 2.0);
  } else {
    p.setBrush(Qt::black);
    p.drawEllipse(c, d / 2.0, d / 2.0);
  }
  // Grey one-pixel border, drawn to kPicture - 1 so that the right and bottom lines stay inside
  // the pixmap.
  p.setPen(QColor(0xA0, 0xA0, 0xA0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(0, 0, kPicture - 1, kPicture - 1);
  return pixmap;
}

// Word-wrapped, top-left-aligned text block across the group box's inner width, at the given top
// and height.
QLabel* MemoLabel(QWidget* parent, const char* name, int top, int height) {
  auto* memo = NewComponent<QLabel>(parent, name, 8, top, 208, height);
  memo->setWordWrap(true);
  memo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return memo;
}

// Bold headline at the same place in every step's group box.
QLabel* StepLabel(QWidget* parent, const char* name) {
  auto* label = NewComponent<QLabel>(parent, name, 8, 20, 208, 18);
  SetBold(label);
  return label;
}

}  // namespace

TFreistellen_DrawForm::TFreistellen_DrawForm() : TExpertFrame(QStringLiteral("fFreistellen_Draw")) {
  // The default returns the dialog's exec() result, which WeiterBitBtnClick compares with 1 and 2.
  ExecDialog = [](QDialog* dialog) { return dialog->exec(); };
  // Hidden because the result is written by the paste window that Next opens.
  SaveBitBtn->hide();

  // --- step 1 ---
  CropGroupBox = NewComponent<QGroupBox>(EffectsPanel, "CropGroupBox", 8, kToolTop, 224, 300);
  Step1Label = StepLabel(CropGroupBox, "Step1Label");
  Step1Memo = MemoLabel(CropGroupBox, "Step1Memo", 42, 190);
  AusfuehrenBitBtn = NewComponent<TBitBtnNew>(CropGroupBox, "AusfuehrenBitBtn", 8, 236, 208, 26);
  AbortZuschneidenBitBtn = NewComponent<TBitBtnNew>(CropGroupBox, "AbortZuschneidenBitBtn", 8, 266, 208, 26);

  // --- step 2 ---
  ColorGroupBox = NewComponent<QGroupBox>(EffectsPanel, "ColorGroupBox", 556, kToolTop, 224, 300);
  Step2Label = StepLabel(ColorGroupBox, "Step2Label");
  Step2Memo = MemoLabel(ColorGroupBox, "Step2Memo", 42, 190);
  ColorLabel = NewComponent<QLabel>(ColorGroupBox, "ColorLabel", 8, 238, 208, 16);
  const char* panelNames[4] = {"BKGColor1Panel", "BKGColor2Panel", "BKGColor3Panel", "BKGColor4Panel"};
  // Each panel sits 52 pixels right of the one before (x = 8, 60, 112, 164). It takes its key
  // colour as background and accessible name and sends its mouse presses to eventFilter.
  for (int i = 0; i < 4; ++i) {
    QFrame* panel = NewComponent<QFrame>(ColorGroupBox, panelNames[i], 8 + i * 52, 256, 44, 34);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, ToQColor(kKeyColours[i]));
    panel->setPalette(pal);
    panel->setCursor(Qt::PointingHandCursor);
    panel->setAccessibleName(ToQColor(kKeyColours[i]).name().toUpper());
    panel->installEventFilter(this);
    BKGColorPanels[size_t(i)] = panel;
  }

  // --- step 3 ---
  ShapeGroupBox = NewComponent<QGroupBox>(EffectsPanel, "ShapeGroupBox", 556, kToolTop, 224, 590);
  Step3Label = StepLabel(ShapeGroupBox, "Step3Label");
  Step3Memo = MemoLabel(ShapeGroupBox, "Step3Memo", 42, 200);
  ScrollBox1 = NewComponent<QScrollArea>(ShapeGroupBox, "ScrollBox1", 8, 246, 208, 196);
  ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* gallery = new QWidget;
  gallery->setObjectName(QStringLiteral("ScrollBox1Content"));
  // Twelve rows of 50 pixels plus a 4-pixel margin make 604 pixels, so the 196-pixel scroll area
  // scrolls vertically only.
  gallery->resize(188, 12 * 50 + 4);
  for (int i = 0; i < kGallerySize; ++i) {
    // Column-major layout: index 13 lands in column 1, row 1, at x = 4 + 94 = 98 and y = 4 + 50 =
    // 54.
    const int column = i / 12, row = i % 12;
    // Defaults for BrushFromGalleryTag's out parameters, before it writes the tag's softness and
    // size.
    bool soft = true;
    int size = 50;
    BrushFromGalleryTag(kGalleryTags[i], soft, size);
    const QString number = QString::number(i + 1);
    auto* image = new QLabel(gallery);
    image->setObjectName(QStringLiteral("Image") + number);
    image->setGeometry(4 + column * 94, 4 + row * 50, kPicture, kPicture);
    image->setPixmap(BrushPicture(soft, size));
    // The picture and its size label both carry the tag, so eventFilter can pass a press on either
    // one to GalleryClick.
    image->setProperty("tag", kGalleryTags[i]);
    image->setCursor(Qt::PointingHandCursor);
    image->installEventFilter(this);
    auto* label = new QLabel(QString::number(size), gallery);
    label->setObjectName(QStringLiteral("La") + number);
    // The label sits 4 pixels right of its picture and 20 pixels down; PlaceGalleryLabels restores
    // that vertical offset.
    label->setGeometry(image->x() + kPicture + 4, image->y() + 20, 40, 16);
    label->setProperty("tag", kGalleryTags[i]);
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    GalleryImages[size_t(i)] = image;
    GalleryLabels[size_t(i)] = label;
  }
  ScrollBox1->setWidget(gallery);
  SizeLabel = NewComponent<QLabel>(ShapeGroupBox, "SizeLabel", 8, 452, 120, 18);
  edtBrushSize = NewComponent<QLineEdit>(ShapeGroupBox, "edtBrushSize", 152, 450, 64, 22);
  edtBrushSize->setText(QStringLiteral("50"));
  // Range 1 to 300, the same sizes the text field accepts.
  SelSizeTrackBar = HorizontalTrackBar(ShapeGroupBox, "SelSizeTrackBar", 8, 474, 208, 1, 300);
  SelSizeTrackBar->setValue(50);
  // The frame's undo button undoes the last stroke here.
  UndoBitBtn->setParent(ShapeGroupBox);
  UndoBitBtn->setGeometry(8, 514, 208, 28);
  WeiterBitBtn = NewComponent<TBitBtnNew>(ShapeGroupBox, "WeiterBitBtn", 8, 548, 208, 32);
  SetBold(WeiterBitBtn);

  grpShape = NewComponent<QGroupBox>(EffectsPanel, "grpShape", 8, 600, 224, 100);
  grpShape->hide();
  AddBrushSettingLists(grpShape, cmbOperation, cmbBrushShape, cmbBrushFill, cmbPaintMode);
  SelectColorLabel = NewComponent<QLabel>(EffectsPanel, "SelectColorLabel", 8, 600, 10, 10);
  SelectColorLabel->hide();
  MerkerLabel = NewComponent<QLabel>(EffectsPanel, "MerkerLabel", 8, 600, 10, 10);
  MerkerLabel->hide();

  connect(AusfuehrenBitBtn, &QAbstractButton::clicked, this, &TFreistellen_DrawForm::AusfuehrenBitBtnClick);
  connect(AbortZuschneidenBitBtn, &QAbstractButton::clicked, this,
          &TFreistellen_DrawForm::AbortZuschneidenBitBtnClick);
  connect(SelSizeTrackBar, &QSlider::valueChanged, this, &TFreistellen_DrawForm::SelSizeTrackBarChange);
  connect(edtBrushSize, &QLineEdit::textChanged, this, &TFreistellen_DrawForm::edtBrushSizeChange);
  // Replaces the frame's general undo handler with UndoClick, which acts only in step 3.
  disconnect(UndoBitBtn, &QAbstractButton::clicked, this, &TExpertFrame::UndoBitBtnClick);
  connect(UndoBitBtn, &QAbstractButton::clicked, this, &TFreistellen_DrawForm::UndoClick);
  connect(WeiterBitBtn, &QAbstractButton::clicked, this, &TFreistellen_DrawForm::WeiterBitBtnClick);
  // Any mouse press on the view counts as a drawn crop frame for step 1, and in step 2 it shows
  // the key-colour hint.
  connect(ImageEnView1, &TLEADImage::MouseDown, this, [this] { ViewMouseDown(); });

  FinishExpertFrame();
}

ExpertVideos TFreistellen_DrawForm::Videos() const {
  ExpertVideos v;
  // The video caption comes from the hidden MerkerLabel's text; the page lies under the maker's
  // international site.
  v.Video1Caption = MerkerLabel->text();
  v.Video1Page = MakerSiteInternational() + QStringLiteral("/products/brivonastudio/videos/copy-paste-expert.html");
  return v;
}

// ---------------------------------------------------------------------------------------------
// Showing

void TFreistellen_DrawForm::ToolShow() {
  ShowMode(LanguageDispatcher::Instance().Text(TextTableName(), QStringLiteral("ModePanel.Caption")));
  CropGroupBox->show();
  ColorGroupBox->show();
  ShapeGroupBox->show();
  // The boxes' design x of 556 is scaled by the applied scale, giving 834 at 150 %. StartStep2 and
  // StartStep3 later move the boxes onto the crop box's place.
  ColorGroupBox->move(556 * AppliedScalePercent() / 100, CropGroupBox->y());
  ShapeGroupBox->move(556 * AppliedScalePercent() / 100, CropGroupBox->y());
  keyColorStep_ = false;
  ImageEnView1->SetCurrentLayer(0);
}

void TFreistellen_DrawForm::showEvent(QShowEvent* e) {
  TExpertFrame::showEvent(e);
  // The frame has loaded the source: nothing can be undone while cropping.
  ImageEnView1->Proc().SetUndoLimit(0);
  TCropInteraction* crop = ImageEnView1->CropTool();
  // Step 1 allows only axis-aligned rectangles, in any aspect ratio.
  crop->Frame().SetRotationAllowed(false);
  crop->Frame().SetAspectRatio(kFreeAspectRatio);
  softBrush_ = true;
  // Index 0 of each list makes ControlChange choose a circle brush and the first operation.
  for (QComboBox* list : {cmbBrushShape, cmbBrushFill, cmbOperation, cmbPaintMode}) list->setCurrentIndex(0);
  ControlChange();
  // Cleared before StartStep1, so pressing the run button before any press on the view shows the
  // hint instead of cropping.
  cropDrawn_ = false;
  StartStep1();
}

void TFreistellen_DrawForm::ToolActivate() {
  UndoBitBtn->show();
  PlaceGalleryLabels();
  FitOrActualSize();
}

void TFreistellen_DrawForm::PlaceGalleryLabels() {
  for (int i = 0; i < kGallerySize; ++i)
    GalleryLabels[size_t(i)]->move(GalleryLabels[size_t(i)]->x(), GalleryImages[size_t(i)]->y() + 20);
}

// Fits the picture into the view when it is wider or taller than the view; otherwise shows it at
// 100 %.
void TFreistellen_DrawForm::FitOrActualSize() {
  if (!ImageEnView1->HasBitmap()) return;
  const QSize picture = ImageEnView1->Bitmap().size();
  if (picture.width() > ImageEnView1->width() || picture.height() > ImageEnView1->height())
    EinpassenBitBtnClick();
  else
    Prozent100BitBtnClick();
}

// ---------------------------------------------------------------------------------------------
// The steps

void TFreistellen_DrawForm::StartStep1() {
  step_ = 1;
  CropGroupBox->show();
  ColorGroupBox->hide();
  ShapeGroupBox->hide();
  ImageEnView1->SetMouseInteract(MouseInteract::miCropTool);
  TCropInteraction* crop = ImageEnView1->CropTool();
  crop->Frame().SetMode(CropMode::Rectangle);
  // Clears any frame left over from an earlier run.
  crop->ResetFrame();
  ImageEnView1->update();
}

void TFreistellen_DrawForm::AusfuehrenBitBtnClick() {
  if (step_ != 1 || Busy()) return;
  if (!cropDrawn_) {
    // No press on the view yet: the hint is shown and the window stays in step 1.
    ShowMessage(MessageText(Ids(1)), this);
    return;
  }
  // A click without a drag leaves no frame, and a frame under 2 x 2 pixels would leave almost
  // nothing of the picture: then the picture stays whole.
  const QRectF frame = ImageEnView1->CropTool()->Frame().Rect();
  if (ImageEnView1->CropTool()->Frame().HasFrame() && frame.width() >= 2 && frame.height() >= 2) {
    // The crop runs through RunStep; FitOrActualSize then chooses fit or 100 % for the smaller
    // picture.
    RunStep([this] { ImageEnView1->CropTool()->Crop(); });
    FitOrActualSize();
  }
  // Step 2 follows whether or not a crop happened.
  StartStep2();
}

void TFreistellen_DrawForm::AbortZuschneidenBitBtnClick() {
  if (step_ != 1 || Busy()) return;
  // Skipping the crop keeps the whole picture.
  StartStep2();
}

void TFreistellen_DrawForm::StartStep2() {
  step_ = 2;
  ImageEnView1->CropTool()->ResetFrame();
  // Removes only the crop-tool flag from the view's mouse interaction set and leaves any other
  // flags as they are.
  ImageEnView1->SetMouseInteract(ImageEnView1->MouseInteraction() & ~MouseInteracts(MouseInteract::miCropTool));
  ColorGroupBox->move(CropGroupBox->pos());
  ColorGroupBox->show();
  CropGroupBox->hide();
  ShapeGroupBox->hide();
  // From here on, ViewMouseDown answers presses on the picture with the hint text from
  // SelectColorLabel.
  keyColorStep_ = true;
}

void TFreistellen_DrawForm::ViewMouseDown() {
  cropDrawn_ = true;
  if (keyColorStep_) ShowMessage(MessageText(SelectColorLabel->text()), this);
}

void TFreistellen_DrawForm::BKGColorPanelClick(int panel) {
  // Panel numbers outside 1 to 4, and clicks outside step 2, are ignored.
  if (panel < 1 || panel > 4 || step_ != 2) return;
  keyColor_ = kKeyColours[panel - 1];
  // Updates the brush colour before step 3 starts painting.
  ControlChange();
  StartStep3();
}

void TFreistellen_DrawForm::StartStep3() {
  step_ = 3;
  keyColorStep_ = false;
  ShapeGroupBox->move(CropGroupBox->pos());
  ShapeGroupBox->show();
  CropGroupBox->hide();
  ColorGroupBox->hide();
  {
    // The blockers keep both size controls from firing their change handlers while they are reset
    // to 50. brushSize_ is then set directly and ControlChange runs once.
    const QSignalBlocker a(edtBrushSize), b(SelSizeTrackBar);
    edtBrushSize->setText(QStringLiteral("50"));
    SelSizeTrackBar->setValue(50);
  }
  brushSize_ = 50;
  softBrush_ = true;
  ControlChange();
  ImageEnView1->SetMouseInteract(MouseInteract::miBrushTool);
  // Undo stays off through the crop and key-colour steps; from here, up to 20 painted strokes can
  // be undone.
  ImageEnView1->Proc().SetUndoLimit(20);
  UndoBitBtn->show();
  EinpassenBitBtn->setFocus();
}

// ---------------------------------------------------------------------------------------------
// The brush

void TFreistellen_DrawForm::GalleryClick(int tag) {
  if (step_ != 3) return;
  // BrushFromGalleryTag writes softBrush_ directly and the size through a copy. The copy then
  // updates brushSize_ and, under signal blockers, both controls.
  int size = brushSize_;
  BrushFromGalleryTag(tag, softBrush_, size);
  brushSize_ = size;
  {
    const QSignalBlocker a(edtBrushSize), b(SelSizeTrackBar);
    edtBrushSize->setText(QString::number(size));
    SelSizeTrackBar->setValue(size);
  }
  ControlChange();
}

void TFreistellen_DrawForm::SelSizeTrackBarChange() {
  // Only writes the text; the field's textChanged handler parses it and updates the brush.
  edtBrushSize->setText(QString::number(SelSizeTrackBar->value()));
}

void TFreistellen_DrawForm::edtBrushSizeChange() {
  // A field that holds no whole number keeps the last size (1..300).
  brushSize_ = ParseBrushSize(edtBrushSize->text(), brushSize_);
  {
    // Blocked so that setting the slider does not call SelSizeTrackBarChange and rewrite the field
    // while the user types.
    const QSignalBlocker block(SelSizeTrackBar);
    SelSizeTrackBar->setValue(brushSize_);
  }
  ControlChange();
}

void TFreistellen_DrawForm::ControlChange() {
  // List index 1 selects a square brush; any other index selects a circle.
  brush_.Shape = cmbBrushShape->currentIndex() == 1 ? BrushShape::Square : BrushShape::Circle;
  brush_.Color = ToQColor(keyColor_).rgb();
  brush_.Size = brushSize_;
  // A soft brush gets an edge width of 4 and a hard brush 0; opacity is always full.
  brush_.SoftEdge = softBrush_ ? 4 : 0;
  brush_.Opacity = 255;
  brush_.Operation = cmbOperation->currentIndex();
  // Copies the whole settings object into the brush tool, so every field must be set above.
  ImageEnView1->BrushTool()->Settings() = brush_;
}

void TFreistellen_DrawForm::UndoClick() {
  if (step_ != 3) return;
  // Undo runs through RunStep, like the crop.
  RunStep([this] { ImageEnView1->Proc().Undo(); });
}

// ---------------------------------------------------------------------------------------------
// Next, and Enter

void TFreistellen_DrawForm::WeiterBitBtnClick() {
  // Acts only in step 3, while no step is running and the view holds a picture.
  if (step_ != 3 || Busy() || !ImageEnView1->HasBitmap()) return;
  // The placing step's OK ends the wizard with its result; "back" returns here for another go.
  const CommitScope commit = BeginCommit();
  // BeginCommit refused: nothing is saved or opened.
  if (!commit) return;
  ImageEnView1->SetCurrentLayer(0);
  // The paste window uses this window's start folder for its open dialog and the result file name
  // for writing the merged picture.
  TFreistellen_PasteForm* paste = Freistellen_PasteForm();
  paste->StartFolder = StartFolder;
  paste->ResultFileName = ResultFileName;
  // Going back and on again writes the file anew.
  const QString file = CutOutFileName();
  // If the save fails, the message names the file and the view's last IO error, and step 3 stays
  // open.
  if (!ImageEnView1->IO().SaveToFile(file)) {
    ShowMessage(PickLanguageText(QStringLiteral("Das Bild konnte nicht gespeichert werden:"),
                                 QStringLiteral("The picture could not be saved:"),
                                 QStringLiteral("No se pudo guardar la imagen:"),
                                 QStringLiteral("Impossibile salvare l'immagine:"),
                                 QStringLiteral("L'image n'a pas pu être enregistrée :")) +
                    QLatin1Char('\n') + file + QLatin1Char('\n') + ImageEnView1->IO().LastError(),
                this);
    return;
  }
  paste->CutOutFileName = file;
  const int result = ExecDialog(paste);
  // OK and Cancel there end the wizard; "back" returns to the painting.
  if (result == 1 || result == 2) done(result);
}

void TFreistellen_DrawForm::OkClick() {
  // Enter does nothing in steps 1 and 2.
  if (step_ == 3) WeiterBitBtnClick();
}

bool TFreistellen_DrawForm::eventFilter(QObject* watched, QEvent* e) {
  // Only mouse presses are handled here; every other event and watched object goes to the frame's
  // filter.
  if (e->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < 4; ++i) {
      // The colour panels map to panel numbers 1 to 4.
      if (watched == BKGColorPanels[size_t(i)]) {
        BKGColorPanelClick(i + 1);
        return true;
      }
    }
    const QVariant tag = watched->property("tag");
    // The tag must exist, and the object must be one of the gallery's pictures or labels.
    if (tag.isValid() && (GalleryImages.end() != std::find(GalleryImages.begin(), GalleryImages.end(), watched) ||
                          GalleryLabels.end() != std::find(GalleryLabels.begin(), GalleryLabels.end(), watched))) {
      GalleryClick(tag.toInt());
      return true;
    }
  }
  return TExpertFrame::eventFilter(watched, e);
}
