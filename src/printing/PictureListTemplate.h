#pragma once
// The picture-list report templates: picture lists and photo albums (DIN A4, US Letter), picture
// lists on DIN A5, thumbnail sheets (DIN A4, US Letter) and photo cards. They are never shown:
// each holds a report with its bands, prepares one print picture per entry in the work folder
// ("_PRINT_" + the working copy's name) and lets the report place them. One core does the work
// for all six; a member differs only by its row of the layout table (paper, band width, offsets,
// thumbnail columns). The print module fills the inputs, runs the report through its delivery
// and finally calls DeletePrintFiles.

#include <QDate>
#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>
#include <vector>

#include "platform/imaging/LeadPicture.h"
#include "platform/os/TColor.h"
#include "platform/report/QuickRep.h"

// What the print module hands a template.
struct TPictureListInputs {
  // One line per picture: display name and text joined by "|".
  QStringList Entries;
  // The working copy's file name of each entry, in the same order (the row's own name in the
  // picture list); an entry without one is mapped from its display name.
  QStringList WorkingNames;
  QString WorkDir;     // ends in "/"
  QString FooterText;  // the product title
  QString Title;       // album title; empty for a list
  bool Album = false;
  bool Centre = false;
  bool Fit = false;
  int Size = 495;  // the picture's long side in report units
  bool Shadow = false;
  bool PrintTexts = false;
  bool PrintFileNames = false;
  bool Footer = true;
  QString Background;  // album background picture
  QFont TitleFont{QStringLiteral("Arial"), 14, QFont::Bold};
  TColor TitleColor = clBlack;
  QFont TextFont{QStringLiteral("Arial"), 10};
  TColor TextColor = clBlack;
  int CardWidth = 340;  // photo cards
  int CardHeight = 489;
};

// One entry as a template reads it.
struct TPrintEntry {
  QString DisplayName;
  QString Text;
  QString WorkingName;
  QString Path;  // the working copy
};

// Splits an entry at its first "|" (a text keeps any further "|"), both parts trimmed; the
// working copy is `workingName` in the work folder, or the display name's mapped working name
// when none is given.
TPrintEntry ReadPrintEntry(const QString& line, const QString& workingName, const QString& workDir);
// The name a working copy is shown under: its format marker becomes the source's extension
// ("Beach_png_ff.jpg" -> "Beach.png"); a plain ".jpg" name stays.
QString DisplayNameFromWorkCopy(const QString& path);
// The print picture of a working copy: work folder + "_PRINT_" + its file name.
QString PrintPicturePath(const QString& workDir, const QString& workingName);
// Deletes every print picture of the work folder ("_PRINT_*.*"); working copies stay.
bool DeletePrintFiles(const QString& workDir);
// Reads a working copy into `picture` for resizing to `target`: a JPEG at least twice the target
// is decoded reduced (DCT scaling, never below the target). False when it cannot be read.
bool LoadPrintSource(LeadPicture& picture, const QString& path, QSize target);
// The date as the footer shows it: the system's short date.
QString FooterDateText(const QDate& date);

enum class TPictureListKind { List, ListA5, Thumbnails, Card };

// A member's row: what differs between the six templates.
struct TPictureListLayout {
  QString ReportName;
  TPictureListKind Kind = TPictureListKind::List;
  TReportPaper Paper = TReportPaper::A4;
  int BandWidth = 698;
  int TextExtra = 50;          // the band is this much taller than the picture with texts
  int FitSizeWithTexts = 975;  // the size after the first fitted picture with texts
  int FitLabelGap = 20;        // fitted pictures: the text's top is the picture's height + this
  std::vector<std::pair<int, int>> FitTops;  // fitted pictures: picture top for a size (else 18)
  std::array<int, 4> ThumbColumns{};

  // The album's band: half the paper's height less 80 (two pictures per page).
  int AlbumBandHeight() const;
  int FitTopFor(int size) const;
};

const TPictureListLayout& LayoutA4();
const TPictureListLayout& LayoutLetterUS();
const TPictureListLayout& LayoutA5();
const TPictureListLayout& LayoutThumbnails();
const TPictureListLayout& LayoutThumbnailsLetterUS();
const TPictureListLayout& LayoutFotoCard();

// What one list or album entry asks for.
struct TPrintPictureRequest {
  QSize Source;  // the working copy's size
  int Size = 495;
  bool Fit = false;
  bool Album = false;
  bool Centre = false;
  bool PrintTexts = false;
  int FreeHeight = 1003;  // the page's height for a band (printable less header, title, footer)
};

