#pragma once
// The manual effects: brightness, contrast and colour sliders, a list of 21 slider effects with
// one strength bar, and the confirmation of the automatic enhancement. Exactly one of the three
// panels is visible per use; below them the engine's input ("Original") stands beside its
// current result (the preview).
//
// The dialog owns the draw engine it drives and feeds it the strength, the hidden extra value and
// the centre as arguments. It never touches the editor's picture itself: on OK it asks the editor
// to take the engine's working bitmap back under one undo step (TjanEffectsEditor).
//
// A slider computes when its change arrives while the mouse does not hold it (a release, a click
// on the track, a key step); during a drag it only marks the adjustment as pending. The strength
// bar computes the chosen effect once per finished gesture in the same way, its keys once per
// step. A strength typed into the field computes once the typing pauses, or at Enter in the field,
// and OK computes one still pending first: what the field shows is what OK applies. Every
// computation starts again from the engine's input.

#include "effects/engines/JanDrawImage.h"
#include "platform/ui/DialogFrame.h"

#include <QImage>

class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;
class QSlider;
class QTimer;
class TImagenew;

// What the dialog asks of the editor it works for.
class TjanEffectsEditor {
public:
  virtual ~TjanEffectsEditor() = default;
  // The engine's working bitmap into the view under one undo step; the second scales the result
  // of the reduced copy back to the picture's own size.
  virtual bool TakeBackEffectResult() = 0;
  virtual bool TakeBackEffectResultScaled() = 0;
  // The effect row last chosen (0..20), kept by the editor across showings.
  virtual int JanEffectIndex() const = 0;
  virtual void SetJanEffectIndex(int row) = 0;
  // Set by Cancel; the batch routes stop before their loop when it is set.
  virtual void SetEffectAborted(bool aborted) = 0;
};

class TBildModulJanEffects : public TFrameDialog {
  Q_OBJECT

public:
  enum class Panel { Helligkeit, Effect, Automatic };

  static constexpr int kListRows = 21;
  static constexpr int kNeutralColour = 250;  // the colour slider's neutral position
  static constexpr int kAutoEnhanceColour = 350;
  // How long the typing in the strength field rests before the typed strength is computed.
  static constexpr int kTypingPauseMs = 600;

  // The dialog works out its scale from "scale.ini" by the editor's rule: the editor makes it
  // inside its own construction, before the frame knows the editor's scale.
  explicit TBildModulJanEffects(QWidget* parent = nullptr);

  // The editor the take-backs and the chosen row go to (none: nothing is committed).
  void SetEditor(TjanEffectsEditor* editor) { editor_ = editor; }
  TjanDrawImage& DrawEngine() { return engine_; }

  // The effect number of a list row; a row outside 0..20 gives effect 0.
  static int EffectNumberOfListItem(int row);
  // A list row's text in the current language.
  static QString ListItemText(int row);

  // --- Entries of the editor's commands -----------------------------------------------------
  // Centre to the middle of the dialog, then the brightness panel (true) or the effect panel.
  void PrepareEffectsDialog(bool showAdjustments);
  // As PrepareEffectsDialog, then shown modally; OK commits through the editor.
  void ShowEffectsDialog(bool showAdjustments);
  // The automatic panel shown without modality, then the enhancement computed.
  void ShowAutoEnhanceDialog();
  // Batch routes: enhance and commit; the values of the sliders committed; preset values
  // computed into the working bitmap without committing.
  void RunAutoEnhance();
  void RunCurrentAdjustments();
  void RunPresetAdjustments(int brightness, int colour, int contrast);
  // Another picture or command takes over while the automatic enhancement is open: it closes as
  // Cancel, so its result can never reach another picture.
  void CloseAsCancel();

  // --- Operations of the dialog ---------------------------------------------------------------
  void ApplyAutoEnhance();
  void CommitAutoEnhance();
  void CommitCurrentAdjustments();
  void SetAdjustments(int brightness, int colour, int contrast);
  void ApplyAdjustmentSliders();
  void ZuruecksetzenButtonClick();
  void ListBox1Click();
  void SetEffectSliderRange(int maximum, int minimum, int start);
  void EBarChange();
  void Edit1Change();
  // The strength typed into the field, computed (the typing has paused, Enter was pressed in the
  // field, or OK comes before the pause).
  void ApplyTypedStrength();
  bool TypedStrengthPending() const;
  void FormActivate();
  Panel VisiblePanel() const { return panel_; }

  // OK (SaveBitBtn, Enter while OK is enabled) and Cancel (AbortBitBtn, Esc).
  void OkClick() override;
  void CancelClick() override;

  TGradientPanel* JvGradient1 = nullptr;
  QWidget* HelligkeitPanel = nullptr;
  QWidget* EffectPanel = nullptr;
  QWidget* AutomaticPanel = nullptr;
  QLabel* Label8 = nullptr;
  QSlider* HelligkeitTrackBar = nullptr;
  QSlider* KontrastTrackBar = nullptr;
  QSlider* FarbeTrackBar = nullptr;
  QLabel* HelligkeitLabel = nullptr;
  QLabel* KontrastLabel = nullptr;
  QLabel* FarbeLabel = nullptr;
  QLabel* Label3 = nullptr;  // "-", "0", "+" under the sliders
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  TBitBtnNew* ZuruecksetzenButton = nullptr;
  QLabel* Label9 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label1 = nullptr;
  QScrollBar* EBar = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QScrollBar* cxbar = nullptr;
  QScrollBar* cybar = nullptr;
  QScrollBar* extrabar = nullptr;
  QLabel* Label16 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QWidget* ColorPanel = nullptr;
  TImagenew* OriginalImage = nullptr;
  QWidget* Panel2 = nullptr;
  TImagenew* PreImage = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  void ShowOnlyPanel(Panel panel);
  void FormShow();
  void FillList();
  void SliderChange(QSlider* slider);
  void SetSliders(int brightness, int colour, int contrast);
  void ReadSlidersIntoLabels();
  void ShowImages();
  void ShowPreview(const QImage& picture);
  void RunChosenEffect();
  void SetBarQuietly(QScrollBar* bar, int value);

  TjanDrawImage engine_;
  TjanEffectsEditor* editor_ = nullptr;
  QTimer* typingPause_ = nullptr;  // runs from a typed strength until it is computed
  Panel panel_ = Panel::Effect;
  int brightness_ = 0, colour_ = kNeutralColour, contrast_ = 0;
  bool adjustmentPending_ = false;
  bool effectArmed_ = false;
  bool firstActivation_ = false;  // the work of the first activation after a showing is due
  bool effectRequestRefused_ = false;  // an effect was asked for while the engine was busy
  bool okAfterRun_ = false;            // OK was pressed while the engine was busy
};

// The long-lived instance that is never shown; its list gives the editor's effect menu.
TBildModulJanEffects* BildModulJanEffects();
