/*
 * Asks for a picture size. The spin edits always hold the size in pixels; the centimetre,
 * millimetre and inch fields are a view of them, computed through Dpi. CurrentUnit ("pixel",
 * "meter" or "inch") and UnitFactor (10 for millimetres, else 1) record which unit the fields
 * hold. EinheitComboBoxChange converts the fields back to pixels when it leaves a unit and refills
 * them when it enters one. Aspect is the start height divided by the start width; while
 * SeitenCheckBox is checked, a change to one side sets the other. The fixed formats set pixels,
 * resolution and unit together. CloseAllowed keeps closeEvent from closing the dialog until OK
 * succeeds or Cancel is chosen.
 */
#include "editor/fSize.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <cmath>

#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

TSizeForm* SizeForm() { return LongLivedForm<TSizeForm>(); }

TSizeForm::TSizeForm() : TFrameDialog(QStringLiteral("fSize")) {
  setObjectName(QStringLiteral("SizeForm"));
  // Its callers name what it is for ("New Picture", "Size"): that caption stays on show.
  KeepFixedTitle(true);
  setFixedSize(430, 340);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 430, 340);
  AddFrameGradient(JvGradient1);
  Image1 = NewComponent<QLabel>(this, "Image1", 8, 8, 96, 96);
  Image1->setScaledContents(true);
  SetHeaderPicture(Image1);
  TopLabel = NewComponent<QLabel>(this, "TopLabel", 112, 12, 300, 24);
  QFont big = TopLabel->font();
  big.setPointSize(12);
  big.setBold(true);
  TopLabel->setFont(big);
  FesteFormateLabel = NewComponent<QLabel>(this, "FesteFormateLabel", 112, 40, 110, 20);
  AngepasstComboBox = NewComponent<QComboBox>(this, "AngepasstComboBox", 224, 38, 196, 22);
  for (const FixedFormat& f : FixedFormats()) AngepasstComboBox->addItem(f.name);
  HochRadioButton = NewComponent<QRadioButton>(this, "HochRadioButton", 224, 62, 96, 20);
  QuerRadioButton = NewComponent<QRadioButton>(this, "QuerRadioButton", 322, 62, 100, 20);

  PixelGroupBox = NewComponent<QGroupBox>(this, "PixelGroupBox", 112, 88, 300, 84);
  PiWLabel = NewComponent<QLabel>(PixelGroupBox, "PiWLabel", 10, 22, 150, 20);
  SpinEditW = NewComponent<QSpinBox>(PixelGroupBox, "SpinEditW", 170, 20, 110, 22);
  PiHLabel = NewComponent<QLabel>(PixelGroupBox, "PiHLabel", 10, 52, 150, 20);
  SpinEditH = NewComponent<QSpinBox>(PixelGroupBox, "SpinEditH", 170, 50, 110, 22);
  // Each side is limited to 1 to 20000 pixels.
  for (QSpinBox* s : {SpinEditW, SpinEditH}) s->setRange(1, 20000);

  cmGroupBox = NewComponent<QGroupBox>(this, "cmGroupBox", 112, 88, 300, 84);
  BreitLabel = NewComponent<QLabel>(cmGroupBox, "BreitLabel", 10, 22, 150, 20);
  BreitEdit = NewComponent<QLineEdit>(cmGroupBox, "BreitEdit", 170, 20, 110, 22);
  HochLabel = NewComponent<QLabel>(cmGroupBox, "HochLabel", 10, 52, 150, 20);
  HochEdit = NewComponent<QLineEdit>(cmGroupBox, "HochEdit", 170, 50, 110, 22);

  DIPLabel = NewComponent<QLabel>(this, "DIPLabel", 112, 182, 110, 20);
  DPIComboBox = NewComponent<QComboBox>(this, "DPIComboBox", 224, 180, 90, 22);
  for (int dpi : DialogResolutions()) DPIComboBox->addItem(QStringLiteral("%1 dpi").arg(dpi));
  EinheitComboBox = NewComponent<QComboBox>(this, "EinheitComboBox", 322, 180, 90, 22);
  EinheitComboBox->addItems({QStringLiteral("Pixel"), QStringLiteral("cm"), QStringLiteral("mm"), QStringLiteral("inch")});
  SeitenCheckBox = NewComponent<QCheckBox>(this, "SeitenCheckBox", 112, 212, 300, 22);
  SeitenCheckBox->setChecked(true);

  SaveBitBtn = NewComponent<TBitBtnNew>(this, "SaveBitBtn", 112, 290, 140, 32);
  SaveBitBtn->setText(QStringLiteral("OK"));
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 272, 290, 140, 32);
  CDROMBitBtn->setGeometry(8, 290, 96, 32);

  connect(SaveBitBtn, &QPushButton::clicked, this, &TSizeForm::OkClick);
  connect(AbortBitBtn, &QPushButton::clicked, this, &TSizeForm::CancelClick);
  connect(SpinEditW, &QSpinBox::valueChanged, this, &TSizeForm::SpinEditWChange);
  connect(SpinEditH, &QSpinBox::valueChanged, this, &TSizeForm::SpinEditHChange);
  connect(BreitEdit, &QLineEdit::textChanged, this, &TSizeForm::BreitEditChange);
  connect(HochEdit, &QLineEdit::textChanged, this, &TSizeForm::HochEditChange);
  connect(DPIComboBox, &QComboBox::currentIndexChanged, this, &TSizeForm::DPIComboBoxChange);
  connect(EinheitComboBox, &QComboBox::currentIndexChanged, this, &TSizeForm::EinheitComboBoxChange);
  connect(AngepasstComboBox, &QComboBox::activated, this, &TSizeForm::AngepasstComboBoxChange);
  connect(HochRadioButton, &QRadioButton::clicked, this, &TSizeForm::AngepasstComboBoxChange);
  connect(QuerRadioButton, &QRadioButton::clicked, this, &TSizeForm::AngepasstComboBoxChange);

  RefuseTitleBarClose(false);
  FinishCreation();
  // Creation: 300 dpi, pixels, the unit group hidden.
  UnitFactor = 1;
  {
    // Blocked so the change handlers do not run before the first showing.
    const QSignalBlocker b1(DPIComboBox), b2(EinheitComboBox);
    DPIComboBox->setCurrentIndex(4);
    EinheitComboBox->setCurrentIndex(0);
  }
  cmGroupBox->hide();
}

