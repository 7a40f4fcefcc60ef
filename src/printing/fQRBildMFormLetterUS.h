#pragma once
// Picture lists and photo albums on US Letter.

#include "printing/PictureListTemplate.h"

class TQRListLetterUSForm : public TPictureListTemplate {
 public:
  TQRListLetterUSForm() : TPictureListTemplate(LayoutLetterUS()) {}
  TQuickRep& QuickRepLetterUS = Report;
};
