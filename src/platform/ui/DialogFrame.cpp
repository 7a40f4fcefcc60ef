#include "platform/ui/DialogFrame.h"

#include <QSlider>

#include <QApplication>
#include <QGuiApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QHash>
#include <QRadioButton>
#include <QScreen>
#include <QStyleHints>
#include <QShortcut>
#include <QTimer>
#include <cstdlib>

#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DialogCaptions.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/InputHold.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

DialogFrameSource& Source() {
  static DialogFrameSource source;
  return source;
}

int MulDiv(int a, int b, int c) {
  const qint64 p = qint64(a) * b;
  return int(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

bool LayoutHolds(const QLayout* layout, const QWidget* w) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == w) return true;
    if (item->layout() && LayoutHolds(item->layout(), w)) return true;
  }
  return false;
}

bool PlacedByLayout(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  return parent && parent->layout() && LayoutHolds(parent->layout(), w);
}

QSize ScaleSize(QSize s, int percent) {
  if (s.width() < QWIDGETSIZE_MAX) s.setWidth(MulDiv(s.width(), percent, 100));
  if (s.height() < QWIDGETSIZE_MAX) s.setHeight(MulDiv(s.height(), percent, 100));
  return s;
}

// The style of a scaled form's check boxes and radio buttons: the application's own, with the box
// and the gap beside it grown with the text (the style draws them at one size whatever the font).
class ScaledIndicatorStyle : public QProxyStyle {
 public:
  ScaledIndicatorStyle(QStyle* base, int percent) : QProxyStyle(base), percent_(percent) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
      case PM_CheckBoxLabelSpacing:
      case PM_RadioButtonLabelSpacing:
        return MulDiv(size, percent_, 100);
      default:
        return size;
    }
  }

 private:
  int percent_;
};

// The name the application's style is made by (a proxy is known by the style it stands on).
QString ApplicationStyleName() {
  const QStyle* style = QApplication::style();
  while (style && style->name().isEmpty()) {
    const auto* proxy = qobject_cast<const QProxyStyle*>(style);
    style = proxy ? proxy->baseStyle() : nullptr;
  }
  return style ? style->name() : QString();
}

// One style per scale, for the whole run.
QStyle* IndicatorStyle(int percent) {
  static QHash<int, QPointer<QStyle>> styles;
  QPointer<QStyle>& style = styles[percent];
  if (!style) {
    QStyle* base = QStyleFactory::create(ApplicationStyleName());
    if (!base) base = QStyleFactory::create(QStringLiteral("Fusion"));
    style = new ScaledIndicatorStyle(base, percent);
    style->setParent(qApp);
  }
  return style;
}

// Gives a check box or radio button the indicator of `percent` more than it has now.
void ScaleIndicator(QWidget* w, int percent) {
  const char* kProperty = "indicatorScalePercent";
  const int before = w->property(kProperty).isValid() ? w->property(kProperty).toInt() : 100;
  const int now = MulDiv(before, percent, 100);
  w->setProperty(kProperty, now);
  if (now == 100 && before != 100) w->setStyle(nullptr);
  else if (now != 100) w->setStyle(IndicatorStyle(now));
}

void ScaleSizeLimits(QWidget* w, int percent) {
  const QSize minimum = ScaleSize(w->minimumSize(), percent), maximum = ScaleSize(w->maximumSize(), percent);
  w->setMinimumSize(0, 0);
  w->setMaximumSize(maximum);
  w->setMinimumSize(minimum);
}

bool IsPanel(const QWidget* w) {
  if (qobject_cast<const TGradientPanel*>(w)) return false;
  if (w->metaObject() == &QFrame::staticMetaObject) return true;
  return w->metaObject() == &QWidget::staticMetaObject && w->objectName().contains(QLatin1String("Panel"));
}

