/*
 * Builds a one-page report for one picture file: Letter paper when inchMode is 1 and A4 otherwise,
 * landscape only for a picture wider than tall (a square one stays portrait), and the picture
 * fitted into the printable area and centred.
 */
#include "printing/DirectPrint.h"

#include "platform/report/QuickRep.h"
#include "platform/report/ReportElements.h"
#include "platform/report/ReportPage.h"

bool BuildDirectPrintReport(TQuickRep& report, const QString& picturePath, int inchMode) {
  auto image = std::make_unique<ReportImage>(QStringLiteral("PrintImage"));
  if (!image->LoadFromFile(picturePath) || image->Picture().isNull()) return false;
  const QSize pixels = image->Picture().size();
  report.Name = QStringLiteral("PrintImageEn");
  report.Page.Paper = inchMode == 1 ? TReportPaper::Letter : TReportPaper::A4;
  report.Page.Orientation =
      pixels.width() > pixels.height() ? TReportOrientation::Landscape : TReportOrientation::Portrait;
  const QRect area = report.Page.PrintableRect();
  ReportBand* band = report.CreateBand(TReportBandKind::Detail, QStringLiteral("DetailBand1"));
  band->Height = area.height();
  ReportImage* placed = band->AddImage(QStringLiteral("PrintImage"));
  placed->SetPicture(image->Picture());
  // Example: 3000 x 2000 into a 900 x 700 area gives 900 x 600, placed at left 0 and top (700 -
  // 600) / 2 = 50.
  const QSize fitted = pixels.scaled(area.size(), Qt::KeepAspectRatio);
  placed->AutoSize = false;
  placed->Stretch = true;
  placed->Width = fitted.width();
  placed->Height = fitted.height();
  placed->Left = (area.width() - fitted.width()) / 2;
  placed->Top = (area.height() - fitted.height()) / 2;
  return true;
}
