#pragma once
// Photo cards: one picture per card, the page exactly the card's size.

#include "printing/PictureListTemplate.h"

class TQRBildMFormCard9x13 : public TPictureListTemplate {
 public:
  TQRBildMFormCard9x13() : TPictureListTemplate(LayoutFotoCard()) {}
  TQuickRep& QuickRepFotoCard = Report;
};
