#pragma once
// Calendar pages on DIN A4 portrait: the photo above a month grid of six weeks.

#include "printing/calendar/CalendarTemplate.h"

class TQRListKAL_VerticalBig_Form : public TCalendarTemplate {
 public:
  TQRListKAL_VerticalBig_Form() : TCalendarTemplate(TCalendarKind::VerticalBig, false, QStringLiteral("QuickRepKAL_VerticalBig")) {}
  TQuickRep& QuickRepKAL_VerticalBig = Report;
};
