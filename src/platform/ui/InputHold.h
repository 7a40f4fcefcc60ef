#pragma once
// Holds back the user's input to one window while work runs there and processes pending events:
// the held events meant for the window or its widgets are dropped before any of them sees one;
// painting, timers and other windows (a message opened meanwhile) go on. The hold lasts from its
// construction to its end.

#include <QList>
#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

class InputHold : public QObject {
 public:
  enum class Kind {
    // Presses, double clicks, key presses, shortcut overrides and wheel turns are taken, so no
    // button, field or shortcut of the window acts on them. Releases pass, so nothing stays
    // held, and a button whose press was dropped does not click on its release.
    Presses,
    // Clicks and keys both ways, shortcuts, wheel turns and closing are refused: a close of the
    // window does not happen.
    Everything,
  };

  // `parent` owns the hold when it is made on the heap (it ends with its owner at the latest).
  InputHold(QWidget* window, Kind kind, QObject* parent = nullptr);
  ~InputHold() override;

  // A control that keeps its input while the hold lasts (the Cancel the work offers), with
  // whatever lies inside it.
  void KeepUsable(QWidget* control);
  // A key that still reaches the window when pressed without modifiers (Esc for its Cancel).
  void KeepKey(int key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Kept(const QWidget* target, const QEvent* event) const;

  QPointer<QWidget> window_;
  Kind kind_;
  QList<QPointer<QWidget>> usable_;
  QList<int> keys_;
};
