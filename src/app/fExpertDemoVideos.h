#pragma once
// The help videos of the expert tools: two video pages chosen by the calling tool. A tool sets the
// two captions and pages and shows it (ShowExpertDemoVideos does both).

#include <functional>

#include "platform/ui/DialogFrame.h"

class QFrame;
class QLabel;
class TGradientPanel;

class TExpertDemoVideoForm : public TFrameDialog {
  Q_OBJECT

 public:
  TExpertDemoVideoForm();

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Label1 = nullptr;
  QWidget* OnlyEnglishVideoPanel = nullptr;
  QLabel* OnlyEnglishVideoLabel = nullptr;
  TBitBtnNew* Video1BitBtn = nullptr;
  TBitBtnNew* Video2BitBtn = nullptr;
  QFrame* Bevel1 = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

  QString Video1Caption, Video2Caption;
  QString Video1Page, Video2Page;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool shownOnce_ = false;
};

TExpertDemoVideoForm* ExpertDemoVideoForm();

// Sets the two videos and shows the dialog through `exec` (the dialog's own exec() when empty);
// returns its modal result.
int ShowExpertDemoVideos(const QString& caption1, const QString& page1, const QString& caption2,
                         const QString& page2, const std::function<int(QDialog*)>& exec = {});
