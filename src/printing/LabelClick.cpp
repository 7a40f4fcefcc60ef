/*
 * Makes a label clickable: OnLabelClick sets a pointing-hand cursor and installs a filter, owned
 * by the label, that runs the handler on each left-button release.
 */
#include "printing/LabelClick.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

class LabelClickFilter : public QObject {
 public:
  LabelClickFilter(QLabel* label, std::function<void()> handler)
      : QObject(label), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      handler_();
      // The release is consumed, so the label itself never sees it.
      return true;
    }
    return false;
  }

 private:
  std::function<void()> handler_;
};

}  // namespace

void OnLabelClick(QLabel* label, std::function<void()> handler) {
  label->setCursor(Qt::PointingHandCursor);
  label->installEventFilter(new LabelClickFilter(label, std::move(handler)));
}
