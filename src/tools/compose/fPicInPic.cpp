/*
 * A dialog that places objects over a base picture read from BaseFile and writes the combined
 * result back to that file. showEvent runs FormShow, which loads the base picture, fills the
 * clipart gallery, shows the tool bars of the current InsertMode and fits the view. Each insert
 * goes through AddPictureLayer or InsertFurtherPicture, then NewObjectLayer, then SelectLayer. The
 * selected layer (selected_), the one rubber band (rubberBand_) and the unrotated copy
 * (ActLayerImgView) are shared by every object tool. done asks whether to keep the objects when
 * modified_ is set, and SaveResult flattens all layers into the base picture before saving.
 */
#include "tools/compose/fPicInPic.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QTransform>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "app/AppContext.h"
#include "app/ReasonTexts.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogCaptions.h"
#include "platform/ui/GalleryGrid.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/TImgView32.h"
#include "platform/ui/UTBitBtnNew.h"
#include "platform/ui/WaitCursor.h"

namespace {

// Sizes at 100 %.
constexpr int kTopHeight = 92;
// Height of the bottom strip. Like the other sizes here it becomes pixels through Scaled(), e.g.
// 46 at 150 % gives 69.
constexpr int kBottomHeight = 46;
// Width of the gallery column. LayoutComponents uses 0 instead while the gallery is hidden, so the
// view takes the whole width.
constexpr int kGalleryWidth = 100;
constexpr int kCreditHeight = 34;
// Thumbnails of any other size are scaled to fit inside this square, keeping their aspect ratio.
constexpr int kThumbSide = 75;
// A gallery row is 5 pixels taller than a thumbnail.
constexpr int kGalleryRowHeight = 80;
// Least width of the own-clipart button. LayoutComponents widens it to its caption when the
// caption needs more.
constexpr int kOwnClipartsWidth = 156;
constexpr int kHelpPanelWidth = 180;
// LayoutComponents clamps the help panel's width between this and kHelpPanelWidth.
constexpr int kHelpPanelMinWidth = 100;
// The title label never gets narrower than this, even when its text is shorter.
constexpr int kTitleMinWidth = 120;
// Every tool bar of the collage, the help panel and the object bars in one row (at 100 %).
constexpr int kDesignWidth = 1270;
// How long the placing hint of a new object stays, unless the user's first input ends it sooner:
// long enough to read it, not over the picture while the user works.
constexpr int kPlacingHintMs = 8000;

// A horizontal track bar of the tool bars and the bottom strip, lower than a dialog's.
QSlider* StripTrackBar(QWidget* parent, const char* name, const QRect& place, int minimum, int maximum) {
  // HorizontalTrackBar takes only left, top and width, so the resize also applies the rectangle's
  // height.
  QSlider* bar = HorizontalTrackBar(parent, name, place.left(), place.top(), place.width(), minimum, maximum);
  bar->resize(place.size());
  return bar;
}

// A flat (auto-raised) tool button that shows one of the style's standard icons, with no text.
QToolButton* NewToolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setIcon(parent->style()->standardIcon(icon));
  b->setAutoRaise(true);
  return b;
}

// Default for the two dialog function members. The constructor stores it in both of them, and
// every later file choice goes through those members.
QString DefaultFileDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

}  // namespace

