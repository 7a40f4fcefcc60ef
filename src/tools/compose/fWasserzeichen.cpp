/*
 * Runs the watermark dialog: the free functions place, check and stamp a watermark, and the form
 * ties them to its controls. Choosing a file loads the watermark and previews at once.
 * VorschauBitBtnClick checks the two number fields and calls DrawChosenWatermark. For a PNG it
 * blends the file onto a fresh load of the settings folder's "Assign.bmp"; for a JPEG it scales a
 * copy in the work folder to the chosen width and stamps it opaquely onto dest_. dest_ is the one
 * result that ShowDest, the row preview and ApplyWatermarkToEditor all read. Each showing clears
 * the watermark, so OK stays disabled until a preview has been drawn.
 */
#include "tools/compose/fWasserzeichen.h"

#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>

#include "app/AppContext.h"
#include "app/ReasonTexts.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "platform/ui/WaitCursor.h"
#include "tools/compose/CollagePictures.h"

namespace {
constexpr int kWidth = 780;
constexpr int kHeight = 580;
constexpr int kIdsInvalidNumber = 0;
}  // namespace

// The margin m is measured inward from the named edges, and the centred positions halve each size
// separately with rounding down. Example: picture 800x600, watermark 200x100, m 10: position 4
// gives (590, 490) and position 5 gives (300, 250). Any number outside 2..7, including 1 and 0,
// lands in the upper left corner. A watermark larger than the picture gets negative coordinates,
// which StampWatermark cuts off.
QPoint WatermarkPosition(int position, QSize picture, QSize watermark, int m) {
  const int W = picture.width(), H = picture.height(), w = watermark.width(), h = watermark.height();
  const int centreX = W / 2 - w / 2, centreY = H / 2 - h / 2;
  switch (position) {
    case 2: return {W - w - m, m};
    case 3: return {m, H - h - m};
    case 4: return {W - w - m, H - h - m};
    case 5: return {centreX, centreY};
    case 6: return {centreX, m};
    case 7: return {centreX, H - h - m};
    default: return {m, m};
  }
}

// Spaces around the number are allowed. Empty, non-numeric or out-of-range text returns false and
// leaves *value as it was, so callers keep their earlier value. With a null value pointer it only
// checks the text.
bool ParseWatermarkNumber(const QString& text, int minimum, int maximum, int* value) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok || v < minimum || v > maximum) return false;
  if (value) *value = v;
  return true;
}

void StampWatermark(QImage& picture, const QImage& watermark, QPoint at, bool blend) {
  if (picture.isNull() || watermark.isNull()) return;
  // Any format other than the two 32-bit ones is converted first, so the painter always draws onto
  // a 32-bit surface.
  if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
    picture = picture.convertToFormat(QImage::Format_RGB32);
  QPainter p(&picture);
  // The painter cuts the watermark to the picture: nothing is written beyond its edges.
  if (blend) {
    // With SourceOver and premultiplied alpha, transparent watermark pixels let the picture show
    // through.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(at, watermark.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  } else {
    // Source mode replaces the covered pixels outright with the watermark made opaque.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(at, watermark.convertToFormat(QImage::Format_RGB32));
  }
}

