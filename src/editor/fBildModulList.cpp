// The editor's picture list: working copies in the work folder, one row per working copy with a
// 100-pixel thumbnail, making a row current and showing its working copy in the view.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QAction>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/AppContext.h"
#include "app/ReasonTexts.h"
#include "app/fAm.h"
#include "editor/EditorInterface.h"
#include "editor/PictureFiles.h"
#include "app/WorkingNames.h"
#include "editor/StatusLine.h"
#include "platform/ui/WaitCursor.h"
#include "editor/fBildModul.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/TLEADImage.h"
#include "platform/os/HDV_Execute.h"
#include "platform/os/KeepAlive.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UTBitBtnNew.h"

Q_DECLARE_METATYPE(PictureRow)

namespace {

const QString kPictureTexts = QStringLiteral("fBildModulPictures");

}  // namespace

// ---------------------------------------------------------------------------------------------
// Building the list, the view panel and the status bar

void TBildModulForm::CreatePictureArea() {
  auto* listLayout = new QVBoxLayout(FileListPanel);
  listLayout->setContentsMargins(0, 0, 0, 0);
  FileListBox = new TPictureListBox(FileListPanel);
  FileListBox->setObjectName(QStringLiteral("FileListBox"));
  listLayout->addWidget(FileListBox);
  connect(FileListBox, &TPictureListBox::Click, this, &TBildModulForm::FileListBoxClick);

  auto* viewLayout = new QVBoxLayout(ViewPanel);
  viewLayout->setContentsMargins(0, 0, 0, 0);
  viewLayout->setSpacing(0);
  ViewLEADImage = new TLEADImage(ViewPanel);
  ViewLEADImage->setObjectName(QStringLiteral("ViewLEADImage"));
  ViewLEADImage->SetCenterImage(true);
  ViewLEADImage->SetBackColor(TColor(0xABABABu));
  viewLayout->addWidget(ViewLEADImage, 1);
  CreateZoomPanel();
  viewLayout->addWidget(ZoomPanel);

  ThumbLEADImage = new TLEADImage(this);
  ThumbLEADImage->setObjectName(QStringLiteral("ThumbLEADImage"));
  ThumbLEADImage->hide();

  // The notice over the view that the picture is shown reduced.
  BildVerkleinertPanel = new QWidget(ViewLEADImage);
  BildVerkleinertPanel->setObjectName(QStringLiteral("BildVerkleinertPanel"));
  BildVerkleinertPanel->setAutoFillBackground(true);
  BildVerkleinertPanel->setStyleSheet(QStringLiteral("#BildVerkleinertPanel { background: #FFFFE1; border: 1px solid #808080; }"));
  BildVerkleinertPanel->resize(InterfaceScaled(420), InterfaceScaled(60));
  BildVerkleinertPanel->setMouseTracking(true);
  BildVerkleinertPanel->installEventFilter(this);
  ViewLEADImage->installEventFilter(this);  // the coordinates go when the mouse leaves the picture
  auto* noticeLayout = new QVBoxLayout(BildVerkleinertPanel);
  Label6 = new QLabel(BildVerkleinertPanel);
  Label6->setObjectName(QStringLiteral("Label6"));
  Label6->setWordWrap(true);
  Label6->setAlignment(Qt::AlignCenter);
  Label6->setMouseTracking(true);
  noticeLayout->addWidget(Label6);
  BildVerkleinertPanel->hide();
  VerkeinertTimer = new QTimer(this);
  VerkeinertTimer->setObjectName(QStringLiteral("VerkeinertTimer"));
  VerkeinertTimer->setInterval(3000);
  VerkeinertTimer->setSingleShot(true);
  connect(VerkeinertTimer, &QTimer::timeout, this, &TBildModulForm::VerkeinertTimerTimer);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  // At the interface's scale, as the bars above it.
  QFont statusFont = StatusBar1->font();
  statusFont.setPointSizeF(statusFont.pointSizeF() * AppContext().ScalePercent / 100.0);
  StatusBar1->setFont(statusFont);
  // The mouse's coordinates as wide as the largest they show; the picture's format at least its
  // design width, wider with its text (SetStatusPanel); the file name takes the rest of the line
  // and gives way first.
  const int widths[3] = {QFontMetrics(statusFont).horizontalAdvance(QStringLiteral("X:00000 Y:00000")) + 12,
                         InterfaceScaled(360), InterfaceScaled(50)};
  for (int i = 0; i < 3; ++i) {
    statusPanels_[i] = new QLabel(StatusBar1);
    statusPanels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    statusPanels_[i]->setMinimumWidth(widths[i]);
    // The set minimum, not a long text's width, is what the window must give.
    StatusBar1->addWidget(statusPanels_[i], i == 2 ? 1 : 0);
  }
  PicProgressBar = new QProgressBar(StatusBar1);
  PicProgressBar->setObjectName(QStringLiteral("PicProgressBar"));
  PicProgressBar->setRange(0, 100);
  PicProgressBar->setMaximumWidth(200);
  PicProgressBar->hide();
  StatusBar1->addPermanentWidget(PicProgressBar);
  setStatusBar(StatusBar1);

  ConnectView();
  ApplyPictureTexts();
  connect(&LanguageDispatcher::Instance(), &LanguageDispatcher::LanguageChanged, this,
          &TBildModulForm::ApplyPictureTexts);
}

