#pragma once
// The crop interaction of the image view: the user draws, resizes, moves and turns a CropFrame
// with the mouse; outside the frame the picture is dimmed, the thirds are drawn as guide lines
// when asked, and square grips mark the corners (and edge middles) of the frame. Cursor: cross.

#include "platform/imaging/CropFrame.h"
#include "platform/ui/ImageEnView.h"

class TCropInteraction : public TViewInteraction {
 public:
  explicit TCropInteraction(TImageEnView& view);

  CropFrame& Frame() { return frame_; }
  const CropFrame& Frame() const { return frame_; }

  // The view's picture becomes what the frame holds (the whole picture without a frame); the
  // frame starts afresh on the result.
  void Crop();
  // No frame (a perspective frame returns to its start), repainted.
  void ResetFrame();

  void PictureChanged() override;
  bool MousePress(const QMouseEvent& event) override;
  bool MouseMove(const QMouseEvent& event) override;
  bool MouseRelease(const QMouseEvent& event) override;
  void Paint(QPainter& painter) override;
  QCursor Cursor() const override { return QCursor(Qt::CrossCursor); }

 private:
  CropFrame frame_;
};
