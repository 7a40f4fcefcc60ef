#pragma once
// Picture lists on DIN A5: every picture fitted to the size, long side down the page.

#include "printing/PictureListTemplate.h"

class TQRListA5Form : public TPictureListTemplate {
 public:
  TQRListA5Form() : TPictureListTemplate(LayoutA5()) {}
  TQuickRep& QuickRepA5 = Report;
};
