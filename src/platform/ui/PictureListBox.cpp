/*
 * Rows come from MakeItem, which stores the caption as the item's text and tooltip and keeps the
 * owner's row text and value under their own roles; the index accessors read them back and give
 * empty values for a row that does not exist. Changes the program makes (SetItemIndex, DeleteRow,
 * ClearRows) run with the widget's signals blocked. Click comes from a left release over a row, or
 * from a key press that moved the current row. Screen readers hear of a new current row only while
 * the list has the focus.
 */
#include "platform/ui/PictureListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

#include "platform/ui/AccessibleNames.h"

namespace {
// Roles past Qt::UserRole keep the row text and the value apart from the caption, which is the
// item's display text.
constexpr int kItemTextRole = Qt::UserRole + 1;
constexpr int kValueRole = Qt::UserRole + 2;
}  // namespace

TPictureListBox::TPictureListBox(QWidget* parent) : QListWidget(parent) {
  // Ctrl and Shift extend the selection over several rows.
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setViewMode(QListView::ListMode);
  setIconSize(QSize(kThumbEdge, kThumbEdge));
  setUniformItemSizes(false);
  setWordWrap(true);
  setTextElideMode(Qt::ElideMiddle);
  setSpacing(2);
  // The list and its viewport both track the mouse, so moves without a button held reach
  // mouseMoveEvent and so MouseMove.
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
}

void TPictureListBox::SetItemIndex(int index) {
  // The blocker silences this widget's signals until the method returns; NoUpdate moves the
  // current row without touching the selection, so an index of 5 with 3 rows clears the current
  // row and keeps the selected ones.
  const QSignalBlocker block(this);
  if (index < 0 || index >= count()) setCurrentRow(-1, QItemSelectionModel::NoUpdate);
  else setCurrentRow(index, QItemSelectionModel::NoUpdate);
  viewport()->update();
}

QListWidgetItem* TPictureListBox::MakeItem(const QString& thumbPath, const QString& caption,
                                           const QString& itemText, const QVariant& value) const {
  auto* item = new QListWidgetItem();
  QPixmap thumb;
  // A thumbnail that is missing or fails to load leaves the row without an icon; the row is still
  // made.
  if (!thumbPath.isEmpty() && thumb.load(thumbPath)) item->setIcon(QIcon(thumb));
  item->setText(caption);
  item->setToolTip(caption);
  item->setData(kItemTextRole, itemText);
  item->setData(kValueRole, value);
  // Each row asks for 108 by 108 pixels, the thumbnail edge plus 8.
  item->setSizeHint(QSize(kThumbEdge + 8, kThumbEdge + 8));
  return item;
}

void TPictureListBox::AddRow(const QString& thumbPath, const QString& caption, const QString& itemText,
                             const QVariant& value) {
  addItem(MakeItem(thumbPath, caption, itemText, value));
}

void TPictureListBox::InsertRow(int index, const QString& thumbPath, const QString& caption,
                                const QString& itemText, const QVariant& value) {
  insertItem(index, MakeItem(thumbPath, caption, itemText, value));
}

void TPictureListBox::DeleteRow(int index) {
  if (index < 0 || index >= count()) return;
  const QSignalBlocker block(this);
  // takeItem only detaches the item from the list, so it is deleted here; an index out of range is
  // ignored.
  delete takeItem(index);
}

void TPictureListBox::ClearRows() {
  const QSignalBlocker block(this);
  clear();
}

QString TPictureListBox::ItemText(int index) const {
  // item() gives nullptr for an index out of range, which is why these accessors fall back to
  // empty values.
  const QListWidgetItem* it = item(index);
  return it ? it->data(kItemTextRole).toString() : QString();
}

QString TPictureListBox::Caption(int index) const {
  const QListWidgetItem* it = item(index);
  return it ? it->text() : QString();
}

QVariant TPictureListBox::Value(int index) const {
  const QListWidgetItem* it = item(index);
  return it ? it->data(kValueRole) : QVariant();
}

bool TPictureListBox::Selected(int index) const {
  const QListWidgetItem* it = item(index);
  return it && it->isSelected();
}

void TPictureListBox::SetSelected(int index, bool selected) {
  if (QListWidgetItem* it = item(index)) it->setSelected(selected);
}

int TPictureListBox::RowAt(const QPoint& point) const {
  const QListWidgetItem* it = itemAt(point);
  return it ? row(it) : -1;
}

void TPictureListBox::mouseMoveEvent(QMouseEvent* event) {
  QListWidget::mouseMoveEvent(event);
  const QPoint p = event->position().toPoint();
  emit MouseMove(p.x(), p.y());
}

void TPictureListBox::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  // Emitted after the base class has handled the release, so the current row and the selection
  // already show the click.
  if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint())) emit Click();
}

void TPictureListBox::keyPressEvent(QKeyEvent* event) {
  // The row is compared before and after the base handling, so only keys that actually moved the
  // current row emit Click.
  const int before = currentRow();
  QListWidget::keyPressEvent(event);
  if (currentRow() != before) emit Click();
}

void TPictureListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QAbstractItemView::currentChanged(current, previous);  // the list view's own tells it always
  // Focus is reported for the new current item only while the list holds the focus.
  if (hasFocus()) TellItem(this, current, QAccessible::Focus);
}
