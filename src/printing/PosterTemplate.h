#pragma once
// The poster's report templates: one saved tile per page, at the top-left corner of the printable
// area (DIN A4 with a band 698 wide, US Letter with a band 720 wide). They are never shown: the
// launcher gives them the tile files and sends the report to the preview.

#include <QStringList>

#include "platform/report/QuickRep.h"

class TPosterTemplate {
 public:
  TPosterTemplate(bool letter, const QString& reportName);
  virtual ~TPosterTemplate() = default;
  TPosterTemplate(const TPosterTemplate&) = delete;
  TPosterTemplate& operator=(const TPosterTemplate&) = delete;

  QString ProductTitle;
  // The tile files, one page each, in order.
  QStringList TileList;
  TQuickRep Report;

  ReportBand* DetailBand1 = nullptr;
  ReportImage* QRImage1 = nullptr;

  bool Letter() const { return letter_; }
  int BandIndex() const { return bandIndex_; }

  // The report's events.
  void BeforePrint(TQuickRep& report);
  // Loads the next tile; a tile that cannot be read ends the run with a message naming it.
  void NeedData(TQuickRep& report, bool& moreData);

 private:
  const bool letter_;
  int bandIndex_ = 0;
};
