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

// A typed ratio: "," counts as the decimal point. A usable ratio lies between kMinTypedRatio and
// kMaxTypedRatio (1:100 to 100:1); beyond that a frame of that ratio is a line on any picture
// and no longer follows the mouse across it.
inline constexpr double kMinTypedRatio = 0.01;
inline constexpr double kMaxTypedRatio = 100.0;
enum class TypedRatioKind {
  Usable,      // a number from kMinTypedRatio to kMaxTypedRatio
  Unfinished,  // digits that may still become a usable ratio ("", "0", "0,"): refused only once
               // the typing is finished, so that typing "0,75" passes through "0" quietly
  Refused,     // anything else ("x", "3:2", "-1", "0:3", "1000"): the user is told at once
};
struct TypedRatio {
  TypedRatioKind kind;
  double value;  // for Usable
};
TypedRatio ParseTypedRatio(const QString& text);
