// Camera and file data of the pictures: the EXIF memo below the view lists the camera data of the
// current picture's source file; the hover panel beside the list describes the row under the
// mouse (its EXIF data and its file's format, name, size and date). Both read file headers only.
// Hovering never changes the current picture.
#include <QMenu>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <cmath>

#include "app/AppContext.h"
#include "app/Exif.h"
#include "editor/glyphs/EditorGlyphs.h"
#include "editor/PictureInfo.h"
#include "editor/StatusLine.h"
#include "editor/fBildModul.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/os/HDV_Check.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/PictureListBox.h"

namespace {

constexpr int kPanelWidth = 300;
constexpr int kFileHeight = 100;  // the file part; with the EXIF part below the panel is 204 high
constexpr int kExifHeight = 204;

}  // namespace

void TBildModulForm::CreateInformationPanels() {
  const auto s = &TBildModulForm::InterfaceScaled;

  EXIFMemo = new QPlainTextEdit(ViewPanel);
  EXIFMemo->setObjectName(QStringLiteral("EXIFMemo"));
  EXIFMemo->setReadOnly(true);
  EXIFMemo->setFixedHeight(s(150));
  if (auto* view = qobject_cast<QVBoxLayout*>(ViewPanel->layout())) view->addWidget(EXIFMemo);
  EXIFMemo->hide();

  // The hover panel: the file part on top, the EXIF part (InfoPanelShape) below it.
  InfoPanel->resize(s(kPanelWidth), s(kFileHeight));
  InfoPanel->setAutoFillBackground(true);
  InfoPanel->setStyleSheet(QStringLiteral("#InfoPanel { background: #FFFFE1; border: 1px solid #808080; }"));
  auto label = [&](QWidget* parent, const char* name, int top) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(s(8), s(top), s(kPanelWidth - 16), s(18));
    l->setMouseTracking(true);
    return l;
  };
  FileLabel = label(InfoPanel, "FileLabel", 6);
  InfoLabelFormat = label(InfoPanel, "InfoLabelFormat", 26);
  InfoLabelName = label(InfoPanel, "InfoLabelName", 44);
  InfoLabelSize = label(InfoPanel, "InfoLabelSize", 62);
  InfoLabelDate = label(InfoPanel, "InfoLabelDate", 80);
  InfoImage = new QLabel(InfoPanel);
  InfoImage->setObjectName(QStringLiteral("InfoImage"));
  InfoImage->setGeometry(s(kPanelWidth - 30), s(4), s(24), s(24));
  InfoImage->setPixmap(QPixmap::fromImage(glyphs::GlyphImage(glyphs::Glyph::Info, s(24))));
  InfoPanelShape = new QWidget(InfoPanel);
  InfoPanelShape->setObjectName(QStringLiteral("InfoPanelShape"));
  InfoPanelShape->setGeometry(0, s(kFileHeight), s(kPanelWidth), s(kExifHeight - kFileHeight));
  InfoPanelShape->setStyleSheet(QStringLiteral("#InfoPanelShape { border-top: 1px solid #C0C0C0; }"));
  InfoPanelShape->setMouseTracking(true);
  EXIFLabel = label(InfoPanelShape, "EXIFLabel", 4);
  InfoLabel1 = label(InfoPanelShape, "InfoLabel1", 24);
  InfoLabel2 = label(InfoPanelShape, "InfoLabel2", 42);
  InfoLabel3 = label(InfoPanelShape, "InfoLabel3", 60);
  InfoLabel4 = label(InfoPanelShape, "InfoLabel4", 78);
  ApplyInformationFonts();

  connect(FileListBox, &TPictureListBox::MouseMove, this, &TBildModulForm::FileListBoxMouseMove);
  // The large-font setting is known once the window is shown, when the language is applied.
  connect(&LanguageDispatcher::Instance(), &LanguageDispatcher::LanguageChanged, this,
          &TBildModulForm::ApplyInformationFonts);
}

void TBildModulForm::ApplyInformationFonts() {
  for (QLabel* caption : {FileLabel, EXIFLabel}) {
    QFont f = caption->font();
    f.setBold(AppContext().BigFont);
    f.setUnderline(true);
    caption->setFont(f);
  }
}

// ---------------------------------------------------------------------------------------------
// The EXIF memo

void TBildModulForm::EXIF1Click() {
  ShowCommandPanels();
  EXIFMemo->setVisible(EXIFMemo->isHidden());
  if (EXIFMemo->isHidden()) return;
  EXIFMemo->setPlainText(EditorIds(21) + '\n' + EditorIds(22) + QStringLiteral("\n\n") + EditorIds(23));
  if (FileListBox->Count() > 0) ShowExifMemo();
}