// The gradient a control lies on: its top row inside the gradient's rows, and some of its width
// over the gradient.
const TGradientPanel* GradientUnder(const QWidget* control, const QList<QPointer<TGradientPanel>>& gradients) {
  for (const auto& g : gradients) {
    if (!g || g == control || control->isAncestorOf(g)) continue;
    const QWidget* top = control->window();
    const QPoint at = control->mapTo(top, QPoint(0, 0)) - g->mapTo(top, QPoint(0, 0));
    const bool rowInside = at.y() >= 0 && at.y() < g->height();
    const bool overlaps = at.x() < g->width() && at.x() + control->width() > 0;
    if (rowInside && overlaps) return g;
  }
  return nullptr;
}

// A double click is one only when both its presses reach the same window. The second click of a
// double click on a button that closes its dialog would otherwise act as a double click on the
// window beneath (the editor's view opens its quick view): that half and its release go nowhere.
class SplitDoubleClickFilter : public QObject {
 public:
  static void InstallOnce() {
    static QPointer<SplitDoubleClickFilter> installed;
    if (!installed && qApp) installed = new SplitDoubleClickFilter(qApp);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
      return false;
    const auto* target = qobject_cast<QWidget*>(watched);
    if (!target || !event->spontaneous()) return false;
    const QWidget* window = target->window();
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonRelease) {
      if (!held_ || window != held_) return false;
      if (mouse->buttons() == Qt::NoButton) held_ = nullptr;
      return true;
    }
    const bool secondPress =
        type == QEvent::MouseButtonDblClick || mouse->flags().testFlag(Qt::MouseEventCreatedDoubleClick);
    if (!secondPress) {
      firstWindow_ = quintptr(window);
      firstTime_ = mouse->timestamp();
      return false;
    }
    const bool recent = mouse->timestamp() - firstTime_ <= quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    if (!firstWindow_ || quintptr(window) == firstWindow_ || !recent) return false;
    held_ = const_cast<QWidget*>(window);
    return true;
  }

 private:
  explicit SplitDoubleClickFilter(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

  // Where the last single press went; only compared, as that window may be gone by now (a
  // dialog made for one use is deleted once its command has taken the result).
  quintptr firstWindow_ = 0;
  quint64 firstTime_ = 0;
  QPointer<QWidget> held_;  // the window whose release of a dropped second press goes nowhere too
};

}  // namespace

void SetDialogFrameSource(DialogFrameSource source) { Source() = std::move(source); }

int FittingScalePercent(QSize designSize, const QRect& area, int percent) {
  if (percent <= 100 || area.isEmpty() || designSize.isEmpty()) return percent;
  const QSize room = area.size() - kWindowFrameAllowance;
  // Scaled edges are rounded, so the fit is checked with the same rounding as the scaling.
  auto fits = [&](int p) {
    const QSize scaled = ScaleSize(designSize, p);
    return scaled.width() <= room.width() && scaled.height() <= room.height();
  };
  int fitting = percent;
  while (fitting > 100 && !fits(fitting)) --fitting;
  return fitting;
}

QString CaptionInTwoLines(const QString& caption) {
  const qsizetype middle = caption.size() / 2;
  qsizetype best = -1;
  for (qsizetype i = 0; i < caption.size(); ++i)
    if (caption[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - middle) < std::abs(best - middle))) best = i;
  if (best < 0) return caption;
  QString broken = caption;
  broken[best] = QLatin1Char('\n');
  return broken;
}

int CaptionWidth(const QWidget* control) {
  if (const auto* button = qobject_cast<const TBitBtnNew*>(control)) {
    const QFontMetrics metrics = button->fontMetrics();
    const int glyph = button->Glyph().isNull() ? 0 : button->Glyph().width() / button->NumGlyphs() + button->Spacing();
    const QRect text = metrics.boundingRect(QRect(), Qt::TextShowMnemonic, button->text());
    return glyph + text.width() + 2 * metrics.averageCharWidth();
  }
  if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control))
    return control->sizeHint().width();
  if (const auto* label = qobject_cast<const QLabel*>(control)) {
    const QRect text = label->fontMetrics().boundingRect(QRect(), Qt::TextShowMnemonic, label->text());
    return text.width() + std::max(0, label->indent()) + 2 * (label->margin() + label->frameWidth());
  }
  return 0;
}

