#include <gtest/gtest.h>

#include <QDialog>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "platform/ui/Imagenew.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

QColor At(QWidget& w, int x, int y) { return QColor(w.grab().toImage().pixel(x, y)); }

void Enter(QWidget& w) {
  QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&w, &e);
}

void Leave(QWidget& w) {
  QEvent e(QEvent::Leave);
  QApplication::sendEvent(&w, &e);
}

// A glyph of `count` images side by side, each filled with its colour; the bottom-left pixel is
// white, the transparent colour.
QPixmap Glyph(const QList<QColor>& colours) {
  QImage img(16 * int(colours.size()), 16, QImage::Format_RGB32);
  for (int i = 0; i < colours.size(); ++i) {
    QPainter p(&img);
    p.fillRect(i * 16, 0, 16, 16, colours[i]);
  }
  img.setPixelColor(0, 15, Qt::white);
  return QPixmap::fromImage(img);
}

}  // namespace

// Fill and outline in each state: normal, mouse over, held pressed, latched Down.
TEST(TBitBtnNew, ColoursFollowTheState) {
  TBitBtnNew b("Go", nullptr);
  b.resize(100, 30);
  b.SetColor(TColor::FromRgb(10, 20, 30));
  b.SetFrameColor(TColor::FromRgb(200, 0, 0));
  b.SetLineColor(TColor::FromRgb(0, 200, 0));
  b.SetOnMouseColor(TColor::FromRgb(40, 50, 60));
  b.SetPressColor(TColor::FromRgb(70, 80, 90));
  b.SetDownColor(TColor::FromRgb(100, 110, 120));
  b.show();
  const QColor shadow(b.palette().color(QPalette::Dark).rgb());

  EXPECT_EQ(At(b, 0, 0), QColor(200, 0, 0));          // frame
  EXPECT_EQ(At(b, 3, 3), QColor(10, 20, 30));         // fill
  EXPECT_EQ(At(b, 50, 29), QColor(0, 200, 0));        // bottom line
  EXPECT_EQ(At(b, 99, 10), QColor(200, 0, 0));

  Enter(b);
  EXPECT_TRUE(b.MouseInside());
  EXPECT_EQ(At(b, 0, 0), shadow);
  EXPECT_EQ(At(b, 3, 3), QColor(40, 50, 60));
  EXPECT_EQ(At(b, 50, 29), shadow);

  QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(50, 15));
  EXPECT_EQ(At(b, 3, 3), QColor(70, 80, 90));
  QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(50, 15));
  Leave(b);
  EXPECT_FALSE(b.MouseInside());
  EXPECT_EQ(At(b, 3, 3), QColor(10, 20, 30));

  // Down keeps its colour with the mouse over the button and off it again.
  b.SetDown(true);
  EXPECT_EQ(At(b, 3, 3), QColor(100, 110, 120));
  Enter(b);
  EXPECT_EQ(At(b, 3, 3), QColor(100, 110, 120));
  Leave(b);
  EXPECT_EQ(At(b, 3, 3), QColor(100, 110, 120));
  EXPECT_EQ(At(b, 0, 0), shadow);
}

TEST(TBitBtnNew, DefaultsAreButtonFaceAndTheGivenColours) {
  TBitBtnNew b;
  EXPECT_EQ(b.Color(), clBtnFace);
  EXPECT_EQ(b.FrameColor(), clBtnFace);
  EXPECT_EQ(b.LineColor(), clBtnFace);
  EXPECT_EQ(b.DownColor(), TColor::FromRgb(0xA6, 0xCA, 0xF0));
  EXPECT_EQ(b.PressColor(), TColor::FromRgb(0xA6, 0xCA, 0xF0));
  EXPECT_EQ(b.OnMouseColor(), TColor(0xC0C0C0u));
  EXPECT_EQ(b.Spacing(), 4);
  EXPECT_EQ(b.Margin(), -1);
  EXPECT_EQ(b.NumGlyphs(), 1);
  EXPECT_EQ(b.Layout(), TBitBtnNew::GlyphLayout::Left);
  EXPECT_EQ(b.ButtonKind(), TBitBtnNew::Kind::Custom);
  b.resize(60, 20);
  b.show();
  const QColor face = ToQColor(clBtnFace);
  EXPECT_EQ(At(b, 0, 0), face);
  EXPECT_EQ(At(b, 5, 5), face);
  EXPECT_EQ(At(b, 30, 19), face);

  b.SetNumGlyphs(6);
  EXPECT_EQ(b.NumGlyphs(), 4);
  b.SetNumGlyphs(0);
  EXPECT_EQ(b.NumGlyphs(), 4);
  b.SetMargin(-5);
  EXPECT_EQ(b.Margin(), -1);
  b.SetMargin(3);
  b.SetMargin(-1);
  EXPECT_EQ(b.Margin(), -1);
}

