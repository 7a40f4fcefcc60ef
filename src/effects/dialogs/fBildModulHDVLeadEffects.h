#pragma once
// Painting effects (poster, oil painting, airbrush, copper engraving, edges) and a texture
// underlay on a working copy whose long edge is 1500 pixels. The form is made for one use: it
// starts without a chosen effect and with OK disabled, and rebuilds its texture gallery from the
// "textures" folder beside the program. On OK the result is scaled back to the picture's own
// size and handed to the editor, which takes the undo snapshot first.

#include "platform/ui/DialogFrame.h"

#include <QImage>
#include <QStringList>

class QGroupBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class QScrollArea;
class QSlider;
class TBitBtnNew;
class TGradientPanel;
class TLEADImage;
class TLeadEffectsEditor;

class THDVLeadEffectsForm : public TFrameDialog {
  Q_OBJECT

public:
  static constexpr int kWorkingLongEdge = 1500;

  // One row of the effect table: radio button, keyword, slider range and start.
  struct EffectRow {
    const char* button;
    const char* keyword;
    int minimum, maximum, start;
  };
  static const EffectRow kEffects[5];

  THDVLeadEffectsForm();

  void SetEditor(TLeadEffectsEditor* editor) { editor_ = editor; }
  // The editor's picture goes into LEADImage1 before the form is shown.
  void SetPicture(const QImage& picture);

  QString ProgramDir;  // the program's folder ending in "/"; the textures lie in "textures/" below it
  const QStringList& TextureList() const { return textures_; }
  QString Texture() const { return texture_; }
  QString Keyword() const { return keyword_; }
  int EffectValue() const { return value_; }
  QSize PictureSize() const { return {width_, height_}; }

  // --- Handlers ---
  void FormShow();
  void BuildTextureGallery();
  void EffectRadioClick(int row);  // 0..4 in the order of kEffects
  void ApplyLeadEffectPreview();
  void ValueTrackBarChange();
  void RadioButton3Click();
  void TextureClick(const QString& imageName);
  void BitBtn1Click();
  // True when the texture could be read and lies under the preview.
  bool ApplyTextureUnderlay(bool gallery);
  void OkClick() override;
  void CancelClick() override;

  TGradientPanel* JvGradient3 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QRadioButton* RadioButton4 = nullptr;
  QRadioButton* RadioButton5 = nullptr;
  QRadioButton* RadioButton6 = nullptr;
  QGroupBox* ValueGroupBox = nullptr;
  QSlider* ValueTrackBar = nullptr;
  QGroupBox* FillGroupBox = nullptr;
  QScrollArea* ScrollBox1 = nullptr;
  TBitBtnNew* BitBtn1 = nullptr;
  TLEADImage* LEADImage1 = nullptr;
  TLEADImage* LEADImage2 = nullptr;
  TLEADImage* LEADImage3 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

protected:
  void showEvent(QShowEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  QWidget* GalleryContent() const;
  void ClearGallery();

  TLeadEffectsEditor* editor_ = nullptr;
  QImage picture_;  // the editor's picture of this use
  QString keyword_;
  int value_ = 0;
  bool pending_ = false;
  int width_ = 0, height_ = 0;
  QString texture_;
  QStringList textures_;
};
