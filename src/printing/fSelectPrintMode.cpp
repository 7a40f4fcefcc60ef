/*
 * Builds a print-mode chooser with six side-by-side columns, called roads. Each road has a check
 * box, an italic label and a picture, and all three call ChooseRoad with that road's code;
 * ChooseRoad stores the code, sets ModeChosen and closes with 1 unless the road is disabled.
 * roads_ owns the layout order, and the named member pointers point at the same widgets. On every
 * showing, FormShow clears the previous choice and reloads the texts and tooltips. LayoutRoads
 * then fits the columns to the captions and widens the form if it has to.
 */
#include "printing/fSelectPrintMode.h"

#include <algorithm>
#include <cmath>

#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/DialogCaptions.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/UTBitBtnNew.h"
#include "printing/LabelClick.h"
#include "printing/PrintHelp.h"
#include "printing/PrintPictures.h"

namespace {

// The texts of the roads are the editor's own (its table's numbered texts).
QString EditorText(int n) { return LanguageDispatcher::Instance().Ids(QStringLiteral("fBildModul"), n); }

// Designed sizes in unscaled pixels; LayoutRoads multiplies them by AppliedScalePercent, e.g.
// kColumnWidth 156 at 125 % becomes 195.
constexpr int kFormWidth = 952;
constexpr int kFormHeight = 424;
constexpr int kColumnWidth = 156;
constexpr int kColumnLeft = 8;
constexpr int kImageWidth = 146;
constexpr int kBoxHeight = 24;
constexpr int kButtonMargin = 16;
constexpr int kAbortWidth = 150;

}  // namespace

TSelectPrintModeForm::TSelectPrintModeForm(QWidget* owner) : TFrameDialog(QStringLiteral("fSelectPrintMode"), owner) {
  setObjectName(QStringLiteral("SelectPrintModeForm"));
  resize(kFormWidth, kFormHeight);
  QFont formFont(QStringLiteral("Arial"));
  formFont.setPointSize(8);
  setFont(formFont);

  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, kFormWidth, kFormHeight);
  AddFrameGradient(JvGradient1);

  HeadlineLabel = new QLabel(this);
  HeadlineLabel->setObjectName(QStringLiteral("HeadlineLabel"));
  HeadlineLabel->setGeometry(16, 10, 600, 30);
  QFont headline = HeadlineLabel->font();
  headline.setPixelSize(19);
  headline.setBold(true);
  HeadlineLabel->setFont(headline);

  // The picture comes from PrintRoadPicture(code), and the box, picture and label each route to
  // ChooseRoad with the same captured code, so whichever one is clicked picks the same road.
  auto makeRoad = [this](uint8_t code, const char* box, const char* image, const char* label) {
    Road r{code, new QCheckBox(this), new TImagenew(this), new QLabel(this)};
    r.box->setObjectName(QString::fromLatin1(box));
    r.image->setObjectName(QString::fromLatin1(image));
    r.label->setObjectName(QString::fromLatin1(label));
    r.image->SetPicture(PrintRoadPicture(code));
    r.image->SetCenter(true);
    r.image->setCursor(Qt::PointingHandCursor);
    r.label->setWordWrap(true);
    QFont italic = r.label->font();
    italic.setItalic(true);
    r.label->setFont(italic);
    OnLabelClick(r.label, [this, code] { ChooseRoad(code); });
    connect(r.box, &QCheckBox::clicked, this, [this, code] { ChooseRoad(code); });
    connect(r.image, &TImagenew::Click, this, [this, code] { ChooseRoad(code); });
    return r;
  };
  // Columns left to right: direct print, pictures, album, poster, calendar, e-mail.
  roads_ = {makeRoad(kDirectPrint, "ImageENDruckCheckBox", "ImageENDruckImage", "ImageENDruckLabel"),
            makeRoad(kPictures, "NormalCheckBox", "Normalmage", "NormalLabel"),
            makeRoad(kAlbum, "FotoalbumCheckBox", "FotoalbumImage", "FotoalbumLabel"),
            makeRoad(kPoster, "StarschnittCheckBox", "StarschnittImage", "StarschnittLabel"),
            makeRoad(kCalendar, "KalenderCheckBox", "KalenderImage", "KalenderLabel"),
            makeRoad(kEmail, "EmailCheckBox", "EmailImage", "EmailLabel")};
  // Initial designed layout: column i starts at 8 + i*156, so the sixth column starts at 788 and
  // the row ends at 944, inside the 952-pixel form.
  for (size_t i = 0; i < roads_.size(); ++i) {
    const int x = kColumnLeft + int(i) * kColumnWidth;
    roads_[i].box->setGeometry(x, 58, kColumnWidth - 2, kBoxHeight);
    roads_[i].label->setGeometry(x, 86, kColumnWidth - 8, 36);
    roads_[i].image->setGeometry(x, 126, kImageWidth, 204);
  }
  // These aliases depend on the construction order of roads_ above; reordering that list without
  // changing these indices would attach the named members to the wrong road.
  ImageENDruckCheckBox = roads_[0].box;
  ImageENDruckImage = roads_[0].image;
  ImageENDruckLabel = roads_[0].label;
  NormalCheckBox = roads_[1].box;
  Normalmage = roads_[1].image;
  NormalLabel = roads_[1].label;
  FotoalbumCheckBox = roads_[2].box;
  FotoalbumImage = roads_[2].image;
  FotoalbumLabel = roads_[2].label;
  StarschnittCheckBox = roads_[3].box;
  StarschnittImage = roads_[3].image;
  StarschnittLabel = roads_[3].label;
  KalenderCheckBox = roads_[4].box;
  KalenderImage = roads_[4].image;
  KalenderLabel = roads_[4].label;
  EmailCheckBox = roads_[5].box;
  EmailImage = roads_[5].image;
  EmailLabel = roads_[5].label;

  HelpBitBtn = new TBitBtnNew(this);
  HelpBitBtn->setObjectName(QStringLiteral("HelpBitBtn"));
  HelpBitBtn->setGeometry(16, kFormHeight - 52, 220, 36);
  connect(HelpBitBtn, &QAbstractButton::clicked, this, &TSelectPrintModeForm::HelpBitBtnClick);
  AbortBitBtn = new TBitBtnNew(this);
  AbortBitBtn->setObjectName(QStringLiteral("AbortBitBtn"));
  AbortBitBtn->setGeometry(kFormWidth - kButtonMargin - kAbortWidth, kFormHeight - 52, kAbortWidth, 36);
  // Abort carries result 2, distinct from the 1 that ChooseRoad passes to done.
  AbortBitBtn->SetModalResult(2);

  FinishCreation();
}

