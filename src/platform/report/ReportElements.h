#pragma once
// The things a report band holds: text labels, pictures, lines and rectangles, page numbers.
// Positions are in report units relative to the band's top-left corner; an element may reach
// outside its band (a page background behind the whole page), it is drawn where it lies.
// When a band is printed its elements are copied as they stand, so a need-data handler can change
// them freely for the next band.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <memory>

#include "platform/os/TColor.h"

class QPainter;

// Pictures on prepared pages are kept at no more than this resolution of their printed size.
inline constexpr double kPrintPixelsPerInch = 300.0;

enum class TReportAlignment { Left, Right, Center };

class ReportElement {
 public:
  explicit ReportElement(QString name) : Name(std::move(name)) {}
  virtual ~ReportElement() = default;

  QString Name;
  int Left = 0;
  int Top = 0;
  int Width = 100;
  int Height = 17;
  bool Enabled = true;  // a disabled element is not printed

  // The rectangle the element covers when drawn (auto-sizing elements follow their content).
  virtual QRect BoundsRect() const { return QRect(Left, Top, Width, Height); }
  // Draws the element with the band's corner at the painter's origin. `pageNumber` counts from 1.
  virtual void Paint(QPainter& painter, int pageNumber) const = 0;
  virtual std::unique_ptr<ReportElement> Clone() const = 0;
  // The copy a prepared page keeps: by default a plain copy.
  virtual std::unique_ptr<ReportElement> Snapshot() const { return Clone(); }
};

// The font family a report draws for a family name of the layouts ("Arial", "Arial Black",
// "Verdana", "Tahoma", "MS Sans Serif" ...): a shipped family of close widths, with the weight it
// needs (0: the font's own). Other names are kept.
struct TReportFontFace {
  QString family;
  int weight = 0;
};
TReportFontFace ReportFontFace(const QString& family);

// A font in report terms: the family mapped by ReportFontFace, and points turned into report
// units (96 per inch), so the text has the same size and width on every device.
QFont ReportFontForDrawing(const QFont& font);

// A line of text. Transparent labels draw only their text; opaque ones fill their rectangle with
// `Color` first.
class ReportLabel : public ReportElement {
 public:
  explicit ReportLabel(QString name);

  QString Caption;
  QFont Font;
  TColor FontColor = clBlack;
  TColor Color = clWhite;
  bool Transparent = false;
  TReportAlignment Alignment = TReportAlignment::Left;
  // The label is as large as its text: right-aligned labels keep their right edge, centred ones
  // their middle.
  bool AutoSize = false;
  bool WordWrap = false;

  QRect BoundsRect() const override;
  void Paint(QPainter& painter, int pageNumber) const override;
  std::unique_ptr<ReportElement> Clone() const override {
    return std::make_unique<ReportLabel>(*this);
  }

 protected:
  // The text drawn; the page number field puts the number behind its caption.
  virtual QString TextFor(int pageNumber) const { return Caption; }
  QRect BoundsFor(const QString& text) const;
  void PaintText(QPainter& painter, const QString& text) const;
};

// The page number: its caption followed by the number of the page it is printed on.
class ReportPageNumber : public ReportLabel {
 public:
  explicit ReportPageNumber(QString name) : ReportLabel(std::move(name)) { Transparent = true; }

  QRect BoundsRect() const override;
  std::unique_ptr<ReportElement> Clone() const override {
    return std::make_unique<ReportPageNumber>(*this);
  }

 protected:
  QString TextFor(int pageNumber) const override;
};

// A picture. With AutoSize the element takes its picture's size whenever a picture is set, so a
// picture of N pixels prints N report units long.
class ReportImage : public ReportElement {
 public:
  explicit ReportImage(QString name) : ReportElement(std::move(name)) {}

  bool AutoSize = true;
  bool Stretch = false;  // scale the picture to the element (keeping nothing of its ratio)
  bool Center = false;   // centre an unstretched picture in the element

  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& picture);
  // Loads a picture file through the program's codecs (read by content, sizes checked). False,
  // and the picture emptied, when it cannot be read.
  bool LoadFromFile(const QString& path);
  void Clear() { SetPicture(QImage()); }

  void Paint(QPainter& painter, int pageNumber) const override;
  std::unique_ptr<ReportElement> Clone() const override {
    return std::make_unique<ReportImage>(*this);
  }
  // A picture read from a file stays on the page as the file's bytes and is decoded when the
  // page is drawn, so long reports do not hold every picture decoded. A stretched picture with
  // more pixels than it prints at (kPrintPixelsPerInch of its printed size) is kept reduced to
  // that; a picture drawn one pixel to a report unit is kept as it is.
  std::unique_ptr<ReportElement> Snapshot() const override;
  // The pixel size the picture is kept at on a prepared page.
  QSize PrintPixelSize() const;
  // The encoded picture a page keeps (empty when the picture is held decoded).
  const QByteArray& EncodedBytes() const { return fileBytes_; }

 private:
  QImage picture_;
  QByteArray fileBytes_;  // the encoded picture, when it came from a file
};

enum class TReportShapeKind { Rectangle, HorizontalLine, VerticalLine };

// A rectangle, or a line through the middle of the element.
class ReportShape : public ReportElement {
 public:
  explicit ReportShape(QString name) : ReportElement(std::move(name)) {}

  TReportShapeKind Shape = TReportShapeKind::Rectangle;
  int PenWidth = 1;
  TColor PenColor = clBlack;
  TColor BrushColor = clWhite;
  bool BrushClear = false;  // rectangles only: no filling

  void Paint(QPainter& painter, int pageNumber) const override;
  std::unique_ptr<ReportElement> Clone() const override {
    return std::make_unique<ReportShape>(*this);
  }
};