QRect AvailableScreenArea(const QWidget* form) {
  const QWidget* owner = form && form->parentWidget() ? form->parentWidget()->window() : form;
  const QScreen* screen = owner ? owner->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

DialogFrameValues CurrentDialogFrameValues() { return Source() ? Source()() : DialogFrameValues(); }

void ScaleWidgetTree(QWidget* root, int percent) {
  if (!root || percent == 100 || percent <= 0) return;
  const QList<QWidget*> children = root->findChildren<QWidget*>();
  // Sizes of fonts set on a component itself, taken before the form's font changes.
  QList<std::pair<QWidget*, QFont>> ownFonts;
  for (QWidget* w : children) {
    if (w->isWindow()) continue;
    if (w->font().resolveMask() & QFont::SizeResolved && w->testAttribute(Qt::WA_SetFont)) ownFonts.append({w, w->font()});
  }
  QFont rootFont = root->font();
  if (rootFont.pointSizeF() > 0) rootFont.setPointSizeF(rootFont.pointSizeF() * percent / 100.0);
  else rootFont.setPixelSize(MulDiv(rootFont.pixelSize(), percent, 100));
  root->setFont(rootFont);
  for (auto& [w, f] : ownFonts) {
    if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * percent / 100.0);
    else f.setPixelSize(MulDiv(f.pixelSize(), percent, 100));
    w->setFont(f);
  }
  for (QWidget* w : children) {
    if (w->isWindow()) continue;
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) ScaleIndicator(w, percent);
    ScaleSizeLimits(w, percent);
    if (PlacedByLayout(w)) continue;
    const QRect g = w->geometry();
    const int x = MulDiv(g.x(), percent, 100), y = MulDiv(g.y(), percent, 100);
    w->setGeometry(x, y, MulDiv(g.x() + g.width(), percent, 100) - x, MulDiv(g.y() + g.height(), percent, 100) - y);
  }
  if (auto* layout = root->layout()) {
    layout->setContentsMargins(MulDiv(layout->contentsMargins().left(), percent, 100),
                               MulDiv(layout->contentsMargins().top(), percent, 100),
                               MulDiv(layout->contentsMargins().right(), percent, 100),
                               MulDiv(layout->contentsMargins().bottom(), percent, 100));
  }
  ScaleSizeLimits(root, percent);
  root->resize(ScaleSize(root->size(), percent));
}

QSlider* HorizontalTrackBar(QWidget* parent, const char* name, int left, int top, int width, int minimum, int maximum) {
  auto* bar = NewComponent<QSlider>(parent, name, left, top, width, 28);
  bar->setOrientation(Qt::Horizontal);
  bar->setRange(minimum, maximum);
  return bar;
}

void SetBold(QWidget* w, bool bold) {
  QFont f = w->font();
  f.setBold(bold);
  w->setFont(f);
}

void SetHeadlineFont(QWidget* w) {
  QFont f = w->font();
  f.setPixelSize(20);
  f.setBold(true);
  w->setFont(f);
}

void ApplyBigFont(QWidget* form) {
  QFont f = form->font();
  f.setPointSize(10);
  f.setBold(true);
  form->setFont(f);
}

void TintOnGradient(QWidget* control, const TGradientPanel* gradient) {
  if (!control || !gradient) return;
  const QWidget* top = control->window();
  const int row = control->mapTo(top, QPoint(0, 0)).y() - gradient->mapTo(top, QPoint(0, 0)).y();
  const QColor colour = ToQColor(gradient->ColorAt(row));
  QPalette pal = control->palette();
  // Buttons (check boxes, radio buttons) fill with their own background role, panels with Window.
  pal.setColor(QPalette::Window, colour);
  pal.setColor(control->backgroundRole(), colour);
  control->setPalette(pal);
  control->setAutoFillBackground(true);
}

bool LoadPictureInto(QLabel* label, const QString& path) {
  if (!label || path.isEmpty()) return false;
  QPixmap picture;
  if (!picture.load(path)) return false;
  label->setPixmap(picture);
  return true;
}

