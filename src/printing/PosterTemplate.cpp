/*
 * Fills a one-band report with poster tiles, one tile file per detail band. The constructor
 * creates the band and its image and wires BeforePrint and NeedData to the report's events.
 * BeforePrint resets the tile counter at the start of each run. NeedData then loads tile after
 * tile from TileList until the list runs out or a file fails to load.
 */
#include "printing/PosterTemplate.h"

TPosterTemplate::TPosterTemplate(bool letter, const QString& reportName) : letter_(letter) {
  Report.Name = reportName;
  Report.Page.Paper = letter ? TReportPaper::Letter : TReportPaper::A4;
  Report.Page.Orientation = TReportOrientation::Portrait;
  DetailBand1 = Report.CreateBand(TReportBandKind::Detail, QStringLiteral("DetailBand1"));
  // The band is 720 wide on Letter and 698 wide on A4, matching the printable width of each paper.
  DetailBand1->SetWidth(letter ? 720 : 698);
  QRImage1 = DetailBand1->AddImage(QStringLiteral("QRImage1"));
  QRImage1->AutoSize = true;
  Report.OnBeforePrint = [this](TQuickRep& r) { BeforePrint(r); };
  Report.OnNeedData = [this](TQuickRep& r, bool& more) { NeedData(r, more); };
}

void TPosterTemplate::BeforePrint(TQuickRep& report) {
  report.ReportTitle = QStringLiteral(" ");
  bandIndex_ = 0;
}

void TPosterTemplate::NeedData(TQuickRep& report, bool& moreData) {
  const int count = int(TileList.size());
  // With three tiles, the calls at index 0, 1 and 2 report more data; the fourth call ends the run
  // and sets progress to 100.
  moreData = bandIndex_ < count;
  if (!moreData) {
    report.Progress = 100;
    return;
  }
  const QString file = TileList[bandIndex_];
  QRImage1->Left = 0;
  QRImage1->Top = 0;
  if (!QRImage1->LoadFromFile(file)) {
    moreData = false;
    report.Abort(QStringLiteral("File not found: ") + file);
    return;
  }
  // The band takes the image's height so that each band holds exactly one whole tile.
  DetailBand1->Height = QRImage1->Picture().height();
  // Progress is taken before the increment, so four tiles give 0, 25, 50 and 75, then 100 on the
  // closing call.
  report.Progress = bandIndex_ * 100 / count;
  ++bandIndex_;
}
