#pragma once
// Calendar pages on US Letter portrait: the photo above a row of 31 days.

#include "printing/calendar/CalendarTemplate.h"

class TQRListKAL_Vertical_FormLetterUS : public TCalendarTemplate {
 public:
  TQRListKAL_Vertical_FormLetterUS() : TCalendarTemplate(TCalendarKind::Vertical, true, QStringLiteral("QuickRepKAL_VerticalLetterUS")) {}
  TQuickRep& QuickRepKAL_VerticalLetterUS = Report;
};
