/*
 * Prints one calendar page per picture entry on a report with a single detail band. The
 * constructor creates the band's photo, day-area label, strip lines, week-day and day labels and
 * month labels, then hooks two callbacks. BeforePrint reads the layout file and places everything
 * on the band. NeedData then runs once per entry: it fills the captions from that month's table
 * file in the work folder and loads a cropped JPEG of the photo. bandIndex_ is the counter both
 * callbacks share.
 */
#include "printing/calendar/CalendarTemplate.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "platform/imaging/ImageCodecs.h"
#include "platform/os/TextFiles.h"
#include "platform/ui/MessageDialogs.h"
#include "printing/PictureListTemplate.h"
#include "printing/calendar/tables/fKalenderModul.h"

namespace {

int Round(double v) { return int(std::nearbyint(v)); }

QString FileNotFound(const QString& path) { return QStringLiteral("File not found: ") + path; }

constexpr int kDays = 31;
// Six weeks of seven days for the month grid.
constexpr int kGridCells = 42;
constexpr int kGridColumns = 7;
constexpr int kLineHeight = 2;

}  // namespace

// Both ratio terms are at least 1, so a zero size cannot divide by zero. Vertical scales the photo
// to 1.15 times the frame width and cuts a centred, frame-sized rect. For example, a 4000 x 3000
// source in a 697 x 940 frame resizes to 802 x 601 (697 / 1.333 = 523, then x 1.15 = 601). The cut
// is then at (52, -169), size 697 x 940.
TCalendarPhotoPlan PlanCalendarPhoto(TCalendarKind kind, QSize source, QSize frame) {
  const double ratio = double(std::max(1, source.width())) / std::max(1, source.height());
  const int fw = frame.width();
  const int fh = frame.height();
  TCalendarPhotoPlan p;
  switch (kind) {
    case TCalendarKind::Vertical: {
      p.Resize = QSize(Round(1.15 * fw), Round(Round(fw / ratio) * 1.15));
      p.Cut = QRect((p.Resize.width() - fw) / 2, (p.Resize.height() - fh) / 2, fw, fh);
      break;
    }
    case TCalendarKind::VerticalBig: {
      // Width is fitted and only the excess height is cropped. A 3000 x 4000 source in a 697 x 940
      // frame gives 697 x 929, so the cut is the whole image, shorter than the frame.
      p.Resize = QSize(fw, std::max(1, Round(fw / ratio)));
      const int h = p.Resize.height();
      p.Cut = h > fh ? QRect(0, (h - fh) / 2, fw, fh) : QRect(QPoint(0, 0), p.Resize);
      break;
    }
    case TCalendarKind::Horizontal: {
      p.Resize = QSize(std::max(1, Round(fh * ratio)), fh);
      const int w = p.Resize.width();
      p.Cut = w > fw ? QRect((w - fw) / 2, 0, fw, fh) : QRect(QPoint(0, 0), p.Resize);
      break;
    }
  }
  return p;
}

// layout_ holds the kind's defaults until BeforePrint reads the file. The callbacks capture
// `this`, so the object must stay at its address while the report can call them.
TCalendarTemplate::TCalendarTemplate(TCalendarKind kind, bool letter, const QString& reportName)
    : kind_(kind), letter_(letter), layout_(DefaultCalendarLayout(kind)) {
  Report.Name = reportName;
  BuildReport();
  Report.OnBeforePrint = [this](TQuickRep& r) { BeforePrint(r); };
  Report.OnNeedData = [this](TQuickRep& r, bool& more) { NeedData(r, more); };
}

void TCalendarTemplate::BuildReport() {
  Report.Page.Paper = letter_ ? TReportPaper::Letter : TReportPaper::A4;
  Report.Page.Orientation =
      kind_ == TCalendarKind::Horizontal ? TReportOrientation::Landscape : TReportOrientation::Portrait;
  DetailBand1 = Report.CreateBand(TReportBandKind::Detail, QStringLiteral("DetailBand1"));
  // Drawn in this order: the day area, the photo, the strip's lines, the days, the month.
  BKColorQRLabel = DetailBand1->AddLabel(QStringLiteral("BKColorQRLabel"));
  BKColorQRLabel->Caption = QStringLiteral(" ");
  QRImage1 = DetailBand1->AddImage(QStringLiteral("QRImage1"));
  // 32 lines: one at the top of each of the 31 day rows and one below the last.
  if (kind_ == TCalendarKind::Horizontal)
    for (int n = 1; n <= kDays + 1; ++n) {
      ReportShape* line = DetailBand1->AddShape(QStringLiteral("QRShape%1").arg(n));
      line->Shape = TReportShapeKind::HorizontalLine;
      QRShape.push_back(line);
    }
  // The grid kind gets 7 week-day headers and 42 day cells; the row and strip kinds get one
  // week-day and one day label per day, 31 each.
  const int days = kind_ == TCalendarKind::VerticalBig ? kGridCells : kDays;
  const int weekdays = kind_ == TCalendarKind::VerticalBig ? kGridColumns : kDays;
  for (int n = 1; n <= weekdays; ++n) T.push_back(DetailBand1->AddLabel(QStringLiteral("T%1").arg(n)));
  for (int n = 1; n <= days; ++n) D.push_back(DetailBand1->AddLabel(QStringLiteral("D%1").arg(n)));
  MonthShadowQRLabel = DetailBand1->AddLabel(QStringLiteral("MonthShadowQRLabel"));
  MonthQRLabel = DetailBand1->AddLabel(QStringLiteral("MonthQRLabel"));
  for (ReportLabel* month : {MonthShadowQRLabel, MonthQRLabel}) {
    month->Transparent = true;
    month->AutoSize = true;
  }
}

