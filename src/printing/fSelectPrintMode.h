#pragma once
// The print-mode chooser: six print roads side by side (direct print, pictures, album, poster,
// calendar, e-mail), each with a check box, a label and a picture that all pick the same road.
// The editor shows it per use and reads ModeChosen and PrintModeCode afterwards.

#include <QCheckBox>
#include <QLabel>
#include <array>
#include <cstdint>

#include "platform/ui/DialogFrame.h"

class TBitBtnNew;
class TGradientPanel;
class TImagenew;

class TSelectPrintModeForm : public TFrameDialog {
  Q_OBJECT

 public:
  explicit TSelectPrintModeForm(QWidget* owner = nullptr);

  // Road codes.
  enum : uint8_t { kDirectPrint = 0, kPictures = 1, kAlbum = 2, kPoster = 3, kEmail = 4, kCalendar = 5 };

  bool ModeChosen = false;
  uint8_t PrintModeCode = 0;  // valid only with ModeChosen

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* HeadlineLabel = nullptr;
  QCheckBox* ImageENDruckCheckBox = nullptr;
  QCheckBox* NormalCheckBox = nullptr;
  QCheckBox* FotoalbumCheckBox = nullptr;
  QCheckBox* StarschnittCheckBox = nullptr;
  QCheckBox* EmailCheckBox = nullptr;
  QCheckBox* KalenderCheckBox = nullptr;
  TImagenew* ImageENDruckImage = nullptr;
  TImagenew* Normalmage = nullptr;
  TImagenew* FotoalbumImage = nullptr;
  TImagenew* StarschnittImage = nullptr;
  TImagenew* EmailImage = nullptr;
  TImagenew* KalenderImage = nullptr;
  QLabel* ImageENDruckLabel = nullptr;
  QLabel* NormalLabel = nullptr;
  QLabel* FotoalbumLabel = nullptr;
  QLabel* StarschnittLabel = nullptr;
  QLabel* EmailLabel = nullptr;
  QLabel* KalenderLabel = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;
  TBitBtnNew* HelpBitBtn = nullptr;

  void ImageENDruckCheckBoxClick() { ChooseRoad(kDirectPrint); }
  void NormalCheckBoxClick() { ChooseRoad(kPictures); }
  void FotoalbumCheckBoxClick() { ChooseRoad(kAlbum); }
  void StarschnittCheckBoxClick() { ChooseRoad(kPoster); }
  void EmailCheckBoxClick() { ChooseRoad(kEmail); }
  void KalenderCheckBoxClick() { ChooseRoad(kCalendar); }
  void HelpBitBtnClick();
  // A road whose module is not available: its box, picture and label are disabled and pick nothing.
  void SetRoadEnabled(uint8_t code, bool enabled);

 public slots:
  // The chooser has no OK: Enter picks nothing.
  void OkClick() override {}

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  struct Road {
    uint8_t code;
    QCheckBox* box;
    TImagenew* image;
    QLabel* label;
  };
  void ChooseRoad(uint8_t code);
  void FormShow();
  // The columns as wide as their widest caption needs (never narrower than designed); the form
  // and its bottom buttons follow.
  void LayoutRoads();

  std::array<Road, 6> roads_{};
};
