/*
 * Provides the setup shared by print module dialogs. The constructor sets the settings folder and
 * the default output question. BeginDelivery fills in the delivery's parent and language before
 * starting it. done() runs the module's closing work only once per set-up.
 */
#include "printing/PrintModuleDialog.h"

#include <QAbstractButton>

#include "app/AppContext.h"
#include "platform/os/HDV_Folder.h"
#include "platform/report/QuickRep.h"
#include "printing/fSelect_Programm_or_PDF_Form.h"

TPrintModuleDialog::TPrintModuleDialog(const QString& textTable, QWidget* owner) : TModuleDialog(textTable, owner) {
  SettingsDir = AddTrailingBackslash(AppContext().SettingsDir);
  // This default asks through AskReportOutput, with this dialog as parent; callers may replace it.
  AskOutput = [this](int language) { return AskReportOutput(language, this); };
}

void TPrintModuleDialog::OnClick(QAbstractButton* button, std::function<void()> handler) {
  connect(button, &QAbstractButton::clicked, this, std::move(handler));
}

void TPrintModuleDialog::SetReportLook(TQuickRep& report) const {
  report.StartColor = StartColor;
  report.EndColor = EndColor;
  report.Language = LanguageIndex;
}

void TPrintModuleDialog::BeginDelivery(const QString& choice) {
  Delivery.Parent = this;
  Delivery.Language = LanguageIndex;
  // Parent and Language are set before Begin, because Begin may show a notice that uses them.
  Delivery.Begin(choice, WorkDir);
}

void TPrintModuleDialog::done(int r) {
  // The flag makes repeated done() calls run FormClose only once, until RunValuesTaken clears it
  // for the next set-up.
  if (!closed_) {
    closed_ = true;
    FormClose();
  }
  TFrameDialog::done(r);
}
