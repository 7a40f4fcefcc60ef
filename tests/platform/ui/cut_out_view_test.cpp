// What the cut-out wizard asks of the image view: view points in a layer's own pixels, cropping the
// current layer to the selection, and keying a colour out of a layer or estimating it.
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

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

QImage Plain(int w, int h, QRgb colour) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(colour);
  return img;
}

// Magenta with a grey square in the middle: the painted cut-out.
QImage PaintedObject(int side, int inner) {
  QImage img = Plain(side, side, qRgb(255, 0, 255));
  const int from = (side - inner) / 2;
  for (int y = from; y < from + inner; ++y)
    for (int x = from; x < from + inner; ++x) img.setPixel(x, y, qRgb(128, 128, 128));
  return img;
}

}  // namespace

TEST(CutOutView, ViewPointsInALayersOwnPixels) {
  ViewAt100 v(Plain(300, 200, qRgb(0, 0, 200)));
  QImage object = Plain(20, 10, qRgb(255, 0, 0));
  const int k = v.view.AddLayer(object, QPointF(100, 50));
  v.view.Layer(k).Size = QSizeF(40, 20);  // shown twice as large
  struct Case {
    double rotate;
    QPointF view;
    QPointF layer;
  };
  const Case cases[] = {
      {0, {100, 50}, {0, 0}},
      {0, {110, 60}, {5, 5}},
      {0, {90, 50}, {-5, 0}},      // left of the layer: outside its pixels
      {180, {100, 50}, {20, 10}},  // turned half round: the top-left corner shows the far corner
      {180, {120, 60}, {10, 5}},   // the centre stays the centre
  };
  for (const Case& c : cases) {
    v.view.Layer(k).Rotate = c.rotate;
    const QPointF got = v.view.ViewToLayerBitmap(k, c.view);
    EXPECT_NEAR(got.x(), c.layer.x(), 1e-6) << c.rotate << " " << c.view.x();
    EXPECT_NEAR(got.y(), c.layer.y(), 1e-6) << c.rotate << " " << c.view.y();
  }
  // Layer 0 is the picture itself.
  EXPECT_EQ(v.view.ViewToLayerBitmap(0, QPointF(12, 7)), QPointF(12, 7));
}

TEST(CutOutView, CropToSelectionCutsTheCurrentLayerOnly) {
  QImage picture = Plain(100, 80, qRgb(0, 0, 200));
  picture.setPixel(10, 20, qRgb(1, 2, 3));
  ViewAt100 v(picture);
  // Nothing selected: nothing happens.
  v.view.Proc().CropToSelection();
  EXPECT_EQ(v.view.Bitmap().size(), QSize(100, 80));

  v.view.SelectRect(QRect(10, 20, 30, 15));
  v.view.Proc().CropToSelection();
  ASSERT_EQ(v.view.Bitmap().size(), QSize(30, 15));
  EXPECT_EQ(QColor(v.view.Bitmap().pixel(0, 0)), QColor(1, 2, 3));
  EXPECT_FALSE(v.view.HasSelection());
  EXPECT_EQ(v.view.Proc().UndoCount(), 0);

  // On an image layer the selection (in picture pixels) is brought into the layer's own pixels.
  ViewAt100 w(Plain(100, 80, qRgb(0, 0, 200)));
  QImage object = Plain(40, 40, qRgb(255, 0, 0));
  object.setPixel(5, 5, qRgb(9, 9, 9));
  const int k = w.view.AddLayer(object, QPointF(20, 10));
  w.view.SelectRect(QRect(25, 15, 10, 10));
  w.view.Proc().CropToSelection();
  ASSERT_EQ(w.view.Layer(k).Bitmap.size(), QSize(10, 10));
  EXPECT_EQ(w.view.Layer(k).Size, QSizeF(10, 10));
  EXPECT_EQ(QColor(w.view.Layer(k).Bitmap.pixel(0, 0)), QColor(9, 9, 9));
  EXPECT_EQ(w.view.Bitmap().size(), QSize(100, 80));
}

TEST(CutOutView, KeyRemovalWorksOnTheWholeCurrentLayerAndIsNoUndoStep) {
  ViewAt100 v(Plain(300, 200, qRgb(0, 0, 200)));
  const int k = v.view.AddLayer(PaintedObject(100, 40), QPointF(10, 10));
  // A selection on the picture does not limit the key on the layer.
  v.view.SelectRect(QRect(0, 0, 20, 20));
  QSignalSpy progress(&v.view, &TImageEnView::Progress);
  v.view.Proc().RemoveChromaKey(TColor::FromRgb(255, 0, 255), 0.75, 30, 0, 0, false);
  const QImage& keyed = v.view.Layer(k).Bitmap;
  EXPECT_EQ(qAlpha(keyed.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(keyed.pixel(99, 99)), 0);
  EXPECT_EQ(qAlpha(keyed.pixel(50, 50)), 255);
  ASSERT_EQ(progress.count(), 2);
  EXPECT_EQ(progress.at(0).at(0).toInt(), 0);
  EXPECT_EQ(progress.at(1).at(0).toInt(), 100);
  EXPECT_EQ(v.view.Proc().UndoCount(), 0);
  // The picture below is untouched.
  EXPECT_EQ(qAlpha(v.view.Bitmap().pixel(5, 5)), 255);
}

TEST(CutOutView, KeyEstimateFromTheSelectedAreaOrTheWholeLayer) {
  // Left half green, right half magenta; magenta covers more of the layer.
  QImage object = Plain(120, 60, qRgb(255, 0, 255));
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 40; ++x) object.setPixel(x, y, qRgb(0, 255, 0));
  ViewAt100 v(Plain(300, 200, qRgb(128, 128, 128)));
  const int k = v.view.AddLayer(object, QPointF(100, 100));
  ASSERT_EQ(v.view.LayersCurrent(), k);

  TColor key = clBlack;
  double tolerance = -1;
  ASSERT_TRUE(v.view.Proc().EstimateChromaKey(key, tolerance));
  EXPECT_EQ(key, TColor::FromRgb(255, 0, 255));
  EXPECT_GT(tolerance, 0.0);
  EXPECT_LE(tolerance, 1.0);

  // A selection in picture pixels over the layer's green part.
  v.view.SelectRect(QRect(105, 105, 20, 20));
  ASSERT_TRUE(v.view.Proc().EstimateChromaKey(key, tolerance));
  EXPECT_EQ(key, TColor::FromRgb(0, 255, 0));

  // Selected beside the layer, or on grey only: no estimate, nothing changed.
  v.view.SelectRect(QRect(0, 0, 20, 20));
  key = clWhite;
  tolerance = 0.5;
  EXPECT_FALSE(v.view.Proc().EstimateChromaKey(key, tolerance));
  EXPECT_EQ(key, clWhite);
  EXPECT_EQ(tolerance, 0.5);
  v.view.SetCurrentLayer(0);
  v.view.ClearSelection();
  EXPECT_FALSE(v.view.Proc().EstimateChromaKey(key, tolerance));
}