void TBildModulForm::ApplyPictureTexts() {
  LanguageDispatcher::Apply(this, kPictureTexts, LanguageDispatcher::Instance().LanguageIndex());
}

QString TBildModulForm::EditorIds(int n) const {
  const LanguageDispatcher& d = LanguageDispatcher::Instance();
  const QString own = d.Ids(QStringLiteral("fBildModul"), n);
  return own.isEmpty() ? d.Ids(kPictureTexts, n) : own;
}

void TBildModulForm::SetStatusPanel(int panel, const QString& text) {
  if (panel < 0 || panel > 2 || !statusPanels_[panel]) return;
  QLabel* label = statusPanels_[panel];
  label->setText(text);
  if (panel != 1) return;
  // The picture's format shows whole as far as the line has room beside the other two panels.
  const int design = InterfaceScaled(360);
  const int room = std::max(design, (screen() ? screen()->availableGeometry().width() : width()) - 60 -
                                        statusPanels_[0]->minimumWidth() - statusPanels_[2]->minimumWidth());
  label->setMinimumWidth(std::clamp(label->fontMetrics().horizontalAdvance(text) + 12, design, room));
}

QString TBildModulForm::StatusPanel(int panel) const {
  if (panel < 0 || panel > 2 || !statusPanels_[panel]) return QString();
  return statusPanels_[panel]->text();
}

void TBildModulForm::SetControlsEnabled(const QStringList& names, bool enabled) {
  for (const QString& name : names)
    for (QObject* o : findChildren<QObject*>(name)) o->setProperty("enabled", enabled);
}

void TBildModulForm::SetControlsVisible(const QStringList& names, bool visible) {
  for (const QString& name : names)
    for (QObject* o : findChildren<QObject*>(name)) o->setProperty("visible", visible);
}

void TBildModulForm::HidePanelsOnMouseMove() {
  HistoryFile.clear();
  HistoryMode = 0;
  HistoryPanel->hide();
  InfoPanel->hide();
}

bool TBildModulForm::PictureEventFilter(QObject* watched, QEvent* event) {
  if (watched == ViewLEADImage && event->type() == QEvent::Leave) SetStatusPanel(0, QString());
  if (watched == BildVerkleinertPanel && event->type() == QEvent::MouseMove) {
    VerkeinertTimer->stop();
    BildVerkleinertPanel->hide();
  }
  return false;
}


// ---------------------------------------------------------------------------------------------
// Opening one picture

bool TBildModulForm::PassesFolderGuard(const QString& folder, int messageIds) {
  const bool workFolder = session_.IsWorkFolder(folder);
  if (workFolder || SameFolderPath(folder, AppContext().ProgramDir)) ShowMessage(MessageText(EditorIds(messageIds)), this);
  return !workFolder;
}

void TBildModulForm::StartNewList() {
  FileListBox->ClearRows();
  session_.StartList();
}