// Window flags ask for a title bar and a close button only; changeEvent keeps the window
// maximised.
TPicInPicForm::TPicInPicForm(QWidget* parent) : TFrameDialog(QStringLiteral("fPicInPic"), parent) {
  setObjectName(QStringLiteral("PicInPicForm"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // BuildComponents creates every child, including the balloon hint and its anchor used just
  // below, so it has to run first.
  BuildComponents();
  FinishCreation();
  // FormCreate: the balloon points right-down from a 1 x 1 invisible anchor.
  JvBalloonHint1->SetDefaultPosition(TBalloonHint::Position::RightDown);
  // The anchor is kept at 1 x 1, so the balloon points at a single spot that FormActivate moves.
  BalloonPosImage->resize(1, 1);
  OpenPictureDialog1 = [this](const QString& t, const QString& f, const QString& filter) {
    return DefaultFileDialog(this, t, f, filter);
  };
  // Both dialog members share the same default file dialog.
  OpenImageEnDialog1 = OpenPictureDialog1;
}

// Only the two pointers are cleared here; nothing is removed from the view's layer list.
TPicInPicForm::~TPicInPicForm() {
  // FormDestroy: no selection, no rubber band.
  selected_ = nullptr;
  rubberBand_ = nullptr;
}

// Converts a size given at 100 % into pixels at the applied interface scale, rounded to nearest.
// For example, 92 at 125 % gives 115.
int TPicInPicForm::Scaled(int v) const { return int(std::lround(v * AppliedScalePercent() / 100.0)); }

// Creates every child at its 100 % geometry and connects the signals. The final positions come
// from LayoutComponents.
void TPicInPicForm::BuildComponents() {
  // The size the interface scale is fitted to the screen by; shown maximised.
  resize(kDesignWidth, 700);
  // Both gradient strips start 1000 wide; LayoutComponents stretches them to the window width.
  JvGradient2 = NewComponent<TGradientPanel>(this, "JvGradient2", 0, 0, 1000, kTopHeight);
  JvGradient4 = NewComponent<TGradientPanel>(this, "JvGradient4", 0, 700 - kBottomHeight, 1000, kBottomHeight);
  // A hidden label covering the whole top strip, scaling its contents to its size;
  // LayoutComponents keeps it the same size as the strip.
  ControllBar1 = NewComponent<QLabel>(JvGradient2, "ControllBar1", 0, 0, 1000, kTopHeight);
  ControllBar1->setScaledContents(true);
  ControllBar1->hide();
  TopLabel = NewComponent<QLabel>(JvGradient2, "TopLabel", 10, 4, 400, 26);
  QFont big = TopLabel->font();
  big.setPointSize(14);
  big.setBold(true);
  TopLabel->setFont(big);
  ExpertCheckBox = NewComponent<QCheckBox>(JvGradient2, "ExpertCheckBox", 420, 8, 160, 20);

  // The insert tool bars, each with its button; widths at 100 %.
  auto toolBar = [this](const char* name, int width) {
    // Each insert tool bar starts at x 0 in the top strip; LayoutComponents moves the visible ones
    // into a row.
    return NewComponent<QWidget>(JvGradient2, name, 0, 36, width, 52);
  };
  // Each insert button sits 2 pixels in from its bar's corner, so a bar is 4 wider than its button
  // (124 for 120).
  auto insertButton = [](QWidget* bar, const char* name, int width) {
    auto* b = NewComponent<TBitBtnNew>(bar, name, 2, 2, width, 48);
    return b;
  };
  BildToolBar = toolBar("BildToolBar", 124);
  WeiteresBildSpeedButton = insertButton(BildToolBar, "WeiteresBildSpeedButton", 120);
  WeiteresBildSpeedButton->SetGlyph(style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(24, 24));
  BildEffektToolBar = toolBar("BildEffektToolBar", 204);
  WeiteresBildMitEffektSpeedButton = insertButton(BildEffektToolBar, "WeiteresBildMitEffektSpeedButton", 200);
  WeiteresBildMitEffektSpeedButton->SetGlyph(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(24, 24));
  ClipartToolBar = toolBar("ClipartToolBar", 254);
  ClipartSpeedButton = insertButton(ClipartToolBar, "ClipartSpeedButton", 90);
  ClipartSpeedButton->SetGlyph(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(24, 24));
  // The own-clipart button shares the clipart bar, right of the clipart button: 2 + 90 + 2 gives x
  // 94.
  OwnClipartsSpeedButton =
      NewComponent<TBitBtnNew>(ClipartToolBar, "OwnClipartsSpeedButton", 94, 2, kOwnClipartsWidth, 48);
  SymbolsToolBar = toolBar("SymbolsToolBar", 104);
  SymboleSpeedButton = insertButton(SymbolsToolBar, "SymboleSpeedButton", 100);
  SymboleSpeedButton->SetGlyph(style()->standardIcon(QStyle::SP_DialogHelpButton).pixmap(24, 24));
  TextToolBar = toolBar("TextToolBar", 84);
  SpeedButton1 = insertButton(TextToolBar, "SpeedButton1", 80);
  SpeedButton1->SetGlyph(style()->standardIcon(QStyle::SP_FileIcon).pixmap(24, 24));

  HelpPanel = NewComponent<QLabel>(JvGradient2, "HelpPanel", 0, 36, kHelpPanelWidth, 52);
  HelpPanel->setAlignment(Qt::AlignCenter);
  HelpPanel->setWordWrap(true);
  SetBold(HelpPanel);

  // Seven 30-pixel slots plus a 4-pixel margin make the bar 214 wide.
  ChangeToolBar = NewComponent<QWidget>(JvGradient2, "ChangeToolBar", 0, 36, 7 * 30 + 4, 30);
  Rot90ToolButton = NewToolButton(ChangeToolBar, "Rot90ToolButton", QStyle::SP_BrowserReload);
  Rot180ToolButton = NewToolButton(ChangeToolBar, "Rot180ToolButton", QStyle::SP_MediaSeekBackward);
  FlipHToolButton = NewToolButton(ChangeToolBar, "FlipHToolButton", QStyle::SP_ArrowRight);
  FlipVToolButton = NewToolButton(ChangeToolBar, "FlipVToolButton", QStyle::SP_ArrowDown);
  BackToolButton = NewToolButton(ChangeToolBar, "BackToolButton", QStyle::SP_ArrowBack);
  FrontToolButton = NewToolButton(ChangeToolBar, "FrontToolButton", QStyle::SP_ArrowForward);
  DeleteToolButton = NewToolButton(ChangeToolBar, "DeleteToolButton", QStyle::SP_TrashIcon);
  // The buttons land at x 2, 32, 62 and so on up to 182; the last ends at 210, inside the 214-wide
  // bar.
  int x = 2;
  for (QToolButton* b : {Rot90ToolButton, Rot180ToolButton, FlipHToolButton, FlipVToolButton, BackToolButton,
                         FrontToolButton, DeleteToolButton}) {
    b->setGeometry(x, 2, 28, 26);
    x += 30;
  }

  // The transparency and rotation bars are shown only while an object is selected
  // (ShowObjectBars).
  TransparenzToolBar = NewComponent<QWidget>(JvGradient2, "TransparenzToolBar", 0, 66, 250, 24);
  TransparenzPanel = NewComponent<QWidget>(TransparenzToolBar, "TransparenzPanel", 0, 0, 250, 24);
  TransparenzLabel = NewComponent<QLabel>(TransparenzPanel, "TransparenzLabel", 2, 2, 96, 20);
  // Range 0 to 255, written unchanged into the selected layer's MasterAlpha. It starts at the top
  // of that range.
  TranparanzTrackBar = StripTrackBar(TransparenzPanel, "TranparanzTrackBar", QRect(100, 2, 146, 20), 0, 255);
  TranparanzTrackBar->setValue(255);
  RotationToolBar = NewComponent<QWidget>(JvGradient2, "RotationToolBar", 0, 66, 250, 24);
  Panel2 = NewComponent<QWidget>(RotationToolBar, "Panel2", 0, 0, 250, 24);
  RotationLabel = NewComponent<QLabel>(Panel2, "RotationLabel", 2, 2, 96, 20);
  // Degrees from 0 to 360. RotationTrackBarChange turns the object by this angle, working from its
  // unrotated copy.
  RotationTrackBar = StripTrackBar(Panel2, "RotationTrackBar", QRect(100, 2, 146, 20), 0, 360);

  // Gallery in slide style: the thumbnail column only, the clipart's path hidden beside it.
  GalleryNextGrid = NewComponent<TGalleryGrid>(this, "GalleryNextGrid", 0, kTopHeight, kGalleryWidth, 500);
  // Every column from TickColumn to the last is hidden. The clipart path still stays in the row
  // for Path().
  for (int c = TGalleryGrid::TickColumn; c < TGalleryGrid::ColumnCount; ++c) GalleryNextGrid->setColumnHidden(c, true);
  GalleryNextGrid->horizontalHeader()->hide();
  GalleryNextGrid->horizontalHeader()->setSectionResizeMode(TGalleryGrid::ThumbColumn, QHeaderView::Stretch);
  GalleryNextGrid->SetRowHeightPixels(kGalleryRowHeight);
  GalleryNextGrid->setIconSize(QSize(kThumbSide, kThumbSide));
  GalleryNextGrid->setDragDropMode(QAbstractItemView::NoDragDrop);
  GalleryNextGrid->setDragEnabled(false);
  GalleryNextGrid->setAcceptDrops(false);
  // Tracking on the grid and its viewport delivers moves with no button held, so galleryRow_
  // follows the pointer.
  GalleryNextGrid->setMouseTracking(true);
  GalleryNextGrid->viewport()->setMouseTracking(true);
  // eventFilter watches the viewport's presses, moves and releases to tell a drag from a click.
  GalleryNextGrid->viewport()->installEventFilter(this);
  // A clipart is inserted by Space or Return on it too, and by a screen reader's press action.
  GalleryNextGrid->SetClickByKeys(true);
  ClipartCreditLabel = NewComponent<QLabel>(JvGradient4, "ClipartCreditLabel", 0, 2, 400, 18);
  ClipartCreditLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  ImgView = NewComponent<TImgView32>(this, "ImgView", kGalleryWidth, kTopHeight, 880, 560);
  // The balloon's anchor, a child of the view. It ignores the mouse so it never takes a press
  // meant for a layer.
  BalloonPosImage = NewComponent<QLabel>(ImgView, "BalloonPosImage", 0, 0, 1, 1);
  BalloonPosImage->setAttribute(Qt::WA_TransparentForMouseEvents);
  JvBalloonHint1 = new TBalloonHint(this);
  JvBalloonHint1->setObjectName(QStringLiteral("JvBalloonHint1"));

  ZoomLabel = NewComponent<QLabel>(JvGradient4, "ZoomLabel", 10, 20, 100, 22);
  // Zoom in percent from 2 to 1000. ZoomTrackBarChange turns the value into the view's scale.
  ZoomTrackBar = StripTrackBar(JvGradient4, "ZoomTrackBar", QRect(110, 20, 200, 22), 2, 1000);
  ZoomTrackBar->setValue(100);
  Prozent100BitBtn = NewComponent<TBitBtnNew>(JvGradient4, "Prozent100BitBtn", 320, 14, 80, 28);
  EinpassenBitBtn = NewComponent<TBitBtnNew>(JvGradient4, "EinpassenBitBtn", 406, 14, 100, 28);
  SaveBitBtn = NewComponent<TBitBtnNew>(JvGradient4, "SaveBitBtn", 760, 14, 110, 28);
  AbortBitBtn = NewComponent<TBitBtnNew>(JvGradient4, "AbortBitBtn", 876, 14, 110, 28);
  // CDROMBitBtn is moved into the bottom strip; LayoutComponents places it left of the save
  // button.
  CDROMBitBtn->setParent(JvGradient4);
  CDROMBitBtn->setGeometry(560, 14, 150, 28);

  // Single shot of 200 ms. A drag out of the gallery inserts its clipart when this fires
  // (DragTimerTimer).
  DragTimer = new QTimer(this);
  DragTimer->setObjectName(QStringLiteral("DragTimer"));
  DragTimer->setInterval(200);
  DragTimer->setSingleShot(true);

  AddFrameGradient(JvGradient2);
  AddFrameGradient(JvGradient4);
  for (QWidget* w : {static_cast<QWidget*>(ExpertCheckBox), BildToolBar, BildEffektToolBar, ClipartToolBar,
                     SymbolsToolBar, TextToolBar, ChangeToolBar, TransparenzToolBar, RotationToolBar,
                     static_cast<QWidget*>(HelpPanel)})
    AddTinted(w);

  // The lambda passes the pressed layer to the handler.
  connect(ImgView, &TImgView32::LayerMouseDown, this, [this](TBitmapLayer* layer) { ImgViewMouseDown(layer); });
  connect(ImgView, &TImgView32::MouseDownOutside, this, &TPicInPicForm::ImgViewMouseDownOutside);
  connect(ImgView, &TImgView32::Click, this, &TPicInPicForm::ImgViewClick);
  connect(WeiteresBildSpeedButton, &QAbstractButton::clicked, this, &TPicInPicForm::WeiteresBildSpeedButtonClick);
  connect(WeiteresBildMitEffektSpeedButton, &QAbstractButton::clicked, this,
          &TPicInPicForm::WeiteresBildMitEffektSpeedButtonClick);
  connect(ClipartSpeedButton, &QAbstractButton::clicked, this, &TPicInPicForm::ClipartSpeedButtonClick);
  connect(SymboleSpeedButton, &QAbstractButton::clicked, this, &TPicInPicForm::SymboleSpeedButtonClick);
  connect(SpeedButton1, &QAbstractButton::clicked, this, &TPicInPicForm::SpeedButton1Click);
  connect(OwnClipartsSpeedButton, &QAbstractButton::clicked, this, &TPicInPicForm::OwnClipartsSpeedButtonClick);
  connect(GalleryNextGrid, &QTableWidget::cellClicked, this, [this](int row, int) {
    // The press that started a drag inserts through the timer, not a second time here.
    if (!dragStarted_) GalleryNextGridCellClick(row);
  });
  connect(DragTimer, &QTimer::timeout, this, &TPicInPicForm::DragTimerTimer);
  connect(FrontToolButton, &QToolButton::clicked, this, &TPicInPicForm::FrontToolButtonClick);
  connect(BackToolButton, &QToolButton::clicked, this, &TPicInPicForm::BackToolButtonClick);
  connect(DeleteToolButton, &QToolButton::clicked, this, &TPicInPicForm::DeleteToolButtonClick);
  connect(FlipHToolButton, &QToolButton::clicked, this, &TPicInPicForm::FlipHToolButtonClick);
  connect(FlipVToolButton, &QToolButton::clicked, this, &TPicInPicForm::FlipVToolButtonClick);
  connect(Rot90ToolButton, &QToolButton::clicked, this, &TPicInPicForm::Rot90ToolButtonClick);
  connect(Rot180ToolButton, &QToolButton::clicked, this, &TPicInPicForm::Rot180ToolButtonClick);
  // valueChanged fires on programmatic setValue too. That is why SelectLayer and
  // Prozent100BitBtnClick block the bars' signals while setting them.
  connect(TranparanzTrackBar, &QSlider::valueChanged, this, &TPicInPicForm::TranparanzTrackBarChange);
  connect(RotationTrackBar, &QSlider::valueChanged, this, &TPicInPicForm::RotationTrackBarChange);
  // clicked fires only on user input, not on setChecked, so FormShow can uncheck the box without
  // leaving the mode.
  connect(ExpertCheckBox, &QCheckBox::clicked, this, &TPicInPicForm::ExpertCheckBoxClick);
  connect(ZoomTrackBar, &QSlider::valueChanged, this, &TPicInPicForm::ZoomTrackBarChange);
  connect(Prozent100BitBtn, &QAbstractButton::clicked, this, &TPicInPicForm::Prozent100BitBtnClick);
  connect(EinpassenBitBtn, &QAbstractButton::clicked, this, &TPicInPicForm::EinpassenBitBtnClick);
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &TPicInPicForm::OkClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TPicInPicForm::CancelClick);
}

// ---------------------------------------------------------------------------------------------
// Layout: the form is always maximised; tool bars run left to right in the top gradient.

void TPicInPicForm::LayoutComponents() {
  // Places every child for the current window size and scale. It runs on each resize and after
  // each mode change.
  const int w = width(), h = height();
  const int top = Scaled(kTopHeight), bottom = Scaled(kBottomHeight);
  JvGradient2->setGeometry(0, 0, w, top);
  ControllBar1->setGeometry(0, 0, w, top);
  JvGradient4->setGeometry(0, h - bottom, w, bottom);
  // Captions are whole in every language: the own-clipart button grows with its text.
  const int ownWidth = std::max(Scaled(kOwnClipartsWidth), CaptionWidth(OwnClipartsSpeedButton));
  OwnClipartsSpeedButton->resize(ownWidth, OwnClipartsSpeedButton->height());
  // The clipart bar ends 4 pixels after the own-clipart button. At 100 % this gives 94 + 156 + 4 =
  // 254.
  ClipartToolBar->resize(OwnClipartsSpeedButton->x() + ownWidth + Scaled(4), ClipartToolBar->height());
  int x = Scaled(8);
  const int barTop = Scaled(34);
  // Hidden bars are skipped, so the visible ones close up without gaps, 4 pixels apart.
  for (QWidget* bar : {BildToolBar, BildEffektToolBar, ClipartToolBar, SymbolsToolBar, TextToolBar}) {
    if (bar->isHidden()) continue;
    bar->move(x, barTop);
    x += bar->width() + Scaled(4);
  }
  // The help panel gives way when the tool bars and the object bars need the room; the object
  // bars always keep theirs.
  const int objectBars = std::max({ChangeToolBar->width(), TransparenzToolBar->width(), RotationToolBar->width()});
  // Room left for help: the width, minus a 12 right margin, the widest object bar and a 12 gap,
  // minus where help starts. Example at 1270 with all five bars shown: the bars end at 798, and
  // 1270 - 12 - 250 - 12 - 806 = 190, clamped to 180.
  const int helpRoom = w - Scaled(12) - objectBars - Scaled(12) - (x + Scaled(8));
  HelpPanel->setGeometry(x + Scaled(8), barTop, std::clamp(helpRoom, Scaled(kHelpPanelMinWidth), Scaled(kHelpPanelWidth)),
                         HelpPanel->height());
  // right() is the last pixel column (left + width - 1). With the example above: 806 + 180 - 1 +
  // 12 = 997.
  x = HelpPanel->geometry().right() + Scaled(12);
  // The three object bars stack in one column at heights 4, 36 and 62, all starting at the same x.
  ChangeToolBar->move(x, Scaled(4));
  TransparenzToolBar->move(x, Scaled(36));
  RotationToolBar->move(x, Scaled(62));
  // The expert box stands at the right end of the title row, unless the object buttons reach
  // there: then it follows the title.
  ExpertCheckBox->resize(std::max(ExpertCheckBox->width(), ExpertCheckBox->sizeHint().width()), ExpertCheckBox->height());
  TopLabel->resize(std::max(TopLabel->sizeHint().width(), Scaled(kTitleMinWidth)), TopLabel->height());
  const int atRight = w - ExpertCheckBox->width() - Scaled(12);
  // True when the box, put at the right end, would overlap the change bar widened by 8 on each
  // side. Example: w 1270, box 160 wide: atRight is 1098, which is below 1210 + 8, and 1258 is
  // above 997 - 8, so the box follows the title.
  const bool objectButtonsReach = atRight < ChangeToolBar->geometry().right() + Scaled(8) &&
                                  atRight + ExpertCheckBox->width() > ChangeToolBar->x() - Scaled(8);
  ExpertCheckBox->move(objectButtonsReach ? TopLabel->geometry().right() + Scaled(12)
                                          : std::max(TopLabel->geometry().right() + Scaled(12), atRight),
                       Scaled(8));
  const bool gallery = !GalleryNextGrid->isHidden();
  const int galleryWidth = gallery ? Scaled(kGalleryWidth) : 0;
  // The gallery and the view fill the height between the two strips.
  GalleryNextGrid->setGeometry(0, top, galleryWidth, h - top - bottom);
  ImgView->setGeometry(galleryWidth, top, w - galleryWidth, h - top - bottom);
  const int right = w - Scaled(12);
  // The closing buttons are right-aligned: Abort 12 from the edge, Save 8 left of it, CDROMBitBtn
  // 16 left of Save.
  AbortBitBtn->move(right - AbortBitBtn->width(), AbortBitBtn->y());
  SaveBitBtn->move(AbortBitBtn->x() - SaveBitBtn->width() - Scaled(8), SaveBitBtn->y());
  CDROMBitBtn->move(SaveBitBtn->x() - CDROMBitBtn->width() - Scaled(16), CDROMBitBtn->y());
  // Re-centres the balloon anchor and the credit label for the new sizes.
  FormActivate();
}

void TPicInPicForm::resizeEvent(QResizeEvent* e) {
  TFrameDialog::resizeEvent(e);
  // Layout first, so the fit below uses the new view size.
  LayoutComponents();
  // FormResize: the picture is fitted again.
  if (isVisible() && !ImgView->BitmapEmpty()) EinpassenBitBtnClick();
}

void TPicInPicForm::changeEvent(QEvent* e) {
  TFrameDialog::changeEvent(e);
  // Any state change that leaves the visible window not maximised is undone. The change is made
  // after this event returns, through a zero-delay timer.
  if (e->type() == QEvent::WindowStateChange && isVisible() && !(windowState() & Qt::WindowMaximized))
    QTimer::singleShot(0, this, [this] { setWindowState(windowState() | Qt::WindowMaximized); });
  // Each activation re-places the balloon anchor and the credit label.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

// ---------------------------------------------------------------------------------------------
// Showing

void TPicInPicForm::keyPressEvent(QKeyEvent* e) {
  // FormKeyDown: Delete deletes the selected object (Esc and Enter are the frame's).
  if (e->key() == Qt::Key_Delete) {
    // With nothing selected this does nothing, since DeleteToolButtonClick returns at once.
    DeleteToolButtonClick();
    return;
  }
  TFrameDialog::keyPressEvent(e);
}

void TPicInPicForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  FormShow();
}

void TPicInPicForm::FormShow() {
  // The cursor waits while the gallery and the base picture load.
  WaitCursor wait;
  setWindowState(windowState() | Qt::WindowMaximized);
  const QString settings = AppContext().SettingsDir;
  // SettingsDir is joined without a separator, so it is expected to end with one; the same holds
  // for the two symbol paths below.
  QDir().mkpath(settings + QStringLiteral("cliparts"));
  FillGallery();
  // AddPictureLayer reads this flag for its next load and sets it back to true.
  squareCanvas_ = true;
  DragTimer->stop();
  symbolFile_ = settings + QStringLiteral("actsymbol.bmp");
  symbolMaskFile_ = settings + QStringLiteral("actsymbol-mask.bmp");
  {
    // The box starts each showing unchecked, with its signals blocked.
    const QSignalBlocker block(ExpertCheckBox);
    ExpertCheckBox->setChecked(false);
  }
  dragStarted_ = false;
  // Sets titles, help and visible tool bars from InsertMode.
  ApplyInsertMode();
  // The view paints a checkerboard under the picture; transparent parts show against it.
  ImgView->SetPaintStage([this](QPainter& p, const QRect& area) { ImgViewPaintStage(p, area); });
  JvBalloonHint1->CancelHint();
  balloonText_ = Ids(8);
  // Loading also clears any layers left from a previous showing.
  LoadBaseImage();
  ShowObjectBars(false);
  LayoutComponents();
  // The fit runs after layout, so it uses the final view size.
  EinpassenBitBtnClick();
  UpdateLayerButtons();
  // Cleared after loading, so done asks nothing until an object is inserted.
  modified_ = false;
  // -1: no gallery row yet.
  galleryRow_ = -1;
  SaveBitBtn->setFocus();
  // A picture that cannot be read leaves nothing to work on.
  if (ImgView->BitmapEmpty()) ShowMessage(BaseFile, this);
}

void TPicInPicForm::FormActivate() {
  const int vw = ImgView->width(), vh = ImgView->height();
  // The anchor sits at a quarter of the view's width and height, using integer division. For a
  // view of 880 x 560 this is 440 - 220 = 220 and 280 - 140 = 140.
  BalloonPosImage->move(vw / 2 - vw / 4, vh / 2 - vh / 4);
  ClipartCreditLabel->adjustSize();
  // The credit label lies in the bottom strip but is aligned to the top strip's width; both strips
  // span the window, 20 pixels from the right.
  ClipartCreditLabel->move(JvGradient2->width() - 20 - ClipartCreditLabel->width(), Scaled(1));
}

void TPicInPicForm::LoadBaseImage() {
  // Layers go first, so no object of the old picture stays over the new one.
  ClearLayers();
  ImgView->SetScale(1.0);
  const DecodedImage base = LoadImageFile(BaseFile);
  // A file that cannot be read leaves the bitmap empty; FormShow then reports BaseFile.
  ImgView->SetBitmap(base.image);
}

void TPicInPicForm::ClearLayers() {
  // Deselecting first detaches and hides the band and hides the object bars.
  SelectLayer(nullptr);
  ImgView->Layers().Clear();
  // Clear also removed the band, so the pointer is dropped; the next selection adds a new band.
  rubberBand_ = nullptr;
  ImgView->LayersChanged();
}

void TPicInPicForm::FillGallery() {
  // Rows are rebuilt on every showing, from the program's cliparts folder.
  GalleryNextGrid->ClearRows();
  const QString folder = AppContext().ProgramDir + QStringLiteral("cliparts/");
  const QStringList thumbs = CollectClipartThumbs(folder);
  // Without thumbnails the folder path is shown and the gallery stays empty.
  if (thumbs.isEmpty()) {
    ShowMessage(QStringLiteral("ERROR: Es wurden bei der Installation nicht alles mitgeliefert! Path: ") + folder,
                this);
    return;
  }
  for (const QString& thumb : thumbs) {
    QImage picture = LoadImageFile(thumb).image;
    // A thumbnail that fails to load stays null and still gets a row.
    if (!picture.isNull() && picture.size() != QSize(kThumbSide, kThumbSide))
      picture = picture.scaled(kThumbSide, kThumbSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The row keeps the clipart's own path; InsertClipartOfRow reads it back through Path().
    const QString clipart = ClipartOfThumb(thumb);
    const QString name = QFileInfo(clipart).completeBaseName();
    const int row = GalleryNextGrid->AddRow(picture, false, clipart, QString(), name);
    // The cell shows the picture alone; a screen reader reads the clipart's name.
    GalleryNextGrid->item(row, TGalleryGrid::ThumbColumn)->setData(Qt::AccessibleTextRole, name);
  }
}

void TPicInPicForm::ApplyInsertMode() {
  // One row per insert mode: the text ids of title and help, then which tool bars and whether the
  // gallery (with its credit) are shown.
  struct Mode {
    int title, help;
    bool picture, effect, clipart, symbols, gallery;
  };
  static constexpr Mode kModes[] = {
      {2, 3, false, false, true, false, true},   // cliparts
      {0, 1, true, true, false, false, false},   // picture
      {4, 5, false, false, false, true, false},  // symbols
      {6, 7, true, true, true, true, true},      // objects
  };
  // InsertMode indexes the table; any value above 3 uses the objects row. For example, the objects
  // row shows Ids(6) and Ids(7) and every insert bar.
  const Mode& m = kModes[std::min<int>(InsertMode, 3)];
  TopLabel->setText(Ids(m.title));
  HelpPanel->setText(Ids(m.help));
  BildToolBar->setVisible(m.picture);
  BildEffektToolBar->setVisible(m.effect);
  ClipartToolBar->setVisible(m.clipart);
  OwnClipartsSpeedButton->setVisible(m.clipart);
  SymbolsToolBar->setVisible(m.symbols);
  // The text bar is shown in every mode.
  TextToolBar->setVisible(true);
  GalleryNextGrid->setVisible(m.gallery);
  ClipartCreditLabel->setVisible(m.gallery);
  // Layout runs again, because hidden bars are left out of the row.
  LayoutComponents();
}

// Checking switches to the objects mode and unchecking restores the mode held before.
void TPicInPicForm::ExpertCheckBoxClick() {
  if (ExpertCheckBox->isChecked()) {
    rememberedMode_ = InsertMode;
    InsertMode = ModeObjects;
  } else {
    InsertMode = rememberedMode_;
  }
  ApplyInsertMode();
}

// ---------------------------------------------------------------------------------------------
// The view

void TPicInPicForm::ImgViewPaintStage(QPainter& painter, const QRect& area) {
  // The tile is built once. A brush origin of 0,0 keeps the squares aligned whatever part is
  // repainted.
  static const QImage tile = CheckerboardTile();
  painter.save();
  painter.setBrushOrigin(0, 0);
  painter.fillRect(area, QBrush(tile));
  painter.restore();
}

void TPicInPicForm::ZoomTrackBarChange() {
  const int position = ZoomTrackBar->value();
  // The label always shows the bar's value, even when the scale is not changed.
  ZoomLabel->setText(Ids(9) + QString::number(position) + QStringLiteral("%"));
  // While fitting, the exact fit scale stands until the bar moves by hand.
  if (!fitting_) ImgView->SetScale(position / 100.0);
}

void TPicInPicForm::Prozent100BitBtnClick() {
  // Blocked, so ZoomTrackBarChange does not run; label and scale are set directly.
  const QSignalBlocker block(ZoomTrackBar);
  ZoomTrackBar->setValue(100);
  ZoomLabel->setText(Ids(9) + QStringLiteral("100%"));
  ImgView->SetScale(1.0);
}

void TPicInPicForm::EinpassenBitBtnClick() {
  // Fits the whole picture into the view and moves the zoom bar to the rounded percentage.
  const QSize picture = ImgView->Bitmap().size();
  // Nothing to fit without a picture.
  if (picture.isEmpty()) return;
  const QSize view = ImgView->size();
  // Width and height ratios of view to picture are kept in fitX_ and fitY_.
  fitX_ = double(view.width()) / picture.width();
  fitY_ = double(view.height()) / picture.height();
  const double scale = ComputeFitScale(view, picture);
  ImgView->SetScale(scale);
  // For example, a scale of 0.634 gives 63.
  const int position = int(std::lround(scale * 100));
  // The bar's change then takes the whole percentage.
  if (ZoomTrackBar->value() == position) ZoomTrackBarChange();
  else ZoomTrackBar->setValue(position);
}

// ---------------------------------------------------------------------------------------------
// Selection

void TPicInPicForm::ShowObjectBars(bool show) {
  // The change bar stays visible; only transparency and rotation depend on a selection.
  TransparenzToolBar->setVisible(show);
  RotationToolBar->setVisible(show);
}

void TPicInPicForm::SelectLayer(TBitmapLayer* layer) {
  // Selecting the current layer again changes nothing, and its rotation bar keeps its angle.
  if (layer == selected_) return;
  // The band leaves the old layer before a new one is chosen.
  if (rubberBand_) {
    rubberBand_->ChildLayer = nullptr;
    rubberBand_->Visible = false;
  }
  ShowObjectBars(false);
  ImgView->LayersChanged();
  selected_ = layer;
  if (!layer) return;
  // The band is created on the first selection, at least 1 x 1; its resizes go through
  // RubberBandResizing.
  if (!rubberBand_) {
    rubberBand_ = ImgView->Layers().AddRubberband();
    rubberBand_->MinWidth = 1;
    rubberBand_->MinHeight = 1;
    rubberBand_->OnResizing = [this](const QRectF& o, QRectF& n, TDragState d, Qt::KeyboardModifiers s) {
      RubberBandResizing(o, n, d, s);
    };
  } else {
    // An existing band is brought in front of any layers added since.
    ImgView->Layers().BringToFront(rubberBand_);
  }
  rubberBand_->ChildLayer = layer;
  rubberBand_->Location = layer->Location;
  rubberBand_->Visible = true;
  // The unrotated copy: RotationTrackBarChange always renders from it, so moving the bar does not
  // stack resampling losses.
  ActLayerImgView = layer->Bitmap;
  ShowObjectBars(true);
  {
    const QSignalBlocker block(TranparanzTrackBar);
    // Blocked, so setting the bar does not write MasterAlpha back through
    // TranparanzTrackBarChange.
    TranparanzTrackBar->setValue(layer->MasterAlpha);
  }
  {
    const QSignalBlocker block(RotationTrackBar);
    // The copy is the layer as it is now, so the rotation bar starts at 0.
    RotationTrackBar->setValue(0);
  }
  ImgView->LayersChanged();
}

// A press on a layer selects it.
void TPicInPicForm::ImgViewMouseDown(TBitmapLayer* layer) { SelectLayer(layer); }

// A press beside every layer deselects and closes the balloon.
void TPicInPicForm::ImgViewMouseDownOutside() {
  SelectLayer(nullptr);
  JvBalloonHint1->CancelHint();
}

// SelectLayer leaves the buttons alone, so they are updated after each click in the view.
void TPicInPicForm::ImgViewClick() { UpdateLayerButtons(); }

void TPicInPicForm::RubberBandResizing(const QRectF& oldRect, QRectF& newRect, TDragState drag,
                                       Qt::KeyboardModifiers shift) {
  // The rule may change newRect in place, the size the band takes.
  CtrlSquareRule(oldRect, newRect, drag, shift);
}

void TPicInPicForm::UpdateLayerButtons() {
  // -1 when nothing is selected. LayerOrderButtons decides from the index and count whether Front
  // and Back can move.
  const int index = selected_ ? ImgView->Layers().IndexOf(selected_) : -1;
  const OrderButtons order = LayerOrderButtons(index, ImgView->Layers().Count());
  FrontToolButton->setEnabled(selected_ && order.front);
  BackToolButton->setEnabled(selected_ && order.back);
  DeleteToolButton->setEnabled(selected_ != nullptr);
  for (QToolButton* b : {FlipHToolButton, FlipVToolButton, Rot90ToolButton, Rot180ToolButton})
    b->setEnabled(selected_ != nullptr);
  // Save and Abort are enabled only while a base picture is loaded.
  SaveBitBtn->setEnabled(!ImgView->BitmapEmpty());
  AbortBitBtn->setEnabled(!ImgView->BitmapEmpty());
}

// ---------------------------------------------------------------------------------------------
// Objects

TBitmapLayer* TPicInPicForm::NewObjectLayer(const QImage& colour, const QImage& mask) {
  // Adds a layer from colour, makes mask its alpha, selects it and shows the placing hint. Returns
  // the new layer.
  JvBalloonHint1->CancelHint();
  TBitmapLayer* layer = ImgView->Layers().AddBitmapLayer(colour);
  // Blend, so the alpha taken from the mask shows the picture underneath.
  layer->DrawMode = LayerDrawMode::Blend;
  IntensityToAlpha(layer->Bitmap, mask);
  // At its natural size, centred on the picture point in the middle of the visible part.
  const QPointF middle = ImgView->ViewToBitmap(
      QPointF(ImgView->viewport()->width() / 2.0, ImgView->viewport()->height() / 2.0));
  layer->Location = QRectF(middle.x() - colour.width() / 2.0, middle.y() - colour.height() / 2.0, colour.width(),
                           colour.height());
  // The rubber band stays the top layer.
  if (rubberBand_) ImgView->Layers().BringToFront(rubberBand_);
  SelectLayer(layer);
  UpdateLayerButtons();
  // The hint points at the anchor and closes after kPlacingHintMs unless cancelled sooner.
  JvBalloonHint1->ActivateHint(BalloonPosImage, balloonText_, kPlacingHintMs);
  // From now on done asks whether to keep the objects.
  modified_ = true;
  ImgView->LayersChanged();
  return layer;
}

void TPicInPicForm::ReportReadFailure(const QString& file, const QString& reason) {
  // Without a reason only the file name is shown.
  ShowMessage(reason.isEmpty() ? file : file + QStringLiteral("\n") + reason, this);
}

bool TPicInPicForm::AddPictureLayer(const QString& file, const QString& maskExtension) {
  WaitCursor wait;
  JvBalloonHint1->CancelHint();
  // Cleared first, so a failed read leaves both empty.
  ImgRGB = QImage();
  ImgAlpha = QImage();
  const QString maskFile = ObjectMaskFile(file, maskExtension);
  // The flag is read once and set back to true, so a false value affects one load only.
  const bool square = squareCanvas_;
  squareCanvas_ = true;
  QImage colour, mask;
  if (square) {
    SquareCanvasOptions options = ObjectCanvasOptions();
    const SquareCanvas c = LoadSquareCanvas(file, options);
    // Any failed read returns false with no layer added.
    if (!c.ok()) {
      ReportReadFailure(file, c.error);
      return false;
    }
    // The mask is read with the same options plus fill.
    options.fill = true;
    const SquareCanvas m = LoadSquareCanvas(maskFile, options);
    if (!m.ok()) {
      ReportReadFailure(maskFile, m.error);
      return false;
    }
    colour = c.canvas;
    mask = m.canvas;
  } else {
    const DecodedImage c = LoadImageFile(file);
    if (!c.ok()) {
      ReportReadFailure(file, ReasonText(c.failure()));
      return false;
    }
    const DecodedImage m = LoadImageFile(maskFile);
    if (!m.ok()) {
      ReportReadFailure(maskFile, ReasonText(m.failure()));
      return false;
    }
    colour = c.image;
    mask = m.image;
  }
  ImgRGB = colour;
  ImgAlpha = mask;
  NewObjectLayer(colour, mask);
  return true;
}

// Reads the colour canvas from file, then an alpha canvas from the same file with the mask option,
// adds the layer and places it.
bool TPicInPicForm::InsertFurtherPicture(const QString& file, const QString& mask) {
  WaitCursor wait;
  SquareCanvasOptions options = ObjectCanvasOptions();
  const SquareCanvas colour = LoadSquareCanvas(file, options);
  if (!colour.ok()) {
    ReportReadFailure(file, colour.error);
    return false;
  }
  // With no mask given, the kWhiteMask value is used.
  options.mask = mask.isEmpty() ? QString::fromLatin1(kWhiteMask) : mask;
  options.fill = true;
  const SquareCanvas alpha = LoadSquareCanvas(file, options);
  if (!alpha.ok()) {
    // The message names the mask file if one was given, otherwise the picture.
    ReportReadFailure(mask.isEmpty() ? file : mask, alpha.error);
    return false;
  }
  ImgRGB = colour.canvas;
  ImgAlpha = alpha.canvas;
  NewObjectLayer(ImgRGB, ImgAlpha);
  PlaceNewLayer();
  return true;
}

void TPicInPicForm::PlaceNewLayer() {
  // Needs both a selection and a band.
  if (!selected_ || !rubberBand_) return;
  // Replaces the centred natural-size rectangle with NewLayerRect, computed from the base
  // picture's size.
  rubberBand_->SetLocation(NewLayerRect(ImgView->Bitmap().size()));
  ImgView->LayersChanged();
}

// Places the newest layer and refreshes the buttons.
void TPicInPicForm::AfterInsert() {
  PlaceNewLayer();
  UpdateLayerButtons();
}

void TPicInPicForm::WeiteresBildSpeedButtonClick() {
  const QString file = OpenPictureDialog1(Ids(10), OpenPictureInitialDir,
                                          QStringLiteral("*.jpg;*.jpeg;*.bmp (*.jpg *.jpeg *.bmp)"));
  // An empty name (the dialog was cancelled) inserts nothing.
  if (file.isEmpty()) return;
  InsertFurtherPicture(file);
}

// Shows a message only; cliparts are inserted from the gallery.
void TPicInPicForm::ClipartSpeedButtonClick() { ShowMessage(MessageText(Ids(12)), this); }

void TPicInPicForm::InsertClipartOfRow(int row) {
  // Rejects -1 (no row yet) and rows past the end.
  if (row < 0 || row >= GalleryNextGrid->rowCount()) return;
  // The clipart's mask is found with the ".jpg" extension; the layer is placed only if both files
  // were read.
  if (AddPictureLayer(GalleryNextGrid->Path(row), QStringLiteral(".jpg"))) PlaceNewLayer();
}

void TPicInPicForm::GalleryNextGridCellClick(int row) {
  galleryRow_ = row;
  InsertClipartOfRow(row);
}

// rowAt gives -1 off the rows; the last row pointed at is kept then.
void TPicInPicForm::GalleryNextGridMouseMove(int row) {
  if (row >= 0) galleryRow_ = row;
}

void TPicInPicForm::GalleryNextGridStartDrag() {
  // The drag's insert waits for DragTimer; the cellClicked handler skips while this flag is set.
  dragStarted_ = true;
  DragTimer->start();
}

void TPicInPicForm::DragTimerTimer() {
  DragTimer->stop();
  // A new press clears the flag before the timer fires, and then nothing is inserted.
  if (!dragStarted_) return;
  dragStarted_ = false;
  // Inserts the row the pointer last moved over, not necessarily the pressed one.
  InsertClipartOfRow(galleryRow_);
}

bool TPicInPicForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == GalleryNextGrid->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* e = static_cast<QMouseEvent*>(event);
      // Only a left press can start a drag.
      pressOnGallery_ = e->button() == Qt::LeftButton;
      galleryPressAt_ = e->position().toPoint();
      dragStarted_ = false;
    } else if (event->type() == QEvent::MouseMove) {
      auto* e = static_cast<QMouseEvent*>(event);
      GalleryNextGridMouseMove(GalleryNextGrid->rowAt(e->position().toPoint().y()));
      // A drag starts once the pointer has moved the platform's drag distance (Manhattan length)
      // with the left button still down.
      if (pressOnGallery_ && !dragStarted_ && (e->buttons() & Qt::LeftButton) &&
          (e->position().toPoint() - galleryPressAt_).manhattanLength() >= QApplication::startDragDistance())
        GalleryNextGridStartDrag();
      // From then on, moves are kept from the grid.
      if (dragStarted_) return true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
      // The release ends the press; a started drag stays pending until the timer fires.
      pressOnGallery_ = false;
    }
  }
  return TFrameDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Object tools

