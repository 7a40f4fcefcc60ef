/*
 * Turns a list of picture entries into report pages. Each entry line gives a display name and a
 * text. Its picture is read (JPEGs reduced while decoding where possible), scaled and perhaps
 * turned by a plan, saved as a _PRINT_ copy in the work directory and loaded into a report image.
 * TPictureListTemplate builds its bands once for its layout; the report then calls BeforePrint at
 * the start of a run and NeedData for each detail band, and bandIndex_ and size_ carry over
 * between those calls. Any failure deletes the print copies and aborts the report.
 */
#include "printing/PictureListTemplate.h"

#include <QFileInfo>
#include <QLocale>
#include <cmath>

#include "app/WorkingNames.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/os/HDV_Execute.h"
#include "platform/os/TextFiles.h"
#include "platform/text/TextTable.h"

namespace {

// std::nearbyint follows the current rounding mode; under the default mode halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
int Round(double v) { return int(std::nearbyint(v)); }

// Id 1 is used as the page number's caption; ids 2 and 3 are failure messages that take the
// display name as %1.
QString TemplateText(int id, int language) {
  return TextTable::Get(QStringLiteral("PrintTemplates")).Ids(id, language);
}

constexpr int kAlbumLandscapeSide = 550;
constexpr int kAlbumPortraitSide = 435;
constexpr int kAlbumRoom = 46;  // an album band holds its picture and the two labels
constexpr int kHeaderHeight = 40;
constexpr int kFooterHeight = 24;
constexpr int kTitleHeight = 240;
constexpr int kA5TitleHeight = 40;
constexpr int kBackgroundHeight = 1085;
// A thumbnail band is 153 high, with the file name 8 from its top and the picture 28, which leaves
// 125 for the picture.
constexpr int kThumbBandHeight = 153;
constexpr int kThumbSide = 140;
constexpr int kThumbTop = 28;
// A thumbnail stays within its band: below it, at the next band's top, stands the next file name.
constexpr QSize kThumbRoom{kThumbSide, kThumbBandHeight - kThumbTop};
constexpr int kThumbLabelTop = 8;
constexpr std::array<int, 4> kThumbLabelWidths{169, 169, 169, 161};
constexpr int kFooterLabelWidth = 58;

// A size that keeps `aspect` (width / height) within maxW x maxH.
QSize FitInto(double aspect, int maxW, int maxH) {
  // Width-bound first: aspect 1.5 into 698 x 500 gives 698 / 1.5 = 465.3, which fits, so the
  // result is 698 x 465. Aspect 0.5 needs 1396, which is too tall, so the result is 250 x 500.
  // Neither side drops below 1.
  if (maxW / aspect <= maxH) return {maxW, std::max(1, Round(maxW / aspect))};
  return {std::max(1, Round(maxH * aspect)), maxH};
}

}  // namespace

// --- entries and names ---

TPrintEntry ReadPrintEntry(const QString& line, const QString& workingName, const QString& workDir) {
  // Only the first bar splits: "Beach.jpg | Sun | sea" gives the display name "Beach.jpg" and the
  // text "Sun | sea". Without a bar the text is empty.
  TPrintEntry e;
  const int bar = line.indexOf(QLatin1Char('|'));
  e.DisplayName = (bar < 0 ? line : line.left(bar)).trimmed();
  e.Text = bar < 0 ? QString() : line.mid(bar + 1).trimmed();
  // A blank working name is derived from the display name. workDir and the working name are joined
  // as they stand, with no separator added.
  e.WorkingName = workingName.trimmed().isEmpty() ? WorkingNameOf(e.DisplayName) : workingName.trimmed();
  e.Path = workDir + e.WorkingName;
  return e;
}

QString DisplayNameFromWorkCopy(const QString& path) { return DisplayNameOf(QFileInfo(path).fileName()); }

