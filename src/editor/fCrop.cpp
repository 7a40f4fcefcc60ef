/*
 * Runs a crop dialog on the picture file FileToCrop. The constructor places every control at fixed
 * design positions, wires each control to its handler and puts the crop interaction into the state
 * the controls show. On show the file is loaded and fitted. The format buttons and the typed ratio
 * then set the shape of the frame in the crop tool. "Ausführen" applies the frame, writes the
 * result back to the same file and closes with 1; cancelling closes with 2. Zoom slider and view
 * stay in step through ShowZoom, which moves the slider with its signals blocked.
 */
#include "editor/fCrop.h"

#include <QApplication>

#include "app/ReasonTexts.h"
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>

#include "editor/CropFormats.h"
#include "platform/ui/CropInteraction.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {
// The balloon with the instructions stays until the user works in the view.
constexpr int kInstructionsVisibleMs = 999000;
// Places at 100 %: the header across the top, the column of choices on the right.
constexpr int kDesignWidth = 1000, kDesignHeight = 730, kHeader = 64, kColumn = 260;
}  // namespace

TCropForm* CropForm() { return LongLivedForm<TCropForm>(); }

// Order matters. LayOut does nothing until laidOut_ is set at the end, so resize events during
// construction never touch controls that do not exist yet.
TCropForm::TCropForm() : TFrameDialog(QStringLiteral("fCrop")) {
  setObjectName(QStringLiteral("CropForm"));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  resize(kDesignWidth, kDesignHeight);
  setMinimumSize(800, 720);

  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, kDesignWidth, kHeader);
  InfoLabel = NewComponent<QLabel>(JvGradient1, "InfoLabel", 12, 6, 700, 22);
  QFont big = InfoLabel->font();
  big.setPointSize(12);
  big.setBold(true);
  InfoLabel->setFont(big);
  BeschreibungLabel = NewComponent<QLabel>(JvGradient1, "BeschreibungLabel", 12, 28, kDesignWidth - 24, 34);
  BeschreibungLabel->setWordWrap(true);
  BeschreibungLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  ImageEnView1 = NewComponent<TImageEnView>(this, "ImageEnView1", 0, kHeader, kDesignWidth - kColumn,
                                            kDesignHeight - kHeader);

  JvGradient4 = NewComponent<TGradientPanel>(this, "JvGradient4", kDesignWidth - kColumn, kHeader, kColumn,
                                             kDesignHeight - kHeader);
  FormatAnpassungGroupBox1 = NewComponent<QGroupBox>(JvGradient4, "FormatAnpassungGroupBox1", 8, 6, 244, 290);
  // Each button's object name is also the key that CropFormatOf looks up later, so a name must
  // match its format.
  const struct {
    QRadioButton** button;
    const char* name;
  } formats[] = {{&RadioButton9_13, "RadioButton9_13"},
                 {&RadioButton10_15, "RadioButton10_15"},
                 {&RadioButton13_18, "RadioButton13_18"},
                 {&RadioButton20_30, "RadioButton20_30"},
                 {&RadioButton2_3, "RadioButton2_3"},
                 {&RadioButton4_6, "RadioButton4_6"},
                 {&RadioButton5_7, "RadioButton5_7"},
                 {&Quadratisch_RadioButton, "Quadratisch_RadioButton"},
                 {&F_16_9_RadioButton, "F_16_9_RadioButton"},
                 {&RadioButton_Frei, "RadioButton_Frei"},
                 {&OtherRadioButton, "OtherRadioButton"},
                 {&PerspectiveRadioButton, "PerspectiveRadioButton"}};
  int row = 0;
  for (const auto& f : formats)
    *f.button = NewComponent<QRadioButton>(FormatAnpassungGroupBox1, f.name, 10, 20 + 22 * row++, 224, 20);

  // The orientation box and the ratio label and edit share the same place in the column.
  // RadioButton9_13Click shows only one of them at a time.
  FormatAnpassungGroupBox2 = NewComponent<QGroupBox>(JvGradient4, "FormatAnpassungGroupBox2", 8, 302, 244, 48);
  RadioButtonHor = NewComponent<QRadioButton>(FormatAnpassungGroupBox2, "RadioButtonHor", 10, 20, 110, 20);
  RadioButtonVer = NewComponent<QRadioButton>(FormatAnpassungGroupBox2, "RadioButtonVer", 124, 20, 110, 20);
  RadioButtonHor->setChecked(true);
  SeitenvhLabel = NewComponent<QLabel>(JvGradient4, "SeitenvhLabel", 10, 304, 240, 18);
  SeitenvhEdit = NewComponent<QLineEdit>(JvGradient4, "SeitenvhEdit", 10, 324, 120, 24);

  OptionsGroupBox = NewComponent<QGroupBox>(JvGradient4, "OptionsGroupBox", 8, 356, 244, 116);
  chkDrawGuides = NewComponent<QCheckBox>(OptionsGroupBox, "chkDrawGuides", 10, 20, 224, 20);
  chkDrawGuides->setChecked(true);
  Label3 = NewComponent<QLabel>(OptionsGroupBox, "Label3", 10, 44, 224, 18);
  trkGripSize = NewComponent<QSlider>(OptionsGroupBox, "trkGripSize", 10, 62, 224, 22);
  trkGripSize->setOrientation(Qt::Horizontal);
  trkGripSize->setRange(2, 20);
  trkGripSize->setValue(8);
  chkRotate = NewComponent<QCheckBox>(OptionsGroupBox, "chkRotate", 10, 88, 224, 20);
  chkRotate->setChecked(true);

  Panel4 = NewComponent<QFrame>(JvGradient4, "Panel4", 8, 478, 244, 86);
  ZoomLabel = NewComponent<QLabel>(Panel4, "ZoomLabel", 8, 4, 228, 18);
  ZoomTrackBar = NewComponent<QSlider>(Panel4, "ZoomTrackBar", 8, 22, 228, 26);
  ZoomTrackBar->setOrientation(Qt::Horizontal);
  ZoomTrackBar->setRange(0, 100);
  ZoomTrackBar->setTickInterval(10);
  ZoomTrackBar->setTickPosition(QSlider::TicksBelow);
  ZoomTrackBar->setValue(100);
  Prozent100BitBtn = NewComponent<TBitBtnNew>(Panel4, "Prozent100BitBtn", 8, 52, 70, 28);
  EinpassenBitBtn = NewComponent<TBitBtnNew>(Panel4, "EinpassenBitBtn", 84, 52, 152, 28);

  AusfuehrenBitBtn = NewComponent<TBitBtnNew>(JvGradient4, "AusfuehrenBitBtn", 8, 576, 244, 36);
  SetBold(AusfuehrenBitBtn);
  AbortZuschneidenBitBtn = NewComponent<TBitBtnNew>(JvGradient4, "AbortZuschneidenBitBtn", 8, 620, 244, 36);
  // This button is not created here. It is placed in the header row above the column, and LayOut
  // centres it vertically later.
  CDROMBitBtn->setGeometry(kDesignWidth - kColumn + 8, 10, 244, 26);

  JvBalloonHint1 = new TBalloonHint(this);
  JvBalloonHint1->setObjectName(QStringLiteral("JvBalloonHint1"));
  JvBalloonHint1->SetDefaultPosition(TBalloonHint::Position::LeftUp);

  AddFrameGradient(JvGradient1);
  AddFrameGradient(JvGradient4);

  // All format buttons and both orientation buttons share one handler, which rebuilds the frame
  // from the whole state of the choices.
  for (QRadioButton* b : FormatButtons()) connect(b, &QRadioButton::clicked, this, &TCropForm::RadioButton9_13Click);
  connect(RadioButtonHor, &QRadioButton::clicked, this, &TCropForm::RadioButton9_13Click);
  connect(RadioButtonVer, &QRadioButton::clicked, this, &TCropForm::RadioButton9_13Click);
  connect(SeitenvhEdit, &QLineEdit::textChanged, this, &TCropForm::SeitenvhEditChange);
  connect(SeitenvhEdit, &QLineEdit::editingFinished, this, &TCropForm::SeitenvhEditDone);
  // The filter catches Enter in the ratio box before the dialog's default button can act on it.
  SeitenvhEdit->installEventFilter(this);
  connect(chkDrawGuides, &QCheckBox::clicked, this, &TCropForm::chkDrawGuidesClick);
  connect(trkGripSize, &QSlider::valueChanged, this, &TCropForm::trkGripSizeChange);
  connect(chkRotate, &QCheckBox::clicked, this, &TCropForm::chkRotateClick);
  connect(AusfuehrenBitBtn, &QPushButton::clicked, this, &TCropForm::AusfuehrenBitBtnClick);
  connect(AbortZuschneidenBitBtn, &QPushButton::clicked, this, &TCropForm::AbortZuschneidenBitBtnClick);
  connect(ZoomTrackBar, &QSlider::valueChanged, this, &TCropForm::ZoomTrackBarChange);
  connect(Prozent100BitBtn, &QPushButton::clicked, this, &TCropForm::Prozent100BitBtnClick);
  connect(EinpassenBitBtn, &QPushButton::clicked, this, &TCropForm::EinpassenBitBtnClick);
  connect(ImageEnView1, &TImageEnView::Click, this, &TCropForm::ImageEnView1Click);
  connect(ImageEnView1, &TLEADImage::MouseDown, this, &TCropForm::ImageEnView1MouseDown);
  connect(ImageEnView1, &TLEADImage::Resized, this, &TCropForm::FollowFit);

  FinishCreation();
  // These distances are measured once, after FinishCreation. LayOut keeps the buttons this far
  // from the bottom of the column: with a column 666 high and "Ausführen" at 576, okFromBottom_ is
  // 90.
  okFromBottom_ = JvGradient4->height() - AusfuehrenBitBtn->y();
  abortFromBottom_ = JvGradient4->height() - AbortZuschneidenBitBtn->y();
  laidOut_ = true;

  // Creation: the crop interaction with the options as the controls show them, a free frame, and
  // "0,5" as the typed ratio.
  ImageEnView1->SetMouseInteract(MouseInteract::Crop);
  // Pushes the initial checkbox and slider values into the crop frame, so the frame and the
  // controls agree from the start.
  chkDrawGuidesClick();
  trkGripSizeChange();
  chkRotateClick();
  RadioButton_Frei->setChecked(true);
  RadioButton9_13Click();
  {
    // The blocker keeps textChanged from reaching ApplyTypedRatio for this default text.
    const QSignalBlocker quiet(SeitenvhEdit);
    SeitenvhEdit->setText(QStringLiteral("0,5"));
  }
}