bool LoadHeaderPictureInto(QLabel* label, const QString& path) {
  if (!label || path.isEmpty()) return false;
  QPixmap picture;
  if (!picture.load(path)) return false;
  const QSize box = label->size();
  if (box.isEmpty()) {
    label->setPixmap(picture);
    return true;
  }
  // One banner serves headers of every shape: it covers the box without being distorted, keeping
  // its left end (the logo) and its vertical middle.
  const QPixmap scaled = picture.scaled(box, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  label->setPixmap(scaled.copy(0, (scaled.height() - box.height()) / 2, box.width(), box.height()));
  return true;
}

TFrameDialog::TFrameDialog(const QString& textTable, QWidget* parent) : QDialog(parent), textTable_(textTable) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  CDROMBitBtn = new TBitBtnNew(this);
  CDROMBitBtn->setObjectName(QStringLiteral("CDROMBitBtn"));
  CDROMBitBtn->hide();
  connect(CDROMBitBtn, &QAbstractButton::clicked, this, [] {
    const DialogFrameValues v = CurrentDialogFrameValues();
    if (v.SupportButtonClick) v.SupportButtonClick();
  });
  SetFrameKeys(true);
  // Every dialog opens in the middle of the work area, however often it is opened.
  CentreEveryShowing(true);
  SplitDoubleClickFilter::InstallOnce();
  InstallItemViewAccessibility();
}

QString TFrameDialog::Ids(int n) const { return LanguageDispatcher::Instance().Ids(textTable_, n); }

void TFrameDialog::OkClick() {
  if (const CommitScope commit = BeginCommit()) done(1);
}

void TFrameDialog::CancelClick() { done(2); }

TFrameDialog::CommitScope TFrameDialog::BeginCommit() {
  if (committing_ || closed_) return CommitScope(nullptr);
  committing_ = true;
  // A second click of a double click, or one queued while the hand-over processes events,
  // reaches no button of the dialog.
  inputBlock_ = new InputHold(this, InputHold::Kind::Presses, this);
  return CommitScope(this);
}

TFrameDialog::CommitScope::~CommitScope() {
  if (!dialog_) return;
  dialog_->committing_ = false;
  delete dialog_->inputBlock_.data();
}

void TFrameDialog::done(int result) {
  closed_ = true;
  QDialog::done(result);
}

namespace {

QMargins OwnFrameMargins(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect inner = window->geometry();
  return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
          frame.bottom() - inner.bottom()};
}

// Whether the window manager has told a window's frame: a title bar above and nothing inside.
// While it has not, the frame reads as none, or as a frame of no size at the window's corner.
bool Framed(const QMargins& m) { return m.top() > 0 && m.left() >= 0 && m.right() >= 0 && m.bottom() >= 0; }

}  // namespace

