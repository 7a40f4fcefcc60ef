#pragma once
// The calendar dialog: a twelve-month photo calendar from the pictures of the picture list. The
// user picks one of 30 layouts, ticks and orders the pictures (the first ticked picture is
// January, the twelfth December), sets the year, fonts and colours and presses "Preview / Print":
// the month tables are written into the work folder, the calendar template of the layout's kind
// and the paper is filled and the report goes to the chosen output. The launcher creates it per
// use, puts the picture lines into EntryList (and the working names into EntryWorkingNames) and
// calls Execute.

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include "printing/PrintModuleDialog.h"
#include "printing/calendar/CalendarModule.h"
#include "printing/calendar/tables/fKalenderModul.h"

class TBitBtnNew;
class TFontComboBox;
class TGalleryGrid;
class TGradientPanel;
class TImagenew;

class TKalenderModulForm : public TPrintModuleDialog {
  Q_OBJECT

 public:
  explicit TKalenderModulForm(QWidget* owner = nullptr);
  ~TKalenderModulForm() override;

  // The grid's columns by their names.
  static constexpr int GThumb = 0;
  static constexpr int NxCheckBoxColumn1 = 1;
  static constexpr int NxTextColumn3 = 2;  // thumbnail path (hidden)
  static constexpr int NxTextColumn1 = 3;  // month
  static constexpr int NxTextColumn4 = 4;  // display name
  static constexpr int NxTextColumn2 = 5;  // "H" or "V" (hidden)

  // ---- State ----
  // "calendermodul.ini" and the picture lists live in SettingsDir.
  QString LayoutsFolder;  // ProgramDir + "calender/"
  QString LayoutFile;     // the chosen layout's INI file
  bool PortraitLayout = false;
  int DefaultYear = 0;
  QString DayFontName = QStringLiteral("Arial");
  int DayFontSize = 10;
  bool DayBold = false;
  bool DayItalic = false;
  QString MonthFontName = QStringLiteral("Arial Black");
  int MonthFontSize = 28;
  bool MonthBold = false;
  bool MonthItalic = false;
  TColor MonthColor = clBlack;
  TColor WeekDayColor = clBlack;
  TColor SundayColor = TColor::FromRgb(255, 0, 0);
  TColor BKGColor = clWhite;
  TColor MonthShadowColor = clWhite;
  // The month tables of a run.
  TKalenderForm MonthTables;

  // The colour question; tests replace it.
  std::function<bool(QColorDialog* dialog, QColor& colour)> ChooseColour;
  // Today, for the default year.
  std::function<QDate()> Today;

  // ---- Components ----
  TGradientPanel* JvGradient1 = nullptr;
  QLabel* HeadlineLabel = nullptr;
  TGalleryGrid* GalleryNextGrid = nullptr;
  TBitBtnNew* BitBtn1 = nullptr;  // up
  TBitBtnNew* BitBtn2 = nullptr;  // down
  QWidget* FontsPanel = nullptr;
  QGroupBox* GroupBox3 = nullptr;  // year
  QSpinBox* YearSpinEdit = nullptr;
  QGroupBox* GroupBox2 = nullptr;  // days
  QComboBox* DaysFontComboBox = nullptr;
  QCheckBox* DayBoldCheckBox = nullptr;
  QCheckBox* DayItalicCheckBox = nullptr;
  TBitBtnNew* WeekDayColorBitBtn = nullptr;
  QLabel* ColorPanel2 = nullptr;
  TBitBtnNew* SundayColorBitBtn = nullptr;
  QLabel* ColorPanel3 = nullptr;
  TBitBtnNew* BKGColorBitBtn = nullptr;
  QLabel* ColorPanel4 = nullptr;
  QGroupBox* GroupBox1 = nullptr;  // month
  TFontComboBox* NxFontComboBox1 = nullptr;
  QComboBox* MonthFontSizeComboBox = nullptr;
  QCheckBox* MonthBoldCheckBox = nullptr;
  QCheckBox* MonthItalicCheckBox = nullptr;
  TBitBtnNew* MonthFontColorBitBtn = nullptr;
  QLabel* ColorPanel1 = nullptr;
  QCheckBox* ShadowCheckBox = nullptr;
  TBitBtnNew* MonthFontShadowColorBitBtn = nullptr;
  QLabel* ColorPanel5 = nullptr;
  QWidget* LayoutPanel = nullptr;
  QGroupBox* GroupBox4 = nullptr;  // layout
  QSpinBox* LayoutSpinEdit = nullptr;
  TImagenew* LayoutImage = nullptr;
  QLabel* ImageShadLabel = nullptr;
  QLabel* ImageLabel = nullptr;
  QGroupBox* TipGroupBox = nullptr;
  QLabel* Tip1Label = nullptr;
  QLabel* Tip2Label = nullptr;
  QLabel* Tip3Label = nullptr;
  TBitBtnNew* PrintBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;
  TBitBtnNew* HelpBitBtn = nullptr;
  QColorDialog* ColorDialog1 = nullptr;  // month
  QColorDialog* ColorDialog2 = nullptr;  // week days
  QColorDialog* ColorDialog3 = nullptr;  // Sundays
  QColorDialog* ColorDialog4 = nullptr;  // background
  QColorDialog* ColorDialog5 = nullptr;  // month shadow
  QTimer* SetMonthTimer = nullptr;

  // ---- Entry ----
  // Sets the dialog up and shows it modally; returns its modal result (3 when closed).
  int Execute(const QString& workDir, const QString& productTitle, bool gradientDesign, TColor startColor,
              TColor endColor, int languageIndex);
  // The set-up part of Execute, without showing.
  void SetUpModule(const QString& workDir, const QString& productTitle, bool gradientDesign, TColor startColor,
                   TColor endColor, int languageIndex);

  // ---- Handlers ----
  void PrintBitBtnClick() { RunCalendarPrint(); }
  void AbortBitBtnClick() { done(3); }
  void UpGalleryBitBtnClick() { MoveRow(-1); }
  void DownGalleryBitBtnClick() { MoveRow(1); }
  void GalleryNextGridRowMove();
  void SetMonthTimerTimer();
  void LayoutSpinEditChange();
  void LayoutImageClick();
  void MonthFontColorBitBtnClick();
  void WeekDayColorBitBtnClick();
  void SundayColorBitBtnClick();
  void BKGColorBitBtnClick();
  void MonthFontShadowColorBitBtnClickClick();
  void HelpBitBtnClick();

  void LoadCalendarSettings();
  void SaveCalendarSettings();
  void SaveCalendarPictureLists();
  void ShowLayoutPreviewLabel();
  void AssignMonths();
  // Tells the user when ticked pictures do not suit the layout's orientation; the run goes on.
  void WarnOrientationMismatch();
  void RunCalendarPrint();
  // Sizes the grid and moves the panels beside it (activation and resizing).
  void FormResize();

  // The working copy of a grid row.
  QString RowWorkingName(int row) const;

 public slots:
  void OkClick() override { PrintBitBtnClick(); }
  void CancelClick() override { AbortBitBtnClick(); }

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void FormClose() override;

 private:
  void FormShow();
  void FillGrid();
  void RestoreCheckedPictures();
  void MoveRow(int delta);
  void PickColour(QColorDialog* dialog, QLabel* panel, TColor& colour);
  void ShowColour(QLabel* panel, TColor colour);
  TCalendarSettings CurrentSettings() const;
  void TakeSettings(const TCalendarSettings& s);
  void TickChanged(int row);

  QList<TCalendarPicture> pictures_;  // by grid row at filling; rows move, so looked up by name
  bool assigning_ = false;
};
