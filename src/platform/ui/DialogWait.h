#pragma once
// A dialog that waits for work it started (a picture it prepares, a page it opens): the wait
// cursor shows over it, and it takes no click, key or wheel turn but those of its cancel button
// (TFrameDialog::SetCancelButton) and Esc, which act at once; its title bar closes it too. The
// wait lasts from the construction to the end of the object.

#include <QCursor>
#include <QObject>
#include <QPointer>

class QWidget;

class DialogWait : public QObject {
 public:
  // `parent` owns the wait when it is made on the heap (it ends with its owner at the latest).
  explicit DialogWait(QWidget* dialog, QObject* parent = nullptr);
  ~DialogWait() override;

 private:
  QPointer<QWidget> dialog_;
  bool ownCursor_ = false;  // the dialog had a cursor of its own
  QCursor cursor_;
};
