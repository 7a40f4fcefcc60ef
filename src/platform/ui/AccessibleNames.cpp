#include "platform/ui/AccessibleNames.h"

#include "platform/ui/FocusRect.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHash>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include "platform/ui/MessageDialogs.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Marks a name this file gave, so a later run renews it (a new language, a new hint).
const char kGivenName[] = "brivonaGivenAccessibleName";
// Marks a list whose entries are pressed like buttons (OfferItemPress).
const char kItemPress[] = "brivonaItemPress";
// Marks a view that shows a picture (MarkPictureView).
const char kPictureView[] = "brivonaPictureView";
// The name screen readers were last told of a control (AnnounceNames).
const char kToldName[] = "brivonaToldAccessibleName";
// The child of a slider that gives the number its label shows for a position (SaySliderValue).
const char kShownValue[] = "brivonaShownValue";

class ShownValue : public QObject {
 public:
  ShownValue(QAbstractSlider* slider, std::function<double(int)> shown) : QObject(slider), shown_(std::move(shown)) {
    setObjectName(QLatin1String(kShownValue));
  }
  double operator()(int position) const { return shown_(position); }

 private:
  std::function<double(int)> shown_;
};

const ShownValue* ShownValueOf(const QAbstractSlider* slider) {
  return static_cast<const ShownValue*>(
      slider->findChild<QObject*>(QLatin1String(kShownValue), Qt::FindDirectChildrenOnly));
}

bool HasWord(const QString& text) {
  for (const QChar c : text)
    if (c.isLetterOrNumber()) return true;
  return false;
}

// A text that says what something is, not a value of it ("116%", "300").
bool HasLetter(const QString& text) {
  for (const QChar c : text)
    if (c.isLetter()) return true;
  return false;
}

QString PlainHint(const QString& hint) {
  const QString plain = Qt::mightBeRichText(hint) ? QTextDocumentFragment::fromHtml(hint).toPlainText() : hint;
  return plain.simplified();
}

void NameButton(QAbstractButton* button) {
  const bool given = button->property(kGivenName).toBool();
  if (!given && !button->accessibleName().isEmpty()) return;  // the dialog's own name
  QString name;
  // A caption as it reads: mnemonic marks gone, "&&" a plain "&".
  const QString caption = MessageText(button->text()).simplified();
  if (!HasWord(caption) || caption.size() == 1) {  // no caption, a sign, or one letter ("X")
    const QString hint = PlainHint(button->toolTip());
    if (HasWord(hint)) name = hint;
  }
  if (name.isEmpty()) {
    if (given) button->setAccessibleName(QString());
    button->setProperty(kGivenName, false);
    return;
  }
  button->setAccessibleName(name);
  button->setProperty(kGivenName, true);
}

bool InsideOf(const QWidget* w, const char* className) {
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (p->inherits(className)) return true;
  return false;
}

// A scroll bar that is a control of its own (a strength set by scrolling): it scrolls no area or
// picture view.
bool OwnScrollBar(const QWidget* w) {
  return qobject_cast<const QScrollBar*>(w) && !InsideOf(w, "QAbstractScrollArea") &&
         !(w->parentWidget() && w->parentWidget()->property(kPictureView).toBool());
}

// The controls whose value a label names.
bool IsField(const QWidget* w) {
  if (qobject_cast<const QLineEdit*>(w)) return !InsideOf(w, "QAbstractSpinBox") && !InsideOf(w, "QComboBox");
  // A scroll bar of its own (a strength set by scrolling) is a field; one of a scrolled area is not.
  if (qobject_cast<const QAbstractSlider*>(w)) return !qobject_cast<const QScrollBar*>(w) || OwnScrollBar(w);
  return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w);
}

// A label names a field when it shows words; one that is hidden names only a field hidden with it,
// which it names once both show.
bool CanName(const QLabel* label, const QWidget* field) {
  return (!label->isHidden() || field->isHidden()) && !label->buddy() && label->pixmap().isNull() &&
         HasLetter(label->text());
}

bool SameRow(const QRect& a, const QRect& b) {
  const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
  return overlap > std::min(a.height(), b.height()) / 2;
}

