/*
 * Cuts a picture into page-sized poster tiles. TPosterView shows the picture fitted and draws the
 * plan's cut lines over it in client pixels. The dialog recomputes a TPosterPlan from the picture
 * size, the slider value and the paper each time the slider moves, and feeds it to the view and
 * the value panels. On showing, FormShow resets the controls, then a queued FormActivate checks
 * once whether the picture fits. Printing clears the tile folder, writes the tiles with progress,
 * fills TileList and closes with 1; a failure is reported and the dialog stays open.
 */
#include "printing/fStarSchnitt.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "app/AppContext.h"
#include "platform/os/HDV_Execute.h"
#include "platform/os/HDV_Folder.h"
#include "platform/os/Result.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "platform/ui/WaitCursor.h"
#include "printing/PrintHelp.h"

namespace {

constexpr int kFormWidth = 1000;
constexpr int kFormHeight = 604;
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;

// A sunken, centred, bold 110x30 label used as a read-only value display.
QLabel* MakeValuePanel(QWidget* parent, const char* name, int l, int t) {
  auto* p = NewComponent<QLabel>(parent, name, l, t, 110, 30);
  p->setFrameShape(QFrame::Panel);
  p->setFrameShadow(QFrame::Sunken);
  p->setAlignment(Qt::AlignCenter);
  SetBold(p);
  return p;
}

}  // namespace

// ---- View ----

TPosterView::TPosterView(QWidget* parent) : TLEADImage(parent) {}

void TPosterView::SetPlan(const TPosterPlan& plan) {
  plan_ = plan;
  update();
}

void TPosterView::SetLinesVisible(bool visible) {
  lines_ = visible;
  update();
}

QVector<int> TPosterView::LineColumns() const {
  QVector<int> xs;
  // Plan positions are in bitmap pixels; each is mapped through the view's fit transform and
  // rounded, so the lines follow the picture at any zoom.
  for (int x : plan_.CutColumns()) xs << int(std::lround(BitmapToClient(QPointF(x, 0)).x()));
  return xs;
}

QVector<int> TPosterView::LineRows() const {
  QVector<int> ys;
  for (int y : plan_.CutRows()) ys << int(std::lround(BitmapToClient(QPointF(0, y)).y()));
  return ys;
}

void TPosterView::paintEvent(QPaintEvent* event) {
  TLEADImage::paintEvent(event);
  // Nothing is drawn over the picture while the lines are hidden, the plan is invalid or there is
  // no bitmap.
  if (!lines_ || !plan_.IsValid() || !HasBitmap()) return;
  // The lines run over the picture only, from the same plan the tiles are cut by.
  const QRect shown = DstRect();
  QPainter p(this);
  // Clipping keeps the lines off the background around the fitted picture.
  p.setClipRect(shown);
  p.setPen(QPen(QColor(255, 0, 0), PenWidth));
  for (int x : LineColumns()) p.drawLine(x, shown.top(), x, shown.bottom());
  for (int y : LineRows()) p.drawLine(shown.left(), y, shown.right(), y);
}

// ---- Dialog ----

