/*
 * Builds and runs the calendar dialog. The constructor lays out the widgets at fixed positions and
 * wires their events. Showing the dialog loads the pictures, orders them by the saved list, ticks
 * the saved ones, numbers the months and loads the settings. AssignMonths gives the month names to
 * the ticked rows in grid order, and the assigning_ flag keeps the grid's own item changes from
 * starting it again while it runs. A print run picks the template by layout kind and paper, fills
 * its inputs, writes the month tables, delivers the report and then deletes the run's files.
 * Closing saves the settings and both picture lists.
 */
#include "printing/calendar/fKalenderModulForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QResizeEvent>
#include <cmath>
#include <memory>

#include "app/AppContext.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/os/HDV_Colors.h"
#include "platform/os/HDV_Execute.h"
#include "platform/os/HDV_Folder.h"
#include "platform/os/TextFiles.h"
#include "platform/report/ReportElements.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/FontComboBox.h"
#include "platform/ui/GalleryGrid.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "platform/ui/WaitCursor.h"
#include "printing/PrintHelp.h"
#include "printing/calendar/fQRBildMFormKAL_Horizontal.h"
#include "printing/calendar/fQRBildMFormKAL_HorizontalLetterUS.h"
#include "printing/calendar/fQRBildMFormKAL_Vertical.h"
#include "printing/calendar/fQRBildMFormKAL_VerticalBig.h"
#include "printing/calendar/fQRBildMFormKAL_VerticalBigLetterUS.h"
#include "printing/calendar/fQRBildMFormKAL_VerticalLetterUS.h"

namespace {

// The dialog's table name: passed to the base class and used again by LanguageDispatcher::Apply to
// translate the dialog's texts.
const char* const kTable = "fKalenderModulForm";
constexpr int kFormWidth = 1180;
constexpr int kFormHeight = 780;
constexpr int kGridTop = 40;
constexpr int kRightColumns = 700;  // the width the panels beside the grid need
// Lower bound for the grid's width and height in FormResize. At 100 % scale and a 600-wide form,
// 600 - 700 = -100 becomes 200.
constexpr int kMinGridSize = 200;
// At most this many ticked rows get a month; AssignMonths unticks any further ticks, and a run
// with fewer asks the user first.
constexpr int kMonths = 12;
constexpr int kMonthCellPoints = 14;

// A boxed 118 x 30 label that fills its background, so the style sheet set by ShowColour shows the
// colour with its hex text on top.
QLabel* MakeColourPanel(QWidget* parent, const char* name, int l, int t) {
  auto* p = NewComponent<QLabel>(parent, name, l, t, 118, 30);
  p->setAutoFillBackground(true);
  p->setAlignment(Qt::AlignCenter);
  p->setFrameShape(QFrame::Box);
  return p;
}

// Hidden until ChooseColour runs it modally. Each colour button has its own dialog.
QColorDialog* MakeColourDialog(QWidget* parent, const char* name) {
  auto* d = new QColorDialog(parent);
  d->setObjectName(QString::fromLatin1(name));
  d->hide();
  return d;
}

}  // namespace

