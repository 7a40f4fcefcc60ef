// The editor's view: zoom bar, fit and 100 %, coordinates in the status bar, dragging the shown
// picture, scroll steps, the floater that follows the picture, and the quick view.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "editor/PictureRows.h"
#include "app/WorkingNames.h"
#include "editor/fBildModul.h"
#include "editor/fQuickViewBildModul.h"
#include "platform/ui/TLEADImage.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/UTBitBtnNew.h"

// Builds the zoom row under the view. It holds a label, a slider from 2 to 1000 that starts at
// 100, a 100 % button and a fit button. Any valueChanged of the slider, from the user or from
// code, runs ZoomTrackBarChange. A setValue that leaves the value as it is sends no signal.
void TBildModulForm::CreateZoomPanel() {
  ZoomPanel = new QWidget(ViewPanel);
  ZoomPanel->setObjectName(QStringLiteral("ZoomPanel"));
  auto* row = new QHBoxLayout(ZoomPanel);
  row->setContentsMargins(4, 2, 4, 2);
  ZoomLabel = new QLabel(ZoomPanel);
  ZoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
  ZoomLabel->setMinimumWidth(90);
  ZoomTrackBar = new QSlider(Qt::Horizontal, ZoomPanel);
  ZoomTrackBar->setObjectName(QStringLiteral("ZoomTrackBar"));
  ZoomTrackBar->setRange(2, 1000);
  ZoomTrackBar->setValue(100);
  ZoomTrackBar->setTickInterval(10);
  ZoomTrackBar->setTickPosition(QSlider::TicksBelow);
  ZoomLabel->setBuddy(ZoomTrackBar);  // the zoom it shows is the slider's value to a screen reader
  Zoom100Button = new QPushButton(QStringLiteral("100%"), ZoomPanel);
  Zoom100Button->setObjectName(QStringLiteral("Zoom100Button"));
  EinpassenBitBtn = new TBitBtnNew(ZoomPanel);
  EinpassenBitBtn->setObjectName(QStringLiteral("EinpassenBitBtn"));
  row->addWidget(ZoomLabel);
  row->addWidget(ZoomTrackBar, 1);
  row->addWidget(Zoom100Button);
  row->addWidget(EinpassenBitBtn);
  connect(ZoomTrackBar, &QSlider::valueChanged, this, [this] { ZoomTrackBarChange(); });
  connect(Zoom100Button, &QPushButton::clicked, this, &TBildModulForm::Zoom100ButtonClick);
  connect(EinpassenBitBtn, &QPushButton::clicked, this, &TBildModulForm::EinpassenBitBtnClick);
}

void TBildModulForm::ConnectView() {
  connect(ViewLEADImage, &TLEADImage::MouseDown, this, &TBildModulForm::ViewLEADImageMouseDown);
  connect(ViewLEADImage, &TLEADImage::MouseMove, this, &TBildModulForm::ViewLEADImageMouseMove);
  connect(ViewLEADImage, &TLEADImage::MouseUp, this, &TBildModulForm::ViewLEADImageMouseUp);
  connect(ViewLEADImage, &TLEADImage::Changed, this, &TBildModulForm::ViewLEADImageChange);
  connect(ViewLEADImage, &TLEADImage::Resized, this, &TBildModulForm::ViewLEADImageResize);
  connect(ViewLEADImage, &TLEADImage::Scrolled, this, &TBildModulForm::ViewLEADImageScroll);
  connect(ViewLEADImage, &TLEADImage::DblClick, this, &TBildModulForm::ViewLEADImageDblClick);
}

// Any zoom change clears ViewFitted unless FitView is running, so a fitted view stops refitting on
// resize once the user zooms. Autorepaint stays off while the mode, rects and factor are set, so
// the picture is drawn once at the end. The label reads, for example, EditorIds(25) followed by "
// 150%".
void TBildModulForm::ZoomTrackBarChange() {
  if (!fitting_) ViewFitted = false;
  ViewLEADImage->SetPaintSizeMode(4);
  ViewLEADImage->SetAutoRepaint(false);
  const int v = ZoomTrackBar->value();
  ViewLEADImage->SetAutoSetRects(true);
  ViewLEADImage->SetPaintSizeMode(4);
  ViewLEADImage->SetPaintZoomFactor(v);
  ViewLEADImage->SetAutoRepaint(true);
  ZoomLabel->setText(EditorIds(25) + ' ' + QString::number(v) + '%');
}

void TBildModulForm::Zoom100ButtonClick() {
  // The explicit call below is needed when the slider already stands at 100: then setValue emits
  // nothing and the view would not be reset.
  ZoomTrackBar->setValue(100);
  ZoomTrackBarChange();
}

void TBildModulForm::EinpassenBitBtnClick() { FitView(); }

// fitting_ stays set across both ZoomTrackBarChange runs, the one through valueChanged and the
// explicit one, so neither clears ViewFitted. ViewFitted is set only after they are done.
void TBildModulForm::FitView() {
  fitting_ = true;
  // The fitted scale gives the zoom; the picture is drawn once, at that zoom.
  ViewLEADImage->SetPaintSizeMode(3);
  // The factor the view computes for the fitted size, less one, goes onto the slider. A fitted
  // factor of 57 puts 56 there.
  ZoomTrackBar->setValue(ViewLEADImage->PaintZoomFactor() - 1);
  ZoomTrackBarChange();
  fitting_ = false;
  ViewFitted = true;
}

// A press anywhere on the view starts a drag. Mouse moves then shift the drawn picture until the
// button is released.
void TBildModulForm::ViewLEADImageMouseDown(Qt::MouseButton, int, int) {
  DragActive = true;
  setToolTip(QString());
}

