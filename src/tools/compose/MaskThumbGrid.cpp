/*
 * Builds a scrolling grid of mask thumbnails and lets the user pick one with the mouse, the
 * keyboard or a screen reader. CollectMaskThumbs gathers the "-thumb.jpg" files, and SetThumbnails
 * lays each out as a raised bevel with a label named "IMAGE_k", numbered from 1. Clicks reach the
 * grid through its event filter on the labels, keys through keyPressEvent, and accessibility
 * actions through the interfaces below; all of these end in SetCurrent or Pick, and Pick emits
 * ThumbClicked. A marker frame shows the current entry only while the grid has the focus.
 */
#include "tools/compose/MaskThumbGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/PressKeys.h"

namespace {

// The grid a thumbnail picture lies in (picture, content, viewport, grid), else nullptr.
TMaskThumbGrid* GridOf(QObject* object) {
  // Only labels named "IMAGE_…" count. The walk goes up three parents because the labels sit on
  // the content widget, which the scroll area keeps inside its viewport.
  auto* image = qobject_cast<QLabel*>(object);
  if (!image || !image->objectName().startsWith(QLatin1String("IMAGE_"))) return nullptr;
  QWidget* content = image->parentWidget();
  QWidget* viewport = content ? content->parentWidget() : nullptr;
  return viewport ? qobject_cast<TMaskThumbGrid*>(viewport->parentWidget()) : nullptr;
}

// The number after the first underscore, so "IMAGE_7" gives 7. Callers pass only labels that
// GridOf has accepted.
int NumberOf(const QObject* image) {
  const QString name = image->objectName();
  return name.mid(name.indexOf(QLatin1Char('_')) + 1).toInt();
}

// One mask of the grid as a screen reader sees it: an entry of the list.
class ThumbInterface : public QAccessibleWidget {
 public:
  explicit ThumbInterface(QLabel* image) : QAccessibleWidget(image, QAccessible::ListItem) {}

  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Grid()); }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }

  // An entry scrolled out of the viewport reports an empty rectangle, so childAt never finds it.
  QRect rect() const override { return Showing() ? QAccessibleWidget::rect() : QRect(); }
  QAccessible::State state() const override {
    QAccessible::State st = QAccessibleWidget::state();
    const TMaskThumbGrid* grid = Grid();
    const int k = NumberOf(object());
    st.invisible = st.offscreen = !Showing();
    st.focusable = st.selectable = true;
    // Focused only for the current entry while the grid itself holds the focus. Selected follows
    // the picked mask, which may differ from the current one.
    st.focused = grid && grid->hasFocus() && grid->Current() == k && !st.invisible;
    st.selected = grid && grid->Picked() == k;
    return st;
  }

  QStringList actionNames() const override {
    // A disabled grid offers no actions; doAction checks again because the grid may be disabled
    // between the two calls.
    if (!Grid() || !Grid()->isEnabled()) return {};
    return {pressAction(), setFocusAction()};
  }
  void doAction(const QString& name) override {
    TMaskThumbGrid* grid = Grid();
    if (!grid || !grid->isEnabled()) return;
    const int k = NumberOf(object());
    if (name == setFocusAction()) {
      // The current entry is set before the focus moves, so focusInEvent places the marker on it.
      grid->SetCurrent(k);
      grid->setFocus(Qt::OtherFocusReason);
    } else if (name == pressAction()) {
      // The pick runs after the action has returned, as a click of the mouse would.
      QTimer::singleShot(0, grid, [grid, k] { grid->Pick(k); });
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  TMaskThumbGrid* Grid() const { return GridOf(object()); }
  bool Showing() const {
    const TMaskThumbGrid* grid = Grid();
    return grid && grid->InView(NumberOf(object()));
  }
};

// The grid as a screen reader sees it: a list of the masks, named by its name or else its hint.
class GridInterface : public QAccessibleWidget {
 public:
  explicit GridInterface(TMaskThumbGrid* grid) : QAccessibleWidget(grid, QAccessible::List) {}

  QString text(QAccessible::Text t) const override {
    // Only the name falls back to the tooltip, with its whitespace collapsed, and only when no
    // accessible name is set.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      const QString hint = widget()->toolTip().simplified();
      if (!hint.isEmpty()) return hint;
    }
    return QAccessibleWidget::text(t);
  }
  // While one of its entries holds the focus, the entry reports it, not the list.
  QAccessible::State state() const override {
    QAccessible::State st = QAccessibleWidget::state();
    if (focusChild()) st.focused = false;
    return st;
  }
  int childCount() const override { return Grid()->Count(); }
  QAccessibleInterface* child(int index) const override {
    // Accessible children count from 0 while thumbnails count from 1, so child i is Image(i + 1)
    // and indexOfChild subtracts 1.
    QLabel* image = Grid()->Image(index + 1);
    return image ? QAccessible::queryAccessibleInterface(image) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child || GridOf(child->object()) != Grid()) return -1;
    return NumberOf(child->object()) - 1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int k = 1; k <= Grid()->Count(); ++k) {
      QAccessibleInterface* c = child(k - 1);
      if (c && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    const TMaskThumbGrid* grid = Grid();
    return grid->hasFocus() ? child(grid->Current() - 1) : nullptr;
  }

 private:
  TMaskThumbGrid* Grid() const { return static_cast<TMaskThumbGrid*>(object()); }
};