TKalenderModulForm::TKalenderModulForm(QWidget* owner) : TPrintModuleDialog(QString::fromLatin1(kTable), owner) {
  setObjectName(QStringLiteral("KalenderModulForm"));
  resize(kFormWidth, kFormHeight);
  // LayoutSpinEditChange looks up the layout's INI file and its JPG preview in this folder.
  LayoutsFolder = AddTrailingBackslash(AppContext().ProgramDir) + QStringLiteral("calender/");
  // The default question runs the dialog modally. On cancel it returns false and leaves `colour`
  // untouched, so PickColour keeps the old value.
  ChooseColour = [](QColorDialog* dialog, QColor& colour) {
    dialog->setCurrentColor(colour);
    if (dialog->exec() != QDialog::Accepted) return false;
    colour = dialog->currentColor();
    return true;
  };
  // LoadCalendarSettings derives the default year from this.
  Today = [] { return QDate::currentDate(); };

  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, kFormWidth, kFormHeight);
  AddFrameGradient(JvGradient1);
  // 1180 - 700 = 480. The grid's right edge is then at 12 + 480 = 492, where BitBtn2 (at 458, 34
  // wide) ends; BitBtn1 sits 2 pixels left of it at 422.
  const int gridWidth = kFormWidth - kRightColumns;
  HeadlineLabel = NewComponent<QLabel>(this, "HeadlineLabel", 12, 6, gridWidth - 80, 30);
  SetHeadlineFont(HeadlineLabel);
  BitBtn1 = NewComponent<TBitBtnNew>(this, "BitBtn1", 12 + gridWidth - 70, 6, 34, 28);
  BitBtn2 = NewComponent<TBitBtnNew>(this, "BitBtn2", 12 + gridWidth - 34, 6, 34, 28);

  GalleryNextGrid = NewComponent<TGalleryGrid>(this, "GalleryNextGrid", 12, kGridTop, gridWidth, kFormHeight - 80);
  GalleryNextGrid->SetTextEditable(false);
  // The month column is shown at 140 pixels, and the display-name column takes the remaining
  // width.
  GalleryNextGrid->setColumnHidden(NxTextColumn1, false);
  GalleryNextGrid->setColumnWidth(NxTextColumn1, 140);
  GalleryNextGrid->horizontalHeader()->setSectionResizeMode(NxTextColumn4, QHeaderView::Stretch);
  GalleryNextGrid->horizontalHeader()->hide();

  // ---- Fonts and colours ----
  const int right = 12 + gridWidth + 15;
  FontsPanel = NewComponent<QWidget>(this, "FontsPanel", right, kGridTop, 330, 480);
  GroupBox3 = NewComponent<QGroupBox>(FontsPanel, "GroupBox3", 0, 0, 330, 64);
  YearSpinEdit = NewComponent<QSpinBox>(GroupBox3, "YearSpinEdit", 12, 26, 110, 28);
  YearSpinEdit->setRange(0, 3000);
  GroupBox2 = NewComponent<QGroupBox>(FontsPanel, "GroupBox2", 0, 72, 330, 200);
  DaysFontComboBox = NewComponent<QComboBox>(GroupBox2, "DaysFontComboBox", 12, 26, 306, 28);
  // The combo's index, not the name, is what the settings store; the name is mapped back through
  // CalendarDayFonts().
  for (const QString& name : CalendarDayFonts()) {
    DaysFontComboBox->addItem(name);
    // Each name is drawn in the face the calendar prints it with.
    DaysFontComboBox->setItemData(DaysFontComboBox->count() - 1, QFont(ReportFontFace(name).family), Qt::FontRole);
  }
  DayBoldCheckBox = NewComponent<QCheckBox>(GroupBox2, "DayBoldCheckBox", 12, 60, 140, 24);
  DayItalicCheckBox = NewComponent<QCheckBox>(GroupBox2, "DayItalicCheckBox", 160, 60, 150, 24);
  WeekDayColorBitBtn = NewComponent<TBitBtnNew>(GroupBox2, "WeekDayColorBitBtn", 12, 90, 180, 30);
  ColorPanel2 = MakeColourPanel(GroupBox2, "ColorPanel2", 200, 90);
  SundayColorBitBtn = NewComponent<TBitBtnNew>(GroupBox2, "SundayColorBitBtn", 12, 126, 180, 30);
  ColorPanel3 = MakeColourPanel(GroupBox2, "ColorPanel3", 200, 126);
  BKGColorBitBtn = NewComponent<TBitBtnNew>(GroupBox2, "BKGColorBitBtn", 12, 162, 180, 30);
  ColorPanel4 = MakeColourPanel(GroupBox2, "ColorPanel4", 200, 162);
  GroupBox1 = NewComponent<QGroupBox>(FontsPanel, "GroupBox1", 0, 280, 330, 200);
  NxFontComboBox1 = NewComponent<TFontComboBox>(GroupBox1, "NxFontComboBox1", 12, 26, 220, 28);
  MonthFontSizeComboBox = NewComponent<QComboBox>(GroupBox1, "MonthFontSizeComboBox", 240, 26, 78, 28);
  MonthFontSizeComboBox->addItems(CalendarMonthFontSizes());
  MonthBoldCheckBox = NewComponent<QCheckBox>(GroupBox1, "MonthBoldCheckBox", 12, 60, 140, 24);
  MonthItalicCheckBox = NewComponent<QCheckBox>(GroupBox1, "MonthItalicCheckBox", 160, 60, 150, 24);
  MonthFontColorBitBtn = NewComponent<TBitBtnNew>(GroupBox1, "MonthFontColorBitBtn", 12, 90, 180, 30);
  ColorPanel1 = MakeColourPanel(GroupBox1, "ColorPanel1", 200, 90);
  ShadowCheckBox = NewComponent<QCheckBox>(GroupBox1, "ShadowCheckBox", 12, 128, 306, 24);
  MonthFontShadowColorBitBtn = NewComponent<TBitBtnNew>(GroupBox1, "MonthFontShadowColorBitBtn", 12, 160, 180, 30);
  ColorPanel5 = MakeColourPanel(GroupBox1, "ColorPanel5", 200, 160);
  // Only a starting state; TakeSettings sets it from the saved settings.
  ShadowCheckBox->setChecked(true);

  // ---- Layout and tips ----
  LayoutPanel = NewComponent<QWidget>(this, "LayoutPanel", right + 340, kGridTop, 320, kFormHeight - 80);
  GroupBox4 = NewComponent<QGroupBox>(LayoutPanel, "GroupBox4", 0, 0, 320, 384);
  LayoutSpinEdit = NewComponent<QSpinBox>(GroupBox4, "LayoutSpinEdit", 12, 26, 90, 28);
  // One step past either end wraps round (31 becomes 1, 0 becomes 30).
  LayoutSpinEdit->setRange(0, kCalendarLayouts + 1);
  LayoutImage = NewComponent<TImagenew>(GroupBox4, "LayoutImage", 10, 64, 300, 300);
  LayoutImage->SetCenter(false);
  LayoutImage->setCursor(Qt::PointingHandCursor);
  // Both labels lie over the preview at the same origin; ShowLayoutPreviewLabel positions and
  // colours them later.
  ImageShadLabel = NewComponent<QLabel>(GroupBox4, "ImageShadLabel", 10, 64, 200, 20);
  ImageLabel = NewComponent<QLabel>(GroupBox4, "ImageLabel", 10, 64, 200, 20);
  // Clicks pass through the labels to LayoutImage, so clicking anywhere on the preview still steps
  // the layout.
  for (QLabel* l : {ImageShadLabel, ImageLabel}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
  TipGroupBox = NewComponent<QGroupBox>(LayoutPanel, "TipGroupBox", 0, 392, 320, kFormHeight - 80 - 392);
  Tip1Label = NewComponent<QLabel>(TipGroupBox, "Tip1Label", 12, 24, 296, 84);
  Tip2Label = NewComponent<QLabel>(TipGroupBox, "Tip2Label", 12, 112, 296, 84);
  Tip3Label = NewComponent<QLabel>(TipGroupBox, "Tip3Label", 12, 200, 296, 96);
  for (QLabel* l : {Tip1Label, Tip2Label, Tip3Label}) {
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

  PrintBitBtn = NewComponent<TBitBtnNew>(this, "PrintBitBtn", right, kFormHeight - 152, 330, 44);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", right, kFormHeight - 100, 330, 36);
  HelpBitBtn = NewComponent<TBitBtnNew>(this, "HelpBitBtn", right, kFormHeight - 56, 330, 36);
  SetBold(PrintBitBtn);
  // CDROMBitBtn is only placed here; it goes under the fonts panel, in the right-hand column.
  CDROMBitBtn->setGeometry(right, kGridTop + 490, 330, 30);

  ColorDialog1 = MakeColourDialog(this, "ColorDialog1");
  ColorDialog2 = MakeColourDialog(this, "ColorDialog2");
  ColorDialog3 = MakeColourDialog(this, "ColorDialog3");
  ColorDialog4 = MakeColourDialog(this, "ColorDialog4");
  ColorDialog5 = MakeColourDialog(this, "ColorDialog5");
  // A single-shot 1 ms timer. After a row drag, months are assigned once control is back in the
  // event loop, from the grid as it stands then.
  SetMonthTimer = new QTimer(this);
  SetMonthTimer->setObjectName(QStringLiteral("SetMonthTimer"));
  SetMonthTimer->setInterval(1);
  SetMonthTimer->setSingleShot(true);

  // ---- Wiring ----
  OnClick(PrintBitBtn, [this] { PrintBitBtnClick(); });
  OnClick(AbortBitBtn, [this] { AbortBitBtnClick(); });
  OnClick(HelpBitBtn, [this] { HelpBitBtnClick(); });
  OnClick(BitBtn1, [this] { UpGalleryBitBtnClick(); });
  OnClick(BitBtn2, [this] { DownGalleryBitBtnClick(); });
  OnClick(MonthFontColorBitBtn, [this] { MonthFontColorBitBtnClick(); });
  OnClick(WeekDayColorBitBtn, [this] { WeekDayColorBitBtnClick(); });
  OnClick(SundayColorBitBtn, [this] { SundayColorBitBtnClick(); });
  OnClick(BKGColorBitBtn, [this] { BKGColorBitBtnClick(); });
  OnClick(MonthFontShadowColorBitBtn, [this] { MonthFontShadowColorBitBtnClickClick(); });
  // The checkboxes write to the fields, and CurrentSettings and the print run read those fields.
  // The shadow checkbox is the one value that is read from the widget itself.
  OnClick(DayBoldCheckBox, [this] { DayBold = DayBoldCheckBox->isChecked(); });
  OnClick(DayItalicCheckBox, [this] { DayItalic = DayItalicCheckBox->isChecked(); });
  OnClick(MonthBoldCheckBox, [this] { MonthBold = MonthBoldCheckBox->isChecked(); });
  OnClick(MonthItalicCheckBox, [this] { MonthItalic = MonthItalicCheckBox->isChecked(); });
  connect(LayoutSpinEdit, &QSpinBox::valueChanged, this, [this] { LayoutSpinEditChange(); });
  connect(LayoutImage, &TImagenew::Click, this, [this] { LayoutImageClick(); });
  connect(DaysFontComboBox, &QComboBox::currentIndexChanged, this,
          [this](int i) { DayFontName = CalendarDayFonts().value(i, CalendarDayFonts().first()); });
  connect(NxFontComboBox1, &TFontComboBox::FontNameChanged, this, [this](const QString& n) { MonthFontName = n; });
  connect(MonthFontSizeComboBox, &QComboBox::currentIndexChanged, this,
          [this] { MonthFontSize = MonthFontSizeComboBox->currentText().toInt(); });
  connect(GalleryNextGrid, &TGalleryGrid::RowDragged, this, [this] { GalleryNextGridRowMove(); });
  // Only the tick column matters. TickChanged ignores changes while assigning_ is set, because
  // AssignMonths' own SetTicked and SetText also raise itemChanged.
  connect(GalleryNextGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->column() == NxCheckBoxColumn1) TickChanged(item->row());
  });
  connect(SetMonthTimer, &QTimer::timeout, this, [this] { SetMonthTimerTimer(); });

  FinishCreation();
  KeepFixedTitle(true);

  // FormCreate
  NxFontComboBox1->FillWithSystemFonts();
}

