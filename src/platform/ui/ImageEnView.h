#pragma once
// The image view of the tool dialogs: the picture control's view (painting from a cached scaled
// copy, scroll bars, mapping between view and picture pixels) with a zoom in percent or automatic
// fitting, and one mouse interaction at a time.
//
// An interaction is an object derived from TViewInteraction: the view hands it the mouse events
// and lets it paint over the picture. A tool that needs a new way of working with the mouse adds
// an interaction class and a MouseInteract value here; the view itself stays one.
//
//   view->LoadFromFile(path);
//   view->SetMouseInteract(MouseInteract::Crop);
//   view->CropTool()->Frame().SetAspectRatio(1.5);
//   view->Fit();
//   ... the user draws the frame ...
//   view->CropTool()->Crop();           // the picture becomes the frame's content
//   view->SaveToFile(path, &error);     // the type follows the extension

#include "platform/ui/TLEADImage.h"

#include <QCursor>
#include <memory>

class QMouseEvent;
class QPainter;
class TCropInteraction;
class TImageEnView;

// Saves a picture in the type the path's extension names (".jpg"/".jpeg" JPEG at quality factor 4,
// ".png", ".bmp", ".tif"/".tiff" with LZW, ".gif"; every other extension JPEG), through a
// temporary file: a failed save leaves the old file as it was.
bool SavePictureByExtension(const QImage& picture, const QString& path, QString* error = nullptr);

enum class MouseInteract {
  None,  // the mouse only reports its events
  Crop,  // the crop frame (TCropInteraction)
};

class TViewInteraction {
 public:
  explicit TViewInteraction(TImageEnView& view) : view_(view) {}
  virtual ~TViewInteraction() = default;
  TViewInteraction(const TViewInteraction&) = delete;
  TViewInteraction& operator=(const TViewInteraction&) = delete;

  // The view's picture was replaced or changed size.
  virtual void PictureChanged() {}
  // Mouse events in view pixels; true when the interaction used the event.
  virtual bool MousePress(const QMouseEvent& event) { return false; }
  virtual bool MouseMove(const QMouseEvent& event) { return false; }
  virtual bool MouseRelease(const QMouseEvent& event) { return false; }
  // Paints over the picture, in view pixels.
  virtual void Paint(QPainter& painter) {}
  virtual QCursor Cursor() const { return QCursor(Qt::ArrowCursor); }

 protected:
  TImageEnView& View() const { return view_; }

 private:
  TImageEnView& view_;
};

class TImageEnView : public TLEADImage {
  Q_OBJECT

 public:
  explicit TImageEnView(QWidget* parent = nullptr);
  ~TImageEnView() override;

  // Loads a picture file (by its content); false with the reason in LastError().
  bool LoadFromFile(const QString& path);
  // Saves the picture with SavePictureByExtension.
  bool SaveToFile(const QString& path, QString* error = nullptr) const;

  // The zoom the picture is shown at, in percent (also while fitted).
  double Zoom() const;
  // Shows the picture at `percent` (at least 1) and turns automatic fitting off.
  void SetZoom(int percent);
  // With automatic fitting the picture follows the view's size, enlarged or reduced.
  bool AutoFit() const { return PaintSizeMode() == PaintSize::Fit; }
  void SetAutoFit(bool on);
  void Fit() { SetAutoFit(true); }
  // View pixels per picture pixel.
  double ViewScale() const;

  MouseInteract MouseInteraction() const { return interact_; }
  void SetMouseInteract(MouseInteract kind);
  // The crop interaction, made on first use (also while another interaction is active).
  TCropInteraction* CropTool();

 signals:
  // The left button went down and came up again without the mouse moving away.
  void Click();

 protected:
  void BitmapChanged() override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TViewInteraction* Active() const;

  MouseInteract interact_ = MouseInteract::None;
  std::unique_ptr<TCropInteraction> crop_;
  QSize pictureSize_;
  QPoint pressAt_;
  bool pressed_ = false;
};
