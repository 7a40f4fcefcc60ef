#pragma once
// ThkColorPicker: while enabled, reports the colour under the mouse pointer on its own timer
// (every 50 ms). The colour is taken from the program's own windows as they are drawn (the
// desktop may not hand out pictures of other programs' windows); outside them the last colour
// stays. A form connects Timer to its handler and reads Color() there.

#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>

#include "platform/os/TColor.h"

class QTimer;

class ThkColorPicker : public QObject {
  Q_OBJECT

 public:
  explicit ThkColorPicker(QObject* parent = nullptr);

  bool Enabled() const;
  void SetEnabled(bool on);
  int Interval() const;

  // The colour last found under the pointer (black until one was found).
  TColor Color() const { return color_; }

  // Where the pointer is, in screen coordinates; tests give their own.
  void SetPointerSource(std::function<QPoint()> source) { pointer_ = std::move(source); }

  // The colour of the program's window drawing at a screen point; nothing outside its windows.
  static std::optional<TColor> ColorAt(const QPoint& globalPos);

  // One tick: looks under the pointer, then reports Timer.
  void Sample();

 signals:
  void Timer();

 private:
  QTimer* timer_ = nullptr;
  std::function<QPoint()> pointer_;
  TColor color_;
};
