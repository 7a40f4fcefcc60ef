#include "platform/ui/BalloonHint.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int kMaxTextWidth = 320;
constexpr int kMargin = 10;
constexpr int kStem = 16;        // height of the stem between the balloon and the point
constexpr int kStemOffset = 24;  // where the stem meets the balloon, from its near end
constexpr int kRadius = 8;
}  // namespace

TBalloonHint::TBalloonHint(QWidget* owner) : QWidget(owner ? owner->window() : nullptr) {
  // Without a form it can only be a window: one that takes no focus and is listed as a tool tip.
  if (!owner) setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  hide();  // not shown with its form, only when it is activated
  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &TBalloonHint::CancelHint);
  if (owner) owner->window()->installEventFilter(this);
}

void TBalloonHint::ActivateHint(QWidget* anchor, const QString& text, int visibleMs, const QString& header) {
  if (anchor_ && anchor_ != anchor) anchor_->removeEventFilter(this);
  anchor_ = anchor;
  if (anchor_) anchor_->installEventFilter(this);
  text_ = text;
  header_ = header;
  QFont bold = font();
  bold.setBold(true);
  const QRect textBox = fontMetrics().boundingRect(QRect(0, 0, kMaxTextWidth, 10000), Qt::TextWordWrap, text_);
  const QRect headerBox = header_.isEmpty() ? QRect()
                                            : QFontMetrics(bold).boundingRect(QRect(0, 0, kMaxTextWidth, 10000),
                                                                              Qt::TextWordWrap, header_);
  const int w = std::max({textBox.width(), headerBox.width(), 2 * kStemOffset}) + 2 * kMargin;
  const int h = textBox.height() + (header_.isEmpty() ? 0 : headerBox.height() + kMargin / 2) + 2 * kMargin;
  bubble_ = QRect(0, 0, w, h);
  resize(w, h + kStem);
  suspended_ = false;
  Appear();
  timer_->start(std::max(0, visibleMs));
}

void TBalloonHint::Appear() {
  Place();
  show();
  raise();
  ListenToInput(true);
}

void TBalloonHint::CancelHint() {
  timer_->stop();
  suspended_ = false;
  ListenToInput(false);
  hide();
}

void TBalloonHint::Suspend() {
  if (!isVisible()) return;
  suspended_ = true;
  ListenToInput(false);
  hide();
}

void TBalloonHint::ListenToInput(bool on) {
  if (on == listening_ || !qApp) return;
  listening_ = on;
  if (on) qApp->installEventFilter(this);
  else qApp->removeEventFilter(this);
}

void TBalloonHint::Resume() {
  if (!suspended_) return;
  const QWidget* form = parentWidget() ? parentWidget()->window() : nullptr;
  if (!timer_->isActive() || !anchor_ || !form || !form->isVisible()) {
    CancelHint();
    return;
  }
  suspended_ = false;
  Appear();
}

void TBalloonHint::Place() {
  if (!anchor_) return;
  const QPoint tip = anchor_->mapToGlobal(anchor_->rect().center());
  // It lies inside its form; a balloon without a form inside the screen.
  QRect avail;
  if (QWidget* form = parentWidget()) {
    avail = QRect(form->mapToGlobal(QPoint(0, 0)), form->size());
  } else {
    const QScreen* screen = anchor_->screen();
    avail = screen ? screen->availableGeometry() : QRect(tip - QPoint(5000, 5000), QSize(10000, 10000));
  }
  bool right = position_ == Position::RightDown || position_ == Position::RightUp;
  bool down = position_ == Position::RightDown || position_ == Position::LeftDown;
  // Turn to the other side of the point where the screen ends.
  if (right && tip.x() - kStemOffset + width() > avail.right() + 1) right = false;
  else if (!right && tip.x() + kStemOffset - width() < avail.left()) right = true;
  if (down && tip.y() + height() > avail.bottom() + 1) down = false;
  else if (!down && tip.y() - height() < avail.top()) down = true;
  placed_ = right ? (down ? Position::RightDown : Position::RightUp) : (down ? Position::LeftDown : Position::LeftUp);
  bubble_.moveTop(down ? kStem : 0);
  const int x = right ? tip.x() - kStemOffset : tip.x() + kStemOffset - width();
  const int y = down ? tip.y() : tip.y() - height();
  move(parentWidget() ? parentWidget()->mapFromGlobal(QPoint(x, y)) : QPoint(x, y));
  setMask(QRegion(Outline().toFillPolygon().toPolygon()));
  update();
}

QPainterPath TBalloonHint::Outline() const {
  const bool right = placed_ == Position::RightDown || placed_ == Position::RightUp;
  const bool down = placed_ == Position::RightDown || placed_ == Position::LeftDown;
  QPainterPath body;
  body.addRoundedRect(QRectF(bubble_).adjusted(0, 0, -1, -1), kRadius, kRadius);
  const double tipX = right ? kStemOffset : width() - kStemOffset;
  const double baseY = down ? bubble_.top() + 1 : bubble_.bottom() - 1;
  QPainterPath stem;
  stem.moveTo(tipX, down ? 0 : height() - 1);
  stem.lineTo(tipX + (right ? 14 : -14), baseY);
  stem.lineTo(tipX + (right ? 2 : -2), baseY);
  stem.closeSubpath();
  return body.united(stem);
}

void TBalloonHint::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(palette().color(QPalette::ToolTipText), 1));
  p.setBrush(palette().color(QPalette::ToolTipBase));
  p.drawPath(Outline());
  QRect box = bubble_.adjusted(kMargin, kMargin, -kMargin, -kMargin);
  if (!header_.isEmpty()) {
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    const QRect used = p.boundingRect(box, Qt::TextWordWrap, header_);
    p.drawText(box, Qt::TextWordWrap, header_);
    box.setTop(used.bottom() + 1 + kMargin / 2);
    p.setFont(font());
  }
  p.drawText(box, Qt::TextWordWrap, text_);
}

void TBalloonHint::mousePressEvent(QMouseEvent* event) {
  CancelHint();
  event->accept();
}

bool TBalloonHint::eventFilter(QObject* watched, QEvent* event) {
  const bool form = parentWidget() && watched == parentWidget()->window();
  switch (event->type()) {
    // The user's first input in the form: the balloon has been read, the work goes on.
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      if (auto* target = qobject_cast<QWidget*>(watched);
          listening_ && target && parentWidget() && target->window() == parentWidget()->window())
        CancelHint();
      break;
    // A dialog over the form, or another window taking the work: the balloon steps aside.
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
      if (form) Suspend();
      break;
    case QEvent::WindowUnblocked:
    case QEvent::WindowActivate: {
      // Back only once no other dialog holds the work.
      const QWidget* modal = QApplication::activeModalWidget();
      if (form && (!modal || modal == parentWidget()->window())) Resume();
      break;
    }
    case QEvent::Hide:
      if (watched == anchor_ || (parentWidget() && watched == parentWidget()->window())) CancelHint();
      break;
    case QEvent::Move:
    case QEvent::Resize:
      // After the form has laid its controls out anew.
      if (isVisible()) QMetaObject::invokeMethod(this, &TBalloonHint::Place, Qt::QueuedConnection);
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}
