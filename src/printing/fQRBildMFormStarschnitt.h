#pragma once
// Poster tiles on DIN A4 portrait, one per page.

#include "printing/PosterTemplate.h"

class TQRListStarschnittForm : public TPosterTemplate {
 public:
  TQRListStarschnittForm() : TPosterTemplate(false, QStringLiteral("QuickRepStarSchnitt")) {}
  TQuickRep& QuickRepStarSchnitt = Report;
};