SizeUnit TSizeForm::ShownUnit() const {
  switch (EinheitComboBox->currentIndex()) {
    case 1: return SizeUnit::Centimetre;
    case 2: return SizeUnit::Millimetre;
    case 3: return SizeUnit::Inch;
    default: return SizeUnit::Pixel;
  }
}

void TSizeForm::showEvent(QShowEvent* event) {
  TFrameDialog::showEvent(event);
  for (auto [label, n] : {std::pair<QLabel*, int>{PiWLabel, 4}, {PiHLabel, 5}, {DIPLabel, 6}}) label->setText(Ids(n));
  SeitenCheckBox->setText(Ids(7));
  // The caller decides whether the ratio box is offered (a new picture has no ratio to keep); the
  // setting up below is no change of the user's and leaves it as the caller set it.
  const bool ratioBoxOffered = !SeitenCheckBox->isHidden();
  // Closing from the title bar is refused again at each showing, until OkClick or CancelClick
  // allows it.
  CloseAllowed = false;
  // An index outside DialogResolutions falls back to 300.
  Dpi = DialogResolutions().value(DPIComboBox->currentIndex(), 300);
  // For example, 800x600 gives 0.75; a start width of 0 gives 1.0.
  Aspect = StartWidth > 0 ? double(StartHeight) / StartWidth : 1.0;
  {
    // Blocked so the start values are not reshaped through Aspect and do not show the ratio box.
    const QSignalBlocker bw(SpinEditW), bh(SpinEditH);
    SpinEditW->setValue(StartWidth);
    SpinEditH->setValue(StartHeight);
  }
  NewWidth = SpinEditW->value();
  NewHeight = SpinEditH->value();
  FillEditsFromPixels();
  HochRadioButton->setChecked(true);
  {
    const QSignalBlocker b(EinheitComboBox);
    EinheitComboBox->setCurrentIndex(0);
  }
  // CurrentUnit is set to pixel before EinheitComboBoxChange runs, so that call only hides the
  // unit group and converts no stale field text into the spin edits.
  CurrentUnit = QStringLiteral("pixel");
  UnitFactor = 1;
  EinheitComboBoxChange();
  AngepasstComboBox->setCurrentIndex(-1);
  // With no format chosen, this call only shows the two orientation buttons, which are hidden
  // again below.
  AngepasstComboBoxChange();
  AngepasstComboBox->setPlaceholderText(Ids(8));
  HochRadioButton->hide();
  QuerRadioButton->hide();
  // Undoes the show() from the handlers above, so only the user's own changes reveal the box.
  SeitenCheckBox->setVisible(ratioBoxOffered);
}