TCropInteraction* TCropForm::CropTool() const { return ImageEnView1->CropTool(); }

QList<QRadioButton*> TCropForm::FormatButtons() const {
  // Same order as the creation table. This list drives the connections, the colouring and the
  // format lookup.
  return {RadioButton9_13,   RadioButton10_15,        RadioButton13_18,   RadioButton20_30,
          RadioButton2_3,    RadioButton4_6,          RadioButton5_7,     Quadratisch_RadioButton,
          F_16_9_RadioButton, RadioButton_Frei,       OtherRadioButton,   PerspectiveRadioButton};
}

// ---------------------------------------------------------------------------------------------
// Showing and closing

void TCropForm::showEvent(QShowEvent* event) {
  TFrameDialog::showEvent(event);
  FormShow();
}

void TCropForm::FormShow() {
  // The tooltip holds the whole description, for when the label is too small to show all of it.
  BeschreibungLabel->setToolTip(BeschreibungLabel->text());
  setWindowState(windowState() | Qt::WindowMaximized);
  // The choices take the colour of their group box.
  auto takeColour = [](QWidget* box, QList<QWidget*> controls) {
    for (QWidget* c : controls) {
      QPalette pal = c->palette();
      pal.setColor(QPalette::Window, box->palette().color(QPalette::Window));
      pal.setColor(c->backgroundRole(), box->palette().color(QPalette::Window));
      c->setPalette(pal);
    }
  };
  QList<QWidget*> formats;
  for (QRadioButton* b : FormatButtons()) formats << b;
  takeColour(FormatAnpassungGroupBox1, formats);
  takeColour(FormatAnpassungGroupBox2, {RadioButtonHor, RadioButtonVer});
  takeColour(OptionsGroupBox, {chkDrawGuides, chkRotate});

  // Enabled again on every show, because a failed load in an earlier show left it disabled.
  AusfuehrenBitBtn->setEnabled(true);
  if (!ImageEnView1->LoadFromFile(FileToCrop)) {
    // Nothing to crop: the dialog says why and closes as cancelled.
    AusfuehrenBitBtn->setEnabled(false);
    const QString reason = ReasonText(ImageEnView1->LastFailure());
    ImageEnView1->FreeBitmap();
    ShowMessage(MessageText(Ids(4)) + QLatin1Char('\n') + FileToCrop + (reason.isEmpty() ? QString() : QLatin1Char('\n') + reason),
                this);
    // The close is queued so that it comes after the show event has finished. The isVisible check
    // skips it if the dialog was closed in the meantime.
    QMetaObject::invokeMethod(this, [this] { if (isVisible()) done(2); }, Qt::QueuedConnection);
    return;
  }
  // Fitted once on show, then the instructions balloon points at "Ausführen" until the user clicks
  // or presses in the view.
  ImageEnView1->SetAutoFit(false);
  ImageEnView1->SetMouseInteract(MouseInteract::Crop);
  EinpassenBitBtnClick();
  JvBalloonHint1->ActivateHint(AusfuehrenBitBtn, BeschreibungLabel->text(), kInstructionsVisibleMs);
}

