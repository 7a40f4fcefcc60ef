/*
 * Six-column QTableWidget whose rows AddRow fills and Cell reads back by row. filling_ is raised
 * while AddRow, ClearRows, SetText and MoveRow write, so only a user's edit of the text column
 * emits AfterEdit. Every row move, dragged or called, ends in MoveRow, which carries a row's items
 * whole. Overrides make Tab leave the grid, let Return and Space click the current cell, and tell
 * screen readers of focus and selection.
 */
#include "platform/ui/GalleryGrid.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QStyledItemDelegate>

#include "platform/ui/AccessibleNames.h"
#include "platform/ui/PressKeys.h"

namespace {

// Text cells get a line editor limited to the grid's longest text.
class TextDelegate : public QStyledItemDelegate {
 public:
  explicit TextDelegate(TGalleryGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    // The limit is read each time an editor is made, so a SetTextLimit call applies to every edit
    // started after it.
    if (auto* line = qobject_cast<QLineEdit*>(w)) line->setMaxLength(grid_->TextLimit());
    return w;
  }

 private:
  TGalleryGrid* grid_;
};

}  // namespace

TGalleryGrid::TGalleryGrid(QWidget* parent) : QTableWidget(parent) {
  setColumnCount(ColumnCount);
  setHorizontalHeaderLabels({QString(), QString(), QString(), QString(), QString(), QString()});
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setTabKeyNavigation(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(true);
  setAcceptDrops(true);
  // The view's drag only starts the move: dropEvent cancels the view's own drop and moves the row
  // itself.
  setDragDropMode(QAbstractItemView::InternalMove);
  setDropIndicatorShown(true);
  setItemDelegateForColumn(TextColumn, new TextDelegate(this));
  verticalHeader()->hide();
  setColumnHidden(PathColumn, true);
  setColumnHidden(ExtraColumn, true);
  setColumnWidth(ThumbColumn, 110);
  setColumnWidth(TickColumn, 28);
  horizontalHeader()->setSectionResizeMode(TextColumn, QHeaderView::Stretch);
  setColumnWidth(NameColumn, 150);
  // Runs after the thumb column width is set, since the icon size is derived from it.
  SetRowHeightPixels(84);
  // Also hides the text column and lets the name column stretch, as editing starts off.
  SetTextEditable(false);
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // filling_ screens out the grid's own writes, so only a user edit of the text column reaches
    // AfterEdit.
    if (!filling_ && item->column() == TextColumn) emit AfterEdit(item->row(), item->text());
  });
}

void TGalleryGrid::SetRowHeightPixels(int pixels) {
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(pixels);
  // Six pixels are left free each way: with width 110 and height 84 the icon is 104 by 78.
  setIconSize(QSize(columnWidth(ThumbColumn) - 6, pixels - 6));
}