TKalenderModulForm::~TKalenderModulForm() = default;

int TKalenderModulForm::Execute(const QString& workDir, const QString& productTitle, bool gradientDesign,
                                TColor startColor, TColor endColor, int languageIndex) {
  // The work folder is passed on through AddTrailingBackslash before the language texts are
  // applied.
  SetUpModule(workDir, productTitle, gradientDesign, startColor, endColor, languageIndex);
  // Returns the modal result: 3 when Abort calls done(3).
  return exec();
}

void TKalenderModulForm::SetUpModule(const QString& workDir, const QString& productTitle, bool gradientDesign,
                                     TColor startColor, TColor endColor, int languageIndex) {
  TakeRunValues(AddTrailingBackslash(workDir), productTitle, gradientDesign, startColor, endColor, languageIndex);
  // A headline set before this call is saved and put back after LanguageDispatcher::Apply has
  // rewritten the texts; an empty one is left as translated.
  const QString headline = HeadlineLabel->text();
  LanguageDispatcher::Apply(this, QString::fromLatin1(kTable), LanguageIndex);
  if (!headline.isEmpty()) HeadlineLabel->setText(headline);
}

// ---- Showing ----

void TKalenderModulForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  FormShow();
  FormResize();
  // The title follows the headline only when there is one.
  if (!HeadlineLabel->text().isEmpty()) setWindowTitle(HeadlineLabel->text());
}

