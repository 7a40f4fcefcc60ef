// The image view of the tool dialogs: zoom and fitting, saving by extension, and the crop
// interaction driven by the mouse.
#include "support/TestPictures.h"

#include "platform/ui/CropInteraction.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/ImageEnView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A grey picture of one value.
QImage Grey(int w, int h, int value) {
  // Filling the 8-bit grey image with one number sets a single level, and converting it to 32-bit
  // RGB copies that level into every channel; the crop test later reads the red channel back as
  // 200.
  QImage img(w, h, QImage::Format_Grayscale8);
  img.fill(value);
  return img.convertToFormat(QImage::Format_RGB32);
}

// The global position is mapped from the widget position, so a handler that reads either
// coordinate sees the same point.
void Send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// A press, a move to the midpoint, a move to the end and a release; the middle move gives the view
// a drag step before the final position arrives.
void MouseDrag(QWidget* w, QPoint from, QPoint to) {
  Send(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  Send(w, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
  Send(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  Send(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

}  // namespace

TEST(ImageEnView, ZoomAndFitting) {
  TImageEnView view;
  view.resize(500, 400);
  view.SetBitmap(Grey(1000, 800, 9));
  view.Fit();
  EXPECT_TRUE(view.AutoFit());
  // Fitting 1000×800 into 500×400 gives a ratio of 0.5 on both axes, so the zoom is 50 % and the
  // view scale is 0.5.
  EXPECT_DOUBLE_EQ(view.Zoom(), 50);
  EXPECT_DOUBLE_EQ(view.ViewScale(), 0.5);
  // Setting a zoom by hand also leaves automatic fitting, as the next check shows.
  view.SetZoom(0);  // the lowest zoom is 1 %
  EXPECT_FALSE(view.AutoFit());
  EXPECT_EQ(view.Zoom(), 1);
  EXPECT_FALSE(view.DstRect().isEmpty());
  // Leaving automatic fitting keeps the fitted zoom.
  view.SetBitmap(Grey(100, 50, 9));
  view.Fit();
  // For 100×50 in 500×400 the width ratio is 5 and the height ratio is 8; the smaller one wins,
  // giving 500 %.
  EXPECT_DOUBLE_EQ(view.Zoom(), 500);  // small pictures are enlarged
  view.SetAutoFit(false);
  EXPECT_EQ(view.Zoom(), 500);
  // At 500 % the picture is 500×250, and centring it in a height of 400 leaves (400 − 250) / 2 =
  // 75 above.
  EXPECT_EQ(view.DstRect(), QRect(0, 75, 500, 250));
}

TEST(ImageEnView, SavesInTheTypeOfTheExtension) {
  QTemporaryDir dir;
  TImageEnView view;
  view.SetBitmap(MakeTestPicture(40, 30));
  const struct {
    const char* name;
    int formatCode;
  } cases[] = {{"a.jpg", 23}, {"a.JPEG", 23}, {"a.png", 75}, {"a.bmp", 6}, {"a.tif", 17}, {"a.gif", 2}, {"a.xyz", 23}};
  for (const auto& c : cases) {
    const QString path = dir.filePath(c.name);
    QString error;
    ASSERT_TRUE(view.SaveToFile(path, &error)) << c.name << ": " << error.toStdString();
    const DecodedImage back = LoadImageFile(path);
    EXPECT_EQ(back.image.size(), QSize(40, 30)) << c.name;
    EXPECT_EQ(back.info.formatCode, c.formatCode) << c.name;
  }
  QString error;
  // Saving into a folder that does not exist must fail and fill the error text.
  EXPECT_FALSE(view.SaveToFile(dir.filePath("missing/a.jpg"), &error));
  EXPECT_FALSE(error.isEmpty());
  TImageEnView empty;
  // A view with no picture refuses to save and leaves no file behind.
  EXPECT_FALSE(empty.SaveToFile(dir.filePath("b.jpg")));
  EXPECT_FALSE(QFile::exists(dir.filePath("b.jpg")));
}

TEST(ImageEnView, TheMouseDrawsTheCropFrameAndTheOutsideIsDimmed) {
  TImageEnView view;
  view.resize(500, 400);
  view.SetBitmap(Grey(1000, 800, 200));
  view.Fit();
  QSignalSpy clicks(&view, &TImageEnView::Click);
  // Without the crop interaction a drag only reports itself.
  MouseDrag(&view, {50, 50}, {150, 100});
  // CropTool is available before the crop interaction is chosen, but a plain drag draws no frame
  // into it.
  EXPECT_FALSE(view.CropTool()->Frame().HasFrame());
  EXPECT_EQ(clicks.count(), 0);

  view.SetMouseInteract(MouseInteract::Crop);
  EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);
  MouseDrag(&view, {50, 50}, {150, 100});
  const CropFrame& frame = view.CropTool()->Frame();
  // At view scale 0.5 the widget points (50,50) and (150,100) map to picture points (100,100) and
  // (300,200), which make a 200×100 frame.
  EXPECT_EQ(frame.Rect(), QRectF(100, 100, 200, 100));
  EXPECT_EQ(clicks.count(), 0);
  const QImage shown = view.grab().toImage();
  // Outside the frame the grey level of 200 is dimmed below 130; widget point (100,75) is picture
  // point (200,150), inside the frame, and keeps 200.
  EXPECT_LT(qRed(shown.pixel(20, 20)), 130);
  EXPECT_EQ(qRed(shown.pixel(100, 75)), 200);
  // Dragging inside moves the frame; a click outside removes it.
  MouseDrag(&view, {100, 75}, {120, 85});
  // A screen drag of (20,10) is (40,20) in picture units, so the frame's origin moves from
  // (100,100) to (140,120) and its size is kept.
  EXPECT_EQ(frame.Rect(), QRectF(140, 120, 200, 100));
  // Widget point (400,300) is picture point (800,600), outside the frame, so this press and
  // release counts as a click.
  Send(&view, QEvent::MouseButtonPress, {400, 300}, Qt::LeftButton, Qt::LeftButton);
  Send(&view, QEvent::MouseButtonRelease, {400, 300}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_FALSE(frame.HasFrame());
  // With the frame gone, nothing is dimmed any longer.
  EXPECT_EQ(qRed(view.grab().toImage().pixel(20, 20)), 200);
}

TEST(ImageEnView, CropReplacesThePictureAndStartsAFreshFrame) {
  TImageEnView view;
  view.resize(300, 300);
  const QImage picture = MakeTestPicture(200, 150);
  view.SetBitmap(picture);
  view.SetMouseInteract(MouseInteract::Crop);
  TCropInteraction* tool = view.CropTool();
  // SetRect reports whether the frame was accepted; the test stops here if it was not, because
  // Crop would then keep the whole picture.
  ASSERT_TRUE(tool->Frame().SetRect(QRectF(20, 30, 100, 50)));
  tool->Crop();
  // The cropped picture must match the same rectangle copied from the original in every channel.
  EXPECT_EQ(MaxChannelDiff(view.Bitmap(), picture.copy(20, 30, 100, 50)), 0);
  // The frame is now measured against the 100×50 result.
  EXPECT_EQ(tool->Frame().PictureSize(), QSize(100, 50));
  EXPECT_FALSE(tool->Frame().HasFrame());
  // Without a frame the picture stays whole.
  tool->Crop();
  EXPECT_EQ(view.Bitmap().size(), QSize(100, 50));
}