// The _PRINT_ prefix is what lets DeletePrintFiles find every print copy with one mask.
QString PrintPicturePath(const QString& workDir, const QString& workingName) {
  return workDir + QStringLiteral("_PRINT_") + workingName;
}

bool DeletePrintFiles(const QString& workDir) {
  // With an empty work directory the mask would be a bare relative one, so nothing is deleted and
  // false comes back.
  if (workDir.isEmpty()) return false;
  return DeleteFilesByMask(workDir + QStringLiteral("_PRINT_*.*"));
}

bool LoadPrintSource(LeadPicture& picture, const QString& path, QSize target) {
  ImageFileInfo info;
  QString why;
  if (!ReadImageFileInfo(path, &info, &why)) return false;
  // A JPEG at least twice the target is decoded reduced (DCT scaling), never below the target.
  int denom = 1;
  // The loop goes from the strongest reduction to the weakest and keeps the first whose scaled
  // sides still reach the target; if even 1/2 falls short, denom stays 1.
  if (info.kind == ImageKind::Jpeg && target.width() * 2 <= info.width && target.height() * 2 <= info.height) {
    for (int d : {8, 4, 2}) {
      if (JpegScaledSide(info.width, 1, d) >= target.width() && JpegScaledSide(info.height, 1, d) >= target.height()) {
        denom = d;
        break;
      }
    }
  }
  // A failed reduced decode falls through to the full-size load below, which then alone decides
  // the result.
  if (denom > 1) {
    const DecodedImage d = LoadJpegFileScaled(path, denom);
    if (d.ok()) {
      picture.SetBitmap(d.image, 24);
      return true;
    }
  }
  return picture.Load(path, 24) == LeadStatus::SUCCESS;
}

QString FooterDateText(const QDate& date) { return QLocale::system().toString(date, QLocale::ShortFormat); }

// --- the members' rows ---

int TPictureListLayout::AlbumBandHeight() const {
  TReportPageSetup page;
  page.Paper = Paper;
  return page.PaperSizeUnits().height() / 2 - 80;
}

int TPictureListLayout::FitTopFor(int size) const {
  for (const auto& [s, top] : FitTops)
    if (s == size) return top;
  return 18;
}

const TPictureListLayout& LayoutA4() {
  static const TPictureListLayout l{QStringLiteral("QuickRepA4"), TPictureListKind::List, TReportPaper::A4,
                                    698, 50, 975, 20, {{982, 22}, {975, 20}}, {}};
  return l;
}

const TPictureListLayout& LayoutLetterUS() {
  static const TPictureListLayout l{QStringLiteral("QuickRepLetterUS"), TPictureListKind::List, TReportPaper::Letter,
                                    720, 45, 870, 40, {{890, 30}, {870, 30}}, {}};
  return l;
}

const TPictureListLayout& LayoutA5() {
  static const TPictureListLayout l{QStringLiteral("QuickRepA5"), TPictureListKind::ListA5, TReportPaper::A5,
                                    463, 50, 0, 20, {}, {}};
  return l;
}

const TPictureListLayout& LayoutThumbnails() {
  static const TPictureListLayout l{QStringLiteral("QuickRepThumbnails"), TPictureListKind::Thumbnails,
                                    TReportPaper::A4, 698, 0, 0, 0, {}, {8, 184, 360, 536}};
  return l;
}

const TPictureListLayout& LayoutThumbnailsLetterUS() {
  static const TPictureListLayout l{QStringLiteral("QuickRepThumbnailsLetterUS"), TPictureListKind::Thumbnails,
                                    TReportPaper::Letter, 720, 0, 0, 0, {}, {24, 200, 376, 552}};
  return l;
}

const TPictureListLayout& LayoutFotoCard() {
  static const TPictureListLayout l{QStringLiteral("QuickRepFotoCard"), TPictureListKind::Card,
                                    TReportPaper::Custom, 340, 0, 0, 0, {}, {}};
  return l;
}

// --- sizes ---