void TKalenderModulForm::FormShow() {
  // Set while the grid is cleared and refilled, so itemChanged from new rows does not number
  // months on a half-built grid.
  assigning_ = true;
  GalleryNextGrid->ClearRows();
  // pictures_ come from the launcher's lists. If the saved "Path|Name" list exists,
  // OrderCalendarPictures reorders them by it, so the grid order of the last session comes back.
  pictures_ = ReadCalendarPictures(EntryList, EntryWorkingNames);
  if (const std::optional<QStringList> total = ReadLineList(SettingsDir + QStringLiteral("calenderpicstotal.ini")))
    pictures_ = OrderCalendarPictures(pictures_, *total);
  FillGrid();
  assigning_ = false;
  // Runs after assigning_ is cleared; it sets the flag itself around its ticks and then numbers
  // the months once.
  RestoreCheckedPictures();
  // Drops any month assignment that a drag left pending.
  SetMonthTimer->stop();
  // Settings come last. TakeSettings runs LayoutSpinEditChange, which needs DefaultYear for the
  // preview label, and LoadCalendarSettings sets DefaultYear first.
  LoadCalendarSettings();
}

// Adds one row per picture. Thumbnails are shrunk to at most two row heights, and each row is
// marked "H" or "V" by its aspect ratio.
void TKalenderModulForm::FillGrid() {
  const int rowHeight = GalleryNextGrid->verticalHeader()->defaultSectionSize();
  for (const TCalendarPicture& p : pictures_) {
    QImage thumb = LoadImageFile(p.Thumbnail).image;
    QSize size = thumb.size();
    if (thumb.isNull()) {
      // Without its list thumbnail the picture still takes part; its orientation comes from
      // the working copy.
      ImageFileInfo info;
      QString why;
      // If the header cannot be read either, size stays empty and the row is marked "V".
      if (ReadImageFileHeaderInfo(WorkDir + p.WorkingName, &info, &why)) size = QSize(info.width, info.height);
    } else if (thumb.height() > rowHeight * 2) {
      thumb = thumb.scaledToHeight(rowHeight * 2, Qt::SmoothTransformation);
    }
    // The height test avoids a division by zero. Example: 1200 x 800 gives 1.5, so "H"; 800 x 800
    // gives 1.0, so "V"; an empty size gives "V".
    const bool landscape = size.height() > 0 && double(size.width()) / size.height() > 1.0;
    const int row = GalleryNextGrid->AddRow(thumb, false, p.Thumbnail, QString(), p.DisplayName,
                                            landscape ? QStringLiteral("H") : QStringLiteral("V"));
    // The month cell is drawn bold at kMonthCellPoints (14 pt).
    if (QTableWidgetItem* month = GalleryNextGrid->item(row, NxTextColumn1)) {
      QFont f = month->font();
      f.setPointSize(kMonthCellPoints);
      f.setBold(true);
      month->setFont(f);
    }
  }
}

