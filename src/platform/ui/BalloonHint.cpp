#include "platform/ui/BalloonHint.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <array>

#include "platform/ui/DialogFrame.h"

namespace {
// Sizes at 100 %.
constexpr int kMaxTextWidth = 320;
constexpr int kMargin = 10;
constexpr int kStem = 16;        // length of the stem between the balloon and the point
constexpr int kStemOffset = 24;  // where the stem meets the balloon, from its near end
constexpr int kStemWidth = 12;   // the stem's base along the balloon's edge
constexpr int kRadius = 8;

// The controls of `form` a balloon pointing at `anchor` must leave free: what the user can
// operate (takes the focus) and shows, in global coordinates; the anchor, what holds it and what
// lies in it are the balloon's own ground.
QList<QRect> ControlsBeside(const QWidget* form, const QWidget* anchor) {
  QList<QRect> controls;
  if (!form) return controls;
  for (const QWidget* w : form->findChildren<QWidget*>()) {
    if (w->isWindow() || !w->isVisible() || w->focusPolicy() == Qt::NoFocus) continue;
    if (anchor && (w == anchor || w->isAncestorOf(anchor) || anchor->isAncestorOf(w))) continue;
    const QRect shown = w->visibleRegion().boundingRect();
    if (shown.isEmpty()) continue;
    controls << shown.translated(w->mapToGlobal(QPoint(0, 0)));
  }
  return controls;
}

qint64 CoveredArea(const QRect& bubble, const QList<QRect>& controls) {
  qint64 area = 0;
  for (const QRect& c : controls) {
    const QRect common = bubble.intersected(c);
    if (!common.isEmpty()) area += qint64(common.width()) * common.height();
  }
  return area;
}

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

int TBalloonHint::ScalePercent() const {
  const QWidget* form = parentWidget() ? parentWidget()->window() : nullptr;
  if (const auto* dialog = qobject_cast<const TFrameDialog*>(form)) return dialog->AppliedScalePercent();
  const int percent = CurrentDialogFrameValues().ScalePercent;
  return percent > 0 ? percent : 100;
}

int TBalloonHint::Scaled(int value) const { return std::max(1, value * ScalePercent() / 100); }

void TBalloonHint::ActivateHint(QWidget* anchor, const QString& text, int visibleMs, const QString& header) {
  if (anchor_ && anchor_ != anchor) anchor_->removeEventFilter(this);
  anchor_ = anchor;
  if (anchor_) anchor_->installEventFilter(this);
  text_ = text;
  header_ = header;
  // The text at the interface's scale, as the form's own texts.
  QFont base = QApplication::font();
  const int percent = ScalePercent();
  if (percent != 100) {
    if (base.pointSizeF() > 0) base.setPointSizeF(base.pointSizeF() * percent / 100.0);
    else base.setPixelSize(std::max(1, base.pixelSize() * percent / 100));
  }
  setFont(base);
  QFont bold = font();
  bold.setBold(true);
  const int textWidth = Scaled(kMaxTextWidth);
  const QRect textBox = fontMetrics().boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, text_);
  const QRect headerBox = header_.isEmpty() ? QRect()
                                            : QFontMetrics(bold).boundingRect(QRect(0, 0, textWidth, 100000),
                                                                              Qt::TextWordWrap, header_);
  const int margin = Scaled(kMargin);
  const int w = std::max({textBox.width(), headerBox.width(), 2 * Scaled(kStemOffset)}) + 2 * margin;
  const int h = textBox.height() + (header_.isEmpty() ? 0 : headerBox.height() + margin / 2) + 2 * margin;
  bubble_ = QRect(0, 0, w, h);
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
  const QRect target(anchor_->mapToGlobal(QPoint(0, 0)), anchor_->size());
  const QPoint centre = target.center();
  const QScreen* screen = anchor_->screen();
  const QRect screenArea =
      screen ? screen->availableGeometry() : QRect(centre - QPoint(5000, 5000), QSize(10000, 10000));
  const QWidget* form = parentWidget() ? parentWidget()->window() : nullptr;
  const QList<QRect> controls = ControlsBeside(form, anchor_);
  const QRect formArea = form ? QRect(form->mapToGlobal(QPoint(0, 0)), form->size()) : screenArea;
  // A part of its form shows only inside it; a balloon without a form lies inside the screen.
  const QRect avail = form ? formArea.intersected(screenArea) : screenArea;
  const int stem = Scaled(kStem), offset = Scaled(kStemOffset);
  const QSize size = bubble_.size();