QAccessibleInterface* MaskThumbFactory(const QString&, QObject* object) {
  // The grid is matched first. A label gets an entry interface only when it lies in a grid; for
  // any other object, nullptr leaves it to other factories.
  if (auto* grid = qobject_cast<TMaskThumbGrid*>(object)) return new GridInterface(grid);
  if (auto* image = qobject_cast<QLabel*>(object); image && GridOf(image)) return new ThumbInterface(image);
  return nullptr;
}

}  // namespace

QStringList CollectMaskThumbs(const QString& masksFolder) {
  QDir dir(masksFolder);
  // Only .jpg files whose name contains "-thumb.jpg" are kept. They are then sorted without regard
  // to case, so "a-thumb.jpg" comes before "B-thumb.jpg".
  QStringList names = dir.entryList({QStringLiteral("*.jpg")}, QDir::Files);
  names.erase(std::remove_if(names.begin(), names.end(),
                             [](const QString& n) { return !n.contains(QLatin1String("-thumb.jpg"), Qt::CaseInsensitive); }),
              names.end());
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  QStringList paths;
  for (const QString& n : names) paths << dir.filePath(n);
  return paths;
}

QString MaskFileOfThumb(const QString& thumbFile) {
  QString mask = thumbFile;
  // The last "-thumb.jpg" (10 characters) becomes ".jpg", so "Star-thumb.jpg" gives "Star.jpg". A
  // name without it comes back unchanged.
  const int at = mask.lastIndexOf(QLatin1String("-thumb.jpg"), -1, Qt::CaseInsensitive);
  if (at >= 0) mask.replace(at, 10, QStringLiteral(".jpg"));
  return mask;
}

TMaskThumbGrid::TMaskThumbGrid(QWidget* parent) : QScrollArea(parent) {
  // The static initialiser installs the factory once per process, however many grids are built.
  static const bool installed = [] {
    QAccessible::installFactory(MaskThumbFactory);
    return true;
  }();
  (void)installed;
  setObjectName(QStringLiteral("ScrollBox1"));
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The content keeps the size SetThumbnails gives it from the number of rows, so the vertical bar
  // scrolls over all rows.
  setWidgetResizable(false);
  auto* content = new QWidget;
  content->setAutoFillBackground(true);
  QPalette pal = content->palette();
  pal.setColor(QPalette::Window, Qt::white);
  content->setPalette(pal);
  setWidget(content);
  setBackgroundRole(QPalette::Base);
}

