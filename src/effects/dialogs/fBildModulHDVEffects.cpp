/*
 * Runs the one-click effects dialog. Eight buttons, built from a table, each apply an effect code
 * to Effects, refresh the preview and append a caption-plus-code line to ListBox1. Each showing
 * copies source_ into Effects and keeps that state as original_, which reset and replay always
 * start again from. It then draws both previews and reloads the saved list. The list file is
 * rewritten whole on save and on delete, and the Delete key removes a line through the event
 * filter. Both previews go through PreviewPixmap and share previewWide_ and its key;
 * ReleasePictures drops all pictures.
 */
#include "effects/dialogs/fBildModulHDVEffects.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <cstring>

#include "app/AppContext.h"
#include "effects/engines/janPaintFXSupport.h"
#include "platform/os/TextFiles.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "platform/ui/WaitCursor.h"

namespace {

// A member pointer lets the build loop store each new button in its named field.
struct EffectButton {
  TBitBtnNew* TBildModulHDVEffects::*button;
  const char* name;
  const char* code;
};
// In the order the panel shows them.
const EffectButton kEffectButtons[] = {
    {&TBildModulHDVEffects::BitBtn1, "BitBtn1", "HB"},  {&TBildModulHDVEffects::BitBtn2, "BitBtn2", "NB"},
    {&TBildModulHDVEffects::BitBtn3, "BitBtn3", "SO"},  {&TBildModulHDVEffects::BitBtn8, "BitBtn8", "FF1"},
    {&TBildModulHDVEffects::BitBtn7, "BitBtn7", "FF2"}, {&TBildModulHDVEffects::BitBtn4, "BitBtn4", "RL"},
    {&TBildModulHDVEffects::BitBtn5, "BitBtn5", "GL"},  {&TBildModulHDVEffects::BitBtn6, "BitBtn6", "BL"},
};

// A picture for a preview control: reduced to the control's size (a large picture is not
// scaled again at every paint). A 24-bit picture is reduced from its 32-bit copy in `wide`, kept
// between previews: the pixels Qt's reduction of the 24-bit picture gives (it makes the same copy
// first), without a fresh buffer of the whole picture, and its page faults, at every preview.
// `wideKey` is the cache key of the picture `wide` was made from: a picture not changed since
// (the original and the first preview are one picture) is not converted again.
QPixmap PreviewPixmap(const QImage& picture, const QSize& box, QImage& wide, qint64& wideKey) {
  // A null picture gives an empty pixmap.
  if (picture.isNull()) return {};
  // A picture that already fits the control is used unscaled.
  if (picture.width() <= box.width() && picture.height() <= box.height()) return QPixmap::fromImage(picture);
  // Only 24-bit BGR pictures use the 32-bit copy; every other format is scaled directly at the
  // end.
  if (picture.format() == QImage::Format_BGR888) {
    // A size or format change reallocates the copy, and the key is reset to 0 so the new buffer is
    // always filled.
    if (wide.size() != picture.size() || wide.format() != QImage::Format_RGB32) {
      wide = QImage(picture.size(), QImage::Format_RGB32);
      wideKey = 0;
    }
    // A picture with the same cache key as the last one converted is not converted again. If
    // allocation failed, the copy is null and the direct scaling below is used.
    if (!wide.isNull() && wideKey != picture.cacheKey()) {
      const int w = picture.width();
      const uchar* from = picture.constBits();
      uchar* to = wide.bits();
      const qsizetype inLine = picture.bytesPerLine(), outLine = wide.bytesPerLine();
      // Rows are converted in blocks from first to end, and each block writes only its own rows of
      // the copy.
      janfx::ForRowBlocks(picture.height(), w, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
          const uchar* in = from + y * inLine;  // bytes B, G, R
          auto* out = reinterpret_cast<QRgb*>(to + y * outLine);
          // Four bytes read at once: B, G, R and the next pixel's blue, which the alpha covers.
          // The row's last pixel is read byte by byte: its fourth byte may lie beyond the picture.
          int x = 0;
          // On a little-endian CPU the bytes 10, 20, 30, 40 load as 0x281E140A. Setting the alpha
          // gives 0xFF1E140A: red 30, green 20, blue 10.
          for (; x + 1 < w; ++x, in += 3) {
            quint32 v;
            std::memcpy(&v, in, 4);
            out[x] = v | 0xFF000000u;
          }
          // The last pixel of a row goes through qRgb, which sets the alpha to 255.
          if (x < w) out[x] = qRgb(in[2], in[1], in[0]);
        }
      });
      wideKey = picture.cacheKey();
    }
    if (!wide.isNull()) {
      // The reduced copy is converted back to the picture's 24-bit format before it becomes a
      // pixmap.
      return QPixmap::fromImage(
          wide.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation).convertToFormat(picture.format()));
    }
  }
  return QPixmap::fromImage(picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

TBildModulHDVEffects* BildModulHDVEffects() { return LongLivedForm<TBildModulHDVEffects>(); }

TBildModulHDVEffects::TBildModulHDVEffects() : TFrameDialog(QStringLiteral("fBildModulHDVEffects")) {
  setObjectName(QStringLiteral("BildModulHDVEffects"));
  // Without the close-button hint the title bar offers no close button, and the dialog stays above
  // other windows.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  BuildComponents();
  FinishCreation();
}

void TBildModulHDVEffects::BuildComponents() {
  setFixedSize(836, 638);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 836, 638);

  EffektsPanel = NewComponent<QFrame>(this, "EffektsPanel", 16, 8, 220, 400);
  static_cast<QFrame*>(EffektsPanel)->setFrameShape(QFrame::StyledPanel);
  Label1 = NewComponent<QLabel>(EffektsPanel, "Label1", 8, 6, 204, 20);
  SetBold(Label1);
  Label2 = NewComponent<QLabel>(EffektsPanel, "Label2", 8, 28, 204, 40);
  Label2->setWordWrap(true);
  // Buttons are stacked every 34 pixels from 74. The eighth ends at 74 + 7 × 34 + 28 = 340, above
  // the reset button at 358.
  int top = 74;
  for (const EffectButton& b : kEffectButtons) {
    TBitBtnNew* button = NewComponent<TBitBtnNew>(EffektsPanel, b.name, 8, top, 204, 28);
    this->*b.button = button;
    const QString code = QString::fromLatin1(b.code);
    // The caption is read when the button is clicked, so the list line uses the language shown at
    // that moment.
    connect(button, &QAbstractButton::clicked, this, [this, button, code] { EffectButtonClick(button, code); });
    top += 34;
  }
  ZuruecksetzenButton = NewComponent<TBitBtnNew>(EffektsPanel, "ZuruecksetzenButton", 8, 358, 204, 30);

  ColorPanel = NewComponent<QFrame>(this, "ColorPanel", 252, 8, 276, 230);
  static_cast<QFrame*>(ColorPanel)->setFrameShape(QFrame::StyledPanel);
  Label6 = NewComponent<QLabel>(ColorPanel, "Label6", 8, 4, 260, 20);
  OriginalImage = NewComponent<TImagenew>(ColorPanel, "OriginalImage", 8, 26, 260, 196);

  ListBox1 = NewComponent<QListWidget>(this, "ListBox1", 544, 8, 276, 126);
  ListBox1->installEventFilter(this);
  // The code stands far right of the caption; the list shows the captions.
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SaveEffectListBitBtn = NewComponent<TBitBtnNew>(this, "SaveEffectListBitBtn", 544, 142, 276, 26);
  DoEffectListBitBtn = NewComponent<TBitBtnNew>(this, "DoEffectListBitBtn", 544, 174, 276, 26);
  DeleteEffectListBitBtn = NewComponent<TBitBtnNew>(this, "DeleteEffectListBitBtn", 544, 206, 276, 26);
  // These buttons stay disabled until the list has lines.
  for (TBitBtnNew* b : {SaveEffectListBitBtn, DoEffectListBitBtn, DeleteEffectListBitBtn}) b->setEnabled(false);

  Panel2 = NewComponent<QFrame>(this, "Panel2", 252, 246, 568, 346);
  static_cast<QFrame*>(Panel2)->setFrameShape(QFrame::StyledPanel);
  Label7 = NewComponent<QLabel>(Panel2, "Label7", 8, 4, 552, 20);
  ProEffectImage = NewComponent<TImagenew>(Panel2, "ProEffectImage", 8, 26, 552, 312);
  for (TImagenew* image : {OriginalImage, ProEffectImage}) {
    image->SetStretch(true);
    image->SetProportional(true);
    image->SetCenter(true);
  }

  SaveBitBtn = NewComponent<TBitBtnNew>(this, "SaveBitBtn", 588, 602, 112, 28);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 708, 602, 112, 28);
  CDROMBitBtn->setGeometry(16, 602, 150, 28);

  AddFrameGradient(JvGradient1);
  connect(ZuruecksetzenButton, &QAbstractButton::clicked, this, &TBildModulHDVEffects::ZuruecksetzenButtonClick);
  connect(SaveEffectListBitBtn, &QAbstractButton::clicked, this, &TBildModulHDVEffects::SaveEffectListBitBtnClick);
  connect(DoEffectListBitBtn, &QAbstractButton::clicked, this, &TBildModulHDVEffects::DoEffectListBitBtnClick);
  connect(DeleteEffectListBitBtn, &QAbstractButton::clicked, this,
          &TBildModulHDVEffects::DeleteEffectListBitBtnClick);
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &TBildModulHDVEffects::OkClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TBildModulHDVEffects::CancelClick);
}

