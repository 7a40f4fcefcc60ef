#include "platform/ui/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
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

bool CanName(const QLabel* label) {
  return !label->isHidden() && !label->buddy() && label->pixmap().isNull() && HasWord(label->text());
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
    if (!CanName(l) || r.right() > f.left() + 4 || !SameRow(r, f)) continue;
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
    if (!CanName(l) || r.bottom() > f.top() + 2 || f.top() - r.bottom() > std::max(f.height(), 24)) continue;
    if (r.left() > f.left() + f.width() / 2 || r.right() < f.left()) continue;
    bool heads = false;
    for (const QWidget* other : fields)
      heads = heads || (other != field && !other->isHidden() && SameRow(other->geometry(), r) && other->x() > r.left());
    if (heads) continue;
    if (!best || r.bottom() > best->geometry().bottom()) best = l;
  }
  return best;
}

bool NamedOwnWay(const QWidget* field, const QList<QLabel*>& labels) {
  if (!field->accessibleName().isEmpty()) return true;
  for (const QLabel* l : labels)
    if (l->buddy() == field) return true;
  return false;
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
  // A field no label stands for is named by its hint.
  for (QWidget* f : open) {
    const QString hint = PlainHint(f->toolTip());
    if (!HasWord(hint)) continue;
    f->setAccessibleName(hint);
    f->setProperty(kGivenName, true);
  }
}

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
    if (selection && selection->currentIndex() == index_) st.focused = true;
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

}  // namespace

void NameControls(QWidget* root) {
  if (!root) return;
  const QWidget* window = root->window();
  for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
    if (b->window() == window) NameButton(b);
  NameFields(root, window);
  for (QWidget* w : root->findChildren<QWidget*>())
    if (w->window() == window) NameFields(w, window);
  for (QAbstractSpinBox* spin : root->findChildren<QAbstractSpinBox*>())
    if (spin->window() == window) NameSpinBoxLine(spin);
}

void InstallItemViewAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&ItemViewFactory);
}

void OfferItemPress(QAbstractItemView* view, bool on) {
  if (view) view->setProperty(kItemPress, on);
}