void TFrameDialog::setVisible(bool visible) {
  const bool placedByQt = visible && !isVisible() && !testAttribute(Qt::WA_Moved);
  const QSize before = size();
  QDialog::setVisible(visible);
  waitingForFrame_ = false;
  // The captions, hints and labels of this showing are in place: the controls take their names.
  if (visible && isVisible()) NameControls(this);
  if (!visible || !isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  QRect place = geometry();
  // Qt centred the dialog at its size before the showing work: the grown dialog keeps that middle.
  if (placedByQt && place.size() != before)
    place.translate((before.width() - place.width()) / 2, (before.height() - place.height()) / 2);
  // A window manager frames a new window only after it shows: until it has, the frame of the
  // window the dialog belongs to (or was opened from) stands for its own.
  QMargins frame = OwnFrameMargins(this);
  const QWidget* owner = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
  if (!Framed(frame) && owner && owner != this && Framed(OwnFrameMargins(owner))) frame = OwnFrameMargins(owner);
  if (centreEveryShowing_) place = CentredPlace(frame);
  centredByOwnFrame_ = Framed(OwnFrameMargins(this));
  PlaceOnScreen(place, frame);
  // An X window manager tells the frame without an event of its own, and may still place the new
  // window by its own rule: for a while the frame is looked at and kept on the screen. Elsewhere
  // no window manager moves the dialog after this.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  waitingForFrame_ = true;
  if (!frameWatch_) {
    frameWatch_ = new QTimer(this);
    frameWatch_->setInterval(20);
    connect(frameWatch_, &QTimer::timeout, this, [this] {
      // The window manager's frame has come: the middle is taken again by it.
      if (centreEveryShowing_ && !centredByOwnFrame_ && isVisible() && Framed(OwnFrameMargins(this))) {
        centredByOwnFrame_ = true;
        PlaceOnScreen(CentredPlace(OwnFrameMargins(this)), OwnFrameMargins(this));
      }
      PlaceByOwnFrame();
      if (++frameLooks_ >= 100 || !isVisible()) {
        waitingForFrame_ = false;
        frameWatch_->stop();
      }
    });
  }
  frameLooks_ = 0;
  frameWatch_->start();
}

void TFrameDialog::PlaceByOwnFrame() {
  if (!waitingForFrame_ || !isVisible()) return;
  const QMargins frame = OwnFrameMargins(this);
  if (!Framed(frame) || AvailableScreenArea(this).contains(frameGeometry())) return;
  PlaceOnScreen(geometry(), frame);
}

QRect TFrameDialog::CentredPlace(const QMargins& frame) const {
  QRect outer = geometry().marginsAdded(frame);
  const QRect area = AvailableScreenArea(this);
  if (!area.isEmpty()) outer.moveCenter(area.center());
  return outer.marginsRemoved(frame);
}

void TFrameDialog::PlaceOnScreen(QRect place, const QMargins& frame) {
  // The whole frame on the available area, title bar first where the dialog is higher than it.
  const QRect area = AvailableScreenArea(this);
  if (!area.isEmpty()) {
    const QRect inner = area.marginsRemoved(frame);
    place.moveLeft(std::max(inner.left(), std::min(place.left(), inner.right() + 1 - place.width())));
    place.moveTop(std::max(inner.top(), std::min(place.top(), inner.bottom() + 1 - place.height())));
  }
  if (place.topLeft() != geometry().topLeft()) move(place.topLeft() - (geometry().topLeft() - pos()));
}

bool TFrameDialog::event(QEvent* e) {
  const bool result = QDialog::event(e);
  // The window manager has moved or framed the dialog: its frame stays on the screen.
  if (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::WindowActivate)
    PlaceByOwnFrame();
  return result;
}

void TFrameDialog::FinishCreation(int scalePercent) {
  if (created_) return;
  created_ = true;
  const int wanted = scalePercent > 0 ? scalePercent : CurrentDialogFrameValues().ScalePercent;
  // A form too large for the screen at the wanted scale takes the largest scale that fits.
  appliedScale_ = FittingScalePercent(size().expandedTo(minimumSize()), AvailableScreenArea(this), wanted);
  ScaleWidgetTree(this, appliedScale_);
  if (!textTable_.isEmpty()) LanguageDispatcher::Instance().Attach(this, textTable_);
}

void TFrameDialog::AddFrameGradient(TGradientPanel* gradient) { gradients_.append(gradient); }

void TFrameDialog::SetHeaderPicture(QLabel* image) { headerPicture_ = image; }

void TFrameDialog::AddTinted(QWidget* control) { tinted_.append(control); }

void TFrameDialog::KeepOnGround(QWidget* control) { onGround_.append(control); }

namespace {

// Watches the key events of the application while its dialog exists: remembers whether the last
// shortcut key went to a drop-down list (a popup) opened from inside the dialog.
class PopupKeyGuard : public QObject {
 public:
  // Listens to the application only while the dialog is on show.
  explicit PopupKeyGuard(QWidget* dialog) : QObject(dialog), dialog_(dialog) {
    dialog->installEventFilter(this);
    if (dialog->isVisible()) qApp->installEventFilter(this);
  }
  bool TookKey() {
    const bool took = took_;
    took_ = false;
    return took;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == dialog_ && event->type() == QEvent::Show) qApp->installEventFilter(this);
    else if (watched == dialog_ && event->type() == QEvent::Hide) qApp->removeEventFilter(this);
    if (event->type() == QEvent::ShortcutOverride) {
      // The list may close while the key travels from its view to the list's own window.
      QWidget* popup = QApplication::activePopupWidget();
      auto* receiver = qobject_cast<QWidget*>(watched);
      if (!popup && receiver && receiver->window()->windowType() == Qt::Popup) popup = receiver->window();
      took_ = popup && popup->parentWidget() && dialog_->isAncestorOf(popup->parentWidget());
    }
    return false;
  }

 private:
  QWidget* dialog_;
  bool took_ = false;
};

}  // namespace

