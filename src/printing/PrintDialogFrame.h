#pragma once
// What the print dialogs take from the editor's design (scale, big font, gradient colours,
// product title) and the frame duties that go with it, kept in one place.

#include <QString>
#include <QWidget>

#include "platform/os/TColor.h"

class QDialog;

struct TDialogDesign {
  int ScalePercent = 100;
  bool BigFont = false;
  bool GradientDesign = true;
  TColor StartColor{0xFEF3E2u};
  TColor EndColor{0xEDD8C7u};
  QString ProductTitle;
  QString EditorCaption;
};

// The editor's current values.
TDialogDesign EditorDesign();

// Scales a form laid out in fixed pixels: geometry of the form and every child, and font sizes.
void ScaleFormBy(QWidget* form, int percent);
// The big dialog font: size 10, bold.
void ApplyBigFont(QWidget* form);

// A vertical two-colour gradient behind a form's controls.
class TPrintGradient : public QWidget {
 public:
  explicit TPrintGradient(QWidget* parent = nullptr);
  TColor StartColor = clWindow;
  TColor EndColor{0xEDD8C7u};
  // The colour of a row of this gradient (for controls lying on it).
  TColor ColorAt(int row) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Gives a control the colour of the gradient at its top row.
void TintOnGradient(QWidget* control, const TPrintGradient& gradient);

// Opens the print chapter of the help ("help.html#print" in the language's help folder).
bool OpenPrintHelp();
