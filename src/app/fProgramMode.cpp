/*
 * Builds the interface-mode dialog, where two radio buttons choose ribbon or classic and a check
 * box turns big fonts on. Each choice also has a drawn sample that selects it when clicked, and a
 * "do not show again" box appears only at start-up. ShowMode records whether the call comes at
 * start-up and runs the dialog modally. showEvent then paints the four previews, shows the German
 * pair for language 1 and the English pair otherwise, and preselects the controls from
 * program.ini. OkClick writes the choices back; if a write fails it reports the settings folder
 * and leaves the dialog open, otherwise it closes the dialog and, from the menu only, may end the
 * program.
 */
#include "app/fProgramMode.h"

#include <QCheckBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QRadioButton>

#include "app/Branding.h"
#include "app/DesignSettings.h"
#include "app/StartUp.h"
#include "app/fAm.h"
#include "platform/os/IniFile.h"
#include "platform/os/TextFiles.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

// A small drawing of the editor window in one of the two interface modes.
QPixmap ModePreview(bool ribbon, bool german, const QString& title, QSize size) {
  QPixmap pix(size);
  pix.fill(QColor(0xF4, 0xF4, 0xF4));
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = size.width(), h = size.height();
  QFont f = p.font();
  // Pixel size rather than point size, so the labels fit the fixed 12- and 14-pixel bars the same
  // way on every screen.
  f.setPixelSize(9);
  p.setFont(f);
  // Title bar.
  p.fillRect(0, 0, w, 14, QColor(0x2B, 0x57, 0x97));
  p.setPen(Qt::white);
  p.drawText(QRect(6, 0, w - 12, 14), Qt::AlignVCenter, title);
  // top is the y of the next free band; each branch adds the height of what it draws, and the
  // picture starts below it.
  int top = 14;
  const QStringList menus = german ? QStringList{"Datei", "Bild", "Effekte", "Drucken", "Hilfe"}
                                   : QStringList{"File", "Picture", "Effects", "Print", "Help"};
  p.setPen(QColor(0x30, 0x30, 0x30));
  if (ribbon) {
    // Tabs, then a band of large tool buttons in groups.
    int x = 6;
    for (int i = 0; i < menus.size(); ++i) {
      const int tw = p.fontMetrics().horizontalAdvance(menus[i]) + 10;
      // The second tab is filled as the selected one; the fill starts 4 pixels left of the text so
      // the text sits inside it.
      if (i == 1) p.fillRect(x - 4, top + 1, tw, 13, QColor(0xDD, 0xE8, 0xF6));
      p.drawText(QRect(x, top, tw, 14), Qt::AlignVCenter, menus[i]);
      x += tw;
    }
    top += 14;
    p.fillRect(0, top, w, 34, QColor(0xDD, 0xE8, 0xF6));
    for (int i = 0; i < 9; ++i) {
      // Buttons step 26 pixels, and every three form a group with an extra 6-pixel gap: i = 4
      // gives 6 + 104 + 6 = 116.
      const int bx = 6 + i * 26 + (i / 3) * 6;
      // Stops at the first button that would pass the right edge; at width 256 all nine fit, the
      // last at 6 + 208 + 12 = 226.
      if (bx + 22 > w) break;
      // Hue steps of 37 degrees give neighbouring buttons different colours; the modulo keeps the
      // hue within 0 ... 359.
      p.fillRect(bx, top + 4, 20, 18, QColor::fromHsv((i * 37) % 360, 120, 220));
      p.fillRect(bx, top + 25, 20, 3, QColor(0x90, 0x90, 0x90));
    }
    // 36 is the 34-pixel band plus 2 pixels of space.
    top += 36;
  } else {
    // A menu bar, a row of small buttons and a column of command buttons on the left.
    int x = 6;
    for (const QString& m : menus) {
      p.drawText(QRect(x, top, 60, 12), Qt::AlignVCenter, m);
      x += p.fontMetrics().horizontalAdvance(m) + 10;
    }
    top += 12;
    p.fillRect(0, top, w, 14, QColor(0xE6, 0xE6, 0xE6));
    // Stops after 10 buttons or at the first one that would reach the right edge.
    for (int i = 0; i < 10 && 6 + i * 14 + 10 < w; ++i)
      p.fillRect(6 + i * 14, top + 2, 10, 10, QColor::fromHsv((i * 41) % 360, 90, 200));
    top += 16;
    // The command column runs down until a button would reach the bottom edge; it stays within x 4
    // ... 44.
    for (int i = 0; i < 7 && top + i * 14 + 11 < h; ++i)
      p.fillRect(4, top + 2 + i * 14, 40, 11, QColor(0xC8, 0xD6, 0xEA));
  }
  // The picture: sky, sun, hills.
  const int left = ribbon ? 6 : 50;
  // 24 pixels stay free at the bottom for the thumbnail strip. At 256 × 160 in ribbon mode top is
  // 64, so the view is 244 × 72 at (6, 66); in classic mode top is 42, giving 200 × 94 at (50,
  // 44).
  const QRect view(left, top + 2, w - left - 6, h - top - 24);
  QLinearGradient sky(view.topLeft(), view.bottomLeft());
  sky.setColorAt(0, QColor(0x5A, 0x9B, 0xE0));
  sky.setColorAt(1, QColor(0xCF, 0xE6, 0xF7));
  p.fillRect(view, sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFF, 0xD8, 0x4A));
  // Sun of radius 8, a fifth of the width in from the right and a quarter of the height down.
  p.drawEllipse(QPoint(view.right() - view.width() / 5, view.top() + view.height() / 4), 8, 8);
  p.setBrush(QColor(0x4E, 0x8F, 0x3A));
  // Each hill is an ellipse as large as the view whose top lies a third (then a quarter) of the
  // view height above its bottom; the thumbnail strip is painted after them.
  p.drawEllipse(QRect(view.left() - view.width() / 4, view.bottom() - view.height() / 3, view.width(), view.height()));
  p.setBrush(QColor(0x3A, 0x74, 0x2C));
  p.drawEllipse(QRect(view.left() + view.width() / 3, view.bottom() - view.height() / 4, view.width(), view.height()));
  // Thumbnail strip.
  for (int i = 0; i < 8 && 6 + i * 24 + 20 < w; ++i)
    p.fillRect(6 + i * 24, h - 19, 20, 15, QColor::fromHsv((i * 53) % 360, 80, 180));
  return pix;
}

