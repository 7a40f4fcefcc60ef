#include "platform/ui/Ribbon.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

struct SchemeColors {
  const char* name;
  QColor tabRow;       // behind the tabs
  QColor pageTop;      // page gradient
  QColor pageBottom;
  QColor border;       // group frames, page edge
  QColor text;         // button captions, tab captions
  QColor groupText;    // group captions
  QColor hover;        // button under the mouse
  QColor pressed;      // held or checked button
  QColor accent;       // application button
  QColor accentText;
};

const SchemeColors kSchemes[] = {
    {"Blue", QColor(0xdf, 0xe9, 0xf5), QColor(0xf7, 0xfa, 0xfe), QColor(0xdb, 0xe6, 0xf4), QColor(0xa7, 0xbd, 0xda),
     QColor(0x1e, 0x2b, 0x3c), QColor(0x3e, 0x5a, 0x80), QColor(0xfd, 0xe9, 0xb0), QColor(0xf9, 0xc9, 0x6e),
     QColor(0x2a, 0x5c, 0xa8), Qt::white},
    {"Silver", QColor(0xe9, 0xeb, 0xee), QColor(0xfa, 0xfa, 0xfb), QColor(0xe1, 0xe4, 0xe8), QColor(0xb4, 0xb9, 0xc1),
     QColor(0x24, 0x28, 0x2e), QColor(0x55, 0x5d, 0x68), QColor(0xfd, 0xe9, 0xb0), QColor(0xf9, 0xc9, 0x6e),
     QColor(0x5b, 0x67, 0x77), Qt::white},
    {"Black", QColor(0x2b, 0x2d, 0x31), QColor(0x4a, 0x4d, 0x53), QColor(0x38, 0x3a, 0x3f), QColor(0x22, 0x23, 0x26),
     QColor(0xf2, 0xf2, 0xf2), QColor(0xc4, 0xc8, 0xce), QColor(0x6a, 0x6e, 0x76), QColor(0xc8, 0x8a, 0x2a),
     QColor(0x11, 0x12, 0x14), Qt::white},
};

const SchemeColors& SchemeByName(const QString& name) {
  for (const SchemeColors& s : kSchemes)
    if (name == QLatin1String(s.name)) return s;
  return kSchemes[0];
}

// The scheme of the ribbon a widget lies on.
const SchemeColors& SchemeOf(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (auto* r = qobject_cast<const TRibbon*>(p)) return SchemeByName(r->ColorScheme());
  return kSchemes[0];
}

constexpr int kIcon = 32;

TRibbon* RibbonOf(const QWidget* w) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* r = qobject_cast<TRibbon*>(p)) return r;
  return nullptr;
}

bool Plain(const QKeyEvent* e) { return (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }

// What a screen reader reads of the tab row: the row by its own name (the tool kit's tab bar says
// the current tab's caption for the row), and each tab by its caption, the current one selected.
class RibbonTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  RibbonTabAccessible(QTabBar* bar, int index) : bar_(bar), index_(index) {}
  bool isValid() const override { return bar_ && index_ < bar_->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name) return {};
    QString caption = bar_->tabText(index_);
    return caption.remove(QLatin1Char('&'));
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = bar_->tabRect(index_);
    return QRect(bar_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    const bool current = bar_->currentIndex() == index_;
    s.selectable = true;
    s.selected = current;
    s.focusable = true;
    s.focused = current && bar_->hasFocus();
    s.invisible = !bar_->isVisible() || !bar_->isTabVisible(index_);
    s.disabled = !bar_->isEnabled() || !bar_->isTabEnabled(index_);
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && isValid() && bar_->isTabVisible(index_)) bar_->setCurrentIndex(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QTabBar> bar_;
  int index_;
};

class RibbonTabRowAccessible : public QAccessibleWidget {
 public:
  explicit RibbonTabRowAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
  ~RibbonTabRowAccessible() override {
    for (QAccessible::Id id : std::as_const(tabs_)) QAccessible::deleteAccessibleInterface(id);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->accessibleName();
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return Bar()->count(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= Bar()->count()) return nullptr;
    if (const QAccessible::Id id = tabs_.value(index)) return QAccessible::accessibleInterface(id);
    auto* tab = new RibbonTabAccessible(Bar(), index);
    tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
    return tab;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = tabs_.cbegin(); it != tabs_.cend(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const int index = Bar()->tabAt(Bar()->mapFromGlobal(QPoint(x, y)));
    return index >= 0 ? child(index) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    return Bar()->hasFocus() && Bar()->currentIndex() >= 0 ? child(Bar()->currentIndex()) : nullptr;
  }

 private:
  QTabBar* Bar() const { return static_cast<QTabBar*>(object()); }
  mutable QHash<int, QAccessible::Id> tabs_;
};

QAccessibleInterface* RibbonTabRowFactory(const QString&, QObject* object) {
  auto* bar = qobject_cast<QTabBar*>(object);
  if (!bar || bar->objectName() != QLatin1String("RibbonTabBar") || !qobject_cast<TRibbon*>(bar->parentWidget()
                                                                                                ? bar->parentWidget()->parentWidget()
                                                                                                : nullptr))
    return nullptr;
  return new RibbonTabRowAccessible(bar);
}

// The application menu as screen readers read the tool kit's menus: a pop-up menu named by the
// button that opens it, its commands as menu entries (by their captions, disabled or checked as
// they show) between their separators, then the recent list: a group named by its header, holding
// its entries. The button says that it opens a menu.
QString WithoutKeyMarks(QString text) {
  text.replace(QLatin1String("&&"), QChar(0xE000));
  text.remove(QLatin1Char('&'));
  return text.replace(QChar(0xE000), QLatin1Char('&'));
}

TRibbonApplicationMenu* MenuOf(const QWidget* w) {
  return w ? qobject_cast<TRibbonApplicationMenu*>(w->parentWidget()) : nullptr;
}

bool IsSeparator(const QWidget* w) {
  auto* line = qobject_cast<const QFrame*>(w);
  return line && line->frameShape() == QFrame::HLine;
}

class MenuEntryAccessible : public QAccessibleWidget {
 public:
  explicit MenuEntryAccessible(QAbstractButton* entry) : QAccessibleWidget(entry, QAccessible::MenuItem) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return WithoutKeyMarks(Entry()->text());
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (Entry()->isCheckable()) {
      s.checkable = true;
      s.checked = Entry()->isChecked();
    }
    return s;
  }
  QStringList actionNames() const override {
    return widget()->isEnabled() ? QStringList{pressAction()} + QAccessibleWidget::actionNames()
                                 : QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == pressAction()) {
      if (widget()->isEnabled()) Entry()->click();
      return;
    }
    QAccessibleWidget::doAction(name);
  }

 private:
  QAbstractButton* Entry() const { return static_cast<QAbstractButton*>(object()); }
};

