#pragma once
// The picture list: one row per picture with its thumbnail (long edge 100 pixels) and a caption,
// several rows selectable at once. Each row also keeps the row text its owner gives it (read back
// by ItemText) and an opaque value for the owner's own fields; the widget never reads paths out of
// the text. The item index is the current row (-1 when there is none). Click is emitted only for
// the user's mouse clicks and keyboard moves, never when the program changes rows; MouseMove for
// every move of the mouse over the rows (the list tracks the mouse).

#include <QListWidget>
#include <QString>
#include <QVariant>

class TPictureListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit TPictureListBox(QWidget* parent = nullptr);

  static constexpr int kThumbEdge = 100;

  int Count() const { return count(); }
  int ItemIndex() const { return currentRow(); }
  // Makes `index` the current row (-1 for none) without emitting Click.
  void SetItemIndex(int index);

  // Adds a row at the end, or inserts it before `index`.
  void AddRow(const QString& thumbPath, const QString& caption, const QString& itemText, const QVariant& value);
  void InsertRow(int index, const QString& thumbPath, const QString& caption, const QString& itemText,
                 const QVariant& value);
  void DeleteRow(int index);
  void ClearRows();

  QString ItemText(int index) const;
  QString Caption(int index) const;
  QVariant Value(int index) const;

  // The row at a point of the viewport; -1 where no row is.
  int RowAt(const QPoint& point) const;

  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  void ClearSelection() { clearSelection(); }

 signals:
  void Click();
  // The mouse moved over the viewport (viewport coordinates), with or without a button held.
  void MouseMove(int x, int y);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Screen readers hear of the current picture while the list has the focus only: an opening
  // that makes a picture current leaves the focus where it was.
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  QListWidgetItem* MakeItem(const QString& thumbPath, const QString& caption, const QString& itemText,
                            const QVariant& value) const;
};