void TBildModulForm::OpenPicture(const QString& path) {
  // The work folder holds the working copies of the list on show: opening from it would delete
  // the very files to be opened, so the message ends the route and the list stays.
  const QString folder = QFileInfo(path).absolutePath() + '/';
  if (!PassesFolderGuard(folder, 5)) return;
  WaitCursor wait;
  AbortRequested = false;
  // A picture that cannot be opened is named and leaves the list on show as it was.
  const bool listed = ListPictures(folder, {QFileInfo(path).fileName()}, 0, [&] {
    WriteFirstStartMarker();
    ResetUndo();
    FileListPanel->hide();
    session_.LastOpenFolder = folder;
  });
  if (listed) {
    ShowFirstRowOfNewList();
    EnablePictureCommands(false);
    if (!KeepsPhotoManagementControls(Am()->ExeName)) {
      FotosSortierenBitBtn->hide();
      Fotoverwaltung1->setVisible(false);
    }
    session_.PictureModified = false;
    AddToHistory1(path);
  }
  ReportOpenFailures();
}

void TBildModulForm::ReportOpenFailures() {
  QStringList parts;
  if (!openFailures_.isEmpty()) parts << MessageText(EditorIds(9003)) + '\n' + openFailures_.join('\n');
  if (!openPartlyRead_.isEmpty()) parts << MessageText(EditorIds(9021)) + '\n' + openPartlyRead_.join('\n');
  openFailures_.clear();
  openPartlyRead_.clear();
  if (!parts.isEmpty()) ShowMessage(parts.join(QStringLiteral("\n\n")), this);
}

QString TBildModulForm::FailureText(const Failure& failure) const {
  return ReasonText(failure, LanguageDispatcher::Instance().LanguageIndex());
}

// ---------------------------------------------------------------------------------------------
// Rows and thumbnails

PictureRow TBildModulForm::CurrentRow() const { return session_.Current(); }

PictureRow TBildModulForm::RowAt(int index) const { return session_.Row(index); }

PictureRow TBildModulForm::AddListItem(PictureRow row, bool append, bool thumbnailMade) {
  const QString name = row.workingName;
  const int n = NextThumbNumber(session_.ThumbDir(), name);
  if (thumbnailMade) ShowThumbnailProgress(session_.WorkDir() + name);
  else MakeListThumbnail(session_.WorkDir() + name, kListThumbEdge, true);
  // A numbered thumbnail that could not be written leaves the row without its picture, nothing else.
  (void)CopyFileOver(session_.ThumbDir() + LatestThumbName(name), session_.ThumbDir() + NumberedThumbName(n, name),
                     WriteMode::Session);
  row.thumbPath = session_.ThumbDir() + NumberedThumbName(n, name);

  const int index = FileListBox->ItemIndex();
  if (append || index < 0) {
    AppendListRow(row);
    return row;
  }
  row.displayName = DisplayNameFor(RowAt(index).displayName, name);
  row.sourcePath = RowAt(index).sourcePath;
  const bool wasCurrent = LastClickedItem == FileListBox->ItemText(index);
  ReplaceListRow(index, row);
  SelectListItem(index);
  // The renewed row is still the picture on show: a click on it must not reload it.
  if (wasCurrent) {
    LastClickedItem = row.ItemText();
    SelectedItemText = row.ItemText();
  }
  return row;
}

void TBildModulForm::AppendListRow(const PictureRow& row) {
  session_.AppendRow(row);
  FileListBox->AddRow(row.thumbPath, row.displayName, row.ItemText(), QVariant::fromValue(row));
}

void TBildModulForm::ReplaceListRow(int index, const PictureRow& row) {
  session_.ReplaceRow(index, row);
  FileListBox->DeleteRow(index);
  FileListBox->InsertRow(index, row.thumbPath, row.displayName, row.ItemText(), QVariant::fromValue(row));
  FileListBox->SetItemIndex(index);
}

void TBildModulForm::ProgressOfThumbnails() {
  const int percent = session_.ProgressPercent();
  SetStatusPanel(1, EditorIds(0) + ' ' + QString::number(percent) + ' ' + EditorIds(1));
  StatusBar1->repaint();
  PicProgressBar->setValue(percent);
  PicProgressBar->repaint();
}

QString TBildModulForm::LatestThumbPath(const QString& file) const {
  return session_.ThumbDir() + LatestThumbName(QFileInfo(file).fileName());
}

