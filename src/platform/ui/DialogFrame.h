#pragma once
// The frame every dialog of the program shares. A dialog derives from TFrameDialog, builds its
// components at their 100 % places, hands the frame its gradient and header picture, and states
// only what it does differently:
//
//   class TSizeForm : public TFrameDialog {
//    public:
//     TSizeForm() : TFrameDialog(QStringLiteral("fSize")) {   // its table in resources/lang/
//       resize(420, 380);
//       JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 420, 380);
//       Image1 = NewComponent<QLabel>(this, "Image1", 0, 0, 420, 54);
//       SaveBitBtn = NewComponent<TBitBtnNew>(this, "SaveBitBtn", 200, 340, 96, 26);
//       ...
//       connect(SaveBitBtn, &QAbstractButton::clicked, this, &TSizeForm::OkClick);
//       CDROMBitBtn->setGeometry(8, 340, 150, 26);           // where it sits on this form
//       AddFrameGradient(JvGradient1);
//       SetHeaderPicture(Image1);
//       FinishCreation();                                    // scale once, texts on
//     }
//     void OkClick() override { ...; done(1); }              // Enter runs it too
//    protected:
//     void showEvent(QShowEvent* e) override {
//       TFrameDialog::showEvent(e);                          // the frame's part first
//       ...                                                  // then the dialog's own showing
//     }
//   };
//
// What the frame does:
// - creation (FinishCreation, or the first showing when a dialog does not call it): scales the
//   form, the components it places itself, fixed sizes and fonts by the editor's ScalePercent when
//   that is not 100; a form whose size (or minimum size) at that scale would not fit on the
//   available area of its screen takes the largest scale at which it fits (never below 100), so
//   every control of a dialog stays on the screen at every interface scale; puts the form's texts on the language dispatcher ("Caption",
//   "<Name>.Caption", "<Name>.Hint"); Ids(n) hands out the table's "IDS_n" texts.
// - every showing: with BigFont the form's font becomes 10 pt bold; every frame gradient runs
//   from the window background colour to the editor's gradient end colour, or is hidden when
//   GradientDesign is off; with gradients on, group boxes, check boxes and panels (QFrame, or a
//   plain widget named "...Panel...") lying on a gradient, and the controls given to AddTinted,
//   get GradientColorAt at their top as background; the header picture shows the branding's
//   WizardPicture (a missing file is ignored).
// - after the showing: a dialog that changed its size in its showing work (captions measured in
//   the language of the day) keeps its middle, and is moved onto the available area of its
//   screen when it reaches beyond it.
// - activation: the caption becomes the editor's ProductTitle (KeepFixedTitle keeps the form's).
// - keys, before any component sees them: Esc runs CancelClick, Enter runs OkClick (by default
//   they close with 2 and 1); SetFrameKeys(false) leaves the keys to the components,
//   SetFrameKeys(true, false) keeps Esc only.
// - CDROMBitBtn: the support button; it copies the editor's support button (visibility, caption)
//   and its click runs the editor's support command. The dialog places it.
// - the title bar closes with result 2; RefuseTitleBarClose makes it do nothing, so only the
//   dialog's own handlers (done) end it.
// - OK commits once per showing: an OK handler that hands a result over opens a CommitScope
//   (BeginCommit) and does nothing when it is refused. It is refused while another hand-over of
//   the dialog runs and once the dialog has closed during this showing, so a double click, Enter
//   pressed twice or a click that arrives while the hand-over processes events commits nothing
//   more. While the scope lives the dialog's clicks, keys and wheel turns are dropped; the next
//   showing re-arms OK. The frame's own OkClick commits through it.
//
// The values come from the editor through a source the application installs
// (SetDialogFrameSource); without one the frame uses the defaults of DialogFrameValues.

#include <QDialog>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QPointer>
#include <QString>
#include <functional>
#include <utility>

#include "platform/os/TColor.h"

class QSlider;
class QTimer;

class QLabel;
class TBitBtnNew;
class TGradientPanel;