// A frame of the menu: a separator, or the recent list named by its header.
class MenuFrameAccessible : public QAccessibleWidget {
 public:
  explicit MenuFrameAccessible(QFrame* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}
  QAccessible::Role role() const override { return IsSeparator(widget()) ? QAccessible::Separator : QAccessible::Grouping; }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      auto* header = widget()->findChild<QLabel*>(QStringLiteral("RecentHeader"), Qt::FindDirectChildrenOnly);
      return header ? WithoutKeyMarks(header->text()) : QString();
    }
    return QAccessibleWidget::text(t);
  }
  // The entries; the header is the group's name.
  int childCount() const override { return int(Entries().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAbstractButton*> entries = Entries();
    return index >= 0 && index < entries.size() ? QAccessible::queryAccessibleInterface(entries[index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child ? int(Entries().indexOf(qobject_cast<QAbstractButton*>(child->object()))) : -1;
  }

 private:
  QList<QAbstractButton*> Entries() const {
    return widget()->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
  }
};

class ApplicationMenuAccessible : public QAccessibleWidget {
 public:
  explicit ApplicationMenuAccessible(TRibbonApplicationMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      TRibbon* ribbon = static_cast<TRibbonApplicationMenu*>(widget())->Ribbon();
      QAccessibleInterface* button = ribbon ? QAccessible::queryAccessibleInterface(ribbon->ApplicationButton()) : nullptr;
      if (button) return button->text(QAccessible::Name);
    }
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return int(Parts().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> parts = Parts();
    return index >= 0 && index < parts.size() ? QAccessible::queryAccessibleInterface(parts[index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child ? int(Parts().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
  }

 private:
  // The commands and separators in the order they show (the order they were added in), then the
  // recent list.
  QList<QWidget*> Parts() const {
    QList<QWidget*> parts, recent;
    for (QWidget* w : widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (w->isWindow()) continue;
      (qobject_cast<QAbstractButton*>(w) || IsSeparator(w) ? parts : recent) << w;
    }
    return parts + recent;
  }
};

class ApplicationButtonAccessible : public QAccessibleWidget {
 public:
  explicit ApplicationButtonAccessible(QToolButton* button) : QAccessibleWidget(button, QAccessible::ButtonMenu) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return WithoutKeyMarks(static_cast<QToolButton*>(widget())->text());
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.hasPopup = true;
    return s;
  }
  QStringList actionNames() const override {
    return widget()->isEnabled() ? QStringList{pressAction(), showMenuAction()} + QAccessibleWidget::actionNames()
                                 : QAccessibleWidget::actionNames();
  }
  // The menu is a panel of the window: it opens and the action returns at once.
  void doAction(const QString& name) override {
    if (name == pressAction() || name == showMenuAction()) {
      if (widget()->isEnabled()) static_cast<QToolButton*>(widget())->click();
      return;
    }
    QAccessibleWidget::doAction(name);
  }
};

QAccessibleInterface* RibbonFactory(const QString& className, QObject* object) {
  if (QAccessibleInterface* row = RibbonTabRowFactory(className, object)) return row;
  auto* w = qobject_cast<QWidget*>(object);
  if (!w) return nullptr;
  if (auto* menu = qobject_cast<TRibbonApplicationMenu*>(w)) return new ApplicationMenuAccessible(menu);
  auto* button = qobject_cast<QAbstractButton*>(w);
  // An entry of the menu: one of its commands, or of the recent list in it.
  if (button && (MenuOf(w) || MenuOf(w->parentWidget()))) return new MenuEntryAccessible(button);
  if (auto* frame = qobject_cast<QFrame*>(w); frame && MenuOf(w) && !qobject_cast<QLabel*>(w))
    return new MenuFrameAccessible(frame);
  if (auto* tool = qobject_cast<QToolButton*>(w); tool && RibbonOf(w) && RibbonOf(w)->ApplicationButton() == w)
    return new ApplicationButtonAccessible(tool);
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
TRibbonLargeButton::TRibbonLargeButton(QWidget* parent) : QToolButton(parent) {
  setIconSize(QSize(kIcon, kIcon));
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  setAutoRaise(true);
  setFocusPolicy(Qt::TabFocus);
}

QStringList TRibbonLargeButton::WrapCaption(const QString& caption) {
  const QString text = caption.simplified();
  if (text.size() <= 12 || !text.contains(' ')) return {text};
  // The space nearest the middle splits the caption.
  int best = -1;
  for (int i = 0; i < text.size(); ++i)
    if (text[i] == ' ' && (best < 0 || std::abs(i - text.size() / 2) < std::abs(best - text.size() / 2))) best = i;
  return {text.left(best), text.mid(best + 1)};
}

QSize TRibbonLargeButton::sizeHint() const {
  const QFontMetrics fm(font());
  int w = kIcon;
  for (const QString& line : WrapCaption(text())) w = std::max(w, fm.horizontalAdvance(line));
  return {std::max(w + 12, 56), kIcon + 2 * fm.height() + 12};
}

bool TRibbonLargeButton::event(QEvent* e) {
  if (e->type() == QEvent::FontChange) updateGeometry();
  return QToolButton::event(e);
}

void TRibbonLargeButton::keyPressEvent(QKeyEvent* e) {
  TRibbon* ribbon = RibbonOf(this);
  if (ribbon && Plain(e)) {
    switch (e->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        click();
        return;
      case Qt::Key_Left:
      case Qt::Key_Right:
        ribbon->StepFocus(this, e->key() == Qt::Key_Left ? -1 : 1);
        return;
      case Qt::Key_Up:
        ribbon->FocusWidget(ribbon->tabBar_);
        return;
      case Qt::Key_Escape:
        if (ribbon->focusBefore_) {
          ribbon->LeaveKeys();
          return;
        }
        break;
      default: break;
    }
  }
  QToolButton::keyPressEvent(e);
}

void TRibbonLargeButton::paintEvent(QPaintEvent*) {
  const SchemeColors& c = SchemeOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  const bool down = isDown() || isChecked();
  if (isEnabled() && (down || underMouse() || hasFocus())) {
    QColor fill = down ? c.pressed : c.hover;
    p.setPen(fill.darker(125));
    p.setBrush(fill);
    p.drawRoundedRect(r, 4, 4);
  }
  if (hasFocus()) {  // the keyboard's place: a dotted line inside the frame
    p.setPen(QPen(c.text, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 3, 3);
  }
  const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
  const QPixmap pm = icon().pixmap(QSize(kIcon, kIcon), devicePixelRatioF(), mode);
  p.drawPixmap(QPoint((width() - kIcon) / 2, 5), pm);
  QColor textColor = c.text;
  if (!isEnabled()) textColor.setAlpha(110);
  p.setPen(textColor);
  p.setFont(font());
  const QFontMetrics fm(font());
  int y = 5 + kIcon + 3;
  for (const QString& line : WrapCaption(text())) {
    p.drawText(QRect(2, y, width() - 4, fm.height()), Qt::AlignHCenter | Qt::AlignVCenter, line);
    y += fm.height();
  }
}

// ---------------------------------------------------------------------------------------------
TRibbonGroup::TRibbonGroup(QWidget* parent) : QFrame(parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(4, 3, 4, 1);
  v->setSpacing(1);
  buttons_ = new QHBoxLayout();
  buttons_->setSpacing(2);
  buttons_->setContentsMargins(0, 0, 0, 0);
  v->addLayout(buttons_, 1);
  caption_ = new QLabel(this);
  caption_->setObjectName(QStringLiteral("RibbonGroupCaption"));
  caption_->setAlignment(Qt::AlignCenter);
  v->addWidget(caption_);
}

TRibbonLargeButton* TRibbonGroup::AddLargeButton(const QString& name) {
  auto* b = new TRibbonLargeButton(this);
  b->setObjectName(name);
  buttons_->addWidget(b, 0, Qt::AlignTop);
  return b;
}

QString TRibbonGroup::Title() const { return caption_->text(); }
void TRibbonGroup::SetTitle(const QString& title) { caption_->setText(title); }

// ---------------------------------------------------------------------------------------------
TRibbonTab::TRibbonTab(TRibbon* ribbon, QWidget* parent) : QWidget(parent), ribbon_(ribbon) {
  groups_ = new QHBoxLayout(this);
  groups_->setContentsMargins(4, 3, 4, 3);
  groups_->setSpacing(4);
  groups_->addStretch(1);
}

TRibbonGroup* TRibbonTab::AddGroup(const QString& name) {
  auto* g = new TRibbonGroup(this);
  g->setObjectName(name);
  groups_->insertWidget(groups_->count() - 1, g);
  return g;
}

void TRibbonTab::SetTitle(const QString& title) {
  title_ = title;
  ribbon_->RefreshTabs();
}

void TRibbonTab::SetTabVisible(bool visible) {
  tabVisible_ = visible;
  ribbon_->RefreshTabs();
}

// ---------------------------------------------------------------------------------------------
TRibbonApplicationMenu::TRibbonApplicationMenu(QWidget* parent) : QFrame(parent), owner_(parent) {
  setObjectName(QStringLiteral("dxBarApplicationMenu1"));
  hide();
  setFrameShape(QFrame::StyledPanel);
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(6, 6, 6, 6);
  h->setSpacing(8);
  commands_ = new QVBoxLayout();
  commands_->setSpacing(1);
  h->addLayout(commands_);
  auto* right = new QFrame(this);
  right->setObjectName(QStringLiteral("RecentPane"));
  right->setMinimumWidth(300);
  recent_ = new QVBoxLayout(right);
  recent_->setContentsMargins(8, 6, 8, 6);
  recentHeader_ = new QLabel(right);
  recentHeader_->setObjectName(QStringLiteral("RecentHeader"));
  recent_->addWidget(recentHeader_);
  recent_->addStretch(1);
  h->addWidget(right, 1);
  commands_->addStretch(1);
}

TRibbon* TRibbonApplicationMenu::Ribbon() const { return qobject_cast<TRibbon*>(owner_); }

QToolButton* TRibbonApplicationMenu::AddButton(const QString& name) {
  auto* b = new QToolButton(this);
  b->setObjectName(name);
  b->setIconSize(QSize(kIcon, kIcon));
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setAutoRaise(true);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  b->setMinimumWidth(210);
  connect(b, &QToolButton::clicked, this, &QWidget::hide);
  commands_->insertWidget(commands_->count() - 1, b);
  return b;
}

void TRibbonApplicationMenu::AddSeparator() {
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  commands_->insertWidget(commands_->count() - 1, line);
}

void TRibbonApplicationMenu::SetRecentHeader(const QString& header) { recentHeader_->setText(header); }
QString TRibbonApplicationMenu::RecentHeader() const { return recentHeader_->text(); }

void TRibbonApplicationMenu::SetRecentItems(const QStringList& items) {
  recentItems_ = items;
  // Everything between the header and the closing stretch is an entry.
  while (recent_->count() > 2) {
    QLayoutItem* item = recent_->takeAt(1);
    delete item->widget();
    delete item;
  }
  int pos = 1;
  for (const QString& text : items) {
    auto* b = new QPushButton(recentHeader_->parentWidget());
    b->setObjectName(QStringLiteral("RecentItem"));
    b->setText(text);
    b->setToolTip(text);
    b->setFlat(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(b, &QPushButton::clicked, this, [this, text] {
      hide();
      emit RecentItemClicked(text);
    });
    recent_->insertWidget(pos++, b);
  }
}

QList<QAbstractButton*> TRibbonApplicationMenu::Entries() const {
  QList<QAbstractButton*> entries;
  for (QVBoxLayout* column : {commands_, recent_})
    for (int i = 0; i < column->count(); ++i)
      if (auto* b = qobject_cast<QAbstractButton*>(column->itemAt(i)->widget()); b && b->isVisibleTo(this) && b->isEnabled())
        entries << b;
  return entries;
}

void TRibbonApplicationMenu::Popup(const QPoint& globalPos) {
  // A panel over the window rather than a window of its own: screen readers find it and its
  // commands among the window's controls.
  // A window that is not showing has no room for it: then it is a pop-up of its own.
  QWidget* top = owner_ ? owner_->window() : nullptr;
  if (!top || !top->isVisible()) top = nullptr;
  if (top && (parentWidget() != top || isWindow())) setParent(top, Qt::Widget);
  if (!top && !isWindow()) setParent(owner_, Qt::Popup);
  adjustSize();
  move(top ? top->mapFromGlobal(globalPos) : globalPos);
  if (top) resize(std::min(width(), top->width() - x()), std::min(height(), top->height() - y()));
  if (QWidget* f = QApplication::focusWidget(); f && !isAncestorOf(f)) focusBefore_ = f;
  raise();
  show();
  // The keyboard starts on the first entry, as in a menu.
  const QList<QAbstractButton*> entries = Entries();
  if (entries.isEmpty()) setFocus(Qt::PopupFocusReason);
  else entries.first()->setFocus(Qt::PopupFocusReason);
  qApp->installEventFilter(this);
}

void TRibbonApplicationMenu::hideEvent(QHideEvent* e) {
  qApp->removeEventFilter(this);
  // The focus goes back to where it was (a command's dialog takes it from there).
  QWidget* f = QApplication::focusWidget();
  if ((!f || isAncestorOf(f) || f == this) && focusBefore_ && focusBefore_->isVisible()) focusBefore_->setFocus(Qt::PopupFocusReason);
  focusBefore_ = nullptr;
  QFrame::hideEvent(e);
}

bool TRibbonApplicationMenu::MenuKey(QKeyEvent* e) {
  const QList<QAbstractButton*> entries = Entries();
  const int commands = int(std::count_if(entries.begin(), entries.end(),
                                         [this](QAbstractButton* b) { return b->parentWidget() == this; }));
  auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
  const int at = entries.indexOf(focused);
  auto go = [&](int index) {
    if (entries.isEmpty()) return;
    const int n = int(entries.size());
    entries[((index % n) + n) % n]->setFocus(Qt::TabFocusReason);
  };
  switch (e->key()) {
    case Qt::Key_Escape: hide(); return true;
    // The menu keeps the keys while it is open: Tab never reaches the window under it.
    case Qt::Key_Tab:
    case Qt::Key_Down: go(at < 0 ? 0 : at + 1); return true;
    case Qt::Key_Backtab:
    case Qt::Key_Up: go(at < 0 ? -1 : at - 1); return true;
    case Qt::Key_Home: go(0); return true;
    case Qt::Key_End: go(-1); return true;
    // Left and right cross between the commands and the recent list.
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (commands > 0 && commands < entries.size()) go(at >= commands || at < 0 ? 0 : commands);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (e->type() == QEvent::KeyPress && at >= 0 && !e->isAutoRepeat()) entries[at]->click();
      return true;
    default: return false;
  }
}

bool TRibbonApplicationMenu::eventFilter(QObject* watched, QEvent* e) {
  // As a menu: a press outside it or Esc closes it.
  if (e->type() == QEvent::MouseButtonPress) {
    if (!rect().contains(mapFromGlobal(static_cast<QMouseEvent*>(e)->globalPosition().toPoint()))) hide();
  } else if (e->type() == QEvent::KeyPress && isVisible()) {
    auto* key = static_cast<QKeyEvent*>(e);
    if ((key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier && MenuKey(key)) return true;
  } else if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space && isVisible()) {
    return true;  // the press ran the entry
  } else if (e->type() == QEvent::WindowDeactivate && watched == window()) {
    hide();
  }
  return QFrame::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------------------------
TRibbon::TRibbon(QWidget* parent) : QWidget(parent) {
  static const bool named = [] {
    QAccessible::installFactory(RibbonFactory);
    return true;
  }();
  (void)named;
  setAttribute(Qt::WA_StyledBackground);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);

  auto* row = new QWidget(this);
  row->setObjectName(QStringLiteral("RibbonTabRow"));
  row->setAttribute(Qt::WA_StyledBackground);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 4, 0);
  h->setSpacing(2);
  appButton_ = new QToolButton(row);
  appButton_->setObjectName(QStringLiteral("RibbonApplicationButton"));
  appButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  appButton_->setMinimumWidth(64);
  appButton_->installEventFilter(this);
  h->addWidget(appButton_);
  tabBar_ = new QTabBar(row);
  tabBar_->setObjectName(QStringLiteral("RibbonTabBar"));
  tabBar_->setDrawBase(false);
  tabBar_->setExpanding(false);
  tabBar_->setFocusPolicy(Qt::TabFocus);
  tabBar_->setElideMode(Qt::ElideNone);  // a caption shows whole or not at all
  tabBar_->installEventFilter(this);
  h->addWidget(tabBar_);
  h->addStretch(1);
  helpButton_ = new QToolButton(row);
  helpButton_->setObjectName(QStringLiteral("RibbonHelpButton"));
  helpButton_->setText(QStringLiteral("?"));
  helpButton_->setAutoRaise(true);
  h->addWidget(helpButton_);
  v->addWidget(row);

  pages_ = new QStackedWidget(this);
  pages_->setObjectName(QStringLiteral("RibbonPages"));
  pages_->setAttribute(Qt::WA_StyledBackground);
  v->addWidget(pages_);

  appMenu_ = new TRibbonApplicationMenu(this);
  connect(appButton_, &QToolButton::clicked, this,
          [this] { appMenu_->Popup(appButton_->mapToGlobal(QPoint(0, appButton_->height()))); });
  connect(helpButton_, &QToolButton::clicked, this, &TRibbon::HelpButtonClick);
  connect(tabBar_, &QTabBar::currentChanged, this, &TRibbon::TabBarChanged);
  // The keys left the ribbon another way (Tab, a click): the way back they came in by is gone.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (focusBefore_ && now && now->window() == window() && !isAncestorOf(now)) focusBefore_ = nullptr;
  });
  SetColorScheme(QStringLiteral("Blue"));
}

bool TRibbon::eventFilter(QObject* watched, QEvent* e) {
  // The keys of the tab row and the application button.
  if (e->type() == QEvent::KeyPress && (watched == tabBar_ || watched == appButton_)) {
    auto* key = static_cast<QKeyEvent*>(e);
    if (Plain(key)) {
      if (watched == tabBar_ && key->key() == Qt::Key_Down) {
        if (const QList<TRibbonLargeButton*> buttons = PageButtons(); !buttons.isEmpty()) FocusWidget(buttons.first());
        return true;
      }
      if (watched == appButton_ &&
          (key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        appButton_->click();
        return true;
      }
      if (key->key() == Qt::Key_Escape && focusBefore_) {
        LeaveKeys();
        return true;
      }
    }
  }
  // Alt pressed and let go with nothing between: the keys enter the ribbon (the window's menu key).
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() != Qt::Key_Alt) {
      altAlone_ = false;
    } else if (e->type() == QEvent::KeyPress) {
      if (!key->isAutoRepeat() && !altAlone_) altAlone_ = true;
    } else if (altAlone_ && !key->isAutoRepeat()) {
      altAlone_ = false;
      if (isVisible() && window()->isActiveWindow() && !QApplication::activePopupWidget() &&
          !QApplication::activeModalWidget() && !appMenu_->isVisible())
        EnterKeys();
    }
  } else if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::WindowDeactivate) {
    altAlone_ = false;
  }
  // A tab bar that is not showing measures its tabs anew when it shows, without telling the row:
  // once it has, the row takes its new size (a larger font's captions stay whole).
  if (watched == tabBar_ && (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange ||
                             e->type() == QEvent::Show))
    QTimer::singleShot(0, tabBar_, [bar = tabBar_] { bar->updateGeometry(); });
  // A page's groups changed their size (captions, fonts): the page's height follows.
  // New captions may no longer fit the ribbon at the size it has.
  if ((e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show) && qobject_cast<TRibbonTab*>(watched))
    QTimer::singleShot(0, this, [this] {
      FitFonts();
      FitPages();
    });
  return QWidget::eventFilter(watched, e);
}

TRibbonTab* TRibbon::AddTab(const QString& name) {
  // A page wider than the window (large scales) scrolls sideways instead of widening the window.
  auto* page = new QScrollArea(pages_);
  page->setObjectName(QStringLiteral("RibbonPage"));
  page->setFrameShape(QFrame::NoFrame);
  page->setWidgetResizable(true);
  page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  page->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  page->setFocusPolicy(Qt::NoFocus);  // its buttons take the focus, not the page
  auto* tab = new TRibbonTab(this, page);
  tab->setObjectName(name);
  page->setWidget(tab);
  connect(page->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &TRibbon::FitPages);
  tab->installEventFilter(this);
  tabs_.append(tab);
  pages_->addWidget(page);
  refreshing_ = true;
  tabBar_->addTab(QString());
  refreshing_ = false;
  RefreshTabs();
  return tab;
}

TRibbonTab* TRibbon::ActiveTab() const {
  const int i = pages_->currentIndex();
  return i >= 0 && i < tabs_.size() ? tabs_[i] : nullptr;
}

void TRibbon::FitPages() {
  // Each page as high as its groups, and as much higher as its scroll bar needs when it scrolls.
  // The page on show scrolls when its scroll bar says so. A hidden page has no width yet (the
  // stack gives a page the width of the page on show when it shows it), so its scroll bar knows
  // nothing: it will scroll when its groups need more than that width. Its height is then right
  // before it shows: changed while the page shows itself, the groups of a page laid out before
  // (a grab of the window lays out what is hidden) would not hear of it and keep the old height,
  // their captions cut by the page's edge.
  const int room = pages_->currentWidget() ? pages_->currentWidget()->width() : pages_->contentsRect().width();
  for (TRibbonTab* tab : tabs_) {
    auto* page = qobject_cast<QScrollArea*>(tab->parentWidget() ? tab->parentWidget()->parentWidget() : nullptr);
    if (!page) continue;
    const bool wide = page->isVisible() ? page->horizontalScrollBar()->maximum() > 0
                                        : tab->minimumSizeHint().width() > room;
    const int height = tab->sizeHint().height() + (wide ? page->horizontalScrollBar()->sizeHint().height() : 0);
    if (page->minimumHeight() != height) page->setFixedHeight(height);
  }
}

void TRibbon::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FitFonts();
  FitPages();
}

void TRibbon::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  FitFonts();
  OrderFocusChain();
  qApp->installEventFilter(this);  // Alt alone, wherever the focus is
}

