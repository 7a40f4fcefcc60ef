/*
 * Builds the preset gallery from the "effectpresets" folder, one raised frame, picture and title
 * per JPG, three to a row, and turns a click on a picture into a preview of that preset. Both ways
 * of choosing a picture end in ApplyPresetFile: the gallery's Picked signal, and a left-button
 * release caught by eventFilter. ApplyPresetFile maps the picture's object name back to NAME.ini,
 * reads its clamped values into values_, marks the picture as chosen, enables Save and calls the
 * PreviewPresetEffect hook. Every showing disables Save and clears the choice again, so OkClick
 * passes only after a preset with settings has been applied since then.
 */
#include "effects/dialogs/fPresetEffects.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "app/AppContext.h"
#include "platform/ui/PictureGallery.h"
#include "platform/ui/TLEADImage.h"
#include "platform/os/IniFile.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

const QString kTable = QStringLiteral("fPresetEffects");
// Every gallery picture's object name starts with this prefix. eventFilter uses it to tell
// pictures from other widgets, and ApplyPresetFile strips it to get back the base name of the INI
// file.
const QString kImagePrefix = QStringLiteral("IMAGE_");

// Left positions of bevel, image and title by column.
constexpr int kBevelLeft[3] = {9, 194, 378};
constexpr int kImageLeft[3] = {14, 199, 384};
constexpr int kLabelLeft[3] = {10, 192, 375};

}  // namespace

TPresetEffectsForm* PresetEffectsForm() { return LongLivedForm<TPresetEffectsForm>(); }

TPresetEffectsForm::TPresetEffectsForm() : TFrameDialog(kTable) {
  setObjectName(QStringLiteral("PresetEffectsForm"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(962, 633);
  JvGradient3 = NewComponent<TGradientPanel>(this, "JvGradient3", 0, 0, 962, 633);

  // The horizontal bar stays off because BuildGallery sizes the content to exactly three columns.
  ScrollBox1 = NewComponent<TPictureGallery>(this, "ScrollBox1", 16, 16, 593, 547);
  ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollBox1->setWidget(new QWidget);
  ScrollBox1->widget()->setObjectName(QStringLiteral("ScrollBox1Content"));
  // Both the scroll area and its content are painted white, so the gaps between the tiles are
  // white.
  QPalette white = ScrollBox1->palette();
  white.setColor(QPalette::Window, Qt::white);
  ScrollBox1->setPalette(white);
  ScrollBox1->setAutoFillBackground(true);
  ScrollBox1->widget()->setPalette(white);
  ScrollBox1->widget()->setAutoFillBackground(true);

  Label1 = NewComponent<QLabel>(this, "Label1", 620, 16, 332, 18);
  LEADImage1 = NewComponent<TLEADImage>(this, "LEADImage1", 620, 36, 332, 248);
  Label2 = NewComponent<QLabel>(this, "Label2", 620, 296, 332, 18);
  LEADImage2 = NewComponent<TLEADImage>(this, "LEADImage2", 620, 316, 332, 248);
  for (TLEADImage* image : {LEADImage1, LEADImage2}) {
    image->SetPaintSizeMode(PaintSize::Fit);
    image->SetCenterImage(true);
  }

  // CDROMBitBtn is not created here but inherited from the frame dialog; it is only placed.
  CDROMBitBtn->setGeometry(16, 590, 150, 28);
  SaveBitBtn = NewComponent<TBitBtnNew>(this, "SaveBitBtn", 744, 590, 100, 28);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 852, 590, 100, 28);
  // Picked gives the item's index. Its object name then takes the same path as a mouse click; an
  // index without an item does nothing.
  connect(ScrollBox1, &TPictureGallery::Picked, this, [this](int k) {
    if (QWidget* image = ScrollBox1->Item(k)) ApplyPresetFile(image->objectName());
  });
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &TPresetEffectsForm::OkClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TPresetEffectsForm::CancelClick);

  // Esc and Enter have no meaning of their own here.
  SetFrameKeys(false);
  AddFrameGradient(JvGradient3);
  FinishCreation();
  // The size is fixed only after FinishCreation, so it holds whatever that call settles.
  setFixedSize(size());
  // The gallery is built once, here. With no program directory the gallery stays empty and nothing
  // can be chosen.
  if (!AppContext().ProgramDir.isEmpty()) BuildGallery(AppContext().ProgramDir);
}