void TBildModulHDVEffects::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  if (CurrentDialogFrameValues().BigFont) {
    for (QWidget* w : {static_cast<QWidget*>(SaveBitBtn), static_cast<QWidget*>(AbortBitBtn),
                       static_cast<QWidget*>(ZuruecksetzenButton)})
      ApplyBigFont(w);
  }
  Effects.SetPicture(source_);
  // original_ is read back from Effects, so reset and replay start from exactly the picture
  // Effects began with.
  original_ = Effects.Picture();
  OriginalImage->SetPicture(PreviewPixmap(original_, OriginalImage->size(), previewWide_, previewWideKey_));
  ShowPreview();
  // OK stays disabled until something changes the preview.
  SaveBitBtn->setEnabled(false);
  ListBox1->clear();
  if (QFileInfo::exists(EffectListPath())) {
    // The saved list is reloaded on every showing. An unreadable file leaves the list empty.
    if (const auto lines = ReadLineList(EffectListPath())) ListBox1->addItems(*lines);
  }
  UpdateEffectListButtons();
}

void TBildModulHDVEffects::ReleasePictures() {
  source_ = QImage();
  original_ = QImage();
  previewWide_ = QImage();
  // A zero key forces the next preview to convert again.
  previewWideKey_ = 0;
  Effects.Clear();
  OriginalImage->SetPicture(QPixmap());
  ProEffectImage->SetPicture(QPixmap());
}