TPrintPicturePlan PlanPrintPicture(const TPictureListLayout& layout, const TPrintPictureRequest& q) {
  // A zero side counts as 1 so the ratio never divides by zero, and a square picture counts as
  // landscape. The gap below the picture is the layout's TextExtra when texts are printed, else
  // 20.
  TPrintPicturePlan p;
  const int w0 = std::max(1, q.Source.width());
  const int h0 = std::max(1, q.Source.height());
  const double ratio = double(w0) / h0;
  const bool landscape = ratio >= 1.0;
  const bool a5 = layout.Kind == TPictureListKind::ListA5;
  const int gapBelow = q.PrintTexts ? layout.TextExtra : 20;
  int labelGap = 20;
  p.NextSize = q.Size;
  // In fit mode, and always on A5, the placed picture's height becomes Size. Example: 3000 x 2000
  // with Size 975 has ratio 1.5, so Resize is 975 x 650, which is turned and placed as 650 x 975.
  // A 2000 x 3000 picture comes out 650 x 975 unturned.
  if (q.Fit || a5) {
    // The long side runs down the page: landscape pictures are turned.
    const int s = q.Size;
    if (landscape) {
      p.Resize = QSize(s, Round(s / ratio));
      p.Turn = true;
      p.Picture = p.Resize.transposed();
    } else {
      p.Resize = QSize(Round(ratio * s), s);
      p.Picture = p.Resize;
    }
    if (!a5) {
      p.PictureTop = layout.FitTopFor(s);
      labelGap = layout.FitLabelGap;
      if (q.PrintTexts) p.NextSize = layout.FitSizeWithTexts;
    }
  } else {
    // Outside fit mode nothing is turned and the long side gets Size: 3000 x 2000 with Size 698
    // gives 698 x 465. An album uses 550 for landscape pictures and 435 for portrait ones instead.
    const int longSide = q.Album ? (landscape ? kAlbumLandscapeSide : kAlbumPortraitSide) : q.Size;
    p.Resize = landscape ? QSize(longSide, Round(longSide / ratio)) : QSize(Round(ratio * longSide), longSide);
    p.Picture = p.Resize;
  }

  // Never wider than the band, never taller than its band can be on a page.
  const int albumBand = layout.AlbumBandHeight();
  const int maxW = layout.BandWidth;
  const int maxH = std::max(1, q.Album ? albumBand - kAlbumRoom : q.FreeHeight - gapBelow);
  if (p.Picture.width() > maxW || p.Picture.height() > maxH) {
    // The limit applies to the picture as placed, so a turned picture is fitted with the turned
    // aspect and Resize is transposed back. Example: placed 650 x 975, maxW 698, maxH 880. Aspect
    // 0.667 makes 698 too wide, so the picture is placed as 587 x 880 and resized to 880 x 587.
    const double aspect = p.Turn ? double(h0) / w0 : ratio;
    p.Picture = FitInto(aspect, maxW, maxH);
    p.Resize = p.Turn ? p.Picture.transposed() : p.Picture;
  }

  const int w = p.Picture.width();
  const int h = p.Picture.height();
  p.BandHeight = h + gapBelow;
  p.Label3Top = 0;
  p.Label2Top = h + labelGap;
  p.Label2Width = p.Label3Width = layout.BandWidth;
  // An album band has the fixed album height, with the picture centred both ways. The text label
  // sits right under the picture, as wide as it and centred. The file name label sits 20 above the
  // picture, starting from its left edge.
  if (q.Album) {
    const int left = (layout.BandWidth - w) / 2;
    p.BandHeight = albumBand;
    p.PictureLeft = left;
    p.PictureTop = (albumBand - h) / 2;
    p.Label2Left = left;
    p.Label2Width = w;
    p.Label2Centred = true;
    p.Label2Top = p.PictureTop + h;
    p.Label3Left = left;
    p.Label3Top = p.PictureTop - 20;
  } else if (q.Centre) {
    const int left = (layout.BandWidth - w) / 2;
    p.PictureLeft = left;
    p.Label3Left = left;
    p.Label3Width = w;
    p.Label3Centred = true;
    if (a5) {
      p.Label2Left = left;
      p.Label2Width = w;
      p.Label2Centred = true;
    }
  }
  return p;
}

