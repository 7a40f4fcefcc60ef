#include "printing/PrintModuleDialog.h"

#include <QAbstractButton>
#include <algorithm>

#include "app/AppContext.h"
#include "platform/os/HDV_Folder.h"
#include "platform/report/QuickRep.h"
#include "platform/text/TextTable.h"
#include "printing/fSelect_Programm_or_PDF_Form.h"

TPrintModuleDialog::TPrintModuleDialog(const QString& textTable, QWidget* owner) : TFrameDialog(textTable, owner) {
  SettingsDir = AddTrailingBackslash(AppContext().SettingsDir);
  AskOutput = [this](int language) { return AskReportOutput(language, this); };
}

QString TPrintModuleDialog::ModuleText(int n) const { return TextTable::Get(TextTableName()).Ids(n, LanguageIndex); }

void TPrintModuleDialog::TakeRunValues(const QString& workDir, const QString& productTitle, bool gradientDesign,
                                       TColor startColor, TColor endColor, int languageIndex) {
  WorkDir = workDir;
  ProductTitle = productTitle;
  GradientDesign = gradientDesign;
  StartColor = startColor;
  EndColor = endColor;
  LanguageIndex = std::clamp(languageIndex, 1, 5);
  closed_ = false;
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
  Delivery.Begin(choice, WorkDir);
}

void TPrintModuleDialog::done(int r) {
  if (!closed_) {
    closed_ = true;
    FormClose();
  }
  TFrameDialog::done(r);
}