TWasserzeichenForm::TWasserzeichenForm() : TFrameDialog(QStringLiteral("fWasserzeichen")) {
  setObjectName(QStringLiteral("WasserzeichenForm"));
  setFixedSize(kWidth, kHeight);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, kWidth, kHeight);
  AddFrameGradient(JvGradient1);

  GroupBox1 = NewComponent<QGroupBox>(this, "GroupBox1", 10, 10, 300, 500);
  OpenBitBtn = NewComponent<TBitBtnNew>(GroupBox1, "OpenBitBtn", 10, 24, 280, 30);
  InputImage = NewComponent<TImagenew>(GroupBox1, "InputImage", 10, 60, 280, 140);
  InputImage->SetStretch(true);
  InputImage->SetProportional(true);
  InputImage->SetCenter(true);
  Label2 = NewComponent<QLabel>(GroupBox1, "Label2", 10, 206, 280, 20);
  Edit1 = NewComponent<QLineEdit>(GroupBox1, "Edit1", 10, 228, 120, 26);
  // The defaults 100 and 10 match the starting values of size_ and margin_.
  Edit1->setText(QStringLiteral("100"));
  Label1 = NewComponent<QLabel>(GroupBox1, "Label1", 10, 258, 280, 20);
  MarginEdit = NewComponent<QLineEdit>(GroupBox1, "MarginEdit", 10, 280, 120, 26);
  MarginEdit->setText(QStringLiteral("10"));
  VorschauBitBtn = NewComponent<TBitBtnNew>(GroupBox1, "VorschauBitBtn", 10, 314, 280, 30);
  QRadioButton** radios[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4,
                             &RadioButton5, &RadioButton6, &RadioButton7};
  for (int i = 0; i < kWatermarkPositions; ++i) {
    const QByteArray name = "RadioButton" + QByteArray::number(i + 1);
    *radios[i] = NewComponent<QRadioButton>(GroupBox1, name.constData(), 10, 352 + 20 * i, 280, 20);
    // Each position button redraws the preview on click. Before a watermark is chosen the click
    // does nothing, because VorschauBitBtnClick returns early.
    connect(*radios[i], &QAbstractButton::clicked, this, &TWasserzeichenForm::VorschauBitBtnClick);
  }
  RadioButton1->setChecked(true);
  for (int i = 0; i < 5; ++i) AddTinted(*radios[i]);

  Label7 = NewComponent<QLabel>(this, "Label7", 322, 10, 300, 22);
  SetBold(Label7);
  ColorPanel = NewComponent<QFrame>(this, "ColorPanel", 322, 36, 448, 440);
  ColorPanel->setFrameShape(QFrame::Box);
  DestImage = NewComponent<TImagenew>(ColorPanel, "DestImage", 1, 1, 446, 438);
  DestImage->SetStretch(true);
  DestImage->SetProportional(true);
  DestImage->SetCenter(true);
  SpinEdit1 = NewComponent<QSpinBox>(this, "SpinEdit1", 322, 484, 100, 26);

  SaveBitBtn = NewComponent<TBitBtnNew>(this, "SaveBitBtn", 474, 532, 140, 32);
  SaveBitBtn->setText(QStringLiteral("OK"));
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 630, 532, 140, 32);
  AbortBitBtn->SetCancel(true);
  CDROMBitBtn->setGeometry(10, 532, 160, 32);
  for (TBitBtnNew* b : {OpenBitBtn, VorschauBitBtn, SaveBitBtn, AbortBitBtn, CDROMBitBtn}) b->setAutoDefault(false);

  connect(OpenBitBtn, &QAbstractButton::clicked, this, &TWasserzeichenForm::OpenBitBtnClick);
  connect(VorschauBitBtn, &QAbstractButton::clicked, this, &TWasserzeichenForm::VorschauBitBtnClick);
  // showEvent blocks this signal while it sets the range and value, so showing the form never
  // previews a row.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, &TWasserzeichenForm::SpinEdit1Change);
  // The frame's OK: one close with 1 per showing (OkClick itself stays empty for Enter).
  connect(SaveBitBtn, &QAbstractButton::clicked, this, [this] { TFrameDialog::OkClick(); });
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TWasserzeichenForm::CancelClick);
  // eventFilter turns Enter in these two fields into a preview.
  Edit1->installEventFilter(this);
  MarginEdit->installEventFilter(this);

  // Esc only through the cancel button's own key; Enter belongs to the two number fields.
  SetFrameKeys(false);
  KeepFixedTitle(true);
  FinishCreation();
}

QString TWasserzeichenForm::AssignFile() { return AppContext().SettingsDir + QLatin1String(kWatermarkAssignName); }

int TWasserzeichenForm::Position() const {
  const QRadioButton* radios[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                                  RadioButton5, RadioButton6, RadioButton7};
  for (int i = 0; i < kWatermarkPositions; ++i)
    if (radios[i]->isChecked()) return i + 1;
  // With no button checked the answer is 1, the same corner WatermarkPosition uses by default.
  return 1;
}

void TWasserzeichenForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  // Without a RowCount link one row is assumed, so the row spin stays hidden.
  const int rows = Editor.RowCount ? Editor.RowCount() : 1;
  SpinEdit1->setVisible(rows != 1);
  {
    const QSignalBlocker quiet(SpinEdit1);
    SpinEdit1->setRange(0, std::max(0, rows - 1));
    // The current row is clamped to the range; for example, 3 rows and current row 5 give 2.
    SpinEdit1->setValue(Editor.CurrentRow ? std::clamp(Editor.CurrentRow(), 0, std::max(0, rows - 1)) : 0);
  }
  // Preview, OK and the row spin stay disabled until a watermark is chosen and drawn. dest_ is
  // kept and shown, so a picture loaded by LoadDestImage before showing appears.
  VorschauBitBtn->setEnabled(false);
  SaveBitBtn->setEnabled(false);
  SpinEdit1->setEnabled(false);
  input_ = QImage();
  InputImage->SetPicture(QPixmap());
  temp_ = QImage();
  watermarkFile_.clear();
  Label2->show();
  Edit1->show();
  // The caption is taken again only while the label does not show "PNG Size", so a caption left
  // over from a PNG never becomes the design caption.
  if (designCaption_.isEmpty() || Label2->text() != QLatin1String("PNG Size")) designCaption_ = Label2->text();
  Label2->setText(designCaption_);
  ShowDest();
}