struct DialogFrameValues {
  int ScalePercent = 100;
  bool BigFont = false;
  bool GradientDesign = true;
  TColor GradientStartColor = clWindow;
  TColor GradientEndColor{0xEDD8C7u};
  QString ProductTitle;
  QString HeaderPicturePath;  // RecomDir + WizardPicture
  // Picture areas of the effect dialogs: grey ($ABABAB) for the executables that ask for it,
  // else black.
  bool GreyPictureAreas = true;
  bool SupportButtonVisible = false;
  QString SupportButtonCaption;
  std::function<void()> SupportButtonClick;
};

using DialogFrameSource = std::function<DialogFrameValues()>;
void SetDialogFrameSource(DialogFrameSource source);
// The values a dialog uses now.
DialogFrameValues CurrentDialogFrameValues();

// Pieces of the frame for windows that are no TFrameDialog:
// The room a window's title bar and borders take around its client area; a fitted form leaves it
// free on the screen.
inline constexpr QSize kWindowFrameAllowance(16, 40);
// The largest percent from 100 up to `percent` at which a form of `designSize` (its size at
// 100 %) still fits into `area` with its title bar and borders. A form is never made smaller
// than its 100 % design; with an empty area `percent` stays.
int FittingScalePercent(QSize designSize, const QRect& area, int percent);
// The available area of the screen a form shows on (its parent's, else the primary screen);
// empty without a screen.
QRect AvailableScreenArea(const QWidget* form);
// Scales a form built at 100 %: its size, the positions and sizes of the components it places
// itself, fixed sizes, fonts, and the boxes of check boxes and radio buttons beside their text,
// by percent / 100. Nothing happens at 100.
void ScaleWidgetTree(QWidget* root, int percent);
// 10 pt bold.
void ApplyBigFont(QWidget* form);
// Gives `control` the colour of `gradient` at the control's top as its background.
void TintOnGradient(QWidget* control, const TGradientPanel* gradient);
// Loads a picture file into a label; false (label unchanged) when it cannot be read.
bool LoadPictureInto(QLabel* label, const QString& path);
// Loads a banner into a header box of any shape: scaled to cover it without distortion, cut to
// the box from the banner's left end.
bool LoadHeaderPictureInto(QLabel* label, const QString& path);