void TBildModulForm::ShowThumbnailProgress(const QString& file) {
  ProgressOfThumbnails();
  SetStatusPanel(2, QFileInfo(file).fileName());
}

void TBildModulForm::MakeListThumbnail(const QString& file, int edge, bool force) {
  const QString target = LatestThumbPath(file);
  if (QFileInfo::exists(target) && !force) return;
  ShowThumbnailProgress(file);
  WaitCursor wait;
  MakeThumbnailFile(file, target, edge);
}

void TBildModulForm::SelectListItem(int index) {
  FileListBox->ClearSelection();
  const int count = FileListBox->Count();
  if (count == 0) return;
  if (index != -1 && index < count) FileListBox->SetSelected(index, true);
  else FileListBox->SetSelected(count - 1, true);
}

// ---------------------------------------------------------------------------------------------
// Making a row current and showing it

void TBildModulForm::FileListBoxClick() {
  const int index = FileListBox->ItemIndex();
  if (index < 0 || index >= FileListBox->Count()) return;
  SelectedItemText = FileListBox->ItemText(index);
  if (SelectedItemText == LastClickedItem) return;
  CloseModelessTools();  // their result belongs to the picture they were opened on
  WaitCursor wait;
  const PictureRow row = RowAt(index);
  // The picture is edited in the row's working copy; readers of the source itself (EXIF, save
  // proposals) take the row's sourcePath, which keeps the file's real name ("IMG_1.JPG").
  session_.MakeCurrent(row);
  (void)ShowPicture(row.workingName, false);  // a picture that cannot be shown is named there
  LastClickedItem = SelectedItemText;
  UpdateStatusBar();
  ShowExifMemo();
  ResetUndo();
  ProcessPendingEvents();
}

void TBildModulForm::UpdateStatusBar() {
  StatusPictureFacts facts;
  facts.width = ViewLEADImage->BitmapWidth();
  facts.height = ViewLEADImage->BitmapHeight();
  facts.bits = ViewLEADImage->BitmapBits();
  facts.formatCode = ViewLEADImage->InfoFormat();
  facts.compression = ViewLEADImage->InfoCompress();
  // The working copy as it is now: a change, an undo or a tool's result leaves the view without
  // the facts of a file load (a tool's picture may come back with an alpha channel that the
  // working copy, and any save of it, does not have).
  ImageFileInfo working;
  if (ReadImageFileInfo(session_.CurrentFile(), &working, nullptr)) {
    facts.bits = working.bitsPerPixel;
    facts.formatCode = working.formatCode;
    facts.compression = working.compression;
  }
  // An empty view has no format to tell: the line names the picture alone.
  SetStatusPanel(1, ViewLEADImage->HasBitmap() ? StatusFormatText(SelectedItemText, facts, EditorIds(20)) : QString());
  SetStatusPanel(2, CurrentRow().displayName);
  StatusBar1->repaint();
}

void TBildModulForm::ShowReducedNotice() {
  VerkeinertTimer->start();
  BildVerkleinertPanel->move(ViewLEADImage->width() / 2 - BildVerkleinertPanel->width() / 2,
                             ViewLEADImage->height() / 2 - BildVerkleinertPanel->height() / 2);
  BildVerkleinertPanel->show();
  BildVerkleinertPanel->raise();
  BildVerkleinertPanel->repaint();
}

void TBildModulForm::VerkeinertTimerTimer() {
  VerkeinertTimer->stop();
  BildVerkleinertPanel->hide();
}