// The label left of `field` on its row, with no other field between them.
QLabel* LabelLeftOf(const QWidget* field, const QList<QLabel*>& labels, const QList<QWidget*>& fields) {
  const QRect f = field->geometry();
  QLabel* best = nullptr;
  for (QLabel* l : labels) {
    const QRect r = l->geometry();
    if (!CanName(l, field) || r.right() > f.left() + 4 || !SameRow(r, f)) continue;
    if (!best || r.right() > best->geometry().right()) best = l;
  }
  if (!best) return nullptr;
  for (const QWidget* other : fields) {
    const QRect o = other->geometry();
    if (other != field && !other->isHidden() && SameRow(o, f) && o.left() >= best->geometry().right() &&
        o.right() <= f.left())
      return nullptr;
  }
  return best;
}

// The label right above `field`, over its left part, that does not label a field on its own row.
QLabel* LabelAbove(const QWidget* field, const QList<QLabel*>& labels, const QList<QWidget*>& fields) {
  const QRect f = field->geometry();
  QLabel* best = nullptr;
  for (QLabel* l : labels) {
    const QRect r = l->geometry();
    if (!CanName(l, field) || r.bottom() > f.top() + 2 || f.top() - r.bottom() > std::max(f.height(), 24)) continue;
    if (r.left() > f.left() + f.width() / 2 || r.right() < f.left()) continue;
    bool heads = false;
    for (const QWidget* other : fields)
      heads = heads || (other != field && !other->isHidden() && SameRow(other->geometry(), r) && other->x() > r.left());
    if (heads) continue;
    if (!best || r.bottom() > best->geometry().bottom()) best = l;
  }
  return best;
}

QLabel* BuddyOf(const QWidget* field, const QList<QLabel*>& labels) {
  for (QLabel* l : labels)
    if (l->buddy() == field) return l;
  return nullptr;
}

// Named by the window itself (a name it set, a label it made the field's buddy), not by this file.
bool NamedOwnWay(const QWidget* field, const QList<QLabel*>& labels) {
  return (!field->accessibleName().isEmpty() && !field->property(kGivenName).toBool()) || BuddyOf(field, labels);
}

// A name this file gave is taken back: the field is named by its label now, or by nothing.
void ForgetGivenName(QWidget* field) {
  if (!field->property(kGivenName).toBool()) return;
  field->setProperty(kGivenName, false);
  field->setAccessibleName(QString());
}

// The name a label gives: its text as it reads.
QString LabelName(const QLabel* label) { return MessageText(PlainHint(label->text())); }

// What a label reads: the words that name its field and the value it shows after them
// ("Brightness: -20", "Zoom 156%", "Tolerance (750)"); the value is empty when it shows none.
struct LabelReading {
  QString words, value;
};
LabelReading ReadLabel(const QLabel* label) {
  const QString text = LabelName(label).simplified();
  static const QRegularExpression valueAtEnd(QStringLiteral("\\s*\\(?([-+]?\\d[\\d.,]*\\s*%?)\\)?$"));
  const QRegularExpressionMatch m = valueAtEnd.match(text);
  if (m.hasMatch() && m.capturedStart() == 0) return {QString(), m.captured(1)};  // a value alone ("89%")
  if (!m.hasMatch() || !HasLetter(text.left(m.capturedStart()))) return {text, QString()};
  QString words = text.left(m.capturedStart()).trimmed();
  // A number inside a bracket the words open ("Calculation steps (default = 5)") is part of what
  // the label says, not the value shown: a name is never cut inside a bracket.
  if (words.count(QLatin1Char('(')) > words.count(QLatin1Char(')'))) return {text, QString()};
  while (words.endsWith(QLatin1Char(':'))) words.chop(1);
  return {words.trimmed(), m.captured(1)};
}

// The label that names `w` as its buddy, else nullptr.
const QLabel* BuddyLabelOf(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  for (QObject* o : parent ? parent->children() : QObjectList())
    if (auto* l = qobject_cast<const QLabel*>(o); l && l->buddy() == w) return l;
  return nullptr;
}