// Where a list or album picture goes and how it is made.
struct TPrintPicturePlan {
  QSize Resize;       // the bicubic resize
  bool Turn = false;  // then turned 90 degrees clockwise (long side down the page)
  QSize Picture;      // as printed
  int PictureLeft = 0;
  int PictureTop = 18;
  int BandHeight = 0;
  int Label2Left = 0, Label2Top = 0, Label2Width = 0;
  bool Label2Centred = false;
  int Label3Left = 0, Label3Top = 0, Label3Width = 0;
  bool Label3Centred = false;
  int NextSize = 0;  // the size input for the following entries
};

// The sizes of a picture-list or album picture. A picture the rules make wider than the band,
// taller than its band can be on a page, or (album) taller than its band less 46 is made smaller
// keeping its ratio; pictures that fit keep the rules' sizes.
TPrintPicturePlan PlanPrintPicture(const TPictureListLayout& layout, const TPrintPictureRequest& request);
// A thumbnail: as large as fits into `room` keeping its ratio, not turned.
QSize PlanThumbnail(QSize source, QSize room);
// A photo card: the picture fitted into the card with its long side down the card, centred.
TPrintPicturePlan PlanCardPicture(QSize source, QSize card);

// The core of the six templates.
class TPictureListTemplate {
 public:
  explicit TPictureListTemplate(const TPictureListLayout& layout);
  virtual ~TPictureListTemplate() = default;
  TPictureListTemplate(const TPictureListTemplate&) = delete;
  TPictureListTemplate& operator=(const TPictureListTemplate&) = delete;

  TPictureListInputs Inputs;
  TQuickRep Report;

  ReportBand* PageHeaderBand1 = nullptr;
  ReportBand* TitleBand1 = nullptr;
  ReportBand* DetailBand1 = nullptr;
  ReportBand* PageFooterBand1 = nullptr;
  ReportImage* QRImageBackground = nullptr;
  ReportLabel* HeaderQRLabel = nullptr;
  ReportImage* QRImage1 = nullptr;
  ReportImage* QRImage2 = nullptr;
  ReportImage* QRImage3 = nullptr;
  ReportImage* QRImage4 = nullptr;
  ReportLabel* QRLabel1 = nullptr;
  ReportLabel* QRLabel2 = nullptr;
  ReportLabel* QRLabel3 = nullptr;
  ReportLabel* QRLabel4 = nullptr;
  ReportLabel* QRLabel5 = nullptr;
  ReportLabel* QRLabel6 = nullptr;
  ReportPageNumber* QRSysData2 = nullptr;

  const TPictureListLayout& Layout() const { return layout_; }
  // The next entry to print; reset by the before-print event.
  int BandIndex() const { return bandIndex_; }

  // The report's events.
  void BeforePrint(TQuickRep& report);
  void NeedData(TQuickRep& report, bool& moreData);

  TPrintEntry ReadPrintEntry(int index) const;
  // Makes the entry's print picture for the current size and places the band's elements; false
  // (the report ended with a message naming the picture) when it cannot be made.
  bool PreparePrintPicture(const TPrintEntry& entry, int size);
  bool DeletePrintFiles() const;

 private:
  void BuildReport();
  void NeedDataList(bool& moreData);
  void NeedDataThumbnails(bool& moreData);
  void NeedDataCard(bool& moreData);
  // The hidden picture (resized, turned) becomes the entry's print picture, with frame and
  // shadow when asked; loaded into `image`.
  bool WritePrintPicture(const TPrintEntry& entry, ReportImage* image, bool shadow);
  // Reads, resizes (bicubic) and turns the working copy and writes it as the print picture;
  // false, with the run ended by a message naming the picture, when any step fails.
  bool MakePrintPicture(const TPrintEntry& entry, QSize resize, bool turn, ReportImage* image, bool shadow);
  // The working copy's size from its header; false (the run ended) when it cannot be read.
  bool SourceSize(const TPrintEntry& entry, QSize* size);
  // True while entries are left; at the end 100 % is written.
  bool EntriesLeft(bool& moreData);
  void Fail(const QString& message);
  void SetProgress(int percent);
  int FreeHeight() const;

  const TPictureListLayout& layout_;
  LeadPicture picture_;  // prepares the pictures
  int bandIndex_ = 0;
  int size_ = 0;  // the size input as it changes during a run
};