QSize PlanThumbnail(QSize source, QSize room) {
  return FitInto(double(std::max(1, source.width())) / std::max(1, source.height()), room.width(), room.height());
}

// The card's height takes the picture's long side and its width the short side. A short side wider
// than the card is cut to the card width, and the long side shrinks with it. Landscape pictures
// are resized lying and turned upright.
TPrintPicturePlan PlanCardPicture(QSize source, QSize card) {
  TPrintPicturePlan p;
  const double ratio = double(std::max(1, source.width())) / std::max(1, source.height());
  const int bandWidth = card.width();
  int longSide = card.height();
  int shortSide = 0;
  // Example with a 340 x 500 card: 3000 x 2000 gives the short side Round(500 / 1.5) = 333. Resize
  // is 500 x 333, turned, so the picture is 333 x 500 at left (340 - 333) / 2 = 3 and top 0.
  if (ratio >= 1.0) {
    shortSide = Round(longSide / ratio);
    if (shortSide > bandWidth) {
      shortSide = bandWidth;
      longSide = Round(ratio * bandWidth);
    }
    p.Resize = QSize(longSide, shortSide);
    p.Turn = true;
  } else {
    shortSide = Round(ratio * longSide);
    if (shortSide > bandWidth) {
      longSide = Round(bandWidth / ratio);
      shortSide = bandWidth;
    }
    p.Resize = QSize(shortSide, longSide);
  }
  p.Picture = QSize(shortSide, longSide);
  p.PictureLeft = (bandWidth - shortSide) / 2;
  p.PictureTop = (card.height() - longSide) / 2;
  p.BandHeight = card.height();
  return p;
}

// --- the template ---

TPictureListTemplate::TPictureListTemplate(const TPictureListLayout& layout) : layout_(layout) {
  BuildReport();
  Report.OnBeforePrint = [this](TQuickRep& r) { BeforePrint(r); };
  Report.OnNeedData = [this](TQuickRep& r, bool& more) { NeedData(r, more); };
}

