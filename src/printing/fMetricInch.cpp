/*
 * Builds a fixed-size dialog with an inch column and a metric column, each a bold label above a
 * paper picture. Execute points target_ at the caller's variable for the length of the modal run.
 * A click on any label or picture goes through Choose, which stores 1 or 0 there and ends the
 * dialog with result 1.
 */
#include "printing/fMetricInch.h"

#include "app/DesignSettings.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/LongLivedForms.h"
#include "printing/LabelClick.h"
#include "printing/PrintPictures.h"

TMetricInchForm* MetricInchForm() { return LongLivedForm<TMetricInchForm>(); }

TMetricInchForm::TMetricInchForm() : TFrameDialog(QString()) {
  setObjectName(QStringLiteral("MetricInchForm"));
  setWindowTitle(QStringLiteral("Inch / Metric  "));
  KeepFixedTitle(true);
  resize(335, 159);

  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 335, 159);
  AddFrameGradient(JvGradient1);

  QFont big = font();
  big.setPixelSize(19);
  big.setBold(true);
  // Creates one column. Label and picture share the left edge and the 129-pixel width, and the new
  // widgets are handed back through the two reference parameters.
  auto makeColumn = [&](int left, const char* labelName, const char* text, const char* imageName, bool inch,
                        QLabel*& label, TImagenew*& image) {
    label = new QLabel(QString::fromLatin1(text), this);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setFont(big);
    label->setAlignment(Qt::AlignHCenter);
    label->setGeometry(left, 12, 129, 28);
    image = new TImagenew(this);
    image->setObjectName(QString::fromLatin1(imageName));
    image->SetPicture(PaperUnitPicture(inch));
    image->setGeometry(left, 48, 129, 86);
    image->setCursor(Qt::PointingHandCursor);
    // Each picture is the choice's button: Tab reaches it, Space or Return presses it, and a
    // screen reader reads it by the label above it.
    image->SetPressable(true);
    label->setBuddy(image);
  };
  makeColumn(22, "Label1", "Inch", "Image1", true, Label1, Image1);
  makeColumn(184, "Label2", "Metric", "Image2", false, Label2, Image2);
  OnLabelClick(Label1, [this] { Label1Click(); });
  OnLabelClick(Label2, [this] { Label2Click(); });
  connect(Image1, &TImagenew::Click, this, &TMetricInchForm::Image1Click);
  connect(Image2, &TImagenew::Click, this, &TMetricInchForm::Image2Click);

  FinishCreation();
}

int TMetricInchForm::Execute(int& inchMode) {
  // target_ is set only while exec runs, so a Choose outside Execute writes nothing. Closing
  // without a choice leaves inchMode unchanged and returns exec's own result.
  target_ = &inchMode;
  const int result = exec();
  target_ = nullptr;
  return result;
}

void TMetricInchForm::Choose(int mode) {
  if (target_) *target_ = mode;
  done(1);
}

void TMetricInchForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  // This gradient has both colours of the editor's main gradient.
  JvGradient1->SetColors(MainGradientStartColor(), MainGradientEndColor());
}
