#include "platform/ui/MessageDialogs.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

MessageDialogResponder& Responder() {
  static MessageDialogResponder r;
  return r;
}

struct ButtonInfo {
  TMsgDlgBtn button;
  const char* caption;
  int result;
};

const ButtonInfo kButtons[] = {
    {TMsgDlgBtn::mbYes, "&Yes", mrYes},          {TMsgDlgBtn::mbNo, "&No", mrNo},
    {TMsgDlgBtn::mbOK, "OK", mrOk},              {TMsgDlgBtn::mbCancel, "&Cancel", mrCancel},
    {TMsgDlgBtn::mbAbort, "&Cancel", mrAbort},   {TMsgDlgBtn::mbRetry, "&Retry", mrRetry},
    {TMsgDlgBtn::mbIgnore, "&Ignore", mrIgnore}, {TMsgDlgBtn::mbAll, "&All", mrAll},
    {TMsgDlgBtn::mbNoToAll, "&All No", mrNoToAll}, {TMsgDlgBtn::mbYesToAll, "Yes to &all", mrYesToAll},
    {TMsgDlgBtn::mbHelp, "&Help", mrNone},
};

}  // namespace

void SetMessageDialogResponder(MessageDialogResponder responder) { Responder() = std::move(responder); }

int MessageDlg(const QString& message, TMsgDlgType type, const QList<TMsgDlgBtn>& buttons, QWidget* parent) {
  if (Responder()) return Responder()({message, type, buttons});
  QMessageBox box(parent);
  box.setText(message);
  switch (type) {
    case TMsgDlgType::mtWarning: box.setIcon(QMessageBox::Warning); box.setWindowTitle("Warning"); break;
    case TMsgDlgType::mtError: box.setIcon(QMessageBox::Critical); box.setWindowTitle("Error"); break;
    case TMsgDlgType::mtInformation: box.setIcon(QMessageBox::Information); box.setWindowTitle("Information"); break;
    case TMsgDlgType::mtConfirmation: box.setIcon(QMessageBox::Question); box.setWindowTitle("Confirmation"); break;
    case TMsgDlgType::mtCustom: break;
  }
  QList<std::pair<QPushButton*, int>> made;
  for (const ButtonInfo& info : kButtons) {
    if (!buttons.contains(info.button)) continue;
    auto* b = box.addButton(QString::fromUtf8(info.caption), QMessageBox::ActionRole);
    made.append({b, info.result});
  }
  box.exec();
  for (const auto& [b, result] : made)
    if (box.clickedButton() == b) return result;
  return mrCancel;
}

void ShowMessage(const QString& message, QWidget* parent) {
  MessageDlg(message, TMsgDlgType::mtCustom, {TMsgDlgBtn::mbOK}, parent);
}