void TSizeForm::SpinEditWChange() {
  NewWidth = SpinEditW->value();
  if (SeitenCheckBox->isChecked()) {
    const QSignalBlocker b(SpinEditH);
    // For example, with Aspect 0.75 a width of 1000 sets the height to 750. The block stops
    // SpinEditHChange from recomputing the width and drifting through rounding.
    SpinEditH->setValue(int(std::nearbyint(NewWidth * Aspect)));
    NewHeight = SpinEditH->value();
  }
  // Any change by the user shows the ratio box, even when the caller hid it.
  SeitenCheckBox->show();
}

void TSizeForm::SpinEditHChange() {
  NewHeight = SpinEditH->value();
  if (SeitenCheckBox->isChecked() && Aspect > 0) {
    const QSignalBlocker b(SpinEditW);
    SpinEditW->setValue(int(std::nearbyint(NewHeight / Aspect)));
    NewWidth = SpinEditW->value();
  }
  SeitenCheckBox->show();
}

void TSizeForm::BreitEditChange() {
  // setText also emits textChanged, so each handler sets its own flag and the other handler
  // returns at once instead of writing back.
  if (inHoch_) return;
  if (SeitenCheckBox->isChecked()) {
    inBreit_ = true;
    HochEdit->setText(FormatUnitValue(TextToFloat(BreitEdit->text()) * Aspect));
    inBreit_ = false;
  }
  SeitenCheckBox->show();
}

void TSizeForm::HochEditChange() {
  if (inBreit_) return;
  if (SeitenCheckBox->isChecked() && Aspect > 0) {
    inHoch_ = true;
    BreitEdit->setText(FormatUnitValue(TextToFloat(HochEdit->text()) / Aspect));
    inHoch_ = false;
  }
  SeitenCheckBox->show();
}

void TSizeForm::SetEditsQuietly(const QString& w, const QString& h) {
  // Both flags are set so neither handler derives one field from the other while both are filled.
  inBreit_ = inHoch_ = true;
  BreitEdit->setText(w);
  HochEdit->setText(h);
  inBreit_ = inHoch_ = false;
}

void TSizeForm::FillEditsFromPixels() {
  // Even while pixels are shown, the fields are filled in centimetres, because UnitFactor is 1
  // then.
  const SizeUnit unit = CurrentUnit == QLatin1String("inch") ? SizeUnit::Inch
                        : UnitFactor == 10                    ? SizeUnit::Millimetre
                                                              : SizeUnit::Centimetre;
  SetEditsQuietly(FormatUnitValue(PixelsToUnit(SpinEditW->value(), Dpi, unit)),
                  FormatUnitValue(PixelsToUnit(SpinEditH->value(), Dpi, unit)));
}

void TSizeForm::EditsToPixels(SizeUnit from) {
  const int w = UnitToPixels(TextToFloat(BreitEdit->text()), Dpi, from);
  const int h = UnitToPixels(TextToFloat(HochEdit->text()), Dpi, from);
  // This setValue is not blocked. SpinEditWChange is called again directly so the ratio is applied
  // even when the width is unchanged and no signal fires. While the ratio is kept, the height
  // comes from the width and Aspect, not from the height field.
  SpinEditW->setValue(w);
  SpinEditWChange();
  if (!SeitenCheckBox->isChecked()) {
    SpinEditH->setValue(h);
    SpinEditHChange();
  }
}

void TSizeForm::DPIComboBoxChange() {
  Dpi = DialogResolutions().value(DPIComboBox->currentIndex(), 300);
  if (cmGroupBox->isVisible() || CurrentUnit != QLatin1String("pixel")) FillEditsFromPixels();
}

