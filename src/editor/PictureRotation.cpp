/*
 * Maps the editor's rotation kinds onto LeadPicture operations and turns the typed free angle into
 * a number within range.
 */
#include "editor/PictureRotation.h"

#include <algorithm>

#include "platform/imaging/ImageTypes.h"
#include "platform/imaging/LeadPicture.h"

int RotationAngleOf(int kind, int angle, bool freeRotateLeft) {
  switch (kind) {
    // Whole degrees become hundredths: 45 gives 4500, or -4500 when turning left.
    case RotationKind::Free: return freeRotateLeft ? angle * -100 : angle * 100;
    case RotationKind::Right: return 9000;
    case RotationKind::Left: return 27000;
    case RotationKind::Half: return 18000;
    default: return 0;
  }
}

int RotateOrFlipPicture(LeadPicture& picture, int kind, int angle, bool freeRotateLeft) {
  switch (kind) {
    case RotationKind::Free:
    case RotationKind::Right:
    case RotationKind::Left:
    case RotationKind::Half:
      // All four turning kinds share this one Rotate call, with white (0xFFFFFF) filling the
      // corners.
      return picture.Rotate(RotationAngleOf(kind, angle, freeRotateLeft), 1, TColor(0xFFFFFF));
    case RotationKind::Flip: return picture.Flip();
    case RotationKind::Reverse: return picture.Reverse();
    // An unknown kind leaves the picture untouched and reports an invalid parameter.
    default: return LeadStatus::ERROR_INV_PARAMETER;
  }
}

std::optional<int> ParseFreeAngle(const QString& text) {
  bool ok = false;
  const qlonglong value = text.trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  // The text is parsed as a 64-bit number before clamping, so "99999" gives 180 and "-5" gives 0.
  return int(std::clamp<qlonglong>(value, 0, kMaxFreeAngle));
}
