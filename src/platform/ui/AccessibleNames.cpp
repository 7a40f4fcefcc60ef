#include "platform/ui/AccessibleNames.h"

#include "platform/ui/FocusRect.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include "platform/ui/MessageDialogs.h"

namespace {

// Marks a name this file gave, so a later run renews it (a new language, a new hint).
const char kGivenName[] = "brivonaGivenAccessibleName";
// Marks a list whose entries are pressed like buttons (OfferItemPress).
const char kItemPress[] = "brivonaItemPress";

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

// The controls whose value a label names.
bool IsField(const QWidget* w) {
  if (qobject_cast<const QLineEdit*>(w)) return !InsideOf(w, "QAbstractSpinBox") && !InsideOf(w, "QComboBox");
  if (qobject_cast<const QAbstractSlider*>(w)) return !qobject_cast<const QScrollBar*>(w);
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

bool NamedOwnWay(const QWidget* field, const QList<QLabel*>& labels) {
  return !field->accessibleName().isEmpty() || BuddyOf(field, labels);
}

// The name a label gives: its text as it reads.
QString LabelName(const QLabel* label) { return MessageText(PlainHint(label->text())); }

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
  if (const QLabel* l = BuddyOf(nearest, labels)) return LabelName(l);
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
  QList<QWidget*> open;
  for (QWidget* f : fields) {
    if (f->property(kGivenName).toBool()) {
      f->setAccessibleName(QString());  // renewed below, in the language of the day
      f->setProperty(kGivenName, false);
    }
    if (!NamedOwnWay(f, labels)) open << f;
  }
  // A label beside a field names it before any label above another one is thought of.
  for (auto pick : {&LabelLeftOf, &LabelAbove}) {
    for (QWidget* f : QList<QWidget*>(open)) {
      if (QLabel* l = pick(f, labels, fields)) {
        l->setBuddy(f);
        open.removeOne(f);
      }
    }
  }
  // A field no label stands for is named by the label of the slider it stands beside, else by its
  // hint.
  for (QWidget* f : open) {
    QString name = NameOfFieldLeftOf(f, labels, fields);
    if (!HasWord(name)) name = PlainHint(f->toolTip());
    if (!HasWord(name)) continue;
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
    // The current row of a list out of sight holds no focus a screen reader could follow.
    if (selection && selection->currentIndex() == index_ && !st.invisible) st.focused = true;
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
    return child(index.row() * Columns() + (table_ ? index.column() : 0));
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
  for (QLabel* l : root->findChildren<QLabel*>())
    if (l->window() == window) NameSwatch(l);
}

void InstallItemViewAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&ItemViewFactory);
  InstallEmptyListFocus();  // a keyboard user sees the focus on a list without entries too
}

void OfferItemPress(QAbstractItemView* view, bool on) {
  if (view) view->setProperty(kItemPress, on);
}
