// The image view's expert side: selections drawn with the mouse, layers made from a selection and
// worked with the mouse, processing through the mask with undo, and file input on a layer.
#include "platform/imaging/MaskedEffects.h"
#include "platform/ui/ImageEnIO.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/LayerInteraction.h"
#include "platform/ui/PreviewsDialog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage Picture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x % 256, y % 256, 120));
  return img;
}

void Send(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void Drag(QWidget* w, QPointF from, QPointF to) {
  Send(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  Send(w, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
  Send(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  Send(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// A view at 100 % showing the picture from its top-left corner, so view and picture pixels agree.
struct ViewAt100 {
  TImageEnView view;
  explicit ViewAt100(const QImage& picture) {
    view.resize(400, 300);
    view.SetBitmap(picture);
    view.SetZoom(100);
    view.SetCenterImage(false);
    view.SetRects();
  }
};

}  // namespace

TEST(ExpertView, MouseSelectionsFollowTheInteraction) {
  ViewAt100 v(Picture(200, 150));
  TImageEnView& view = v.view;
  ASSERT_EQ(view.ClientToBitmap(QPointF(30, 40)), QPointF(30, 40));
  QSignalSpy changes(&view, &TImageEnView::SelectionChange);

  view.SetMouseInteract(MouseInteract::miSelect);
  Drag(&view, QPointF(10, 10), QPointF(60, 40));
  EXPECT_EQ(view.SelectionBounds(), QRect(QPoint(10, 10), QPoint(59, 39)));
  EXPECT_EQ(view.SelectionMask().constScanLine(20)[20], 255);

  view.SetSelectionIntensity(100);  // every selected pixel takes it
  EXPECT_EQ(view.SelectionMask().constScanLine(20)[20], 100);

  view.SetMouseInteract(MouseInteract::miSelectCircle);
  Drag(&view, QPointF(100, 50), QPointF(160, 110));
  EXPECT_TRUE(view.SelectionSpansArea());
  EXPECT_EQ(view.SelectionMask().constScanLine(80)[130], 100);  // new selections get the intensity
  EXPECT_EQ(view.SelectionMask().constScanLine(52)[102], 0);    // the ellipse's corner is out

  view.SetMouseInteract(MouseInteract::miSelectPolygon);
  Drag(&view, QPointF(10, 100), QPointF(80, 140));
  EXPECT_TRUE(view.HasSelection());
  EXPECT_LT(view.SelectionBounds().left(), 20);

  // A click without extent removes the selection; the wand selects by colour.
  view.SetMouseInteract(MouseInteract::miSelect);
  Drag(&view, QPointF(10, 10), QPointF(10, 10));
  EXPECT_FALSE(view.HasSelection());
  view.SetBitmap(QImage(QSize(200, 150), QImage::Format_RGB32));
  QImage two(200, 150, QImage::Format_RGB32);
  two.fill(Qt::white);
  QPainter(&two).fillRect(QRect(0, 0, 100, 150), Qt::black);
  view.SetBitmap(two);
  view.SetMouseInteract(MouseInteract::miSelectMagicWand);
  Send(&view, QEvent::MouseButtonPress, QPointF(150, 20), Qt::LeftButton, Qt::LeftButton);
  Send(&view, QEvent::MouseButtonRelease, QPointF(150, 20), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(view.SelectionBounds(), QRect(100, 0, 100, 150));
  EXPECT_GE(changes.count(), 5);
}

TEST(ExpertView, CopiedSelectionBecomesALayerThatTheMouseMovesAndPicks) {
  ViewAt100 v(Picture(300, 200));
  TImageEnView& view = v.view;
  view.SelectRect(QRect(QPoint(10, 10), QPoint(59, 59)));
  const int k = view.CopySelectionToLayer();
  ASSERT_EQ(k, 1);
  view.MoveLayers(100, 100, true);
  EXPECT_FALSE(view.HasSelection());
  EXPECT_EQ(view.LayersCount(), 2);
  EXPECT_EQ(view.LayersCurrent(), 1);
  EXPECT_TRUE(view.LayerSelected(1));
  EXPECT_EQ(view.Layer(1).Bitmap.size(), QSize(50, 50));
  EXPECT_EQ(view.Layer(1).Pos, QPointF(110, 110));
  EXPECT_EQ(view.Layer(1).Bitmap.pixel(0, 0), view.Bitmap().pixel(10, 10));
  EXPECT_EQ(qAlpha(view.Layer(1).Bitmap.pixel(20, 20)), 255);

  // The mouse: a click on the picture picks layer 0, a click on the object picks it again and a
  // drag moves it.
  QSignalSpy picks(&view, &TImageEnView::LayerSelectionChange);
  view.SetMouseInteract(MouseInteract::miMoveLayers | MouseInteract::miResizeLayers);
  Send(&view, QEvent::MouseButtonPress, QPointF(20, 20), Qt::LeftButton, Qt::LeftButton);
  Send(&view, QEvent::MouseButtonRelease, QPointF(20, 20), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(view.LayersCurrent(), 0);
  EXPECT_FALSE(view.LayerSelected(1));
  Drag(&view, QPointF(130, 130), QPointF(150, 140));
  EXPECT_EQ(view.LayersCurrent(), 1);
  EXPECT_EQ(view.Layer(1).Pos, QPointF(130, 120));
  EXPECT_EQ(picks.count(), 2);

  // Resizing by the bottom-right grip keeps the top-left corner.
  Drag(&view, QPointF(180, 170), QPointF(200, 190));
  EXPECT_EQ(view.Layer(1).Pos, QPointF(130, 120));
  EXPECT_NEAR(view.Layer(1).Size.width(), 70, 0.01);
  EXPECT_NEAR(view.Layer(1).Size.height(), 70, 0.01);
  // With turning on, the grips turn the layer around its centre.
  view.AddMouseInteract(MouseInteract::miRotateLayers);
  const QPointF centre(165, 155);
  Drag(&view, QPointF(200, 190), QPointF(centre.x() + 49.5, centre.y()));
  EXPECT_NEAR(view.Layer(1).Rotate, 45, 1.0);
  EXPECT_EQ(view.Layer(1).Size, QSizeF(70, 70));
}

TEST(ExpertView, LayerStackOrderRemovalAndMerge) {
  ViewAt100 v(Picture(120, 100));
  TImageEnView& view = v.view;
  QImage red(10, 10, QImage::Format_ARGB32), green = red, blue = red;
  red.fill(Qt::red);
  green.fill(Qt::green);
  blue.fill(Qt::blue);
  view.AddLayer(red, QPointF(0, 0));
  view.AddLayer(green, QPointF(5, 0));
  view.AddLayer(blue, QPointF(100, 0));
  const int blueId = view.Layer(3).Id;
  // The current (selected) blue layer goes down one place; never below the picture.
  view.ChangeLayerOrder(false);
  EXPECT_EQ(view.Layer(2).Id, blueId);
  EXPECT_EQ(view.LayersCurrent(), 2);
  view.ChangeLayerOrder(false);
  view.ChangeLayerOrder(false);
  EXPECT_EQ(view.Layer(1).Id, blueId);
  view.ChangeLayerOrder(true);
  EXPECT_EQ(view.Layer(2).Id, blueId);

  view.RemoveSelectedLayers();
  EXPECT_EQ(view.LayersCount(), 3);
  for (int i = 1; i < view.LayersCount(); ++i) EXPECT_NE(view.Layer(i).Id, blueId);

  view.SetLayerTransparency(2, 0);  // clamped to 1
  EXPECT_EQ(view.Layer(2).Transparency, 1);
  view.SetLayerTransparency(2, 255);
  view.MergeAllLayers();
  EXPECT_EQ(view.LayersCount(), 1);
  EXPECT_EQ(view.LayersCurrent(), 0);
  EXPECT_EQ(view.Bitmap().size(), QSize(120, 100));
  EXPECT_EQ(QColor(view.Bitmap().pixel(2, 2)), QColor(Qt::red));
  EXPECT_EQ(QColor(view.Bitmap().pixel(12, 2)), QColor(Qt::green));
}

TEST(ExpertView, ProcessingWorksThroughTheMaskAndUndoKeepsTwentySteps) {
  ViewAt100 v(Picture(100, 80));
  TImageEnView& view = v.view;
  const QImage original = view.Bitmap().convertToFormat(QImage::Format_RGB32);
  QSignalSpy progress(&view, &TImageEnView::Progress);
  view.SelectRect(QRect(10, 10, 20, 20));
  view.Proc().Fill(TColor(0xFFFFFFu));
  EXPECT_EQ(progress.count(), 2);
  EXPECT_EQ(progress.first().first().toInt(), 0);
  EXPECT_EQ(progress.last().first().toInt(), 100);
  EXPECT_EQ(view.Bitmap().pixel(15, 15), qRgb(255, 255, 255));
  EXPECT_EQ(view.Bitmap().pixel(50, 50), original.pixel(50, 50));
  EXPECT_TRUE(view.HasSelection());  // the selection stays for the next step

  view.ClearSelection();
  view.Proc().Negative();  // the whole picture
  EXPECT_EQ(view.Bitmap().pixel(50, 50), qRgb(255 - 50, 255 - 50, 255 - 120));
  view.Proc().Undo();
  view.Proc().Undo();
  EXPECT_EQ(view.Bitmap().convertToFormat(QImage::Format_RGB32), original);

  // 21 steps: the first is gone, 20 can be undone.
  view.Proc().SetUndoLimit(20);
  for (int i = 0; i < 21; ++i) view.Proc().Blur(3);
  EXPECT_EQ(view.Proc().UndoCount(), 20);
  for (int i = 0; i < 25; ++i) view.Proc().Undo();
  EXPECT_EQ(view.Proc().UndoCount(), 0);
  EXPECT_NE(view.Bitmap().convertToFormat(QImage::Format_RGB32), original);

  // On an image layer the step works on the whole layer, and undo finds it after reordering.
  QImage grey(10, 10, QImage::Format_ARGB32);
  grey.fill(QColor(100, 100, 100));
  view.AddLayer(grey, QPointF(0, 0));
  view.AddLayer(grey, QPointF(20, 0));
  view.SetCurrentLayer(1);
  view.Proc().OffsetRGB(50, 0, 0);
  EXPECT_EQ(view.Layer(1).Bitmap.pixel(5, 5), qRgb(150, 100, 100));
  EXPECT_EQ(view.Layer(2).Bitmap.pixel(5, 5), qRgb(100, 100, 100));
  view.DeselectAllLayers();
  view.SelectLayer(1, true);
  view.ChangeLayerOrder(true);
  view.Proc().Undo();
  EXPECT_EQ(view.Layer(2).Bitmap.pixel(5, 5), qRgb(100, 100, 100));
}

// A control bound to the steps is on exactly while one can be undone: after steps and undos,
// when the ring drops its oldest, when the steps are cleared, and when the layer a step belongs to
// is removed or changes size (its steps go with it).
TEST(ExpertView, TheBoundUndoControlFollowsTheStepsThatCanBeUndone) {
  ViewAt100 v(Picture(100, 80));
  TImageEnView& view = v.view;
  QWidget undo;
  view.Proc().SetUndoLimit(3);
  view.FollowUndoSteps(&undo);
  EXPECT_FALSE(undo.isEnabled());
  QSignalSpy counts(&view, &TImageEnView::UndoChange);

  view.Proc().Negative();
  EXPECT_TRUE(undo.isEnabled());
  view.Proc().Undo();
  EXPECT_FALSE(undo.isEnabled());
  for (int i = 0; i < 5; ++i) view.Proc().Negative();
  EXPECT_EQ(view.Proc().UndoCount(), 3);
  EXPECT_EQ(counts.last().first().toInt(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(undo.isEnabled()) << i;
    view.Proc().Undo();
  }
  EXPECT_FALSE(undo.isEnabled());
  view.Proc().Negative();
  view.Proc().ClearUndo();
  EXPECT_FALSE(undo.isEnabled());
  view.Proc().Negative();
  view.Proc().SetUndoLimit(0);
  EXPECT_FALSE(undo.isEnabled());

  // A step on an object layer goes with the layer.
  view.Proc().SetUndoLimit(3);
  QImage grey(10, 10, QImage::Format_ARGB32);
  grey.fill(QColor(100, 100, 100));
  const int object = view.AddLayer(grey, QPointF(5, 5));
  view.Proc().OffsetRGB(50, 0, 0);
  EXPECT_TRUE(undo.isEnabled());
  view.RemoveLayer(object);
  EXPECT_EQ(view.Proc().UndoCount(), 0);
  EXPECT_FALSE(undo.isEnabled());

  // A picture of another size: the picture's steps no longer fit it.
  view.SetCurrentLayer(0);
  view.Proc().Negative();
  EXPECT_TRUE(undo.isEnabled());
  view.SetBitmap(Picture(60, 40));
  EXPECT_FALSE(undo.isEnabled());
  // One of the same size keeps them.
  view.Proc().Negative();
  view.SetBitmap(Picture(60, 40));
  EXPECT_TRUE(undo.isEnabled());
}

TEST(ExpertView, AStepOverAMaskCoveringThePictureBlendsAsOneOverPartOfIt) {
  // A soft mask that selects every pixel, some fully, most partly: the step then changes the whole
  // picture and keeps the old one for undo as it is.
  QImage picture(90, 70, QImage::Format_ARGB32);
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 90; ++x) picture.setPixel(x, y, qRgba((x * 7) % 256, (y * 11) % 256, (x * y) % 256, 60 + x));
  QImage mask(picture.size(), QImage::Format_Grayscale8);
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 90; ++x) mask.scanLine(y)[x] = uchar(1 + (x * 3 + y) % 255);
  const LayerEffect blur = [](const QImage& part) { return BlurEffect(part, 3); };
  QImage expected = picture.copy();
  ApplyThroughMask(expected, mask, 7, blur);

  TImageEnView view;
  view.SetBitmap(picture);
  view.SetSelection(mask);
  view.Proc().Blur(3);
  EXPECT_EQ(view.Bitmap(), expected);
  view.Proc().Undo();
  EXPECT_EQ(view.Bitmap(), picture);

  // Without a selection the effect takes the whole picture; the alpha stays.
  view.ClearSelection();
  view.Proc().OffsetRGB(0, 0, 40);
  EXPECT_EQ(view.Bitmap().pixel(10, 10), qRgba(70, 110, qMin(255, 100 + 40), 70));
  view.Proc().Undo();
  EXPECT_EQ(view.Bitmap(), picture);
}

TEST(ExpertView, FilesAndTheOpenDialogOfALayer) {
  QTemporaryDir dir;
  ViewAt100 v(Picture(60, 40));
  TImageEnView& view = v.view;
  QImage small(8, 6, QImage::Format_RGB32);
  small.fill(Qt::yellow);
  const QString file = dir.filePath("small.png");
  ASSERT_TRUE(SavePictureByExtension(small, file));
  QImage layer(20, 20, QImage::Format_ARGB32);
  layer.fill(Qt::blue);
  view.AddLayer(layer, QPointF(3, 3));
  ASSERT_TRUE(view.IO().LoadFromFile(file));
  EXPECT_EQ(view.Layer(1).Bitmap.size(), QSize(8, 6));
  EXPECT_EQ(view.Layer(1).Size, QSizeF(20, 20));  // shown where it was
  EXPECT_EQ(view.Bitmap().size(), QSize(60, 40));
  EXPECT_FALSE(view.IO().LoadFromFile(dir.filePath("missing.jpg")));
  EXPECT_FALSE(view.IO().LastError().isEmpty());
  const QString out = dir.filePath("layer.jpg");
  EXPECT_TRUE(view.IO().SaveToFile(out));
  EXPECT_EQ(QImage(out).size(), QSize(8, 6));

  TImageEnIO::OpenDialogHook() = [&](const QString& start) { return start + "/chosen.jpg"; };
  EXPECT_EQ(view.IO().ExecuteOpenDialog(dir.path()), dir.path() + "/chosen.jpg");
  TImageEnIO::OpenDialogHook() = {};
}

TEST(ExpertView, PreviewsDialogAppliesThePageEffectThroughTheMask) {
  ViewAt100 v(Picture(100, 80));
  TImageEnView& view = v.view;
  const QImage original = view.Bitmap().convertToFormat(QImage::Format_RGB32);
  view.SelectRect(QRect(0, 0, 50, 80));
  PreviewsDialogHook() = [](TPreviewsDialog& d) {
    d.PageControl1->setCurrentIndex(TPreviewsDialog::RGBPage);
    d.Sliders[TPreviewsDialog::RGBPage][0]->setValue(40);
    EXPECT_EQ(qRed(d.Preview().pixel(0, 0)) - qRed(d.Reduced().pixel(0, 0)), 40);
    return 1;
  };
  EXPECT_TRUE(view.Proc().ShowPreviews());
  EXPECT_EQ(qRed(view.Bitmap().pixel(10, 10)), qRed(original.pixel(10, 10)) + 40);
  EXPECT_EQ(view.Bitmap().pixel(70, 10), original.pixel(70, 10));
  PreviewsDialogHook() = [](TPreviewsDialog&) { return 2; };
  EXPECT_FALSE(view.Proc().ShowPreviews());
  EXPECT_EQ(view.Proc().UndoCount(), 1);
  PreviewsDialogHook() = {};
}

namespace {

// White with dark straight edges: in the left half level, in the right half turned by `tilt`
// degrees clockwise on screen.
QImage TwoEdges(int w, int h, double tilt) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRect(0, h / 2, w / 2, h), QColor(40, 40, 40));
  p.setClipRect(QRect(w / 2, 0, w - w / 2, h));
  p.translate(w * 0.75, h / 2.0);
  p.rotate(tilt);
  p.fillRect(QRectF(-w, 0, 2 * w, 2 * h), QColor(40, 40, 40));
  p.end();
  return img;
}

}  // namespace

TEST(ExpertView, PictureToolsCountMeasureAndTurnTheSelectedPart) {
  // Histogram: the whole picture without a selection, only the selected pixels with one.
  QImage halves(40, 30, QImage::Format_RGB32);
  halves.fill(Qt::white);
  QPainter(&halves).fillRect(0, 0, 20, 30, Qt::black);
  ViewAt100 v(halves);
  TImageEnView& view = v.view;
  std::array<int64_t, 256> grey = view.Proc().Histogram(HistogramChannel::Grey);
  EXPECT_EQ(grey[0], 600);
  EXPECT_EQ(grey[255], 600);
  view.SelectRect(QRect(15, 0, 10, 10));
  grey = view.Proc().Histogram(HistogramChannel::Grey);
  EXPECT_EQ(grey[0], 50);
  EXPECT_EQ(grey[255], 50);

  // Skew detection looks only inside the selection's bounding rectangle.
  const QImage edges = TwoEdges(800, 400, 5.0);
  view.SetBitmap(edges);
  view.SelectRect(QRect(0, 0, 400, 400));
  EXPECT_NEAR(view.Proc().SkewDetection(400), 0.0, 0.2);
  view.SelectEllipse(QRect(420, 0, 380, 400));
  EXPECT_NEAR(std::abs(view.Proc().SkewDetection(400)), 5.0, 0.2);

  // The radial stretch is one undo step; rotate and crop makes the picture smaller and drops the
  // undo steps, which belonged to the larger picture.
  view.ClearSelection();
  view.Proc().SetUndoLimit(5);
  view.Proc().RadialStretch({0.2, 0, 0, 0.8, 0.2, 0, 0, 0.8, 0.2, 0, 0, 0.8});
  EXPECT_EQ(view.Proc().UndoCount(), 1);
  EXPECT_NE(view.Bitmap().convertToFormat(QImage::Format_RGB32), edges);
  view.Proc().Undo();
  EXPECT_EQ(view.Bitmap().convertToFormat(QImage::Format_RGB32), edges);
  view.Proc().RadialStretch({0, 0, 0, 0.9, 0, 0, 0, 0.9, 0, 0, 0, 0.9});
  QImage white(600, 400, QImage::Format_RGB32);
  white.fill(Qt::white);
  view.SetBitmap(white);
  view.Proc().RotateAndCrop(8.0, 1, 0, 1.3);
  EXPECT_EQ(view.Proc().UndoCount(), 0);
  const QImage turned = view.Bitmap();
  ASSERT_LT(turned.width(), 600);
  for (QPoint corner : {QPoint(0, 0), QPoint(turned.width() - 1, 0), QPoint(0, turned.height() - 1),
                        QPoint(turned.width() - 1, turned.height() - 1)})
    EXPECT_GT(qGray(turned.pixel(corner)), 240) << corner.x() << "," << corner.y();
}