// The value a slider's window shows for it: the one its label shows after its words, else the
// number alone on a label right beside it ("Size" above, "50" beside the slider); empty if none.
QString ShownValueText(const QWidget* slider) {
  const QLabel* buddy = BuddyLabelOf(slider);
  if (buddy) {
    const QString value = ReadLabel(buddy).value;
    if (!value.isEmpty()) return value;
  }
  const QWidget* parent = slider->parentWidget();
  const QRect s = slider->geometry();
  const QLabel* beside = nullptr;
  for (QObject* o : parent ? parent->children() : QObjectList()) {
    auto* l = qobject_cast<const QLabel*>(o);
    if (!l || l == buddy || l->isHidden() != slider->isHidden() || l->buddy()) continue;
    const QRect r = l->geometry();
    if (!SameRow(r, s) || r.left() < s.right() - 4 || r.left() - s.right() > std::max(s.height(), 24)) continue;
    if (!beside || r.left() < beside->geometry().left()) beside = l;
  }
  if (!beside) return QString();
  const LabelReading reading = ReadLabel(beside);
  return reading.words.isEmpty() ? reading.value : QString();
}

// A value box right beside a slider that a label names (the number beside it) sets the same
// value: it is named by that label too.
QString NameOfFieldLeftOf(const QWidget* field, const QList<QLabel*>& labels, const QList<QWidget*>& fields) {
  const QRect f = field->geometry();
  const QWidget* nearest = nullptr;
  for (const QWidget* other : fields) {
    const QRect o = other->geometry();
    if (other == field || other->isHidden() != field->isHidden() || !SameRow(o, f) || o.right() > f.left()) continue;
    if (!nearest || o.right() > nearest->geometry().right()) nearest = other;
  }
  if (!qobject_cast<const QAbstractSlider*>(nearest)) return QString();
  if (f.left() - nearest->geometry().right() > std::max(f.height(), 24)) return QString();
  for (const QLabel* l : labels) {  // nothing that reads between them
    const QRect r = l->geometry();
    if (!l->isHidden() && HasWord(l->text()) && SameRow(r, f) && r.left() >= nearest->geometry().right() &&
        r.right() <= f.left())
      return QString();
  }
  if (const QLabel* l = BuddyOf(nearest, labels)) return ReadLabel(l).words;
  return nearest->property(kGivenName).toBool() ? QString() : nearest->accessibleName();
}

void NameFields(QWidget* parent, const QWidget* window) {
  QList<QWidget*> fields;
  QList<QLabel*> labels;
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || w->window() != window) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) labels << l;
    else if (IsField(w)) fields << w;
  }
  // A name given before is renewed below, in the language of the day; it is changed only once its
  // new name is known, so no passing name is told to screen readers.
  QList<QWidget*> open;
  for (QWidget* f : fields) {
    if (!NamedOwnWay(f, labels)) open << f;
    else if (BuddyOf(f, labels)) ForgetGivenName(f);
  }
  // A label beside a field names it before any label above another one is thought of.
  for (auto pick : {&LabelLeftOf, &LabelAbove}) {
    for (QWidget* f : QList<QWidget*>(open)) {
      if (QLabel* l = pick(f, labels, fields)) {
        l->setBuddy(f);
        ForgetGivenName(f);
        open.removeOne(f);
      }
    }
  }
  // A field no label stands for is named by the label of the slider it stands beside, else by its
  // hint.
  for (QWidget* f : open) {
    QString name = NameOfFieldLeftOf(f, labels, fields);
    if (!HasWord(name)) name = PlainHint(f->toolTip());
    if (!HasWord(name)) {
      ForgetGivenName(f);
      continue;
    }
    f->setAccessibleName(name);
    f->setProperty(kGivenName, true);
  }
}

// --- Drop-down lists ---------------------------------------------------------------------------

