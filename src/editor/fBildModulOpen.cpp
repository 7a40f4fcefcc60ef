// The roads by which pictures enter the editor's list: one picture, a folder, the histories, the
// example pictures, the command line, new blank pictures, the clipboard and the RAW import; the
// save question before a list is replaced and when the editor closes.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QComboBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyleOptionMenuItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "app/AppContext.h"
#include "batch/fRawImport.h"
#include "editor/PictureFiles.h"
#include "editor/PictureHistory.h"
#include "platform/ui/DropDownButton.h"
#include "platform/ui/WaitCursor.h"
#include "app/WorkingNames.h"
#include "editor/fBildModul.h"
#include "editor/FolderListing.h"
#include "platform/os/OrderedJobs.h"

#include "platform/report/QuickRep.h"
#include "printing/fMetricInch.h"
#include "editor/fSize.h"
#include "editor/fWizardSave.h"
#include "editor/fWizardSave2.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/LeadPicture.h"
#include "platform/ui/TLEADImage.h"
#include "platform/os/HDV_Execute.h"
#include "platform/os/HDV_Folder.h"
#include "platform/ui/DirectoryDialog.h"
#include "platform/os/KeepAlive.h"
#include "platform/os/TextFiles.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

const char* const kPictureExtensions[] = {".jpeg", ".jpg", ".tif", ".tiff", ".bmp", ".gif", ".png"};

bool HasPictureName(const QString& name) {
  const QString lower = name.toLower();
  for (const char* ext : kPictureExtensions)
    if (lower.contains(QLatin1String(ext))) return true;
  return false;
}

// File names here keep their case: every pattern of a filter also matches the name in capitals
// ("*.jpg" also "*.JPG").
QString WithCapitals(const QString& filter) {
  QStringList entries = filter.split(QStringLiteral(";;"));
  for (QString& entry : entries) {
    const int open = int(entry.lastIndexOf('('));
    if (open < 0 || !entry.endsWith(')')) continue;
    QStringList patterns = entry.mid(open + 1, entry.size() - open - 2).split(' ', Qt::SkipEmptyParts);
    const QStringList lower = patterns;
    for (const QString& p : lower) patterns << p.toUpper();
    entry = entry.left(open + 1) + patterns.join(' ') + ')';
  }
  return entries.join(QStringLiteral(";;"));
}

// The filter of an open dialog in the platform's form: every picture first, named `allName`, then
// each type as an entry of its own with its own patterns. The PNG type is named `pngName`.
QString OpenFilter(const QString& allName, const QString& pngName) {
  const struct {
    QString name;
    const char* pattern;
  } types[] = {{QStringLiteral("JPG"), "*.jpg"},    {QStringLiteral("JPEG"), "*.jpeg"},
               {QStringLiteral("Bitmap"), "*.bmp"}, {QStringLiteral("CompuServe GIF Image"), "*.gif"},
               {QStringLiteral("TIF"), "*.tif"},    {QStringLiteral("TIFF"), "*.tiff"},
               {pngName, "*.png"}};
  QStringList all, entries;
  for (const auto& type : types) {
    all << QLatin1String(type.pattern);
    entries << QStringLiteral("%1 (%2)").arg(type.name, QLatin1String(type.pattern));
  }
  entries.prepend(QStringLiteral("%1 (%2)").arg(allName, all.join(' ')));
  return WithCapitals(entries.join(QStringLiteral(";;")));
}

// The history panel's menu: an entry whose file or folder is gone is shown in silver; it stays
// pressable (the click asks the save question and opens nothing).
class THistoryMenu : public QMenu {
 public:
  using QMenu::QMenu;

 protected:
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override {
    QMenu::initStyleOption(option, action);
    const QVariant exists = action->property("Exists");
    if (exists.isValid() && !exists.toBool())
      for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        option->palette.setColor(role, QColor(0xC0, 0xC0, 0xC0));
  }
};

