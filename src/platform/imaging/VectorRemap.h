#pragma once
// Rendering through a displacement field: every target pixel (x, y) takes the source at
// (x + vx * scaleX, y + vy * scaleY), sampled bilinearly; what lies beyond the source is
// transparent black. The field holds one 16.16 fixed-point vector per target pixel in two planes.
//
//   VectorRemapper remapper;                       // keep it: its buffers are reused
//   remapper.Render(source, target, rect, field, 1.0, 1.0);
//
// Source and target are ARGB32_Premultiplied pictures of the field's size, so pixels that mix
// with the transparent outside fade correctly; a zero vector copies the source pixel exactly.

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

struct FixedVectorField {
  const int32_t* x = nullptr;  // row-major, `stride` values per row
  const int32_t* y = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

class VectorRemapper {
 public:
  // Renders `rect` (clipped to the target) of `target` from `source`. Nothing happens when the
  // pictures and the field differ in size or are not ARGB32_Premultiplied.
  void Render(const QImage& source, QImage& target, const QRect& rect, const FixedVectorField& field, double scaleX,
              double scaleY);

 private:
  std::vector<float> mapX_, mapY_;  // grow only, so small repeated renders allocate nothing
};