bool TWasserzeichenForm::eventFilter(QObject* watched, QEvent* e) {
  if ((watched == Edit1 || watched == MarginEdit) && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      VorschauBitBtnClick();
      // Return and keypad Enter are consumed here, so they never reach the dialog's buttons.
      return true;
    }
  }
  return TFrameDialog::eventFilter(watched, e);
}

void TWasserzeichenForm::ShowDest() {
  DestImage->SetPicture(dest_.isNull() ? QPixmap() : QPixmap::fromImage(dest_));
}

bool TWasserzeichenForm::LoadDestImage(const QString& file) {
  // An empty name means "Assign.bmp". On a failed read dest_ and the view stay unchanged.
  const DecodedImage d = LoadImageFile(file.isEmpty() ? AssignFile() : file);
  if (!d.ok()) return false;
  dest_ = d.image.convertToFormat(QImage::Format_RGB32);
  ShowDest();
  return true;
}

void TWasserzeichenForm::OpenBitBtnClick() {
  const QString file = ChooseWatermarkFile
                           ? ChooseWatermarkFile()
                           : QFileDialog::getOpenFileName(this, QString(), QString(),
                                                          QStringLiteral("(*.jpg); (*.png) (*.jpg *.jpeg *.png)"));
  // A cancelled dialog gives an empty name, and nothing changes.
  if (!file.isEmpty()) ChooseWatermark(file);
}

bool TWasserzeichenForm::ChooseWatermark(const QString& file) {
  WaitCursor wait;
  const QString workDir = WorkDir.isEmpty() ? AppContext().SettingsDir : WorkDir;
  QString error;
  QImage shown;
  // The name counts as PNG when ".png" appears anywhere in it, in any case.
  const bool png = file.toLower().contains(QLatin1String(".png"));
  if (png) {
    // The white-backed JPEG serves only the small input preview; stamping later reads the PNG file
    // itself.
    const QString fromPng = workDir + QStringLiteral("FromPNG1.jpg");
    if (PngToWhiteJpeg(file, fromPng, &error)) shown = LoadImageFile(fromPng).image;
  } else {
    const DecodedImage d = LoadImageFile(file);
    shown = d.image;
    if (!d.ok()) error = ReasonText(d.failure());
  }
  // Every change of state comes after this check, so a failed load keeps the previous watermark,
  // mode and captions.
  if (shown.isNull()) {
    MessageDlg(error.isEmpty() ? file : error + QLatin1Char('\n') + file, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, this);
    return false;
  }
  watermarkFile_ = file;
  PngWatermark = png;
  if (png) {
    Label2->setText(QStringLiteral("PNG Size"));
    // A PNG keeps its own size, so the width field is hidden.
    Edit1->hide();
  } else {
    Label2->setText(designCaption_);
    Edit1->show();
  }
  input_ = shown;
  InputImage->SetPicture(QPixmap::fromImage(input_));
  VorschauBitBtn->setEnabled(true);
  VorschauBitBtnClick();
  return true;
}

// The first invalid field shows the error and stops, so only one field is reported at a time.
bool TWasserzeichenForm::PreparePreview(int* size, int* margin) {
  // The width field counts only for JPEG watermarks; a PNG keeps its own size.
  if (!PngWatermark && !ParseWatermarkNumber(Edit1->text(), 1, kMaxWatermarkSize, size)) {
    MessageDlg(MessageText(Ids(kIdsInvalidNumber)), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, this);
    return false;
  }
  if (!ParseWatermarkNumber(MarginEdit->text(), 0, kMaxWatermarkMargin, margin)) {
    MessageDlg(MessageText(Ids(kIdsInvalidNumber)), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, this);
    return false;
  }
  return true;
}

void TWasserzeichenForm::VorschauBitBtnClick() {
  if (watermarkFile_.isEmpty()) return;
  // The locals start from the last accepted values, so a PNG, which skips the width field, keeps
  // size_. size_ and margin_ change only when both fields pass.
  int size = size_, margin = margin_;
  if (!PreparePreview(&size, &margin)) return;
  size_ = size;
  margin_ = margin;
  WaitCursor wait;
  if (!DrawChosenWatermark()) return;
  // OK and the row spin are enabled only after a successful draw.
  SaveBitBtn->setEnabled(true);
  SpinEdit1->setEnabled(true);
}

