#include "platform/ui/PictureGallery.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/ui/PressKeys.h"

namespace {

// The gallery a picture lies in (picture, content, viewport, gallery), else nullptr.
TPictureGallery* GalleryOf(const QObject* object) {
  auto* w = qobject_cast<const QWidget*>(object);
  QWidget* content = w ? w->parentWidget() : nullptr;
  QWidget* viewport = content ? content->parentWidget() : nullptr;
  auto* gallery = viewport ? qobject_cast<TPictureGallery*>(viewport->parentWidget()) : nullptr;
  return gallery && gallery->IndexOf(object) >= 0 ? gallery : nullptr;
}

// One picture of the gallery as a screen reader sees it: an entry of the list.
class PictureInterface : public QAccessibleWidget {
 public:
  explicit PictureInterface(QWidget* picture) : QAccessibleWidget(picture, QAccessible::ListItem) {}

  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Gallery()); }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QRect rect() const override { return Showing() ? QAccessibleWidget::rect() : QRect(); }
  QAccessible::State state() const override {
    QAccessible::State st = QAccessibleWidget::state();
    const TPictureGallery* gallery = Gallery();
    st.invisible = st.offscreen = !Showing();
    st.focusable = st.selectable = true;
    st.focused = gallery && gallery->hasFocus() && gallery->Current() == Index() && !st.invisible;
    // Selected is what the dialog has taken from the gallery, not the entry the keys stand on.
    st.selected = gallery && gallery->Chosen() == Index();
    return st;
  }

  QStringList actionNames() const override {
    if (!Gallery() || !Gallery()->isEnabled() || !widget()->isEnabled()) return {};
    return {pressAction(), setFocusAction()};
  }
  void doAction(const QString& name) override {
    TPictureGallery* gallery = Gallery();
    if (!gallery || !actionNames().contains(name)) return;
    const int k = Index();
    if (name == setFocusAction()) {
      gallery->SetCurrent(k);
      gallery->setFocus(Qt::OtherFocusReason);
    } else if (name == pressAction()) {
      // The pick runs after the action has returned, as a click of the mouse would.
      QTimer::singleShot(0, gallery, [gallery, k] { gallery->Pick(k); });
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  TPictureGallery* Gallery() const { return GalleryOf(object()); }
  int Index() const {
    const TPictureGallery* gallery = Gallery();
    return gallery ? gallery->IndexOf(object()) : -1;
  }
  bool Showing() const {
    const TPictureGallery* gallery = Gallery();
    return gallery && gallery->InView(Index());
  }
};

// The gallery as a screen reader sees it: a list of its pictures.
class GalleryInterface : public QAccessibleWidget {
 public:
  explicit GalleryInterface(TPictureGallery* gallery) : QAccessibleWidget(gallery, QAccessible::List) {}

  QString text(QAccessible::Text t) const override {
    const QString text = QAccessibleWidget::text(t);  // its own name, else its label's
    if (t == QAccessible::Name && text.isEmpty()) return widget()->toolTip().simplified();
    return text;
  }
  // While one of its entries holds the focus, the entry reports it, not the list.
  QAccessible::State state() const override {
    QAccessible::State st = QAccessibleWidget::state();
    if (focusChild()) st.focused = false;
    return st;
  }
  int childCount() const override { return Gallery()->Count(); }
  QAccessibleInterface* child(int index) const override {
    QWidget* picture = Gallery()->Item(index);
    return picture ? QAccessible::queryAccessibleInterface(picture) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child ? Gallery()->IndexOf(child->object()) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int k = 0; k < Gallery()->Count(); ++k) {
      QAccessibleInterface* c = child(k);
      if (c && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    const TPictureGallery* gallery = Gallery();
    return gallery->hasFocus() ? child(gallery->Current()) : nullptr;
  }

 private:
  TPictureGallery* Gallery() const { return static_cast<TPictureGallery*>(object()); }
};

QAccessibleInterface* GalleryFactory(const QString&, QObject* object) {
  if (auto* gallery = qobject_cast<TPictureGallery*>(object)) return new GalleryInterface(gallery);
  if (auto* picture = qobject_cast<QWidget*>(object); picture && GalleryOf(picture)) return new PictureInterface(picture);
  return nullptr;
}

int Middle(const QRect& r) { return r.left() + r.width() / 2; }

}  // namespace

TPictureGallery::TPictureGallery(QWidget* parent) : QScrollArea(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(GalleryFactory);
    return true;
  }();
  (void)installed;
  setFocusPolicy(Qt::StrongFocus);
}

int TPictureGallery::IndexOf(const QObject* item) const {
  for (int k = 0; k < items_.size(); ++k)
    if (items_[k] == item) return k;
  return -1;
}