void TFrameDialog::SetFrameKeys(bool on, bool enterIsOk) {
  qDeleteAll(frameKeys_);
  frameKeys_.clear();
  frameKeysOn_ = on;
  enterIsOk_ = enterIsOk;
  if (!on) return;
  // An open drop-down list of the dialog takes Esc and Enter for itself (Esc closes the list,
  // Enter chooses its entry) before the shortcuts see them: the dialog then stays open.
  auto* guard = new PopupKeyGuard(this);
  frameKeys_.append(guard);
  auto add = [this, guard](int key, void (TFrameDialog::*handler)()) {
    auto* s = new QShortcut(QKeySequence(key), this);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, [this, guard, handler] {
      if (guard->TookKey()) return;
      (this->*handler)();
    });
    frameKeys_.append(s);
  };
  add(Qt::Key_Escape, &TFrameDialog::CancelClick);
  if (!enterIsOk) return;
  add(Qt::Key_Return, &TFrameDialog::OkClick);
  add(Qt::Key_Enter, &TFrameDialog::OkClick);
}

void TFrameDialog::ApplyFrameOnShow() {
  const DialogFrameValues v = CurrentDialogFrameValues();
  if (v.BigFont) ApplyBigFont(this);
  for (const auto& g : gradients_) {
    if (!g) continue;
    g->SetColors(v.GradientStartColor, v.GradientEndColor);
    g->setVisible(v.GradientDesign);
  }
  if (v.GradientDesign) TintControls();
  if (headerPicture_) LoadHeaderPictureInto(headerPicture_, v.HeaderPicturePath);
  CDROMBitBtn->setVisible(v.SupportButtonVisible);
  if (!v.SupportButtonCaption.isEmpty()) CDROMBitBtn->setText(v.SupportButtonCaption);
  if (!keepTitle_ && !v.ProductTitle.isEmpty()) setWindowTitle(v.ProductTitle);
}

void TFrameDialog::TintControls() {
  QList<QWidget*> controls;
  for (QWidget* w : findChildren<QWidget*>()) {
    if (qobject_cast<QGroupBox*>(w) || qobject_cast<QCheckBox*>(w) || IsPanel(w)) controls.append(w);
  }
  for (const auto& w : tinted_)
    if (w && !controls.contains(w.data())) controls.append(w.data());
  for (const auto& w : onGround_) controls.removeAll(w.data());
  for (QWidget* w : controls) {
    if (const TGradientPanel* g = GradientUnder(w, gradients_)) TintOnGradient(w, g);
  }
}

void TFrameDialog::showEvent(QShowEvent* e) {
  // A new showing (not a window coming back from the task bar) takes a new OK.
  if (!e->spontaneous()) closed_ = false;
  FinishCreation();
  ApplyFrameOnShow();
  QDialog::showEvent(e);
}

void TFrameDialog::keyPressEvent(QKeyEvent* e) {
  // Keys that reach the form itself (no shortcut took them) mean the same.
  if (frameKeysOn_ && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (e->key() == Qt::Key_Escape) {
      CancelClick();
      return;
    }
    if (enterIsOk_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
      OkClick();
      return;
    }
  }
  QDialog::keyPressEvent(e);
}

void TFrameDialog::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !keepTitle_) {
    const QString title = CurrentDialogFrameValues().ProductTitle;
    if (!title.isEmpty()) setWindowTitle(title);
  }
}

void TFrameDialog::closeEvent(QCloseEvent* e) {
  if (refuseClose_) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}