  // The sides in the order they are tried: the default, then turned sideways, upside down, both.
  const bool right0 = position_ == Position::RightDown || position_ == Position::RightUp;
  const bool down0 = position_ == Position::RightDown || position_ == Position::LeftDown;
  const std::array<std::pair<bool, bool>, 4> sides{
      {{right0, down0}, {!right0, down0}, {right0, !down0}, {!right0, !down0}}};
  struct Candidate {
    QRect bubble;  // global
    QPoint tip;    // global
    bool right, down, beside;
  };
  QList<Candidate> candidates;
  // Above or below the control, the stem pointing at its middle ...
  for (const auto& [right, down] : sides) {
    const QPoint tip = centre;
    const QPoint at(right ? tip.x() - offset : tip.x() + offset - size.width(),
                    down ? tip.y() + stem : tip.y() - stem - size.height());
    candidates.append({QRect(at, size), tip, right, down, false});
  }
  // ... or beside it, the stem pointing at its edge, where the room above and below is taken.
  for (const auto& [right, down] : sides) {
    const QPoint tip(right ? target.right() + 2 : target.left() - 1, centre.y());
    const QPoint at(right ? tip.x() + stem : tip.x() - stem - size.width(),
                    down ? tip.y() - offset : tip.y() + offset - size.height());
    candidates.append({QRect(at, size), tip, right, down, true});
  }
  // The first that lies on the screen and covers no control, on its form where one does; else the
  // one on the screen that covers the least; else the first.
  const Candidate* chosen = nullptr;
  qint64 least = -1;
  bool onForm = false;
  for (const Candidate& c : candidates) {
    if (!avail.contains(c.bubble)) continue;
    const qint64 covered = CoveredArea(c.bubble, controls);
    const bool inside = formArea.contains(c.bubble);
    if (least < 0 || covered < least || (covered == least && inside && !onForm)) {
      chosen = &c;
      least = covered;
      onForm = inside;
    }
    if (covered == 0 && inside) break;
  }
  // Where none fits whole, the one that shows the most of itself.
  if (!chosen) {
    qint64 most = -1;
    for (const Candidate& c : candidates) {
      const QRect shown = c.bubble.intersected(avail);
      const qint64 area = shown.isEmpty() ? 0 : qint64(shown.width()) * shown.height();
      if (area > most) {
        chosen = &c;
        most = area;
      }
    }
  }

  placed_ = chosen->right ? (chosen->down ? Position::RightDown : Position::RightUp)
                          : (chosen->down ? Position::LeftDown : Position::LeftUp);
  const QRect whole = chosen->bubble.united(QRect(chosen->tip, QSize(1, 1)));
  bubble_ = chosen->bubble.translated(-whole.topLeft());
  tip_ = chosen->tip - whole.topLeft();
  beside_ = chosen->beside;
  setGeometry(parentWidget() ? QRect(parentWidget()->mapFromGlobal(whole.topLeft()), whole.size()) : whole);
  setMask(QRegion(Outline().toFillPolygon().toPolygon()));
  update();
}

QPainterPath TBalloonHint::Outline() const {
  const bool right = placed_ == Position::RightDown || placed_ == Position::RightUp;
  const bool down = placed_ == Position::RightDown || placed_ == Position::LeftDown;
  const int radius = Scaled(kRadius), base = Scaled(kStemWidth);
  QPainterPath body;
  body.addRoundedRect(QRectF(bubble_).adjusted(0, 0, -1, -1), radius, radius);
  // The stem's base lies just inside the balloon's edge next to the point, widening away from it.
  QPointF from, to;
  if (beside_) {
    const double edgeX = right ? bubble_.left() + 1 : bubble_.right() - 1;
    const double dy = down ? 1 : -1;
    from = QPointF(edgeX, tip_.y() + dy * 2);
    to = QPointF(edgeX, tip_.y() + dy * (2 + base));
  } else {
    const double edgeY = down ? bubble_.top() + 1 : bubble_.bottom() - 1;
    const double dx = right ? 1 : -1;
    from = QPointF(tip_.x() + dx * 2, edgeY);
    to = QPointF(tip_.x() + dx * (2 + base), edgeY);
  }
  QPainterPath stem;
  stem.moveTo(tip_);
  stem.lineTo(to);
  stem.lineTo(from);
  stem.closeSubpath();
  return body.united(stem);
}

void TBalloonHint::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(palette().color(QPalette::ToolTipText), 1));
  p.setBrush(palette().color(QPalette::ToolTipBase));
  p.drawPath(Outline());
  const int margin = Scaled(kMargin);
  QRect box = bubble_.adjusted(margin, margin, -margin, -margin);
  if (!header_.isEmpty()) {
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    const QRect used = p.boundingRect(box, Qt::TextWordWrap, header_);
    p.drawText(box, Qt::TextWordWrap, header_);
    box.setTop(used.bottom() + 1 + margin / 2);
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