// Card reports get only a margin-free detail band with one image. The header, title and footer are
// not created, and BeforePrint returns early for Card before it would use them.
void TPictureListTemplate::BuildReport() {
  Report.Name = layout_.ReportName;
  Report.Page.Paper = layout_.Paper;
  Report.PreviewInitialZoom = TPreviewZoom::ZoomToFit;
  Report.PreviewMaximized = true;
  if (layout_.Kind == TPictureListKind::Card) {
    Report.Page.LeftMargin = Report.Page.TopMargin = Report.Page.RightMargin = Report.Page.BottomMargin = 0;
    DetailBand1 = Report.CreateBand(TReportBandKind::Detail, QStringLiteral("DetailBand1"));
    QRImage1 = DetailBand1->AddImage(QStringLiteral("QRImage1"));
    return;
  }

  PageHeaderBand1 = Report.CreateBand(TReportBandKind::PageHeader, QStringLiteral("PageHeaderBand1"));
  PageHeaderBand1->Height = kHeaderHeight;
  PageHeaderBand1->Enabled = false;
  QRImageBackground = PageHeaderBand1->AddImage(QStringLiteral("QRImageBackground"));
  QRImageBackground->AutoSize = false;
  QRImageBackground->Stretch = true;
  QRImageBackground->Center = true;

  TitleBand1 = Report.CreateBand(TReportBandKind::Title, QStringLiteral("TitleBand1"));
  TitleBand1->Height = 0;
  HeaderQRLabel = TitleBand1->AddLabel(QStringLiteral("HeaderQRLabel"));
  HeaderQRLabel->Font.setBold(true);
  HeaderQRLabel->Transparent = true;

  DetailBand1 = Report.CreateBand(TReportBandKind::Detail, QStringLiteral("DetailBand1"));
  const auto addLabel = [this](const char* name) {
    ReportLabel* l = DetailBand1->AddLabel(QString::fromLatin1(name));
    l->Transparent = true;
    return l;
  };
  // Each band has four columns, each with an image 28 down and its file name label 8 down at the
  // same left edge; the label names run from QRLabel3 to QRLabel6.
  if (layout_.Kind == TPictureListKind::Thumbnails) {
    DetailBand1->Height = kThumbBandHeight;
    ReportImage** images[] = {&QRImage1, &QRImage2, &QRImage3, &QRImage4};
    ReportLabel** labels[] = {&QRLabel3, &QRLabel4, &QRLabel5, &QRLabel6};
    for (int k = 0; k < 4; ++k) {
      *images[k] = DetailBand1->AddImage(QStringLiteral("QRImage%1").arg(k + 1));
      (*images[k])->Left = layout_.ThumbColumns[size_t(k)];
      (*images[k])->Top = kThumbTop;
      *labels[k] = addLabel(QStringLiteral("QRLabel%1").arg(k + 3).toLatin1().constData());
      (*labels[k])->Left = layout_.ThumbColumns[size_t(k)];
      (*labels[k])->Top = kThumbLabelTop;
      (*labels[k])->Width = kThumbLabelWidths[size_t(k)];
      (*labels[k])->Height = 14;
      (*labels[k])->Font.setPointSize(8);
    }
  } else {
    QRLabel3 = addLabel("QRLabel3");
    QRImage1 = DetailBand1->AddImage(QStringLiteral("QRImage1"));
    QRLabel2 = addLabel("QRLabel2");
    QRLabel2->WordWrap = true;
  }

  PageFooterBand1 = Report.CreateBand(TReportBandKind::PageFooter, QStringLiteral("PageFooterBand1"));
  PageFooterBand1->Height = kFooterHeight;
  QRSysData2 = PageFooterBand1->AddPageNumber(QStringLiteral("QRSysData2"));
  QRSysData2->Top = 4;
  QRLabel1 = PageFooterBand1->AddLabel(QStringLiteral("QRLabel1"));
  QRLabel1->Transparent = true;
  QRLabel1->AutoSize = true;
  QRLabel1->Alignment = TReportAlignment::Right;
  QRLabel1->Left = layout_.BandWidth - kFooterLabelWidth;
  QRLabel1->Width = kFooterLabelWidth;
  QRLabel1->Top = 4;
}

