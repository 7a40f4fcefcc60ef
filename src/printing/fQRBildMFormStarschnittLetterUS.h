#pragma once
// Poster tiles on US Letter portrait, one per page.

#include "printing/PosterTemplate.h"

class TQRListStarschnittFormLetterUS : public TPosterTemplate {
 public:
  TQRListStarschnittFormLetterUS() : TPosterTemplate(true, QStringLiteral("QuickRepStarSchnittLetterUS")) {}
  TQuickRep& QuickRepStarSchnittLetterUS = Report;
};