void TRibbon::hideEvent(QHideEvent* e) {
  qApp->removeEventFilter(this);
  QWidget::hideEvent(e);
}

void TRibbon::OrderFocusChain() {
  QWidget* previous = tabBar_;
  setTabOrder(appButton_, tabBar_);
  for (TRibbonTab* tab : tabs_)
    for (TRibbonLargeButton* b : tab->findChildren<TRibbonLargeButton*>()) {
      setTabOrder(previous, b);
      previous = b;
    }
  setTabOrder(previous, helpButton_);
}

QList<TRibbonLargeButton*> TRibbon::PageButtons() const {
  QList<TRibbonLargeButton*> buttons;
  TRibbonTab* tab = ActiveTab();
  if (!tab) return buttons;
  for (TRibbonLargeButton* b : tab->findChildren<TRibbonLargeButton*>())
    if (b->isVisibleTo(tab) && b->isEnabled()) buttons << b;
  std::stable_sort(buttons.begin(), buttons.end(), [tab](const QWidget* a, const QWidget* b) {
    return a->mapTo(tab, QPoint()).x() < b->mapTo(tab, QPoint()).x();
  });
  return buttons;
}

void TRibbon::StepFocus(TRibbonLargeButton* from, int step) {
  const QList<TRibbonLargeButton*> buttons = PageButtons();
  const int at = int(buttons.indexOf(from));
  if (at < 0 || buttons.isEmpty()) return;
  const int n = int(buttons.size());
  FocusWidget(buttons[((at + step) % n + n) % n]);
}

