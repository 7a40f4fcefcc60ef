#pragma once
// TImagenew: the picture control of the forms (a picture shown as it is, centred, or stretched)
// with a click event and two extra events for the mouse entering and leaving it. A picture that
// stands for a choice (SetPressable) is a button for the keyboard and for screen readers too.

#include <QImage>
#include <QLabel>
#include <QPixmap>

class TImagenew : public QLabel {
  Q_OBJECT

 public:
  explicit TImagenew(QWidget* parent = nullptr);

  // Shows a picture; a null picture clears the control.
  void SetPicture(const QPixmap& picture);
  // Loads a picture file; false (and the control unchanged) when it cannot be read.
  bool LoadPicture(const QString& path);
  const QPixmap& Picture() const { return picture_; }

  // Stretch: the picture fills the control; Proportional keeps its aspect while doing so;
  // Center: an unstretched picture sits in the middle instead of the top-left corner.
  void SetStretch(bool on);
  void SetProportional(bool on);
  void SetCenter(bool on);

  // A picture that is pressed like a button: it takes the focus by Tab and by a click and shows
  // it, Space and Return press it (Click), and screen readers see a button, named by its
  // accessible name or the label it is the buddy of, whose press action clicks it.
  void SetPressable(bool on);
  bool Pressable() const { return pressable_; }

 signals:
  void Click();
  void MouseEnter();
  void MouseLeave();

 protected:
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QPixmap picture_;
  bool stretch_ = false;
  bool proportional_ = false;
  bool center_ = false;
  bool pressable_ = false;
};
