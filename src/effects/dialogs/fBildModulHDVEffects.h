#pragma once
// The one-click photographic effects. Eight buttons each apply one effect to the preview, once per
// click, so repeated clicks strengthen it. Every click is appended to the effect list, which can
// be saved as "effectlist.ini" in the settings folder, replayed on the unchanged picture, edited
// (Delete removes the selected line) and deleted.
//
// A line of the list is the button's caption in the language of the click, 82 spaces, "|" and the
// effect code; only the code counts when the list is replayed, so a list saved in one language
// replays in any other.
//
// Lives for the run. The editor hands the picture over with SetSourcePicture before showing it
// modally; on result 1 ResultPicture is the effected picture. OK closes with 1, Cancel with 2.

#include <QImage>
#include <QStringList>

#include "effects/engines/ProEffectImage.h"
#include "platform/ui/DialogFrame.h"

class QLabel;
class QListWidget;
class TGradientPanel;
class TImagenew;

class TBildModulHDVEffects : public TFrameDialog {
  Q_OBJECT

 public:
  TBildModulHDVEffects();

  // The picture the next showing starts from (the editor's engine input).
  void SetSourcePicture(const QImage& picture) { source_ = picture; }
  // The preview's picture at full size.
  const QImage& ResultPicture() const { return Effects.Picture(); }
  // Frees the pictures once the editor has taken the result.
  void ReleasePictures();
  // The effect list file in the settings folder.
  static QString EffectListPath();
  // The line the list gets for a click: caption, 82 spaces, "|", code.
  static QString EffectListLine(const QString& caption, const QString& code);
  // The code of a list line: its second "|"-separated field, trimmed; empty without "|".
  static QString EffectCodeOfLine(const QString& line);

  TGradientPanel* JvGradient1 = nullptr;
  QWidget* EffektsPanel = nullptr;
  QLabel* Label1 = nullptr;  // panel title
  QLabel* Label2 = nullptr;  // "press a button several times"
  TBitBtnNew* BitBtn1 = nullptr;
  TBitBtnNew* BitBtn2 = nullptr;
  TBitBtnNew* BitBtn3 = nullptr;
  TBitBtnNew* BitBtn4 = nullptr;
  TBitBtnNew* BitBtn5 = nullptr;
  TBitBtnNew* BitBtn6 = nullptr;
  TBitBtnNew* BitBtn7 = nullptr;
  TBitBtnNew* BitBtn8 = nullptr;
  TBitBtnNew* ZuruecksetzenButton = nullptr;
  QListWidget* ListBox1 = nullptr;
  TBitBtnNew* SaveEffectListBitBtn = nullptr;
  TBitBtnNew* DoEffectListBitBtn = nullptr;
  TBitBtnNew* DeleteEffectListBitBtn = nullptr;
  QWidget* ColorPanel = nullptr;
  QLabel* Label6 = nullptr;
  TImagenew* OriginalImage = nullptr;
  QWidget* Panel2 = nullptr;
  QLabel* Label7 = nullptr;
  TImagenew* ProEffectImage = nullptr;  // shows Effects
  TBitBtnNew* SaveBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

  // The preview's picture and its effects.
  TProEffectImage Effects;

  // Applies the effect of a code ("HB", "NB", "SO", "FF1", "FF2", "RL", "GL", "BL") to the
  // preview; false (nothing done) for any other code.
  bool ApplyEffectCode(const QString& code);

  // Handlers.
  void EffectButtonClick(TBitBtnNew* button, const QString& code);
  void ZuruecksetzenButtonClick();
  void DoEffectListBitBtnClick();
  void SaveEffectListBitBtnClick();
  void DeleteEffectListBitBtnClick();
  void OkClick() override;      // result 1, only while OK is enabled
  void CancelClick() override;  // result 2

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void BuildComponents();
  void UpdateEffectListButtons();
  void ShowPreview();
  QStringList ListLines() const;

  QImage source_;
  QImage original_;
  // The 32-bit copy the previews are reduced from (kept while the dialog runs).
  QImage previewWide_;
  qint64 previewWideKey_ = 0;  // the cache key of the picture previewWide_ holds
};

TBildModulHDVEffects* BildModulHDVEffects();
