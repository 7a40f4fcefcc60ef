#pragma once
// The picture model of the imaging control: one bitmap with what its last load reported, a region
// (8-bit mask) and a floater, and the control's operations with their argument units (hundredths
// of a degree, quality factors, format codes). Every operation returns a status: 1 (SUCCESS) or a
// negative LeadStatus value, with LastError() telling why.
//
// TLEADImage (the widget) derives from this class; hidden controls and tests use it directly.

#include "platform/imaging/FrameShape.h"
#include "platform/imaging/ImageFilters.h"
#include "platform/imaging/ImageTypes.h"
#include "platform/imaging/PictureMetadata.h"
#include "platform/os/Result.h"
#include "platform/os/TColor.h"
#include "platform/os/TextFiles.h"

#include <QImage>
#include <QPointF>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <functional>

// A region taken out of a picture and set again later (also on another picture).
struct LeadRegionHandle {
  QImage mask;  // Format_Grayscale8; null for "no region"
  bool IsNull() const { return mask.isNull(); }
};

struct DecodedImage;

// The text properties DrawText draws with. The rectangle, the shadow depths and the font size are
// in the view's pixels (points at 96 per inch for the size); DrawText maps them onto the bitmap
// through the view, so text drawn while the view shows the picture reduced lands in the full-size
// bitmap as it looks on the screen.
struct LeadTextFont {
  QString Name = QStringLiteral("Arial");
  int Size = 12;  // points
  TColor Color = TColor(0x000000);
};
struct LeadTextProperties {
  LeadTextFont TextFont;
  int TextStyle = 0;       // TextDrawing.h
  int TextAngle = 0;       // tenths of a degree, counter-clockwise
  int TextAlign = 4;       // 4 centred both ways, 0 left-top, 6 right-top
  TColor TextHiliteColor = TColor(0xFFFFFF);
  TColor ShadowColor = TColor(0x000000);
  int ShadowXDepth = 0;
  int ShadowYDepth = 0;
  int TextLeft = 0;
  int TextTop = 0;
  int TextWidth = 0;
  int TextHeight = 0;
};

class LeadPicture {
 public:
  LeadPicture() = default;
  virtual ~LeadPicture() = default;
  LeadPicture(const LeadPicture&) = default;
  LeadPicture& operator=(const LeadPicture&) = default;

  // --- the bitmap ---
  // RGB32 or ARGB32; a loaded two-colour picture of one bit per pixel stays Format_Mono until an
  // operation changes it.
  const QImage& Bitmap() const { return bitmap_; }
  // Assigns a copy of another picture (pixels are shared until one side changes). bits 0 takes
  // 32 for pictures with alpha, else 24.
  void SetBitmap(const QImage& image, int bits = 0);
  // Copies the bitmap, its bits and load information from another control.
  void AssignBitmap(const LeadPicture& other);
  int CreateBitmap(int width, int height, int bits, TColor fill = TColor(0xFFFFFF));
  // Changes the bitmap's pixels in place (RGB32 or ARGB32; copied first only while another
  // picture shares them), then reports the change as SetBitmap does.
  void EditBitmap(const std::function<void(QImage&)>& edit);
  void FreeBitmap();
  bool HasBitmap() const { return !bitmap_.isNull(); }
  int BitmapWidth() const { return bitmap_.width(); }
  int BitmapHeight() const { return bitmap_.height(); }
  int BitmapBits() const { return bits_; }

  // What the last load reported (format code, bits and compression of the file).
  const ImageFileInfo& LoadInfo() const { return info_; }
  int InfoFormat() const { return info_.formatCode; }
  int InfoBits() const { return info_.bitsPerPixel; }
  QString InfoCompress() const { return info_.compression; }
  // The camera data (EXIF block, resolution) of the JPEG file last loaded; a JPEG save writes it
  // back. Loading another file replaces it; a bitmap assigned from a picture without camera data
  // (a tool's result) keeps it, since the result is still this photograph.
  const PictureMetadata& Metadata() const { return metadata_; }
  void SetMetadata(const PictureMetadata& metadata) { metadata_ = metadata; }

  QString LastError() const { return lastError_; }
  // The last failure as a reason id and the words of LastError(); Reason::None after a success.
  Failure LastFailure() const { return Failure{lastReason_, lastError_}; }

  // --- files ---
  // bits 0 keeps the file's depth; 24 or 32 convert; 8 makes grey. Only the first page is read.
  int Load(const QString& file, int bits = 0, int page = 1, int pages = -1);
  // Loads reduced (or enlarged) to exactly width x height.
  int LoadResize(const QString& file, int width, int height, int bits = 0, int page = 1);
  // format: 23 JPEG 4:2:2, 17 TIFF LZW, 2 GIF, 6 BMP, 75 PNG. The quality factor matters for JPEG.
  // WriteMode::Session for files of the session's work folder (see TextFiles.h).
  int Save(const QString& file, int format, int bits, int qualityFactor, int pageMode = 0,
           WriteMode mode = WriteMode::Durable) const;

  // --- geometry ---
  int Size(int width, int height, int flags);
  // Hundredths of a degree, positive clockwise; flags 1 enlarges the canvas to hold the picture.
  int Rotate(int angle, int flags, TColor fill = TColor(0xFFFFFF));
  int Flip();
  int Reverse();
  int Fill(TColor color);

