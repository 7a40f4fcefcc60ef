#pragma once
// The print studio: picture lists (any size, DIN A5, thumbnail sheets, photo cards), photo
// albums, and e-mail of the list's pictures. The launcher creates it per use, puts the picture
// lines into EntryList (and the working names into EntryWorkingNames) and calls ShowPrintModule.
// Print runs fill one of the picture-list templates and hand the report to the chosen output;
// the e-mail run prepares resized copies and the mail record, which the launcher sends after the
// dialog has closed.

#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/os/MailClient.h"
#include "printing/PrintModul.h"
#include "printing/PrintModuleDialog.h"

class TBitBtnNew;
class TFontComboBox;
class TGalleryGrid;
class TGradientPanel;
class TPictureListTemplate;

class TPrintModulForm : public TPrintModuleDialog {
  Q_OBJECT

 public:
  explicit TPrintModulForm(QWidget* owner = nullptr);
  ~TPrintModulForm() override;

  // ---- State ----
  uint8_t ModuleMode = 0;
  uint8_t PrintKind = 0;
  int PictureSize = 495;
  int CardWidth = 340;
  bool FitToPage = false;
  int MailLongSide = 400;
  bool WithTexts = false;
  bool PrintFileNames = true;
  bool PrintFooter = true;
  bool PrintTexts = true;
  bool ShadowFrame = false;
  QString TitleFontName = QStringLiteral("Arial Black");
  int TitleFontSize = 14;
  QString TitleFontColor = QStringLiteral("000000");
  QString TextFontName = QStringLiteral("Arial Black");
  int TextFontSize = 12;
  QString TextFontColor = QStringLiteral("000000");
  QString BackgroundPicture;
  bool MailPrepared = false;
  // Settings, album texts and the mail copies live in SettingsDir.

  // The prepared mail.
  TMailRecord AFQuickMail2;
  QStringList MailAttachments;
  QStringList MailText;

  // ---- Components ----
  TGradientPanel* JvGradient1 = nullptr;
  QLabel* HeadlineLabel = nullptr;
  TGalleryGrid* GalleryNextGrid = nullptr;
  TBitBtnNew* BitBtn1 = nullptr;
  TBitBtnNew* BitBtn2 = nullptr;
  TBitBtnNew* UpGalleryBitBtn = nullptr;
  TBitBtnNew* DownGalleryBitBtn = nullptr;

  QWidget* PrintPanel = nullptr;
  QGroupBox* KindGroupBox = nullptr;
  QRadioButton* AlleRadioButton = nullptr;
  QRadioButton* ThumbRadioButton = nullptr;
  QRadioButton* FotocardsRadioButton = nullptr;
  QGroupBox* FormatAnpassungGroupBox_METRIC = nullptr;
  QRadioButton* RadioButton9_13 = nullptr;
  QRadioButton* RadioButton10_15 = nullptr;
  QRadioButton* RadioButton13_18 = nullptr;
  QRadioButton* DINA4RadioButton = nullptr;
  QRadioButton* DINA5RadioButton = nullptr;
  QRadioButton* RadioButton_Frei = nullptr;
  QGroupBox* FormatAnpassungGroupBox_INCH = nullptr;
  QRadioButton* RadioButton2_3 = nullptr;
  QRadioButton* RadioButton4_6 = nullptr;
  QRadioButton* RadioButton5_7 = nullptr;
  QRadioButton* RadioButtonLetter = nullptr;
  QRadioButton* RadioButtonOtherSize = nullptr;
  QGroupBox* IndividualGroupBox_METRIC = nullptr;
  QLineEdit* EditIndivdual_METRIC = nullptr;
  QGroupBox* IndividualGroupBox_INCH = nullptr;
  QLineEdit* EditIndivdual_INCH = nullptr;
  QGroupBox* FotocardsGroupBox_METRIC = nullptr;
  QRadioButton* RadioButtonMETRIC1 = nullptr;
  QRadioButton* RadioButtonMETRIC2 = nullptr;
  QRadioButton* RadioButtonMETRIC3 = nullptr;
  QGroupBox* FotocardsGroupBox_INCH = nullptr;
  QRadioButton* RadioButtonINCH1 = nullptr;
  QRadioButton* RadioButtonINCH2 = nullptr;
  QRadioButton* RadioButtonINCH3 = nullptr;
  QGroupBox* CenterGroupBox = nullptr;
  QCheckBox* CenterCheckBox = nullptr;
  QGroupBox* TextGroupBox = nullptr;
  QCheckBox* TextCheckBox = nullptr;
  QCheckBox* DateiNameCheckBox = nullptr;
  QCheckBox* FusszeileCheckBox = nullptr;
  TBitBtnNew* TextBitBtn = nullptr;

