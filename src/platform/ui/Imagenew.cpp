#include "platform/ui/Imagenew.h"

#include <QMouseEvent>
#include <QPainter>

TImagenew::TImagenew(QWidget* parent) : QLabel(parent) {}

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
    return;
  }
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QSize size = picture_.size();
  if (stretch_) size = proportional_ ? picture_.size().scaled(this->size(), Qt::KeepAspectRatio) : this->size();
  QPoint at(0, 0);
  if (center_ || (stretch_ && proportional_))
    at = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
  p.drawPixmap(QRect(at, size), picture_);
}