// Draws "Aa" small in the left third and bold and large in the right two thirds, at a third and
// two thirds of the height: for 64 × 36 that is 12 and 24 pixels.
QPixmap BigFontPreview(QSize size) {
  QPixmap pix(size);
  pix.fill(Qt::white);
  QPainter p(&pix);
  QFont small = p.font(), big = p.font();
  small.setPixelSize(size.height() / 3);
  big.setPixelSize(size.height() * 2 / 3);
  big.setBold(true);
  p.setPen(QColor(0x30, 0x30, 0x30));
  p.setFont(small);
  p.drawText(QRect(0, 0, size.width() / 3, size.height()), Qt::AlignCenter, QStringLiteral("Aa"));
  p.setFont(big);
  p.drawText(QRect(size.width() / 3, 0, size.width() * 2 / 3, size.height()), Qt::AlignCenter, QStringLiteral("Aa"));
  p.setPen(QColor(0xB0, 0xB0, 0xB0));
  p.drawRect(0, 0, size.width() - 1, size.height() - 1);
  return pix;
}

}  // namespace

TProgramModeForm* ProgramModeForm() { return LongLivedForm<TProgramModeForm>(); }

TProgramModeForm::TProgramModeForm() : TFrameDialog(QStringLiteral("fProgramMode")) {
  setObjectName(QStringLiteral("ProgramModeForm"));
  // Wide enough for the longest caption of the five languages in the system font.
  resize(600, 424);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 600, 424);
  Image1 = NewComponent<QLabel>(this, "Image1", 0, 0, 600, 72);
  Image1->setScaledContents(true);
  Label1 = NewComponent<QLabel>(this, "Label1", 16, 80, 568, 20);
  SetBold(Label1);
  RadioButton1 = NewComponent<QRadioButton>(this, "RadioButton1", 16, 108, 264, 20);
  RadioButton2 = NewComponent<QRadioButton>(this, "RadioButton2", 288, 108, 304, 20);
  // Makes one hidden 256 × 160 preview; clicking it checks the radio button of its mode. All start
  // hidden because showEvent decides which language pair appears.
  auto preview = [this](const char* name, int left, bool ribbon) {
    auto* image = NewComponent<TImagenew>(this, name, left, 132, 256, 160);
    image->SetStretch(true);
    image->setCursor(Qt::PointingHandCursor);
    image->hide();
    connect(image, &TImagenew::Click, this, [this, ribbon] { (ribbon ? RadioButton1 : RadioButton2)->setChecked(true); });
    return image;
  };
  // The German and English pairs share the same positions; showEvent makes only one pair visible.
  Imagenew1GR = preview("Imagenew1GR", 16, true);
  Imagenew2GR = preview("Imagenew2GR", 288, false);
  Imagenew1EN = preview("Imagenew1EN", 16, true);
  Imagenew2EN = preview("Imagenew2EN", 288, false);
  Imagenew3 = NewComponent<TImagenew>(this, "Imagenew3", 16, 304, 64, 36);
  Imagenew3->SetPicture(BigFontPreview(QSize(64, 36)));
  Imagenew3->SetStretch(true);
  Imagenew3->setCursor(Qt::PointingHandCursor);
  CheckBox1 = NewComponent<QCheckBox>(this, "CheckBox1", 92, 312, 400, 20);
  // Clicking the big-font sample toggles the check box.
  connect(Imagenew3, &TImagenew::Click, this, [this] { CheckBox1->setChecked(!CheckBox1->isChecked()); });
  CheckBox2 = NewComponent<QCheckBox>(this, "CheckBox2", 16, 352, 420, 20);
  SaveBitBtn = NewComponent<TBitBtnNew>(this, "SaveBitBtn", 488, 386, 96, 26);
  // CDROMBitBtn is not created here; it is only placed.
  CDROMBitBtn->setGeometry(16, 386, 120, 26);
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &TProgramModeForm::OkClick);

  AddFrameGradient(JvGradient1);
  SetHeaderPicture(Image1);
  for (QCheckBox* box : {CheckBox1, CheckBox2}) KeepOnGround(box);
  FinishCreation();
}