// Every close passes through here, whether from cropping, cancelling or a failed load. The frame
// is reset and the balloon removed before the base class closes.
void TCropForm::done(int result) {
  FormCloseQuery();
  TFrameDialog::done(result);
}

void TCropForm::FormCloseQuery() {
  CropTool()->ResetFrame();
  JvBalloonHint1->CancelHint();
}

void TCropForm::resizeEvent(QResizeEvent* event) {
  TFrameDialog::resizeEvent(event);
  LayOut();
}

// Header height and column width stay fixed and the view takes the rest. Panel4 ends at 563, so
// lowest is 571. In a column of 656 (the minimum height) the bottom rule gives 656 - 90 = 566, so
// "Ausführen" moves down to 571.
void TCropForm::LayOut() {
  if (!laidOut_) return;
  const int header = JvGradient1->height(), column = JvGradient4->width();
  const int w = width(), h = height();
  JvGradient1->setGeometry(0, 0, w, header);
  BeschreibungLabel->resize(w - 2 * BeschreibungLabel->x(), BeschreibungLabel->height());
  ImageEnView1->setGeometry(0, header, w - column, h - header);
  JvGradient4->setGeometry(w - column, header, column, h - header);
  // The two buttons keep their distance from the bottom, but never cover the zoom panel.
  const int lowest = Panel4->geometry().bottom() + 8;
  AbortZuschneidenBitBtn->move(AbortZuschneidenBitBtn->x(),
                               std::max(lowest + abortFromBottom_ - okFromBottom_, JvGradient4->height() - abortFromBottom_));
  AusfuehrenBitBtn->move(AusfuehrenBitBtn->x(), std::max(lowest, JvGradient4->height() - okFromBottom_));
  // Aligned with the column's buttons and centred vertically in the header.
  CDROMBitBtn->move(w - column + AusfuehrenBitBtn->x(), (header - CDROMBitBtn->height()) / 2);
}

