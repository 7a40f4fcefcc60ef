/*
 * Lets the user convert the ticked pictures of a gallery to one of six file types, either at their
 * original size or with a new long side. PrepareConversionDialog resets the result, takes the
 * run's values, applies the texts and refills the gallery; ShowConversionDialog does the same and
 * then runs the dialog. The type buttons only set TargetExt, and the size buttons only show or
 * hide the width controls. ConvertBitBtnClick reads the grid back into entries, plans and runs the
 * conversion, and sets ConversionDone.
 */
#include "batch/fConvertPics.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "batch/ConvertPictures.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/GalleryGrid.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "platform/ui/WaitCursor.h"

namespace {

// The module's text table, also handed to the base dialog.
const QString kTable = QStringLiteral("fConvertPics");
constexpr int kFormWidth = 760;
constexpr int kFormHeight = 600;

}  // namespace

TKonvertModulForm::TKonvertModulForm(QWidget* owner) : TModuleDialog(kTable, owner) {
  setObjectName(QStringLiteral("KonvertModulForm"));
  resize(kFormWidth, kFormHeight);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, kFormWidth, kFormHeight);
  Image1 = NewComponent<QLabel>(this, "Image1", 0, 0, kFormWidth, 54);
  HeadlineLabel = NewComponent<QLabel>(this, "HeadlineLabel", 12, 62, 500, 30);
  SetHeadlineFont(HeadlineLabel);

  GalleryNextGrid = NewComponent<TGalleryGrid>(this, "GalleryNextGrid", 12, 100, 460, 420);
  BitBtn1 = NewComponent<TBitBtnNew>(this, "BitBtn1", 12, 528, 150, 28);
  BitBtn2 = NewComponent<TBitBtnNew>(this, "BitBtn2", 170, 528, 150, 28);

  PicSizeGroupBox = NewComponent<QGroupBox>(this, "PicSizeGroupBox", 488, 100, 260, 196);
  // Every type button sits inside the type box, 28 pixels below the one before it.
  const auto typeButton = [this](const char* name, int top) {
    return NewComponent<QRadioButton>(PicSizeGroupBox, name, 12, top, 236, 24);
  };
  BMPRadioButton = typeButton("BMPRadioButton", 24);
  GIFRadioButton = typeButton("GIFRadioButton", 52);
  TIFRadioButton = typeButton("TIFRadioButton", 80);
  JPGRadioButton = typeButton("JPGRadioButton", 108);
  JPEGRadioButton = typeButton("JPEGRadioButton", 136);
  TIFFRadioButton = typeButton("TIFFRadioButton", 164);

  GroupBox1 = NewComponent<QGroupBox>(this, "GroupBox1", 488, 304, 260, 168);
  OriginalRadioButton = NewComponent<QRadioButton>(GroupBox1, "OriginalRadioButton", 12, 24, 236, 24);
  AndereGroesseRadioButton = NewComponent<QRadioButton>(GroupBox1, "AndereGroesseRadioButton", 12, 52, 236, 24);
  Top1Label = NewComponent<QLabel>(GroupBox1, "Top1Label", 12, 80, 236, 20);
  Top2Label = NewComponent<QLabel>(GroupBox1, "Top2Label", 12, 100, 236, 34);
  Top2Label->setWordWrap(true);
  Edit1 = NewComponent<QLineEdit>(GroupBox1, "Edit1", 12, 136, 90, 24);
  Top1Label->setBuddy(Edit1);  // the width is named by its caption, not by the note below it

  ConvertBitBtn = NewComponent<TBitBtnNew>(this, "ConvertBitBtn", 488, 528, 150, 34);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 646, 528, 102, 34);
  SetBold(ConvertBitBtn);
  CDROMBitBtn->setGeometry(12, 564, 150, 28);

  // Connects a button's click to a member handler of this form.
  const auto onClick = [this](QAbstractButton* b, void (TKonvertModulForm::*handler)()) {
    connect(b, &QAbstractButton::clicked, this, handler);
  };
  onClick(ConvertBitBtn, &TKonvertModulForm::ConvertBitBtnClick);
  onClick(AbortBitBtn, &TKonvertModulForm::AbortBitBtnClick);
  onClick(BitBtn1, &TKonvertModulForm::BitBtn1Click);
  onClick(BitBtn2, &TKonvertModulForm::BitBtn2Click);
  onClick(OriginalRadioButton, &TKonvertModulForm::SizeChoiceClick);
  onClick(AndereGroesseRadioButton, &TKonvertModulForm::SizeChoiceClick);
  // Each type button, when clicked, stores its extension with the point; JPG and JPEG, and TIF and
  // TIFF, stay separate extensions.
  const struct {
    QRadioButton* button;
    const char* ext;
  } types[] = {{BMPRadioButton, ".bmp"}, {GIFRadioButton, ".gif"},   {TIFRadioButton, ".tif"},
               {JPGRadioButton, ".jpg"}, {JPEGRadioButton, ".jpeg"}, {TIFFRadioButton, ".tiff"}};
  for (const auto& t : types) {
    const QString ext = QString::fromLatin1(t.ext);
    connect(t.button, &QAbstractButton::clicked, this, [this, ext] { TargetExt = ext; });
  }

  AddFrameGradient(JvGradient1);
  SetHeaderPicture(Image1);
  FinishCreation();

  // Creation: BMP and the original size.
  BMPRadioButton->setChecked(true);
  // setChecked does not emit clicked, so the extension is stored here by hand to match the checked
  // button.
  TargetExt = QStringLiteral(".bmp");
  OriginalRadioButton->setChecked(true);
  // Called by hand for the same reason; it hides the width controls while the original size is
  // chosen.
  SizeChoiceClick();
}

