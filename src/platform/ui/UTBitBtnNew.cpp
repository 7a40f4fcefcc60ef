/*
 * A push button that paints itself: a glyph strip and a caption placed by layout, margin and
 * spacing, on flat colours for the normal, hover, pressed and latched-down states. A kind supplies
 * a stock glyph, a caption, a modal result and the default and cancel flags. A click sets the
 * result on the enclosing dialog at once. ApplyModalResult closes the dialog only after every
 * click handler has run and any nested modal loop has ended. Filters on the button and on its
 * window turn Return outside dialogs and Esc on cancel buttons into clicks.
 */
#include "platform/ui/UTBitBtnNew.h"

#include "platform/ui/PressKeys.h"

#include "platform/ui/FocusRect.h"

#include <QBitmap>
#include <QDialog>
#include <QEnterEvent>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "platform/ui/DialogFrame.h"

namespace {

// What a kind brings: its standard caption, its modal result (0 for none), and whether it is the
// default or the cancel button.
struct KindInfo {
  const char* caption;
  int modalResult;
  bool isDefault;
  bool isCancel;
};

// Custom, and any value the switch does not list, gets an empty caption, result 0 and neither
// flag.
KindInfo InfoOf(TBitBtnNew::Kind kind) {
  using K = TBitBtnNew::Kind;
  switch (kind) {
    case K::OK: return {"OK", 1, true, false};
    case K::Cancel: return {"Cancel", 2, false, true};
    case K::Help: return {"&Help", 0, false, false};
    case K::Yes: return {"&Yes", 6, true, false};
    case K::No: return {"&No", 7, false, true};
    case K::Close: return {"&Close", 0, false, false};
    case K::Abort: return {"Abort", 3, false, false};
    case K::Retry: return {"&Retry", 4, false, false};
    case K::Ignore: return {"&Ignore", 5, false, false};
    case K::All: return {"&All", 8, false, false};
    case K::Custom: break;
  }
  return {"", 0, false, false};
}

// The stock pictures of the kinds: small 18 x 18 drawings on a transparent ground, made once.
QPixmap StockGlyph(TBitBtnNew::Kind kind) {
  // Each kind is drawn once and then served from this table; Custom gives a blank transparent
  // pixmap, which is also stored.
  static QHash<int, QPixmap> cache;
  auto it = cache.find(int(kind));
  if (it != cache.end()) return *it;
  using K = TBitBtnNew::Kind;
  QPixmap pix(18, 18);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor green(0x1E, 0x8C, 0x2E), red(0xC8, 0x28, 0x28), blue(0x1F, 0x5F, 0xB8), grey(0x50, 0x50, 0x50);
  // All stroked glyphs share a 2.6-pixel pen with round caps and joins.
  auto pen = [&](const QColor& c) { p.setPen(QPen(c, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); };
  switch (kind) {
    case K::OK:
    case K::Yes: {
      pen(green);
      QPainterPath tick;
      tick.moveTo(3.5, 9.5);
      tick.lineTo(7.5, 13.5);
      tick.lineTo(14.5, 4.5);
      p.drawPath(tick);
      break;
    }
    case K::Cancel:
    case K::Abort:
      pen(red);
      p.drawLine(QPointF(4.5, 4.5), QPointF(13.5, 13.5));
      p.drawLine(QPointF(13.5, 4.5), QPointF(4.5, 13.5));
      break;
    case K::No:
      pen(red);
      p.drawEllipse(QRectF(3.5, 3.5, 11, 11));
      p.drawLine(QPointF(5.5, 12.5), QPointF(12.5, 5.5));
      break;
    case K::Help: {
      QFont f = p.font();
      f.setBold(true);
      f.setPixelSize(15);
      p.setFont(f);
      p.setPen(blue);
      p.drawText(QRect(0, 0, 18, 18), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
    case K::Close:
      pen(grey);
      p.drawRect(QRectF(3.5, 2.5, 8, 13));
      p.drawLine(QPointF(9.5, 9), QPointF(15.5, 9));
      p.drawLine(QPointF(13, 6.5), QPointF(15.5, 9));
      p.drawLine(QPointF(13, 11.5), QPointF(15.5, 9));
      break;
    case K::Retry:
      pen(blue);
      p.drawArc(QRectF(3.5, 3.5, 11, 11), 60 * 16, 280 * 16);
      p.drawLine(QPointF(12.5, 2.5), QPointF(12.5, 6.5));
      p.drawLine(QPointF(12.5, 6.5), QPointF(8.5, 6.5));
      break;
    case K::Ignore:
      pen(grey);
      p.drawLine(QPointF(3.5, 9), QPointF(14.5, 9));
      p.drawLine(QPointF(10.5, 5), QPointF(14.5, 9));
      p.drawLine(QPointF(10.5, 13), QPointF(14.5, 9));
      break;
    case K::All:
      pen(green);
      for (int i = 0; i < 2; ++i) {
        QPainterPath tick;
        tick.moveTo(2.5 + i * 5, 9.5);
        tick.lineTo(5.5 + i * 5, 12.5);
        tick.lineTo(10.5 + i * 5, 5.5);
        p.drawPath(tick);
      }
      break;
    case K::Custom: break;
  }
  p.end();
  cache.insert(int(kind), pix);
  return pix;
}

// The bottom-left pixel of a user's glyph is its transparent colour.
QPixmap WithTransparentCorner(const QPixmap& glyph) {
  // Null pixmaps and those with an alpha channel pass unchanged. For others, every pixel of the
  // corner's colour, anywhere in the glyph, becomes transparent.
  if (glyph.isNull() || glyph.hasAlphaChannel()) return glyph;
  const QImage img = glyph.toImage();
  const QColor key = img.pixelColor(0, img.height() - 1);
  QPixmap out = glyph;
  out.setMask(QBitmap::fromImage(img.createMaskFromColor(key.rgb(), Qt::MaskInColor)));
  return out;
}

}  // namespace

TBitBtnNew::TBitBtnNew(QWidget* parent) : QPushButton(parent) { Init(); }

TBitBtnNew::TBitBtnNew(const QString& caption, QWidget* parent) : QPushButton(caption, parent) { Init(); }

// Hover and mouse tracking deliver the enter and leave events that switch the hover fill.
void TBitBtnNew::Init() {
  setAttribute(Qt::WA_Hover, true);
  setMouseTracking(true);
  // The first connection: marks the dialog's result before any handler of the click runs.
  connect(this, &QAbstractButton::clicked, this, &TBitBtnNew::OnClicked);
  // Return outside dialogs (eventFilter).
  installEventFilter(this);
}

// A glyph set by hand makes the button report Custom while kind_ keeps the stock kind.
TBitBtnNew::Kind TBitBtnNew::ButtonKind() const { return ownGlyph_ ? Kind::Custom : kind_; }

// Setting the same kind again after SetGlyph does not return early, so it restores the stock
// glyph. Custom clears the glyph but leaves the caption, the modal result and both flags as they
// were. Example: an OK button set to Cancel reads "Cancel", while one captioned "Save" keeps its
// caption.
void TBitBtnNew::SetKind(Kind kind) {
  if (kind == kind_ && !ownGlyph_) return;
  const QString oldStandard = QString::fromLatin1(InfoOf(kind_).caption);
  kind_ = kind;
  ownGlyph_ = false;
  const KindInfo info = InfoOf(kind);
  if (kind != Kind::Custom) {
    glyph_ = StockGlyph(kind);
    numGlyphs_ = 1;
    // A caption of the user's own stays; the old kind's standard caption is replaced.
    if (text().isEmpty() || text() == oldStandard) setText(QString::fromLatin1(info.caption));
    modalResult_ = info.modalResult;
    setDefault(info.isDefault);
    cancel_ = info.isCancel;
  } else {
    glyph_ = QPixmap();
  }
  update();
}

// The number of images is unchanged, so a strip of several images also needs SetNumGlyphs.
void TBitBtnNew::SetGlyph(const QPixmap& glyph) {
  glyph_ = WithTransparentCorner(glyph);
  ownGlyph_ = true;
  update();
}

// The strip holds 1 to 4 images: below 1 is ignored, and above 4 is cut to 4.
void TBitBtnNew::SetNumGlyphs(int n) {
  if (n < 1) return;
  numGlyphs_ = std::min(n, 4);
  update();
}

void TBitBtnNew::SetLayout(GlyphLayout layout) {
  layout_ = layout;
  update();
}

// -1 means automatic (see CalcLayout); smaller values are ignored.
void TBitBtnNew::SetMargin(int margin) {
  if (margin < -1) return;
  margin_ = margin;
  update();
}

void TBitBtnNew::SetSpacing(int spacing) {
  spacing_ = spacing;
  update();
}

void TBitBtnNew::SetStyle(ButtonStyle style) {
  style_ = style;
  update();
}

void TBitBtnNew::SetDown(bool down) {
  latchedDown_ = down;
  update();
}

void TBitBtnNew::SetDownColor(TColor c) { downColor_ = c; update(); }
void TBitBtnNew::SetOnMouseColor(TColor c) { onMouseColor_ = c; update(); }
void TBitBtnNew::SetPressColor(TColor c) { pressColor_ = c; update(); }
void TBitBtnNew::SetColor(TColor c) { color_ = c; update(); }
void TBitBtnNew::SetFrameColor(TColor c) { frameColor_ = c; update(); }
void TBitBtnNew::SetLineColor(TColor c) { lineColor_ = c; update(); }

// One image's size: a 72x18 strip of 4 images gives 18x18.
QSize TBitBtnNew::GlyphSize() const {
  if (glyph_.isNull()) return QSize(0, 0);
  return QSize(glyph_.width() / numGlyphs_, glyph_.height());
}

// Measured with mnemonic handling, the same flag the painter uses for the caption.
QSize TBitBtnNew::TextSize(int width) const {
  if (text().isEmpty()) return QSize(0, 0);
  return fontMetrics().boundingRect(QRect(0, 0, width, 0), Qt::TextShowMnemonic, text()).size();
}

// State 0 is up, 1 disabled and 2 pressed. An index beyond the strip falls back: a missing
// disabled image is made from the up image by the style, and any other missing state uses the up
// image.
QPixmap TBitBtnNew::GlyphImage(int state) const {
  if (glyph_.isNull()) return QPixmap();
  const QSize g = GlyphSize();
  if (state < numGlyphs_) return glyph_.copy(state * g.width(), 0, g.width(), g.height());
  const QPixmap up = glyph_.copy(0, 0, g.width(), g.height());
  if (state == 1) {
    // No disabled image of its own: made from the up image.
    QStyleOption opt;
    opt.initFrom(this);
    return style()->generatedIconPixmap(QIcon::Disabled, up, &opt);
  }
  return up;
}

// The cross axis is centred, rounding toward the far side. When margin and spacing are both -1,
// the free room is split into three equal parts: a 100-pixel client with an 18-pixel glyph and
// 40-pixel text gives margin and spacing 14, glyph at 14, text at 46. With only the margin
// automatic the pair is centred: spacing 4 gives (100 - 62 + 1) / 2 = 19. Spacing is 0 when glyph
// or text is missing, and a pressed button shifts both by one pixel.
TBitBtnNew::Placement TBitBtnNew::CalcLayout(const QRect& client, bool pressed) const {
  const QSize c = client.size();
  const QSize g = GlyphSize();
  const QSize t = TextSize(c.width());
  const bool horizontal = layout_ == GlyphLayout::Left || layout_ == GlyphLayout::Right;
  GlyphLayout layout = layout_;
  // Right-to-left swaps left and right only; top and bottom layouts are unaffected.
  if (layoutDirection() == Qt::RightToLeft) {
    if (layout == GlyphLayout::Left) layout = GlyphLayout::Right;
    else if (layout == GlyphLayout::Right) layout = GlyphLayout::Left;
  }
  QPoint gp, tp;
  if (horizontal) {
    gp.setY((c.height() - g.height() + 1) / 2);
    tp.setY((c.height() - t.height() + 1) / 2);
  } else {
    gp.setX((c.width() - g.width() + 1) / 2);
    tp.setX((c.width() - t.width() + 1) / 2);
  }
  int spacing = spacing_, margin = margin_;
  if (t.width() == 0 || g.width() == 0) spacing = 0;
  const int cAlong = horizontal ? c.width() : c.height();
  const int gAlong = horizontal ? g.width() : g.height();
  const int tAlong = horizontal ? t.width() : t.height();
  if (margin == -1) {
    if (spacing == -1) {
      margin = (cAlong - (gAlong + tAlong)) / 3;
      spacing = margin;
    } else {
      margin = (cAlong - (gAlong + spacing + tAlong) + 1) / 2;
    }
  } else if (spacing == -1) {
    spacing = (cAlong - margin - gAlong - tAlong) / 2;
  }
  switch (layout) {
    case GlyphLayout::Left:
      gp.setX(margin);
      tp.setX(gp.x() + g.width() + spacing);
      break;
    case GlyphLayout::Right:
      gp.setX(c.width() - margin - g.width());
      tp.setX(gp.x() - spacing - t.width());
      break;
    case GlyphLayout::Top:
      gp.setY(margin);
      tp.setY(gp.y() + g.height() + spacing);
      break;
    case GlyphLayout::Bottom:
      gp.setY(c.height() - margin - g.height());
      tp.setY(gp.y() - spacing - t.height());
      break;
  }
  const QPoint offset = client.topLeft() + (pressed ? QPoint(1, 1) : QPoint(0, 0));
  return {QRect(gp + offset, g), QRect(tp + offset, t)};
}

// The fill is chosen by state. A held or latched button gets a shadow-coloured frame, with the
// latched colour winning when both apply. A hovered one gets the mouse colour. Otherwise the own
// frame and fill are used, and the bottom edge is redrawn in the line colour. The first two states
// also shrink the content area by one pixel.
void TBitBtnNew::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect r = rect();
  const bool pressed = isDown();
  const QColor shadow = palette().color(QPalette::Dark);
  auto box = [&](const QColor& pen, const QColor& fill) {
    p.fillRect(r, fill);
    p.setPen(QPen(pen, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
  };
  if (pressed || latchedDown_) {
    box(shadow, ToQColor(latchedDown_ ? downColor_ : pressColor_));
    r.adjust(1, 1, -1, -1);
  } else if (hover_) {
    box(shadow, ToQColor(onMouseColor_));
    r.adjust(1, 1, -1, -1);
  } else {
    box(ToQColor(frameColor_), ToQColor(color_));
    p.setPen(QPen(ToQColor(lineColor_), 1));
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  }
  // A default button lays out its content one pixel in from every edge, whatever its state.
  if (isDefault()) r = rect().adjusted(1, 1, -1, -1);

  p.setFont(font());
  // Down changes the fill only: its glyph is the up image unless the mouse holds the button.
  const int glyphState = !isEnabled() ? 1 : pressed ? 2 : 0;
  const Placement place = CalcLayout(r, pressed);
  const QPixmap image = GlyphImage(glyphState);
  if (!image.isNull()) p.drawPixmap(place.glyph.topLeft(), image);
  if (!text().isEmpty()) {
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    // Disabled text is engraved: drawn once in the light colour one pixel down-right, then in the
    // dark colour on top.
    if (isEnabled()) {
      p.setPen(palette().color(QPalette::ButtonText));
      p.drawText(place.text, flags, text());
    } else {
      p.setPen(palette().color(QPalette::Light));
      p.drawText(place.text.translated(1, 1), flags, text());
      p.setPen(palette().color(QPalette::Dark));
      p.drawText(place.text, flags, text());
    }
  }
  // The focused button stands for Enter as the default one does, wherever it lies (in a dialog
  // whose buttons are no default ones, in the editor's window): it shows its focus rectangle.
  DrawFocusRect(p, this, rect().adjusted(1, 1, -1, -1));
}

// repaint, not update, so the hover fill changes at once.
void TBitBtnNew::enterEvent(QEnterEvent* e) {
  QPushButton::enterEvent(e);
  hover_ = true;
  repaint();
}

void TBitBtnNew::leaveEvent(QEvent* e) {
  QPushButton::leaveEvent(e);
  hover_ = false;
  repaint();
}

// The right button never reaches the base class, so it neither presses nor clicks the button; it
// only reports RightClick.
void TBitBtnNew::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    emit RightClick();
    e->accept();
    return;
  }
  QPushButton::mousePressEvent(e);
}

// Enabled state picks the glyph image and the text colours, and the font sets the layout, so both
// need a repaint.
void TBitBtnNew::changeEvent(QEvent* e) {
  QPushButton::changeEvent(e);
  if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange) update();
}

// The filter follows the button to its present top-level window when it is reparented; a top-level
// button does not filter itself twice.
void TBitBtnNew::showEvent(QShowEvent* e) {
  QPushButton::showEvent(e);
  // Esc reaches the window when no component took it; the button listens there.
  QWidget* w = window();
  if (w == this || w == keyWindow_) return;
  if (keyWindow_) keyWindow_->removeEventFilter(this);
  keyWindow_ = w;
  keyWindow_->installEventFilter(this);
}

// Return or Enter on the button outside a dialog, when it is neither default nor auto-default,
// clicks once; auto-repeats are swallowed without a click. Esc, alone or with the keypad modifier
// only, on a dialog window clicks a visible, enabled cancel button. A framed dialog with its keys
// on is excepted.
bool TBitBtnNew::eventFilter(QObject* watched, QEvent* e) {
  // In a dialog Return is the dialog's (its OK, or the focused button's own press); elsewhere the
  // tool kit leaves it to nobody, and it presses the button as Space does.
  if (watched == this && e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && IsPressKey(key) && !qobject_cast<QDialog*>(window()) && !autoDefault() && !isDefault()) {
      if (!key->isAutoRepeat()) click();
      return true;
    }
  }
  if (watched == keyWindow_ && e->type() == QEvent::KeyPress && cancel_ && isVisible() && isEnabled()) {
    const auto* key = static_cast<QKeyEvent*>(e);
    const bool plainEsc = key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // A framed dialog with its keys on runs its cancel handler itself; other windows (the host
    // form) answer Esc on their own.
    auto* frame = qobject_cast<TFrameDialog*>(keyWindow_);
    if (plainEsc && qobject_cast<QDialog*>(keyWindow_) && !(frame && frame->FrameKeys())) {
      click();
      return true;
    }
  }
  return QPushButton::eventFilter(watched, e);
}