// ---------------------------------------------------------------------------------------------
// Formats

void TCropForm::RadioButton9_13Click() {
  // Each choice starts from a rectangle frame with the ratio controls hidden. The checked button
  // then decides what is shown and which ratio the frame gets.
  FormatAnpassungGroupBox2->hide();
  SeitenvhLabel->hide();
  SeitenvhEdit->hide();
  TCropInteraction* tool = CropTool();
  CropFrame& frame = tool->Frame();
  frame.SetMode(CropMode::Rectangle);
  if (OtherRadioButton->isChecked()) {
    SeitenvhLabel->show();
    SeitenvhEdit->show();
    tool->ResetFrame();
    // Chosen can show the refusal message right away when the box holds no usable ratio.
    ApplyTypedRatio(RatioMoment::Chosen);
  } else if (PerspectiveRadioButton->isChecked()) {
    tool->ResetFrame();
    frame.SetAspectRatio(kFreeAspectRatio);
    frame.SetMode(CropMode::Perspective);
  } else if (RadioButton_Frei->isChecked()) {
    tool->ResetFrame();
    frame.SetAspectRatio(kFreeAspectRatio);
  } else {
    // A fixed format is found by the checked button's object name. Its landscape or portrait ratio
    // is taken from the orientation buttons, and the orientation box is shown. A button with no
    // format found is skipped and the box stays hidden.
    for (QRadioButton* b : FormatButtons()) {
      const CropFormat* format = b->isChecked() ? CropFormatOf(b->objectName()) : nullptr;
      if (!format) continue;
      tool->ResetFrame();
      FormatAnpassungGroupBox2->show();
      frame.SetAspectRatio(RadioButtonHor->isChecked() ? format->landscape : format->portrait);
    }
  }
  // The final reset redraws the frame with whatever ratio and mode were set above.
  tool->ResetFrame();
}

