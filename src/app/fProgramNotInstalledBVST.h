#pragma once
// The offer shown when the photo-sorting product is not installed: what it does, and a button
// that opens its download page.

#include "platform/ui/DialogFrame.h"

class QLabel;
class TImagenew;

class TProgrammNotInstalledBVSTForm : public TFrameDialog {
  Q_OBJECT

 public:
  TProgrammNotInstalledBVSTForm();

  TImagenew* Imagenew4 = nullptr;
  TImagenew* OrdnariumImage = nullptr;
  TImagenew* TidyframeImage = nullptr;
  QLabel* TopLabel = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label1 = nullptr;
  TBitBtnNew* DownloadBitBtn = nullptr;

  // The page the download button opens.
  QString DownloadPage;

  // Fills the texts, pictures and page for the interface language (1 German ... 5 French).
  void FillForLanguage(int languageIndex);
  void DownloadBitBtnClick();

 protected:
  void showEvent(QShowEvent* e) override;
};

TProgrammNotInstalledBVSTForm* ProgrammNotInstalledBVSTForm();