// A drop-down list as the tool kit shows it (its pop-up list and, when it is editable, its line as
// children; "show menu" and "press" open and close the list), but named as every other field: by
// its own name, else the label that stands for it. The current item is its value. (The tool kit's
// own one says the current item as its name on this platform.)
class ComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit ComboBoxAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Combo()->isEditable() ? Combo()->lineEdit()->text() : Combo()->currentText();
    const QString text = QAccessibleWidget::text(t);
    // With nothing that names it, the list says what it shows.
    if (t == QAccessible::Name && text.isEmpty()) return this->text(QAccessible::Value);
    return text;
  }

  int childCount() const override { return Combo()->isEditable() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(Combo()->view());
    if (index == 1 && Combo()->isEditable()) return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == Combo()->view()) return 0;
    if (Combo()->isEditable() && child->object() == Combo()->lineEdit()) return 1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (Combo()->isEditable() && Combo()->lineEdit()->rect().contains(Combo()->lineEdit()->mapFromGlobal(QPoint(x, y))))
      return child(1);
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    // An editable list's line takes the typing; the list itself holds the focus.
    if (Combo()->isEditable()) return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
    return QAccessibleWidget::focusChild();
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& name) override {
    if (name != showMenuAction() && name != pressAction()) return;
    if (Combo()->view()->isVisible()) Combo()->hidePopup();
    else Combo()->showPopup();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QComboBox* Combo() const { return static_cast<QComboBox*>(object()); }
};

// --- Sliders -----------------------------------------------------------------------------------

// A slider (or a scroll bar of its own) named by the words of its label, never by the value the
// label shows beside them: "Brightness" while the label reads "Brightness: -20". The value is what
// the label shows, read anew at each asking, else the slider's own number.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit SliderAccessible(QAbstractSlider* slider)
      : QAccessibleWidget(slider, qobject_cast<QScrollBar*>(slider) ? QAccessible::ScrollBar : QAccessible::Slider) {}

  QString text(QAccessible::Text t) const override {
    const QLabel* label = BuddyLabelOf(widget());
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && label) {
      const LabelReading reading = ReadLabel(label);
      if (HasWord(reading.words)) return reading.words;
    }
    if (t == QAccessible::Value) {
      const QString shown = ShownValueText(widget());
      return shown.isEmpty() ? QString::number(Current()) : shown;
    }
    return QAccessibleWidget::text(t);
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  // The number the window shows for the slider, and the range that holds it: a screen reader says
  // the value (and counts its share of the range) from these.
  QVariant currentValue() const override { return Current(); }
  void setCurrentValue(const QVariant& value) override {
    const ShownValue* shown = ShownValueOf(Slider());
    if (!shown) {
      Slider()->setValue(int(std::lround(value.toDouble())));
      return;
    }
    // The position whose shown number lies nearest.
    int best = Slider()->minimum();
    for (int p = Slider()->minimum(); p <= Slider()->maximum(); ++p)
      if (std::abs((*shown)(p) - value.toDouble()) < std::abs((*shown)(best) - value.toDouble())) best = p;
    Slider()->setValue(best);
  }
  QVariant maximumValue() const override {
    return std::max({Shown(Slider()->minimum()), Shown(Slider()->maximum()), Current()});
  }
  QVariant minimumValue() const override {
    return std::min({Shown(Slider()->minimum()), Shown(Slider()->maximum()), Current()});
  }
  QVariant minimumStepSize() const override {
    const int step = Slider()->singleStep();
    return std::abs(Shown(Slider()->minimum() + step) - Shown(Slider()->minimum()));
  }

 private:
  QAbstractSlider* Slider() const { return static_cast<QAbstractSlider*>(object()); }
  // The number shown for a position: the slider's own mapping, else the position itself.
  double Shown(int position) const {
    const ShownValue* shown = ShownValueOf(Slider());
    return shown ? (*shown)(position) : double(position);
  }
  // The number shown now: by the slider's mapping, else as its window shows it ("Zoom: 150%" while
  // the slider stands at its end, "39" beside a slider of 0..255), else the position.
  double Current() const {
    if (ShownValueOf(Slider())) return Shown(Slider()->value());
    QString number = ShownValueText(widget());
    number.remove(QLatin1Char('%')).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : double(Slider()->value());
  }
};

// --- Picture views ------------------------------------------------------------------------------

// A view that shows a picture: a picture to a screen reader, named by its own name, else its hint
// ("Preview", "Picture"); a label above a view is its title or an instruction, not its name.
class PictureViewAccessible : public QAccessibleWidget {
 public:
  explicit PictureViewAccessible(QWidget* view) : QAccessibleWidget(view, QAccessible::Graphic) {}

  QString text(QAccessible::Text t) const override {
    const QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) return PlainHint(widget()->toolTip());
    return text;
  }
  // One picture: its drawing area and scroll bars are parts of it, not objects of their own (the
  // drawing area would report the view's focus a second time).
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