bool TCropForm::eventFilter(QObject* watched, QEvent* event) {
  // Enter on a ratio that is refused tells so and goes no further: it would crop with the frame
  // of the ratio before.
  const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
  // Only Enter on a ratio that cannot be used is stopped. A usable ratio lets Enter go on to the
  // dialog.
  if (watched == SeitenvhEdit && keyEvent && OtherRadioButton->isChecked()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        ParseTypedRatio(SeitenvhEdit->text()).kind != TypedRatioKind::Usable) {
      // The box takes the key before the dialog's Enter shortcut sees it.
      if (event->type() == QEvent::ShortcutOverride) event->accept();
      else ApplyTypedRatio(RatioMoment::Chosen);
      return true;
    }
  }
  return TFrameDialog::eventFilter(watched, event);
}

void TCropForm::SeitenvhEditChange() { ApplyTypedRatio(RatioMoment::Typing); }

void TCropForm::SeitenvhEditDone() { ApplyTypedRatio(RatioMoment::Finished); }

void TCropForm::ApplyTypedRatio(RatioMoment moment) {
  // refusingRatio_ is set while the refusal message is open. Its loss of focus would finish the
  // typing again and show a second message.
  if (!OtherRadioButton->isChecked() || refusingRatio_) return;
  const QString text = SeitenvhEdit->text();
  const TypedRatio typed = ParseTypedRatio(text);
  if (typed.kind == TypedRatioKind::Usable) {
    // The typing ends when the box loses the focus, and a click on "Zuschneiden" takes it: a
    // ratio already in force keeps the frame the user drew after typing it.
    if (moment == RatioMoment::Finished && CropTool()->Frame().AspectRatio() == typed.value) return;
    CropTool()->ResetFrame();
    CropTool()->Frame().SetAspectRatio(typed.value);
    return;
  }
  // A text the parser calls unfinished stays silent while typing. Any other unusable text is
  // refused at once, even while typing.
  if (typed.kind == TypedRatioKind::Unfinished && moment == RatioMoment::Typing) return;
  // The box loses the focus whenever the window does: a text refused once is not refused again
  // until it changes or the format is chosen anew.
  if (moment == RatioMoment::Finished && text == refusedRatio_) return;
  // The typing ends because "Zuschneiden" is being clicked: its click tells.
  if (moment == RatioMoment::Finished && QApplication::focusWidget() == AusfuehrenBitBtn) return;
  // Refused: the frame keeps the ratio it had. The message takes the focus from the box, which
  // would finish the typing once more.
  refusedRatio_ = text;
  refusingRatio_ = true;
  ShowMessage(MessageText(Ids(1)), this);
  refusingRatio_ = false;
}

