#pragma once
// Calendar pages on US Letter portrait: the photo above a month grid of six weeks.

#include "printing/calendar/CalendarTemplate.h"

class TQRListKAL_VerticalBig_FormLetterUS : public TCalendarTemplate {
 public:
  TQRListKAL_VerticalBig_FormLetterUS() : TCalendarTemplate(TCalendarKind::VerticalBig, true, QStringLiteral("QuickRepKAL_VerticalBigLetterUS")) {}
  TQuickRep& QuickRepKAL_VerticalBigLetterUS = Report;
};