QString SizeText(int width, int height) { return QStringLiteral("%1 x %2").arg(width).arg(height); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Panels and the dialogs

void TBildModulForm::CreateOpeningPanels() {
  // The history panel is the drop-down menu of the open buttons: screen readers and the keyboard
  // reach it and its entries as a menu of its button.
  HistoryPanel = new THistoryMenu(this);
  HistoryPanel->setObjectName(QStringLiteral("HistoryPanel"));
  HistoryPanel->setFont(Datei1->font());  // the interface scale's menu font
  NormalOpenLabel = HistoryPanel->addAction(QString());
  NormalOpenLabel->setObjectName(QStringLiteral("NormalOpenLabel"));
  connect(NormalOpenLabel, &QAction::triggered, this, &TBildModulForm::NormalOpenLabelClick);
  HistoryPanel->addSeparator();
  for (int i = 0; i < 10; ++i) {
    QAction* entry = HistoryPanel->addAction(QString());
    entry->setObjectName(QStringLiteral("ItemLabel%1").arg(i + 1));
    entry->setProperty("Tag", i + 1);
    entry->setVisible(false);
    connect(entry, &QAction::triggered, this, [this, i] { ItemLabel1Click(i + 1); });
    ItemLabels[i] = entry;
  }
  for (int mode : {1, 2}) {
    for (QToolButton* b : HistoryButtons(mode)) {
      // A click drops the panel down (OpenOneSpeedButtonClick, OpenAllSpeedButtonClick); holding
      // the button or a screen reader's "show menu" opens it through the button itself.
      GiveDropDownMenu(b, HistoryPanel);
      b->setPopupMode(QToolButton::DelayedPopup);
    }
  }
  connect(HistoryPanel, &QMenu::aboutToShow, this, [this] {
    for (int mode : {1, 2})
      for (QToolButton* b : HistoryButtons(mode))
        if (b->isDown()) {
          ChooseHistory(mode);
          FillHistoryPanel(HistoryFile);
        }
  });
  connect(AbortBitBtn, &QPushButton::clicked, this, &TBildModulForm::AbortBitBtnClick);
  connect(dxRibbon1->ApplicationMenu(), &TRibbonApplicationMenu::RecentItemClicked, this,
          &TBildModulForm::dxBarApplicationMenu1ExtraPaneItemClick);
}

void TBildModulForm::InstallPictureDialogs() {
  Dialogs.OpenFile = [this](const QString& title, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(this, title, folder, filter);
  };
  Dialogs.SaveFile = [this](const QString& title, const QString& folder, const QString& proposed,
                            const QString& filter, int& filterIndex, const std::function<QString(int)>& typeChosen) {
    QFileDialog dialog(this, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The program asks its own overwrite question, in the interface language.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = filter.split(QStringLiteral(";;"));
    if (filterIndex >= 1 && filterIndex <= filters.size()) dialog.selectNameFilter(filters.at(filterIndex - 1));
    dialog.selectFile(proposed);
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& f) {
      const int index = int(filters.indexOf(f)) + 1;
      if (index >= 1 && typeChosen) dialog.selectFile(typeChosen(index));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return dialog.selectedFiles().first();
  };
  Dialogs.ChooseFolder = [this](const QString& title, const QString& folder) {
    TDirectoryDialog_HDV dialog;
    return dialog.Execute(true, false, folder, title, this) ? dialog.Directory : QString();
  };
  Dialogs.Exec = [](QDialog* form) { return form->exec(); };
  Dialogs.AskInchMode = [](int& inchMode) { MetricInchForm()->Execute(inchMode); };
  Dialogs.ShowReport = [this](TQuickRep& report) { report.Preview(this); };
  Dialogs.RawImport = [this](QString& bmpPath) {
    TRAWImportForm* form = RAWImportForm();
    form->WorkDir = session_.WorkDir();
    form->DocumentsDir = AppContext().DocumentsDir;
    const int result = Dialogs.Exec(form);
    if (result == 1) bmpPath = form->CurrentFile;
    return result;
  };
  Dialogs.ChooseColor = [this](const QColor& initial) -> std::optional<QColor> {
    const QColor c = QColorDialog::getColor(initial, this);
    if (!c.isValid()) return std::nullopt;
    return c;
  };
}

// ---------------------------------------------------------------------------------------------
// Histories

void TBildModulForm::AddToHistory1(const QString& path) {
  AddHistoryEntry(SettingsDir() + QStringLiteral("history1.ini"), path);
  FillRecentFilesMenu();
}

void TBildModulForm::AddToHistory2(const QString& folder) {
  AddHistoryEntry(SettingsDir() + QStringLiteral("history2.ini"), folder);
}

void TBildModulForm::dxBarApplicationMenu1ExtraPaneItemClick(const QString& path) {
  // Like every route that replaces the list, this one asks before dropping unsaved changes. A file
  // that is gone opens nothing; anything else is read as a picture or named in the open message.
  if (!QFileInfo::exists(path) || !AskToSaveBeforeReplacing()) return;
  OpenPicture(path);
}

void TBildModulForm::NureinBildffnen1Click() { OpenPictureWithDialog(); }
void TBildModulForm::Bilderffen1Click() { OpenSeriesWithDialog(); }

void TBildModulForm::ChooseHistory(int mode) {
  InfoPanel->hide();
  HistoryFile = SettingsDir() + (mode == 1 ? QStringLiteral("history1.ini") : QStringLiteral("history2.ini"));
  HistoryMode = mode;
}

void TBildModulForm::OpenOneSpeedButtonClick() {
  ChooseHistory(1);
  ShowHistoryPanel(HistoryFile);
}

void TBildModulForm::OpenAllSpeedButtonClick() {
  ChooseHistory(2);
  ShowHistoryPanel(HistoryFile);
}

QList<QToolButton*> TBildModulForm::HistoryButtons(int mode) const {
  QList<QToolButton*> buttons{mode == 1 ? OpenOneSpeedButton : OpenAllSpeedButton};
  if (QToolButton* b = RibbonButton(mode == 1 ? QStringLiteral("dxBarLargeButtonBildOeffnen")
                                              : QStringLiteral("dxBarLargeButtonBilderserieOeffen")))
    buttons << b;
  return buttons;
}

void TBildModulForm::FillHistoryPanel(const QString& historyFile) {
  QFont f = HistoryPanel->font();
  if (AppContext().BigFont) {
    f.setPointSize(8);
    f.setBold(true);
  }
  const bool single = historyFile.endsWith(QLatin1String("history1.ini"));
  QString text = MessageText((single ? NureinBildffnen1 : Bilderffen1)->text());  // without the menu's letter
  if (text.isEmpty()) text = EditorIds(single ? 24 : 18);
  NormalOpenLabel->setText(text);
  NormalOpenLabel->setFont(f);
  const QList<HistoryLine> lines = ReadHistory(historyFile);
  for (int i = 0; i < 10; ++i) {
    QAction* entry = ItemLabels[i];
    const bool used = i < lines.size();
    // An "&" of a path is shown as it is, not taken for a key.
    entry->setText(used ? QString(lines.at(i).display).replace('&', QLatin1String("&&")) : QString());
    entry->setProperty("Exists", used && lines.at(i).exists);
    entry->setFont(f);
    entry->setVisible(used);
  }
}

void TBildModulForm::ShowHistoryPanel(const QString& historyFile) {
  FillHistoryPanel(historyFile);
  if (HistoryPanel->isVisible()) return;
  // Below the button of this history in the interface on show.
  const QList<QToolButton*> buttons = HistoryButtons(historyFile.endsWith(QLatin1String("history1.ini")) ? 1 : 2);
  QToolButton* button = RibbonMode && buttons.size() > 1 ? buttons.at(1) : buttons.at(0);
  NoteDropDownOpener(HistoryPanel, button);
  HistoryPanel->popup(button->mapToGlobal(QPoint(0, button->height() + 2)));
}

void TBildModulForm::NormalOpenLabelClick() {
  HistoryPanel->hide();
  const int mode = HistoryMode;
  HistoryFile.clear();
  HistoryMode = 0;
  if (mode == 1) OpenPictureWithDialog();
  else if (mode == 2) OpenSeriesWithDialog();
}

void TBildModulForm::ItemLabel1Click(int tag) {
  if (HistoryFile.isEmpty()) return;
  const std::optional<QStringList> lines = ReadLineList(HistoryFile);
  if (!lines || tag < 1 || tag > lines->size()) return;
  const QString path = lines->at(tag - 1).section('|', 1, 1).trimmed();
  HistoryPanel->hide();
  if (!AskToSaveBeforeReplacing()) return;
  if (HistoryMode == 1) {
    if (QFileInfo::exists(path)) {
      OpenPicture(path);
      OpenedPath = path;
    }
  } else if (HistoryMode == 2 && QFileInfo(path).isDir()) {
    const QString before = session_.LastOpenFolder;
    PicProgressBar->show();
    session_.LastOpenFolder = AddTrailingBackslash(path);
    if (OpenFolderPictures()) {
      OpenedPath = path;
      session_.PictureModified = false;
      EnablePictureCommands(true);
    } else {
      session_.LastOpenFolder = before;
    }
    PicProgressBar->hide();
  }
}

// ---------------------------------------------------------------------------------------------
// Opening through the dialogs

bool TBildModulForm::AskToSaveBeforeReplacing() {
  LeaveRedeyeMode();
  if (!session_.PictureModified) return true;
  // Only "Don't save" gives the changes up; Esc or the window's close keep the list and open nothing.
  const int answer = Dialogs.Exec(SaveWizzard());
  if (answer == TSaveWizzard::DontSave) return true;
  if (answer != 1) return false;
  return SaveAllPictures();
}

void TBildModulForm::OpenPictureWithDialog() {
  if (!AskToSaveBeforeReplacing()) return;
  const QString start = StartFolderFor(SettingsDir() + QStringLiteral("oldonepic.ini"));
  const QString chosen = Dialogs.OpenFile(EditorIds(24), start, OpenFilter(EditorIds(9040), QStringLiteral("Portable Network Graphics PNG")));
  if (chosen.isEmpty()) return;
  WriteOneLineFile(SettingsDir() + QStringLiteral("oldonepic.ini"), QFileInfo(chosen).absolutePath() + '/');
  OpenPicture(chosen);
  OpenedPath = chosen;
  QFile::remove(SettingsDir() + QStringLiteral("calenderpicstotal.ini"));
  QFile::remove(SettingsDir() + QStringLiteral("calenderpics.ini"));
}

void TBildModulForm::OpenSeriesWithDialog() {
  if (!AskToSaveBeforeReplacing()) return;
  const QString start = StartFolderFor(SettingsDir() + QStringLiteral("oldmorepics.ini"));
  const QString chosen = Dialogs.OpenFile(EditorIds(18), start, OpenFilter(EditorIds(9040), QStringLiteral("PNG")));
  if (chosen.isEmpty()) return;
  const QString folder = QFileInfo(chosen).absolutePath() + '/';
  WriteOneLineFile(SettingsDir() + QStringLiteral("oldmorepics.ini"), folder);
  const QString before = session_.LastOpenFolder;
  PicProgressBar->show();
  session_.LastOpenFolder = folder;
  const bool opened = OpenFolderPictures();
  PicProgressBar->hide();
  if (!opened) {
    session_.LastOpenFolder = before;
    return;
  }
  session_.PictureModified = false;
  OpenedPath = folder;
  EnablePictureCommands(true);
  QFile::remove(SettingsDir() + QStringLiteral("calenderpicstotal.ini"));
  QFile::remove(SettingsDir() + QStringLiteral("calenderpics.ini"));
}

bool TBildModulForm::OpenFolderPictures() {
  QStringList names;
  for (const QString& entry : QDir(session_.LastOpenFolder)
                                  .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase))
    if (HasPictureName(entry)) names << entry;
  if (names.isEmpty()) return false;
  // The work folder holds the list's own working copies: emptying it would destroy them.
  if (!PassesFolderGuard(session_.LastOpenFolder, 2)) return false;
  WaitCursor wait;
  AbortRequested = false;
  AbortPanel->move((ViewPanel->width() - AbortPanel->width()) / 2,
                   std::max(8, (ViewLEADImage->height() - AbortPanel->height()) / 2));
  AbortPanel->show();
  AbortPanel->raise();
  // The list on show takes no command while the new one loads, shown locked from the start: it
  // gives way as soon as the first picture is made, and a change made meanwhile would go with it
  // unasked. When nothing could be listed, its commands come back as they were.
  std::optional<LongWork> work(std::in_place);
  ShowWorkLockNow();
  const bool listed = ListPictures(session_.LastOpenFolder, names, int(names.size()), [this] {
    if (MarkFirstStart) WriteFirstStartMarker();
    ResetUndo();
    FileListPanel->show();
    // While the list fills, the picture commands and menus are locked as at the first load, and
    // the hidden view keeps its place so the zoom bar and the abort button stay where they are.
    DisableCommandsWithoutPicture();
    QSizePolicy keepPlace = ViewLEADImage->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    ViewLEADImage->setSizePolicy(keepPlace);
    ViewLEADImage->hide();
  });
  ViewLEADImage->show();
  AbortPanel->hide();
  work.reset();
  if (listed) {
    ShowFirstRowOfNewList();
    AddToHistory2(session_.LastOpenFolder);
  }
  ReportOpenFailures();
  return listed;
}

bool TBildModulForm::ListPictures(const QString& folder, const QStringList& names, int progressBase,
                                  const std::function<void()>& replaceList) {
  // Every road that opens or makes a picture waits until the listing has ended.
  const LongWork work;
  openFailures_.clear();
  openPartlyRead_.clear();
  PicProgressBar->setValue(0);
  const int countBefore = session_.PictureCount, doneBefore = session_.PicturesDone;
  const QString statusBefore[2] = {StatusPanel(1), StatusPanel(2)};
  session_.PictureCount = progressBase;
  session_.PicturesDone = 0;
  // Names whose working copies would be one file ("a.jpg" and "a.JPG"): a later one is made only
  // when no earlier one was, and is otherwise refused naming it, as when the folder is listed one
  // picture at a time. Those are made here, after the earlier ones' results.
  std::vector<QString> workingNames(size_t(names.size()));
  std::vector<bool> shared(size_t(names.size()), false);
  QHash<QString, int> firstOf;
  for (int i = 0; i < names.size(); ++i) {
    const std::optional<WorkingNamePlan> plan = PlanWorkingCopy(names.at(i));
    if (!plan) continue;
    workingNames[size_t(i)] = plan->workingName;
    const auto first = firstOf.constFind(plan->workingName);
    if (first != firstOf.constEnd()) shared[size_t(i)] = true;
    else firstOf.insert(plan->workingName, i);
  }
  QHash<QString, QString> madeFrom;  // working name -> the picture it was made from
  // The working copies and thumbnails are made on all cores in a folder of their own, the rows
  // added here in the list's order. The list on show gives way only when the first picture was
  // made: an opening that lists nothing leaves list and picture as they were.
  const QString workDir = session_.WorkDir(), thumbDir = session_.ThumbDir();
  const QString staging = workDir + QStringLiteral("opening/");
  if (QFileInfo::exists(staging)) DeleteFolderTree(staging);
  QDir().mkpath(staging);
  MemoryGate gate(kListingMemory);
  const auto make = [&, folder, staging, thumbDir](int i, MemoryGate* g) {
    return MakeListedPicture(folder, names.at(i), staging, thumbDir, kListThumbEdge, g);
  };
  OrderedJobs<ListedPicture> jobs(int(names.size()), [&](int i) {
    if (shared[size_t(i)]) return ListedPicture{names.at(i), false, {}, {}, {}};
    return make(i, &gate);
  });
  bool replaced = false;
  while (!jobs.Finished()) {
    ListedPicture listed;
    if (jobs.Next(&listed, 25)) {
      const int i = session_.PicturesDone++;
      ProgressOfThumbnails();
      SetStatusPanel(2, listed.fileName);
      const QString& name = workingNames[size_t(i)];
      if (shared[size_t(i)]) {
        const auto taken = madeFrom.constFind(name);
        if (taken != madeFrom.constEnd()) listed.failure = Fail(Reason::NameCollision, *taken);
        else listed = make(i, nullptr);
      }
      bool added = false;
      if (listed.made) {
        if (!replaced) {
          replaceList();
          StartNewList();
          DeleteFilesByMask(workDir + QStringLiteral("*.*"));
          // The undo steps of the pictures before go with their working copies.
          session_.Undo.Clear();
          replaced = true;
        }
        const QString working = workDir + name;
        added = std::rename(QFile::encodeName(listed.workingPath).constData(), QFile::encodeName(working).constData()) == 0;
        if (added) {
          madeFrom.insert(name, listed.fileName);
          session_.RecordSource(working, folder + listed.fileName);
          PictureRow row = session_.RowOf(working);
          row.thumbPath = listed.thumbPath;
          AppendListRow(row);
          if (listed.partlyRead) openPartlyRead_ << listed.fileName;
        } else {
          RemoveListedPicture(listed, thumbDir);
          listed.failure = Fail(Reason::CannotWrite, working);
        }
      }
      if (!added && listed.failure.reason != Reason::NothingToOpen)
        openFailures_ << listed.fileName + QStringLiteral(": ") + FailureText(listed.failure);
    }
    ProcessPendingEvents();
    if (AbortRequested) {
      // What was made beyond the last row is taken away again.
      for (const ListedPicture& left : jobs.Cancel()) RemoveListedPicture(left, thumbDir);
      break;
    }
  }
  DeleteFolderTree(staging);
  if (!replaced) {
    session_.PictureCount = countBefore;
    session_.PicturesDone = doneBefore;
    SetStatusPanel(1, statusBefore[0]);
    SetStatusPanel(2, statusBefore[1]);
  }
  return replaced;
}

void TBildModulForm::ShowFirstRowOfNewList() {
  // A new list: the first row is shown afresh even when its name equals the last picture's.
  ShownFile.clear();
  LastClickedItem.clear();
  FileListBox->SetItemIndex(0);
  FileListBoxClick();
  SelectListItem(0);
}

void TBildModulForm::OpenExamples() {
  const QString before = session_.LastOpenFolder;
  PicProgressBar->show();
  session_.LastOpenFolder = AppContext().ProgramDir + QStringLiteral("examples/");
  MarkFirstStart = false;
  const bool opened = OpenFolderPictures();
  MarkFirstStart = true;
  PicProgressBar->hide();
  if (!opened) {
    session_.LastOpenFolder = before;
    return;
  }
  session_.PictureModified = false;
  EnablePictureCommands(true);
}

void TBildModulForm::OpenStartupPicture() {
  const QStringList args = QCoreApplication::arguments();
  if (args.size() >= 2) OpenStartupPicture(args.at(1));
}

void TBildModulForm::OpenStartupPicture(const QString& path) {
  if (!QFileInfo::exists(path)) return;
  startupPicture_ = QFileInfo(path).absoluteFilePath();
  OpenPicture(startupPicture_);
}

// ---------------------------------------------------------------------------------------------
// Adding pictures to the list on show

void TBildModulForm::FinishAddingRoute() {
  const int rows = FileListBox->Count();
  if (rows > 0) {
    FileListPanel->show();
    EnablePictureCommands(rows > 1);
  }
  PictureAdded = true;
  FileListBox->SetItemIndex(rows - 1);
  FileListBoxClick();
  SelectListItem(rows - 1);
}

void TBildModulForm::NeuesBild1Click() {
  LeaveRedeyeMode();
  PictureAdded = false;
  PrepareCommand();
  SetControlsVisible({QStringLiteral("ZuschneidenPanel"), QStringLiteral("RedeyePanel")}, false);
  TSizeForm* size = SizeForm();
  size->StartWidth = 1024;
  size->StartHeight = 768;
  size->setWindowTitle(EditorIds(37));
  size->SeitenCheckBox->setChecked(false);
  size->SeitenCheckBox->hide();
  size->TopLabel->setText(EditorIds(38));
  size->AngepasstComboBox->show();
  size->FesteFormateLabel->show();
  size->FesteFormateLabel->setText(EditorIds(39));
  size->HochRadioButton->setText(EditorIds(40));
  size->QuerRadioButton->setText(EditorIds(41));
  if (Dialogs.Exec(size) != 1) return;
  const std::optional<QColor> colour = Dialogs.ChooseColor(Qt::white);
  if (!colour) return;
  WaitCursor wait;
  const int width = size->NewWidth, height = size->NewHeight;
  QImage blank;
  if (CheckPictureSize(width, height)) blank = QImage(width, height, QImage::Format_RGB32);
  if (blank.isNull()) {
    ShowMessage(MessageText(EditorIds(9010)) + '\n' + SizeText(width, height), this);
    return;
  }
  blank.fill(*colour);
  const QString name = NextNumberedPictureName(session_.WorkDir(), QStringLiteral("new-"));
  if (!SaveJpegFile(blank, session_.WorkDir() + name, kJpegClassDefaultQuality, nullptr, WriteMode::Session)) {
    ShowMessage(FileFailureText(session_.WorkDir() + name), this);
    return;
  }
  AddListItem(session_.RowOf(name), true);
  FinishAddingRoute();
}

void TBildModulForm::Clipbord1Click() {
  LeaveRedeyeMode();
  const QImage pasted = QGuiApplication::clipboard()->image();
  if (pasted.isNull()) {
    ShowMessage(MessageText(EditorIds(9012)), this);
    return;
  }
  WaitCursor wait;
  const QString name = NextNumberedPictureName(session_.WorkDir(), QStringLiteral("new-"));
  // Transparent parts become white, as they do for opened pictures.
  if (!SaveJpegFile(OnWhite(pasted), session_.WorkDir() + name, kJpegClassDefaultQuality, nullptr,
                    WriteMode::Session)) {
    ShowMessage(FileFailureText(session_.WorkDir() + name), this);
    return;
  }
  ViewLEADImage->Load(session_.WorkDir() + name);
  AddListItem(session_.RowOf(name), true);
  FinishAddingRoute();
}

void TBildModulForm::RAWImageLoader1Click() {
  // The RAW import dialog leaves its picture as a BMP in the work folder.
  QString bmpPath;
  if (!Dialogs.RawImport || Dialogs.RawImport(bmpPath) != 1) return;
  WaitCursor wait;
  const QFileInfo bmp(bmpPath);
  const QString jpeg = bmp.path() + '/' + bmp.completeBaseName() + QStringLiteral(".jpg");
  if (!::BmpFileToJpeg(bmpPath, 100)) {
    ShowMessage(FileFailureText(jpeg), this);
    return;
  }
  AddListItem(session_.RowOf(jpeg), true);
  FinishAddingRoute();
  session_.PictureModified = true;
}

// ---------------------------------------------------------------------------------------------
// The resize command

void TBildModulForm::BitBtnNew8Click() {
  RunPictureCommand([this](const LeadPicture& picture, LeadPicture& result) {
    TSizeForm* size = SizeForm();
    size->StartWidth = picture.BitmapWidth();
    size->StartHeight = picture.BitmapHeight();
    size->setWindowTitle(EditorIds(34));
    size->SeitenCheckBox->show();
    size->SeitenCheckBox->setChecked(true);
    size->TopLabel->setText(EditorIds(35));
    size->AngepasstComboBox->hide();
    size->FesteFormateLabel->hide();
    if (Dialogs.Exec(size) != 1) return false;
    // The size the picture already has changes nothing.
    if (size->NewWidth == size->StartWidth && size->NewHeight == size->StartHeight) return false;
    WaitCursor wait;
    result.SetBitmap(picture.Bitmap());
    if (result.Size(size->NewWidth, size->NewHeight, 2) != 1) {
      ShowMessage(MessageText(EditorIds(9009)) + '\n' + SizeText(size->NewWidth, size->NewHeight), this);
      return false;
    }
    return true;
  });
}

// ---------------------------------------------------------------------------------------------
// Closing

bool TBildModulForm::FormCloseQuery() {
  // Red-eye work becomes part of the picture (and of the save question) before the close.
  LeaveRedeyeMode();
  if (!session_.PictureModified) return true;
  SaveSucceeded = true;
  // Only "Don't save" gives the changes up; Esc or the window's close leave the session as it is.
  const int answer = Dialogs.Exec(SaveWizzard());
  if (answer == TSaveWizzard::DontSave) return true;
  if (answer != 1) return false;
  if (FileListBox->Count() < 2) SaveOnePicture();
  else if (!SaveAllPictures()) return false;
  return SaveSucceeded;
}