TStarschnittForm::TStarschnittForm(QWidget* owner) : TFrameDialog(QStringLiteral("fStarSchnitt"), owner) {
  setObjectName(QStringLiteral("StarschnittForm"));
  resize(kFormWidth, kFormHeight);
  // When there is no settings folder, TileFolder stays empty and CutTiles later reports
  // "starschnitt/" as the folder it could not use.
  const QString settings = AddTrailingBackslash(AppContext().SettingsDir);
  if (!settings.isEmpty()) TileFolder = settings + QStringLiteral("starschnitt/");

  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, kFormWidth, kFormHeight);
  AddFrameGradient(JvGradient1);
  HeadlineLabel = NewComponent<QLabel>(this, "HeadlineLabel", 16, 10, 640, 32);
  SetHeadlineFont(HeadlineLabel);

  ViewLEADImage = NewComponent<TPosterView>(this, "ViewLEADImage", 16, 50, kViewWidth, kViewHeight);
  ViewLEADImage->SetPaintSizeMode(PaintSize::Fit);
  ProgressBar1 = NewComponent<QProgressBar>(this, "ProgressBar1", 16, 536, kViewWidth, 16);
  ProgressBar1->setRange(0, 100);

  GroupBox1 = NewComponent<QGroupBox>(this, "GroupBox1", 672, 50, 312, 236);
  TrackBar1 = NewComponent<QSlider>(GroupBox1, "TrackBar1", 12, 30, 288, 32);
  TrackBar1->setOrientation(Qt::Horizontal);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  TrackBar1->setTickInterval(50);
  TrackBar1->setPageStep(10);
  Label3 = NewComponent<QLabel>(GroupBox1, "Label3", 12, 90, 160, 30);
  PagesPanel = MakeValuePanel(GroupBox1, "PagesPanel", 186, 90);
  cmHOEHELabel = NewComponent<QLabel>(GroupBox1, "cmHOEHELabel", 12, 136, 160, 30);
  HeightPanel = MakeValuePanel(GroupBox1, "HeightPanel", 186, 136);
  cmBreiteLabel = NewComponent<QLabel>(GroupBox1, "cmBreiteLabel", 12, 182, 160, 30);
  WidthPanel = MakeValuePanel(GroupBox1, "WidthPanel", 186, 182);
  // The inch labels stand elsewhere on the form and are moved onto the centimetre labels' place.
  InchHOEHELabel = NewComponent<QLabel>(GroupBox1, "InchHOEHELabel", 12, 250, 160, 30);
  InchBREITELabel = NewComponent<QLabel>(GroupBox1, "InchBREITELabel", 12, 280, 160, 30);

  PrintBitBtn = NewComponent<TBitBtnNew>(this, "PrintBitBtn", 672, 496, 150, 40);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 834, 496, 150, 40);
  HelpBitBtn = NewComponent<TBitBtnNew>(this, "HelpBitBtn", 16, 560, 240, 34);
  SetBold(PrintBitBtn);
  CDROMBitBtn->setGeometry(672, 560, 312, 34);

  connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
  connect(PrintBitBtn, &QAbstractButton::clicked, this, [this] { PrintBitBtnClick(); });
  // Abort closes with 2, so the launcher can tell it apart from a finished cut (1).
  connect(AbortBitBtn, &QAbstractButton::clicked, this, [this] { done(2); });
  connect(HelpBitBtn, &QAbstractButton::clicked, this, [this] { HelpBitBtnClick(); });

  FinishCreation();
}

void TStarschnittForm::SetPicture(const QImage& picture) {
  picture_ = picture;
  ViewLEADImage->SetBitmap(picture);
}

void TStarschnittForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  FormShow();
  // Cleared before the zero-delay call, which only runs after this event returns and the window is
  // up.
  activated_ = false;
  // The size check runs once per showing, after the window is up: its message box must not
  // stand in front of a window that is not there yet, nor come back when the box closes.
  QTimer::singleShot(0, this, [this] {
    // FormActivate sets activated_, so a second queued call in the same showing does nothing.
    if (!activated_) FormActivate();
  });
}