void TKalenderModulForm::RestoreCheckedPictures() {
  if (const std::optional<QStringList> lines = ReadLineList(SettingsDir + QStringLiteral("calenderpics.ini"))) {
    QStringList names;
    // Lines are trimmed and blank ones skipped, so an empty RowWorkingName (a row with no matching
    // picture) is never ticked.
    for (const QString& l : *lines)
      if (!l.trimmed().isEmpty()) names << l.trimmed();
    assigning_ = true;
    for (int r = 0; r < GalleryNextGrid->rowCount(); ++r)
      if (names.contains(RowWorkingName(r))) GalleryNextGrid->SetTicked(r, true);
    assigning_ = false;
  }
  // Runs even when the file is missing, so every month cell starts from the current ticks.
  AssignMonths();
}

// Rows move, so the picture is found by its thumbnail path and display name together; the first
// match wins, and no match gives an empty string.
QString TKalenderModulForm::RowWorkingName(int row) const {
  const QString thumb = GalleryNextGrid->Path(row);
  const QString name = GalleryNextGrid->Name(row);
  for (const TCalendarPicture& p : pictures_)
    if (p.Thumbnail == thumb && p.DisplayName == name) return p.WorkingName;
  return QString();
}

void TKalenderModulForm::resizeEvent(QResizeEvent* e) {
  TFrameDialog::resizeEvent(e);
  // The gradient always covers the whole form.
  JvGradient1->setGeometry(rect());
  FormResize();
}

// Recomputes horizontal positions from the form size and the applied scale; vertical positions
// stay as built. Example at 125 % and 1400 wide: 1400 - 875 = 525 for the grid width. The height
// loses a fixed 80, unscaled.
void TKalenderModulForm::FormResize() {
  const int percent = AppliedScalePercent();
  const auto scaled = [percent](int v) { return int(std::nearbyint(v * percent / 100.0)); };
  const int width = std::max(kMinGridSize, JvGradient1->width() - scaled(kRightColumns));
  const int height = std::max(kMinGridSize, JvGradient1->height() - 80);
  GalleryNextGrid->resize(width, height);
  const QRect grid = GalleryNextGrid->geometry();
  // BitBtn2 ends on the grid's right edge, and BitBtn1 sits two scaled pixels left of it.
  BitBtn2->move(grid.right() + 1 - BitBtn2->width(), BitBtn2->y());
  BitBtn1->move(BitBtn2->x() - scaled(2) - BitBtn1->width(), BitBtn1->y());
  // The headline fills up to 8 scaled pixels before BitBtn1, but is never narrower than 100 scaled
  // pixels.
  HeadlineLabel->resize(std::max(scaled(100), BitBtn1->x() - HeadlineLabel->x() - scaled(8)), HeadlineLabel->height());
  const int left = grid.right() + 1 + 15;
  FontsPanel->move(left, FontsPanel->y());
  // The layout panel keeps a 10-pixel scaled gap to the fonts panel.
  LayoutPanel->move(left + FontsPanel->width() + scaled(10), LayoutPanel->y());
  for (QWidget* b : std::initializer_list<QWidget*>{PrintBitBtn, AbortBitBtn, HelpBitBtn, CDROMBitBtn})
    b->move(left, b->y());
}

// ---- Settings ----

void TKalenderModulForm::LoadCalendarSettings() {
  // DefaultYear is passed to TCalendarSettings::Load and is also shown in the layout preview
  // label.
  DefaultYear = DefaultCalendarYear(Today());
  TCalendarSettings s;
  s.Load(SettingsDir + QStringLiteral("calendermodul.ini"), DefaultYear);
  TakeSettings(s);
}

void TKalenderModulForm::TakeSettings(const TCalendarSettings& s) {
  {
    // The value is clamped to the spin box's 0..31 and set without a signal; LayoutSpinEditChange
    // is then called once directly, so it runs even when the value did not change.
    const QSignalBlocker block(LayoutSpinEdit);
    LayoutSpinEdit->setValue(std::clamp(s.Layout, LayoutSpinEdit->minimum(), LayoutSpinEdit->maximum()));
  }
  LayoutSpinEditChange();
  YearSpinEdit->setValue(s.Year);
  // The field is set as well, because currentIndexChanged does not fire when the saved index
  // equals the current one.
  DaysFontComboBox->setCurrentIndex(s.DayFont);
  DayFontName = CalendarDayFonts().value(s.DayFont);
  DayBoldCheckBox->setChecked(s.DayBold);
  DayItalicCheckBox->setChecked(s.DayItalic);
  DayBold = s.DayBold;
  DayItalic = s.DayItalic;
  WeekDayColor = s.WeekDayColor;
  SundayColor = s.SundayColor;
  BKGColor = s.BKGColor;
  // Set directly too, for the same reason as the day font above.
  NxFontComboBox1->SetFontName(s.MonthFont);
  MonthFontName = s.MonthFont;
  MonthFontSizeComboBox->setCurrentIndex(s.MonthFontSize);
  MonthFontSize = CalendarMonthFontSizes().value(s.MonthFontSize).toInt();
  MonthBoldCheckBox->setChecked(s.MonthBold);
  MonthItalicCheckBox->setChecked(s.MonthItalic);
  MonthBold = s.MonthBold;
  MonthItalic = s.MonthItalic;
  MonthColor = s.MonthColor;
  MonthShadowColor = s.MonthShadowColor;
  ShadowCheckBox->setChecked(s.MonthShadow);
  // The panels are repainted from the fields just taken over.
  ShowColour(ColorPanel1, MonthColor);
  ShowColour(ColorPanel2, WeekDayColor);
  ShowColour(ColorPanel3, SundayColor);
  ShowColour(ColorPanel4, BKGColor);
  ShowColour(ColorPanel5, MonthShadowColor);
}