void TBildModulForm::ViewLEADImageMouseUp(Qt::MouseButton, int, int) { DragActive = false; }

// Coordinates and dragging work only while no region frame is drawn (frame type 0). The drag step
// is the distance from the last reported position.
void TBildModulForm::ViewLEADImageMouseMove(int x, int y) {
  HidePanelsOnMouseMove();
  if (ViewLEADImage->RegionFrameType() != 0) return;
  DragDX = x - LastMouseX;
  DragDY = y - LastMouseY;
  const QRect dst = ViewLEADImage->DstRect();
  QString coordinates;
  // Coordinates are shown only when the whole picture fits inside the view, centred. With a view
  // 800 wide and a picture drawn 600 wide, the margin is 100, so x 150 gives X:50. Outside the
  // picture the text is empty and status panel 0 is cleared.
  if (ViewLEADImage->width() >= dst.width() && ViewLEADImage->height() >= dst.height()) {
    const int px = x - (ViewLEADImage->width() - dst.width()) / 2;
    const int py = y - (ViewLEADImage->height() - dst.height()) / 2;
    if (px >= 0 && px <= dst.width() && py >= 0 && py <= dst.height())
      coordinates = QStringLiteral("X:") + QString::number(px) + ' ' + QStringLiteral("Y:") + QString::number(py);
  }
  SetStatusPanel(0, coordinates);
  if (DragActive) {
    // The displayed picture follows the mouse. The source rectangle stays where it is: moving it
    // by the same amount would show the neighbouring part of the bitmap and cancel the movement.
    const QRect newDst = dst.translated(DragDX, DragDY);
    const QRect newSrc = ViewLEADImage->SrcRect();
    ViewLEADImage->SetAutoSetRects(false);
    ViewLEADImage->SetDstRect(newDst);
    ViewLEADImage->SetSrcRect(newSrc);
    SavedDstRect = newDst;
    SavedSrcRect = newSrc;
    ViewLEADImage->repaint();
  }
  LastMouseX = x;
  LastMouseY = y;
}

// The scroll step is a fifth of the bitmap plus one. A bitmap of 1000 by 600 gets steps of 201 and
// 121. They are set only when they differ from the current ones.
void TBildModulForm::ViewLEADImageChange() {
  const int h = ViewLEADImage->BitmapWidth() / 5 + 1;
  const int v = ViewLEADImage->BitmapHeight() / 5 + 1;
  if (ViewLEADImage->HScrollStep() != h || ViewLEADImage->VScrollStep() != v) ViewLEADImage->SetScrollSteps(h, v);
}

void TBildModulForm::ViewLEADImageResize() {
  // A resize changes the scale, so the floater is resized as well as moved.
  FollowFloater(true);
  // A fitted picture stays fitted when the window reaches its size or changes it.
  if (ViewFitted && ViewLEADImage->HasBitmap() && !DragActive) FitView();
}
// A scroll keeps the scale, so the floater is only moved and keeps its size.
void TBildModulForm::ViewLEADImageScroll() { FollowFloater(false); }

// Maps the region's bitmap coordinates to view coordinates: scale by drawn size over bitmap size,
// then add the drawn offset. A region left of 200 in a bitmap 1000 wide, drawn 500 wide from x 50,
// lands at 150. Without a floater or with an empty bitmap nothing happens, which also avoids
// dividing by zero.
void TBildModulForm::FollowFloater(bool resize) {
  if (!ViewLEADImage->HasFloater()) return;
  const int bw = ViewLEADImage->BitmapWidth();
  const int bh = ViewLEADImage->BitmapHeight();
  if (bw <= 0 || bh <= 0) return;
  ViewLEADImage->SetFloaterClipRect(QRect(0, 0, ViewLEADImage->width(), ViewLEADImage->height()));
  const QRect dst = ViewLEADImage->DstRect();
  const int left = ViewLEADImage->RgnLeft() * dst.width() / bw + dst.left();
  const int top = ViewLEADImage->RgnTop() * dst.height() / bh + dst.top();
  if (resize) {
    ViewLEADImage->SetFloaterDstRect(
        QRect(left, top, ViewLEADImage->RgnWidth() * dst.width() / bw, ViewLEADImage->RgnHeight() * dst.height() / bh));
  } else {
    QRect r = ViewLEADImage->FloaterDstRect();
    r.moveTo(left, top);
    ViewLEADImage->SetFloaterDstRect(r);
  }
}

// Merges a floating selection into the bitmap at the region's place, then removes the floater and
// the region. The saved frame type and marking mode are restored whether or not there was a
// floater, so callers set them first.
void TBildModulForm::CommitFloater() {
  if (ViewLEADImage->HasFloater()) {
    ViewLEADImage->SetAutoRepaint(false);
    ViewLEADImage->Combine(ViewLEADImage->RgnLeft(), ViewLEADImage->RgnTop(), ViewLEADImage->RgnWidth(),
                           ViewLEADImage->RgnHeight(), ViewLEADImage->Floater(), 0, 0, 800);
    ViewLEADImage->RemoveFloater();
    ViewLEADImage->FreeRgn();
    ViewLEADImage->SetAutoRepaint(true);
  }
  ViewLEADImage->SetRegionFrameType(SavedFrameType);
  ViewLEADImage->SetRegionMarkingMode(SavedMarkingMode);
}

// Double click opens the quick view full screen on this window's screen. It shows the working file
// of the selected list row. With no row selected nothing opens.
void TBildModulForm::ViewLEADImageDblClick() {
  const int index = FileListBox->ItemIndex();
  if (index < 0) return;
  TQuickViewForm* quick = QuickViewForm();
  quick->ShowFullScreenOn(screen(), session_.WorkDir() + WorkingNameOf(RowAt(index).displayName));
}