// Glyph and caption places by layout, margin and spacing.
TEST(TBitBtnNew, GlyphAndCaptionLayout) {
  TBitBtnNew b("Save", nullptr);
  b.SetGlyph(Glyph({Qt::red}));
  const QRect client(0, 0, 100, 30);
  const QSize t = b.fontMetrics().boundingRect(QRect(0, 0, 100, 0), Qt::TextShowMnemonic, "Save").size();
  const struct {
    TBitBtnNew::GlyphLayout layout;
    int margin, spacing;
    int glyphX, glyphY, textX, textY;
  } cases[] = {
      {TBitBtnNew::GlyphLayout::Left, -1, 4, (100 - (16 + 4 + t.width()) + 1) / 2, 7,
       (100 - (16 + 4 + t.width()) + 1) / 2 + 20, (30 - t.height() + 1) / 2},
      {TBitBtnNew::GlyphLayout::Left, -1, -1, (100 - 16 - t.width()) / 3, 7,
       (100 - 16 - t.width()) / 3 * 2 + 16, (30 - t.height() + 1) / 2},
      {TBitBtnNew::GlyphLayout::Left, 5, -1, 5, 7, 5 + 16 + (100 - 5 - 16 - t.width()) / 2,
       (30 - t.height() + 1) / 2},
      {TBitBtnNew::GlyphLayout::Right, 2, 4, 100 - 2 - 16, 7, 100 - 2 - 16 - 4 - t.width(),
       (30 - t.height() + 1) / 2},
      {TBitBtnNew::GlyphLayout::Top, 1, 2, 42, 1, (100 - t.width() + 1) / 2, 1 + 16 + 2},
      {TBitBtnNew::GlyphLayout::Bottom, 1, 2, 42, 30 - 1 - 16, (100 - t.width() + 1) / 2,
       30 - 1 - 16 - 2 - t.height()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.layout) * 100 + c.margin * 10 + c.spacing);
    b.SetLayout(c.layout);
    b.SetMargin(c.margin);
    b.SetSpacing(c.spacing);
    const auto place = b.CalcLayout(client, false);
    EXPECT_EQ(place.glyph, QRect(c.glyphX, c.glyphY, 16, 16));
    EXPECT_EQ(place.text.topLeft(), QPoint(c.textX, c.textY));
    EXPECT_EQ(b.CalcLayout(client.adjusted(1, 1, -1, -1), true).glyph.topLeft(),
              b.CalcLayout(client.adjusted(1, 1, -1, -1), false).glyph.topLeft() + QPoint(1, 1));
  }
  // Without a caption the spacing counts for nothing: the glyph is centred.
  TBitBtnNew bare;
  bare.SetGlyph(Glyph({Qt::red}));
  EXPECT_EQ(bare.CalcLayout(client, false).glyph.topLeft(), QPoint((100 - 16 + 1) / 2, 7));
}

