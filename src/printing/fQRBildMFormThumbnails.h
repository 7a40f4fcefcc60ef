#pragma once
// Thumbnail sheets on DIN A4: four pictures a row with their names above.

#include "printing/PictureListTemplate.h"

class TQRThumbnailForm : public TPictureListTemplate {
 public:
  TQRThumbnailForm() : TPictureListTemplate(LayoutThumbnails()) {}
  TQuickRep& QuickRepThumbnails = Report;
};
