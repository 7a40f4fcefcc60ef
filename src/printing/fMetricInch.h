#pragma once
// The unit choice: inch formats on US Letter or metric formats on DIN A4. A click on a picture or
// its label, or Space or Return on the focused picture, writes the answer into the editor's InchMode
// (1 inch, 0 metric) and closes; closing otherwise leaves InchMode as it was. Created once and reused (MetricInchForm()).

#include <QLabel>

#include "platform/ui/DialogFrame.h"

class TGradientPanel;
class TImagenew;

class TMetricInchForm : public TFrameDialog {
  Q_OBJECT

 public:
  TMetricInchForm();

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Label1 = nullptr;  // "Inch"
  QLabel* Label2 = nullptr;  // "Metric"
  TImagenew* Image1 = nullptr;
  TImagenew* Image2 = nullptr;

  // Shows the form modally; the answer goes into `inchMode` (the editor's InchMode).
  int Execute(int& inchMode);

  void Image1Click() { Choose(1); }
  void Label1Click() { Choose(1); }
  void Image2Click() { Choose(0); }
  void Label2Click() { Choose(0); }

 public slots:
  void OkClick() override {}

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Choose(int mode);
  int* target_ = nullptr;
};

TMetricInchForm* MetricInchForm();
