#pragma once
// The text tool: the user writes one or more lines onto the current picture, with a font, size,
// colour, rotation, alignment and one of twelve text effects, sees the result at once on a copy of
// the picture and places it by dragging with the mouse. Every preview starts again from the
// untouched picture (TextRenderer). Typing draws the text again only after a pause of a second.
//
// The editor copies its picture into ViewLEADImage and shows the form modally. Closing with 1
// means the text is applied: ViewLEADImage holds the picture with the text, which the editor's
// command makes the picture under one undo step; 2 means nothing was applied. The last settings
// are kept in "text.ini" in the settings folder (written on every close); the text itself starts
// afresh each time.

#include <QString>

#include "platform/imaging/LeadPicture.h"
#include "platform/os/TColor.h"
#include "platform/ui/ColorControls.h"
#include "platform/ui/DialogFrame.h"
#include "tools/compose/TextRenderer.h"
#include "tools/compose/TextToolRules.h"

class QColorDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class QTimer;
class TFontComboBox;
class TGradientPanel;
class TLEADImage;

class TTextForm : public TFrameDialog, public ScreenColorPicking {
  Q_OBJECT

 public:
  TTextForm();

  TGradientPanel* JvGradient1 = nullptr;
  QWidget* DrawVerlassenImage = nullptr;
  TLEADImage* ViewLEADImage = nullptr;
  QLabel* Label1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;  // font
  TFontComboBox* NxFontComboBox1 = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* ComboBox2 = nullptr;  // alignment
  QLabel* Label2 = nullptr;
  QSlider* FontSizeTrackBar = nullptr;
  QLineEdit* Edit2 = nullptr;
  TBitBtnNew* BitBtn2 = nullptr;   // font colour
  TBitBtnNew* BitBtn22 = nullptr;  // pick the font colour from the picture
  QLabel* ColorPanel = nullptr;
  QGroupBox* GroupBox2 = nullptr;  // rotation
  QSlider* RotTrackBar = nullptr;
  QLineEdit* Edit3 = nullptr;
  QGroupBox* GroupBox3 = nullptr;  // effect
  QComboBox* ComboBox1 = nullptr;  // effect list
  TBitBtnNew* BitBtn3 = nullptr;   // light colour
  TBitBtnNew* BitBtn4 = nullptr;   // shadow colour
  QLabel* SchattenabstandLabel = nullptr;
  QSlider* ShadowTrackBar = nullptr;
  QLineEdit* Edit4 = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;
  QColorDialog* ColorDialog1 = nullptr;  // font
  QColorDialog* ColorDialog2 = nullptr;  // light
  QColorDialog* ColorDialog3 = nullptr;  // shadow
  QTimer* TextTimer = nullptr;

  // Read by tests.
  bool Changed() const { return changed_; }
  bool Dragging() const { return dragging_; }
  TColor FontColor() const { return fontColor_; }
  int RenderCount() const { return renderCount_; }
  // The clock of the pause after typing.
  void SetTypingClock(TypingPause::Clock clock) { pause_.SetClock(std::move(clock)); }

  void OkClick() override;      // SaveBitBtn
  void CancelClick() override;  // AbortBitBtn, Esc from every control
  void done(int result) override;

  // Draws the text on a fresh copy of the picture; true when the view shows the text as set.
  bool RenderTextPreview();

  void ComboBox1Change();
  void ComboBox2Change();
  void NxFontComboBox1Change();
  void FontSizeTrackBarChange();
  void RotTrackBarChange();
  void ShadowTrackBarChange();
  void Edit2Change();
  void Edit3Change();
  void Edit4Change();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn22Click();
  void hkColorPicker1Timer();
  void ViewLEADImageMouseDown(Qt::MouseButton button, int x, int y);
  void ViewLEADImageMouseMove(int x, int y);
  void ViewLEADImageMouseUp(Qt::MouseButton button, int x, int y);
  void ViewLEADImageClick();
  void DrawVerlassenImageMouseMove();
  void Memo1Change();
  void Memo1KeyUp();
  void TextTimerTimer();

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void FormShow();
  // The closing work; answers the result the form closes with.
  int FormClose(int result);
  // The picture with the text as it stands; false when the text could not be drawn.
  bool FinishPicture();
  void ShowFontColor(TColor color);
  // The light or shadow colour from its dialog.
  void TakeEdgeColor(QColorDialog* dialog, TColor LeadTextProperties::*color);
  void EndPicking();
  // A number field beside a track bar: an integer moves the bar (which clamps it), other text
  // puts the pair back to the default.
  void EditToTrackBar(QLineEdit* edit, QSlider* bar, int fallback);
  void WriteTrackBarToEdit(QSlider* bar, QLineEdit* edit);
  void ShowShadowDistance(bool on);
  QSize ShownPictureSize() const;
  TextToolSettings CurrentSettings() const;
  QString SettingsFile() const;

  TextRenderer renderer_;
  TypingPause pause_;
  TColor fontColor_;
  bool suppress_ = false;
  bool changed_ = false;
  bool dragging_ = false;
  bool closing_ = false;
  bool failureReported_ = false;
  QLineEdit* typingIn_ = nullptr;  // the number field whose change moves its bar right now
  int renderCount_ = 0;
};

TTextForm* TextForm();