bool TBildModulForm::ShowPicture(const QString& name, bool force) {
  // Callers pass a working or display name, never a row text: ">" and "|" are legal in file names.
  const QString working = WorkingNameOf(name);
  if (!force && working == ShownFile) return true;
  const QString file = session_.WorkDir() + QFileInfo(working).fileName();
  bool reduced = false;
  ImageFileInfo info;
  bool loaded = ReadImageFileInfo(file, &info, nullptr);
  if (loaded) {
    const QSize size = ViewSizeFor(info.width, info.height);
    reduced = size != QSize(info.width, info.height);
    loaded = (reduced ? ViewLEADImage->LoadResize(file, size.width(), size.height()) : ViewLEADImage->Load(file)) == 1;
  }
  if (!loaded) {
    // The view never keeps the last picture under this one's name: it is emptied, so nothing can
    // be done to (or saved from) it, and the picture is named in the message.
    ShownFile.clear();
    ViewLEADImage->FreeBitmap();
    HoldPictureCommands(true);
    // By its row's name where it has one (a working name may be a shortened one).
    QString shown = DisplayNameOf(QFileInfo(working).fileName());
    for (const PictureRow& row : session_.Rows())
      if (row.workingName == QFileInfo(working).fileName()) shown = row.displayName;
    ShowMessage(shown + QStringLiteral(": ") + MessageText(EditorIds(9005)), this);
    return false;
  }
  ShownFile = working;
  HoldPictureCommands(false);
  if (reduced) ShowReducedNotice();
  const bool larger = ViewLEADImage->BitmapWidth() > ViewLEADImage->width() ||
                      ViewLEADImage->BitmapHeight() > ViewLEADImage->height();
  ViewLEADImage->show();
  if (larger) {
    FitView();
    return true;
  }
  ViewLEADImage->SetPaintSizeMode(0);
  ViewLEADImage->repaint();
  ZoomTrackBar->setValue(ViewLEADImage->PaintZoomFactor() - 1);
  ZoomTrackBarChange();
  return true;
}

bool TBildModulForm::ViewHoldsCurrentPicture() const {
  const QString current = CurrentRow().workingName;
  if (current.isEmpty() || ShownFile.isEmpty() || !ViewLEADImage->HasBitmap()) return false;
  // A save type's second working copy is the same picture.
  return session_.PictureOfCopy(QFileInfo(ShownFile).fileName()) == session_.PictureOfCopy(current);
}

void TBildModulForm::HoldPictureCommands(bool hold) {
  if (hold == pictureCommandsHeld_) return;
  pictureCommandsHeld_ = hold;
  EffectsPanel->setEnabled(!hold);
  EffectsPanelEnter();
  ApplyCommandStates(!hold, FileListBox->Count() > 1);
}

// ---------------------------------------------------------------------------------------------
// Commands that need a picture

void TBildModulForm::EnablePictureCommands(bool saveAll) {
  EffectsPanel->setEnabled(true);
  EffectsPanelEnter();
  ApplyCommandStates(true, saveAll);
  for (QAction* a : {Rotation1->menuAction(), Bildmanipulation1->menuAction(), Zusatzfunktionen1->menuAction(),
                     Bildeffekte1->menuAction(), Drucken1->menuAction(), Tools1->menuAction(),
                     Einstellungen1->menuAction()})
    a->setEnabled(true);
  for (TRibbonTab* t : {dxRibbon1TabBildrotation, dxRibbon1TabBildmanipulation, dxRibbon1TabBildeffekte,
                        dxRibbon1TabZusatzfunktionen, dxRibbon1TabDrucken, dxRibbon1TabTools})
    t->SetTabVisible(true);
  if (!HasCommandLineParameter) {
    FotosSortierenBitBtn->show();
    Fotoverwaltung1->setVisible(true);
    for (const char* name : {"dxBarLargeButtonFotosSortieren", "dxBarLargeButtonFotosSortieren1"})
      if (QToolButton* b = RibbonButton(QLatin1String(name))) b->show();
  }
  // Commands whose tools are not in the program yet stay disabled.
  DisableUnavailableCommands();
  // The row on show has no picture in the view: its commands keep waiting.
  if (pictureCommandsHeld_) {
    pictureCommandsHeld_ = false;
    HoldPictureCommands(true);
  }
}

bool TBildModulForm::ScaleFileToLongEdge(const QString& source, const QString& target, int edge) {
  return ::ScaleFileToLongEdge(source, target, edge);
}
bool TBildModulForm::IsBmpFile(const QString& path) { return ::IsBmpFile(path); }
bool TBildModulForm::PngFileToJpeg(const QString& source, const QString& target) {
  return ::PngFileToJpeg(source, target).ok();
}
bool TBildModulForm::BmpFileToPng(const QString& source, const QString& target) {
  return ::BmpFileToPng(source, target).ok();
}
bool TBildModulForm::BmpFileToJpeg(const QString& path, int quality) { return ::BmpFileToJpeg(path, quality); }