TCalendarSettings TKalenderModulForm::CurrentSettings() const {
  TCalendarSettings s;
  // Wrapped, so a spin value of 0 or 31 is stored as 30 or 1.
  s.Layout = WrapLayoutNumber(LayoutSpinEdit->value());
  s.Year = YearSpinEdit->value();
  // An empty combo's -1 is stored as 0; the same applies to the month size below.
  s.DayFont = std::max(0, DaysFontComboBox->currentIndex());
  s.DayBold = DayBold;
  s.DayItalic = DayItalic;
  s.WeekDayColor = WeekDayColor;
  s.SundayColor = SundayColor;
  s.BKGColor = BKGColor;
  s.MonthFont = MonthFontName;
  s.MonthFontSize = std::max(0, MonthFontSizeComboBox->currentIndex());
  s.MonthBold = MonthBold;
  s.MonthItalic = MonthItalic;
  s.MonthColor = MonthColor;
  s.MonthShadowColor = MonthShadowColor;
  s.MonthShadow = ShadowCheckBox->isChecked();
  return s;
}

void TKalenderModulForm::SaveCalendarSettings() {
  // Without a settings folder, nothing is written.
  if (SettingsDir.isEmpty()) return;
  CurrentSettings().Save(SettingsDir + QStringLiteral("calendermodul.ini"));
}

void TKalenderModulForm::SaveCalendarPictureLists() {
  if (SettingsDir.isEmpty()) return;
  QStringList ticked, total;
  // Both lists follow the current grid order. The ticked list holds working names, which
  // RestoreCheckedPictures matches; the total list holds "Path|Name", which FormShow uses to order
  // the pictures.
  for (int r = 0; r < GalleryNextGrid->rowCount(); ++r) {
    if (GalleryNextGrid->Ticked(r)) ticked << RowWorkingName(r);
    total << GalleryNextGrid->Path(r) + QLatin1Char('|') + GalleryNextGrid->Name(r);
  }
  WriteLineList(SettingsDir + QStringLiteral("calenderpics.ini"), ticked);
  WriteLineList(SettingsDir + QStringLiteral("calenderpicstotal.ini"), total);
}

// ---- Layout ----

void TKalenderModulForm::LayoutSpinEditChange() {
  // Past either end the number wraps (31 to 1, 0 to 30). It is written back with signals blocked,
  // so this handler does not run a second time.
  const int number = WrapLayoutNumber(LayoutSpinEdit->value());
  if (number != LayoutSpinEdit->value()) {
    const QSignalBlocker block(LayoutSpinEdit);
    LayoutSpinEdit->setValue(number);
  }
  // The layout's INI file and JPG preview share one base name; a missing JPG gives an empty
  // preview.
  const QString base = LayoutBaseName(number);
  LayoutFile = LayoutsFolder + base + QStringLiteral(".ini");
  QPixmap preview(LayoutsFolder + base + QStringLiteral(".jpg"));
  LayoutImage->SetPicture(preview);
  // Must follow the LayoutFile assignment, because the preview label reads that file.
  ShowLayoutPreviewLabel();
  const TCalendarKind kind = LayoutKind(number);
  // The day size comes from the layout kind and the language, and is reset on every layout change;
  // the user cannot choose it.
  DayFontSize = CalendarDayFontSize(kind, LanguageIndex);
  // Every kind except Horizontal counts as portrait. This picks the tip texts (109/110 or 112/113)
  // and, in WarnOrientationMismatch, which orientation mark is unsuitable.
  PortraitLayout = kind != TCalendarKind::Horizontal;
  Tip1Label->setText(ModuleText(PortraitLayout ? 109 : 112));
  Tip2Label->setText(ModuleText(PortraitLayout ? 110 : 113));
  Tip3Label->setText(ModuleText(114));
}

// Steps forward only; from 30 the value 31 wraps to 1 in LayoutSpinEditChange.
void TKalenderModulForm::LayoutImageClick() { LayoutSpinEdit->setValue(LayoutSpinEdit->value() + 1); }