bool TWasserzeichenForm::DrawChosenWatermark() {
  QString error;
  if (PngWatermark) {
    if (DrawPngWatermark()) return true;
    error = QStringLiteral("%1: the watermark cannot be drawn.").arg(watermarkFile_);
  } else {
    const QString workDir = WorkDir.isEmpty() ? AppContext().SettingsDir : WorkDir;
    const QString copy = workDir + QStringLiteral("Wasserzeichen.jpg");
    const QString small = workDir + QStringLiteral("Wasserzeichen_Small.jpg");
    // Each JPEG preview reloads "Assign.bmp" so that earlier stamps do not pile up. If the load
    // fails, dest_ keeps its previous content.
    LoadDestImage();
    // The old copy is removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(copy);
    if (!QFile::copy(watermarkFile_, copy)) {
      error = ReasonText(Fail(Reason::CannotWrite)) + QLatin1Char('\n') + copy;
    } else if (ScaleJpegToWidth(copy, small, size_, &error)) {
      const DecodedImage d = LoadImageFile(small);
      temp_ = d.image.convertToFormat(QImage::Format_RGB32);
      if (DrawJpegWatermark()) return true;
      // The scale succeeded, so a failed draw means the small file did not decode (its reason is
      // shown) or dest_ is empty.
      error = d.ok() ? ReasonText(Fail(Reason::NotPossible)) : ReasonText(d.failure());
    }
  }
  MessageDlg(error, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, this);
  return false;
}

bool TWasserzeichenForm::DrawPngWatermark() {
  // Each call starts from a fresh load of "Assign.bmp", so repeated previews never stack. The mark
  // keeps its own size.
  const DecodedImage base = LoadImageFile(AssignFile());
  const DecodedImage mark = LoadImageFile(watermarkFile_);
  if (!base.ok() || !mark.ok()) return false;
  QImage picture = base.image.convertToFormat(QImage::Format_RGB32);
  StampWatermark(picture, mark.image, WatermarkPosition(Position(), picture.size(), mark.image.size(), margin_), true);
  dest_ = picture;
  ShowDest();
  return true;
}

bool TWasserzeichenForm::DrawJpegWatermark() {
  if (dest_.isNull() || temp_.isNull()) return false;
  // Stamps into dest_ in place, so two calls without a reload stamp twice.
  StampWatermark(dest_, temp_, WatermarkPosition(Position(), dest_.size(), temp_.size(), margin_), false);
  ShowDest();
  return true;
}

bool TWasserzeichenForm::ApplyWatermarkToEditor() {
  if (dest_.isNull()) return false;
  const QString file = AssignFile();
  // A failed write returns false before the view is touched. Without a LoadIntoView link, a
  // written file counts as success.
  if (SaveImageFile(dest_, file, 6, 32, -1) != LeadStatus::SUCCESS) return false;
  return Editor.LoadIntoView ? Editor.LoadIntoView(file) : true;
}

void TWasserzeichenForm::SpinEdit1Change() {
  // Without a RowCount link rows is 0, and every row is rejected below.
  const int rows = Editor.RowCount ? Editor.RowCount() : 0;
  const int row = SpinEdit1->value();
  if (row < 0 || row >= rows || !Editor.RowPicture || watermarkFile_.isEmpty()) return;
  // The row is previewed from its working copy; the current picture and its undo steps stay.
  const QImage picture = Editor.RowPicture(row);
  if (picture.isNull()) return;
  // A PNG row is blended from a fresh read of the watermark file. A JPEG row reuses temp_, the
  // watermark scaled by the last preview, with margin_ and the current position.
  if (PngWatermark) {
    const DecodedImage mark = LoadImageFile(watermarkFile_);
    if (!mark.ok()) return;
    QImage stamped = picture.convertToFormat(QImage::Format_RGB32);
    StampWatermark(stamped, mark.image, WatermarkPosition(Position(), stamped.size(), mark.image.size(), margin_),
                   true);
    dest_ = stamped;
    ShowDest();
  } else {
    dest_ = picture.convertToFormat(QImage::Format_RGB32);
    DrawJpegWatermark();
  }
}

TWasserzeichenForm* WasserzeichenForm() { return LongLivedForm<TWasserzeichenForm>(); }