void TRibbon::FocusWidget(QWidget* w) {
  w->setFocus(Qt::TabFocusReason);
  // A page wider than the ribbon scrolls to the button.
  for (QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget())
    if (auto* page = qobject_cast<QScrollArea*>(p)) page->ensureWidgetVisible(w);
}

void TRibbon::EnterKeys() {
  if (!isVisible()) return;
  QWidget* f = QApplication::focusWidget();
  if (f == tabBar_ && focusBefore_) {  // the keys came in this way: they go back
    LeaveKeys();
    return;
  }
  // From anywhere else one press reaches the tab row; on a page entered by keys, the way back stays.
  if (f != tabBar_ && !(focusBefore_ && f && isAncestorOf(f))) focusBefore_ = f;
  FocusWidget(tabBar_);
}

void TRibbon::LeaveKeys() {
  QPointer<QWidget> back = focusBefore_;
  focusBefore_ = nullptr;
  if (back && back->isVisible() && back->isEnabled()) back->setFocus(Qt::OtherFocusReason);
}

void TRibbon::SetPageFont(const QFont& font) {
  for (TRibbonTab* tab : tabs_) {
    for (auto* caption : tab->findChildren<QLabel*>(QStringLiteral("RibbonGroupCaption"))) caption->setFont(font);
    for (auto* b : tab->findChildren<TRibbonLargeButton*>()) b->setFont(font);
    // Measured at once, not at the next layout pass.
    for (auto* group : tab->findChildren<TRibbonGroup*>()) {
      for (QLayout* l : group->findChildren<QLayout*>()) l->invalidate();  // the row of buttons in it too
      group->updateGeometry();
    }
    tab->layout()->invalidate();
  }
}

