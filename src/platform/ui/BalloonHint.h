#pragma once
// TBalloonHint: a speech balloon that points at a control and explains it. It stays for the
// visible time, until the user's first key, click or wheel turn in its form, or until cancelled,
// clicked, or its form hides; it follows the control when the form moves or resizes, and turns to
// the other side of the control where the form ends. Its text and sizes take the interface scale of
// its form. It covers no other control of its form where it can help it: from its default side it
// turns to the others, and then lies beside the control instead of above or below it. It is a part
// of its form, drawn over the form's controls, not a window of its own (a screen reader lists no
// window for it). It never lies over a window the user works in: while a modal dialog blocks its
// form, or its form is not the active window, it steps aside and comes back when its form is active
// again (the visible time runs on meanwhile).
//
//   JvBalloonHint1 = new TBalloonHint(this);                 // a form's component
//   JvBalloonHint1->ActivateHint(OkButton, text, 999000);    // points at the button's centre
//   JvBalloonHint1->CancelHint();

#include <QPointer>
#include <QWidget>

class QTimer;

class TBalloonHint : public QWidget {
  Q_OBJECT

 public:
  // Where the balloon lies from the point it points at.
  enum class Position { RightDown, LeftDown, RightUp, LeftUp };

  // The balloon belongs to the form of `owner` and hides with it.
  explicit TBalloonHint(QWidget* owner);

  Position DefaultPosition() const { return position_; }
  void SetDefaultPosition(Position p) { position_ = p; }

  // Shows `text` pointing at the centre of `anchor` for `visibleMs` milliseconds.
  void ActivateHint(QWidget* anchor, const QString& text, int visibleMs, const QString& header = QString());
  void CancelHint();
  // On show, or stepped aside until its form is active again.
  bool Active() const { return isVisible() || suspended_; }
  bool Suspended() const { return suspended_; }
  QString Text() const { return text_; }
  QWidget* Anchor() const { return anchor_; }
  // The side the balloon took at its last placement.
  Position PlacedPosition() const { return placed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Place();
  // The scale of the balloon's form: a framed dialog's own, else the interface's.
  int ScalePercent() const;
  int Scaled(int value) const;
  void Suspend();
  void Resume();
  void Appear();
  void ListenToInput(bool on);
  QPainterPath Outline() const;

  Position position_ = Position::RightDown;
  Position placed_ = Position::RightDown;
  QPointer<QWidget> anchor_;
  QString text_;
  QString header_;
  QRect bubble_;  // the balloon's body in its own pixels (the rest holds the stem)
  QPoint tip_;    // where the stem ends, in its own pixels
  bool beside_ = false;  // beside the control (stem across), not above or below it
  QTimer* timer_ = nullptr;
  bool suspended_ = false;
  bool listening_ = false;  // to the application's input, while on show
};