  QWidget* PhotoalbumPanel = nullptr;
  QGroupBox* TitleGroupBox = nullptr;
  QLineEdit* TitleEdit = nullptr;
  TFontComboBox* NxFontComboBox2 = nullptr;
  QSlider* FontSizeTrackBar2 = nullptr;
  QLineEdit* Edit2 = nullptr;
  TBitBtnNew* BitBtn3 = nullptr;
  QLabel* ColorPanel2 = nullptr;
  QGroupBox* AlbumTextGroupBox = nullptr;
  TFontComboBox* NxFontComboBox1 = nullptr;
  QSlider* FontSizeTrackBar1 = nullptr;
  QLineEdit* Edit3 = nullptr;
  TBitBtnNew* BitBtn4 = nullptr;
  QLabel* ColorPanel1 = nullptr;
  QGroupBox* BackgroundGroupBox = nullptr;
  TBitBtnNew* BitBtn5 = nullptr;
  TBitBtnNew* BitBtn6 = nullptr;
  QLabel* LabelBKG = nullptr;
  QGroupBox* TextPhotoalbumGroupBox = nullptr;
  QCheckBox* ShadowCheckBox = nullptr;
  QCheckBox* TextPhotoAlbumCheckBox = nullptr;
  QCheckBox* FusszeilePhotoalbumCheckBox = nullptr;
  TBitBtnNew* TextPhotoalbumBitBtn = nullptr;

  QWidget* EmailPanel = nullptr;
  QGroupBox* EmailGroupBox = nullptr;
  QLabel* EmailLabel = nullptr;
  QLineEdit* EmailEdit = nullptr;
  QGroupBox* MailSizeGroupBox = nullptr;
  QRadioButton* BigRadioButton = nullptr;
  QRadioButton* MiddleRadioButton = nullptr;
  QRadioButton* SmallRadioButton = nullptr;
  QRadioButton* OriginalRadioButton = nullptr;

  QProgressBar* ProgressBar1 = nullptr;
  QLabel* ProgressLabel = nullptr;
  TBitBtnNew* PrintBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;
  TBitBtnNew* HelpBitBtn = nullptr;
  QTimer* ProgressTimer = nullptr;

  // ---- Entry ----
  // Sets the module up for the mode and shows it modally; returns when it closes.
  int ShowPrintModule(uint8_t mode, bool withTexts, const QString& workDir, const QString& productTitle,
                      bool gradientDesign, TColor startColor, TColor endColor, int languageIndex);
  // The set-up part of ShowPrintModule (without showing), and the filling of the grid.
  void SetUpModule(uint8_t mode, bool withTexts, const QString& workDir, const QString& productTitle,
                   bool gradientDesign, TColor startColor, TColor endColor, int languageIndex);
  void FillGallery();
  void PrepareQuickMail(bool showDialog);
  // The message about a hand-off to the mail client that failed: the mail's error text, why, and
  // the folder where the prepared pictures are.
  QString MailFailureText(const MailResult& result) const;

  // ---- Handlers ----
  void PrintBitBtnClick() { RunPrintJob(); }
  void AbortBitBtnClick() { done(3); }
  void BitBtn1Click();
  void BitBtn2Click();
  void UpGalleryBitBtnClick();
  void DownGalleryBitBtnClick();
  void AlleRadioButtonClick();
  void ThumbRadioButtonClick();
  void FotocardsRadioButtonClick();
  void RadioButton_FreiClick();
  void RadioButtonOtherSizeClick();
  void EditIndivdual_METRICChange();
  void EditIndivdual_INCHChange();
  void TextBitBtnClick();
  void GalleryNextGridAfterEdit(int row, const QString& text);
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn5Click();
  void BitBtn6Click();
  void Edit2Change();
  void Edit3Change();
  void ProgressTimerTimer();
  void HelpBitBtnClick();

  void ShowOptionGroups(const QString& kind);
  void RunPrintJob();
  void ResetPrintProgress();
  void LoadPrintModuleSettings();
  void SavePrintModuleSettings();
  QString AlbumTextsPath() const;
  QString MailDir() const;

  // The colour dialog; tests answer it.
  std::function<bool(QColor& colour)> ChooseColour;
  // The background picture chooser; tests answer it.
  std::function<QString(const QString& startFolder)> ChooseBackground;

 public slots:
  void OkClick() override;
  void CancelClick() override { AbortBitBtnClick(); }

 protected:
  void showEvent(QShowEvent* e) override;
  void FormClose() override;

 private:
  void FormShow();
  void FormActivate();
  // "All pictures" with the first size of the current unit checked: the option groups and the
  // size follow InchMode.
  void LayOutSizeOptions();
  void CheckedSizeButtonClick();
  void CheckedCardButtonClick();
  void SetSize(int kind, int size, bool fit, QWidget* sizeBox = nullptr);
  void SetCard(int width, int height);
  void HideSizeBoxes();
  void MoveRow(int delta);
  void ApplyColour(QLabel* panel, TColor colour);
  // The colour dialog for a font colour held as six hexadecimal digits; on OK its panel shows it.
  void PickFontColour(QString& hexColour, QLabel* panel);
  void BuildMailAttachments(const QStringList& displayNames, const QStringList& workingNames);
  TMailTexts MailTexts() const;
  bool Inch() const { return InchMode == 1; }
  void ReadAlbumSettings();
  TAlbumSettings CurrentAlbumSettings() const;

  bool activatedOnce_ = false;
  bool laidOutInch_ = false;  // the unit the size options were laid out for
};