void TKalenderModulForm::ShowLayoutPreviewLabel() {
  const int number = WrapLayoutNumber(LayoutSpinEdit->value());
  // Reads the chosen layout file again to place the month caption on the preview.
  const TCalendarLayout l = ReadCalendarLayoutFile(LayoutFile, LayoutKind(number), false);
  // January's name, the default year and a trailing space. When centred, the text is trimmed so
  // the space does not shift it.
  QString text = MonthName(LanguageIndex, 1) + QLatin1Char(' ') + QString::number(DefaultYear) + QLatin1Char(' ');
  Qt::Alignment align = Qt::AlignLeft;
  // Alignment words are case-insensitive; anything other than "right" or "center" stays left.
  const QString word = l.ImageLabelAlign.trimmed().toLower();
  if (word == QLatin1String("right")) align = Qt::AlignRight;
  if (word == QLatin1String("center")) {
    align = Qt::AlignHCenter;
    text = text.trimmed();
  }
  const bool dark = l.ImageLabelColor.trimmed().toLower() == QLatin1String("b");
  const QPoint origin = LayoutImage->pos();
  int offset = 0;
  for (QLabel* label : {ImageShadLabel, ImageLabel}) {
    const bool shadow = label == ImageShadLabel;
    QFont f = label->font();
    if (l.ImageLabelFontSize > 0) f.setPointSize(l.ImageLabelFontSize);
    f.setBold(true);
    label->setFont(f);
    label->setText(text);
    label->setAlignment(align | Qt::AlignVCenter);
    // With colour "b" the caption is black and its shadow white; otherwise the caption is white
    // and the shadow black. Example: dark caption gives true != false = black; its shadow gives
    // true != true = white.
    const bool black = dark != shadow;
    label->setStyleSheet(black ? QStringLiteral("color: #000000; background: transparent;")
                               : QStringLiteral("color: #FFFFFF; background: transparent;"));
    // The shadow sits 1 pixel right of and below the caption; both are one font line plus 2 pixels
    // high.
    offset = shadow ? 1 : 0;
    label->setGeometry(origin.x() + l.ImageLabelLeft + offset, origin.y() + l.ImageLabelTop + offset,
                       l.ImageLabelWidth, label->fontMetrics().height() + 2);
  }
  // The shadow is kept beneath the caption.
  ImageShadLabel->stackUnder(ImageLabel);
  ImageLabel->raise();
}

// ---- Months and rows ----

void TKalenderModulForm::TickChanged(int) {
  // Skipped while assigning_ is set, so the item changes made by AssignMonths itself do not start
  // it again.
  if (!assigning_) AssignMonths();
}

// Clears every month cell, then numbers the ticked rows in grid order from 1 to 12. Example: with
// 14 ticked rows, the 13th and 14th are unticked and get no month. assigning_ keeps the SetText
// and SetTicked calls here from calling back in through itemChanged.
void TKalenderModulForm::AssignMonths() {
  assigning_ = true;
  int n = 0;
  for (int r = 0; r < GalleryNextGrid->rowCount(); ++r) {
    GalleryNextGrid->SetText(r, QString());
    if (!GalleryNextGrid->Ticked(r)) continue;
    if (n >= kMonths) {
      GalleryNextGrid->SetTicked(r, false);
      continue;
    }
    ++n;
    GalleryNextGrid->SetText(r, MonthName(LanguageIndex, n));
  }
  assigning_ = false;
}

// Only starts the timer; SetMonthTimerTimer does the numbering.
void TKalenderModulForm::GalleryNextGridRowMove() { SetMonthTimer->start(); }

void TKalenderModulForm::SetMonthTimerTimer() {
  SetMonthTimer->stop();
  AssignMonths();
}

void TKalenderModulForm::MoveRow(int delta) {
  // When the grid reports that no row moved, message 44 is shown and the months stay as they are.
  if (!GalleryNextGrid->MoveSelectedRowRound(delta)) {
    MessageDlg(MessageText(ModuleText(44)), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, this);
    return;
  }
  AssignMonths();
}

// ---- Colours ----

void TKalenderModulForm::ShowColour(QLabel* panel, TColor colour) {
  // The text uses the inverted colour, so the hex value stays readable on any background.
  panel->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                           .arg(ColorToHtml(colour), ColorToHtml(InvertColor(colour))));
  panel->setText(ColorToHex(colour));
}

void TKalenderModulForm::PickColour(QColorDialog* dialog, QLabel* panel, TColor& colour) {
  QColor c = ToQColor(colour);
  // A cancelled dialog leaves both the field and the panel unchanged.
  if (!ChooseColour(dialog, c)) return;
  colour = FromQColor(c);
  ShowColour(panel, colour);
}

void TKalenderModulForm::MonthFontColorBitBtnClick() { PickColour(ColorDialog1, ColorPanel1, MonthColor); }
void TKalenderModulForm::WeekDayColorBitBtnClick() { PickColour(ColorDialog2, ColorPanel2, WeekDayColor); }
void TKalenderModulForm::SundayColorBitBtnClick() { PickColour(ColorDialog3, ColorPanel3, SundayColor); }
void TKalenderModulForm::BKGColorBitBtnClick() { PickColour(ColorDialog4, ColorPanel4, BKGColor); }
void TKalenderModulForm::MonthFontShadowColorBitBtnClickClick() {
  PickColour(ColorDialog5, ColorPanel5, MonthShadowColor);
}