void TPicInPicForm::FrontToolButtonClick() {
  if (!selected_) return;
  TLayerCollection& layers = ImgView->Layers();
  const int index = layers.IndexOf(selected_);
  // Moves one place up only when LayerOrderButtons allows it.
  if (LayerOrderButtons(index, layers.Count()).front) layers.SetIndex(selected_, index + 1);
  ImgView->LayersChanged();
  UpdateLayerButtons();
}

void TPicInPicForm::BackToolButtonClick() {
  if (!selected_) return;
  TLayerCollection& layers = ImgView->Layers();
  const int index = layers.IndexOf(selected_);
  // Moves one place down, never below index 0.
  if (index > 0) layers.SetIndex(selected_, index - 1);
  ImgView->LayersChanged();
  UpdateLayerButtons();
}

void TPicInPicForm::DeleteToolButtonClick() {
  if (!selected_) return;
  // The pointer is kept, because deselecting clears selected_; the band leaves the layer before
  // the layer is removed.
  TBitmapLayer* layer = selected_;
  SelectLayer(nullptr);
  ImgView->Layers().Remove(layer);
  JvBalloonHint1->CancelHint();
  ImgView->LayersChanged();
  UpdateLayerButtons();
}

void TPicInPicForm::TransformSelected(const std::function<QImage(const QImage&)>& change) {
  if (!selected_) return;
  // The copy the rotation bar turns changes too, so the bar turns the object as it is now.
  selected_->Bitmap = change(selected_->Bitmap);
  ActLayerImgView = change(ActLayerImgView);
  ImgView->LayersChanged();
  UpdateLayerButtons();
}

