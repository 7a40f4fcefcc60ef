#include "platform/ui/ScrolledPanel.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QScrollArea>
#include <QWheelEvent>

namespace {

// Whether `w` lies on `panel` itself, not in a window or a scrolled view of its own (a list's
// pop-up, its scroll bars).
bool OnThePanel(const QWidget* w, const QWidget* panel) {
  if (w->window() != panel->window()) return false;
  for (const QWidget* up = w->parentWidget(); up && up != panel; up = up->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(up)) return false;
  return true;
}

// Watches the panel's controls: the wheel over a value control without the focus goes to the
// panel's view; a control focused by the keys is scrolled to.
class ScrolledPanel : public QObject {
 public:
  explicit ScrolledPanel(QScrollArea* area) : QObject(area), area_(area) {}

  void Watch(QWidget* control, bool valueControl) {
    control->installEventFilter(this);
    if (valueControl) valueControls_.append(control);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* control = static_cast<QWidget*>(watched);
    if (e->type() == QEvent::FocusIn) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
      if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        area_->ensureWidgetVisible(control);
      return false;
    }
    if (e->type() != QEvent::Wheel || control->hasFocus() || !valueControls_.contains(control)) return false;
    // The panel's view scrolls as though the pointer lay on the panel itself.
    auto* wheel = static_cast<QWheelEvent*>(e);
    QWidget* view = area_->viewport();
    QWheelEvent forwarded(view->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(), wheel->pixelDelta(),
                          wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                          wheel->inverted(), wheel->source());
    QApplication::sendEvent(view, &forwarded);
    wheel->accept();
    return true;
  }

 private:
  QScrollArea* const area_;
  QList<QWidget*> valueControls_;
};

}  // namespace

void MakeScrolledPanel(QScrollArea* area) {
  QWidget* panel = area->widget();
  if (!panel) return;
  auto* watcher = new ScrolledPanel(area);
  for (QWidget* w : panel->findChildren<QWidget*>()) {
    if (!OnThePanel(w, panel)) continue;
    auto* list = qobject_cast<QComboBox*>(w);
    // A list takes the focus by the wheel; here the focus comes by click and keys only.
    if (list && list->focusPolicy() == Qt::WheelFocus) list->setFocusPolicy(Qt::StrongFocus);
    const bool valueControl = list || qobject_cast<QAbstractSlider*>(w);
    if (valueControl || (w->focusPolicy() & Qt::TabFocus)) watcher->Watch(w, valueControl);
  }
}
