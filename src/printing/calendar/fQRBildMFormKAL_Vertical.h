#pragma once
// Calendar pages on DIN A4 portrait: the photo above a row of 31 days.

#include "printing/calendar/CalendarTemplate.h"

class TQRListKAL_Vertical_Form : public TCalendarTemplate {
 public:
  TQRListKAL_Vertical_Form() : TCalendarTemplate(TCalendarKind::Vertical, false, QStringLiteral("QuickRepKAL_Vertical")) {}
  TQuickRep& QuickRepKAL_Vertical = Report;
};
