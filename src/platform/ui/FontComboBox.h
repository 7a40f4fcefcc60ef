#pragma once
// TFontComboBox: the list of the system's font families, each shown in its own face. A font name
// the system does not have (a settings file may name one from elsewhere) is put at the top of the
// list and chosen, so the name is kept; text drawing then uses its substitute.

#include <QComboBox>

class TFontComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TFontComboBox(QWidget* parent = nullptr);

  // Fills the list again from the font database; false when it found no family.
  bool FillWithSystemFonts();

  QString FontName() const { return currentText(); }
  // Chooses the family of that name (any case); a name not in the list is added first.
  void SetFontName(const QString& name);

 signals:
  // The user or the program chose another family.
  void FontNameChanged(const QString& name);
};