// --- Tab rows ----------------------------------------------------------------------------------

// One tab of a tab row: named by its caption (else its hint), on show only while its row shows and
// it is shown in the row's visible part, focused only while the row has the focus and it is the
// current tab. (The tool kit's own tabs report the current one focused wherever the focus is, and
// a hidden tab as showing.)
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TabAccessible(QTabBar* bar, int index) : bar_(bar), index_(index) {}

  bool isValid() const override { return bar_ && index_ < bar_->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::PageTab; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return QString();
    if (t == QAccessible::Name) {
      const QString caption = MessageText(bar_->tabText(index_)).simplified();
      return HasWord(caption) ? caption : PlainHint(bar_->tabToolTip(index_));
    }
    if (t == QAccessible::Description) return PlainHint(bar_->tabToolTip(index_));
    return QString();
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!Showing()) return QRect();
    return bar_->tabRect(index_).translated(bar_->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::State state() const override {
    QAccessible::State st;
    if (!isValid()) return st;
    st.invisible = st.offscreen = !Showing();
    st.disabled = !bar_->isEnabled() || !bar_->isTabEnabled(index_);
    st.selectable = st.focusable = true;
    st.selected = bar_->currentIndex() == index_;
    st.focused = st.selected && bar_->hasFocus() && !st.invisible;
    return st;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override {
    if (!isValid() || !bar_->isEnabled() || !bar_->isTabEnabled(index_) || !bar_->isTabVisible(index_)) return {};
    return {pressAction(), setFocusAction()};
  }
  void doAction(const QString& name) override {
    if (!actionNames().contains(name)) return;
    bar_->setCurrentIndex(index_);
    if (name == setFocusAction()) bar_->setFocus(Qt::OtherFocusReason);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  bool Showing() const {
    if (!isValid() || !bar_->isVisible() || !bar_->isTabVisible(index_)) return false;
    const QRect r = bar_->tabRect(index_);
    return !r.isEmpty() && bar_->rect().intersects(r);
  }

  QPointer<QTabBar> bar_;
  int index_;
};

// A tab row, its tabs as children.
class TabBarAccessible : public QAccessibleWidget {
 public:
  explicit TabBarAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
  ~TabBarAccessible() override {
    for (const QAccessible::Id id : std::as_const(tabs_)) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return Bar()->count(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= Bar()->count()) return nullptr;
    if (const QAccessible::Id id = tabs_.value(index)) return QAccessible::accessibleInterface(id);
    auto* tab = new TabAccessible(Bar(), index);
    tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
    return tab;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = tabs_.cbegin(); it != tabs_.cend(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key() < Bar()->count() ? it.key() : -1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const int index = Bar()->tabAt(Bar()->mapFromGlobal(QPoint(x, y)));
    return index >= 0 ? child(index) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    return Bar()->hasFocus() ? child(Bar()->currentIndex()) : nullptr;
  }

 private:
  QTabBar* Bar() const { return static_cast<QTabBar*>(object()); }
  mutable QHash<int, QAccessible::Id> tabs_;
};

// --- Rows and cells of lists and tables --------------------------------------------------------

class ItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ItemAccessible(QAbstractItemView* view, const QModelIndex& index, QAccessible::Role role)
      : view_(view), index_(index), role_(role) {}

  const QPersistentModelIndex& Index() const { return index_; }

  bool isValid() const override { return view_ && index_.isValid(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return role_; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return QString();
    if (t == QAccessible::Name) {
      const QString own = OwnText(index_);
      return own.isEmpty() && role_ == QAccessible::Cell ? RowText() : own;
    }
    if (t == QAccessible::Description) {
      const QString text = index_.data(Qt::AccessibleDescriptionRole).toString();
      return text.isEmpty() ? index_.data(Qt::ToolTipRole).toString() : text;
    }
    return QString();
  }
  void setText(QAccessible::Text, const QString&) override {}

  // On the screen only while its list shows and it lies in the list's visible part.
  QRect rect() const override {
    if (!Showing()) return QRect();
    return view_->visualRect(index_).translated(view_->viewport()->mapToGlobal(QPoint(0, 0)));
  }

  QAccessible::State state() const override {
    QAccessible::State st;
    if (!isValid()) return st;
    st.invisible = !Showing();
    QItemSelectionModel* selection = view_->selectionModel();
    if (selection && selection->isSelected(index_)) st.selected = true;
    // Only the current row of the list that has the focus is focused: a list out of sight, or one
    // whose window or control has lost the focus, holds none a screen reader could follow.
    if (selection && selection->currentIndex() == index_ && !st.invisible && view_->hasFocus()) st.focused = true;
    if (index_.data(Qt::CheckStateRole).toInt() == Qt::Checked) st.checked = true;
    const Qt::ItemFlags flags = index_.flags();
    if (!(flags & Qt::ItemIsEnabled)) st.disabled = true;
    if (flags & Qt::ItemIsSelectable) {
      st.selectable = true;
      st.focusable = true;
      if (view_->selectionMode() == QAbstractItemView::MultiSelection) st.multiSelectable = true;
      if (view_->selectionMode() == QAbstractItemView::ExtendedSelection) st.extSelectable = true;
    }
    return st;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override {
    if (isValid() && view_->property(kItemPress).toBool() && (index_.flags() & Qt::ItemIsEnabled))
      return {pressAction(), setFocusAction()};
    return {setFocusAction()};
  }
  void doAction(const QString& name) override {
    if (!isValid()) return;
    if (name == setFocusAction()) {
      view_->setCurrentIndex(index_);
    } else if (name == pressAction() && actionNames().contains(name)) {
      // The click runs after the action has returned, as a click of the mouse would.
      QTimer::singleShot(0, view_.data(), [view = view_, index = index_] {
        if (!view || !index.isValid()) return;
        view->setCurrentIndex(index);
        emit view->clicked(index);
      });
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  static QString OwnText(const QModelIndex& index) {
    const QString text = index.data(Qt::AccessibleTextRole).toString();
    return text.isEmpty() ? index.data(Qt::DisplayRole).toString() : text;
  }
  // A cell without a text of its own (a picture, a tick) is named by its row: the first text of
  // the row's shown cells.
  QString RowText() const {
    const auto* table = qobject_cast<const QTableView*>(view_.data());
    const QAbstractItemModel* model = index_.model();
    for (int c = 0; table && c < model->columnCount(index_.parent()); ++c) {
      if (table->isColumnHidden(c)) continue;
      const QString text = OwnText(model->index(index_.row(), c, index_.parent()));
      if (!text.isEmpty()) return text;
    }
    return QString();
  }

  bool Showing() const {
    if (!isValid() || !view_->isVisible()) return false;
    const QRect r = view_->visualRect(index_);
    return !r.isEmpty() && view_->viewport()->rect().intersects(r);
  }

  QPointer<QAbstractItemView> view_;
  QPersistentModelIndex index_;
  QAccessible::Role role_;
};

// A list (one column of rows) or a table (rows of cells), its rows or cells as children.
class ItemViewAccessible : public QAccessibleWidget {
 public:
  ItemViewAccessible(QAbstractItemView* view, bool table)
      : QAccessibleWidget(view, table ? QAccessible::Table : QAccessible::List), table_(table) {}
  ~ItemViewAccessible() override {
    for (const QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override {
    const QAbstractItemModel* model = View()->model();
    return model ? model->rowCount(View()->rootIndex()) * Columns() : 0;
  }

  QAccessibleInterface* child(int n) const override {
    const int columns = Columns();
    if (n < 0 || n >= childCount() || columns == 0) return nullptr;
    const int row = n / columns;
    const int column = table_ ? n % columns : ListColumn();
    const QModelIndex index = View()->model()->index(row, column, View()->rootIndex());
    if (const QAccessible::Id id = cells_.value(n)) {
      auto* cell = static_cast<ItemAccessible*>(QAccessible::accessibleInterface(id));
      if (cell && cell->Index() == index) return cell;
      if (cell) QAccessible::deleteAccessibleInterface(id);
    }
    auto* cell = new ItemAccessible(View(), index, table_ ? QAccessible::Cell : QAccessible::ListItem);
    cells_.insert(n, QAccessible::registerAccessibleInterface(cell));
    return cell;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
    if (!index.isValid()) return nullptr;
    return child(Number(index));
  }

  // The entry the keys stand on, while the list has the focus.
  QAccessibleInterface* focusChild() const override {
    const QModelIndex current = View()->currentIndex();
    if (!View()->hasFocus() || !current.isValid()) return nullptr;
    return child(Number(current));
  }

  // The child number of an entry: rows of all the model's columns, headers not counted.
  int Number(const QModelIndex& index) const {
    return index.row() * Columns() + (table_ ? index.column() : 0);
  }

 private:
  QAbstractItemView* View() const { return static_cast<QAbstractItemView*>(object()); }
  int Columns() const {
    if (!table_) return 1;
    const QAbstractItemModel* model = View()->model();
    return model ? model->columnCount(View()->rootIndex()) : 0;
  }
  int ListColumn() const {
    const auto* list = qobject_cast<const QListView*>(View());
    return list ? list->modelColumn() : 0;
  }

  bool table_;
  mutable QHash<int, QAccessible::Id> cells_;
};

QAccessibleInterface* ItemViewFactory(const QString&, QObject* object) {
  if (auto* combo = qobject_cast<QComboBox*>(object)) return new ComboBoxAccessible(combo);
  if (auto* bar = qobject_cast<QTabBar*>(object)) return new TabBarAccessible(bar);
  if (auto* view = qobject_cast<QWidget*>(object); view && view->property(kPictureView).toBool())
    return new PictureViewAccessible(view);
  if (auto* slider = qobject_cast<QAbstractSlider*>(object); slider && (!qobject_cast<QScrollBar*>(slider) || OwnScrollBar(slider)))
    return new SliderAccessible(slider);
  if (auto* list = qobject_cast<QListView*>(object)) return new ItemViewAccessible(list, false);
  if (auto* table = qobject_cast<QTableView*>(object)) return new ItemViewAccessible(table, true);
  return nullptr;
}

// A spin box's line that a dialog named (the tool kit hides only its own unnamed one from
// screen readers) says what its spin box says.
void NameSpinBoxLine(QAbstractSpinBox* spin) {
  auto* line = spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  if (!line || line->objectName() == QLatin1String("qt_spinbox_lineedit")) return;
  if (!line->property(kGivenName).toBool() && !line->accessibleName().isEmpty()) return;
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(spin);
  line->setAccessibleName(a ? a->text(QAccessible::Name) : QString());
  line->setProperty(kGivenName, true);
}

QString GroupTitle(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (auto* group = qobject_cast<const QGroupBox*>(p))
      if (HasWord(group->title())) return MessageText(group->title()).simplified();
  return QString();
}

// Controls of one window that read alike ("Invert" of the selection and of the effects, "Font"
// of the title and of the texts) are told apart by the titles of their groups: "Effects: Invert".
void NameAlikeByGroup(const QList<QWidget*>& controls, const QWidget* window) {
  QHash<QString, QList<QWidget*>> byName;
  for (QWidget* w : controls) {
    if (!w->isVisibleTo(window)) continue;
    if (!w->property(kGivenName).toBool() && !w->accessibleName().isEmpty()) continue;  // the window's own name
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    const QString name = a ? a->text(QAccessible::Name).simplified() : QString();
    if (HasWord(name)) byName[name] << w;
  }
  for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
    // Alike in one group (a slider and the number beside it) the titles tell nothing apart.
    QSet<QString> groups;
    for (const QWidget* w : it.value()) groups << GroupTitle(w);
    if (groups.size() < 2) continue;
    for (QWidget* w : it.value()) {
      const QString group = GroupTitle(w);
      if (group.isEmpty() || group == it.key()) continue;
      w->setAccessibleName(group + QStringLiteral(": ") + it.key());
      w->setProperty(kGivenName, true);
    }
  }
}

// A swatch (a label that shows only its colour) says the caption of the button beside it that
// picks the colour, not the title of its group.
void NameSwatch(QLabel* swatch) {
  const bool given = swatch->property(kGivenName).toBool();
  if (!given && !swatch->accessibleName().isEmpty()) return;
  const bool isSwatch = swatch->autoFillBackground() && swatch->text().isEmpty() && swatch->pixmap().isNull();
  const QRect s = swatch->geometry();
  const QAbstractButton* beside = nullptr;
  for (QObject* o : isSwatch ? swatch->parentWidget()->children() : QObjectList()) {
    auto* b = qobject_cast<QAbstractButton*>(o);
    if (!b || b->isHidden() || !SameRow(b->geometry(), s) || b->geometry().right() > s.left()) continue;
    if (!beside || b->geometry().right() > beside->geometry().right()) beside = b;
  }
  QAccessibleInterface* button = beside ? QAccessible::queryAccessibleInterface(const_cast<QAbstractButton*>(beside)) : nullptr;
  const QString name = button ? button->text(QAccessible::Name).simplified() : QString();
  if (!given && !HasWord(name)) return;
  swatch->setAccessibleName(HasWord(name) ? name : QString());
  swatch->setProperty(kGivenName, HasWord(name));
}

// A list, table or tab row that takes the focus tells screen readers of its current entry or tab,
// once the tool kit has told of the list itself: the entry is what the keys act on.
class CurrentEntryTeller : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusIn || !QAccessible::isActive()) return false;
    if (auto* view = qobject_cast<QAbstractItemView*>(watched)) {
      QTimer::singleShot(0, view, [view] {
        if (view->hasFocus()) TellItem(view, view->currentIndex(), QAccessible::Focus);
      });
    } else if (auto* bar = qobject_cast<QTabBar*>(watched)) {
      QTimer::singleShot(0, bar, [bar] {
        if (!bar->hasFocus() || bar->currentIndex() < 0) return;
        QAccessibleEvent tab(bar, QAccessible::Focus);
        tab.setChild(bar->currentIndex());
        QAccessible::updateAccessibility(&tab);
      });
    }
    return false;
  }
};

// Tells screen readers of every control whose name is not the one they were last told of here: a
// screen reader that runs keeps the names it has heard, and hears a new one only by this event.
// (Setting a buddy, or a label's text, changes a name without it.)
void AnnounceNames(const QList<QWidget*>& controls) {
  for (QWidget* w : controls) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a) continue;
    const QString name = a->text(QAccessible::Name);
    const QVariant told = w->property(kToldName);
    if (told.isValid() && told.toString() == name) continue;
    w->setProperty(kToldName, name);
    QAccessibleEvent changed(w, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  }
}

}  // namespace

void NameControls(QWidget* root) {
  if (!root) return;
  const QWidget* window = root->window();
  for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
    if (b->window() == window) NameButton(b);
  NameFields(root, window);
  for (QWidget* w : root->findChildren<QWidget*>())
    if (w->window() == window) NameFields(w, window);
  QList<QWidget*> controls;
  for (QWidget* w : root->findChildren<QWidget*>())
    if (w->window() == window && (qobject_cast<QAbstractButton*>(w) || IsField(w))) controls << w;
  NameAlikeByGroup(controls, window);
  for (QAbstractSpinBox* spin : root->findChildren<QAbstractSpinBox*>())
    if (spin->window() == window) NameSpinBoxLine(spin);
  for (QLabel* l : root->findChildren<QLabel*>()) {
    if (l->window() != window) continue;
    NameSwatch(l);
    if (l->property(kGivenName).toBool()) controls << l;
  }
  AnnounceNames(controls);
}

void SaySliderValue(QAbstractSlider* slider, std::function<double(int)> shown) {
  if (!slider) return;
  delete ShownValueOf(slider);
  if (shown) new ShownValue(slider, std::move(shown));
}

void InstallItemViewAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&ItemViewFactory);
  if (QCoreApplication::instance())
    QCoreApplication::instance()->installEventFilter(new CurrentEntryTeller(QCoreApplication::instance()));
  InstallEmptyListFocus();  // a keyboard user sees the focus on a list without entries too
}

void OfferItemPress(QAbstractItemView* view, bool on) {
  if (view) view->setProperty(kItemPress, on);
}

void TellItem(QAbstractItemView* view, const QModelIndex& index, QAccessible::Event type) {
  if (!view || !index.isValid() || !QAccessible::isActive()) return;
  auto* list = dynamic_cast<ItemViewAccessible*>(QAccessible::queryAccessibleInterface(view));
  if (!list) return;
  QAccessibleEvent event(view, type);
  event.setChild(list->Number(index));
  QAccessible::updateAccessibility(&event);
}

void MarkPictureView(QWidget* view) {
  if (view) view->setProperty(kPictureView, true);
}