QString TBildModulHDVEffects::EffectListPath() { return AppContext().SettingsDir + QStringLiteral("effectlist.ini"); }

QString TBildModulHDVEffects::EffectListLine(const QString& caption, const QString& code) {
  // For example, caption "Warm" with code "HB" gives "Warm", 82 spaces, "|HB". The horizontal
  // scroll bar is off, so the code stays out of view.
  return caption + QString(82, QLatin1Char(' ')) + QLatin1Char('|') + code;
}

QString TBildModulHDVEffects::EffectCodeOfLine(const QString& line) {
  if (!line.contains(QLatin1Char('|'))) return {};
  // "Warm   |HB" gives "HB", and "a|b|c" gives "b". A line without "|" gives an empty code, which
  // ApplyEffectCode rejects.
  return line.section(QLatin1Char('|'), 1, 1).trimmed();
}

bool TBildModulHDVEffects::ApplyEffectCode(const QString& code) {
  // Each call changes Effects in place, so a repeated code adds its effect again on top.
  if (code == QLatin1String("HB")) Effects.Effect_SplitlightHDV();
  else if (code == QLatin1String("NB")) Effects.Effect_SplitlightDarkerHDV();
  else if (code == QLatin1String("SO")) Effects.Effect_SplitBlurHDV();
  else if (code == QLatin1String("FF1")) Effects.Effect_Farbfilter1();
  else if (code == QLatin1String("FF2")) Effects.Effect_Farbfilter2();
  else if (code == QLatin1String("RL")) Effects.Effect_FarbeHDV(0, 0, 150);
  else if (code == QLatin1String("GL")) Effects.Effect_FarbeHDV(0, 150, 0);
  else if (code == QLatin1String("BL")) Effects.Effect_FarbeHDV(150, 0, 0);
  else return false;
  return true;
}