void TSizeForm::EinheitComboBoxChange() {
  const SizeUnit unit = ShownUnit();
  if (unit == SizeUnit::Pixel) {
    cmGroupBox->hide();
    // CurrentUnit still holds the unit being left, so the typed values are converted from it
    // before it becomes pixel. Between two non-pixel units, the fields are refilled from the spin
    // edits instead.
    if (CurrentUnit == QLatin1String("meter"))
      EditsToPixels(UnitFactor == 10 ? SizeUnit::Millimetre : SizeUnit::Centimetre);
    else if (CurrentUnit == QLatin1String("inch"))
      EditsToPixels(SizeUnit::Inch);
    CurrentUnit = QStringLiteral("pixel");
  } else if (unit == SizeUnit::Inch) {
    cmGroupBox->show();
    CurrentUnit = QStringLiteral("inch");
    UnitFactor = 1;
    FillEditsFromPixels();
    BreitLabel->setText(Ids(23));
    HochLabel->setText(Ids(24));
  } else {
    cmGroupBox->show();
    // Centimetres and millimetres share CurrentUnit "meter"; only UnitFactor tells them apart.
    UnitFactor = unit == SizeUnit::Millimetre ? 10 : 1;
    CurrentUnit = QStringLiteral("meter");
    FillEditsFromPixels();
    BreitLabel->setText(Ids(unit == SizeUnit::Millimetre ? 2 : 0));
    HochLabel->setText(Ids(unit == SizeUnit::Millimetre ? 3 : 1));
  }
  SeitenCheckBox->show();
}

void TSizeForm::AngepasstComboBoxChange() {
  HochRadioButton->show();
  QuerRadioButton->show();
  const int index = AngepasstComboBox->currentIndex();
  // With no format chosen, only the orientation buttons are shown.
  if (index < 0 || index >= FixedFormats().size()) return;
  const FixedFormat& f = FixedFormats().at(index);
  const bool landscape = QuerRadioButton->isChecked();
  const QSize pixels = FixedFormatPixels(f, landscape);
  if (f.dpi > 0) {
    // Blocked so DPIComboBoxChange does not refill the fields before the format's pixels are set.
    const QSignalBlocker b(DPIComboBox);
    DPIComboBox->setCurrentIndex(int(DialogResolutions().indexOf(f.dpi)));
    Dpi = f.dpi;
  }
  {
    const QSignalBlocker bw(SpinEditW), bh(SpinEditH);
    SpinEditW->setValue(pixels.width());
    SpinEditH->setValue(pixels.height());
  }
  NewWidth = pixels.width();
  NewHeight = pixels.height();
  if (f.unit == SizeUnit::Pixel) {
    // The pixel presets keep the unit shown and refresh the edit fields.
    FillEditsFromPixels();
  } else {
    // Formats that are not in pixels are shown in inches or else in millimetres.
    const int unitIndex = f.unit == SizeUnit::Inch ? 3 : 2;
    {
      const QSignalBlocker b(EinheitComboBox);
      EinheitComboBox->setCurrentIndex(unitIndex);
    }
    // This call fills the fields from the pixels. The next line then replaces them with the
    // format's own text, swapping its portrait sides when landscape is chosen.
    EinheitComboBoxChange();
    SetEditsQuietly(landscape ? f.portraitH : f.portraitW, landscape ? f.portraitW : f.portraitH);
  }
  SeitenCheckBox->setVisible(f.ratioBoxShown);
}

void TSizeForm::OkClick() {
  const CommitScope commit = BeginCommit();
  if (!commit) return;
  if (cmGroupBox->isVisible() || CurrentUnit != QLatin1String("pixel")) {
    // Values typed in a unit reach the spin edits only here or on a unit change, so they are
    // converted before the pixels are read.
    if (CurrentUnit != QLatin1String("pixel"))
      EditsToPixels(CurrentUnit == QLatin1String("inch") ? SizeUnit::Inch
                    : UnitFactor == 10                   ? SizeUnit::Millimetre
                                                         : SizeUnit::Centimetre);
  }
  // The spin edits always hold the size in pixels, also when nothing was changed.
  NewWidth = SpinEditW->value();
  NewHeight = SpinEditH->value();
  // A refused size leaves the dialog open with a message and CloseAllowed false.
  if (SizeAllowed(NewWidth, NewHeight)) {
    CloseAllowed = true;
    done(1);
  } else {
    CloseAllowed = false;
    ShowMessage(MessageText(Ids(9)), this);
  }
}

void TSizeForm::CancelClick() {
  // Allowing the close lets closeEvent pass while the dialog ends with 2.
  CloseAllowed = true;
  done(2);
}

void TSizeForm::closeEvent(QCloseEvent* event) {
  // Close requests are ignored until OkClick or CancelClick has set CloseAllowed.
  if (!CloseAllowed) {
    event->ignore();
    return;
  }
  TFrameDialog::closeEvent(event);
}
