#pragma once
// The support dialog: the introduction videos, the instruction manual beside the program and the
// maker's contact page. Pages open in the browser; the video button shows the video dialog.

#include <functional>

#include "platform/ui/DialogFrame.h"

class QLabel;
class TGradientPanel;

class TSupportForm : public TFrameDialog {
  Q_OBJECT

 public:
  TSupportForm();

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* HeaderLabel = nullptr;
  TBitBtnNew* VideoBitBtn = nullptr;
  TBitBtnNew* InstructionBitBtn = nullptr;
  TBitBtnNew* ContactBitBtn = nullptr;
  TBitBtnNew* CloseBitBtn = nullptr;
  QLabel* KontaktLabel = nullptr;

  // How the video dialog is shown (the editor passes its own way of running dialogs).
  std::function<int(QDialog*)> ExecDialog;

  void ContactBitBtnClick();
  void InstructionBitBtnClick();
  void VideoBitBtnClick();

  // The contact page for a language (1 German ... 5 French).
  static QString ContactPage(int languageIndex);
  // The manual beside the program for a language.
  static QString ManualPath(const QString& programDir, int languageIndex);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool shownOnce_ = false;
};

TSupportForm* SupportForm();

// Opens a help page, a web page, a mail address or a file for the user through `opener` (ShellOpen
// when none is given; the windows that let tests answer their opening pass theirs). When nothing on
// the system could show it (no browser, no program for the file), a message in the interface
// language names the page, so the user can open it elsewhere. True when it was opened. Every button
// and link that opens such a page goes through here.
bool OpenHelpPage(const QString& page, QWidget* parent,
                  const std::function<bool(const QString&)>& opener = {});