void TStarschnittForm::FormShow() {
  // Only 1 selects inch labels; any other value shows the centimetre ones.
  const bool inch = InchMode == 1;
  for (QLabel* l : {cmBreiteLabel, cmHOEHELabel, InchBREITELabel, InchHOEHELabel}) l->hide();
  if (inch) {
    // The inch labels take over the centimetre labels' place, so both units appear in the same
    // spot.
    InchHOEHELabel->setGeometry(cmHOEHELabel->geometry());
    InchBREITELabel->setGeometry(cmBreiteLabel->geometry());
    InchHOEHELabel->show();
    InchBREITELabel->show();
  } else {
    cmHOEHELabel->show();
    cmBreiteLabel->show();
  }
  ViewLEADImage->PenWidth = 3;
  ViewLEADImage->SetBackColor(CurrentDialogFrameValues().GreyPictureAreas ? TColor(0xABABAB) : TColor(0));
  ViewLEADImage->SetLinesVisible(true);
  ProgressBar1->hide();
  ProgressBar1->setValue(0);
  const TPosterPaper& paper = Paper();
  {
    // Blocking signals keeps setRange and setValue from running TrackBar1Change on a half-set
    // range; it is run once, explicitly, after the block ends.
    const QSignalBlocker block(TrackBar1);
    TrackBar1->setRange(paper.TrackBarMinimum(), TPosterPaper::TrackBarMaximum());
    TrackBar1->setValue(paper.TrackBarStart());
  }
  TrackBar1Change();
}

void TStarschnittForm::FormActivate() {
  activated_ = true;
  // A picture too small for a poster disables printing, hides the slider group and view, and
  // explains why in a message.
  const bool fits = PictureFitsPoster(picture_.size());
  PrintBitBtn->setEnabled(fits);
  GroupBox1->setVisible(fits);
  ViewLEADImage->setVisible(fits);
  if (!fits) MessageDlg(MessageText(Ids(0)), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, this);
}

void TStarschnittForm::TrackBar1Change() {
  // The panels show the plan's page count and its ShownHeight and ShownWidth, and the view redraws
  // its lines from the same plan.
  plan_ = PlanPoster(picture_.size(), TrackBar1->value(), Paper());
  ViewLEADImage->SetPlan(plan_);
  PagesPanel->setText(QString::number(plan_.Pages()));
  HeightPanel->setText(QString::number(plan_.ShownHeight));
  WidthPanel->setText(QString::number(plan_.ShownWidth));
}

void TStarschnittForm::PrintBitBtnClick() {
  // Enter on a picture that is too small does nothing, like the disabled button.
  if (!PrintBitBtn->isEnabled() || !PictureFitsPoster(picture_.size())) return;
  // Tiles are cut only when BeginCommit yields a true scope.
  const CommitScope commit = BeginCommit();
  if (commit && CutTiles()) done(1);
}

bool TStarschnittForm::CutTiles() {
  // Emptied first, so an invalid plan or any failure leaves no stale tile list for the launcher.
  TileList.clear();
  if (!plan_.IsValid()) return false;
  QString failed;
  {
    // The wait cursor's scope ends before the error message, so the box is not shown under it.
    WaitCursor wait;
    if (TileFolder.isEmpty()) {
      failed = QStringLiteral("starschnitt/");
    } else {
      // The whole folder is removed before being recreated, so tiles from a larger earlier cut
      // cannot remain beside the new ones.
      DeleteFolderTree(TileFolder, true);
      if (!CreateFolderIfMissing(TileFolder)) failed = TileFolder;
    }
    if (failed.isEmpty()) {
      // The lines are hidden while cutting and restored afterwards, whether or not the save
      // succeeds.
      ViewLEADImage->SetLinesVisible(false);
      ProgressBar1->setValue(0);
      ProgressBar1->show();
      const TPosterTiles tiles = SavePosterTiles(picture_, plan_, Paper(), TileFolder, [this](int percent) {
        ProgressBar1->setValue(percent);
        // Events are processed so the progress bar repaints; user input is excluded so clicks
        // cannot reach the dialog mid-cut.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      });
      if (tiles.Ok()) TileList = tiles.Files;
      else failed = WithSystemReason(tiles.FailedFile, tiles.Why);
      ProgressBar1->hide();
      ViewLEADImage->SetLinesVisible(true);
    }
  }
  if (failed.isEmpty()) return true;
  TileList.clear();
  MessageDlg(MessageText(Ids(1)) + QLatin1Char(' ') + failed, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, this);
  return false;
}

void TStarschnittForm::HelpBitBtnClick() { OpenPrintHelp(); }
