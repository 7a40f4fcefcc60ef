#pragma once
// Pictures handed over a row at a time, from the top down. The decoders of PNG, BMP, TIFF, GIF and
// JPEG can give their rows to a RowSink instead of a whole picture, so that a consumer that needs
// only a few rows at once (a reduction for the view, an encoder) never holds the picture whole.
// The rows are exactly those the decoder's whole-picture decode would hold.

#include <QImage>
#include <QRgb>
#include <QString>

#include <memory>
#include <vector>

// What the rows hold: Format_Mono (one bit per pixel, most significant bit first, a set bit is
// colour1; an opaque two-colour picture), Format_RGB32 or Format_ARGB32.
struct RowLayout {
  int width = 0;
  int height = 0;
  QImage::Format format = QImage::Format_RGB32;
  QRgb colour0 = 0;  // Format_Mono only
  QRgb colour1 = 0;
};

class RowSink {
 public:
  virtual ~RowSink() = default;
  // Once, before the first row. False stops the decode; `error` says why.
  virtual bool Begin(const RowLayout& layout, QString* error) = 0;
  // Rows 0 to height - 1, in order. False stops the decode; Error() says why.
  virtual bool Row(const uchar* row) = 0;
  virtual QString Error() const { return {}; }
};

// The rows gathered into a picture of the layout's format (with its two colours for Format_Mono):
// the whole-picture decode. The picture's memory is taken when the first row arrives.
class PictureCollector final : public RowSink {
 public:
  bool Begin(const RowLayout& layout, QString* error) override;
  bool Row(const uchar* row) override;
  QString Error() const override;
  // The picture once every row arrived, else a null picture.
  QImage Picture() const { return next_ == picture_.height() ? picture_ : QImage(); }

 private:
  QImage picture_;
  RowLayout layout_;
  int next_ = 0;
};

// Reduces the rows to width x height as the layer reduces a whole decoded picture for the view:
// bilinear resampling (ResizeBilinear) when neither side shrinks below half, else area averaging
// (ResizeImage with ResizeFlag::Resample), each within a level per channel of the whole-picture
// result. Only a band of source rows and a few rows of the target are held; each band is reduced
// on all cores. The target must be no larger than the source on either side. Gives RGB32, or
// ARGB32 for rows with alpha.
class PictureReducer final : public RowSink {
 public:
  PictureReducer(int width, int height);
  ~PictureReducer() override;
  PictureReducer(const PictureReducer&) = delete;
  PictureReducer& operator=(const PictureReducer&) = delete;
  bool Begin(const RowLayout& layout, QString* error) override;
  bool Row(const uchar* row) override;
  // The reduced picture once every row arrived, else a null picture.
  QImage Picture() const;

 private:
  struct Work;
  int width_, height_;
  std::unique_ptr<Work> w_;
};

// Passes rows on to `next` with their transparent parts painted on white, as a QPainter paints the
// picture on a white picture: rows with alpha become RGB32, others pass as they are.
class RowsOnWhite final : public RowSink {
 public:
  explicit RowsOnWhite(RowSink& next) : next_(next) {}
  bool Begin(const RowLayout& layout, QString* error) override;
  bool Row(const uchar* row) override;
  QString Error() const override { return next_.Error(); }

 private:
  RowSink& next_;
  QImage row_, white_;
};

// Hands a decoded picture to `sink` in the layer's formats, as the decoders normalise their
// pictures: an opaque picture of one bit per pixel and at most two colours stays so, any other is
// widened to RGB32 or ARGB32 a band of rows at a time.
bool FeedPicture(const QImage& picture, RowSink& sink, QString* error);

// The source cells [first, last) of each target cell along an axis of `source` cells reduced to
// `target` (no more than `source`), with the shares of the two partial ones at either end.
struct AreaSpan {
  int first, last;
  double headShare, tailShare;
};
std::vector<AreaSpan> AreaSpans(int source, int target);
inline bool BitAt(const uchar* row, int x) { return (row[x >> 3] >> (7 - (x & 7))) & 1; }