void TRibbon::FitFonts() {
  // Only a showing ribbon has its width; a hidden one (the classic interface) keeps its fonts.
  if (fitting_ || !isVisible() || tabs_.isEmpty()) return;
  const QFont wanted = fontsSet_ ? wantedFont_ : font();
  QString key = QString::number(width()) + '|' + wanted.toString();
  for (TRibbonTab* tab : tabs_) {
    key += '|' + tab->Title() + (tab->TabVisible() ? '+' : '-');
    for (auto* group : tab->findChildren<TRibbonGroup*>()) key += '|' + group->Title();
    for (auto* b : tab->findChildren<TRibbonLargeButton*>()) key += '|' + b->text();
  }
  if (key == fittedFor_) return;
  fittedFor_ = key;
  fitting_ = true;
  // Smaller sizes are tried in half points, down to the application's size. Where none fits (a
  // window narrower than the ribbon even at that size), the wanted size stays and the page scrolls.
  const double floor = std::min(wanted.pointSizeF(), QApplication::font().pointSizeF());
  auto largestFitting = [&](const std::function<void(const QFont&)>& apply, const std::function<bool()>& fits) {
    QFont f = wanted;
    for (double size = wanted.pointSizeF(); size >= floor; size -= 0.5) {
      f.setPointSizeF(size);
      apply(f);
      if (fits()) return;
    }
    apply(wanted);
  };
  // The tab row: beside the application and help buttons.
  auto* row = tabBar_->parentWidget();
  const int spacing = row->layout()->spacing();
  const QMargins m = row->layout()->contentsMargins();
  const int tabRoom = width() - m.left() - m.right() - 3 * spacing -
                      std::max(appButton_->sizeHint().width(), appButton_->minimumWidth()) -
                      helpButton_->sizeHint().width();
  largestFitting([this](const QFont& f) { tabBar_->setFont(f); },
                 [this, tabRoom] { return tabBar_->sizeHint().width() <= tabRoom; });
  tabBar_->updateGeometry();
  // The pages: every group of every page within the ribbon's width.
  largestFitting([this](const QFont& f) { SetPageFont(f); },
                 [this] {
                   for (TRibbonTab* tab : tabs_)
                     if (std::max(tab->sizeHint().width(), tab->minimumSizeHint().width()) > width()) return false;
                   return true;
                 });
  fitting_ = false;
  FitPages();
}