void TPicInPicForm::FlipHToolButtonClick() {
  TransformSelected([](const QImage& i) { return i.mirrored(true, false); });
}

void TPicInPicForm::FlipVToolButtonClick() {
  TransformSelected([](const QImage& i) { return i.mirrored(false, true); });
}

void TPicInPicForm::Rot180ToolButtonClick() {
  // Mirroring both ways is a 180-degree turn.
  TransformSelected([](const QImage& i) { return i.mirrored(true, true); });
}

void TPicInPicForm::Rot90ToolButtonClick() {
  if (!selected_ || !rubberBand_) return;
  // The frame keeps its centre and swaps its sides.
  const QRectF r = rubberBand_->Location;
  const QPointF c = r.center();
  // For example, r = (100,50,200,80) with centre (200,90) becomes (160,-10,80,200).
  rubberBand_->SetLocation(QRectF(c.x() - r.height() / 2, c.y() - r.width() / 2, r.height(), r.width()));
  TransformSelected([](const QImage& i) { return i.transformed(QTransform().rotate(90)); });
}

void TPicInPicForm::TranparanzTrackBarChange() {
  if (!selected_) return;
  // 0 to 255 from the bar, straight into MasterAlpha.
  selected_->MasterAlpha = TranparanzTrackBar->value();
  ImgView->LayersChanged();
}