// ---------------------------------------------------------------------------------------------
// Options

void TCropForm::chkDrawGuidesClick() {
  // Guide and grip changes need a repaint of the view to show.
  CropTool()->Frame().SetDrawGuides(chkDrawGuides->isChecked());
  ImageEnView1->update();
}

void TCropForm::trkGripSizeChange() {
  CropTool()->Frame().SetGripSize(trkGripSize->value());
  ImageEnView1->update();
}

void TCropForm::chkRotateClick() { CropTool()->Frame().SetRotationAllowed(chkRotate->isChecked()); }

// ---------------------------------------------------------------------------------------------
// Zoom

void TCropForm::ShowZoom(int percent) {
  {
    const QSignalBlocker quiet(ZoomTrackBar);
    ZoomTrackBar->setValue(std::clamp(percent, ZoomTrackBar->minimum(), ZoomTrackBar->maximum()));
  }
  ZoomLabel->setText(Ids(3) + QString::number(percent) + QLatin1Char('%'));
}

void TCropForm::ZoomTrackBarChange() {
  // Zoom 0 would hide the picture: the lowest zoom is 1 %.
  const int percent = std::max(1, ZoomTrackBar->value());
  ImageEnView1->SetZoom(percent);
  ZoomLabel->setText(Ids(3) + QString::number(percent) + QLatin1Char('%'));
}

void TCropForm::Prozent100BitBtnClick() {
  // The zoom is set on the view directly and then only shown. ShowZoom blocks the slider's signal,
  // so the view is not zoomed twice.
  ImageEnView1->SetZoom(100);
  ShowZoom(100);
}

void TCropForm::EinpassenBitBtnClick() {
  ImageEnView1->Fit();
  FollowFit();
}

// Also runs on every view resize. The zoom is reported only while the view's AutoFit is on and a
// bitmap is loaded, rounded to whole percent: 57.6 shows as 58.
void TCropForm::FollowFit() {
  if (ImageEnView1->AutoFit() && ImageEnView1->HasBitmap()) ShowZoom(int(std::lround(ImageEnView1->Zoom())));
}

// ---------------------------------------------------------------------------------------------
// Crop and cancel

void TCropForm::AusfuehrenBitBtnClick() {
  if (!ImageEnView1->HasBitmap()) return;
  // A box that holds no usable ratio is told again and nothing is cropped: the frame still has
  // the ratio of a text typed before, which the box no longer shows.
  if (OtherRadioButton->isChecked() && ParseTypedRatio(SeitenvhEdit->text()).kind != TypedRatioKind::Usable) {
    ApplyTypedRatio(RatioMoment::Chosen);
    return;
  }
  // When BeginCommit gives no scope, the click does nothing and the dialog stays open.
  const CommitScope commit = BeginCommit();
  if (!commit) return;
  // The frame is applied to the view's full bitmap, and the result replaces the original file,
  // saved in the format its extension names.
  const QImage cropped = CropTool()->Frame().Apply(ImageEnView1->Bitmap());
  QString error;
  if (!SavePictureByExtension(cropped, FileToCrop, &error)) {
    // The picture stays as it is, with its frame: the user may try again or cancel.
    ShowMessage(MessageText(Ids(2)) + QLatin1Char('\n') + FileToCrop + (error.isEmpty() ? QString() : QLatin1Char('\n') + error), this);
    return;
  }
  // The view shows the cropped picture before the dialog closes with 1.
  ImageEnView1->SetBitmap(cropped);
  done(1);
}

// Cancelling saves nothing and closes with 2.
void TCropForm::AbortZuschneidenBitBtnClick() { done(2); }

// Clicking or pressing in the view removes the instructions balloon before its long display time
// runs out.
void TCropForm::ImageEnView1Click() { JvBalloonHint1->CancelHint(); }

void TCropForm::ImageEnView1MouseDown() { JvBalloonHint1->CancelHint(); }
