/*
 * A long-lived window of four lists filled from another view's histogram. The constructor places
 * label and list pairs 133 pixels apart (lefts 12, 145, 278, 411). Every showing runs
 * FormActivate, which clears each list and, when SourceView is set, adds one line per level for
 * grey, red, green and blue.
 */
#include "effects/dialogs/fHistogrammData.h"

#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/LongLivedForms.h"

#include <QLabel>
#include <QListWidget>

TShowValuesForm* ShowValuesForm() { return LongLivedForm<TShowValuesForm>(); }

TShowValuesForm::TShowValuesForm() : TFrameDialog(QStringLiteral("fHistogrammData")) {
  setObjectName(QStringLiteral("ShowValuesForm"));
  resize(550, 362);
  const char* labelNames[] = {"Label1", "Label2", "Label3", "Label4"};
  const char* listNames[] = {"ListBox1", "ListBox2", "ListBox3", "ListBox4"};
  QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4};
  QListWidget** lists[] = {&ListBox1, &ListBox2, &ListBox3, &ListBox4};
  for (int i = 0; i < 4; ++i) {
    const int left = 12 + i * 133;
    *labels[i] = NewComponent<QLabel>(this, labelNames[i], left, 12, 121, 18);
    SetBold(*labels[i]);
    *lists[i] = NewComponent<QListWidget>(this, listNames[i], left, 32, 121, 321);
  }
  KeepFixedTitle(true);
  FinishCreation();
}

void TShowValuesForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  FormActivate();
}

void TShowValuesForm::FormActivate() {
  QListWidget* lists[] = {ListBox1, ListBox2, ListBox3, ListBox4};
  const HistogramChannel channels[] = {HistogramChannel::Grey, HistogramChannel::Red, HistogramChannel::Green,
                                       HistogramChannel::Blue};
  for (int i = 0; i < 4; ++i) {
    lists[i]->clear();
    // When SourceView is unset, or its view has been destroyed so the QPointer is null, the list
    // stays empty.
    if (!SourceView) continue;
    const std::array<int64_t, 256> counts = SourceView->Proc().Histogram(channels[i]);
    QStringList lines;
    lines.reserve(256);
    for (int level = 0; level < 256; ++level)
      lines << QString::number(level) + QStringLiteral(" -> ") + QString::number(counts[size_t(level)]);
    lists[i]->addItems(lines);
  }
}
