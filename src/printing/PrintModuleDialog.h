#pragma once
// What the print studio and the calendar dialog share beyond a module dialog's run values and
// texts: the picture lines, the output question and the delivery of the filled report, and a
// closing whose work runs once per set-up.

#include <QString>
#include <QStringList>
#include <functional>

#include "app/ModuleDialog.h"
#include "printing/ReportDelivery.h"

class QAbstractButton;
class TQuickRep;

class TPrintModuleDialog : public TModuleDialog {
  Q_OBJECT

 public:
  // The picture lines ("thumbnail|display name") and the working copy of each.
  QStringList EntryList;
  QStringList EntryWorkingNames;
  // 0 metric formats on DIN A4, 1 inch formats on US Letter (the editor's choice).
  int InchMode = 0;
  // Where the module keeps its settings (the brand's settings folder, ends in "/").
  QString SettingsDir;

  // Where a filled report goes and the question that picks it; tests replace them.
  TReportDelivery Delivery;
  std::function<QString(int language)> AskOutput;

 protected:
  TPrintModuleDialog(const QString& textTable, QWidget* owner);

  // A set-up's run values open its closing work.
  void RunValuesTaken() override { closed_ = false; }
  // Runs `handler` on every click of `button`.
  void OnClick(QAbstractButton* button, std::function<void()> handler);
  // The report's preview takes the run's colours and language.
  void SetReportLook(TQuickRep& report) const;
  // Readies the delivery for the chosen output in the module's language.
  void BeginDelivery(const QString& choice);
  // The module's closing work (saving its settings); runs on the first done() after a set-up.
  virtual void FormClose() {}
  void done(int r) override;

 private:
  bool closed_ = false;
};