void TBildModulForm::ShowExifMemo() {
  if (EXIFMemo->isHidden()) return;
  TExif exif;
  const QString source = CurrentRow().sourcePath;
  if (!source.isEmpty() && exif.ReadFromFile(source)) {
    EXIFMemo->setPlainText(ExifMemoLines(exif).join('\n'));
    return;
  }
  // Without camera data the memo says what it is for, rather than keeping another picture's data.
  EXIFMemo->setPlainText(EditorIds(21) + '\n' + EditorIds(22) + QStringLiteral("\n\n") + EditorIds(23));
}

// ---------------------------------------------------------------------------------------------
// The hover panel

void TBildModulForm::FileListBoxMouseMove(int x, int y) {
  HistoryFile.clear();
  HistoryMode = 0;
  HistoryPanel->hide();
  if (!ShowPictureInfo) return;
  const int index = FileListBox->RowAt(QPoint(x, y));
  if (index < 0) {
    InfoPanel->hide();
    return;
  }
  const PictureRow row = RowAt(index);
  // The user's file as the row names it; a row without one (a new picture) or whose file has gone
  // is described by its working copy.
  HoveredFile = !row.sourcePath.isEmpty() && QFileInfo(row.sourcePath).isFile() ? row.sourcePath
                                                                                : session_.WorkDir() + row.workingName;
  if (HoveredFile != DescribedFile) {
    const bool exif = FillHoverExif(HoveredFile);
    InfoPanelShape->setVisible(exif);
    const int height = exif ? kExifHeight : kFileHeight;
    InfoPanel->resize(InfoPanel->width(), InterfaceScaled(height));
    FillHoverInfo(row.ItemText(), HoveredFile);
    DescribedFile = HoveredFile;
    FitHoverPanelWidth();
  }
  // Beside the mouse, or above it where the panel would reach below the list; never above the top.
  const QWidget* viewport = FileListBox->viewport();
  const int mouse = ViewPanel->mapFromGlobal(viewport->mapToGlobal(QPoint(x, y))).y();
  const int below = InfoPanel->height() + ZoomPanel->height();
  int top = mouse < FileListBox->height() - below ? mouse : mouse - below;
  top = std::max(0, std::min(top, ViewPanel->height() - InfoPanel->height()));
  InfoPanel->move(1, top);
  InfoPanel->show();
  InfoPanel->raise();
}

void TBildModulForm::FitHoverPanelWidth() {
  // At least its designed width; wider where a text (a JPEG's format and compression, a long
  // name) would be cut.
  const auto s = &TBildModulForm::InterfaceScaled;
  int width = s(kPanelWidth);
  for (QLabel* l : {InfoLabelFormat, InfoLabelName, InfoLabelSize, InfoLabelDate, InfoLabel1, InfoLabel2,
                    InfoLabel3, InfoLabel4})
    width = std::max(width, l->x() + l->fontMetrics().horizontalAdvance(l->text()) + s(12));
  width = std::min(width, std::max(s(kPanelWidth), ViewPanel->width() - 2));
  InfoPanel->resize(width, InfoPanel->height());
  InfoPanelShape->resize(width, InfoPanelShape->height());
  for (QLabel* l : InfoPanel->findChildren<QLabel*>())
    if (l != InfoImage) l->resize(width - l->x() - s(8), l->height());
  InfoImage->move(width - s(30), InfoImage->y());
}

bool TBildModulForm::FillHoverExif(const QString& path) {
  const struct {
    QLabel* label;
    int ids;
  } fields[] = {{InfoLabel1, 109}, {InfoLabel2, 110}, {InfoLabel3, 111}, {InfoLabel4, 113}};
  for (const auto& f : fields) f.label->setText(EditorIds(f.ids) + QStringLiteral(" -"));
  TExif exif;
  if (!exif.ReadFromFile(path)) return false;
  const QString values[] = {exif.Description, exif.Make, exif.Model, exif.DateTime};
  for (int i = 0; i < 4; ++i)
    if (!values[i].isEmpty()) fields[i].label->setText(EditorIds(fields[i].ids) + ' ' + values[i]);
  return true;
}

void TBildModulForm::FillHoverInfo(const QString& rowText, const QString& path) {
  QString format = QStringLiteral("RGB/24 Bit");
  if (!rowText.contains(QStringLiteral(".png"), Qt::CaseInsensitive)) {
    // The file's header says what the status line would say; the picture is not decoded.
    ImageFileInfo info;
    StatusPictureFacts facts;
    if (ReadImageFileHeaderInfo(path, &info, nullptr)) {
      facts.width = info.width;
      facts.height = info.height;
      facts.bits = info.bitsPerPixel;
      facts.formatCode = info.formatCode;
      facts.compression = info.compression;
    }
    format = StatusFormatText(rowText, facts, EditorIds(20), 3);
  }
  InfoLabelFormat->setText(EditorIds(105) + ' ' + format.trimmed());
  InfoLabelName->setText(EditorIds(106) + ' ' + QFileInfo(path).fileName());
  InfoLabelSize->setText(EditorIds(107) + ' ' + FormatFileSize(FileSizeOf(path), QLocale()));
  InfoLabelDate->setText(EditorIds(108) + ' ' + GetFileDateString(path));
}
