#pragma once
// TBitBtnNew: the flat push button of the program's forms. It paints itself as a filled rectangle
// whose colours follow its state (normal, mouse over, held pressed, latched `Down`), carries a
// glyph of up to four images (up, disabled, pressed, exclusive; the fourth is never drawn) beside
// its caption, and reports right clicks through RightClick instead of acting on them.
//
// A button with a ModalResult closes its dialog with that result after its click handlers ran,
// unless a handler changed the dialog's result (setResult(0) keeps the dialog open). `Cancel` and
// `Default` mark the buttons that Esc and Enter stand for: Esc that no component of the window
// took clicks the visible, enabled Cancel button of a dialog (a framed dialog with its own Esc
// handling keeps it). Outside dialogs Return and Enter press a focused button as Space does.

#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include "platform/os/TColor.h"

class TBitBtnNew : public QPushButton {
  Q_OBJECT

 public:
  enum class Kind { Custom, OK, Cancel, Help, Yes, No, Close, Abort, Retry, Ignore, All };
  enum class GlyphLayout { Left, Right, Top, Bottom };
  enum class ButtonStyle { AutoDetect, Win31, New };

  explicit TBitBtnNew(QWidget* parent = nullptr);
  TBitBtnNew(const QString& caption, QWidget* parent);

  // The stock kinds bring their picture, caption, modal result and default or cancel flag.
  // Reads as Custom once the button has a glyph of its own.
  Kind ButtonKind() const;
  void SetKind(Kind kind);

  const QPixmap& Glyph() const { return glyph_; }
  void SetGlyph(const QPixmap& glyph);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int n);  // 1..4; larger values are cut to 4, smaller ones ignored
  GlyphLayout Layout() const { return layout_; }
  void SetLayout(GlyphLayout layout);
  int Margin() const { return margin_; }
  void SetMargin(int margin);  // -1 centres glyph and caption; values below -1 are ignored
  int Spacing() const { return spacing_; }
  void SetSpacing(int spacing);
  ButtonStyle Style() const { return style_; }
  void SetStyle(ButtonStyle style);

  bool Down() const { return latchedDown_; }
  void SetDown(bool down);

  TColor DownColor() const { return downColor_; }
  void SetDownColor(TColor c);
  TColor OnMouseColor() const { return onMouseColor_; }
  void SetOnMouseColor(TColor c);
  TColor PressColor() const { return pressColor_; }
  void SetPressColor(TColor c);
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  TColor FrameColor() const { return frameColor_; }
  void SetFrameColor(TColor c);
  TColor LineColor() const { return lineColor_; }
  void SetLineColor(TColor c);

  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool cancel) { cancel_ = cancel; }
  bool Default() const { return isDefault(); }
  void SetDefault(bool d) { setDefault(d); }

  bool MouseInside() const { return hover_; }

  // Where glyph and caption go inside `client` (exposed for the layout rules' tests).
  struct Placement {
    QRect glyph;
    QRect text;
  };
  Placement CalcLayout(const QRect& client, bool pressed) const;

 signals:
  void RightClick();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Init();
  void OnClicked();
  void ApplyModalResult();
  QPixmap GlyphImage(int state) const;  // 0 up, 1 disabled, 2 pressed
  QSize GlyphSize() const;
  QSize TextSize(int width) const;

  QPixmap glyph_;
  bool ownGlyph_ = false;
  Kind kind_ = Kind::Custom;
  int numGlyphs_ = 1;
  GlyphLayout layout_ = GlyphLayout::Left;
  int margin_ = -1;
  int spacing_ = 4;
  ButtonStyle style_ = ButtonStyle::AutoDetect;
  bool latchedDown_ = false;
  bool hover_ = false;
  TColor downColor_{0xF0CAA6u};
  TColor onMouseColor_{0xC0C0C0u};
  TColor pressColor_{0xF0CAA6u};
  TColor color_ = clBtnFace;
  TColor frameColor_ = clBtnFace;
  TColor lineColor_ = clBtnFace;
  int modalResult_ = 0;
  bool cancel_ = false;
  bool pending_ = false;    // a click's modal result waits to be applied
  bool inRelease_ = false;
  int clickLoopLevel_ = 0;
  QPointer<QWidget> keyWindow_;  // the window whose Esc a Cancel button answers
};
