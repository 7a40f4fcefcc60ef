/*
 * Draws the style's focus frame, clipped to a thin ring, for controls that paint themselves. One
 * application-wide event filter also draws it inside item views that have no entries while they
 * hold the focus, and repaints them as the focus comes and goes.
 */
#include "platform/ui/FocusRect.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

void DrawFocusRect(QPainter& p, const QWidget* control, const QRect& area, bool always) {
  if (!control->hasFocus()) return;
  QStyleOptionFocusRect option;
  option.initFrom(control);
  // With this flag, styles that wait for a keyboard move before showing the frame draw it at once.
  if (always) option.state |= QStyle::State_KeyboardFocusChange;
  option.rect = area.adjusted(1, 1, -1, -1);
  option.backgroundColor = control->palette().color(QPalette::Window);
  // Some styles fill the rectangle with a see-through tint: over a picture that would wash out
  // what the control shows. Only the mark's own ring is painted.
  constexpr int kRing = 2;
  p.save();
  // The clip is option.rect minus the same rectangle shrunk by kRing on each side, so for a 100 by
  // 40 rect only a 2-pixel band remains; an existing clip is intersected, never widened.
  p.setClipRegion(QRegion(option.rect) - QRegion(option.rect.adjusted(kRing, kRing, -kRing, -kRing)),
                  p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  control->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, control);
  p.restore();
}

namespace {

// Paints before the view's own painting, which draws nothing where there are no entries.
class EmptyListFocus : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Paint:
        if (auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
            view && watched == view->viewport() && view->hasFocus() && IsEmpty(view)) {
          QPainter p(view->viewport());
          DrawFocusRect(p, view, view->viewport()->rect());
        }
        break;
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        if (auto* view = qobject_cast<QAbstractItemView*>(watched); view && IsEmpty(view)) view->viewport()->update();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static bool IsEmpty(const QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    return !model || model->rowCount(view->rootIndex()) == 0 || model->columnCount(view->rootIndex()) == 0;
  }
};

}  // namespace

void InstallEmptyListFocus() {
  static bool installed = false;
  // Does nothing before a QCoreApplication exists, and then leaves installed false so a later call
  // still installs the filter.
  if (installed || !QCoreApplication::instance()) return;
  installed = true;
  QCoreApplication::instance()->installEventFilter(new EmptyListFocus(QCoreApplication::instance()));
}
