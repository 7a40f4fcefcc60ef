/*
 * Builds the colour-scheme dialog, with one radio button per entry of Schemes, a preview box and
 * the dialog's own gradient panel. Clicking a button copies that scheme into chosen_, which
 * ShowScheme then shows in the preview and on the gradient panel. OkClick, once the user agrees to
 * end, repaints the picture at the current header-bar height. It then writes the picture and the
 * scheme into the settings folder, lets the editor save its settings and ends the program.
 * TSchemePreview only draws the image it is given and a border.
 */
#include "app/fProgrammColor.h"

#include <QLabel>
#include <QPainter>
#include <QRadioButton>

#include "app/StartUp.h"
#include "app/fAm.h"
#include "platform/os/HDV_Colors.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

void TSchemePreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A null image leaves only the border.
  if (!Picture.isNull()) p.drawImage(0, 0, Picture);
  p.setPen(palette().color(QPalette::Dark));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

const QList<ColorScheme>& TProgrammColorForm::Schemes() {
  // Built once from the table on the first call; a function-local static is initialised exactly
  // once.
  static const QList<ColorScheme> schemes = [] {
    const struct {
      const char* start;
      const char* end;
      bool gradient;
      const char* ribbon;
    } rows[] = {
        {"#E3EFFF", "#AFD2FF", true, "Blue"},  {"#FEFEFE", "#CCCCCC", true, "Silver"},
        {"#FF8080", "#FF1717", true, "Black"}, {"#ECFFEC", "#95FF95", true, "Black"},
        {"#EBE9ED", "#EBE9ED", false, "Silver"}, {"#FFFFEA", "#FFFFA4", true, "Black"},
        {"#FFD9FF", "#FF6FFF", true, "Black"}, {"#FAFAF1", "#D0D079", true, "Black"},
        {"#F7DFEF", "#D557AC", true, "Black"}, {"#FFF2DF", "#FF9900", true, "Black"},
        {"#D7D7D7", "#959595", true, "Black"}, {"#FFFFFF", "#FFFFFF", true, "Black"},
        {"#D5EAEA", "#51A2A2", true, "Black"}, {"#88C4FF", "#3399FF", true, "Black"},
    };
    QList<ColorScheme> list;
    // Row order is button order: row i belongs to radio button i + 1.
    for (const auto& r : rows)
      list.append({HtmlColorToColor(QString::fromLatin1(r.start)), HtmlColorToColor(QString::fromLatin1(r.end)),
                   r.gradient, QString::fromLatin1(r.ribbon)});
    return list;
  }();
  return schemes;
}

TProgrammColorForm::TProgrammColorForm(QWidget* parent) : TFrameDialog(QStringLiteral("fProgrammColor"), parent) {
  setObjectName(QStringLiteral("ProgrammColorForm"));
  resize(430, 440);
  // The dialog's own gradient shows the chosen scheme, so the frame leaves it alone.
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 430, 440);
  Image1 = NewComponent<QLabel>(this, "Image1", 0, 0, 430, 55);
  Image1->setScaledContents(true);
  Label1 = NewComponent<QLabel>(this, "Label1", 16, 64, 398, 20);
  SetBold(Label1);
  // Seven per column: i = 9 goes into the right column at x 220, y 94 + 2 × 24 = 142.
  for (int i = 0; i < 14; ++i) {
    // Padded to two digits: i = 0 gives RadioButton01.
    const QByteArray name = QStringLiteral("RadioButton%1").arg(i + 1, 2, 10, QChar('0')).toLatin1();
    auto* r = NewComponent<QRadioButton>(this, name.constData(), i < 7 ? 16 : 220, 94 + (i % 7) * 24, 196, 20);
    connect(r, &QRadioButton::clicked, this, [this, i] { RadioButtonClick(i); });
    RadioButtons.append(r);
  }
  PaintBoxPanel = NewComponent<TSchemePreview>(this, "PaintBoxPanel", 16, 270, 398, 69);
  SaveBitBtn = NewComponent<TBitBtnNew>(this, "SaveBitBtn", 214, 400, 96, 26);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 318, 400, 96, 26);
  CDROMBitBtn->setGeometry(16, 400, 120, 26);
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &TProgrammColorForm::OkClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TProgrammColorForm::CancelClick);

  SetHeaderPicture(Image1);
  RefuseTitleBarClose(true);
  FinishCreation();
}

// The preview is as tall as the editor's header bar plus 5, so the painted picture has the height
// that gets written.
void TProgrammColorForm::SetPreviewHeight() { PaintBoxPanel->resize(PaintBoxPanel->width(), EditorHeaderBarHeight() + 5); }

void TProgrammColorForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  SetPreviewHeight();
  // Always opens on the standard scheme, not on the current one.
  RadioButtons.first()->setChecked(true);
  // setChecked emits no clicked signal, so the handler is called directly.
  RadioButtonClick(0);
}

void TProgrammColorForm::RadioButtonClick(int index) {
  // at() needs 0 ... 13, which matches the fourteen buttons made in the constructor.
  chosen_ = Schemes().at(index);
  ShowScheme();
}

void TProgrammColorForm::PaintPreview() {
  // Painted at the box's current size; the previous picture is replaced.
  PaintBoxPanel->Picture =
      PaintSchemeGradient(chosen_.StartColor, chosen_.EndColor, PaintBoxPanel->width(), PaintBoxPanel->height());
  PaintBoxPanel->update();
}

void TProgrammColorForm::ShowScheme() {
  PaintPreview();
  JvGradient1->SetColors(chosen_.StartColor, chosen_.EndColor);
  // Without a gradient the panel is hidden and the buttons go back to the default palette; with
  // one they are tinted to match the panel.
  JvGradient1->setVisible(chosen_.GradientDesign);
  for (QRadioButton* r : RadioButtons) {
    if (chosen_.GradientDesign) {
      TintOnGradient(r, JvGradient1);
    } else {
      r->setAutoFillBackground(false);
      r->setPalette(QPalette());
    }
  }
}

void TProgrammColorForm::OkClick() {
  const CommitScope commit = BeginCommit();
  if (!commit) return;
  if (MessageDlg(MessageText(Ids(0)), TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, this) != mrYes) return;
  // Changes to the pictures are saved or given up first; a question left open is a No.
  if (!SessionMayEnd()) return;
  // Resized and repainted again, so the written picture has the header bar's height at this
  // moment.
  SetPreviewHeight();
  PaintPreview();
  const QString settingsDir = Am()->SettingsDir;
  // If the picture cannot be written, the colour settings are not tried.
  if (!WriteSchemeGradient(settingsDir, PaintBoxPanel->Picture) || !WriteColorSettings(settingsDir, chosen_)) {
    MessageDlg(MessageText(Ids(1)) + QStringLiteral("\n") + settingsDir, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, this);
    return;
  }
  // Only after both files are written.
  CallEditorSaveProgramSettings();
  done(1);
  EndProgramNow();
}

void TProgrammColorForm::CancelClick() { done(2); }