void TKonvertModulForm::PrepareConversionDialog(const QString& workFolder, const QString& titleText, bool gradientOn,
                                                TColor gradientStart, TColor gradientEnd, int languageNumber) {
  // The result is reset before anything else, so a conversion from an earlier run does not carry
  // over.
  ConversionDone = false;
  TakeRunValues(workFolder, titleText, gradientOn, gradientStart, gradientEnd, languageNumber);
  ApplyTexts();
  FillGallery();
}

int TKonvertModulForm::ShowConversionDialog(const QString& workFolder, const QString& titleText, bool gradientOn,
                                            TColor gradientStart, TColor gradientEnd, int languageNumber) {
  PrepareConversionDialog(workFolder, titleText, gradientOn, gradientStart, gradientEnd, languageNumber);
  // The handlers of this form close it with done(1) or done(3), which exec returns.
  return exec();
}

void TKonvertModulForm::ApplyTexts() {
  LanguageDispatcher::Apply(this, kTable, LanguageNumber);
  // The headline and the convert button are set after the table is applied, so these texts are the
  // ones shown.
  HeadlineLabel->setText(ModuleText(2));
  ConvertBitBtn->setText(ModuleText(4));
  const TextTable& editor = TextTable::Get(QStringLiteral("fBildModul"));
  // The width caption and its note come from the picture editor's table, with the same entries the
  // batch resize dialog shows.
  Top1Label->setText(editor.Ids(43, LanguageNumber));
  Top2Label->setText(editor.Ids(44, LanguageNumber));
  setWindowTitle(ProductTitle);
  // The title is kept fixed only when a product title was given.
  KeepFixedTitle(!ProductTitle.isEmpty());
}

void TKonvertModulForm::FillGallery() {
  // Rows are cleared first, so preparing the dialog again does not add the pictures twice.
  GalleryNextGrid->ClearRows();
  for (const QString& line : EntryList) {
    const ConvertEntry e = ReadConvertEntry(line);
    // A thumbnail that cannot be read leaves the slide empty; the picture is still converted.
    const QImage thumb = LoadImageFile(e.thumbPath).image;
    // Every row starts ticked.
    GalleryNextGrid->AddRow(thumb, true, e.thumbPath, QString(), e.displayName, e.workingName);
  }
}

void TKonvertModulForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  // The form's own values: its gradient runs to the end colour it was given.
  JvGradient1->SetColors(clWindow, EndColor);
  JvGradient1->setVisible(GradientDesign);
  for (QGroupBox* box : {PicSizeGroupBox, GroupBox1}) {
    // On the gradient each group box is tinted to match it; without the gradient the boxes stop
    // filling their own background.
    if (GradientDesign) {
      TintOnGradient(box, JvGradient1);
    } else {
      box->setAutoFillBackground(false);
    }
  }
}

void TKonvertModulForm::SizeChoiceClick() {
  // The width caption, note and edit are shown only when another size is chosen.
  const bool other = AndereGroesseRadioButton->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(Top1Label), static_cast<QWidget*>(Top2Label), static_cast<QWidget*>(Edit1)})
    w->setVisible(other);
}

// The ticks decide which rows the conversion takes.
void TKonvertModulForm::BitBtn1Click() { GalleryNextGrid->SetAllTicked(true); }
void TKonvertModulForm::BitBtn2Click() { GalleryNextGrid->SetAllTicked(false); }

void TKonvertModulForm::AbortBitBtnClick() {
  // Cancel counts as no conversion and is the only way out with 3; the other handlers end with 1.
  ConversionDone = false;
  done(3);
}

bool TKonvertModulForm::ResizeToLongSide(const QString& file, int longSide) {
  // The file is both the source and the target, so it is resized in place.
  return ResizeFileToLongSide(file, file, longSide);
}

void TKonvertModulForm::ConvertBitBtnClick() {
  const CommitScope commit = BeginCommit();
  // When BeginCommit refuses, the click does nothing.
  if (!commit) return;
  // Stays 0 when the original size is kept.
  int longSide = 0;
  if (AndereGroesseRadioButton->isChecked()) {
    bool ok = false;
    longSide = Edit1->text().trimmed().toInt(&ok);
    // A side of no pixels (or fewer) cannot be made, nor one beyond the picture limits.
    if (!ok || longSide < kMinLongSide || longSide > kMaxLongSide) {
      MessageDlg(MessageText(ModuleText(0)), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, this);
      return;
    }
  }
  // The question holds the type's place (in Spanish it stands inside the question marks).
  const QString typeName = TargetExt.mid(1).toUpper();
  if (MessageDlg(MessageText(ModuleText(1)).arg(typeName), TMsgDlgType::mtCustom, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, this) != mrYes) {
    // Answering No closes the dialog with 1 without converting, and ConversionDone keeps its
    // value.
    done(1);
    return;
  }
  QList<ConvertEntry> entries;
  QList<bool> checked;
  // The entries are rebuilt from the grid, so the conversion sees the rows and ticks as they are
  // now.
  for (int row = 0; row < GalleryNextGrid->rowCount(); ++row) {
    ConvertEntry e;
    e.thumbPath = GalleryNextGrid->Path(row);
    e.displayName = GalleryNextGrid->Name(row);
    e.workingName = GalleryNextGrid->Extra(row);
    entries << e;
    checked << GalleryNextGrid->Ticked(row);
  }
  const std::vector<ConvertStep> steps = PlanConversion(entries, checked, TargetExt);
  QStringList failures;
  int placed = 0;
  {
    // The wait cursor lives only in this block, so it is gone before any message appears.
    WaitCursor wait;
    placed = RunConversion(steps, WorkFolder, ConvertFolder, longSide, &failures);
  }
  // Any failure marks the run as not done, even if some pictures were placed; the message lists
  // each failure on its own line.
  if (!failures.isEmpty()) {
    MessageDlg(MessageText(ModuleText(5)) + QStringLiteral("\n\n") + failures.join(QLatin1Char('\n')), TMsgDlgType::mtError,
               {TMsgDlgBtn::mbOK}, this);
    ConversionDone = false;
  } else {
    // Without failures, the run counts as done only when at least one picture was placed.
    ConversionDone = placed > 0;
  }
  done(1);
}
