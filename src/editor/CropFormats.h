#pragma once
// The crop dialog's fixed formats (width-to-height ratios for landscape and portrait frames) and
// the reading of a typed ratio. No widgets.

#include <QString>

struct CropFormat {
  const char* button;  // the format's radio button
  double landscape;    // width / height with the landscape alignment
  double portrait;     // width / height with the portrait alignment
};

extern const CropFormat kCropFormats[9];

// The format of a radio button, or nullptr for the free, typed and perspective buttons.
const CropFormat* CropFormatOf(const QString& buttonName);

// A typed ratio: "," counts as the decimal point.
enum class TypedRatioKind {
  Usable,       // a finite number above zero
  NotPositive,  // zero or negative: ignored quietly (typing "0,75" passes through "0")
  NotANumber,   // the user is told
};
struct TypedRatio {
  TypedRatioKind kind;
  double value;  // for Usable
};
TypedRatio ParseTypedRatio(const QString& text);