// Buttons with no result, other than Close, do nothing more. The dialog's result is set now, so
// click handlers can read or change it. The current loop level is recorded so that
// ApplyModalResult can tell when a modal window a handler opened has closed.
void TBitBtnNew::OnClicked() {
  if (modalResult_ == 0 && kind_ != Kind::Close) return;
  if (auto* dialog = qobject_cast<QDialog*>(window()); dialog && modalResult_ != 0) dialog->setResult(modalResult_);
  pending_ = true;
  clickLoopLevel_ = QThread::currentThread()->loopLevel();
  // A click by the mouse or the keyboard is finished in the release handler, after every handler
  // of the click has run; a click by code is finished from the event loop.
  if (!inRelease_) QTimer::singleShot(0, this, &TBitBtnNew::ApplyModalResult);
}

// clicked is emitted inside the base release, so inRelease_ makes OnClicked leave the closing to
// the line after it.
void TBitBtnNew::mouseReleaseEvent(QMouseEvent* e) {
  inRelease_ = true;
  QPushButton::mouseReleaseEvent(e);
  inRelease_ = false;
  if (pending_) ApplyModalResult();
}

void TBitBtnNew::keyReleaseEvent(QKeyEvent* e) {
  inRelease_ = true;
  QPushButton::keyReleaseEvent(e);
  inRelease_ = false;
  if (pending_) ApplyModalResult();
}

// While a nested event loop deeper than the click's is running, this retries every 20 ms. Close
// with result 0 closes the window. Otherwise the dialog ends only if it still shows and its result
// is still this button's. A handler that set, for example, 0 after OK set 1 keeps the dialog open.
void TBitBtnNew::ApplyModalResult() {
  if (!pending_) return;
  // A handler of the click still shows a modal window of its own: wait until it is closed.
  if (QThread::currentThread()->loopLevel() > clickLoopLevel_) {
    QTimer::singleShot(20, this, &TBitBtnNew::ApplyModalResult);
    return;
  }
  pending_ = false;
  if (kind_ == Kind::Close && modalResult_ == 0) {
    window()->close();
    return;
  }
  auto* dialog = qobject_cast<QDialog*>(window());
  if (dialog && dialog->isVisible() && dialog->result() == modalResult_) dialog->done(modalResult_);
}
