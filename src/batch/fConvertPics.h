#pragma once
// The conversion dialog: the picture list as a gallery with ticks, a target file type and an
// optional new long side. Converting fills the conversion folder with one file per picture (the
// ticked ones under their name with the new extension, the others under their working name),
// all holding the working copy's JPEG data; the editor then reopens that folder as its list, and
// the chosen type is written when the user saves.
//
// The editor creates it per use, puts the entry list ("thumbnail|display name|working name" per
// row) into EntryList, sets ConvertFolder and calls PrepareConversionDialog (or
// ShowConversionDialog, which also shows it) with its run values (the work folder of the working
// copies, ending in "/"); afterwards it reads ConversionDone.

#include <QStringList>

#include "app/ModuleDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TBitBtnNew;
class TGalleryGrid;
class TGradientPanel;

class TKonvertModulForm : public TModuleDialog {
  Q_OBJECT

 public:
  explicit TKonvertModulForm(QWidget* owner = nullptr);

  // ---- Set by the editor ----
  QStringList EntryList;
  QString ConvertFolder;  // the conversion folder, ends in "/"

  // ---- The launcher's values under the conversion's own names ----
  QString& WorkFolder = WorkDir;
  QString& TitleText = ProductTitle;
  bool& GradientOn = GradientDesign;
  TColor& GradientStart = StartColor;
  TColor& GradientEnd = EndColor;
  int& LanguageNumber = LanguageIndex;

  // ---- Results and choices ----
  QString TargetExt = QStringLiteral(".bmp");
  bool ConversionDone = false;

  // Clears ConversionDone, stores the values, sets the texts in the language 1..5 and fills the
  // gallery; ShowConversionDialog then shows the form modally and returns its modal result.
  void PrepareConversionDialog(const QString& workFolder, const QString& titleText, bool gradientOn,
                               TColor gradientStart, TColor gradientEnd, int languageNumber);
  int ShowConversionDialog(const QString& workFolder, const QString& titleText, bool gradientOn,
                           TColor gradientStart, TColor gradientEnd, int languageNumber);
  // Resizes the picture file to the long side (bicubic) and saves it over itself as JPEG with
  // quality factor 2 through a temporary file; false (the file unchanged) when that fails.
  bool ResizeToLongSide(const QString& file, int longSide);

  // ---- Handlers ----
  void ConvertBitBtnClick();
  void AbortBitBtnClick();
  void BitBtn1Click();
  void BitBtn2Click();
  void SizeChoiceClick();
  void OkClick() override { ConvertBitBtnClick(); }
  void CancelClick() override { AbortBitBtnClick(); }

  // ---- Components ----
  TGradientPanel* JvGradient1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* HeadlineLabel = nullptr;
  TGalleryGrid* GalleryNextGrid = nullptr;
  QGroupBox* PicSizeGroupBox = nullptr;
  QRadioButton *BMPRadioButton = nullptr, *GIFRadioButton = nullptr, *TIFRadioButton = nullptr,
               *JPGRadioButton = nullptr, *JPEGRadioButton = nullptr, *TIFFRadioButton = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton *OriginalRadioButton = nullptr, *AndereGroesseRadioButton = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Top1Label = nullptr;
  QLabel* Top2Label = nullptr;
  TBitBtnNew* BitBtn1 = nullptr;
  TBitBtnNew* BitBtn2 = nullptr;
  TBitBtnNew* ConvertBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FillGallery();
  void ApplyTexts();
};
