#pragma once
// Calendar pages on US Letter landscape: the photo beside a strip of 31 day rows.

#include "printing/calendar/CalendarTemplate.h"

class TQRListKAL_Horizontal_FormLetterUS : public TCalendarTemplate {
 public:
  TQRListKAL_Horizontal_FormLetterUS() : TCalendarTemplate(TCalendarKind::Horizontal, true, QStringLiteral("QuickRepKAL_HorizontalLetterUS")) {}
  TQuickRep& QuickRepKAL_HorizontalLetterUS = Report;
};
