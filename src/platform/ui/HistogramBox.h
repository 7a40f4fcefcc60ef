#pragma once
// A histogram display: 332 x 80 pixels showing the 256 counts of one channel as filled vertical
// lines, scaled so that the largest count reaches the top. It shows what it is given; the counts
// come from HistogramCounts (ExpertKernels.h) over a picture or its selected part.

#include "platform/imaging/ExpertKernels.h"

#include <QWidget>
#include <array>
#include <cstdint>

class THistogramBox : public QWidget {
 public:
  explicit THistogramBox(QWidget* parent = nullptr);

  HistogramChannel Kind = HistogramChannel::Grey;

  // Computes and shows the counts of `Kind` over `picture` (only where `mask` is not 0 when a mask
  // is given), then repaints.
  void Update(const QImage& picture, const QImage& mask = QImage());
  void SetCounts(const std::array<int64_t, 256>& counts);
  const std::array<int64_t, 256>& Counts() const { return counts_; }
  // The colour of the lines: grey, red, green or blue for those kinds, dark grey for hue.
  QColor LineColor() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<int64_t, 256> counts_{};
};