// Runs at the start of each run. The layout file is read again and the band placed anew, and
// bandIndex_ returns to 0, so NeedData starts again at the first entry.
void TCalendarTemplate::BeforePrint(TQuickRep& report) {
  ReadCalendarLayout();
  LayoutCalendarBand();
  report.ReportTitle = QStringLiteral(" ");
  bandIndex_ = 0;
}

void TCalendarTemplate::ReadCalendarLayout() {
  bool found = false;
  layout_ = ReadCalendarLayoutFile(Inputs.LayoutFile, kind_, letter_, &found);
  if (!found) {
    MessageDlg(FileNotFound(Inputs.LayoutFile), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
    // The defaults are made for DIN A4: on US Letter their band would reach past the printable
    // area and lose the day numbers.
    const QRect printable = Report.Page.PrintableRect();
    layout_.DetailBandHeight = std::min(layout_.DetailBandHeight, printable.height());
    layout_.DetailBandWidth = std::min(layout_.DetailBandWidth, printable.width());
    if (!layout_.Portrait()) layout_.FotoHeight = std::min(layout_.FotoHeight, printable.height());
  }
  // Starts from the label's current alignment, so an unknown word leaves both labels as they were,
  // while a known word sets both.
  TReportAlignment a = MonthQRLabel->Alignment;
  if (CalendarAlignment(layout_.MonthAlign, &a)) MonthQRLabel->Alignment = MonthShadowQRLabel->Alignment = a;
}

int TCalendarTemplate::DayLabelHeight() const {
  return QFontMetrics(ReportFontForDrawing(Inputs.DayFont)).height();
}

void TCalendarTemplate::LayoutCalendarBand() {
  const TCalendarLayout& l = layout_;
  const bool portrait = l.Portrait();
  // Portrait bands span the printable width; a landscape band is as high as its photo.
  const int bandWidth = portrait ? Report.Page.PrintableRect().width() : l.DetailBandWidth;
  const int bandHeight = portrait ? l.DetailBandHeight : l.FotoHeight;
  DetailBand1->SetWidth(bandWidth);
  DetailBand1->Height = bandHeight;
  QRImage1->Clear();
  QRImage1->Left = 0;
  QRImage1->Top = 0;
  QRImage1->Width = l.FotoWidth;
  QRImage1->Height = l.FotoHeight;

  // The month and its shadow, moved right and down by a fifteenth of the font size.
  const int monthSize = Inputs.MonthFont.pointSize() > 0 ? Inputs.MonthFont.pointSize() : 28;
  // A font without a point size counts as 28. The offset for 28 is Round(1.87) = 2 and for 16 is
  // Round(1.07) = 1; the max keeps it at least 1. The month's top is raised by half the size, so
  // MonthTop 950 with size 28 gives 936.
  const int offset = std::max(1, Round(monthSize / 15.0));
  MonthQRLabel->Font = MonthShadowQRLabel->Font = Inputs.MonthFont;
  MonthQRLabel->Color = MonthShadowQRLabel->Color = Inputs.BackgroundColor;
  MonthQRLabel->FontColor = Inputs.MonthColor;
  MonthShadowQRLabel->FontColor = Inputs.MonthShadowColor;
  MonthShadowQRLabel->Enabled = Inputs.MonthShadow;
  MonthQRLabel->Top = l.MonthTop - Round(monthSize / 2.0);
  MonthQRLabel->Left = l.MonthLeft;
  MonthQRLabel->Width = MonthShadowQRLabel->Width = l.MonthWidth;
  MonthShadowQRLabel->Left = MonthQRLabel->Left + offset;
  MonthShadowQRLabel->Top = MonthQRLabel->Top + offset;

  // The day area below the photo, or the strip beside it.
  BKColorQRLabel->Color = Inputs.BackgroundColor;
  BKColorQRLabel->Transparent = false;
  if (portrait) {
    BKColorQRLabel->Left = 0;
    BKColorQRLabel->Top = l.FotoHeight;
    BKColorQRLabel->Width = l.FotoWidth;
    BKColorQRLabel->Height = l.KalenderHeight;
  } else {
    BKColorQRLabel->Left = l.FotoWidth;
    BKColorQRLabel->Top = 0;
    BKColorQRLabel->Width = l.KalenderWidth;
    BKColorQRLabel->Height = l.FotoHeight;
  }

  // A coloured background leaves a margin of 10, split as 5 before the first label and 5 after the
  // last. On white, the labels use the whole span.
  const int margin = Inputs.BackgroundColor.value == clWhite.value ? 0 : 10;
  const int labelHeight = DayLabelHeight();
  // `sized` labels (the strip) grow from width 10 and align left; the others are centred in their
  // fixed column.
  const auto dayLabel = [&](ReportLabel* label, int left, int top, int width, bool sized) {
    label->Caption.clear();
    label->Font = Inputs.DayFont;
    label->FontColor = Inputs.WeekDayColor;
    label->Color = Inputs.BackgroundColor;
    label->Transparent = false;
    label->Left = left;
    label->Top = top;
    label->Width = width;
    label->Height = labelHeight;
    label->AutoSize = sized;
    label->Alignment = sized ? TReportAlignment::Left : TReportAlignment::Center;
  };
  switch (kind_) {
    case TCalendarKind::Vertical: {
      // The column width is fractional and each left is rounded on its own, so rounding errors do
      // not add up. For a band of 1000 on white, w = 32.26 and day 6 starts at Round(161.29) =
      // 161.
      const double w = double(bandWidth - margin) / kDays;
      for (int n = 0; n < kDays; ++n) {
        const int left = Round(n * w) + margin / 2;
        dayLabel(D[size_t(n)], left, l.DayTop, Round(w), false);
        dayLabel(T[size_t(n)], left, l.WeekDayTop, Round(w), false);
      }
      break;
    }
    case TCalendarKind::VerticalBig: {
      const double w = double(bandWidth - margin) / kGridColumns;
      // Rows are the day font's point size plus 10 apart. D is filled row by row, so cell r * 7 +
      // j is week r, column j, which matches the line index FillMonthLabels uses.
      const int rowStep = std::max(1, Inputs.DayFont.pointSize()) + 10;
      for (int j = 0; j < kGridColumns; ++j) {
        const int left = Round(j * w) + margin / 2;
        dayLabel(T[size_t(j)], left, l.WeekDayTop, Round(w), false);
        for (int r = 0; r < kGridCells / kGridColumns; ++r)
          dayLabel(D[size_t(r * kGridColumns + j)], left, l.DayTop + Round(r * rowStep), Round(w), false);
      }
      break;
    }
    case TCalendarKind::Horizontal: {
      const double h = double(bandHeight - margin) / kDays;
      for (int n = 0; n <= kDays; ++n) {
        ReportShape* line = QRShape[size_t(n)];
        line->Left = l.FotoWidth;
        line->Top = Round(n * h) + margin / 2;
        // Without LineVisible the lines are given zero width and height rather than being removed.
        line->Width = l.LineVisible ? l.KalenderWidth : 0;
        line->Height = l.LineVisible ? kLineHeight : 0;
        line->PenColor = Inputs.WeekDayColor;
      }
      for (int n = 0; n < kDays; ++n) {
        const int top = margin / 2 + Round(n * h);
        dayLabel(D[size_t(n)], l.DayLeft, top, 10, true);
        dayLabel(T[size_t(n)], l.WeekDayLeft, top, 10, true);
      }
      break;
    }
  }
}

void TCalendarTemplate::Fail(const QString& message) {
  // Calls DeletePrintFiles for the work folder before aborting, so each failure path needs only
  // this one call.
  DeletePrintFiles();
  Report.Abort(message);
}

bool TCalendarTemplate::DeletePrintFiles() const { return ::DeletePrintFiles(Inputs.WorkDir); }

bool TCalendarTemplate::FillMonthLabels(int index) {
  // Entry index 0 uses month table 1, so entries and table files are matched by position.
  const QString path = Inputs.WorkDir + MonthTableFileName(index + 1);
  const std::optional<QStringList> lines = ReadLineList(path);
  if (!lines) {
    Fail(FileNotFound(path));
    return false;
  }
  // Captions are cleared first, so a shorter month does not keep the last days of the month
  // before.
  for (ReportLabel* l : D) l->Caption.clear();
  for (ReportLabel* l : T) l->Caption.clear();
  const bool grid = kind_ == TCalendarKind::VerticalBig;
  int filled = 0;
  for (int i = 0; i < lines->size(); ++i) {
    // A line reads week day | day | month | marker, and any non-blank marker gives the Sunday
    // colour. The month caption is set from every line, so the last line's month wins.
    const QStringList f = lines->at(i).split(QLatin1Char('|'));
    const QString weekday = f.value(0).trimmed();
    const QString day = f.value(1).trimmed();
    const QString month = f.value(2).trimmed();
    const TColor color = f.value(3).trimmed().isEmpty() ? Inputs.WeekDayColor : Inputs.SundayColor;
    MonthQRLabel->Caption = month;
    MonthShadowQRLabel->Caption = Inputs.MonthShadow ? month : QString();
    if (grid) {
      // The grid: week-day headers from the first week, every cell in its place.
      if (i < kGridColumns) {
        T[size_t(i)]->Caption = weekday;
        T[size_t(i)]->FontColor = color;
      }
      // Every line takes its own cell, blank days included, so leading blank lines move day 1
      // under its week-day column; lines past 42 are ignored.
      if (i < kGridCells) {
        D[size_t(i)]->Caption = day;
        D[size_t(i)]->FontColor = color;
      }
      continue;
    }
    // The row and strip kinds skip blank days and pack the rest from the first label, at most 31.
    if (day.isEmpty() || filled >= kDays) continue;
    D[size_t(filled)]->Caption = day;
    T[size_t(filled)]->Caption = weekday;
    D[size_t(filled)]->FontColor = T[size_t(filled)]->FontColor = color;
    ++filled;
  }
  return true;
}

bool TCalendarTemplate::PreparePrintPhoto(int index) {
  const TPrintEntry entry =
      ReadPrintEntry(Inputs.Entries.value(index), Inputs.WorkingNames.value(index), Inputs.WorkDir);
  ImageFileInfo info;
  QString why;
  const QSize frame(layout_.FotoWidth, layout_.FotoHeight);
  TCalendarPhotoPlan plan;
  // An unreadable or zero-sized image, or a failed load or resize to the planned size, all report
  // the source path as not found.
  bool ok = ReadImageFileInfo(entry.Path, &info, &why) && info.width > 0 && info.height > 0;
  if (ok) plan = PlanCalendarPhoto(kind_, QSize(info.width, info.height), frame);
  ok = ok && LoadPrintSource(picture_, entry.Path, plan.Resize) &&
       picture_.Size(plan.Resize.width(), plan.Resize.height(), 4) == LeadStatus::SUCCESS;
  if (!ok) {
    Fail(FileNotFound(entry.Path));
    return false;
  }
  // The cut on white: parts of the frame the photo does not reach stay white.
  QImage cut(plan.Cut.size(), QImage::Format_RGB32);
  // The bitmap is drawn at the cut's negated origin, so the cut rect lands at (0, 0). Where the
  // cut reaches past the image, as with the negative top of a Vertical plan, the white fill shows.
  cut.fill(Qt::white);
  {
    QPainter p(&cut);
    p.drawImage(-plan.Cut.left(), -plan.Cut.top(), picture_.Bitmap());
  }
  picture_.SetBitmap(cut, 24);
  // The cut is written as JPEG under the working name and then loaded into the report image from
  // that file.
  const QString target = PrintPicturePath(Inputs.WorkDir, entry.WorkingName);
  if (picture_.Save(target, FileFormat::JPEG_422, 24, 4) != LeadStatus::SUCCESS || !QRImage1->LoadFromFile(target)) {
    Fail(FileNotFound(target));
    return false;
  }
  return true;
}

void TCalendarTemplate::NeedData(TQuickRep& report, bool& moreData) {
  const int count = int(Inputs.Entries.size());
  // Once every entry is done, no further band is asked for and progress shows 100.
  moreData = bandIndex_ < count;
  if (!moreData) {
    report.Progress = 100;
    return;
  }
  // A failure has already aborted the report through Fail; clearing moreData only ends this call.
  if (!FillMonthLabels(bandIndex_) || !PreparePrintPhoto(bandIndex_)) {
    moreData = false;
    return;
  }
  const int picW = QRImage1->Width;
  const int picH = QRImage1->Height;
  // Centres the photo in the space beside the day area, using the image's size after the load, and
  // makes the day area match it. For example, a portrait band of 1025 with a photo of 940 and a
  // day area of 85 gives a top of 0.
  if (layout_.Portrait()) {
    QRImage1->Top = (DetailBand1->Height - picH - layout_.KalenderHeight) / 2;
    BKColorQRLabel->Width = picW;
  } else {
    QRImage1->Left = (DetailBand1->Width() - picW - layout_.KalenderWidth) / 2;
    BKColorQRLabel->Height = picH;
  }
  // Progress counts the entries done before this one, so the third of 12 gives 2 * 100 / 12 = 16.
  report.Progress = bandIndex_ * 100 / count;
  ++bandIndex_;
}
