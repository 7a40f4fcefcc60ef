#pragma once
// Runs a layout routine once after a widget changed its size.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Runs `relayout` once after the watched widget was resized, when the event loop turns (queued: a
// layout that changes the widget's size again is not entered twice). Lives as long as the widget.
class ResizeFollower : public QObject {
 public:
  ResizeFollower(QWidget* watched, std::function<void()> relayout)
      : QObject(watched), relayout_(std::move(relayout)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize && !pending_) {
      pending_ = true;
      QTimer::singleShot(0, this, [this] {
        pending_ = false;
        relayout_();
      });
    }
    return false;
  }

 private:
  std::function<void()> relayout_;
  bool pending_ = false;
};