void TSelectPrintModeForm::LayoutRoads() {
  const int percent = AppliedScalePercent();
  // Scaling rounds to nearest, e.g. 2 pixels at 150 % give 3.
  auto scaled = [percent](int v) { return int(std::lround(v * percent / 100.0)); };
  const int left = scaled(kColumnLeft), count = int(roads_.size());
  int column = scaled(kColumnWidth);
  // A column is never narrower than the scaled design width, and it widens to the widest caption
  // plus a 2-pixel scaled gap.
  for (const Road& r : roads_) column = std::max(column, CaptionWidth(r.box) + scaled(2));
  // Six columns wider than the screen: the captions that need it take two lines.
  const QRect area = AvailableScreenArea(this);
  // With no known screen area, room equals the column, so the wrapping branch below cannot run.
  const int room = area.isEmpty() ? column : (area.width() - kWindowFrameAllowance.width() - 2 * left) / count;
  // (On a screen too small even for the designed columns nothing is gained by it.)
  if (column > room && room >= scaled(kColumnWidth)) {
    column = room;
    for (const Road& r : roads_)
      if (CaptionWidth(r.box) + scaled(2) > column) r.box->setText(CaptionInTwoLines(r.box->text()));
  }
  for (size_t i = 0; i < roads_.size(); ++i) {
    const int x = left + int(i) * column;
    const Road& r = roads_[i];
    // A caption split into two lines makes sizeHint taller than 24, and the box grows to fit it.
    const int boxHeight = std::max(scaled(kBoxHeight), r.box->sizeHint().height());
    // The label keeps its current y and height, so the box is stacked upward from the label with a
    // 4-pixel scaled gap; a taller box grows toward the headline.
    r.box->setGeometry(x, r.label->y() - scaled(4) - boxHeight, column - scaled(2), boxHeight);
    r.label->setGeometry(x, r.label->y(), column - scaled(8), r.label->height());
    // The picture keeps its width and is only centred in the wider column: at 220-pixel columns
    // and 100 % it moves right by (220-156)/2 = 32.
    r.image->move(x + (column - scaled(kColumnWidth)) / 2, r.image->y());
  }
  // Six 220-pixel columns plus two 8-pixel margins give 1336, wider than the designed 952, so the
  // form, its gradient and the right-aligned Abort button follow that width.
  const int formWidth = std::max(scaled(kFormWidth), 2 * left + count * column);
  resize(formWidth, height());
  JvGradient1->resize(formWidth, JvGradient1->height());
  AbortBitBtn->move(formWidth - scaled(kButtonMargin) - AbortBitBtn->width(), AbortBitBtn->y());
}

