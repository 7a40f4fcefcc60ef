/*
 * A text tool dialog: the user types lines into the memo and sets font, size, alignment, rotation,
 * effect, colours and shadow distance, and renderer_ draws them onto the picture shown in
 * ViewLEADImage. Every settings handler writes into the view's TextProperties, sets changed_ and
 * calls RenderTextPreview. Typing is the exception: it is drawn only once TextTimer finds that
 * pause_ has rested. FormShow restores the saved settings with suppress_ set, so its chain of
 * handler calls draws once at the end. FormClose, reached through done, decides whether the result
 * is applied, stores the settings and lets the renderer drop its source. Each number field and its
 * track bar mirror each other through EditToTrackBar and WriteTrackBarToEdit.
 */
#include "tools/compose/fText.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include "app/AppContext.h"
#include "platform/ui/TLEADImage.h"
#include "platform/imaging/TextDrawing.h"
#include "platform/os/HDV_Colors.h"
#include "platform/ui/ColorControls.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/FontComboBox.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

// The gradient and the DrawVerlassenImage layer are both sized to the whole fixed form.
constexpr int kFormWidth = 1062;
constexpr int kFormHeight = 600;
// The numbers a number field falls back to when its text is no integer.
constexpr int kSizeFallback = 12;
constexpr int kRotationFallback = 0;
constexpr int kShadowFallback = 4;
// Texts of the effect list (12 rows), its prompt, the question, the first text, the refusal and
// the three alignment rows.
constexpr int kIdsEffectPrompt = 12;
constexpr int kIdsSaveChanges = 13;
constexpr int kIdsYourText = 14;
constexpr int kIdsRotationRefused = 15;
// Alignment texts are Ids(16), Ids(17) and Ids(18), as FormShow reads kIdsAlignRows + row for
// three rows; effect rows use Ids(0) up to Ids(kEffectRows - 1).
constexpr int kIdsAlignRows = 16;

}  // namespace

// The dialog is reached through this accessor, which returns the instance from LongLivedForm,
// rather than being constructed directly.
TTextForm* TextForm() { return LongLivedForm<TTextForm>(); }