void TRibbon::SetActiveTab(TRibbonTab* tab) {
  const int i = tabs_.indexOf(tab);
  if (i < 0) return;
  if (!tab->TabVisible()) tab->SetTabVisible(true);
  tabBar_->setCurrentIndex(i);
  pages_->setCurrentIndex(i);
  FitPages();
}

void TRibbon::TabBarChanged(int index) {
  if (refreshing_ || index < 0 || index >= tabs_.size()) return;
  pages_->setCurrentIndex(index);
  FitPages();
}

void TRibbon::RefreshTabs() {
  refreshing_ = true;
  for (int i = 0; i < tabs_.size(); ++i) {
    tabBar_->setTabText(i, tabs_[i]->Title());
    tabBar_->setTabVisible(i, tabs_[i]->TabVisible());
  }
  refreshing_ = false;
  // The tab bar measures its tabs anew only while it shows: its place in the row follows the texts now.
  tabBar_->updateGeometry();
  FitFonts();
  // A hidden active tab gives way to the first visible one.
  const int current = pages_->currentIndex();
  if (current >= 0 && current < tabs_.size() && !tabs_[current]->TabVisible()) {
    for (int i = 0; i < tabs_.size(); ++i) {
      if (tabs_[i]->TabVisible()) {
        tabBar_->setCurrentIndex(i);
        pages_->setCurrentIndex(i);
        break;
      }
    }
  }
}

