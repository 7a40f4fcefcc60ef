/*
 * Shows the photo-sorter advert over the whole screen. ShowAdvert stores the marker path and
 * language and runs the dialog modally. showEvent then picks that language's picture, loads it,
 * sets the page and the check box text, and maximises the window. resizeEvent lays out the
 * pictures, the click area and the check box for every size. A click on the click area opens the
 * page and sets Clicked, and done leaves the marker file when the box is ticked.
 */
#include "app/fWerbung_Reelmoor.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>

#include "app/AppContext.h"
#include "app/Branding.h"
#include "app/SiblingProduct.h"
#include "app/fSupport.h"
#include "platform/os/TextFiles.h"
#include "platform/text/TextTable.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

// The advert pictures are drawn 1600 x 900.
constexpr int kPictureWidth = 1600;
constexpr int kPictureHeight = 900;
// The strip below the picture that holds the check box.
constexpr int kBottomStrip = 44;
// The ground around the picture: the dark blue of its own background.
const QColor kGround(0x16, 0x2c, 0x4a);

}  // namespace

TWerbungReelmoor::TWerbungReelmoor(QWidget* parent) : TFrameDialog(QStringLiteral("fWerbung_Reelmoor"), parent) {
  setObjectName(QStringLiteral("WerbungReelmoor"));
  // With the maximise button the user can restore and maximise again; resizeEvent lays everything
  // out for any size.
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  // 800 x 494 is the 450-pixel picture area plus the 44-pixel strip, the layout in use until the
  // first resize.
  resize(800, 494);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kGround);
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);
  // Fills the window with the dark ground, so it shows beside a picture that does not fill its
  // area.
  setAutoFillBackground(true);
  ImageGR = NewComponent<TImagenew>(this, "ImageGR", 0, 0, 800, 450);
  ImageIT = NewComponent<TImagenew>(this, "ImageIT", 0, 0, 800, 450);
  ImageEN = NewComponent<TImagenew>(this, "ImageEN", 0, 0, 800, 450);
  ImageES = NewComponent<TImagenew>(this, "ImageES", 0, 0, 800, 450);
  ImageFR = NewComponent<TImagenew>(this, "ImageFR", 0, 0, 800, 450);
  // Proportional stretching keeps each picture's ratio and leaves ground at the sides or above and
  // below. All five start hidden; showEvent shows only the one for the language.
  for (TImagenew* image : {ImageGR, ImageIT, ImageEN, ImageES, ImageFR}) {
    image->SetStretch(true);
    image->SetProportional(true);
    image->hide();
  }
  // Created after the pictures so it lies above them; showEvent raises it again after showing the
  // chosen picture.
  ClickImage1 = NewComponent<TImagenew>(this, "ClickImage1", 0, 0, 800, 450);
  ClickImage1->setCursor(Qt::PointingHandCursor);
  connect(ClickImage1, &TImagenew::Click, this, &TWerbungReelmoor::ClickImage1Click);
  CheckBox1 = NewComponent<QCheckBox>(this, "CheckBox1", 16, 460, 768, 24);
  // Zero size here and hidden in each showEvent, so the frame's button takes no room in this
  // window.
  CDROMBitBtn->setGeometry(0, 0, 0, 0);
  FinishCreation();
}

// programDir must end with a separator, since the file name is joined to it directly. German is
// tested first because its file has no suffix and its own folder. Any other name, including an
// empty one, falls to the English file; for example, "FRANCE" gives recom_EN/m_sorter_ad_FR.jpg.
QString TWerbungReelmoor::PictureFile(const QString& programDir, const QString& languageName) {
  if (languageName == QLatin1String("GERMAN")) return programDir + QStringLiteral("recom_GR/m_sorter_ad.jpg");
  const char* suffix = languageName == QLatin1String("ITALIAN") ? "IT"
                       : languageName == QLatin1String("SPAIN") ? "ES"
                       : languageName == QLatin1String("FRANCE") ? "FR"
                                                                  : "EN";
  return programDir + QStringLiteral("recom_EN/m_sorter_ad_%1.jpg").arg(QLatin1String(suffix));
}