void TKalenderModulForm::HelpBitBtnClick() { OpenPrintHelp(); }

// ---- The print run ----

void TKalenderModulForm::WarnOrientationMismatch() {
  // A portrait layout flags "H" rows and a landscape layout flags "V" rows; the first flagged
  // ticked row gives one message, and the run goes on.
  const QString unsuitable = PortraitLayout ? QStringLiteral("H") : QStringLiteral("V");
  for (int r : GalleryNextGrid->TickedRows()) {
    if (GalleryNextGrid->Extra(r) == unsuitable) {
      MessageDlg(MessageText(ModuleText(PortraitLayout ? 34 : 35)), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, this);
      return;
    }
  }
}

// Checks, asks for the output, builds and fills the template, writes the month tables, delivers,
// then removes the run's files.
void TKalenderModulForm::RunCalendarPrint() {
  // One run at a time: a click queued while the calendar is made starts no second one.
  const CommitScope commit = BeginCommit();
  if (!commit) return;
  const QList<int> ticked = GalleryNextGrid->TickedRows();
  // With no ticked picture, message 38 is shown and nothing is built.
  if (ticked.isEmpty()) {
    MessageDlg(MessageText(ModuleText(38)), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, this);
    return;
  }
  WarnOrientationMismatch();
  // With fewer than twelve pictures, any answer other than Yes ends the run.
  if (ticked.size() < kMonths &&
      MessageDlg(MessageText(ModuleText(70)), TMsgDlgType::mtCustom, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, this) != mrYes)
    return;
  const QString choice = AskOutput(LanguageIndex);
  // An empty choice means the user cancelled the output question.
  if (choice.isEmpty()) return;
  BeginDelivery(choice);

  std::unique_ptr<TCalendarTemplate> calendar;
  {
    WaitCursor wait;
    // InchMode 1 selects the US Letter templates.
    const bool letter = InchMode == 1;
    switch (LayoutKind(LayoutSpinEdit->value())) {
      case TCalendarKind::Vertical:
        if (letter) calendar = std::make_unique<TQRListKAL_Vertical_FormLetterUS>();
        else calendar = std::make_unique<TQRListKAL_Vertical_Form>();
        break;
      case TCalendarKind::VerticalBig:
        if (letter) calendar = std::make_unique<TQRListKAL_VerticalBig_FormLetterUS>();
        else calendar = std::make_unique<TQRListKAL_VerticalBig_Form>();
        break;
      case TCalendarKind::Horizontal:
        if (letter) calendar = std::make_unique<TQRListKAL_Horizontal_FormLetterUS>();
        else calendar = std::make_unique<TQRListKAL_Horizontal_Form>();
        break;
    }
    TCalendarInputs& in = calendar->Inputs;
    // Grid order gives the month order, so the first ticked row is January. Each entry is
    // "Name|month text", and WorkingNames holds the working name at the same index.
    for (int r : ticked) {
      in.Entries << GalleryNextGrid->Name(r) + QLatin1Char('|') + GalleryNextGrid->Text(r);
      in.WorkingNames << RowWorkingName(r);
    }
    in.LayoutFile = LayoutFile;
    in.WorkDir = WorkDir;
    in.FooterText = ProductTitle;
    in.BackgroundColor = BKGColor;
    in.WeekDayColor = WeekDayColor;
    in.SundayColor = SundayColor;
    // DayFontSize was set by the layout kind in LayoutSpinEditChange.
    in.DayFont = QFont(DayFontName, DayFontSize);
    in.DayFont.setBold(DayBold);
    in.DayFont.setItalic(DayItalic);
    in.MonthFont = QFont(MonthFontName, MonthFontSize);
    in.MonthFont.setBold(MonthBold);
    in.MonthFont.setItalic(MonthItalic);
    in.MonthColor = MonthColor;
    in.MonthShadowColor = MonthShadowColor;
    in.MonthShadow = ShadowCheckBox->isChecked();
    SetReportLook(calendar->Report);
    // Keeps the window painting during the report while leaving out user input; returning true
    // lets the run go on.
    calendar->Report.OnProgress = [](TQuickRep&, const TReportRunState&) {
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      return true;
    };
    // The month tables for the chosen year go into the work folder, where the template reads them
    // as "KAL_" files.
    MonthTables.TargetFolder = WorkDir;
    MonthTables.WriteYearFiles(YearSpinEdit->value(), LanguageIndex);
  }

  Delivery.Deliver(calendar->Report);

  // The run's files go whatever its outcome: the print pictures and the month tables.
  calendar->DeletePrintFiles();
  calendar.reset();
  if (!WorkDir.isEmpty()) DeleteFilesByMask(WorkDir + QStringLiteral("KAL_*.*"));
}

// ---- Closing ----

void TKalenderModulForm::FormClose() {
  // Stops any pending month assignment before the settings and picture lists are saved.
  SetMonthTimer->stop();
  SaveCalendarSettings();
  SaveCalendarPictureLists();
}