int TGalleryGrid::AddRow(const QImage& thumbnail, bool ticked, const QString& path, const QString& text,
                         const QString& name, const QString& extra) {
  // Every setItem below raises itemChanged; filling_ keeps it from reaching AfterEdit.
  filling_ = true;
  const int row = rowCount();
  insertRow(row);
  auto* thumb = new QTableWidgetItem;
  thumb->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
  // A null thumbnail leaves the cell without a picture; otherwise it is scaled to fit the icon
  // size, keeping its shape.
  if (!thumbnail.isNull())
    thumb->setData(Qt::DecorationRole,
                   QPixmap::fromImage(thumbnail.scaled(iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  setItem(row, ThumbColumn, thumb);
  auto* tick = new QTableWidgetItem;
  tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
  tick->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  setItem(row, TickColumn, tick);
  setItem(row, PathColumn, new QTableWidgetItem(path));
  // The text is cut to the limit: with the default 90, a 120-character text keeps its first 90.
  auto* textItem = new QTableWidgetItem(text.left(textLimit_));
  QFont bold = font();
  bold.setBold(true);
  textItem->setFont(bold);
  // The editable flag follows the current setting, so a row added later matches what
  // SetTextEditable did to the rows before it.
  textItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
                     (textEditable_ ? Qt::ItemIsEditable : Qt::NoItemFlags));
  setItem(row, TextColumn, textItem);
  auto* nameItem = new QTableWidgetItem(name);
  nameItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
  setItem(row, NameColumn, nameItem);
  setItem(row, ExtraColumn, new QTableWidgetItem(extra));
  filling_ = false;
  return row;
}

void TGalleryGrid::ClearRows() {
  filling_ = true;
  setRowCount(0);
  filling_ = false;
}

QString TGalleryGrid::Cell(int row, int column) const {
  const QTableWidgetItem* it = item(row, column);
  return it ? it->text() : QString();
}

bool TGalleryGrid::Ticked(int row) const {
  const QTableWidgetItem* it = item(row, TickColumn);
  return it && it->checkState() == Qt::Checked;
}

void TGalleryGrid::SetTicked(int row, bool ticked) {
  if (QTableWidgetItem* it = item(row, TickColumn)) it->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TGalleryGrid::SetAllTicked(bool ticked) {
  for (int r = 0; r < rowCount(); ++r) SetTicked(r, ticked);
}

QList<int> TGalleryGrid::TickedRows() const {
  QList<int> rows;
  for (int r = 0; r < rowCount(); ++r)
    if (Ticked(r)) rows << r;
  return rows;
}

void TGalleryGrid::SetText(int row, const QString& text) {
  if (QTableWidgetItem* it = item(row, TextColumn)) {
    filling_ = true;
    it->setText(text.left(textLimit_));
    filling_ = false;
  }
}

void TGalleryGrid::SetTextEditable(bool editable) {
  textEditable_ = editable;
  setEditTriggers(editable ? QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                           : QAbstractItemView::NoEditTriggers);
  for (int r = 0; r < rowCount(); ++r)
    if (QTableWidgetItem* it = item(r, TextColumn))
      it->setFlags(editable ? it->flags() | Qt::ItemIsEditable : it->flags() & ~Qt::ItemIsEditable);
  setColumnHidden(TextColumn, !editable);
  // Without the text column the name takes the free width.
  horizontalHeader()->setSectionResizeMode(NameColumn, editable ? QHeaderView::Interactive : QHeaderView::Stretch);
}

void TGalleryGrid::SetTextCaption(const QString& caption) {
  setHorizontalHeaderItem(TextColumn, new QTableWidgetItem(caption));
}

int TGalleryGrid::SelectedRow() const {
  const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
  // With single selection at most one row is selected; -1 means none.
  return rows.isEmpty() ? -1 : rows.first().row();
}

bool TGalleryGrid::MoveSelectedRowRound(int delta) {
  const int n = rowCount();
  const int row = SelectedRow();
  if (row < 0) return false;
  int target = row + delta;
  // Wraps round: in five rows, delta -1 from row 0 gives 4 and delta 1 from row 4 gives 0.
  if (target < 0) target = n - 1;
  if (target >= n) target = 0;
  MoveRow(row, target);
  return true;
}

void TGalleryGrid::MoveRow(int from, int to) {
  const int n = rowCount();
  // An index out of range leaves the grid as it is, selection included.
  if (from < 0 || from >= n || to < 0 || to >= n) return;
  if (from != to) {
    filling_ = true;
    QList<QTableWidgetItem*> items;
    // takeItem detaches the items so removeRow does not delete them; after the removal, inserting
    // at `to` puts the row at final index `to`, as when moving from 1 to 3 in five rows.
    for (int c = 0; c < columnCount(); ++c) items << takeItem(from, c);
    removeRow(from);
    insertRow(to);
    for (int c = 0; c < columnCount(); ++c) setItem(to, c, items[c]);
    filling_ = false;
  }
  selectRow(to);
}

void TGalleryGrid::dropEvent(QDropEvent* e) {
  const int from = SelectedRow();
  int to = indexAt(e->position().toPoint()).row();
  // A drop below the last row, where indexAt finds no row, moves to the end.
  if (to < 0) to = rowCount() - 1;
  // IgnoreAction keeps the view from removing the dragged source rows after the drop; the move is
  // done by MoveRow alone.
  e->setDropAction(Qt::IgnoreAction);
  e->accept();
  MoveRow(from, to);
  // Told only for a real move, with the indexes before and after it.
  if (from >= 0 && from != to) emit RowDragged(from, to);
}

void TGalleryGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Tab in a text cell has handed its text over; it goes on to the dialog's next control, not to
  // the next cell.
  if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem) {
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // Checked after the editor has closed, so the focus moves on only when it is back on the grid.
    if (hasFocus()) focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
    return;
  }
  QTableWidget::closeEditor(editor, hint);
}

// Screen readers hear of the current and the selected cell as they count the grid's cells (the
// tool kit's table would count its headers in, and name a cell one row further on).
void TGalleryGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // Calls the item view's base directly, past the table's own notice that the comment above
  // describes.
  QAbstractItemView::currentChanged(current, previous);
  if (hasFocus()) TellItem(this, current, QAccessible::Focus);
}

void TGalleryGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QAbstractItemView::selectionChanged(selected, deselected);
  TellItem(this, selected.indexes().value(0), QAccessible::SelectionAdd);
  TellItem(this, deselected.indexes().value(0), QAccessible::SelectionRemove);
}

void TGalleryGrid::SetClickByKeys(bool on) {
  clickByKeys_ = on;
  OfferItemPress(this, on);
}

bool TGalleryGrid::event(QEvent* e) {
  // Return is the dialog's OK key elsewhere; in a gallery it clicks the current picture.
  if (clickByKeys_ && e->type() == QEvent::ShortcutOverride && !Editing() && currentIndex().isValid() &&
      IsPressKey(static_cast<QKeyEvent*>(e))) {
    // Accepting the override makes Return and Space arrive at the grid as key presses instead of
    // firing the dialog's shortcut.
    e->accept();
    return true;
  }
  return QTableWidget::event(e);
}

void TGalleryGrid::keyPressEvent(QKeyEvent* e) {
  if (clickByKeys_ && !Editing() && currentIndex().isValid() && IsPressKey(e)) {
    e->accept();
    // An auto-repeat is swallowed, so holding the key down clicks only once.
    if (!e->isAutoRepeat()) emit clicked(currentIndex());
    return;
  }
  QTableWidget::keyPressEvent(e);
}
