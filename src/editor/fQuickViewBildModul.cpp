/*
 * Shows one picture on a black, frameless, always-on-top window that covers the screen.
 * ShowFullScreenOn stores the path and places the window on the screen; the showing then runs
 * showEvent, which sets a wait cursor and calls ShowPictureFitted. ShowPictureFitted reads the
 * picture's size first, gets the centred panel from QuickViewPanelRect, and decodes a reduced copy
 * when the screen cannot show the full size. A mouse press on the form or on any of its panels, or
 * any key, closes it.
 */
#include "editor/fQuickViewBildModul.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cmath>

#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/LongLivedForms.h"

TQuickViewForm* QuickViewForm() { return LongLivedForm<TQuickViewForm>(); }

// The sizes are clamped to 1 so the ratios never divide by zero. For example, on a 1920x1080
// screen a 4000x2000 picture gives sx 0.48 and sy 0.54, so the panel is 1920x960 at y 60; a
// 1000x1000 picture gives sx 1.92 and sy 1.08, so the panel is 1080x1080 at x 420.
QRect QuickViewPanelRect(const QSize& screen, int w, int h) {
  if (w <= 0) w = 1;
  if (h <= 0) h = 1;
  const double sx = double(screen.width()) / w;
  const double sy = double(screen.height()) / h;
  const double ratio = double(w) / h;
  QSize panel;
  if (sy > sx) panel = QSize(screen.width(), int(std::nearbyint(screen.width() / ratio)));
  else panel = QSize(int(std::nearbyint(screen.height() * ratio)), screen.height());
  return QRect(QPoint((screen.width() - panel.width()) / 2, (screen.height() - panel.height()) / 2), panel);
}

TQuickViewForm::TQuickViewForm() {
  setObjectName(QStringLiteral("QuickViewForm"));
  setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
  setAutoFillBackground(true);
  setStyleSheet(QStringLiteral("background-color: black;"));
  ImagePanel = new QWidget(this);
  ImagePanel->setObjectName(QStringLiteral("ImagePanel"));
  Panel1 = new QWidget(ImagePanel);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Image1 = new QLabel(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setScaledContents(true);
  // The filter routes a press on any of these children to eventFilter, which closes the form.
  for (QWidget* w : {ImagePanel, Panel1, static_cast<QWidget*>(Image1)}) w->installEventFilter(this);
}

bool TQuickViewForm::ShowPictureFitted(const QString& path) {
  ImagePanel->move(0, 0);
  // Restores the cursor that showEvent set, because showEvent restores it only on success. The
  // close is queued so the form does not close inside the show that is still running.
  auto fail = [this] {
    QApplication::restoreOverrideCursor();
    QTimer::singleShot(0, this, &QWidget::close);
    return false;
  };
  // The size first: a picture larger than the screen is decoded only as large as it is shown.
  ImageFileInfo info;
  if (!ReadImageFileInfo(path, &info, nullptr)) return fail();
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
  const QRect r = QuickViewPanelRect(screenSize, info.width, info.height);
  const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
  // The panel size in device pixels, rounded up. For example, a 1920x960 panel at ratio 1.5 gives
  // 2880x1440.
  const QSize shown(int(std::ceil(r.width() * ratio)), int(std::ceil(r.height() * ratio)));
  // The picture is reduced only when it is larger in both directions. A picture that is smaller in
  // either direction is decoded whole and scaled by the label.
  const bool reduce = shown.width() < info.width && shown.height() < info.height;
  const DecodedImage d = reduce ? LoadImageFileResized(path, shown.width(), shown.height()) : LoadImageFile(path);
  if (!d.ok()) return fail();
  Image1->setPixmap(QPixmap::fromImage(d.image));
  ImagePanel->setGeometry(r);
  Panel1->setGeometry(0, 0, r.width(), r.height());
  Image1->setGeometry(0, 0, r.width(), r.height());
  return true;
}

void TQuickViewForm::ShowFullScreenOn(QScreen* screen, const QString& path) {
  FileToShow = path;
  if (!screen) screen = QGuiApplication::primaryScreen();
  // A frameless tool window gets no size of its own from the window manager: it is given the
  // screen's geometry before it asks to be full screen there.
  if (isVisible()) hide();
  if (screen) {
    // Makes sure the native window exists so windowHandle is not null when the screen is set.
    create();
    if (QWindow* window = windowHandle()) window->setScreen(screen);
    setGeometry(screen->geometry());
  }
  showFullScreen();
  raise();
  activateWindow();
}

void TQuickViewForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = ShowPictureFitted(FileToShow);
  // On failure the fail lambda has already restored the cursor, so it is not restored a second
  // time.
  if (ok) QApplication::restoreOverrideCursor();
}

void TQuickViewForm::mousePressEvent(QMouseEvent*) { close(); }
void TQuickViewForm::keyPressEvent(QKeyEvent*) { close(); }

bool TQuickViewForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    close();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