void TMaskThumbGrid::SetThumbnails(const QStringList& thumbFiles) {
  thumbs_ = thumbFiles;
  QWidget* content = widget();
  images_.clear();
  bevels_.clear();
  // Deleting every direct child of the content also removes the previous marker, which is made
  // anew below.
  for (QWidget* child : content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
  for (int i = 0; i < thumbs_.size(); ++i) {
    // Thumbnail i, counted from 0, lies in row i div kPerRow and column i mod kPerRow. Its bevel
    // starts at (9 + column × kPitch, 14 + row × kPitch), and the picture sits 5 pixels inside it.
    const int row = i / kPerRow, column = i % kPerRow;
    auto* bevel = new QFrame(content);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel->setLineWidth(2);
    bevel->setGeometry(9 + column * kPitch, row * kPitch + 14, kBevel, kBevel);
    auto* image = new QLabel(content);
    image->setObjectName(QStringLiteral("IMAGE_%1").arg(i + 1));
    // The object name carries the number read by NumberOf and eventFilter. The accessible name is
    // the mask's base name, so "Star-thumb.jpg" gives "Star".
    image->setAccessibleName(QFileInfo(MaskFileOfThumb(thumbs_[i])).completeBaseName());
    image->setGeometry(14 + column * kPitch, row * kPitch + 19, kImage, kImage);
    image->setScaledContents(true);
    image->setCursor(Qt::PointingHandCursor);
    const DecodedImage thumb = LoadImageFile(thumbs_[i]);
    // A thumbnail that fails to load stays an empty label but still counts and can be picked.
    if (thumb.ok()) image->setPixmap(QPixmap::fromImage(thumb.image));
    image->installEventFilter(this);
    bevel->show();
    image->show();
    bevels_ << bevel;
    images_ << image;
  }
  // The current thumbnail's frame, over its bevel, while the grid has the focus.
  marker_ = new QFrame(content);
  marker_->setObjectName(QStringLiteral("CurrentFrame"));
  marker_->setFrameStyle(QFrame::Box | QFrame::Plain);
  marker_->setLineWidth(3);
  QPalette markerColours = marker_->palette();
  markerColours.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
  marker_->setPalette(markerColours);
  marker_->setAttribute(Qt::WA_TransparentForMouseEvents);
  marker_->hide();
  // Rows round up: 9 thumbnails at 4 per row give 3 rows.
  const int rows = (int(thumbs_.size()) + kPerRow - 1) / kPerRow;
  content->resize(9 + kPerRow * kPitch, rows * kPitch + 20);
  verticalScrollBar()->setSingleStep(kPitch / 3);
  // After a reload the first entry is current and none is picked. The marker appears only if the
  // grid has the focus.
  current_ = thumbs_.isEmpty() ? 0 : 1;
  picked_ = 0;
  ShowCurrent();
}

bool TMaskThumbGrid::InView(int k) const {
  const QLabel* image = Image(k);
  // A hidden grid has nothing in view; a label only partly inside the viewport counts as in view.
  if (!image || !isVisible()) return false;
  const QRect r(image->mapTo(viewport(), QPoint(0, 0)), image->size());
  return viewport()->rect().intersects(r);
}

void TMaskThumbGrid::SetCurrent(int k) {
  // An out-of-range or unchanged number does nothing, so no repeated focus event reaches a screen
  // reader.
  if (k < 1 || k > Count() || k == current_) return;
  current_ = k;
  ShowCurrent();
  TellCurrent();
}

void TMaskThumbGrid::SetPicked(int k) {
  // An out-of-range number clears the pick and leaves the current entry alone; a valid pick also
  // becomes current.
  picked_ = k >= 1 && k <= Count() ? k : 0;
  if (picked_) SetCurrent(picked_);
}

void TMaskThumbGrid::Pick(int k) {
  if (k < 1 || k > Count()) return;
  SetCurrent(k);
  // Emitted even for the mask already picked; Pick leaves picked_ as it was.
  emit ThumbClicked(k);
}

void TMaskThumbGrid::ShowCurrent() {
  if (!marker_) return;
  const bool shown = hasFocus() && current_ >= 1 && current_ <= bevels_.size();
  if (shown) {
    QFrame* bevel = bevels_[current_ - 1];
    marker_->setGeometry(bevel->geometry());
    marker_->raise();
    // Scrolls the bevel into view with a vertical margin of 6, so the marker is never cut at an
    // edge.
    ensureWidgetVisible(bevel, 0, 6);
  }
  marker_->setVisible(shown);
}

void TMaskThumbGrid::TellCurrent() {
  // Focus events are sent only while the grid has the focus and an assistive tool is listening.
  if (!hasFocus() || !QAccessible::isActive()) return;
  if (QLabel* image = Image(current_)) {
    QAccessibleEvent event(image, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
  }
}

bool TMaskThumbGrid::event(QEvent* e) {
  // Return is the dialog's OK key elsewhere; on the grid it picks the current mask.
  if (e->type() == QEvent::ShortcutOverride && Count() > 0 && IsPressKey(static_cast<QKeyEvent*>(e))) {
    e->accept();
    return true;
  }
  return QScrollArea::event(e);
}

void TMaskThumbGrid::keyPressEvent(QKeyEvent* e) {
  const int n = Count();
  // With any modifier except the keypad flag, the key goes to the scroll area unchanged.
  if (n == 0 || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QScrollArea::keyPressEvent(e);
    return;
  }
  if (IsPressKey(e)) {
    // Holding the key down picks only once.
    if (!e->isAutoRepeat()) Pick(current_);
    return;
  }
  // A page is the whole rows that fit the viewport, at least one, times kPerRow. A viewport 3.5
  // pitches high at 4 per row moves 12 entries.
  const int page = std::max(1, viewport()->height() / kPitch) * kPerRow;
  int k = current_;
  switch (e->key()) {
    case Qt::Key_Left: k = std::max(1, k - 1); break;
    case Qt::Key_Right: k = std::min(n, k + 1); break;
    // Up and Down stay put when the row above or below has no entry in that column; Left and Right
    // run on across rows.
    case Qt::Key_Up: if (k - kPerRow >= 1) k -= kPerRow; break;
    case Qt::Key_Down: if (k + kPerRow <= n) k += kPerRow; break;
    case Qt::Key_Home: k = 1; break;
    case Qt::Key_End: k = n; break;
    case Qt::Key_PageUp: k = std::max(1, k - page); break;
    case Qt::Key_PageDown: k = std::min(n, k + page); break;
    default: QScrollArea::keyPressEvent(e); return;
  }
  SetCurrent(k);
  e->accept();
}

void TMaskThumbGrid::focusInEvent(QFocusEvent* e) {
  QScrollArea::focusInEvent(e);
  // An unset current entry becomes the picked one, else the first.
  if (current_ == 0 && Count() > 0) current_ = picked_ ? picked_ : 1;
  ShowCurrent();
  // After the tool kit has told that the grid took the focus, the entry that has it.
  QTimer::singleShot(0, this, [this] { TellCurrent(); });
}

void TMaskThumbGrid::focusOutEvent(QFocusEvent* e) {
  QScrollArea::focusOutEvent(e);
  ShowCurrent();
}

void TMaskThumbGrid::ScrollOneStep(int wheelDelta) {
  // Only the sign of the delta counts: every wheel event moves one step of kPitch / 3, up for a
  // positive delta.
  verticalScrollBar()->triggerAction(wheelDelta > 0 ? QAbstractSlider::SliderSingleStepSub
                                                    : QAbstractSlider::SliderSingleStepAdd);
}

bool TMaskThumbGrid::eventFilter(QObject* watched, QEvent* e) {
  // A left-button release on a thumbnail picks it and is consumed. Wheel events over the labels
  // are consumed too, so they scroll by the same step as wheelEvent.
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    const QString name = watched->objectName();
    if (name.startsWith(QLatin1String("IMAGE_"))) {
      bool ok = false;
      const int k = name.mid(name.indexOf('_') + 1).toInt(&ok);
      if (ok) Pick(k);
      return true;
    }
  }
  if (e->type() == QEvent::Wheel) {
    ScrollOneStep(static_cast<QWheelEvent*>(e)->angleDelta().y());
    return true;
  }
  return QScrollArea::eventFilter(watched, e);
}

void TMaskThumbGrid::wheelEvent(QWheelEvent* e) {
  ScrollOneStep(e->angleDelta().y());
  e->accept();
}