void TRibbon::SetApplicationButtonText(const QString& text) { appButton_->setText(text); }

void TRibbon::SetTabRowName(const QString& name) { tabBar_->setAccessibleName(name); }

void TRibbon::SetColorScheme(const QString& scheme) {
  const SchemeColors& c = SchemeByName(scheme);
  scheme_ = QLatin1String(c.name);
  const auto hex = [](const QColor& col) { return col.name(); };
  setStyleSheet(QStringLiteral(
      // Focus frames replace a transparent line of the same width: a control keeps its size.
      "#RibbonTabRow { background: %1; }"
      "#RibbonTabBar::tab { background: transparent; color: %5; padding: 5px 14px; margin-top: 3px;"
      "  border: 1px solid transparent; border-bottom: none; border-top-left-radius: 4px; border-top-right-radius: 4px; }"
      "#RibbonTabBar::tab:selected { background: %2; border-color: %4; }"
      "#RibbonTabBar::tab:hover:!selected { color: %6; }"
      "#RibbonTabBar::tab:selected:focus { border: 1px dotted %5; border-bottom: none; }"
      "#RibbonPages { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3);"
      "  border-top: 1px solid %4; border-bottom: 1px solid %4; }"
      "TRibbonTab, #RibbonPage, #RibbonPage > QWidget { background: transparent; }"
      "TRibbonGroup { background: transparent; border: none; border-right: 1px solid %4; }"
      "#RibbonGroupCaption { color: %6; }"
      "#RibbonApplicationButton { background: %7; color: %8; border: 1px solid transparent; padding: 4px 15px;"
      "  font-weight: bold; }"
      "#RibbonApplicationButton:hover, #RibbonApplicationButton:focus { background: %9; }"
      "#RibbonApplicationButton:focus { border: 1px dotted %8; }"
      "#RibbonHelpButton { color: %5; font-weight: bold; border: 1px solid transparent; }"
      "#RibbonHelpButton:focus { border: 1px dotted %5; }")
                    .arg(hex(c.tabRow), hex(c.pageTop), hex(c.pageBottom), hex(c.border), hex(c.text),
                         hex(c.groupText), hex(c.accent), hex(c.accentText), hex(c.accent.lighter(120))));
  appMenu_->setStyleSheet(QStringLiteral(
      "#dxBarApplicationMenu1 { background: %1; border: 1px solid %2; }"
      "#dxBarApplicationMenu1 QToolButton { color: %3; text-align: left; padding: 3px; border: 1px solid transparent; }"
      "#dxBarApplicationMenu1 QToolButton:hover, #dxBarApplicationMenu1 QToolButton:focus { background: %4; }"
      "#dxBarApplicationMenu1 QToolButton:focus, #RecentItem:focus { border: 1px dotted %3; }"
      "#dxBarApplicationMenu1 QToolButton:disabled, #RecentItem:disabled { color: %6; }"
      "#RecentItem { color: %3; text-align: left; padding: 3px 5px; border: 1px solid transparent; }"
      "#RecentItem:hover, #RecentItem:focus { background: %4; }"
      "#RecentPane { background: %5; border-left: 1px solid %2; }"
      "#RecentHeader { color: %3; font-weight: bold; border-bottom: 1px solid %2; padding-bottom: 4px; }")
                              .arg(hex(c.pageBottom), hex(c.border), hex(c.text), hex(c.hover), hex(c.pageTop),
                                   hex(c.groupText.lighter(140))));
  update();
}

void TRibbon::SetFonts(int pointSize, bool bold) {
  QFont f = font();
  f.setPointSize(pointSize);
  f.setBold(bold);
  wantedFont_ = f;
  fontsSet_ = true;
  tabBar_->setFont(f);
  tabBar_->updateGeometry();
  SetPageFont(f);
  appMenu_->setFont(f);
  fittedFor_.clear();
  FitFonts();
  FitPages();
}