TTextForm::TTextForm() : TFrameDialog(QStringLiteral("fText")) {
  setObjectName(QStringLiteral("TextForm"));
  setFixedSize(kFormWidth, kFormHeight);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, kFormWidth, kFormHeight);
  AddFrameGradient(JvGradient1);
  // Created right after the gradient, so every later sibling lies above it. Mouse tracking lets
  // plain moves, without a pressed button, reach eventFilter, which resets the cursor.
  DrawVerlassenImage = NewComponent<QWidget>(this, "DrawVerlassenImage", 0, 0, kFormWidth, kFormHeight);
  DrawVerlassenImage->setMouseTracking(true);
  DrawVerlassenImage->installEventFilter(this);

  // Fit mode without centring; DstRect of this view is what ShownPictureSize reports for placing
  // and dragging the text.
  ViewLEADImage = NewComponent<TLEADImage>(this, "ViewLEADImage", 12, 12, 705, 527);
  ViewLEADImage->SetPaintSizeMode(PaintSize::Fit);
  ViewLEADImage->SetCenterImage(false);
  ViewLEADImage->setCursor(Qt::CrossCursor);

  const int x = 730, w = 320;
  Label1 = NewComponent<QLabel>(this, "Label1", x, 8, w, 20);
  Memo1 = NewComponent<QPlainTextEdit>(this, "Memo1", x, 28, w, 84);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab goes on to the next control as in every field; a tab character has no place in the text.
  Memo1->setTabChangesFocus(true);
  Memo1->installEventFilter(this);

  GroupBox1 = NewComponent<QGroupBox>(this, "GroupBox1", x, 120, w, 232);
  NxFontComboBox1 = NewComponent<TFontComboBox>(GroupBox1, "NxFontComboBox1", 10, 24, 300, 26);
  Label3 = NewComponent<QLabel>(GroupBox1, "Label3", 10, 56, 300, 20);
  ComboBox2 = NewComponent<QComboBox>(GroupBox1, "ComboBox2", 10, 76, 300, 26);
  Label2 = NewComponent<QLabel>(GroupBox1, "Label2", 10, 108, 300, 20);
  FontSizeTrackBar = HorizontalTrackBar(GroupBox1, "FontSizeTrackBar", 10, 128, 234, 6, 256);
  FontSizeTrackBar->setPageStep(8);
  Edit2 = NewComponent<QLineEdit>(GroupBox1, "Edit2", 252, 130, 58, 24);
  BitBtn2 = NewComponent<TBitBtnNew>(GroupBox1, "BitBtn2", 10, 162, 122, 28);
  BitBtn22 = NewComponent<TBitBtnNew>(GroupBox1, "BitBtn22", 138, 162, 172, 28);
  ColorPanel = NewComponent<QLabel>(GroupBox1, "ColorPanel", 10, 196, 300, 26);
  ColorPanel->setAutoFillBackground(true);
  ColorPanel->setFrameShape(QFrame::Box);

  GroupBox2 = NewComponent<QGroupBox>(this, "GroupBox2", x, 358, w, 64);
  RotTrackBar = HorizontalTrackBar(GroupBox2, "RotTrackBar", 10, 26, 234, 0, 360);
  RotTrackBar->setTickInterval(45);
  RotTrackBar->setTickPosition(QSlider::TicksBelow);
  RotTrackBar->setPageStep(45);
  Edit3 = NewComponent<QLineEdit>(GroupBox2, "Edit3", 252, 28, 58, 24);

  GroupBox3 = NewComponent<QGroupBox>(this, "GroupBox3", x, 428, w, 124);
  ComboBox1 = NewComponent<QComboBox>(GroupBox3, "ComboBox1", 10, 24, 300, 26);
  ComboBox1->setMaxVisibleItems(20);
  BitBtn3 = NewComponent<TBitBtnNew>(GroupBox3, "BitBtn3", 10, 56, 147, 28);
  BitBtn4 = NewComponent<TBitBtnNew>(GroupBox3, "BitBtn4", 163, 56, 147, 28);
  SchattenabstandLabel = NewComponent<QLabel>(GroupBox3, "SchattenabstandLabel", 10, 92, 120, 22);
  ShadowTrackBar = HorizontalTrackBar(GroupBox3, "ShadowTrackBar", 134, 90, 110, 0, 10);
  Edit4 = NewComponent<QLineEdit>(GroupBox3, "Edit4", 252, 90, 58, 24);

  CreateScreenPicking(this, NewComponent<QLabel>(this, "PickerHelpLabel", 180, 552, 537, 32));
  SaveBitBtn = NewComponent<TBitBtnNew>(this, "SaveBitBtn", x, 560, 154, 30);
  SaveBitBtn->setText(QStringLiteral("OK"));
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", x + 166, 560, 154, 30);
  CDROMBitBtn->setGeometry(12, 556, 150, 30);

  // The timer polls every 100 ms; TextTimerTimer renders only once the typing pause has rested.
  TextTimer = new QTimer(this);
  TextTimer->setObjectName(QStringLiteral("TextTimer"));
  TextTimer->setInterval(100);

  // Connections are made only after every control exists, so the setup calls above run no handler.
  connect(Memo1, &QPlainTextEdit::textChanged, this, &TTextForm::Memo1Change);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TTextForm::ComboBox1Change);
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TTextForm::ComboBox2Change);
  connect(NxFontComboBox1, &TFontComboBox::FontNameChanged, this, &TTextForm::NxFontComboBox1Change);
  connect(FontSizeTrackBar, &QSlider::valueChanged, this, &TTextForm::FontSizeTrackBarChange);
  connect(RotTrackBar, &QSlider::valueChanged, this, &TTextForm::RotTrackBarChange);
  connect(ShadowTrackBar, &QSlider::valueChanged, this, &TTextForm::ShadowTrackBarChange);
  connect(Edit2, &QLineEdit::textChanged, this, &TTextForm::Edit2Change);
  connect(Edit3, &QLineEdit::textChanged, this, &TTextForm::Edit3Change);
  connect(Edit4, &QLineEdit::textChanged, this, &TTextForm::Edit4Change);
  // Leaving a number field shows the number that counts (the track bar's, within its range).
  connect(Edit2, &QLineEdit::editingFinished, this, [this] { WriteTrackBarToEdit(FontSizeTrackBar, Edit2); });
  connect(Edit3, &QLineEdit::editingFinished, this, [this] { WriteTrackBarToEdit(RotTrackBar, Edit3); });
  connect(Edit4, &QLineEdit::editingFinished, this, [this] { WriteTrackBarToEdit(ShadowTrackBar, Edit4); });
  connect(BitBtn2, &QAbstractButton::clicked, this, &TTextForm::BitBtn2Click);
  connect(BitBtn3, &QAbstractButton::clicked, this, &TTextForm::BitBtn3Click);
  connect(BitBtn4, &QAbstractButton::clicked, this, &TTextForm::BitBtn4Click);
  connect(BitBtn22, &QAbstractButton::clicked, this, &TTextForm::BitBtn22Click);
  connect(SaveBitBtn, &QAbstractButton::clicked, this, &TTextForm::OkClick);
  connect(AbortBitBtn, &QAbstractButton::clicked, this, &TTextForm::CancelClick);
  connect(hkColorPicker1, &ThkColorPicker::Timer, this, &TTextForm::hkColorPicker1Timer);
  connect(TextTimer, &QTimer::timeout, this, &TTextForm::TextTimerTimer);
  connect(ViewLEADImage, &TLEADImage::MouseDown, this, &TTextForm::ViewLEADImageMouseDown);
  connect(ViewLEADImage, &TLEADImage::MouseMove, this, &TTextForm::ViewLEADImageMouseMove);
  connect(ViewLEADImage, &TLEADImage::MouseUp, this, &TTextForm::ViewLEADImageMouseUp);

  // Esc cancels from every control; Enter belongs to the memo (a new line).
  SetFrameKeys(true, false);
  FinishCreation();

  // The colour dialogs are windows of their own and keep their own size.
  ColorDialog1 = NewColorDialog(this, "ColorDialog1");
  ColorDialog2 = NewColorDialog(this, "ColorDialog2");
  ColorDialog3 = NewColorDialog(this, "ColorDialog3");

  // The font list; the text starts as "Your Text" without counting as a change.
  if (!NxFontComboBox1->FillWithSystemFonts()) NxFontComboBox1->SetFontName(QStringLiteral("Sans Serif"));
  // The blocker lasts to the end of the constructor, so setting the first text does not run
  // Memo1Change and mark the form as changed.
  const QSignalBlocker quiet(Memo1);
  Memo1->setPlainText(Ids(kIdsYourText));
}

