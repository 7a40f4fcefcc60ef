#pragma once
// The gallery of mask thumbnails: a white scroll box with one raised 88 x 88 bevel per mask and,
// inside it, the 78 x 78 thumbnail named "IMAGE_" + k (k from 1) with the hand cursor, three to
// a row. A click on a thumbnail reports its number; the mouse wheel scrolls one step per turn.
// The picture-with-mask dialog and the masks dialog show it.

#include <QScrollArea>
#include <QString>
#include <QStringList>

// The thumbnails of a masks folder ("*.jpg" files whose name contains "-thumb.jpg"), sorted by
// name without regard to case.
QStringList CollectMaskThumbs(const QString& masksFolder);
// The mask a thumbnail stands for: "-thumb.jpg" replaced by ".jpg".
QString MaskFileOfThumb(const QString& thumbFile);

class TMaskThumbGrid : public QScrollArea {
  Q_OBJECT

 public:
  static constexpr int kBevel = 88;
  static constexpr int kImage = 78;
  static constexpr int kPitch = 90;
  static constexpr int kPerRow = 3;

  explicit TMaskThumbGrid(QWidget* parent = nullptr);

  // Builds the grid from the thumbnail files (replacing an earlier one).
  void SetThumbnails(const QStringList& thumbFiles);
  const QStringList& Thumbnails() const { return thumbs_; }
  int Count() const { return int(thumbs_.size()); }
  // One vertical scroll step: up for a positive wheel delta, down otherwise.
  void ScrollOneStep(int wheelDelta);

 signals:
  // Thumbnail k (from 1) was clicked.
  void ThumbClicked(int k);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  QStringList thumbs_;
};
