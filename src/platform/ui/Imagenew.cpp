#include "platform/ui/Imagenew.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "platform/ui/PressKeys.h"

namespace {

// A pressable picture as a screen reader sees it: a button whose press action clicks it. The
// click runs after the action has returned, as a click of the mouse would.
class PressablePictureInterface : public QAccessibleWidget {
 public:
  explicit PressablePictureInterface(TImagenew* picture) : QAccessibleWidget(picture, QAccessible::Button) {}

  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << pressAction();
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name != pressAction()) {
      QAccessibleWidget::doAction(name);
      return;
    }
    auto* picture = static_cast<TImagenew*>(object());
    if (picture->isEnabled()) QTimer::singleShot(0, picture, [picture] { emit picture->Click(); });
  }
};

QAccessibleInterface* PressablePictureFactory(const QString&, QObject* object) {
  auto* picture = qobject_cast<TImagenew*>(object);
  return picture && picture->Pressable() ? new PressablePictureInterface(picture) : nullptr;
}

}  // namespace

TImagenew::TImagenew(QWidget* parent) : QLabel(parent) {}

void TImagenew::SetPressable(bool on) {
  static const bool installed = [] {
    QAccessible::installFactory(PressablePictureFactory);
    return true;
  }();
  (void)installed;
  if (pressable_ == on) return;
  // A screen reader's view of the picture made before is dropped; the next one is of its new kind.
  if (QAccessible::isActive()) {
    if (QAccessibleInterface* before = QAccessible::queryAccessibleInterface(this))
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
  }
  pressable_ = on;
  setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
  update();
}

bool TImagenew::event(QEvent* e) {
  // Return is the dialog's OK key elsewhere; on a pressable picture it presses the picture.
  if (pressable_ && e->type() == QEvent::ShortcutOverride && IsPressKey(static_cast<QKeyEvent*>(e))) {
    e->accept();
    return true;
  }
  if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) update();
  return QLabel::event(e);
}

void TImagenew::keyPressEvent(QKeyEvent* e) {
  if (pressable_ && IsPressKey(e) && !e->isAutoRepeat()) {
    e->accept();
    emit Click();
    return;
  }
  QLabel::keyPressEvent(e);
}

void TImagenew::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

bool TImagenew::LoadPicture(const QString& path) {
  QPixmap p;
  if (path.isEmpty() || !p.load(path)) return false;
  SetPicture(p);
  return true;
}

void TImagenew::SetStretch(bool on) { stretch_ = on; update(); }
void TImagenew::SetProportional(bool on) { proportional_ = on; update(); }
void TImagenew::SetCenter(bool on) { center_ = on; update(); }

void TImagenew::enterEvent(QEnterEvent* e) {
  QLabel::enterEvent(e);
  emit MouseEnter();
}

void TImagenew::leaveEvent(QEvent* e) {
  QLabel::leaveEvent(e);
  emit MouseLeave();
}

void TImagenew::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

void TImagenew::paintEvent(QPaintEvent* e) {
  if (picture_.isNull()) {
    QLabel::paintEvent(e);
  } else {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize size = picture_.size();
    if (stretch_) size = proportional_ ? picture_.size().scaled(this->size(), Qt::KeepAspectRatio) : this->size();
    QPoint at(0, 0);
    if (center_ || (stretch_ && proportional_))
      at = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
    p.drawPixmap(QRect(at, size), picture_);
  }
  if (pressable_ && hasFocus()) {
    // The focus as a frame in the highlight colour: a picture has no caption to underline.
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(1, 1, -2, -2));
  }
}
