/*
 * Font family combo: FillWithSystemFonts rebuilds the rows quietly from QFontDatabase, each drawn
 * in its own face, and puts back the previous name; every index change is relayed as
 * FontNameChanged.
 */
#include "platform/ui/FontComboBox.h"

#include <QFontDatabase>
#include <QSignalBlocker>

TFontComboBox::TFontComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setMaxVisibleItems(20);
  connect(this, &QComboBox::currentIndexChanged, this, [this](int) { emit FontNameChanged(FontName()); });
}

bool TFontComboBox::FillWithSystemFonts() {
  const QString keep = FontName();
  const QSignalBlocker quiet(this);
  clear();
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(family)) continue;
    addItem(family);
    QFont face(family);
    // A font sized in pixels reports a point size of -1, so 10 points is used then.
    face.setPointSize(font().pointSize() > 0 ? font().pointSize() : 10);
    setItemData(count() - 1, face, Qt::FontRole);
  }
  // The blocker is still in scope, so this choice emits nothing either.
  if (!keep.isEmpty()) SetFontName(keep);
  return count() > 0;
}

void TFontComboBox::SetFontName(const QString& name) {
  if (name.isEmpty()) return;
  int row = findText(name, Qt::MatchFixedString);
  if (row < 0) {
    // The rows below move down by one; only the choice of the new row counts as a change.
    const QSignalBlocker quiet(this);
    insertItem(0, name);
    row = 0;
  }
  setCurrentIndex(row);
}
