#pragma once
// The colour-scheme dialog: fourteen schemes, each a gradient start and end colour, gradients on
// or off, and the ribbon's colour. The dialog shows the chosen scheme on its own gradient. OK asks
// to end the program; on Yes it writes "gradient.bmp" and "colors.ini", lets the editor save
// "program.ini", and the program ends. It cannot be closed by its title bar. Created per use.

#include <QImage>
#include <QList>

#include "app/DesignSettings.h"
#include "platform/ui/DialogFrame.h"

class QLabel;
class QRadioButton;
class TGradientPanel;

// The preview box: the header-bar picture of the chosen scheme, as "gradient.bmp" will hold it.
class TSchemePreview : public QWidget {
 public:
  using QWidget::QWidget;
  QImage Picture;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

class TProgrammColorForm : public TFrameDialog {
  Q_OBJECT

 public:
  explicit TProgrammColorForm(QWidget* parent = nullptr);

  // The schemes in the order of their radio buttons.
  static const QList<ColorScheme>& Schemes();

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QList<QRadioButton*> RadioButtons;  // RadioButton01 ... RadioButton14
  TSchemePreview* PaintBoxPanel = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

  // The scheme the dialog holds now.
  const ColorScheme& Chosen() const { return chosen_; }

  void OkClick() override;
  void CancelClick() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void RadioButtonClick(int index);
  void ShowScheme();
  // Paints the header-bar picture of the chosen scheme into the preview box.
  void PaintPreview();
  void SetPreviewHeight();

  ColorScheme chosen_;
};
