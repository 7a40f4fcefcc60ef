#pragma once
// Picture lists and photo albums on DIN A4.

#include "printing/PictureListTemplate.h"

class TQRListA4Form : public TPictureListTemplate {
 public:
  TQRListA4Form() : TPictureListTemplate(LayoutA4()) {}
  TQuickRep& QuickRepA4 = Report;
};