void TPicInPicForm::RotationTrackBarChange() {
  // Nothing happens without a selection or an unrotated copy.
  if (!selected_ || ActLayerImgView.isNull()) return;
  // At 0 or 360 the copy is restored exactly, with no resampling.
  if (RotationTrackBar->value() % 360 == 0) {
    selected_->Bitmap = ActLayerImgView;
    ImgView->LayersChanged();
    return;
  }
  const QImage source = ActLayerImgView.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Same size as the source and transparent, so corners turned outside it are cut off.
  QImage turned(source.size(), QImage::Format_ARGB32_Premultiplied);
  turned.fill(Qt::transparent);
  QPainter p(&turned);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // Translating to the centre and back turns the image about its middle.
  p.translate(source.width() / 2.0, source.height() / 2.0);
  // Counter-clockwise on screen.
  p.rotate(-RotationTrackBar->value());
  p.translate(-source.width() / 2.0, -source.height() / 2.0);
  p.drawImage(0, 0, source);
  p.end();
  // Stored back as ARGB32.
  selected_->Bitmap = turned.convertToFormat(QImage::Format_ARGB32);
  ImgView->LayersChanged();
}

// ---------------------------------------------------------------------------------------------
// Flattening and closing

void TPicInPicForm::FlattenLayers() {
  // Deselecting hides the band before the layers are drawn into one picture.
  SelectLayer(nullptr);
  const QImage flat = RenderLayers(ImgView->Bitmap(), ImgView->Layers());
  ImgView->Layers().Clear();
  // Clear removed the band too.
  rubberBand_ = nullptr;
  ImgView->SetBitmap(flat);
}