TEST(TBitBtnNew, GlyphImagePerStateAndTransparentCorner) {
  TBitBtnNew single;
  single.SetGlyph(Glyph({Qt::red}));
  single.resize(40, 30);
  single.SetMargin(2);
  single.show();
  // Glyph at (2, 7); its bottom-left pixel is transparent and shows the fill.
  EXPECT_EQ(At(single, 8, 12), QColor(Qt::red));
  EXPECT_EQ(At(single, 2, 7 + 15), ToQColor(clBtnFace));
  single.setEnabled(false);
  const QColor disabled = At(single, 8, 12);
  EXPECT_NE(disabled, QColor(Qt::red));  // made from the up image

  TBitBtnNew four;
  four.SetGlyph(Glyph({Qt::red, Qt::blue, Qt::green, Qt::yellow}));
  four.SetNumGlyphs(4);
  four.resize(40, 30);
  four.SetMargin(2);
  four.show();
  EXPECT_EQ(At(four, 8, 12), QColor(Qt::red));
  // Down changes the fill, not the glyph: the up image stays.
  four.SetDown(true);
  EXPECT_EQ(At(four, 8, 12), QColor(Qt::red));
  EXPECT_EQ(At(four, 30, 3), ToQColor(four.DownColor()));
  four.SetDown(false);
  QTest::mousePress(&four, Qt::LeftButton, {}, QPoint(30, 15));
  EXPECT_EQ(At(four, 9, 13), QColor(Qt::green));  // pressed: moved one pixel
  QTest::mouseRelease(&four, Qt::LeftButton, {}, QPoint(30, 15));
  four.setEnabled(false);
  EXPECT_EQ(At(four, 8, 12), QColor(Qt::blue));
}

TEST(TBitBtnNew, RightClickIsReportedAndDoesNotClick) {
  TBitBtnNew b("Go", nullptr);
  b.resize(60, 20);
  b.show();
  QSignalSpy clicked(&b, &QAbstractButton::clicked);
  QTest::mouseClick(&b, Qt::RightButton);  // no handler: nothing happens
  EXPECT_EQ(clicked.count(), 0);
  QSignalSpy right(&b, &TBitBtnNew::RightClick);
  QTest::mouseClick(&b, Qt::RightButton);
  EXPECT_EQ(right.count(), 1);
  EXPECT_EQ(clicked.count(), 0);
  // Two quick clicks are two clicks: the system turns the second press into a double click.
  auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(10, 10), QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&b, &e);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  send(QEvent::MouseButtonDblClick, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  EXPECT_EQ(clicked.count(), 2);
}

TEST(TBitBtnNew, KindsAndModalResults) {
  const struct {
    TBitBtnNew::Kind kind;
    const char* caption;
    int result;
    bool isDefault, isCancel;
  } kinds[] = {
      {TBitBtnNew::Kind::OK, "OK", 1, true, false},   {TBitBtnNew::Kind::Cancel, "Cancel", 2, false, true},
      {TBitBtnNew::Kind::Yes, "&Yes", 6, true, false}, {TBitBtnNew::Kind::No, "&No", 7, false, true},
      {TBitBtnNew::Kind::Abort, "Abort", 3, false, false}, {TBitBtnNew::Kind::Retry, "&Retry", 4, false, false},
      {TBitBtnNew::Kind::Ignore, "&Ignore", 5, false, false}, {TBitBtnNew::Kind::All, "&All", 8, false, false},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.caption);
    TBitBtnNew b;
    b.SetKind(k.kind);
    EXPECT_EQ(b.text(), k.caption);
    EXPECT_EQ(b.ModalResult(), k.result);
    EXPECT_EQ(b.Default(), k.isDefault);
    EXPECT_EQ(b.Cancel(), k.isCancel);
    EXPECT_FALSE(b.Glyph().isNull());
    EXPECT_EQ(b.ButtonKind(), k.kind);
  }
  TBitBtnNew own("Speichern", nullptr);
  own.SetKind(TBitBtnNew::Kind::OK);
  EXPECT_EQ(own.text(), "Speichern");  // the user's caption stays
  own.SetGlyph(Glyph({Qt::red}));
  EXPECT_EQ(own.ButtonKind(), TBitBtnNew::Kind::Custom);
}

