#pragma once
// Calendar pages on DIN A4 landscape: the photo beside a strip of 31 day rows.

#include "printing/calendar/CalendarTemplate.h"

class TQRListKAL_Horizontal_Form : public TCalendarTemplate {
 public:
  TQRListKAL_Horizontal_Form() : TCalendarTemplate(TCalendarKind::Horizontal, false, QStringLiteral("QuickRepKAL_Horizontal")) {}
  TQuickRep& QuickRepKAL_Horizontal = Report;
};
