#pragma once
// The counts behind the histograms: four lists of the 256 levels of grey, red, green and blue,
// one line per level ("0 -> 17": level 0 holds 17 pixels), over the histogram view's selection
// when it has one. The lists are rebuilt at every showing.

#include "platform/ui/DialogFrame.h"

#include <QPointer>

class QLabel;
class QListWidget;
class TImageEnView;

class TShowValuesForm : public TFrameDialog {
  Q_OBJECT

 public:
  TShowValuesForm();

  // The view whose picture (and selection) is counted; set by the histogram before the show.
  QPointer<TImageEnView> SourceView;

  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
  QListWidget *ListBox1 = nullptr, *ListBox2 = nullptr, *ListBox3 = nullptr, *ListBox4 = nullptr;

  // Fills the four lists from SourceView (grey, red, green, blue).
  void FormActivate();

 protected:
  void showEvent(QShowEvent* e) override;
};

TShowValuesForm* ShowValuesForm();
