#pragma once
// The save questions. TWizardDialog holds what both share: the header gradient, the wizard picture,
// the bold "ATTENTION:" line and the two buttons (SaveBitBtn result 1, AbortBitBtn result 2).
// TSaveWizzard is asked before a new list replaces a modified one and when the session ends: its
// "Don't save" button closes with DontSave, Esc and the title bar with 2, which leaves the choice
// open (the session goes on).

#include <QSize>

#include "platform/ui/DialogFrame.h"

class QLabel;

class TWizardDialog : public TFrameDialog {
  Q_OBJECT

 public:
  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

 protected:
  // A form of `size` whose gradient covers the top `gradientHeight` pixels; the buttons sit at `buttonsTop`.
  TWizardDialog(const QString& textTable, const QSize& size, int gradientHeight, int buttonsTop);
  // A screen reader announces the window by its question and reads what the box says with it,
  // not the program's title the window bar shows.
  void AnnounceQuestion(const QString& question, const QString& wholeText);
};

class TSaveWizzard : public TWizardDialog {
  Q_OBJECT

 public:
  static constexpr int DontSave = 7;  // the "No" result of the message boxes

  TSaveWizzard();

  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

TSaveWizzard* SaveWizzard();
