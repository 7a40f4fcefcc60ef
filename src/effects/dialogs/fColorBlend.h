#pragma once
// Light reflections: a light texture laid over the picture. The user picks one of 63 textures in
// the gallery, turns or mirrors it in twelve variants, chooses how it combines with the picture
// ("Modus 1" colour divide brightens into flares, "Modus 2" colour modulate tints) and the
// strength, and sees the result on a picture reduced to the preview's width. The confirmed
// combination is rendered again on the full picture (SaveBlendedPicture).
//
// The textures are the files "01.jpg" .. "63.jpg" of the folder "colorblend" beside the program;
// the texture in preparation is "colorblend.jpg" in the work folder; the picture comes and goes as
// "Assign.jpg" in the settings folder. A texture that cannot be read disables its thumbnail and
// is reported once; the last good texture stays, and OK stays disabled while none is loaded.
//
// By keys the gallery is one control: the arrows choose a texture, Space or Return takes it as a
// click does; a screen reader hears each texture's number.
//
// Lives for the run. OK closes with 1, Cancel with 3.

#include <QImage>
#include <QSet>

#include "effects/engines/ProEffectImage.h"
#include "platform/ui/DialogFrame.h"

class QComboBox;
class QLabel;
class TPictureGallery;
class QSlider;
class TGradientPanel;
class TImagenew;
class TLEADImage;

class TColorBlendForm : public TFrameDialog {
  Q_OBJECT

 public:
  static constexpr int kTextureCount = 63;
  static constexpr int kVariantCount = 12;

  TColorBlendForm();

  // Where the textures lie (ProgramDir + "colorblend/" from the start); the thumbnails are made
  // from its files.
  const QString& TextureFolder() const { return textureFolder_; }
  void SetTextureFolder(const QString& folder);
  // Where "colorblend.jpg" is prepared.
  QString WorkFolder;
  // The exchange file the picture comes in and the result goes out by (SettingsDir +
  // "Assign.jpg" unless the editor names another).
  QString ExchangePath;
  static QString TextureFile(const QString& folder, int number);

  int TextureNumber = 1;   // 1..63
  int TextureVariant = 0;  // 0..11

  // The picture from the exchange file; false when it cannot be read.
  bool LoadWorkPicture();
  // The chosen texture and variant against the current picture, blended and written to the
  // exchange file as BMP data; false (file untouched) when a step fails.
  bool SaveBlendedPicture();
  // Prepares texture `number` in `variant` at the picture's size and blends; false when the
  // texture cannot be read (the last good one stays).
  bool LoadTexture(int number, int variant);
  // The turn or mirror of a variant, applied to a picture.
  static void ApplyVariant(class LeadPicture& picture, int variant);
  // Frees the pictures (after the editor has taken the result).
  void ReleasePictures();

  bool TextureLoaded() const { return !texB_.isNull(); }
  LightBlendMode Mode() const;
  const QImage& WorkPicture() const { return texA_; }
  const QImage& PreparedTexture() const { return texB_; }
  const QImage& BlendedPicture() const { return comb_; }

  TGradientPanel* JvGradient3 = nullptr;
  QLabel* Label1 = nullptr;  // "Select Reflection"
  TPictureGallery* ScrollBox1 = nullptr;
  TImagenew* Image[kTextureCount + 1] = {};  // Image[1] .. Image[63]
  QLabel* Label2 = nullptr;  // "Reflection Preview"
  TLEADImage* LEADImage1 = nullptr;
  QLabel* Label3 = nullptr;  // "Original"
  TImagenew* TexAImg = nullptr;
  TImagenew* TexBImg = nullptr;
  QLabel* Label4 = nullptr;  // "Preview"
  TImagenew* CombImg = nullptr;
  QLabel* Label5 = nullptr;  // "Strength"
  QSlider* MasterAlphaBar = nullptr;
  TBitBtnNew* RotBitBtn = nullptr;
  TBitBtnNew* BitBtn2 = nullptr;  // "Modus 1"
  TBitBtnNew* BitBtn1 = nullptr;  // "Modus 2"
  QComboBox* BlendBox = nullptr;
  TBitBtnNew* BFinish = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

  // Handlers.
  void ImageClick(int number);
  void RotBitBtnClick();
  void BitBtn2Click();
  void BitBtn1Click();
  void MasterAlphaBarChange();
  void OkClick() override;      // result 1 while a texture is loaded
  void CancelClick() override;  // result 3

 protected:
  void showEvent(QShowEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  void BuildComponents();
  void LoadThumbnails();
  void ShowRotationCaption();
  void ShowPicture(TImagenew* control, const QImage& picture);

  QString textureFolder_;
  QImage texA_, texB_, comb_;
  QSet<int> reported_;
};

TColorBlendForm* ColorBlendForm();
