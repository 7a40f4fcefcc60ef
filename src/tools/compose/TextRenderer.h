#pragma once
// The text tool's drawing, free of widgets: every preview starts again from the untouched picture
// and draws the text with the view's text properties, so settings never pile up. The view may be
// the dialog's imaging control (text placed in its pixels) or a plain picture (bitmap pixels).

#include <QImage>
#include <QString>
#include <QStringList>

class LeadPicture;

class TextRenderer {
 public:
  enum class Outcome {
    Rendered,         // the view holds the picture with the text
    RotationRefused,  // a turned text of several lines; the view is unchanged
    Failed,           // the text could not be drawn; the view is unchanged, Error() says why
  };

  // The picture every render starts from, and its depth (24 or 32).
  void SetSource(const QImage& picture, int bits) {
    source_ = picture;
    bits_ = bits;
  }
  const QImage& Source() const { return source_; }

  Outcome Render(LeadPicture& view, const QStringList& lines);
  QString Error() const { return error_; }

 private:
  QImage source_;
  int bits_ = 24;
  QString error_;
};
