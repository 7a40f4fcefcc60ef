/*
 * Runs the text object dialog, in which the user types a text and picks its font, font colour,
 * shadow colour and shadow distance. All five live in public Object* fields, which the collage
 * reads after a result of 1. showEvent fills the controls from the last choices stored in the
 * "Text" section of text_picinpic.ini, using signal blockers so the loading does not run the
 * change handlers. The text itself starts as the default string each time. done writes the choices
 * back on every close, Cancel included.
 */
#include "tools/compose/fPicIniPicFont.h"

#include <algorithm>

#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include "app/AppContext.h"
#include "platform/os/HDV_Colors.h"
#include "platform/os/IniFile.h"
#include "platform/ui/DialogCaptions.h"
#include "platform/ui/ColorControls.h"
#include "platform/ui/FontComboBox.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {
constexpr int kWidth = 420;
constexpr int kHeight = 420;
constexpr int kIdsYourText = 0;
const QString kSection = QStringLiteral("Text");
}  // namespace

TPicInPicFontForm::TPicInPicFontForm() : TFrameDialog(QStringLiteral("fPicIniPicFont")) {
  setObjectName(QStringLiteral("PicInPicFontForm"));
  setFixedSize(kWidth, kHeight);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, kWidth, kHeight);
  AddFrameGradient(JvGradient1);
  Image1 = NewComponent<QLabel>(this, "Image1", 0, 0, kWidth, 54);
  SetHeaderPicture(Image1);

  GroupBox1 = NewComponent<QGroupBox>(this, "GroupBox1", 10, 62, 400, 62);
  Edit1 = NewComponent<QLineEdit>(GroupBox1, "Edit1", 10, 24, 380, 26);

  GroupBox2 = NewComponent<QGroupBox>(this, "GroupBox2", 10, 130, 400, 124);
  NxFontComboBox1 = NewComponent<TFontComboBox>(GroupBox2, "NxFontComboBox1", 10, 24, 380, 26);
  BitBtn2 = NewComponent<TBitBtnNew>(GroupBox2, "BitBtn2", 10, 56, 150, 28);
  ColorPanel = NewComponent<QLabel>(GroupBox2, "ColorPanel", 10, 90, 380, 26);
  ColorPanel->setAutoFillBackground(true);
  ColorPanel->setFrameShape(QFrame::Box);
  ColorPanel->setAlignment(Qt::AlignCenter);

  GroupBox3 = NewComponent<QGroupBox>(this, "GroupBox3", 10, 260, 400, 100);
  BitBtn3 = NewComponent<TBitBtnNew>(GroupBox3, "BitBtn3", 10, 24, 150, 28);
  SchattenabstandLabel = NewComponent<QLabel>(GroupBox3, "SchattenabstandLabel", 10, 62, 120, 22);
  // The track bar's range, 0..kMaxObjectShadow, is the range that every shadow distance is clamped
  // to.
  ShadowTrackBar = HorizontalTrackBar(GroupBox3, "ShadowTrackBar", 134, 60, 190, 0, kMaxObjectShadow);
  Edit4 = NewComponent<QLineEdit>(GroupBox3, "Edit4", 332, 60, 58, 24);

  SaveBitBtn = NewComponent<TBitBtnNew>(this, "SaveBitBtn", 150, 374, 124, 30);
  SaveBitBtn->setText(QStringLiteral("OK"));
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 286, 374, 124, 30);
  CDROMBitBtn->setGeometry(10, 374, 130, 30);
  CDROMBitBtn->hide();

  connect(Edit1, &QLineEdit::textChanged, this, &TPicInPicFontForm::Edit1Change);
  connect(NxFontComboBox1, &TFontComboBox::FontNameChanged, this, &TPicInPicFontForm::NxFontComboBox1Change);
  connect(BitBtn2, &QAbstractButton::clicked, this, &TPicInPicFontForm::BitBtn2Click);
  connect(BitBtn3, &QAbstractButton::clicked, this, &TPicInPicFontForm::BitBtn3Click);
  connect(ShadowTrackBar, &QSlider::valueChanged, this, &TPicInPicFontForm::ShadowTrackBarChange);
  connect(Edit4, &QLineEdit::textEdited, this, &TPicInPicFontForm::Edit4Change);
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &TPicInPicFontForm::SaveBitBtnClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TPicInPicFontForm::CancelClick);
  FinishCreation();

  // The colour dialogs are created after FinishCreation, as children of this form.
  ColorDialog1 = NewColorDialog(this, "ColorDialog1");
  ColorDialog3 = NewColorDialog(this, "ColorDialog3");
  // When the system fonts cannot be listed, the combo box falls back to one fixed font name.
  if (!NxFontComboBox1->FillWithSystemFonts()) NxFontComboBox1->SetFontName(QStringLiteral("Sans Serif"));
}

QString TPicInPicFontForm::SettingsFile() { return AppContext().SettingsDir + QStringLiteral("text_picinpic.ini"); }

void TPicInPicFontForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  // The shadow label as wide as its caption asks; the track bar beside it gives way.
  const int grow = CaptionWidth(SchattenabstandLabel) - SchattenabstandLabel->width();
  if (grow > 0) {
    SchattenabstandLabel->resize(SchattenabstandLabel->width() + grow, SchattenabstandLabel->height());
    ShadowTrackBar->setGeometry(ShadowTrackBar->x() + grow, ShadowTrackBar->y(), ShadowTrackBar->width() - grow,
                                ShadowTrackBar->height());
  }
  const IniFile ini(SettingsFile());
  ObjectFont = ini.ReadString(kSection, QStringLiteral("FontName"), QStringLiteral("Arial Black"));
  {
    const QSignalBlocker quiet(NxFontComboBox1);
    NxFontComboBox1->SetFontName(ObjectFont);
  }
  // A stored colour that HexToColor cannot read falls back to the colour passed beside it, red for
  // the font and black for the shadow.
  ObjectFontColor = HexToColor(ini.ReadString(kSection, QStringLiteral("FontColor"), QStringLiteral("FF0000")),
                               TColor::FromRgb(255, 0, 0));
  ColorDialog1->setCurrentColor(ToQColor(ObjectFontColor));
  ObjectShadowColor = HexToColor(ini.ReadString(kSection, QStringLiteral("ShadowColor"), QStringLiteral("000000")),
                                 TColor::FromRgb(0, 0, 0));
  ColorDialog3->setCurrentColor(ToQColor(ObjectShadowColor));
  // A stored distance outside the track bar's range is clamped into it, and 8 is used when the key
  // is absent.
  const int shadow = std::clamp(ini.ReadInteger(kSection, QStringLiteral("Shadow"), 8), 0, kMaxObjectShadow);
  {
    const QSignalBlocker quiet(ShadowTrackBar);
    ShadowTrackBar->setValue(shadow);
  }
  // The track bar's signal was blocked, so the handler is run here to set ObjectShadowDistance and
  // Edit4.
  ShadowTrackBarChange();
  ShowFontColor();
  ObjectText = Ids(kIdsYourText);
  {
    const QSignalBlocker quiet(Edit1);
    Edit1->setText(ObjectText);
  }
  SaveBitBtn->setFocus();
}

void TPicInPicFontForm::ShowFontColor() { ShowColorOnPanel(ColorPanel, ObjectFontColor); }

void TPicInPicFontForm::Edit1Change() { ObjectText = Edit1->text(); }

void TPicInPicFontForm::NxFontComboBox1Change() { ObjectFont = NxFontComboBox1->FontName(); }

void TPicInPicFontForm::BitBtn2Click() {
  ColorDialog1->setCurrentColor(ToQColor(ObjectFontColor));
  // A cancelled colour dialog leaves the font colour and its panel unchanged.
  if (ColorDialog1->exec() != QDialog::Accepted) return;
  ObjectFontColor = FromQColor(ColorDialog1->currentColor());
  ShowFontColor();
}

void TPicInPicFontForm::BitBtn3Click() {
  const QColor before = ToQColor(ObjectShadowColor);
  ColorDialog3->setCurrentColor(before);
  // Cancelled: the dialog's previous colour stays.
  ObjectShadowColor = FromQColor(ColorDialog3->exec() == QDialog::Accepted ? ColorDialog3->currentColor() : before);
}

void TPicInPicFontForm::ShadowTrackBarChange() {
  ObjectShadowDistance = ShadowTrackBar->value();
  const QSignalBlocker quiet(Edit4);
  // Edit4's signals are blocked while the number is written into it.
  Edit4->setText(QString::number(ObjectShadowDistance));
}

void TPicInPicFontForm::Edit4Change() {
  bool ok = false;
  const int value = Edit4->text().trimmed().toInt(&ok);
  // A text that is not a number resets both the field and the bar to 4. The bar's change handler
  // then sets the distance.
  if (!ok) {
    {
      const QSignalBlocker quiet(Edit4);
      Edit4->setText(QStringLiteral("4"));
    }
    ShadowTrackBar->setValue(4);
    return;
  }
  // The track bar keeps its range; its change writes the value that counts back.
  const QSignalBlocker quiet(Edit4);
  // A typed 999 is clamped to kMaxObjectShadow. The bar's change handler then writes that clamped
  // number back into Edit4.
  ShadowTrackBar->setValue(std::clamp(value, 0, kMaxObjectShadow));
  ObjectShadowDistance = ShadowTrackBar->value();
}

void TPicInPicFontForm::SaveBitBtnClick() {
  // An emptied text falls back to the default string, so the collage never receives an empty text.
  if (ObjectText.isEmpty()) ObjectText = Ids(kIdsYourText);
  TFrameDialog::OkClick();
}

void TPicInPicFontForm::done(int r) {
  // The choices are stored on every result, so a cancelled dialog also keeps the font, colours and
  // distance that were picked in it.
  IniFile ini(SettingsFile());
  ini.WriteString(kSection, QStringLiteral("FontName"), ObjectFont);
  ini.WriteString(kSection, QStringLiteral("FontColor"), ColorToHex(ObjectFontColor));
  ini.WriteString(kSection, QStringLiteral("ShadowColor"), ColorToHex(ObjectShadowColor));
  ini.WriteInteger(kSection, QStringLiteral("Shadow"), ObjectShadowDistance);
  TFrameDialog::done(r);
}