// Runs at the start of each printing and resets the band index and the next picture size, so a
// second run starts again from the first entry.
void TPictureListTemplate::BeforePrint(TQuickRep& report) {
  report.ReportTitle = QStringLiteral(" ");
  bandIndex_ = 0;
  size_ = Inputs.Size;
  if (layout_.Kind == TPictureListKind::Card) {
    Report.Page.SetCustomSizeUnits(Inputs.CardWidth, Inputs.CardHeight + 1);
    Report.Page.LeftMargin = Report.Page.TopMargin = Report.Page.RightMargin = Report.Page.BottomMargin = 0;
    DetailBand1->SetWidth(Inputs.CardWidth);
    DetailBand1->Height = Inputs.CardHeight;
    QRImage1->Width = Inputs.CardWidth;
    QRImage1->Height = Inputs.CardHeight;
    return;
  }
  DetailBand1->SetWidth(layout_.BandWidth);

  // The page number's caption follows the report's language; without the footer the number is
  // printed white and tiny and the footer text is empty.
  QRSysData2->Caption = TemplateText(1, report.Language) + QLatin1Char(' ');
  QRSysData2->FontColor = Inputs.Footer ? clBlack : clWhite;
  QRSysData2->Font.setPointSize(Inputs.Footer ? 10 : 1);
  QRLabel1->Caption = Inputs.Footer ? Inputs.FooterText + QStringLiteral(": ") + FooterDateText(QDate::currentDate())
                                    : QString();

  // Album pages exist only for the List kind. The background is cleared on every run and reaches
  // 30 beyond the band to the left, right and top.
  const bool album = Inputs.Album && layout_.Kind == TPictureListKind::List;
  PageHeaderBand1->Enabled = album;
  QRImageBackground->Clear();
  if (album) {
    PageHeaderBand1->Height = kHeaderHeight;
    QRImageBackground->Left = -30;
    QRImageBackground->Top = -30;
    QRImageBackground->Width = layout_.BandWidth + 60;
    QRImageBackground->Height = kBackgroundHeight;
    if (!Inputs.Background.isEmpty() && QFileInfo(Inputs.Background).isFile())
      QRImageBackground->LoadFromFile(Inputs.Background);
    // A background that does not load clears Inputs.Background, so WritePrintPicture then paints
    // the shadow's free corners white instead of grey.
    if (QRImageBackground->Picture().isNull()) Inputs.Background.clear();
  }

  HeaderQRLabel->Caption = Inputs.Title;
  if (album) {
    HeaderQRLabel->Font = Inputs.TitleFont;
    HeaderQRLabel->FontColor = Inputs.TitleColor;
    QRLabel2->Font = Inputs.TextFont;
    QRLabel2->FontColor = Inputs.TextColor;
  }
  const bool listKind = layout_.Kind != TPictureListKind::Thumbnails;
  // Only list kinds show a title. The band is 40 high on A5 and 240 otherwise, with the title
  // centred and wrapped over the whole band.
  if (!Inputs.Title.isEmpty() && listKind) {
    TitleBand1->Height = layout_.Kind == TPictureListKind::ListA5 ? kA5TitleHeight : kTitleHeight;
    HeaderQRLabel->Left = 0;
    HeaderQRLabel->Top = 0;
    HeaderQRLabel->Width = layout_.BandWidth;
    HeaderQRLabel->Height = TitleBand1->Height;
    HeaderQRLabel->WordWrap = true;
    HeaderQRLabel->Alignment = TReportAlignment::Center;
  } else {
    TitleBand1->Height = 0;
  }
}

void TPictureListTemplate::NeedData(TQuickRep&, bool& moreData) {
  switch (layout_.Kind) {
    case TPictureListKind::Thumbnails: NeedDataThumbnails(moreData); break;
    case TPictureListKind::Card: NeedDataCard(moreData); break;
    default: NeedDataList(moreData); break;
  }
}

// QList::value gives an empty string past the end, so an entry without a working name gets one
// derived from its display name.
TPrintEntry TPictureListTemplate::ReadPrintEntry(int index) const {
  return ::ReadPrintEntry(Inputs.Entries.value(index), Inputs.WorkingNames.value(index), Inputs.WorkDir);
}

bool TPictureListTemplate::DeletePrintFiles() const { return ::DeletePrintFiles(Inputs.WorkDir); }

void TPictureListTemplate::SetProgress(int percent) {
  Report.Progress = percent;
  WriteOneLineFile(Inputs.WorkDir + QStringLiteral("printprogress.ini"), QString::number(percent));
}

void TPictureListTemplate::Fail(const QString& message) {
  DeletePrintFiles();
  Report.Abort(message);
}

// The title band counts only for the first detail band. Example: printable height 1000, footer 24
// and an enabled title of 240 give 736 for the first picture and 976 for later ones.
int TPictureListTemplate::FreeHeight() const {
  int free = Report.Page.PrintableRect().height();
  if (PageHeaderBand1 && PageHeaderBand1->Enabled) free -= PageHeaderBand1->Height;
  if (PageFooterBand1 && PageFooterBand1->Enabled) free -= PageFooterBand1->Height;
  if (bandIndex_ == 0 && TitleBand1 && TitleBand1->Enabled) free -= std::max(0, TitleBand1->Height);
  return free;
}