// ---------------------------------------------------------------------------------------------
// Showing and closing

void TTextForm::showEvent(QShowEvent* e) {
  // The base handling runs first; FormShow then rebuilds the dialog's state on every showing, not
  // only the first.
  TFrameDialog::showEvent(e);
  FormShow();
}

void TTextForm::FormShow() {
  // While this is set, the handler calls below update properties and fields but RenderTextPreview
  // returns at once, so nothing is drawn until the single render near the end.
  suppress_ = true;
  hkColorPicker1->SetEnabled(true);
  LeadTextProperties& text = ViewLEADImage->TextProperties();
  {
    // The list is refilled on every showing; with signals blocked, clear and addItem do not run
    // ComboBox1Change, and index -1 leaves the placeholder prompt in view.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    for (int row = 0; row < kEffectRows; ++row) ComboBox1->addItem(Ids(row));
    ComboBox1->setPlaceholderText(Ids(kIdsEffectPrompt));
    ComboBox1->setCurrentIndex(-1);
  }
  DrawVerlassenImage->setGeometry(rect());
  EndPicking();
  {
    const QSignalBlocker quiet(ComboBox2);
    ComboBox2->clear();
    for (int row = 0; row < 3; ++row) ComboBox2->addItem(Ids(kIdsAlignRows + row));
    ComboBox2->setCurrentIndex(0);
  }
  // Every preview starts from the picture the editor handed over.
  renderer_.SetSource(ViewLEADImage->Bitmap(), ViewLEADImage->BitmapBits());
  const QSize shown = ShownPictureSize();
  // The starting text rectangle is derived from the area the picture occupies in the view, not
  // from the picture's own pixel size.
  const QRect r = InitialTextRect(shown.width(), shown.height());
  text.TextLeft = r.left();
  text.TextTop = r.top();
  text.TextWidth = r.width();
  text.TextHeight = r.height();

  const TextToolSettings s = ReadTextSettings(SettingsFile());
  {
    const QSignalBlocker quiet(NxFontComboBox1);
    NxFontComboBox1->SetFontName(s.FontName);
  }
  text.TextFont.Name = s.FontName;
  text.TextHiliteColor = s.HiliteColor;
  fontColor_ = s.FontColor;
  text.TextFont.Color = s.FontColor;
  text.ShadowColor = s.ShadowColor;
  ViewLEADImage->SetBackColor(PictureAreaColor(AppContext().ExeName));
  ColorDialog1->setCurrentColor(ToQColor(s.FontColor));
  ColorDialog2->setCurrentColor(ToQColor(s.HiliteColor));
  ColorDialog3->setCurrentColor(ToQColor(s.ShadowColor));

  // The bar is set without emitting valueChanged, so the handler called right after it runs
  // exactly once. It writes the number field, sets the property and marks a change, while drawing
  // stays suppressed.
  auto setQuietly = [](QSlider* bar, int value) {
    const QSignalBlocker quiet(bar);
    bar->setValue(value);
  };
  setQuietly(FontSizeTrackBar, s.Size);
  FontSizeTrackBarChange();
  {
    const QSignalBlocker quiet(ComboBox1);
    // A stored effect outside the rows falls back to -1, the placeholder. With 12 rows, a stored
    // 12 shows the prompt instead of selecting a row.
    ComboBox1->setCurrentIndex(s.Effect >= 0 && s.Effect < kEffectRows ? s.Effect : -1);
  }
  ComboBox1Change();
  setQuietly(RotTrackBar, s.Rotation);
  RotTrackBarChange();
  setQuietly(ShadowTrackBar, s.Shadow);
  ShadowTrackBarChange();
  // Alignment is written directly: ComboBox2 was filled with its signal blocked, so
  // ComboBox2Change did not run for row 0.
  text.TextAlign = TextAlign::Centered;
  ShowShadowDistance(EffectRowUsesShadowDistance(ComboBox1->currentIndex()));
  ShowFontColor(fontColor_);
  ViewLEADImage->update();
  {
    const QSignalBlocker quiet(Memo1);
    // Each showing starts again from the default text, without counting as a change.
    Memo1->setPlainText(Ids(kIdsYourText));
  }
  // The order matters. Drawing is allowed again, an earlier failure no longer blocks its message,
  // the first preview is drawn, and only then is changed_ cleared. Every handler above set it, and
  // clearing it earlier would be undone.
  suppress_ = false;
  failureReported_ = false;
  RenderTextPreview();
  changed_ = false;
  TextTimer->start();
}

