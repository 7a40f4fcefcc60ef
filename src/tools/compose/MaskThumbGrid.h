#pragma once
// The gallery of mask thumbnails: a white scroll box with one raised 88 x 88 bevel per mask and,
// inside it, the 78 x 78 thumbnail named "IMAGE_" + k (k from 1) with the hand cursor, three to
// a row. A click on a thumbnail reports its number; the mouse wheel scrolls one step per turn.
// The picture-with-mask dialog and the masks dialog show it.
//
// By keys the grid is one control in the dialog's Tab order: the arrow keys (and Home, End, Page
// Up, Page Down) move a frame in the highlight colour over the current thumbnail, scrolling it into
// view, and Space or Return picks it as a click does (Return then does not press the dialog's OK).
// A screen reader sees a list named by the grid's accessible name or its hint, one entry per mask
// named by the mask's file name, the current one focused, the picked one selected, thumbnails out
// of view not showing, and a press action on each entry that picks it.

#include <QList>
#include <QScrollArea>
#include <QString>
#include <QStringList>

class QFrame;
class QLabel;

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

  // The thumbnail the keys stand on (k from 1; 0 with none) and the one the dialog has taken.
  int Current() const { return current_; }
  void SetCurrent(int k);
  int Picked() const { return picked_; }
  // The dialog took thumbnail k (0: none); it becomes the current one too.
  void SetPicked(int k);
  // Picks thumbnail k as a click on it does (ThumbClicked).
  void Pick(int k);
  // The thumbnail picture k (from 1), nullptr when there is none.
  QLabel* Image(int k) const { return k >= 1 && k <= images_.size() ? images_[k - 1] : nullptr; }
  // True while thumbnail k lies in the visible part of the grid.
  bool InView(int k) const;

 signals:
  // Thumbnail k (from 1) was clicked or picked by a key.
  void ThumbClicked(int k);

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void ShowCurrent();
  void TellCurrent();

  QStringList thumbs_;
  QList<QLabel*> images_;
  QList<QFrame*> bevels_;
  QFrame* marker_ = nullptr;
  int current_ = 0;
  int picked_ = 0;
};