// The frame is drawn onto the already sized picture. The two corners the frame and shadow leave
// bare, dx wide and dy high at the bottom left and top right, are painted white, or grey when a
// background is printed.
bool TPictureListTemplate::WritePrintPicture(const TPrintEntry& entry, ReportImage* image, bool shadow) {
  const QString target = PrintPicturePath(Inputs.WorkDir, entry.WorkingName);
  if (shadow) {
    // The frame and its shadow; the two corners neither reaches take the page's colour.
    TFrameShapeSettings settings;
    picture_.DrawShape(kFrameShapeCode, settings);
    QImage framed = picture_.Bitmap();
    const QRgb corner = Inputs.Background.isEmpty() ? qRgb(255, 255, 255) : qRgb(128, 128, 128);
    const int w = framed.width(), h = framed.height();
    const int dx = settings.ShadowDepthX, dy = settings.ShadowDepthY;
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<QRgb*>(framed.scanLine(y));
      if (y >= h - dy) std::fill(row, row + std::min(dx, w), corner);
      if (y < dy) std::fill(row + std::max(0, w - dx), row + w, corner);
    }
    picture_.SetBitmap(framed, 24);
  }
  if (picture_.Save(target, FileFormat::JPEG_422, 24, 4) != LeadStatus::SUCCESS) return false;
  return image->LoadFromFile(target);
}

// Loads the source, sizes it to exactly resize, turns it when asked, then writes and loads the
// print copy. Any failure aborts through Fail with text 2 or 3.
bool TPictureListTemplate::MakePrintPicture(const TPrintEntry& entry, QSize resize, bool turn, ReportImage* image,
                                            bool shadow) {
  if (!LoadPrintSource(picture_, entry.Path, resize) || picture_.Size(resize.width(), resize.height(), 4) != LeadStatus::SUCCESS ||
      (turn && picture_.Rotate(9000, 1, clWhite) != LeadStatus::SUCCESS)) {
    Fail(TemplateText(2, Report.Language).arg(entry.DisplayName));
    return false;
  }
  if (!WritePrintPicture(entry, image, shadow)) {
    Fail(TemplateText(3, Report.Language).arg(entry.DisplayName));
    return false;
  }
  return true;
}

bool TPictureListTemplate::SourceSize(const TPrintEntry& entry, QSize* size) {
  ImageFileInfo info;
  QString why;
  if (ReadImageFileInfo(entry.Path, &info, &why) && info.width > 0 && info.height > 0) {
    *size = QSize(info.width, info.height);
    return true;
  }
  Fail(TemplateText(2, Report.Language).arg(entry.DisplayName));
  return false;
}

bool TPictureListTemplate::EntriesLeft(bool& moreData) {
  moreData = bandIndex_ < int(Inputs.Entries.size());
  if (!moreData) SetProgress(100);
  return moreData;
}