// Creates a component at its 100 % place with its objectName (the name its texts and tests use).
template <class T>
T* NewComponent(QWidget* parent, const char* name, int left, int top, int width, int height) {
  T* c = new T(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setGeometry(left, top, width, height);
  return c;
}
// A horizontal track bar (28 high) at its 100 % place with its range.
QSlider* HorizontalTrackBar(QWidget* parent, const char* name, int left, int top, int width, int minimum, int maximum);
// Makes a component's own font bold.
void SetBold(QWidget* w, bool bold = true);
// The big bold headline font of the print and batch dialogs (20 pixels).
void SetHeadlineFont(QWidget* w);

class TFrameDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TFrameDialog(const QString& textTable, QWidget* parent = nullptr);

  TBitBtnNew* CDROMBitBtn = nullptr;

  const QString& TextTableName() const { return textTable_; }
  // A numbered text of the form's table in the current language.
  QString Ids(int n) const;
  // The percent the form was scaled by at its creation.
  int AppliedScalePercent() const { return appliedScale_; }
  // True while the frame answers Esc and Enter itself (SetFrameKeys).
  bool FrameKeys() const { return frameKeysOn_; }

  // The hand-over of this showing's result (see BeginCommit); true while it lives.
  class CommitScope {
   public:
    CommitScope(CommitScope&& other) noexcept : dialog_(std::exchange(other.dialog_, nullptr)) {}
    CommitScope(const CommitScope&) = delete;
    CommitScope& operator=(const CommitScope&) = delete;
    CommitScope& operator=(CommitScope&&) = delete;
    ~CommitScope();
    explicit operator bool() const { return dialog_ != nullptr; }

   private:
    friend class TFrameDialog;
    explicit CommitScope(TFrameDialog* dialog) : dialog_(dialog) {}
    QPointer<TFrameDialog> dialog_;
  };
  // Opens the hand-over of OK; refused (false) while one runs or once the dialog has closed
  // during this showing.
  [[nodiscard]] CommitScope BeginCommit();
  // True while an OK handler hands the result over.
  bool Committing() const { return committing_; }
  // True once the dialog has closed (done) during this showing; the next showing clears it.
  bool ClosedThisShowing() const { return closed_; }
  // The button that cancels the dialog (its Cancel or Close): while the dialog waits for work
  // (DialogWait) it stays usable, with Esc.
  void SetCancelButton(QWidget* button) { cancelButton_ = button; }
  QWidget* CancelButton() const { return cancelButton_; }

 public slots:
  // Enter and the dialog's OK button: by default closes with result 1.
  virtual void OkClick();
  // Esc and the dialog's cancel button: by default closes with result 2.
  virtual void CancelClick();
  // Every way out ends this showing: an OK that comes later commits nothing.
  void done(int result) override;
  // Showing: a dialog that grew during its own showing work keeps the middle it was placed at,
  // and lies on the available area of its screen.
  void setVisible(bool visible) override;

 protected:
  // Scales and puts the texts on the dispatcher; call at the end of the constructor. A dialog
  // that works out its own scale passes it (0: the editor's).
  void FinishCreation(int scalePercent = 0);
  void AddFrameGradient(TGradientPanel* gradient);
  void SetHeaderPicture(QLabel* image);
  void AddTinted(QWidget* control);
  // A check box whose row runs across a gradient that changes along it: drawn straight on the
  // dialog's ground instead of on a block of one colour.
  void KeepOnGround(QWidget* control);
  void KeepFixedTitle(bool keep) { keepTitle_ = keep; }
  // On by default: each showing opens the dialog in the middle of its screen's available area (by
  // the window manager's frame once it has framed it), not where the last showing was left or
  // where the window system would put it; off leaves it where Qt and the window system place it.
  void CentreEveryShowing(bool centre) { centreEveryShowing_ = centre; }
  void RefuseTitleBarClose(bool refuse) { refuseClose_ = refuse; }
  // Off for dialogs whose components need the keys themselves; `enterIsOk` false keeps only Esc
  // (a dialog whose memo takes Enter as a new line).
  void SetFrameKeys(bool on, bool enterIsOk = true);
  // The frame's work of a showing; runs from showEvent before the dialog's own showing work.
  void ApplyFrameOnShow();

  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // The title bar and QDialog's own rejection close with result 2.
  void reject() override { done(2); }

 private:
  void TintControls();
  // Moves the dialog so that `place` (its client area) and the frame around it lie on the
  // available area of its screen.
  void PlaceOnScreen(QRect place, const QMargins& frame);
  // Shortly after a showing, once the window manager has framed the dialog: moves it where its
  // frame lies off the available area.
  void PlaceByOwnFrame();
  // The middle of the available area for the client area inside `frame`.
  QRect CentredPlace(const QMargins& frame) const;

  QString textTable_;
  bool created_ = false;
  int appliedScale_ = 100;
  bool keepTitle_ = false;
  bool refuseClose_ = false;
  QList<QPointer<TGradientPanel>> gradients_;
  QList<QPointer<QWidget>> tinted_;
  QList<QPointer<QWidget>> onGround_;
  QPointer<QLabel> headerPicture_;
  QPointer<QWidget> cancelButton_;
  QList<QObject*> frameKeys_;
  bool frameKeysOn_ = true;
  bool enterIsOk_ = true;
  bool committing_ = false;
  bool closed_ = false;
  bool waitingForFrame_ = false;  // just shown: its frame is watched and kept on the screen
  bool centreEveryShowing_ = false;
  bool centredByOwnFrame_ = false;  // this showing has been centred by the window manager's frame
  QTimer* frameWatch_ = nullptr;
  int frameLooks_ = 0;
  QPointer<QObject> inputBlock_;  // drops the dialog's input while a hand-over runs
};