void TTextForm::OkClick() { TFrameDialog::OkClick(); }

// Result 2 is the cancel outcome; FormClose treats only 1 as a request to apply without asking.
void TTextForm::CancelClick() { done(2); }

void TTextForm::done(int result) {
  // A second done, for instance one arriving while FormClose's question is open, returns at once
  // instead of closing twice.
  if (closing_) return;
  closing_ = true;
  // The outcome from FormClose replaces the requested result. OK with nothing changed still closes
  // with 2, and an answered Yes after cancelling closes with 1.
  const int outcome = FormClose(result);
  closing_ = false;
  TFrameDialog::done(outcome);
}

int TTextForm::FormClose(int result) {
  TextTimer->stop();
  int outcome = 2;  // nothing applied: the editor's picture, its undo steps and working copy stay
  if (changed_) {
    // OK applies without asking; any other close asks only when something changed. If
    // FinishPicture cannot draw the text, the outcome stays 2 even after OK or Yes.
    const bool apply = result == 1 || MessageDlg(MessageText(Ids(kIdsSaveChanges)), TMsgDlgType::mtCustom,
                                                 {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, this) == mrYes;
    if (apply && FinishPicture()) outcome = 1;
  }
  ViewLEADImage->setCursor(Qt::CrossCursor);
  dragging_ = false;
  EndPicking();
  // Settings are stored on every close, cancelled or not, so the next showing starts from the last
  // choices.
  WriteTextSettings(SettingsFile(), CurrentSettings());
  hkColorPicker1->SetEnabled(false);
  // An empty image replaces the renderer's source.
  renderer_.SetSource(QImage(), 24);  // no second copy of the picture between uses
  return outcome;
}

bool TTextForm::FinishPicture() {
  // The text as it stands counts, also when the pause after typing has not run out yet.
  return RenderTextPreview();
}

void TTextForm::changeEvent(QEvent* e) {
  TFrameDialog::changeEvent(e);
  // The view is repainted whenever the dialog becomes the active window again.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) ViewLEADImage->update();
}

bool TTextForm::eventFilter(QObject* watched, QEvent* e) {
  // Only key releases in the memo feed the typing pause; text changes themselves just mark the
  // form as changed.
  if (watched == Memo1 && e->type() == QEvent::KeyRelease) Memo1KeyUp();
  // Entered by Tab (or holding the focus as the dialog opens), the default text is selected, so
  // what is typed takes its place (as in a line field).
  if (watched == Memo1 && e->type() == QEvent::FocusIn && Memo1->toPlainText() == Ids(kIdsYourText)) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
    // After the field's own handling of the focus, which would leave the cursor alone.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ActiveWindowFocusReason)
      QTimer::singleShot(0, Memo1, [memo = Memo1] {
        if (memo->hasFocus()) memo->selectAll();
      });
  }
  if (watched == DrawVerlassenImage && e->type() == QEvent::MouseMove) DrawVerlassenImageMouseMove();
  // Every event is passed on to the base filter afterwards; none is swallowed here.
  return TFrameDialog::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------------------------
// Drawing

bool TTextForm::RenderTextPreview() {
  // Returns false when drawing is suppressed or the render fails, and true when the text was drawn
  // or the rotation was refused. FinishPicture relies on this to decide whether closing applies
  // the result.
  if (suppress_) return false;
  // The memo is split on newlines; an empty memo yields one empty line, not an empty list.
  const QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
  LeadTextProperties& text = ViewLEADImage->TextProperties();
  if (RotationRefused(text.TextAngle, int(lines.size()))) {
    // Back to no rotation, which draws the lines unturned, then say why. The field shows the 0
    // even while the refused number is being typed into it, then selected, so that the next key
    // replaces it.
    {
      const QSignalBlocker quietBar(RotTrackBar), quietField(Edit3);
      RotTrackBar->setValue(0);
      Edit3->setText(QStringLiteral("0"));
      if (typingIn_ == Edit3) Edit3->selectAll();
    }
    // With the bar at 0 this sets TextAngle to 0 and calls RenderTextPreview again, which now
    // draws the unturned text. That nested result is not used; this call returns true either way.
    RotTrackBarChange();
    ShowMessage(MessageText(Ids(kIdsRotationRefused)), this);
    return true;
  }
  // The wait cursor covers only the render; the view's own cursor is then set to match whether a
  // colour is being picked.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const TextRenderer::Outcome outcome = renderer_.Render(*ViewLEADImage, lines);
  QApplication::restoreOverrideCursor();
  ViewLEADImage->setCursor(Picking() ? Qt::UpArrowCursor : Qt::CrossCursor);
  if (outcome != TextRenderer::Outcome::Rendered) {
    // Said once; the next settings that can be drawn end the failure.
    if (!failureReported_) {
      failureReported_ = true;
      ShowMessage(renderer_.Error(), this);
    }
    return false;
  }
  failureReported_ = false;
  ++renderCount_;
  return true;
}

// Both the starting rectangle and the drag origin are computed in this displayed size.
QSize TTextForm::ShownPictureSize() const { return ViewLEADImage->DstRect().size(); }

// ---------------------------------------------------------------------------------------------
// Settings of the text

void TTextForm::ComboBox1Change() {
  const int row = ComboBox1->currentIndex();
  LeadTextProperties& text = ViewLEADImage->TextProperties();
  // Any style other than Normal takes its highlight and shadow colours from dialogs 2 and 3.
  // Normal makes the highlight colour equal to the font colour.
  text.TextStyle = TextStyleOfEffectRow(row);
  if (text.TextStyle != TextStyle::Normal) {
    text.TextHiliteColor = FromQColor(ColorDialog2->currentColor());
    text.ShadowColor = FromQColor(ColorDialog3->currentColor());
  } else {
    text.TextHiliteColor = fontColor_;
  }
  ShowShadowDistance(EffectRowUsesShadowDistance(row));
  changed_ = true;
  RenderTextPreview();
}

// Changing the alignment neither marks a change nor redraws; the new value counts from the next
// render onwards.
void TTextForm::ComboBox2Change() { ViewLEADImage->TextProperties().TextAlign = TextAlignOfRow(ComboBox2->currentIndex()); }

void TTextForm::NxFontComboBox1Change() {
  ViewLEADImage->TextProperties().TextFont.Name = NxFontComboBox1->FontName();
  changed_ = true;
  RenderTextPreview();
}

void TTextForm::FontSizeTrackBarChange() {
  ViewLEADImage->TextProperties().TextFont.Size = FontSizeTrackBar->value();
  WriteTrackBarToEdit(FontSizeTrackBar, Edit2);
  changed_ = true;
  RenderTextPreview();
}

void TTextForm::RotTrackBarChange() {
  // The bar holds degrees and TextAngle takes tenths of a degree: a bar value of 90 becomes 900.
  ViewLEADImage->TextProperties().TextAngle = RotTrackBar->value() * 10;
  WriteTrackBarToEdit(RotTrackBar, Edit3);
  changed_ = true;
  RenderTextPreview();
}

void TTextForm::ShadowTrackBarChange() {
  LeadTextProperties& text = ViewLEADImage->TextProperties();
  // One value sets both depths: a bar at 4 gives a shadow offset of 4 in x and 4 in y.
  text.ShadowXDepth = ShadowTrackBar->value();
  text.ShadowYDepth = ShadowTrackBar->value();
  WriteTrackBarToEdit(ShadowTrackBar, Edit4);
  changed_ = true;
  RenderTextPreview();
}

void TTextForm::Edit2Change() { EditToTrackBar(Edit2, FontSizeTrackBar, kSizeFallback); }
void TTextForm::Edit3Change() { EditToTrackBar(Edit3, RotTrackBar, kRotationFallback); }
void TTextForm::Edit4Change() { EditToTrackBar(Edit4, ShadowTrackBar, kShadowFallback); }

// Any edit marks a change, even when the bar value ends up the same. Setting the bar emits
// valueChanged only when its value really moves, so an unchanged number neither redraws nor
// rewrites the field.
void TTextForm::EditToTrackBar(QLineEdit* edit, QSlider* bar, int fallback) {
  changed_ = true;
  const std::optional<int> typed = ParseTrackBarNumber(edit->text());
  if (!typed) {
    {
      const QSignalBlocker quiet(edit);
      // The fallback is written with the field's signals blocked, so this function is not entered
      // again. The bar's handler then finds the field already showing the same number and leaves
      // it alone.
      edit->setText(QString::number(fallback));
    }
    bar->setValue(fallback);
    return;
  }
  // While the user types, the field keeps what was typed ("1" on the way to "12" would otherwise
  // become the bar's smallest value); leaving the field shows the bar's number.
  typingIn_ = edit;
  // The bar clamps the number to its range. With typingIn_ set, the handler's WriteTrackBarToEdit
  // leaves the typed text in the field, and editingFinished writes the clamped number later.
  bar->setValue(*typed);
  typingIn_ = nullptr;
}

void TTextForm::WriteTrackBarToEdit(QSlider* bar, QLineEdit* edit) {
  // Skipped while this very field is being typed into. An unchanged text is not rewritten, which
  // would move the cursor, and the blocker keeps setText from running EditToTrackBar again.
  if (typingIn_ == edit) return;
  const QString number = QString::number(bar->value());
  if (edit->text() == number) return;
  const QSignalBlocker quiet(edit);
  edit->setText(number);
}

// The label, bar and field of the shadow distance are shown and hidden together, according to the
// effect row.
void TTextForm::ShowShadowDistance(bool on) {
  ShadowTrackBar->setVisible(on);
  Edit4->setVisible(on);
  SchattenabstandLabel->setVisible(on);
}

// ---------------------------------------------------------------------------------------------
// Colours

void TTextForm::ShowFontColor(TColor color) {
  // Keeps the four places in step: fontColor_, the text's font colour, the panel and dialog 1. It
  // does not draw; each caller decides when to render.
  fontColor_ = color;
  ViewLEADImage->TextProperties().TextFont.Color = color;
  ShowColorOnPanel(ColorPanel, color);
  ColorDialog1->setCurrentColor(ToQColor(color));
}

void TTextForm::BitBtn2Click() {
  // Cancelling puts back the colour the dialog held before it opened, in case it was changed
  // inside the dialog.
  const QColor before = ColorDialog1->currentColor();
  if (ColorDialog1->exec() != QDialog::Accepted) {
    ColorDialog1->setCurrentColor(before);
    return;
  }
  ShowFontColor(FromQColor(ColorDialog1->selectedColor()));
  changed_ = true;
  RenderTextPreview();
}

void TTextForm::BitBtn3Click() { TakeEdgeColor(ColorDialog2, &LeadTextProperties::TextHiliteColor); }

void TTextForm::BitBtn4Click() { TakeEdgeColor(ColorDialog3, &LeadTextProperties::ShadowColor); }

// The member pointer picks which property receives the colour: BitBtn3 sets the highlight colour,
// BitBtn4 the shadow colour.
void TTextForm::TakeEdgeColor(QColorDialog* dialog, TColor LeadTextProperties::*color) {
  // Cancelled, the dialog keeps the colour it had; the text takes it either way.
  const QColor before = dialog->currentColor();
  if (dialog->exec() != QDialog::Accepted) dialog->setCurrentColor(before);
  ViewLEADImage->TextProperties().*color = FromQColor(dialog->currentColor());
  changed_ = true;
  RenderTextPreview();
}

void TTextForm::BitBtn22Click() {
  // Picking stays on until a left click on the picture ends it; meanwhile hkColorPicker1Timer
  // copies the picked colour to the font colour.
  SetScreenPicking(true);
  ViewLEADImage->setCursor(Qt::UpArrowCursor);
}

void TTextForm::EndPicking() {
  SetScreenPicking(false);
  ViewLEADImage->setCursor(Qt::CrossCursor);
}

void TTextForm::hkColorPicker1Timer() {
  // The picked colour goes to the panel and the properties without a render; ViewLEADImageClick
  // draws once the pick ends.
  if (Picking()) ShowFontColor(hkColorPicker1->Color());
}

// ---------------------------------------------------------------------------------------------
// The mouse on the picture

void TTextForm::ViewLEADImageMouseDown(Qt::MouseButton button, int, int) {
  // A left press starts a drag only when no colour is being picked; during picking the release is
  // handled as the click that ends it.
  if (button == Qt::LeftButton && !Picking()) dragging_ = true;
}

void TTextForm::ViewLEADImageMouseMove(int x, int y) {
  if (!dragging_) return;
  const QSize shown = ShownPictureSize();
  // The new origin depends on the alignment row as well as the mouse position, both measured in
  // the displayed size.
  const QPoint origin = DraggedTextOrigin(ComboBox2->currentIndex(), x, y, shown.width(), shown.height());
  LeadTextProperties& text = ViewLEADImage->TextProperties();
  text.TextLeft = origin.x();
  text.TextTop = origin.y();
  changed_ = true;
  RenderTextPreview();
}

void TTextForm::ViewLEADImageMouseUp(Qt::MouseButton button, int, int) {
  // Any release ends a drag; a left release is then also offered as a click, which does nothing
  // unless picking is on.
  dragging_ = false;
  if (button == Qt::LeftButton) ViewLEADImageClick();
}

void TTextForm::ViewLEADImageClick() {
  if (!Picking()) return;
  EndPicking();
  changed_ = true;
  RenderTextPreview();
}

// Moving over the covering layer gives the dialog back its default cursor.
void TTextForm::DrawVerlassenImageMouseMove() { unsetCursor(); }

// ---------------------------------------------------------------------------------------------
// Typing

void TTextForm::Memo1Change() { changed_ = true; }

void TTextForm::Memo1KeyUp() {
  // A key let go once the dialog has closed (the Esc that closed it) is no typing: with the
  // picture handed back there is nothing to draw on.
  if (!isVisible()) return;
  // Each release restarts both the pause and the polling timer, so fast typing keeps pushing the
  // render back.
  pause_.KeyReleased();
  TextTimer->start();
}

void TTextForm::TextTimerTimer() {
  // The timer keeps polling until the pause has rested, then stops and draws exactly once.
  if (!pause_.Rested()) return;
  TextTimer->stop();
  RenderTextPreview();
}

// ---------------------------------------------------------------------------------------------

TextToolSettings TTextForm::CurrentSettings() const {
  // Colours for the highlight and the shadow are read from their dialogs, not from the text
  // properties. The effect may be -1, which FormShow turns back into the placeholder.
  TextToolSettings s;
  s.Size = FontSizeTrackBar->value();
  s.Rotation = RotTrackBar->value();
  s.Shadow = ShadowTrackBar->value();
  s.Effect = ComboBox1->currentIndex();
  s.FontName = NxFontComboBox1->FontName();
  s.FontColor = fontColor_;
  s.HiliteColor = FromQColor(ColorDialog2->currentColor());
  s.ShadowColor = FromQColor(ColorDialog3->currentColor());
  return s;
}

QString TTextForm::SettingsFile() const {
  // Without a settings folder (no program around the form) nothing is read or written.
  const QString dir = AppContext().SettingsDir;
  return dir.isEmpty() ? QString() : dir + QLatin1String(kTextSettingsFile);
}
