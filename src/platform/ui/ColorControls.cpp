/*
 * Colour helpers shared by the tool dialogs: a non-native colour dialog, a colour shown on a
 * label, and the screen-picking state, whose hint blinks on a 200 ms timer that starts and stops
 * with picking.
 */
#include "platform/ui/ColorControls.h"

#include <QColorDialog>
#include <QLabel>
#include <QTimer>

#include "platform/os/HDV_Colors.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/DialogFrame.h"

QColorDialog* NewColorDialog(QWidget* parent, const char* name) {
  auto* dialog = new QColorDialog(parent);
  dialog->setObjectName(QString::fromLatin1(name));
  dialog->setOption(QColorDialog::DontUseNativeDialog);
  return dialog;
}

void ShowColorOnPanel(QLabel* panel, TColor color) {
  panel->setAutoFillBackground(true);
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, ToQColor(color));
  // Text in the inverted colour stays readable on any ground colour.
  pal.setColor(QPalette::WindowText, ToQColor(InvertColor(color)));
  panel->setPalette(pal);
  panel->setText(AppendRgbText(color, QString()));
}

void ScreenColorPicking::CreateScreenPicking(QWidget* form, QLabel* hint) {
  PickerHelpLabel = hint;
  SetBold(PickerHelpLabel);
  PickerHelpLabel->hide();
  hkColorPicker1 = new ThkColorPicker(form);
  hkColorPicker1->setObjectName(QStringLiteral("hkColorPicker1"));
  PickerHelpTimer = new QTimer(form);
  PickerHelpTimer->setObjectName(QStringLiteral("PickerHelpTimer"));
  PickerHelpTimer->setInterval(200);
  // The form is the connection's context, so the connection ends when the form is destroyed.
  QObject::connect(PickerHelpTimer, &QTimer::timeout, form, [this] { PickerHelpTimerTimer(); });
}

void ScreenColorPicking::SetScreenPicking(bool on) {
  picking_ = on;
  if (on) PickerHelpTimer->start();
  else PickerHelpTimer->stop();
  PickerHelpLabel->setVisible(on);
}

void ScreenColorPicking::PickerHelpTimerTimer() {
  QPalette pal = PickerHelpLabel->palette();
  // Any text colour other than exactly black counts as white; a hint that starts in another colour
  // therefore turns black on the first blink.
  const bool black = pal.color(QPalette::WindowText) == QColor(Qt::black);
  pal.setColor(QPalette::WindowText, black ? Qt::white : Qt::black);
  PickerHelpLabel->setPalette(pal);
}