// The plan is made against the free height at the current band index, so the first picture leaves
// room for the title. NextSize then becomes the size for the next band.
bool TPictureListTemplate::PreparePrintPicture(const TPrintEntry& entry, int size) {
  TPrintPictureRequest q;
  if (!SourceSize(entry, &q.Source)) return false;
  q.Size = size;
  q.Fit = Inputs.Fit;
  q.Album = Inputs.Album && layout_.Kind == TPictureListKind::List;
  q.Centre = Inputs.Centre;
  q.PrintTexts = Inputs.PrintTexts;
  q.FreeHeight = FreeHeight();
  const TPrintPicturePlan plan = PlanPrintPicture(layout_, q);
  const bool shadow = Inputs.Shadow && layout_.Kind == TPictureListKind::List;
  if (!MakePrintPicture(entry, plan.Resize, plan.Turn, QRImage1, shadow)) return false;
  size_ = plan.NextSize;
  DetailBand1->Height = plan.BandHeight;
  QRImage1->Left = plan.PictureLeft;
  QRImage1->Top = plan.PictureTop;
  // Each label reaches down to the given bottom and is at least 14 high. The file name label gets
  // the bottom Label3Top + 18, so it is always 18 high.
  const auto place = [](ReportLabel* l, int left, int top, int width, bool centred, int bandHeight) {
    l->Left = left;
    l->Top = top;
    l->Width = width;
    l->Height = std::max(14, bandHeight - top);
    l->Alignment = centred ? TReportAlignment::Center : TReportAlignment::Left;
  };
  place(QRLabel2, plan.Label2Left, plan.Label2Top, plan.Label2Width, plan.Label2Centred, plan.BandHeight);
  place(QRLabel3, plan.Label3Left, plan.Label3Top, plan.Label3Width, plan.Label3Centred, plan.Label3Top + 18);
  return true;
}

// Both captions are cleared first so that a switched-off option leaves no text from the previous
// band. Progress is taken before the index moves: with 4 entries it reads 0, 25, 50 and 75, then
// 100 from EntriesLeft.
void TPictureListTemplate::NeedDataList(bool& moreData) {
  if (!EntriesLeft(moreData)) return;
  const TPrintEntry entry = ReadPrintEntry(bandIndex_);
  QRLabel2->Caption.clear();
  QRLabel3->Caption.clear();
  if (Inputs.PrintTexts) QRLabel2->Caption = entry.Text;
  if (Inputs.PrintFileNames) QRLabel3->Caption = DisplayNameFromWorkCopy(entry.Path);
  if (!PreparePrintPicture(entry, size_)) {
    moreData = false;
    return;
  }
  SetProgress(bandIndex_ * 100 / int(Inputs.Entries.size()));
  ++bandIndex_;
}

// Each band takes four entries, and bandIndex_ steps by 4. Example with 6 entries: the second band
// holds entries 4 and 5 with two emptied slots, and progress reads 0, 66 and then 100.
void TPictureListTemplate::NeedDataThumbnails(bool& moreData) {
  if (!EntriesLeft(moreData)) return;
  const int count = int(Inputs.Entries.size());
  ReportImage* images[] = {QRImage1, QRImage2, QRImage3, QRImage4};
  ReportLabel* labels[] = {QRLabel3, QRLabel4, QRLabel5, QRLabel6};
  for (int k = 0; k < 4; ++k) {
    images[k]->Clear();
    labels[k]->Caption.clear();
    const int i = bandIndex_ + k;
    if (i >= count) continue;  // an empty slot after the last entry
    const TPrintEntry entry = ReadPrintEntry(i);
    if (Inputs.PrintFileNames) labels[k]->Caption = DisplayNameFromWorkCopy(entry.Path);
    QSize source;
    if (!SourceSize(entry, &source) || !MakePrintPicture(entry, PlanThumbnail(source, kThumbRoom), false, images[k], false)) {
      moreData = false;
      return;
    }
  }
  SetProgress(bandIndex_ * 100 / count);
  bandIndex_ += 4;
}

void TPictureListTemplate::NeedDataCard(bool& moreData) {
  if (!EntriesLeft(moreData)) return;
  const TPrintEntry entry = ReadPrintEntry(bandIndex_);
  QSize source;
  if (!SourceSize(entry, &source)) {
    moreData = false;
    return;
  }
  const TPrintPicturePlan plan = PlanCardPicture(source, QSize(Inputs.CardWidth, Inputs.CardHeight));
  if (!MakePrintPicture(entry, plan.Resize, plan.Turn, QRImage1, false)) {
    moreData = false;
    return;
  }
  QRImage1->Left = plan.PictureLeft;
  QRImage1->Top = plan.PictureTop;
  SetProgress(bandIndex_ * 100 / int(Inputs.Entries.size()));
  ++bandIndex_;
}