void TBildModulHDVEffects::ShowPreview() {
  // The picture's cache key decides whether the shared copy is converted again.
  ProEffectImage->SetPicture(PreviewPixmap(Effects.Picture(), ProEffectImage->size(), previewWide_, previewWideKey_));
}

QStringList TBildModulHDVEffects::ListLines() const {
  QStringList lines;
  for (int i = 0; i < ListBox1->count(); ++i) lines << ListBox1->item(i)->text();
  return lines;
}

void TBildModulHDVEffects::UpdateEffectListButtons() {
  // All three list buttons are enabled together, and only while the list has at least one line.
  const bool any = ListBox1->count() > 0;
  for (TBitBtnNew* b : {DoEffectListBitBtn, SaveEffectListBitBtn, DeleteEffectListBitBtn}) b->setEnabled(any);
}

void TBildModulHDVEffects::EffectButtonClick(TBitBtnNew* button, const QString& code) {
  WaitCursor wait;
  // The code comes from the button table, so the result is not checked.
  ApplyEffectCode(code);
  ShowPreview();
  SaveBitBtn->setEnabled(true);
  ListBox1->addItem(EffectListLine(button->text(), code));
  UpdateEffectListButtons();
}

void TBildModulHDVEffects::ZuruecksetzenButtonClick() {
  WaitCursor wait;
  // The list is cleared along with the preview, so the two stay in step.
  Effects.SetPicture(original_);
  ShowPreview();
  SaveBitBtn->setEnabled(false);
  ListBox1->clear();
  UpdateEffectListButtons();
}

void TBildModulHDVEffects::DoEffectListBitBtnClick() {
  WaitCursor wait;
  // Replay always starts from the original picture. A line whose code is unknown is skipped.
  Effects.SetPicture(original_);
  for (int i = 0; i < ListBox1->count(); ++i) {
    // Making the row current highlights each line as it is applied.
    ListBox1->setCurrentRow(i);
    ApplyEffectCode(EffectCodeOfLine(ListBox1->item(i)->text()));
  }
  ShowPreview();
  SaveBitBtn->setEnabled(true);
}

void TBildModulHDVEffects::SaveEffectListBitBtnClick() {
  // The lines are written as shown, captions included. On failure the message names the file's
  // path.
  if (!WriteLineList(EffectListPath(), ListLines())) ShowMessage(MessageText(Ids(1)) + QLatin1Char('\n') + EffectListPath(), this);
}

void TBildModulHDVEffects::DeleteEffectListBitBtnClick() {
  ListBox1->clear();
  // The file is written with an empty line list. On failure the message names the path.
  if (!WriteLineList(EffectListPath(), {})) ShowMessage(MessageText(Ids(1)) + QLatin1Char('\n') + EffectListPath(), this);
  UpdateEffectListButtons();
  SaveBitBtn->setEnabled(true);
}

void TBildModulHDVEffects::OkClick() {
  // Enter with OK disabled would hand back the unchanged picture as a change.
  if (!SaveBitBtn->isEnabled()) return;
  TFrameDialog::OkClick();
}

void TBildModulHDVEffects::CancelClick() { done(2); }

bool TBildModulHDVEffects::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ListBox1 && e->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
    // Only a current row that is also selected is removed. takeItem detaches the item and delete
    // frees it.
    const int row = ListBox1->currentRow();
    if (row >= 0 && ListBox1->currentItem() && ListBox1->currentItem()->isSelected()) {
      delete ListBox1->takeItem(row);
      UpdateEffectListButtons();
    }
    // Delete is consumed even when nothing is removed, so the list never handles it itself.
    return true;
  }
  // Every other event goes to the base class's filter.
  return TFrameDialog::eventFilter(watched, e);
}
