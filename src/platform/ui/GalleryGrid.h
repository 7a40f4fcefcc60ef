#pragma once
// A grid of picture slides: one row per picture with its thumbnail, a tick, a hidden path, an
// editable text with a length limit, the picture's name and a hidden extra column. Rows are
// moved by dragging or by MoveRow (the dialogs' up and down buttons). The print, calendar and
// conversion dialogs list the picture list's pictures in it. The arrow keys move inside the grid;
// Tab and Shift+Tab leave it for the dialog's next or previous control, also from a text cell
// open for typing (its text is kept).

#include <QImage>
#include <QTableWidget>

class TGalleryGrid : public QTableWidget {
  Q_OBJECT

 public:
  enum Column { ThumbColumn = 0, TickColumn, PathColumn, TextColumn, NameColumn, ExtraColumn, ColumnCount };

  explicit TGalleryGrid(QWidget* parent = nullptr);

  // Adds a row at the end and returns its index; the thumbnail is shown scaled to the row height.
  int AddRow(const QImage& thumbnail, bool ticked, const QString& path, const QString& text, const QString& name,
             const QString& extra = QString());
  void ClearRows();

  bool Ticked(int row) const;
  void SetTicked(int row, bool ticked);
  void SetAllTicked(bool ticked);
  QList<int> TickedRows() const;
  QString Path(int row) const { return Cell(row, PathColumn); }
  QString Text(int row) const { return Cell(row, TextColumn); }
  QString Name(int row) const { return Cell(row, NameColumn); }
  QString Extra(int row) const { return Cell(row, ExtraColumn); }
  void SetText(int row, const QString& text);

  // The text column: editable or not, its caption, its longest text.
  void SetTextEditable(bool editable);
  bool TextEditable() const { return textEditable_; }
  void SetTextCaption(const QString& caption);
  void SetTextLimit(int characters) { textLimit_ = characters; }
  int TextLimit() const { return textLimit_; }
  void SetRowHeightPixels(int pixels);
  // True while a text cell is open for typing.
  bool Editing() const { return state() == QAbstractItemView::EditingState; }

  // A grid whose pictures act on a click (a gallery to pick from): Space and Return on the current
  // cell click it, and a screen reader's press action clicks the entry it stands on.
  void SetClickByKeys(bool on);

  // Moves a row with its cells and tick to `to` and selects it there.
  void MoveRow(int from, int to);
  // Moves the selected row one place up (-1) or down (1), from the first to the last and back
  // round; false when no row is selected.
  bool MoveSelectedRowRound(int delta);
  int SelectedRow() const;

 signals:
  // A text cell was edited: the row and its new text.
  void AfterEdit(int row, const QString& text);
  // A row was dragged to another place (MoveRow alone does not tell).
  void RowDragged(int from, int to);

 protected:
  void dropEvent(QDropEvent* e) override;
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 private:
  QString Cell(int row, int column) const;

  bool textEditable_ = false;
  int textLimit_ = 90;
  bool filling_ = false;
  bool clickByKeys_ = false;
};