int TWerbungReelmoor::ShowAdvert(const QString& markerPath, const QString& languageName,
                                 const std::function<int(QDialog*)>& exec) {
  MarkerPath = markerPath;
  LanguageName = languageName;
  // An empty exec falls back to the dialog's own modal loop; the result of whichever runs is
  // returned.
  return exec ? exec(this) : this->exec();
}

void TWerbungReelmoor::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  CDROMBitBtn->hide();
  for (TImagenew* image : {ImageGR, ImageIT, ImageEN, ImageES, ImageFR}) image->hide();
  const int language = LanguageIndexOf(LanguageName);  // an unknown name counts as German
  // Ordered by language index (1 German, 2 English, 3 Spanish, 4 Italian, 5 French), not by member
  // order, so index 3 picks ImageES; `language - 1` needs the index within 1 to 5.
  TImagenew* const byLanguage[] = {ImageGR, ImageEN, ImageES, ImageIT, ImageFR};
  shown_ = byLanguage[language - 1];
  Page = PhotoSorterPage(language);
  // The check box text is read again at each showing, from this dialog's text table, in the chosen
  // language.
  CheckBox1->setText(TextTable::Get(TextTableName()).Text(QStringLiteral("CheckBox1.Caption"), language));
  // A missing picture leaves the ground and the check box; the page still opens from there.
  shown_->LoadPicture(PictureFile(AppContext().ProgramDir, LanguageNameOf(language)));
  // The name is rebuilt from the index, so an unknown name that counted as German also loads the
  // German picture.
  shown_->show();
  // Raised after the picture is shown, so the click area stays on top and receives the click.
  ClickImage1->raise();
  // The whole screen but a task bar's height, then maximised.
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
    const QRect r = s->geometry();
    // 27 pixels are left at the bottom for a task bar; this geometry is the size the window
    // returns to when it is no longer maximised.
    setGeometry(r.left(), r.top(), r.width(), r.height() - 27);
  }
  setWindowState(windowState() | Qt::WindowMaximized);
}

void TWerbungReelmoor::resizeEvent(QResizeEvent* e) {
  TFrameDialog::resizeEvent(e);
  // The picture area above the strip, clamped at 0 when the window is lower than the strip.
  const QRect area(0, 0, width(), std::max(0, height() - kBottomStrip));
  for (TImagenew* image : {ImageGR, ImageIT, ImageEN, ImageES, ImageFR}) image->setGeometry(area);
  // Only the picture itself is clickable, not the ground beside it.
  QRect picture(QPoint(0, 0), QSize(kPictureWidth, kPictureHeight).scaled(area.size(), Qt::KeepAspectRatio));
  // The 1600:900 picture fitted into the area and centred, as proportional stretching draws it.
  // For example, a 1600 x 900 window gives an 1600 x 856 area and a 1521 x 856 click area, with
  // ground at both sides.
  picture.moveCenter(area.center());
  ClickImage1->setGeometry(picture);
  // Centred in the strip: (44 - 24) / 2 = 10 pixels below the area's last row, with 16 pixels kept
  // at each side.
  CheckBox1->setGeometry(16, area.bottom() + 1 + (kBottomStrip - 24) / 2, std::max(0, width() - 32), 24);
}

void TWerbungReelmoor::ClickImage1Click() {
  // Set before the page opens, so the click counts even when nothing on the system could show the
  // page.
  Clicked = true;
  OpenHelpPage(Page, this);
}

void TWerbungReelmoor::done(int result) {
  // Reached on every close, Esc included, so a ticked box is honoured however the advert ends;
  // without a marker path nothing is written.
  if (CheckBox1->isChecked() && !MarkerPath.isEmpty()) CreateMarkerFile(MarkerPath);  // failures are silent
  TFrameDialog::done(result);
}