void TPictureGallery::SetItems(const QList<QWidget*>& items) {
  for (const QPointer<QWidget>& old : std::as_const(items_))
    if (old) old->removeEventFilter(this);
  items_.clear();
  for (QWidget* item : items) {
    items_ << item;
    item->installEventFilter(this);
    // A picture's interface made before it joined the gallery (naming it makes one) is made anew
    // as an entry.
    if (QAccessibleInterface* before = QAccessible::queryAccessibleInterface(item);
        before && before->role() != QAccessible::ListItem)
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
  }
  if (!marker_ || marker_->parentWidget() != widget()) {
    marker_ = new QFrame(widget());
    marker_->setObjectName(QStringLiteral("CurrentFrame"));
    marker_->setFrameStyle(QFrame::Box | QFrame::Plain);
    marker_->setLineWidth(3);
    marker_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QPalette colours = marker_->palette();
  colours.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
  marker_->setPalette(colours);
  marker_->hide();
  current_ = items_.isEmpty() ? -1 : 0;
  chosen_ = -1;
  ShowCurrent();
}

void TPictureGallery::SetChosen(int k) {
  const int chosen = Item(k) ? k : -1;
  if (chosen == chosen_) return;
  QWidget* before = Item(chosen_);
  chosen_ = chosen;
  if (!QAccessible::isActive()) return;
  if (before) {
    QAccessibleEvent event(before, QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&event);
  }
  if (QWidget* item = Item(chosen_)) {
    QAccessibleEvent event(item, QAccessible::SelectionAdd);
    QAccessible::updateAccessibility(&event);
  }
}

bool TPictureGallery::InView(int k) const {
  const QWidget* item = Item(k);
  if (!item || !isVisible() || item->isHidden()) return false;
  const QRect r(item->mapTo(viewport(), QPoint(0, 0)), item->size());
  return viewport()->rect().intersects(r);
}

void TPictureGallery::SetCurrent(int k) {
  if (!Item(k) || k == current_) return;
  current_ = k;
  ShowCurrent();
  TellCurrent();
}

void TPictureGallery::Pick(int k) {
  QWidget* item = Item(k);
  if (!item) return;
  SetCurrent(k);
  if (item->isEnabled()) emit Picked(k);
}

void TPictureGallery::ShowCurrent() {
  if (!marker_) return;
  QWidget* item = Item(current_);
  const bool shown = hasFocus() && item;
  if (shown) {
    // A ring round the picture: the frame lies just below it, so the picture shows whole.
    marker_->setGeometry(item->geometry().adjusted(-4, -4, 4, 4));
    marker_->stackUnder(item);
    ensureWidgetVisible(item, 0, 6);
  }
  marker_->setVisible(shown);
}

void TPictureGallery::TellCurrent() {
  if (!hasFocus() || !QAccessible::isActive()) return;
  if (QWidget* item = Item(current_)) {
    QAccessibleEvent event(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
  }
}

int TPictureGallery::RowStep(int k, int direction) const {
  const QRect from = Item(k)->geometry();
  int best = k, bestRow = INT_MAX, bestColumn = INT_MAX;
  for (int i = 0; i < Count(); ++i) {
    const QRect r = Item(i)->geometry();
    const int row = direction > 0 ? r.top() - from.bottom() : from.top() - r.bottom();
    if (row <= 0) continue;  // on the same row, or on the other side
    const int column = std::abs(Middle(r) - Middle(from));
    if (row < bestRow || (row == bestRow && column < bestColumn)) {
      best = i;
      bestRow = row;
      bestColumn = column;
    }
  }
  return best;
}

bool TPictureGallery::event(QEvent* e) {
  // Return is the dialog's OK key elsewhere; on the gallery it picks the current picture.
  if (e->type() == QEvent::ShortcutOverride && Count() > 0 && IsPressKey(static_cast<QKeyEvent*>(e))) {
    e->accept();
    return true;
  }
  return QScrollArea::event(e);
}

void TPictureGallery::keyPressEvent(QKeyEvent* e) {
  const int n = Count();
  if (n == 0 || current_ < 0 || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QScrollArea::keyPressEvent(e);
    return;
  }
  if (IsPressKey(e)) {
    if (!e->isAutoRepeat()) Pick(current_);
    e->accept();
    return;
  }
  int k = current_;
  switch (e->key()) {
    case Qt::Key_Left: k = std::max(0, k - 1); break;
    case Qt::Key_Right: k = std::min(n - 1, k + 1); break;
    case Qt::Key_Up: k = RowStep(k, -1); break;
    case Qt::Key_Down: k = RowStep(k, 1); break;
    case Qt::Key_Home: k = 0; break;
    case Qt::Key_End: k = n - 1; break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      // Rows until the next one would lie a whole view away.
      const int direction = e->key() == Qt::Key_PageDown ? 1 : -1;
      const int top = Item(k)->geometry().top();
      for (int next = RowStep(k, direction); next != k; next = RowStep(k, direction)) {
        if (std::abs(Item(next)->geometry().top() - top) >= viewport()->height()) break;
        k = next;
      }
      if (k == current_) k = RowStep(k, direction);
      break;
    }
    default: QScrollArea::keyPressEvent(e); return;
  }
  SetCurrent(k);
  e->accept();
}

void TPictureGallery::focusInEvent(QFocusEvent* e) {
  QScrollArea::focusInEvent(e);
  if (current_ < 0 && Count() > 0) current_ = 0;
  ShowCurrent();
  // After the tool kit has told that the gallery took the focus, the picture that has it.
  QTimer::singleShot(0, this, [this] { TellCurrent(); });
}

void TPictureGallery::focusOutEvent(QFocusEvent* e) {
  QScrollArea::focusOutEvent(e);
  ShowCurrent();
}

bool TPictureGallery::eventFilter(QObject* watched, QEvent* e) {
  // A click on a picture makes it the current one; what the click does is the dialog's.
  if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    const int k = IndexOf(watched);
    if (k >= 0) SetCurrent(k);
  }
  return QScrollArea::eventFilter(watched, e);
}
