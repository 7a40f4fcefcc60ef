#pragma once
// A scrolled gallery of pictures to choose from (the preset effects, the light textures): the
// pictures lie on the gallery's content widget where the dialog places them, and the gallery
// makes them one control for the keys and for screen readers.
//
// By keys the gallery is one stop in the dialog's Tab order: the arrow keys move a frame in the
// highlight colour over the current picture (Left and Right in reading order, Up and Down to the
// nearest picture of the row above or below), Home and End to the first and the last, Page Up and
// Page Down by what the gallery shows at once, scrolling it into view; Space or Return picks it
// as a click does (Return then does not press the dialog's OK). A click on a picture makes it the
// current one too.
// A screen reader sees a list named by the gallery's accessible name, else the label it is the
// buddy of, else its hint; one entry per picture, named by the picture's accessible name, the
// current one focused while the gallery has the focus (the list itself then not), the chosen one
// (SetChosen) selected, pictures out of view not showing, and a press action on each entry that
// picks it.

#include <QList>
#include <QPointer>
#include <QScrollArea>

class QFrame;

class TPictureGallery : public QScrollArea {
  Q_OBJECT

 public:
  explicit TPictureGallery(QWidget* parent = nullptr);

  // The pictures, in reading order, on the content widget (replacing earlier ones); the first
  // becomes the current one.
  void SetItems(const QList<QWidget*>& items);
  int Count() const { return int(items_.size()); }
  // Picture k (from 0), nullptr when there is none.
  QWidget* Item(int k) const { return k >= 0 && k < items_.size() ? items_[k].data() : nullptr; }
  int IndexOf(const QObject* item) const;

  // The picture the keys stand on (-1 with none).
  int Current() const { return current_; }
  void SetCurrent(int k);
  // Picks picture k as a click on it does (Picked); a disabled picture is not picked.
  void Pick(int k);
  // The picture the dialog has taken (the one its OK would use), -1 with none; new items have
  // none. Picking does not choose: the dialog says what a pick came to.
  int Chosen() const { return chosen_; }
  void SetChosen(int k);
  // True while picture k lies in the visible part of the gallery.
  bool InView(int k) const;

 signals:
  // Picture k (from 0) was picked by a key or a screen reader's press action.
  void Picked(int k);

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void ShowCurrent();
  void TellCurrent();
  // The picture one row above (-1) or below (1) `k`, nearest to its middle; k itself when none.
  int RowStep(int k, int direction) const;

  QList<QPointer<QWidget>> items_;
  QPointer<QFrame> marker_;
  int current_ = -1;
  int chosen_ = -1;
};