// An unknown code matches no road and changes nothing.
void TSelectPrintModeForm::SetRoadEnabled(uint8_t code, bool enabled) {
  for (const Road& r : roads_)
    if (r.code == code)
      for (QWidget* w : std::initializer_list<QWidget*>{r.box, r.image, r.label}) w->setEnabled(enabled);
}

void TSelectPrintModeForm::ChooseRoad(uint8_t code) {
  for (const Road& r : roads_)
    if (r.code == code && !r.box->isEnabled()) return;
  PrintModeCode = code;
  ModeChosen = true;
  // PrintModeCode and ModeChosen are set before done, so the caller can read them once exec
  // returns.
  done(1);
}

void TSelectPrintModeForm::HelpBitBtnClick() { OpenPrintHelp(); }

void TSelectPrintModeForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  FormShow();
}

void TSelectPrintModeForm::FormShow() {
  // Cleared on every showing so a caller never reads the choice from an earlier showing.
  ModeChosen = false;
  // A clicked box is already checked when the dialog closes, so these boxes would show as ticked
  // the next time without this reset.
  for (QCheckBox* box : {NormalCheckBox, FotoalbumCheckBox, StarschnittCheckBox, KalenderCheckBox, EmailCheckBox})
    box->setChecked(false);
  // The headline text also serves as the window title until the product title, set last, replaces
  // it.
  setWindowTitle(EditorText(59));
  HeadlineLabel->setText(EditorText(59));
  ImageENDruckCheckBox->setText(EditorText(165));
  NormalCheckBox->setText(EditorText(61));
  FotoalbumCheckBox->setText(EditorText(62));
  StarschnittCheckBox->setText(EditorText(63));
  KalenderCheckBox->setText(EditorText(42));
  EmailCheckBox->setText(EditorText(57));  // the editor's e-mail menu item
  ImageENDruckLabel->setText(EditorText(166));
  NormalLabel->setText(EditorText(167));
  FotoalbumLabel->setText(EditorText(167));
  StarschnittLabel->setText(EditorText(169));
  KalenderLabel->setText(EditorText(170));
  EmailLabel->setText(EditorText(171));
  // With the big font every road's controls and the two buttons explain themselves.
  const bool bigFont = CurrentDialogFrameValues().BigFont;
  // The tooltips copy the texts assigned just above, so they must come after them; each picture
  // gets its box's caption.
  for (const Road& r : roads_) {
    r.box->setToolTip(bigFont ? r.box->text() : QString());
    r.image->setToolTip(bigFont ? r.box->text() : QString());
    r.label->setToolTip(bigFont ? r.label->text() : QString());
  }
  AbortBitBtn->setToolTip(bigFont ? AbortBitBtn->text() : QString());
  HelpBitBtn->setToolTip(bigFont ? HelpBitBtn->text() : QString());
  // Runs after the captions are reset, because LayoutRoads measures them and may rewrite them into
  // two lines; resetting them each showing means wrapping is worked out again from the single-line
  // texts.
  LayoutRoads();
  // The direct-print box keeps its own background on the gradient.
  ImageENDruckCheckBox->setAutoFillBackground(false);
  // A default-constructed QPalette replaces any palette the box was given.
  ImageENDruckCheckBox->setPalette(QPalette());
  // Last the product title replaces the headline text as the caption.
  const QString productTitle = CurrentDialogFrameValues().ProductTitle;
  if (!productTitle.isEmpty()) setWindowTitle(productTitle);
}