int TProgramModeForm::ShowMode(bool atStartUp) {
  // Stored before exec, so showEvent and OkClick, both of which run during the modal loop, see
  // which kind of call this is.
  atStartUp_ = atStartUp;
  return exec();
}

void TProgramModeForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  // Only index 1 gets the German previews; every other index gets the English ones.
  const bool german = LanguageDispatcher::Instance().LanguageIndex() == 1;
  // The drawings carry the brand's title, known once the editor has been shown.
  const QString title = Branding().ProductTitle;
  // All four are redrawn on every showing, so a changed title appears the next time the dialog
  // opens.
  Imagenew1GR->SetPicture(ModePreview(true, true, title, QSize(256, 160)));
  Imagenew2GR->SetPicture(ModePreview(false, true, title, QSize(256, 160)));
  Imagenew1EN->SetPicture(ModePreview(true, false, title, QSize(256, 160)));
  Imagenew2EN->SetPicture(ModePreview(false, false, title, QSize(256, 160)));
  Imagenew1GR->setVisible(german);
  Imagenew2GR->setVisible(german);
  Imagenew1EN->setVisible(!german);
  Imagenew2EN->setVisible(!german);
  // The "do not show at start-up" box is visible only when ShowMode was called for start-up.
  CheckBox2->setVisible(atStartUp_);
  IniFile ini(Am()->SettingsDir + QStringLiteral("program.ini"));
  // The last argument is the default, false, which preselects the classic mode and normal fonts.
  const bool ribbon = ini.ReadBool(QStringLiteral("SETTINGS"), QStringLiteral("RibbonMode"), false);
  (ribbon ? RadioButton1 : RadioButton2)->setChecked(true);
  CheckBox1->setChecked(ini.ReadBool(QStringLiteral("SETTINGS"), QStringLiteral("BigFont"), false));
}

void TProgramModeForm::OkClick() {
  // When the commit scope is false, the click does nothing.
  const CommitScope commit = BeginCommit();
  if (!commit) return;
  const QString settingsDir = Am()->SettingsDir;
  // Only from the menu, and before the writes below, so the two values land after whatever the
  // editor saves into program.ini.
  if (!atStartUp_) CallEditorSaveProgramSettings();
  IniFile ini(settingsDir + QStringLiteral("program.ini"));
  bool written = ini.WriteBool(QStringLiteral("SETTINGS"), QStringLiteral("BigFont"), CheckBox1->isChecked());
  // The write comes before && written, so each write runs even after an earlier failure; written
  // stays true only if all succeed.
  written = ini.WriteBool(QStringLiteral("SETTINGS"), QStringLiteral("RibbonMode"), RadioButton1->isChecked()) && written;
  // Ticking the box creates the marker file; an unticked box leaves an existing marker file in
  // place.
  if (CheckBox2->isChecked()) written = CreateMarkerFile(settingsDir + QStringLiteral("NoRibbonSelect.ini")) && written;
  if (!written) {
    // The dialog stays open after this message.
    MessageDlg(MessageText(Ids(10)) + QStringLiteral("\n") + settingsDir, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, this);
    return;
  }
  // From the menu the new mode needs a new start; the dialog closes whatever the answer. Changes to
  // the pictures are saved or given up before the end; a question left open is a No.
  const bool endProgram =
      !atStartUp_ &&
      MessageDlg(MessageText(Ids(9)), TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, this) == mrYes &&
      SessionMayEnd();
  // The dialog closes with result 1 before the program is ended.
  done(1);
  if (endProgram) EndProgramNow();
}