  // --- filters (inside the region when there is one) ---
  int GrayScale(int bits = 8);
  int BalanceColors(const BalanceRecord& red, const BalanceRecord& green, const BalanceRecord& blue);
  int Sharpen(int amount);
  int GaussianFilter(int radius);
  int Posterize(int levels);
  int Oilify(int size);
  int Median(int size);
  int Emboss(int direction, int depth);
  // filter 259 is the all-directions edge filter, the one the program uses.
  int EdgeDetector(int threshold, int filter = 259);
  // flags 0 tiles the texture, 1 stretches it over the picture.
  int Underlay(const QImage& texture, int flags);
  int RemoveRedeye(TColor color, int threshold, int lightness);
  // Draws a shape over the whole picture; only the frame shape (kFrameShapeCode) exists.
  int DrawShape(int shapeCode, const TFrameShapeSettings& settings);

  // --- region ---
  int SetRgnRect(int left, int top, int width, int height, int combineMode);
  int SetRgnEllipse(int left, int top, int width, int height, int combineMode);
  int SetRgnRoundRect(int left, int top, int width, int height, int ellipseWidth, int ellipseHeight,
                      int combineMode);
  int SetRgnPolygon(const QPolygon& points, int combineMode);
  int SetRgnHandle(const LeadRegionHandle& handle, int dx, int dy, int combineMode);
  LeadRegionHandle GetRgnHandle() const { return {region_}; }
  void FreeRgn();
  // True when some pixel of the bitmap is marked.
  bool HasRgn() const { return !regionBounds_.isEmpty(); }
  QRect RgnBounds() const { return regionBounds_; }
  int RgnLeft() const { return regionBounds_.left(); }
  int RgnTop() const { return regionBounds_.top(); }
  int RgnWidth() const { return regionBounds_.width(); }
  int RgnHeight() const { return regionBounds_.height(); }
  const QImage& RegionMask() const { return region_; }

  // --- floater: a picture floating over the bitmap, shown at its destination rectangle ---
  // The destination and clip rectangles are in the view's pixels (control coordinates), like the
  // view's destination rectangle; without a view they equal bitmap pixels.
  bool HasFloater() const { return !floater_.isNull(); }
  const QImage& Floater() const { return floater_; }
  // The region's part of the bitmap becomes the floater (outside the region transparent); its
  // destination is where the view currently shows the region.
  int CreateFloaterFromRegion();
  // Without a destination yet, the floater is placed where the view shows the bitmap's top-left
  // corner, at the view's scale.
  void SetFloater(const QImage& floater);
  void RemoveFloater();
  QRect FloaterDstRect() const { return floaterDst_; }
  void SetFloaterDstRect(const QRect& r);
  QRect FloaterClipRect() const { return floaterClip_; }
  void SetFloaterClipRect(const QRect& r);
  bool AutoFloater() const { return autoFloater_; }
  void SetAutoFloater(bool on) { autoFloater_ = on; }
  // Draws `source` (from srcLeft, srcTop) into the bitmap rectangle. Operation flags $320 (800)
  // copy the source over the bitmap, blending by the source's alpha.
  int Combine(int left, int top, int width, int height, const QImage& source, int srcLeft, int srcTop, int flags);

  // --- text ---
  LeadTextProperties& TextProperties() { return text_; }
  const LeadTextProperties& TextProperties() const { return text_; }
  // Draws `text` (lines separated by CR LF) with the text properties into the bitmap.
  int DrawText(const QString& text);

  // Progress of long operations in percent.
  std::function<void(int)> OnStatus;

 protected:
  // Hooks for the view: the bitmap or the region changed.
  virtual void BitmapChanged() {}
  virtual void RegionChanged() {}
  // Where a rectangle of bitmap pixels appears in the view's pixels (the identity without a view).
  virtual QRect BitmapRectToView(const QRect& r) const { return r; }
  // Where a point of the view's pixels lies on the bitmap (the identity without a view).
  virtual QPointF ViewToBitmap(const QPointF& p) const { return p; }

 private:
  // Flip (top and bottom exchanged) or reverse (left and right), the marked region with it.
  int Mirror(bool leftRight);
  // A decoded file becomes the bitmap at the asked depth (0 keeps the file's); its facts are kept.
  int TakeDecoded(const DecodedImage& d, int bits);
  // Records a failure; its reason follows from the status unless it is given.
  int Fail(int status, const QString& text, Reason reason = Reason::None) const;
  int Succeed() const;
  // Success after a load; LastError() says so when the file ended early.
  int SucceedKeepingTruncation(const ImageFileInfo& info) const;
  int ApplyFilter(const std::function<QImage(const QImage&)>& filter, int margin);
  // A one-bit bitmap becomes RGB32 before it is changed in place.
  void PromoteBitmap();
  int SetShape(const QImage& shape, int combineMode);
  void ReplaceBitmap(const QImage& image, int bits);
  void Progress(int percent) const;

  QImage bitmap_;
  int bits_ = 0;
  ImageFileInfo info_;
  PictureMetadata metadata_;
  QImage region_;
  QRect regionBounds_;
  QImage floater_;
  QRect floaterDst_;
  QRect floaterClip_;
  bool autoFloater_ = false;
  LeadTextProperties text_;
  mutable QString lastError_;
  mutable Reason lastReason_ = Reason::None;
};