bool TPicInPicForm::SaveResult() {
  WaitCursor wait;
  // The layers are merged into the base first; they stay merged even when the save fails.
  FlattenLayers();
  QString error;
  // Any return other than 1 counts as a failure and shows BaseFile with the error.
  if (SaveImageFile(ImgView->Bitmap(), BaseFile, 6, 32, -1, &error) != 1) {
    ShowMessage(BaseFile + QStringLiteral("\n") + error, this);
    return false;
  }
  return true;
}

void TPicInPicForm::OkClick() { TFrameDialog::OkClick(); }
// Closes with the result 3, which done treats as a non-1 result.
void TPicInPicForm::CancelClick() { done(3); }

void TPicInPicForm::done(int result) {
  // A call made while TFrameDialog::done is running returns at once.
  if (closing_) return;
  JvBalloonHint1->CancelHint();
  if (!modified_) {
    // Nothing was inserted: nothing to take back.
    TFrameDialog::done(result == 1 ? 2 : result);
    return;
  }
  int answer = result;
  // Any result other than 1 asks Yes/No: Yes keeps and saves (1), No closes without saving (2).
  if (result != 1) {
    answer = MessageDlg(MessageText(Ids(11)), TMsgDlgType::mtCustom, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, this) == mrYes ? 1 : 2;
  }
  if (answer == 1 && !SaveResult()) return;  // the objects are flattened; the dialog stays open
  // Set only around the base call, so later calls work again.
  closing_ = true;
  TFrameDialog::done(answer);
  closing_ = false;
}
