// The view's painting tools driven by the mouse: the brush stroke as one undo step, the clone
// tool's source, offset and reset, and the brush outline that is shown only while the mouse is over
// the picture.
#include "platform/ui/BrushInteraction.h"
#include "platform/ui/CloneInteraction.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWindow>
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

void Stroke(QWidget* w, const std::vector<QPointF>& points) {
  Send(w, QEvent::MouseButtonPress, points.front(), Qt::LeftButton, Qt::LeftButton);
  for (size_t i = 1; i < points.size(); ++i) Send(w, QEvent::MouseMove, points[i], Qt::NoButton, Qt::LeftButton);
  Send(w, QEvent::MouseButtonRelease, points.back(), Qt::LeftButton, Qt::NoButton);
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

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(int& paints) : paints_(paints) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints_;
    return false;
  }

 private:
  int& paints_;
};

}  // namespace

TEST(BrushTool, MouseStrokeIsOneUndoStepAndUndoGivesThePictureBack) {
  const QImage original = Picture(200, 150);
  ViewAt100 v(original);
  TImageEnView& view = v.view;
  view.SetMouseInteract(MouseInteract::miBrushTool);
  ASSERT_NE(view.BrushTool(), nullptr);
  BrushSettings& b = view.BrushTool()->Settings();
  b.Size = 20;
  b.SoftEdge = 4;
  b.Color = qRgb(255, 255, 255);
  b.Operation = kBlendXFader;
  b.Opacity = 180;
  int ends = 0;
  view.BrushTool()->OnStrokeEnd = [&] { ++ends; };

  Stroke(&view, {QPointF(30.5, 40.5), QPointF(60.5, 40.5), QPointF(120.5, 42.5)});
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(view.Proc().UndoCount(), 1);
  EXPECT_FALSE(view.BrushTool()->Painting());
  // Painted continuously along the path, the same strength everywhere inside the brush.
  const auto brightened = [&](int x, int y) {
    const QRgb o = original.pixel(x, y);
    return qRgb(qRed(o) + ((255 - qRed(o)) * 180 + 127) / 255, qGreen(o) + ((255 - qGreen(o)) * 180 + 127) / 255,
                qBlue(o) + ((255 - qBlue(o)) * 180 + 127) / 255);
  };
  for (int x = 30; x <= 120; x += 5) EXPECT_EQ(view.Bitmap().pixel(x, 41), brightened(x, 41)) << x;
  EXPECT_EQ(view.Bitmap().pixel(30, 80), original.pixel(30, 80));

  // A second stroke is a second step; the right button paints nothing.
  Stroke(&view, {QPointF(150.5, 100.5)});
  EXPECT_EQ(view.Proc().UndoCount(), 2);
  Send(&view, QEvent::MouseButtonPress, QPointF(10, 10), Qt::RightButton, Qt::RightButton);
  Send(&view, QEvent::MouseButtonRelease, QPointF(10, 10), Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(view.Proc().UndoCount(), 2);
  EXPECT_EQ(ends, 2);

  view.Proc().Undo();
  view.Proc().Undo();
  EXPECT_EQ(view.Bitmap(), original);
  EXPECT_EQ(view.Proc().UndoCount(), 0);
}

TEST(BrushTool, StrokesOutsideThePictureOrWithoutInteractionLeaveNoStep) {
  const QImage original = Picture(100, 80);
  ViewAt100 v(original);
  TImageEnView& view = v.view;
  int ends = 0;
  view.BrushTool()->OnStrokeEnd = [&] { ++ends; };
  view.BrushTool()->Settings().Size = 10;

  // The tool exists but the mouse does something else.
  view.SetMouseInteract(MouseInteract::None);
  Stroke(&view, {QPointF(20, 20), QPointF(40, 20)});
  // The brush entirely beyond the picture's right edge.
  view.SetMouseInteract(MouseInteract::miBrushTool);
  Stroke(&view, {QPointF(300, 200), QPointF(350, 250)});
  EXPECT_EQ(view.Bitmap(), original);
  EXPECT_EQ(view.Proc().UndoCount(), 0);
  EXPECT_EQ(ends, 0);

  // With undo switched off a stroke paints but keeps nothing.
  view.Proc().SetUndoLimit(0);
  Stroke(&view, {QPointF(20, 20)});
  EXPECT_NE(view.Bitmap(), original);
  EXPECT_EQ(view.Proc().UndoCount(), 0);
}

TEST(BrushTool, PictureReplacedDuringAStrokeEndsIt) {
  ViewAt100 v(Picture(100, 80));
  TImageEnView& view = v.view;
  view.SetMouseInteract(MouseInteract::miBrushTool);
  view.BrushTool()->Settings().Size = 10;
  Send(&view, QEvent::MouseButtonPress, QPointF(20, 20), Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(view.BrushTool()->Painting());
  const QImage smaller = Picture(30, 30);
  view.SetBitmap(smaller);
  EXPECT_FALSE(view.BrushTool()->Painting());
  Send(&view, QEvent::MouseMove, QPointF(25, 25), Qt::NoButton, Qt::LeftButton);
  Send(&view, QEvent::MouseButtonRelease, QPointF(25, 25), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(view.Bitmap(), smaller);
  EXPECT_EQ(view.Proc().UndoCount(), 0);
}

TEST(CloneTool, SourceThenOffsetKeptUntilResetOrUndo) {
  QImage original(200, 100, QImage::Format_RGB32);
  original.fill(qRgb(0, 0, 255));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) original.setPixel(x, y, qRgb(255, 0, 0));
  original.setPixel(10, 10, qRgb(0, 255, 0));
  ViewAt100 v(original);
  TImageEnView& view = v.view;
  view.SetMouseInteract(MouseInteract::miCloneTool);
  TCloneInteraction* clone = view.CloneTool();
  clone->Settings().Size = 9;
  clone->Settings().SoftEdge = 0;
  int chosen = 0, ends = 0;
  clone->OnSourceChosen = [&] { ++chosen; };
  clone->OnStrokeEnd = [&] { ++ends; };
  EXPECT_FALSE(clone->HasSource());

  // The first press chooses the source and paints nothing.
  Stroke(&view, {QPointF(10.5, 10.5)});
  EXPECT_TRUE(clone->HasSource());
  EXPECT_EQ(clone->Source(), QPoint(10, 10));
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(view.Bitmap(), original);
  EXPECT_EQ(view.Proc().UndoCount(), 0);

  // A stroke from (110, 10) copies the source there.
  Stroke(&view, {QPointF(110.5, 10.5), QPointF(115.5, 10.5)});
  EXPECT_EQ(view.Bitmap().pixel(110, 10), qRgb(0, 255, 0));
  EXPECT_EQ(view.Bitmap().pixel(113, 12), qRgb(255, 0, 0));
  EXPECT_EQ(view.Proc().UndoCount(), 1);
  EXPECT_EQ(ends, 1);

  // The offset stays for the next stroke.
  Stroke(&view, {QPointF(120.5, 15.5)});
  EXPECT_EQ(view.Bitmap().pixel(120, 15), qRgb(255, 0, 0));  // read from (20, 15)
  EXPECT_EQ(view.Proc().UndoCount(), 2);

  // Reset forgets the source: the next press chooses a new one and paints nothing.
  clone->Reset();
  EXPECT_FALSE(clone->HasSource());
  const QImage painted = view.Bitmap();
  Stroke(&view, {QPointF(5.5, 5.5)});
  EXPECT_EQ(clone->Source(), QPoint(5, 5));
  EXPECT_EQ(view.Bitmap(), painted);
  Stroke(&view, {QPointF(60.5, 60.5)});
  EXPECT_EQ(view.Bitmap().pixel(60, 60), qRgb(255, 0, 0));  // read from (5, 5)

  // Every undo forgets the source too.
  EXPECT_TRUE(clone->HasSource());
  view.Proc().Undo();
  EXPECT_FALSE(clone->HasSource());
  view.Proc().Undo();
  view.Proc().Undo();
  EXPECT_EQ(view.Bitmap(), original);

  // A press outside the picture chooses no source.
  Stroke(&view, {QPointF(300, 200)});
  EXPECT_FALSE(clone->HasSource());
}

TEST(CloneTool, SoftEdgeIsPercentOfTheSizeAndOpacityWeighs) {
  QImage original(120, 40, QImage::Format_RGB32);
  original.fill(qRgb(0, 0, 0));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) original.setPixel(x, y, qRgb(200, 200, 200));
  ViewAt100 v(original);
  TImageEnView& view = v.view;
  view.SetMouseInteract(MouseInteract::miCloneTool);
  TCloneInteraction* clone = view.CloneTool();
  clone->Settings().Size = 20;
  clone->Settings().SoftEdge = 50;  // 10 pixels: from the centre outwards the weight falls
  clone->Settings().Opacity = 128;
  clone->PaintStroke({QPointF(20, 20)});
  clone->PaintStroke({QPointF(80.5, 20.5)});
  EXPECT_NEAR(qRed(view.Bitmap().pixel(80, 20)), 100, 2);  // half of the source at the centre
  const int rim = qRed(view.Bitmap().pixel(86, 20));       // 6.5 from the centre: in the soft edge
  EXPECT_GT(rim, 0);
  EXPECT_LT(rim, 60);
  EXPECT_EQ(view.Bitmap().pixel(91, 20), qRgb(0, 0, 0));

  clone->Settings().Shape = BrushShape::Square;
  clone->Settings().SoftEdge = 0;
  clone->Settings().Opacity = 255;
  clone->PaintStroke({QPointF(80.5, 20.5)});
  EXPECT_EQ(view.Bitmap().pixel(71, 11), qRgb(200, 200, 200));  // the square's corner
}

TEST(BrushTool, AReducedViewShowsTheStrokeWhileItIsPaintedAndAfterwards) {
  // The fitted view paints from a scaled copy of the picture; during a stroke it draws the painted
  // area from the picture itself instead of scaling the whole picture again.
  TImageEnView view;
  view.resize(200, 150);
  QImage black(800, 600, QImage::Format_RGB32);
  black.fill(Qt::black);
  view.SetBitmap(black);
  view.Fit();
  view.SetRects();
  view.grab();
  ASSERT_FALSE(view.CachedCopySize().isEmpty());
  view.SetMouseInteract(MouseInteract::miBrushTool);
  BrushSettings& b = view.BrushTool()->Settings();
  b.Size = 120;
  b.SoftEdge = 0;
  b.Color = qRgb(255, 255, 255);
  const QTransform toView = view.BitmapToViewTransform();
  const QPointF from = toView.map(QPointF(200, 300)), to = toView.map(QPointF(600, 300));
  const auto shown = [&](const QPointF& bitmapPoint) {
    const QPoint p = toView.map(bitmapPoint).toPoint();
    return QColor(view.grab().toImage().pixel(p)).lightness();
  };

  Send(&view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  Send(&view, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
  EXPECT_GT(shown(QPointF(200, 300)), 240);
  EXPECT_GT(shown(QPointF(400, 300)), 240);
  EXPECT_LT(shown(QPointF(600, 300)), 15);  // not reached yet
  EXPECT_LT(shown(QPointF(400, 100)), 15);  // outside the brush
  Send(&view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  EXPECT_GT(shown(QPointF(600, 300)), 240);
  Send(&view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  EXPECT_GT(shown(QPointF(400, 300)), 240);
  EXPECT_LT(shown(QPointF(400, 100)), 15);
  EXPECT_FALSE(view.CachedCopySize().isEmpty());

  // Undo shows the picture as it was.
  view.Proc().Undo();
  EXPECT_LT(shown(QPointF(400, 300)), 15);
}

TEST(BrushTool, TheOutlineLeavesTheScreenWithTheMouseAndComesBackWithIt) {
  // The airbrush and the effect brush paint with the brush tool, the clone brush with the clone tool.
  for (MouseInteract kind : {MouseInteract::miBrushTool, MouseInteract::miCloneTool}) {
    SCOPED_TRACE(kind == MouseInteract::miBrushTool ? "brush" : "clone");
    QImage grey(200, 150, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    ViewAt100 v(grey);
    TImageEnView& view = v.view;
    view.SetMouseInteract(kind);
    TStrokeInteraction* tool = nullptr;
    if (kind == MouseInteract::miBrushTool) {
      view.BrushTool()->Settings().Size = 40;
      tool = view.BrushTool();
    } else {
      view.CloneTool()->Settings().Size = 40;
      tool = view.CloneTool();
    }
    const auto enter = [&](QPointF at) {
      QEnterEvent e(at, at, view.mapToGlobal(at));
      QApplication::sendEvent(&view, &e);
    };
    const auto leave = [&] {
      QEvent e(QEvent::Leave);
      QApplication::sendEvent(&view, &e);
      QCoreApplication::processEvents();
    };
    // The window may open under the pointer: the view without it first.
    view.show();
    QCoreApplication::processEvents();
    leave();
    const QImage plain = view.grab().toImage();

    enter(QPointF(60, 50));
    EXPECT_TRUE(tool->OutlineShown());
    EXPECT_NE(view.grab().toImage(), plain);
    Send(&view, QEvent::MouseMove, QPointF(100, 75), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(tool->OutlineShown());
    QCoreApplication::processEvents();

    // Leaving repaints the view without the outline.
    int paints = 0;
    PaintCounter counter(paints);
    view.installEventFilter(&counter);
    leave();
    view.removeEventFilter(&counter);
    EXPECT_FALSE(tool->OutlineShown());
    EXPECT_GT(paints, 0);
    EXPECT_EQ(view.grab().toImage(), plain);

    enter(QPointF(150, 100));
    EXPECT_TRUE(tool->OutlineShown());
    EXPECT_NE(view.grab().toImage(), plain);
  }
}


// A window opening under the pointer is laid out and fitted after the pointer entered its view:
// the outline stands where the pointer is, not where the view's pixel under it was at the entry.
TEST(BrushTool, TheOutlineStaysUnderAPointerThatDidNotMoveWhileTheViewMovedAndZoomed) {
  QImage grey(400, 300, QImage::Format_RGB32);
  grey.fill(qRgb(128, 128, 128));
  QWidget window;
  window.resize(600, 500);
  auto* view = new TImageEnView(&window);
  view->setGeometry(20, 10, 400, 300);
  view->SetBitmap(grey);
  view->SetZoom(100);
  view->SetCenterImage(false);
  view->SetRects();
  view->SetMouseInteract(MouseInteract::miBrushTool);
  view->BrushTool()->Settings().Size = 40;
  TStrokeInteraction* tool = view->BrushTool();
  window.show();
  QCoreApplication::processEvents();

  const QPointF entered(100, 80);
  const QPoint pointer = view->mapToGlobal(entered.toPoint());
  QEnterEvent e(entered, entered, QPointF(pointer));
  QApplication::sendEvent(view, &e);
  ASSERT_TRUE(tool->OutlineShown());
  EXPECT_EQ(tool->OutlineCentre(), entered);

  // The view moves 40 right and 30 down and shows the picture at half size; the pointer stays.
  view->setGeometry(60, 40, 400, 300);
  view->SetZoom(50);
  view->SetRects();
  QCoreApplication::processEvents();
  const QPointF expected(60, 50);
  EXPECT_EQ(tool->OutlineCentre(), expected);
  EXPECT_EQ(view->mapToGlobal(tool->OutlineCentre().toPoint()), pointer);

  // The drawn outline (20 pixels across at 50 %) is centred there: what differs from the view
  // once the pointer has left it.
  const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view, &leave);
  const QImage ground = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), ground.size());
  QRect drawn;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixel(x, y) != ground.pixel(x, y)) drawn |= QRect(x, y, 1, 1);
  ASSERT_FALSE(drawn.isEmpty());
  EXPECT_NEAR(drawn.center().x(), expected.x(), 2);
  EXPECT_NEAR(drawn.center().y(), expected.y(), 2);
  EXPECT_NEAR(drawn.width(), 20, 3);
}

// The outline is drawn only where the pointer shows the picture: the mouse moved as the user moves
// it in a shown and active window, onto a scroll bar of the view (and dragging it), onto the
// margin beside a fitted picture and off the view.
TEST(BrushTool, TheOutlineShowsOnlyWhileThePointerIsOverThePicture) {
  const QRgb grey = qRgb(128, 128, 128);
  const auto solid = [grey](int w, int h) {
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(grey);
    return picture;
  };
  for (MouseInteract kind : {MouseInteract::miBrushTool, MouseInteract::miCloneTool}) {
    SCOPED_TRACE(kind == MouseInteract::miBrushTool ? "brush" : "clone");
    QWidget window;
    window.resize(500, 400);
    auto* view = new TImageEnView(&window);
    view->setGeometry(20, 20, 300, 200);
    view->SetBackColor(TColor(0x808080));  // the margin as grey as the picture: only the outline differs
    view->SetMouseInteract(kind);
    TStrokeInteraction* tool = nullptr;
    if (kind == MouseInteract::miBrushTool) {
      view->BrushTool()->Settings().Size = 40;
      tool = view->BrushTool();
    } else {
      view->CloneTool()->Settings().Size = 40;
      tool = view->CloneTool();
    }
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Pixels of the view that are neither picture nor margin nor under a scroll bar: the outline.
    const auto outlinePixels = [&] {
      const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
      int drawn = 0;
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
          bool underBar = false;
          for (const QScrollBar* bar : {view->HorizontalScrollBar(), view->VerticalScrollBar()})
            underBar = underBar || (bar->isVisible() && bar->geometry().contains(x, y));
          if (!underBar && (shown.pixel(x, y) & 0xFFFFFF) != (grey & 0xFFFFFF)) ++drawn;
        }
      return drawn;
    };
    const auto moveTo = [](QWidget* widget, QPoint at) {
      QTest::mouseMove(widget, at);
      QCoreApplication::processEvents();
    };

    // At 100 % a picture larger than the view: both scroll bars show.
    view->SetBitmap(solid(600, 400));
    view->SetCenterImage(false);
    view->SetZoom(100);
    view->SetRects();
    QScrollBar* bar = view->VerticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    moveTo(&window, QPoint(400, 300));
    EXPECT_EQ(outlinePixels(), 0);
    moveTo(view, QPoint(150, 100));
    EXPECT_TRUE(tool->OutlineShown());
    EXPECT_GT(outlinePixels(), 0);

    // Onto the scroll bar, close to where the outline stood and then away along the bar.
    moveTo(bar, QPoint(bar->width() / 2, 100));
    EXPECT_FALSE(tool->OutlineShown());
    EXPECT_EQ(outlinePixels(), 0);
    moveTo(bar, QPoint(bar->width() / 2, 40));
    EXPECT_FALSE(tool->OutlineShown());
    EXPECT_EQ(outlinePixels(), 0);
    // Dragging the bar scrolls the picture; no outline goes with it.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QPoint slider =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, slider);
    moveTo(bar, slider + QPoint(0, 30));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, slider + QPoint(0, 30));
    QCoreApplication::processEvents();
    EXPECT_GT(view->ScrollPosition().y(), 0);
    EXPECT_FALSE(tool->OutlineShown());
    EXPECT_EQ(outlinePixels(), 0);
    // Back over the picture the outline comes back.
    moveTo(view, QPoint(120, 90));
    EXPECT_TRUE(tool->OutlineShown());
    EXPECT_GT(outlinePixels(), 0);
    // Off the view.
    moveTo(&window, QPoint(400, 300));
    EXPECT_FALSE(tool->OutlineShown());
    EXPECT_EQ(outlinePixels(), 0);
    // A drag of the bar released over the picture, the mouse going through the window as the
    // user's does (the bar holds it while the button is down): the outline is back at once,
    // before the mouse moves again.
    {
      QWindow* w = window.windowHandle();
      const auto onWindow = [&](QWidget* widget, QPoint at) { return widget->mapTo(&window, at); };
      option.sliderPosition = option.sliderValue = bar->value();
      const QPoint grip =
          bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).center();
      QTest::mouseMove(w, onWindow(bar, grip));
      QTest::mousePress(w, Qt::LeftButton, {}, onWindow(bar, grip));
      QTest::mouseMove(w, onWindow(bar, grip - QPoint(0, 20)));
      QTest::mouseMove(w, onWindow(view, QPoint(200, 80)));
      EXPECT_FALSE(tool->OutlineShown());
      QTest::mouseRelease(w, Qt::LeftButton, {}, onWindow(view, QPoint(200, 80)));
      QCoreApplication::processEvents();
      EXPECT_TRUE(tool->OutlineShown());
      EXPECT_GT(outlinePixels(), 0);
      QTest::mouseMove(w, QPoint(400, 300));
      QCoreApplication::processEvents();
      EXPECT_FALSE(tool->OutlineShown());
    }

    // A wide picture fitted: a margin above and below it.
    view->SetBitmap(solid(600, 200));
    view->Fit();
    view->SetCenterImage(true);
    view->SetRects();
    ASSERT_EQ(view->DstRect(), QRect(0, 50, 300, 100));
    moveTo(view, QPoint(150, 100));
    EXPECT_TRUE(tool->OutlineShown());
    EXPECT_GT(outlinePixels(), 0);
    moveTo(view, QPoint(150, 30));
    EXPECT_FALSE(tool->OutlineShown());
    EXPECT_EQ(outlinePixels(), 0);
  }
}
