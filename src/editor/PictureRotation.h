#pragma once
// The rotation kinds of the editor's rotate and flip commands, as plain operations on a picture.
//
//   kind 0  free angle: angle x 100 hundredths of a degree (x -100 when turning left)
//   kind 1  a quarter turn to the right (9000)
//   kind 2  a quarter turn to the left (27000)
//   kind 3  a half turn (18000)
//   kind 4  flip: top and bottom exchanged
//   kind 5  reverse: left and right exchanged
//
// Rotations enlarge the canvas so that the whole turned picture fits, with white corners.

#include <QString>
#include <optional>

class LeadPicture;

namespace RotationKind {
inline constexpr int Free = 0;
inline constexpr int Right = 1;
inline constexpr int Left = 2;
inline constexpr int Half = 3;
inline constexpr int Flip = 4;
inline constexpr int Reverse = 5;
}  // namespace RotationKind

// The free rotation's range in whole degrees.
inline constexpr int kMaxFreeAngle = 180;

// Hundredths of a degree, positive clockwise, for kinds 0..3; 0 for the mirrors and unknown kinds.
int RotationAngleOf(int kind, int angle, bool freeRotateLeft);

// Runs the operation of `kind` on the picture; returns the imaging status (1 success). An unknown
// kind changes nothing and fails.
int RotateOrFlipPicture(LeadPicture& picture, int kind, int angle, bool freeRotateLeft);

// The free angle typed as text: a whole number clamped into 0..180 (a negative number gives 0);
// nullopt when the text is no number.
std::optional<int> ParseFreeAngle(const QString& text);