// The modal result closes the dialog after the click's handlers; a handler may keep it open.
TEST(TBitBtnNew, ModalResultClosesTheDialogAfterTheHandlers) {
  QDialog d;
  auto* ok = new TBitBtnNew("OK", &d);
  ok->setGeometry(10, 10, 60, 24);
  ok->SetModalResult(1);
  bool keepOpen = true;
  int handlerRuns = 0;
  QObject::connect(ok, &QAbstractButton::clicked, &d, [&] {
    ++handlerRuns;
    EXPECT_TRUE(d.isVisible());  // not yet closed while the handler runs
    if (keepOpen) d.setResult(0);
  });
  d.show();
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(handlerRuns, 1);
  EXPECT_TRUE(d.isVisible());
  keepOpen = false;
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), 1);

  // A click by code is finished from the event loop.
  // (Waited for without an event loop of its own: the button counts a deeper loop as a modal
  // window still open in a handler and waits for it.)
  d.show();
  ok->click();
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }));
  EXPECT_EQ(d.result(), 1);
}

// Esc that no component takes clicks the dialog's Cancel button (once, with its modal result);
// a hidden or disabled Cancel button, or a button without the flag, leaves Esc to the dialog.
TEST(TBitBtnNew, CancelButtonAnswersEscInItsDialog) {
  QDialog d;
  auto* edit = new QLineEdit(&d);
  edit->setGeometry(10, 10, 100, 20);
  auto* other = new TBitBtnNew("Other", &d);
  other->setGeometry(10, 40, 60, 24);
  auto* cancel = new TBitBtnNew("Abbrechen", &d);
  cancel->setGeometry(80, 40, 60, 24);
  cancel->SetCancel(true);
  cancel->SetModalResult(2);
  QSignalSpy cancelClicks(cancel, &QAbstractButton::clicked), otherClicks(other, &QAbstractButton::clicked);
  auto pressEsc = [&] {
    d.show();
    QApplication::setActiveWindow(&d);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
  };
  pressEsc();
  EXPECT_EQ(cancelClicks.count(), 1);
  EXPECT_EQ(otherClicks.count(), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }));
  EXPECT_EQ(d.result(), 2);

  for (auto off : {std::function<void()>([&] { cancel->setEnabled(false); }), std::function<void()>([&] { cancel->hide(); }),
                   std::function<void()>([&] { cancel->SetCancel(false); })}) {
    cancel->setEnabled(true);
    cancel->show();
    cancel->SetCancel(true);
    off();
    pressEsc();
    EXPECT_EQ(cancelClicks.count(), 1);
    EXPECT_FALSE(d.isVisible()) << "the dialog's own Esc still closes it";
  }
}

TEST(TImagenew, MouseEnterLeaveAndClick) {
  TImagenew image;
  image.resize(50, 40);
  QPixmap picture(20, 10);
  picture.fill(Qt::green);
  image.SetPicture(picture);
  image.SetCenter(true);
  image.show();
  QSignalSpy enter(&image, &TImagenew::MouseEnter), leave(&image, &TImagenew::MouseLeave),
      click(&image, &TImagenew::Click);
  Enter(image);
  Leave(image);
  EXPECT_EQ(enter.count(), 1);
  EXPECT_EQ(leave.count(), 1);
  QTest::mouseClick(&image, Qt::LeftButton);
  QTest::mouseClick(&image, Qt::RightButton);
  EXPECT_EQ(click.count(), 1);
  EXPECT_EQ(At(image, 25, 20), QColor(Qt::green));
  EXPECT_NE(At(image, 2, 2), QColor(Qt::green));
  image.SetStretch(true);
  EXPECT_EQ(At(image, 2, 2), QColor(Qt::green));
  EXPECT_FALSE(image.LoadPicture("/no/such/picture.png"));
  EXPECT_EQ(image.Picture().size(), QSize(20, 10));
}

TEST(TBitBtnNew, CloseKindClosesItsForm) {
  QWidget form;
  auto* close = new TBitBtnNew(&form);
  close->SetKind(TBitBtnNew::Kind::Close);
  close->setGeometry(5, 5, 80, 24);
  EXPECT_EQ(close->text(), "&Close");
  EXPECT_EQ(close->ModalResult(), 0);
  form.show();
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
}
