/*
 * Builds the picture-list template from the US Letter thumbnail layout and exposes its report
 * under this form's own name.
 */
#pragma once
// Thumbnail sheets on US Letter.

#include "printing/PictureListTemplate.h"

class TQRThumbnailFormLetterUS : public TPictureListTemplate {
 public:
  TQRThumbnailFormLetterUS() : TPictureListTemplate(LayoutThumbnailsLetterUS()) {}
  // A reference to the inherited Report, not a second report.
  TQuickRep& QuickRepThumbnailsLetterUS = Report;
};