// Every value is clamped, so a hand-edited file cannot push a slider out of range. For example,
// Helligkeit=300 gives 255, Red=5 gives 10, and a missing Farbe gives 250.
PresetValues TPresetEffectsForm::ReadPresetFile(const QString& iniPath) {
  const IniFile ini(iniPath);
  const QString s = QStringLiteral("SETTINGS");
  PresetValues v;
  v.Brightness = std::clamp(ini.ReadInteger(s, QStringLiteral("Helligkeit"), 0), -255, 255);
  v.Colour = std::clamp(ini.ReadInteger(s, QStringLiteral("Farbe"), 250), 0, 500);
  v.Contrast = std::clamp(ini.ReadInteger(s, QStringLiteral("Kontrast"), 0), -255, 255);
  // A missing share leaves its channel as it is.
  v.Red = std::clamp(ini.ReadInteger(s, QStringLiteral("Red"), 100), 10, 100);
  v.Green = std::clamp(ini.ReadInteger(s, QStringLiteral("Green"), 100), 10, 100);
  v.Blue = std::clamp(ini.ReadInteger(s, QStringLiteral("Blue"), 100), 10, 100);
  return v;
}

void TPresetEffectsForm::BuildGallery(const QString& programDir) {
  QWidget* content = ScrollBox1->widget();
  // Removing the old tiles first keeps a second build from stacking new tiles over the old ones.
  for (QWidget* child : content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
  QList<QWidget*> images;
  presetDir_ = programDir + QStringLiteral("effectpresets/");
  QDir dir(presetDir_);
  names_ = dir.entryList({QStringLiteral("*.jpg")}, QDir::Files | QDir::Hidden | QDir::System);
  // The case-insensitive sort fixes the order of the tiles. The index i then decides each tile's
  // row and column, and it matches the gallery item index.
  std::sort(names_.begin(), names_.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  QFont titleFont(QStringLiteral("Arial"));
  titleFont.setPointSize(14);
  titleFont.setBold(true);
  for (int i = 0; i < names_.size(); ++i) {
    // For example, i = 4 gives column 1 and row 1: the frame at x 194, y 189, and the title at y
    // 165.
    const int c = i % 3, r = i / 3;
    const QString base = QFileInfo(names_[i]).completeBaseName();
    auto* bevel = new QFrame(content);
    bevel->setObjectName(QStringLiteral("Bevel_%1").arg(i + 1));
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel->setLineWidth(2);
    // Rows are 155 apart. The title sits at +10 (24 high), the frame at +34 (123 high) and the
    // picture inset 5 inside it.
    bevel->setGeometry(kBevelLeft[c], r * 155 + 34, 180, 123);
    auto* image = new QLabel(content);
    image->setObjectName(kImagePrefix + base);
    image->setAccessibleName(base);
    image->setGeometry(kImageLeft[c], r * 155 + 39, 170, 113);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // own size, clipped
    image->setCursor(Qt::PointingHandCursor);
    image->setPixmap(QPixmap(dir.filePath(names_[i])));
    // The filter catches the left-button release on this picture; see eventFilter.
    image->installEventFilter(this);
    images << image;
    auto* title = new QLabel(content);
    title->setObjectName(QStringLiteral("Title_%1").arg(i + 1));
    title->setGeometry(kLabelLeft[c], r * 155 + 10, 180, 24);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: #C0C0C0"));
    // The title comes from [NAME] Name in the INI file. Without an INI file the title stays empty,
    // and the accessible name stays the base name.
    const QString ini = dir.filePath(base + QStringLiteral(".ini"));
    if (QFileInfo::exists(ini))
      title->setText(IniFile(ini).ReadString(QStringLiteral("NAME"), QStringLiteral("Name"), QString()));
    // A screen reader says the preset's title, as the gallery shows it above the picture.
    if (!title->text().trimmed().isEmpty()) image->setAccessibleName(title->text().simplified());
  }
  ScrollBox1->SetItems(images);
  // Rows round up: 7 presets give 3 rows, so the content is 505 high.
  const int rows = (int(names_.size()) + 2) / 3;
  // Three columns wide (the last ends at 378 + 180); as tall as the rows need.
  content->resize(kBevelLeft[2] + 180 + 9, rows * 155 + 40);
}

void TPresetEffectsForm::SetPicture(const QImage& picture) {
  LEADImage1->SetBitmap(picture);
  LEADImage2->SetBitmap(picture);
}

void TPresetEffectsForm::ApplyPresetFile(const QString& imageName) {
  QString name = imageName;
  // The prefix is stripped to rebuild NAME.ini in the preset folder.
  name.remove(kImagePrefix, Qt::CaseInsensitive);
  const QString ini = presetDir_ + name + QStringLiteral(".ini");
  // A preset without settings changes nothing: neither the preview nor what OK would apply.
  if (!QFileInfo::exists(ini)) return;
  SaveBitBtn->setEnabled(true);
  // The matching picture is marked even when the click came through the event filter rather than
  // the gallery.
  for (int k = 0; k < ScrollBox1->Count(); ++k)
    if (ScrollBox1->Item(k)->objectName() == imageName) ScrollBox1->SetChosen(k);
  values_ = ReadPresetFile(ini);
  // Without a hook the preview keeps whatever SetPicture put there; RefreshImage repaints it
  // either way.
  if (PreviewPresetEffect) PreviewPresetEffect(values_);
  LEADImage1->RefreshImage();
}

void TPresetEffectsForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  // The background of both image controls follows the frame setting for grey picture areas,
  // otherwise black.
  const TColor back = CurrentDialogFrameValues().GreyPictureAreas ? TColor(0xABABABu) : clBlack;
  LEADImage1->SetBackColor(back);
  LEADImage2->SetBackColor(back);
  // Nothing is taken yet at a showing: OK waits for a preset.
  SaveBitBtn->setEnabled(false);
  ScrollBox1->SetChosen(-1);
}

void TPresetEffectsForm::changeEvent(QEvent* e) {
  TFrameDialog::changeEvent(e);
  // Both images are repainted each time the form becomes the active window.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    LEADImage1->RefreshImage();
    LEADImage2->RefreshImage();
  }
}

// Returning true consumes the release, so the picture gets no further handling of it; every other
// event goes to the base class.
bool TPresetEffectsForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
      watched->objectName().startsWith(kImagePrefix)) {
    ApplyPresetFile(watched->objectName());
    return true;
  }
  return TFrameDialog::eventFilter(watched, e);
}

void TPresetEffectsForm::wheelEvent(QWheelEvent* e) {
  // A wheel turn anywhere on the form scrolls the gallery one step. A zero or negative delta
  // counts as downward.
  ScrollBox1->verticalScrollBar()->triggerAction(e->angleDelta().y() <= 0 ? QAbstractSlider::SliderSingleStepAdd
                                                                          : QAbstractSlider::SliderSingleStepSub);
  e->accept();
}

void TPresetEffectsForm::OkClick() {
  // OK does nothing until a preset with settings has been applied since the form was last shown.
  if (!SaveBitBtn->isEnabled()) return;
  TFrameDialog::OkClick();
}

// Cancel closes with result 3.
void TPresetEffectsForm::CancelClick() { done(3); }
