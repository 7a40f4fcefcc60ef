/*
 * Runs one print-module session in one of three modes: picture list (0), photo album (1) or e-mail
 * (any other value). SetUpModule picks the panel, restores printmodul.ini and photoalbum.ini from
 * SettingsDir and fills the gallery from EntryList; ShowPrintModule then runs it modally. The
 * option buttons write PrintKind, PictureSize, FitToPage and CardWidth. RunPrintJob reads these to
 * pick a report template and fill its inputs, or in mail mode builds scaled attachments and
 * closes. Progress comes from printprogress.ini in WorkDir. Settings are saved when mail is
 * prepared and on FormClose.
 */
#include "printing/fPrintModul.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLocale>

#include "platform/imaging/ImageCodecs.h"
#include "platform/os/HDV_Check.h"
#include "platform/os/HDV_Colors.h"
#include "platform/os/HDV_Execute.h"
#include "platform/os/HDV_Folder.h"
#include "platform/os/TextFiles.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/FontComboBox.h"
#include "platform/ui/GalleryGrid.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "printing/PrintHelp.h"
#include "printing/fQRBildMFormA4.h"
#include "printing/fQRBildMFormA5.h"
#include "printing/fQRBildMFormCard9x13.h"
#include "printing/fQRBildMFormLetterUS.h"
#include "printing/fQRBildMFormThumbnails.h"
#include "printing/fQRBildMFormThumbnailsLetterUS.h"

namespace {

// This string is passed both to the base dialog and to LanguageDispatcher::Apply.
const char* const kTable = "fPrintModul";
constexpr int kFormWidth = 980;
constexpr int kFormHeight = 640;
// The panel spans x 560..972, leaving 8 pixels to the form's 980-pixel width; the gallery ends at
// 548, 12 pixels before it.
constexpr int kPanelLeft = 560;
constexpr int kPanelTop = 56;
constexpr int kPanelWidth = 412;
constexpr int kPanelHeight = 500;

// All three option panels are made with this same rectangle and stacked; SetUpModule shows only
// the one for the mode.
QWidget* MakePanel(QWidget* parent, const char* name) {
  auto* p = NewComponent<QWidget>(parent, name, kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);
  p->setAttribute(Qt::WA_StyledBackground, false);
  return p;
}

}  // namespace

TPrintModulForm::TPrintModulForm(QWidget* owner) : TPrintModuleDialog(QString::fromLatin1(kTable), owner) {
  setObjectName(QStringLiteral("PrintModulForm"));
  resize(kFormWidth, kFormHeight);
  // The colour and background pickers are held as function members; PickFontColour and
  // BitBtn5Click call through them, and here they open Qt's standard dialogs.
  ChooseColour = [this](QColor& colour) {
    const QColor c = QColorDialog::getColor(colour, this);
    // An invalid colour means the dialog was cancelled: the caller's colour stays as it was and
    // false is returned.
    if (!c.isValid()) return false;
    colour = c;
    return true;
  };
  ChooseBackground = [this](const QString& folder) {
    // Cancelling returns an empty string, which BitBtn5Click treats as no change.
    return QFileDialog::getOpenFileName(this, QString(), folder, QStringLiteral("*.bmp *.jpg *.jpeg"));
  };

  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, kFormWidth, kFormHeight);
  AddFrameGradient(JvGradient1);
  HeadlineLabel = NewComponent<QLabel>(this, "HeadlineLabel", 12, 10, 540, 32);
  SetHeadlineFont(HeadlineLabel);

  GalleryNextGrid = NewComponent<TGalleryGrid>(this, "GalleryNextGrid", 12, kPanelTop, 536, 452);
  GalleryNextGrid->SetTextLimit(90);
  BitBtn1 = NewComponent<TBitBtnNew>(this, "BitBtn1", 12, 516, 130, 30);
  BitBtn2 = NewComponent<TBitBtnNew>(this, "BitBtn2", 148, 516, 130, 30);
  UpGalleryBitBtn = NewComponent<TBitBtnNew>(this, "UpGalleryBitBtn", 418, 516, 62, 30);
  DownGalleryBitBtn = NewComponent<TBitBtnNew>(this, "DownGalleryBitBtn", 486, 516, 62, 30);

  // ---- Picture list panel ----
  PrintPanel = MakePanel(this, "PrintPanel");
  KindGroupBox = NewComponent<QGroupBox>(PrintPanel, "KindGroupBox", 0, 0, 200, 110);
  AlleRadioButton = NewComponent<QRadioButton>(KindGroupBox, "AlleRadioButton", 10, 22, 186, 24);
  ThumbRadioButton = NewComponent<QRadioButton>(KindGroupBox, "ThumbRadioButton", 10, 50, 186, 24);
  FotocardsRadioButton = NewComponent<QRadioButton>(KindGroupBox, "FotocardsRadioButton", 10, 78, 186, 24);
  // The metric and inch format boxes share the same spot; ShowOptionGroups shows only the one for
  // the current unit.
  FormatAnpassungGroupBox_METRIC =
      NewComponent<QGroupBox>(PrintPanel, "FormatAnpassungGroupBox_METRIC", 210, 0, 200, 196);
  RadioButton9_13 = NewComponent<QRadioButton>(FormatAnpassungGroupBox_METRIC, "RadioButton9_13", 10, 22, 186, 24);
  RadioButton10_15 = NewComponent<QRadioButton>(FormatAnpassungGroupBox_METRIC, "RadioButton10_15", 10, 50, 186, 24);
  RadioButton13_18 = NewComponent<QRadioButton>(FormatAnpassungGroupBox_METRIC, "RadioButton13_18", 10, 78, 186, 24);
  DINA4RadioButton = NewComponent<QRadioButton>(FormatAnpassungGroupBox_METRIC, "DINA4RadioButton", 10, 106, 186, 24);
  DINA5RadioButton = NewComponent<QRadioButton>(FormatAnpassungGroupBox_METRIC, "DINA5RadioButton", 10, 134, 186, 24);
  RadioButton_Frei = NewComponent<QRadioButton>(FormatAnpassungGroupBox_METRIC, "RadioButton_Frei", 10, 162, 186, 24);
  FormatAnpassungGroupBox_INCH = NewComponent<QGroupBox>(PrintPanel, "FormatAnpassungGroupBox_INCH", 210, 0, 200, 168);
  RadioButton2_3 = NewComponent<QRadioButton>(FormatAnpassungGroupBox_INCH, "RadioButton2_3", 10, 22, 186, 24);
  RadioButton4_6 = NewComponent<QRadioButton>(FormatAnpassungGroupBox_INCH, "RadioButton4_6", 10, 50, 186, 24);
  RadioButton5_7 = NewComponent<QRadioButton>(FormatAnpassungGroupBox_INCH, "RadioButton5_7", 10, 78, 186, 24);
  RadioButtonLetter = NewComponent<QRadioButton>(FormatAnpassungGroupBox_INCH, "RadioButtonLetter", 10, 106, 186, 24);
  RadioButtonOtherSize =
      NewComponent<QRadioButton>(FormatAnpassungGroupBox_INCH, "RadioButtonOtherSize", 10, 134, 186, 24);
  // The custom-size boxes are placed again under their format box by FormShow.
  IndividualGroupBox_METRIC = NewComponent<QGroupBox>(PrintPanel, "IndividualGroupBox_METRIC", 210, 200, 200, 56);
  EditIndivdual_METRIC = NewComponent<QLineEdit>(IndividualGroupBox_METRIC, "EditIndivdual_METRIC", 10, 22, 80, 24);
  IndividualGroupBox_INCH = NewComponent<QGroupBox>(PrintPanel, "IndividualGroupBox_INCH", 210, 172, 200, 56);
  EditIndivdual_INCH = NewComponent<QLineEdit>(IndividualGroupBox_INCH, "EditIndivdual_INCH", 10, 22, 80, 24);
  // Both card boxes also sit where the format boxes sit; only one of the four is visible at a
  // time.
  FotocardsGroupBox_METRIC = NewComponent<QGroupBox>(PrintPanel, "FotocardsGroupBox_METRIC", 210, 0, 200, 110);
  RadioButtonMETRIC1 = NewComponent<QRadioButton>(FotocardsGroupBox_METRIC, "RadioButtonMETRIC1", 10, 22, 186, 24);
  RadioButtonMETRIC2 = NewComponent<QRadioButton>(FotocardsGroupBox_METRIC, "RadioButtonMETRIC2", 10, 50, 186, 24);
  RadioButtonMETRIC3 = NewComponent<QRadioButton>(FotocardsGroupBox_METRIC, "RadioButtonMETRIC3", 10, 78, 186, 24);
  FotocardsGroupBox_INCH = NewComponent<QGroupBox>(PrintPanel, "FotocardsGroupBox_INCH", 210, 0, 200, 110);
  RadioButtonINCH1 = NewComponent<QRadioButton>(FotocardsGroupBox_INCH, "RadioButtonINCH1", 10, 22, 186, 24);
  RadioButtonINCH2 = NewComponent<QRadioButton>(FotocardsGroupBox_INCH, "RadioButtonINCH2", 10, 50, 186, 24);
  RadioButtonINCH3 = NewComponent<QRadioButton>(FotocardsGroupBox_INCH, "RadioButtonINCH3", 10, 78, 186, 24);
  CenterGroupBox = NewComponent<QGroupBox>(PrintPanel, "CenterGroupBox", 0, 120, 200, 56);
  CenterCheckBox = NewComponent<QCheckBox>(CenterGroupBox, "CenterCheckBox", 10, 22, 186, 24);
  TextGroupBox = NewComponent<QGroupBox>(PrintPanel, "TextGroupBox", 0, 270, 410, 112);
  TextCheckBox = NewComponent<QCheckBox>(TextGroupBox, "TextCheckBox", 10, 20, 190, 24);
  DateiNameCheckBox = NewComponent<QCheckBox>(TextGroupBox, "DateiNameCheckBox", 10, 46, 190, 24);
  FusszeileCheckBox = NewComponent<QCheckBox>(TextGroupBox, "FusszeileCheckBox", 210, 20, 190, 24);
  TextBitBtn = NewComponent<TBitBtnNew>(TextGroupBox, "TextBitBtn", 10, 76, 190, 28);
  // These defaults hold only until LoadPrintModuleSettings finds a settings file.
  for (QCheckBox* b : {TextCheckBox, DateiNameCheckBox, FusszeileCheckBox}) b->setChecked(true);

  // ---- Album panel ----
  PhotoalbumPanel = MakePanel(this, "PhotoalbumPanel");
  TitleGroupBox = NewComponent<QGroupBox>(PhotoalbumPanel, "TitleGroupBox", 0, 0, 410, 120);
  TitleEdit = NewComponent<QLineEdit>(TitleGroupBox, "TitleEdit", 10, 22, 390, 24);
  NxFontComboBox2 = NewComponent<TFontComboBox>(TitleGroupBox, "NxFontComboBox2", 10, 52, 200, 24);
  FontSizeTrackBar2 = NewComponent<QSlider>(TitleGroupBox, "FontSizeTrackBar2", 216, 52, 140, 24);
  Edit2 = NewComponent<QLineEdit>(TitleGroupBox, "Edit2", 360, 52, 40, 24);
  BitBtn3 = NewComponent<TBitBtnNew>(TitleGroupBox, "BitBtn3", 10, 84, 130, 28);
  ColorPanel2 = NewComponent<QLabel>(TitleGroupBox, "ColorPanel2", 150, 84, 250, 28);
  AlbumTextGroupBox = NewComponent<QGroupBox>(PhotoalbumPanel, "AlbumTextGroupBox", 0, 126, 410, 90);
  NxFontComboBox1 = NewComponent<TFontComboBox>(AlbumTextGroupBox, "NxFontComboBox1", 10, 22, 200, 24);
  FontSizeTrackBar1 = NewComponent<QSlider>(AlbumTextGroupBox, "FontSizeTrackBar1", 216, 22, 140, 24);
  Edit3 = NewComponent<QLineEdit>(AlbumTextGroupBox, "Edit3", 360, 22, 40, 24);
  BitBtn4 = NewComponent<TBitBtnNew>(AlbumTextGroupBox, "BitBtn4", 10, 54, 130, 28);
  ColorPanel1 = NewComponent<QLabel>(AlbumTextGroupBox, "ColorPanel1", 150, 54, 250, 28);
  BackgroundGroupBox = NewComponent<QGroupBox>(PhotoalbumPanel, "BackgroundGroupBox", 0, 222, 410, 56);
  BitBtn5 = NewComponent<TBitBtnNew>(BackgroundGroupBox, "BitBtn5", 10, 22, 110, 26);
  BitBtn6 = NewComponent<TBitBtnNew>(BackgroundGroupBox, "BitBtn6", 126, 22, 90, 26);
  LabelBKG = NewComponent<QLabel>(BackgroundGroupBox, "LabelBKG", 222, 22, 180, 26);
  TextPhotoalbumGroupBox = NewComponent<QGroupBox>(PhotoalbumPanel, "TextPhotoalbumGroupBox", 0, 284, 410, 225);
  ShadowCheckBox = NewComponent<QCheckBox>(TextPhotoalbumGroupBox, "ShadowCheckBox", 10, 20, 390, 24);
  TextPhotoAlbumCheckBox = NewComponent<QCheckBox>(TextPhotoalbumGroupBox, "TextPhotoAlbumCheckBox", 10, 46, 390, 24);
  FusszeilePhotoalbumCheckBox =
      NewComponent<QCheckBox>(TextPhotoalbumGroupBox, "FusszeilePhotoalbumCheckBox", 10, 72, 390, 24);
  TextPhotoalbumBitBtn = NewComponent<TBitBtnNew>(TextPhotoalbumGroupBox, "TextPhotoalbumBitBtn", 10, 104, 190, 28);
  for (QCheckBox* b : {TextPhotoAlbumCheckBox, FusszeilePhotoalbumCheckBox}) b->setChecked(true);
  for (QSlider* s : {FontSizeTrackBar1, FontSizeTrackBar2}) s->setOrientation(Qt::Horizontal);
  // Title sizes range from 6 to 72 and text sizes from 6 to 24; setValue clamps to these ranges.
  FontSizeTrackBar2->setRange(6, 72);
  FontSizeTrackBar1->setRange(6, 24);
  for (QLabel* p : {ColorPanel1, ColorPanel2}) {
    p->setAutoFillBackground(true);
    p->setAlignment(Qt::AlignCenter);
    p->setFrameShape(QFrame::Box);
  }

  // ---- E-mail panel ----
  EmailPanel = MakePanel(this, "EmailPanel");
  EmailGroupBox = NewComponent<QGroupBox>(EmailPanel, "EmailGroupBox", 0, 0, 410, 80);
  EmailLabel = NewComponent<QLabel>(EmailGroupBox, "EmailLabel", 10, 20, 390, 20);
  EmailEdit = NewComponent<QLineEdit>(EmailGroupBox, "EmailEdit", 10, 44, 390, 26);
  MailSizeGroupBox = NewComponent<QGroupBox>(EmailPanel, "MailSizeGroupBox", 0, 90, 410, 140);
  BigRadioButton = NewComponent<QRadioButton>(MailSizeGroupBox, "BigRadioButton", 10, 22, 390, 24);
  MiddleRadioButton = NewComponent<QRadioButton>(MailSizeGroupBox, "MiddleRadioButton", 10, 50, 390, 24);
  SmallRadioButton = NewComponent<QRadioButton>(MailSizeGroupBox, "SmallRadioButton", 10, 78, 390, 24);
  OriginalRadioButton = NewComponent<QRadioButton>(MailSizeGroupBox, "OriginalRadioButton", 10, 106, 390, 24);
  // This matches the MailLongSide of 400 that the constructor sets at its end.
  MiddleRadioButton->setChecked(true);

  ProgressBar1 = NewComponent<QProgressBar>(this, "ProgressBar1", 12, 560, 440, 18);
  ProgressLabel = NewComponent<QLabel>(this, "ProgressLabel", 460, 558, 90, 22);
  HelpBitBtn = NewComponent<TBitBtnNew>(this, "HelpBitBtn", 12, kFormHeight - 48, 220, 34);
  // 980-12-150-8-200 = 610, so the print button ends at 810, 8 pixels before the abort button,
  // which ends 12 pixels from the right edge.
  PrintBitBtn =
      NewComponent<TBitBtnNew>(this, "PrintBitBtn", kFormWidth - 12 - 150 - 8 - 200, kFormHeight - 48, 200, 34);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", kFormWidth - 12 - 150, kFormHeight - 48, 150, 34);
  SetBold(PrintBitBtn);
  ProgressTimer = new QTimer(this);
  ProgressTimer->setObjectName(QStringLiteral("ProgressTimer"));
  // The poll runs every 200 ms while a print run is active.
  ProgressTimer->setInterval(200);

  // ---- Wiring ----
  OnClick(PrintBitBtn, [this] { PrintBitBtnClick(); });
  OnClick(AbortBitBtn, [this] { AbortBitBtnClick(); });
  OnClick(HelpBitBtn, [this] { HelpBitBtnClick(); });
  OnClick(BitBtn1, [this] { BitBtn1Click(); });
  OnClick(BitBtn2, [this] { BitBtn2Click(); });
  OnClick(UpGalleryBitBtn, [this] { UpGalleryBitBtnClick(); });
  OnClick(DownGalleryBitBtn, [this] { DownGalleryBitBtnClick(); });
  OnClick(AlleRadioButton, [this] { AlleRadioButtonClick(); });
  OnClick(ThumbRadioButton, [this] { ThumbRadioButtonClick(); });
  OnClick(FotocardsRadioButton, [this] { FotocardsRadioButtonClick(); });
  // SetSize arguments are print kind, picture size and fit-to-page. Only DIN A4, DIN A5 and Letter
  // fit the page, and DIN A5 alone selects kind 1, the A5 template.
  OnClick(RadioButton9_13, [this] { SetSize(0, 495, false); });
  OnClick(RadioButton10_15, [this] { SetSize(0, 571, false); });
  OnClick(RadioButton13_18, [this] { SetSize(0, 686, false); });
  OnClick(DINA4RadioButton, [this] { SetSize(0, 982, true); });
  OnClick(DINA5RadioButton, [this] { SetSize(1, 600, true); });
  OnClick(RadioButton_Frei, [this] { RadioButton_FreiClick(); });
  OnClick(RadioButton2_3, [this] { SetSize(0, 290, false); });
  OnClick(RadioButton4_6, [this] { SetSize(0, 580, false); });
  OnClick(RadioButton5_7, [this] { SetSize(0, 677, false); });
  OnClick(RadioButtonLetter, [this] { SetSize(0, 890, true); });
  OnClick(RadioButtonOtherSize, [this] { RadioButtonOtherSizeClick(); });
  // SetCard takes card width and height.
  OnClick(RadioButtonMETRIC1, [this] { SetCard(340, 489); });
  OnClick(RadioButtonMETRIC2, [this] { SetCard(378, 567); });
  OnClick(RadioButtonMETRIC3, [this] { SetCard(492, 681); });
  OnClick(RadioButtonINCH1, [this] { SetCard(193, 290); });
  OnClick(RadioButtonINCH2, [this] { SetCard(387, 580); });
  OnClick(RadioButtonINCH3, [this] { SetCard(484, 677); });
  // MailLongSide is the long side the attachments are scaled to; kMailUnchanged keeps the original
  // pictures.
  OnClick(BigRadioButton, [this] { MailLongSide = 600; });
  OnClick(MiddleRadioButton, [this] { MailLongSide = 400; });
  OnClick(SmallRadioButton, [this] { MailLongSide = 150; });
  OnClick(OriginalRadioButton, [this] { MailLongSide = kMailUnchanged; });
  OnClick(DateiNameCheckBox, [this] { PrintFileNames = DateiNameCheckBox->isChecked(); });
  // The list panel and the album panel write the same PrintTexts and PrintFooter members, so the
  // last box clicked decides.
  OnClick(TextCheckBox, [this] { PrintTexts = TextCheckBox->isChecked(); });
  OnClick(TextPhotoAlbumCheckBox, [this] { PrintTexts = TextPhotoAlbumCheckBox->isChecked(); });
  OnClick(FusszeileCheckBox, [this] { PrintFooter = FusszeileCheckBox->isChecked(); });
  OnClick(FusszeilePhotoalbumCheckBox, [this] { PrintFooter = FusszeilePhotoalbumCheckBox->isChecked(); });
  OnClick(ShadowCheckBox, [this] { ShadowFrame = ShadowCheckBox->isChecked(); });
  OnClick(TextBitBtn, [this] { TextBitBtnClick(); });
  OnClick(TextPhotoalbumBitBtn, [this] { TextBitBtnClick(); });
  OnClick(BitBtn3, [this] { BitBtn3Click(); });
  OnClick(BitBtn4, [this] { BitBtn4Click(); });
  OnClick(BitBtn5, [this] { BitBtn5Click(); });
  OnClick(BitBtn6, [this] { BitBtn6Click(); });
  // textChanged also fires on a program-side setText, so a size typed before the box was shown is
  // taken over.
  connect(EditIndivdual_METRIC, &QLineEdit::textChanged, this, [this] { EditIndivdual_METRICChange(); });
  connect(EditIndivdual_INCH, &QLineEdit::textChanged, this, [this] { EditIndivdual_INCHChange(); });
  // textEdited fires only on typing, so the slider handlers' setText below does not call back into
  // Edit2Change or Edit3Change.
  connect(Edit2, &QLineEdit::textEdited, this, [this] { Edit2Change(); });
  connect(Edit3, &QLineEdit::textEdited, this, [this] { Edit3Change(); });
  // The slider is what sets TitleFontSize; the edit only mirrors the value.
  connect(FontSizeTrackBar2, &QSlider::valueChanged, this, [this](int v) {
    TitleFontSize = v;
    Edit2->setText(QString::number(v));
  });
  connect(FontSizeTrackBar1, &QSlider::valueChanged, this, [this](int v) {
    TextFontSize = v;
    Edit3->setText(QString::number(v));
  });
  connect(NxFontComboBox2, &TFontComboBox::FontNameChanged, this, [this](const QString& n) { TitleFontName = n; });
  connect(NxFontComboBox1, &TFontComboBox::FontNameChanged, this, [this](const QString& n) { TextFontName = n; });
  connect(GalleryNextGrid, &TGalleryGrid::AfterEdit, this, &TPrintModulForm::GalleryNextGridAfterEdit);
  connect(ProgressTimer, &QTimer::timeout, this, [this] { ProgressTimerTimer(); });
  // Enter ends a text edit in the grid before it starts a print run (OkClick).
  SetFrameKeys(true);

  FinishCreation();

  // FormCreate
  NxFontComboBox1->FillWithSystemFonts();
  NxFontComboBox2->FillWithSystemFonts();
  // This runs here and again in SetUpModule, once the launcher has set the unit.
  LayOutSizeOptions();
  MailLongSide = 400;
}

TPrintModulForm::~TPrintModulForm() = default;

// SettingsDir is joined without a separator, so it has to end in one.
QString TPrintModulForm::AlbumTextsPath() const { return SettingsDir + QStringLiteral("photoalbum-texts.ini"); }
QString TPrintModulForm::MailDir() const { return SettingsDir + QStringLiteral("sendmails/"); }

int TPrintModulForm::ShowPrintModule(uint8_t mode, bool withTexts, const QString& workDir, const QString& productTitle,
                                     bool gradientDesign, TColor startColor, TColor endColor, int languageIndex) {
  SetUpModule(mode, withTexts, workDir, productTitle, gradientDesign, startColor, endColor, languageIndex);
  // Returns exec's result, which is 1 after BuildMailAttachments closes the form with done(1).
  return exec();
}

void TPrintModulForm::SetUpModule(uint8_t mode, bool withTexts, const QString& workDir, const QString& productTitle,
                                  bool gradientDesign, TColor startColor, TColor endColor, int languageIndex) {
  ModuleMode = mode;
  WithTexts = withTexts;
  TakeRunValues(workDir, productTitle, gradientDesign, startColor, endColor, languageIndex);

  for (QWidget* p : {PrintPanel, PhotoalbumPanel, EmailPanel}) p->hide();
  // The album and mail panels take the print panel's rectangle, so the swapped panels line up.
  PhotoalbumPanel->setGeometry(PrintPanel->geometry());
  EmailPanel->setGeometry(PrintPanel->geometry());
  // Reset so attachments from an earlier session do not count as prepared.
  MailPrepared = false;
  ProgressBar1->setValue(0);
  ProgressBar1->hide();
  ProgressLabel->clear();
  FotocardsRadioButton->show();

  LanguageDispatcher::Apply(this, QString::fromLatin1(kTable), LanguageIndex);

  // The launcher sets the unit after creating the form: the size options follow it from here.
  LayOutSizeOptions();
  QString headline;
  if (mode == 0) {
    PrintKind = 0;
    headline = ModuleText(0);
    PrintPanel->show();
    // These come from the checkboxes first; LoadPrintModuleSettings may then overwrite them from
    // the file.
    PrintTexts = TextCheckBox->isChecked();
    PrintFileNames = DateiNameCheckBox->isChecked();
    PrintFooter = FusszeileCheckBox->isChecked();
    PrintBitBtn->setText(ModuleText(1));
  } else if (mode == 1) {
    PrintKind = 3;
    headline = ModuleText(2);
    PhotoalbumPanel->show();
    ShadowFrame = ShadowCheckBox->isChecked();
    PrintTexts = TextPhotoAlbumCheckBox->isChecked();
    PrintFooter = FusszeilePhotoalbumCheckBox->isChecked();
    // The album never prints file names. LoadPrintModuleSettings also keeps this box cleared in
    // mode 1.
    PrintFileNames = false;
    DateiNameCheckBox->setChecked(false);
    PrintBitBtn->setText(ModuleText(1));
  } else {
    PrintKind = 4;
    headline = ModuleText(4);
    EmailPanel->show();
    PrintBitBtn->setText(ModuleText(5));
  }

  // This has to run after ModuleMode is set, because it branches on ModuleMode.
  LoadPrintModuleSettings();

  GalleryNextGrid->SetTextEditable(withTexts);
  GalleryNextGrid->SetTextCaption(withTexts ? ModuleText(6) : QString());
  TextPhotoalbumBitBtn->setVisible(withTexts);
  // TextGroupBox's visibility here comes from ShowOptionGroups, which LayOutSizeOptions ran above.
  TextBitBtn->setVisible(withTexts && ModuleMode == 0 && !TextGroupBox->isHidden());
  // The group boxes are 112 and 225 pixels tall when the text button is shown, and 80 without it.
  TextGroupBox->setFixedHeight(withTexts ? 112 : 80);
  TextPhotoalbumGroupBox->setFixedHeight(withTexts ? 225 : 80);

  if (!SettingsDir.isEmpty()) DeleteFilesByMask(MailDir() + QStringLiteral("*.*"));

  HeadlineLabel->setText(headline);
  setWindowTitle(headline);
  KeepFixedTitle(true);
  FillGallery();
  ReadAlbumSettings();
}

// Rebuilds the gallery rows from EntryList. Each row's text comes from photoalbum-texts.ini,
// looked up by the entry's text and WorkDir plus its display name. The second AddRow argument says
// whether the list has exactly one entry.
void TPrintModulForm::FillGallery() {
  GalleryNextGrid->ClearRows();
  TAlbumTexts texts(AlbumTextsPath());
  texts.Load();
  const bool single = EntryList.size() == 1;
  for (const QString& line : EntryList) {
    const TPrintListEntry e = ReadPrintListEntry(line);
    const QImage thumb = LoadImageFile(e.Thumbnail).image;
    GalleryNextGrid->AddRow(thumb, single, e.Thumbnail, texts.LookupAlbumText(e.Text, WorkDir + e.DisplayName),
                            e.DisplayName);
  }
}

// Each value goes into its widget and into its member. A slider or combo set to the value it
// already shows emits no change signal, so the members would otherwise keep old values.
void TPrintModulForm::ReadAlbumSettings() {
  TAlbumSettings a;
  a.Load(SettingsDir + QStringLiteral("photoalbum.ini"));
  TitleEdit->setText(a.Title);
  NxFontComboBox2->SetFontName(a.TitleFontName);
  NxFontComboBox1->SetFontName(a.TextFontName);
  TitleFontName = a.TitleFontName;
  TextFontName = a.TextFontName;
  FontSizeTrackBar2->setValue(a.TitleSize);
  FontSizeTrackBar1->setValue(a.TextSize);
  TitleFontSize = a.TitleSize;
  TextFontSize = a.TextSize;
  Edit2->setText(QString::number(a.TitleSize));
  Edit3->setText(QString::number(a.TextSize));
  ApplyColour(ColorPanel2, a.TitleColor);
  ApplyColour(ColorPanel1, a.TextColor);
  // Colours are kept as hex strings and converted back with HexToColor wherever they are used.
  TitleFontColor = ColorToHex(a.TitleColor);
  TextFontColor = ColorToHex(a.TextColor);
  BackgroundPicture = a.Background;
  LabelBKG->setText(QFileInfo(a.Background).fileName());
}

// Only the title comes from a widget; all other values come from the members kept by the handlers.
TAlbumSettings TPrintModulForm::CurrentAlbumSettings() const {
  TAlbumSettings a;
  a.Title = TitleEdit->text();
  a.TitleFontName = TitleFontName;
  a.TitleColor = HexToColor(TitleFontColor);
  a.TitleSize = TitleFontSize;
  a.TextFontName = TextFontName;
  a.TextColor = HexToColor(TextFontColor);
  a.TextSize = TextFontSize;
  a.Background = BackgroundPicture;
  return a;
}

// The text is drawn in the inverse colour, so the RGB text stays readable on any swatch colour.
void TPrintModulForm::ApplyColour(QLabel* panel, TColor colour) {
  const TColor inverse = InvertColor(colour);
  panel->setStyleSheet(QStringLiteral("background-color: %1; color: %2;").arg(ColorToHtml(colour), ColorToHtml(inverse)));
  panel->setText(AppendRgbText(colour, QString()).trimmed());
}

void TPrintModulForm::LoadPrintModuleSettings() {
  TPrintModuleSettings s;
  // Without a readable file, the defaults from the constructor and SetUpModule stay.
  if (!s.Load(SettingsDir + QStringLiteral("printmodul.ini"))) return;
  BigRadioButton->setChecked(s.BigPic);
  MiddleRadioButton->setChecked(s.MiddlePic);
  SmallRadioButton->setChecked(s.SmallPic);
  OriginalRadioButton->setChecked(s.OriginalPic);
  EmailEdit->setText(s.Email);
  DateiNameCheckBox->setChecked(s.PrintFileName && ModuleMode != 1);
  CenterCheckBox->setChecked(s.CenterImages);
  FusszeileCheckBox->setChecked(s.PrintFooter);
  FusszeilePhotoalbumCheckBox->setChecked(s.PrintFooter);
  TextCheckBox->setChecked(s.PrintText);
  TextPhotoAlbumCheckBox->setChecked(s.PrintText);
  ShadowCheckBox->setChecked(s.Shadow);
  MailLongSide = s.MailLongSide();
  // A file with none of the other three sizes set falls back to the middle size.
  if (!s.BigPic && !s.SmallPic && !s.OriginalPic) MiddleRadioButton->setChecked(true);
  // Mail mode takes over only the size buttons and address; the print flags stay as they are.
  if (ModuleMode == 1) {
    ShadowFrame = s.Shadow;
    PrintTexts = s.PrintText;
    PrintFooter = s.PrintFooter;
  } else if (ModuleMode == 0) {
    PrintTexts = s.PrintText;
    PrintFileNames = s.PrintFileName;
    PrintFooter = s.PrintFooter;
  }
}

// Nothing is saved without SettingsDir. File name, footer and text flags come from the members,
// while centring and shadow come from the checkboxes.
void TPrintModulForm::SavePrintModuleSettings() {
  if (SettingsDir.isEmpty()) return;
  TPrintModuleSettings s;
  s.BigPic = BigRadioButton->isChecked();
  s.MiddlePic = MiddleRadioButton->isChecked();
  s.SmallPic = SmallRadioButton->isChecked();
  s.OriginalPic = OriginalRadioButton->isChecked();
  s.Email = EmailEdit->text();
  s.PrintFileName = PrintFileNames;
  s.CenterImages = CenterCheckBox->isChecked();
  s.PrintFooter = PrintFooter;
  s.PrintText = PrintTexts;
  s.Shadow = ShadowCheckBox->isChecked();
  s.Save(SettingsDir + QStringLiteral("printmodul.ini"));
  CurrentAlbumSettings().Save(SettingsDir + QStringLiteral("photoalbum.ini"));
}

// Records the unit so FormShow can notice a later change. setChecked does not emit a click, so
// AlleRadioButtonClick is called to apply the sizes. Example, inch: 2x3 is checked and replayed,
// giving PrintKind 0, PictureSize 290 and no fit.
void TPrintModulForm::LayOutSizeOptions() {
  laidOutInch_ = Inch();
  (Inch() ? RadioButton2_3 : RadioButton9_13)->setChecked(true);
  AlleRadioButton->setChecked(true);
  AlleRadioButtonClick();
}

void TPrintModulForm::HideSizeBoxes() {
  IndividualGroupBox_METRIC->hide();
  IndividualGroupBox_INCH->hide();
}

// Everything in the list is hidden first. "LISTE", "FOTOCARDS" and "THUMB" then show their groups,
// and any other string leaves all of them hidden.
void TPrintModulForm::ShowOptionGroups(const QString& kind) {
  for (QWidget* w : std::initializer_list<QWidget*>{IndividualGroupBox_METRIC, IndividualGroupBox_INCH, TextCheckBox,
                                                    TextBitBtn, FotocardsGroupBox_METRIC, FotocardsGroupBox_INCH,
                                                    FormatAnpassungGroupBox_METRIC, FormatAnpassungGroupBox_INCH,
                                                    CenterGroupBox, TextGroupBox})
    w->hide();
  if (kind == QLatin1String("LISTE")) {
    TextGroupBox->show();
    (Inch() ? FormatAnpassungGroupBox_INCH : FormatAnpassungGroupBox_METRIC)->show();
    CenterGroupBox->show();
    // The size box of the unit shows only while its "other size" button is checked.
    IndividualGroupBox_METRIC->setVisible(!Inch() && RadioButton_Frei->isChecked());
    IndividualGroupBox_INCH->setVisible(Inch() && RadioButtonOtherSize->isChecked());
    TextCheckBox->show();
    TextBitBtn->setVisible(ModuleMode == 0 && WithTexts);
  } else if (kind == QLatin1String("FOTOCARDS")) {
    (Inch() ? FotocardsGroupBox_INCH : FotocardsGroupBox_METRIC)->show();
  } else if (kind == QLatin1String("THUMB")) {
    TextGroupBox->show();
  }
}

// Both custom-size boxes are hidden first, so at most the passed box is visible afterwards.
void TPrintModulForm::SetSize(int kind, int size, bool fit, QWidget* sizeBox) {
  PrintKind = uint8_t(kind);
  PictureSize = size;
  FitToPage = fit;
  HideSizeBoxes();
  if (sizeBox) sizeBox->show();
}

// PictureSize holds the card height, and RunPrintJob passes it as CardHeight. PrintKind is not
// changed here; FotocardsRadioButtonClick sets it.
void TPrintModulForm::SetCard(int width, int height) {
  CardWidth = width;
  PictureSize = height;
  HideSizeBoxes();
}

void TPrintModulForm::CheckedSizeButtonClick() {
  // The buttons of one unit share a group box and are exclusive, so at most one is checked and
  // replayed.
  const QList<QRadioButton*> buttons =
      Inch() ? QList<QRadioButton*>{RadioButton2_3, RadioButton4_6, RadioButton5_7, RadioButtonLetter, RadioButtonOtherSize}
             : QList<QRadioButton*>{RadioButton9_13, RadioButton10_15, RadioButton13_18, DINA4RadioButton,
                                    DINA5RadioButton, RadioButton_Frei};
  for (QRadioButton* b : buttons)
    if (b->isChecked()) b->click();
}

void TPrintModulForm::CheckedCardButtonClick() {
  const QList<QRadioButton*> buttons = Inch() ? QList<QRadioButton*>{RadioButtonINCH1, RadioButtonINCH2, RadioButtonINCH3}
                                              : QList<QRadioButton*>{RadioButtonMETRIC1, RadioButtonMETRIC2, RadioButtonMETRIC3};
  // If no card is checked yet, the first one of the unit is clicked; for metric that is
  // SetCard(340, 489).
  bool any = false;
  for (QRadioButton* b : buttons)
    if (b->isChecked()) {
      b->click();
      any = true;
    }
  if (!any) buttons.first()->click();
}

void TPrintModulForm::AlleRadioButtonClick() {
  ShowOptionGroups(QStringLiteral("LISTE"));
  CheckedSizeButtonClick();
}

void TPrintModulForm::ThumbRadioButtonClick() {
  PrintKind = 2;
  ShowOptionGroups(QStringLiteral("THUMB"));
}

void TPrintModulForm::FotocardsRadioButtonClick() {
  // The card is applied before PrintKind is set to 5.
  CheckedCardButtonClick();
  PrintKind = 5;
  ShowOptionGroups(QStringLiteral("FOTOCARDS"));
}

void TPrintModulForm::RadioButton_FreiClick() {
  // The previous PictureSize stays until the box holds text; any text already present is applied
  // at once.
  SetSize(0, PictureSize, false, IndividualGroupBox_METRIC);
  if (!EditIndivdual_METRIC->text().trimmed().isEmpty()) EditIndivdual_METRICChange();
}

void TPrintModulForm::RadioButtonOtherSizeClick() {
  SetSize(0, PictureSize, false, IndividualGroupBox_INCH);
  if (!EditIndivdual_INCH->text().trimmed().isEmpty()) EditIndivdual_INCHChange();
}

void TPrintModulForm::EditIndivdual_METRICChange() {
  // The second argument tells CustomPictureSize whether the text is in inches.
  PictureSize = CustomPictureSize(EditIndivdual_METRIC->text(), false);
  PrintKind = 0;
  FitToPage = false;
}

void TPrintModulForm::EditIndivdual_INCHChange() {
  PictureSize = CustomPictureSize(EditIndivdual_INCH->text(), true);
  PrintKind = 0;
  FitToPage = false;
}

void TPrintModulForm::BitBtn1Click() { GalleryNextGrid->SetAllTicked(true); }
void TPrintModulForm::BitBtn2Click() { GalleryNextGrid->SetAllTicked(false); }
void TPrintModulForm::UpGalleryBitBtnClick() { MoveRow(-1); }
void TPrintModulForm::DownGalleryBitBtnClick() { MoveRow(1); }

void TPrintModulForm::MoveRow(int delta) {
  // The message appears only when the grid reports that the row could not be moved.
  if (!GalleryNextGrid->MoveSelectedRowRound(delta)) ShowMessage(MessageText(ModuleText(17)), this);
}

void TPrintModulForm::TextBitBtnClick() { ShowMessage(MessageText(ModuleText(16)), this); }

// The text is stored under WorkDir plus the row's name; FillGallery looks texts up by WorkDir plus
// each entry's display name.
void TPrintModulForm::GalleryNextGridAfterEdit(int row, const QString& text) {
  TAlbumTexts texts(AlbumTextsPath());
  texts.StoreAlbumText(text, WorkDir + GalleryNextGrid->Name(row));
}

void TPrintModulForm::BitBtn3Click() { PickFontColour(TitleFontColor, ColorPanel2); }
void TPrintModulForm::BitBtn4Click() { PickFontColour(TextFontColor, ColorPanel1); }

void TPrintModulForm::PickFontColour(QString& hexColour, QLabel* panel) {
  QColor c = ToQColor(HexToColor(hexColour));
  // A cancelled picker leaves both the hex string and the swatch unchanged.
  if (!ChooseColour(c)) return;
  const TColor colour = FromQColor(c);
  hexColour = ColorToHex(colour);
  ApplyColour(panel, colour);
}

void TPrintModulForm::BitBtn5Click() {
  // The picker starts in the folder of the current background, if one is set.
  const QString start = BackgroundPicture.isEmpty() ? QString() : QFileInfo(BackgroundPicture).absolutePath();
  const QString file = ChooseBackground(start);
  if (file.isEmpty()) return;
  BackgroundPicture = file;
  LabelBKG->setText(QFileInfo(file).fileName());
}

void TPrintModulForm::BitBtn6Click() {
  BackgroundPicture.clear();
  LabelBKG->clear();
}

namespace {
// Text that is not a number resets both the edit and the slider to 12. A number outside the
// slider's range is clamped. Typing 100 for the title sets the slider to 72, and if the slider
// value changes, its handler writes "72" back into the edit.
void TypedSize(QLineEdit* edit, QSlider* bar) {
  bool ok = false;
  const int v = edit->text().trimmed().toInt(&ok);
  if (ok) {
    bar->setValue(v);
  } else {
    edit->setText(QStringLiteral("12"));
    bar->setValue(12);
  }
}
}  // namespace

void TPrintModulForm::Edit2Change() { TypedSize(Edit2, FontSizeTrackBar2); }
void TPrintModulForm::Edit3Change() { TypedSize(Edit3, FontSizeTrackBar1); }

void TPrintModulForm::ResetPrintProgress() {
  ProgressBar1->setValue(0);
  ProgressLabel->clear();
  // Writes "0" first so the timer does not show a percentage left from the previous run.
  WriteOneLineFile(WorkDir + QStringLiteral("printprogress.ini"), QStringLiteral("0"));
}

// A missing file or a line that is not a number leaves the bar unchanged. The bar is clamped but
// the label shows the raw text: "130" gives a full bar and "130%".
void TPrintModulForm::ProgressTimerTimer() {
  const std::optional<QString> line = ReadFirstLine(WorkDir + QStringLiteral("printprogress.ini"));
  if (!line) return;
  bool ok = false;
  const int percent = line->trimmed().toInt(&ok);
  if (!ok) return;
  ProgressBar1->setValue(std::clamp(percent, 0, 100));
  ProgressLabel->setText(line->trimmed() + QStringLiteral("%"));
}

void TPrintModulForm::HelpBitBtnClick() { OpenPrintHelp(); }

void TPrintModulForm::OkClick() {
  // Enter inside an open text cell only ends the edit.
  if (GalleryNextGrid->Editing()) {
    GalleryNextGrid->setFocus();
    GalleryNextGrid->setCurrentIndex(GalleryNextGrid->currentIndex());
    return;
  }
  PrintBitBtnClick();
}

void TPrintModulForm::RunPrintJob() {
  // One run at a time: a click queued while the pages are made starts no second one.
  const CommitScope commit = BeginCommit();
  if (!commit) return;
  // Only ticked rows are printed; with none ticked, the message is shown and nothing runs.
  const QList<int> ticked = GalleryNextGrid->TickedRows();
  if (ticked.isEmpty()) {
    ShowMessage(MessageText(ModuleText(7)), this);
    return;
  }
  const QString choice = AskOutput(LanguageIndex);
  // An empty choice means the output question was cancelled.
  if (choice.isEmpty()) return;

  // entries holds "name|text" for each ticked row. workingNames runs in parallel with entries: it
  // first matches the row's path and name in EntryList, then falls back to the first entry with
  // the same thumbnail, and may stay empty.
  QStringList entries, workingNames;
  for (int row : ticked) {
    const QString name = GalleryNextGrid->Name(row);
    entries << name + QLatin1Char('|') + GalleryNextGrid->Text(row);
    const int at = EntryList.indexOf(PrintListEntryLine(GalleryNextGrid->Path(row), name));
    QString working = at >= 0 ? EntryWorkingNames.value(at) : QString();
    if (working.isEmpty()) {
      for (int i = 0; i < EntryList.size() && working.isEmpty(); ++i)
        if (ReadPrintListEntry(EntryList[i]).Thumbnail == GalleryNextGrid->Path(row)) working = EntryWorkingNames.value(i);
    }
    workingNames << working;
  }

  // Mail mode trims the address in place and checks it. Only the names before '|' are used. It
  // returns either way, and an invalid address leaves the form open.
  if (PrintKind == 4) {
    EmailEdit->setText(EmailEdit->text().trimmed());
    if (IsValidEmailAddress(EmailEdit->text())) {
      QStringList names;
      for (const QString& e : entries) names << e.section(QLatin1Char('|'), 0, 0);
      BuildMailAttachments(names, workingNames);
    } else {
      ShowMessage(MessageText(ModuleText(9)), this);
    }
    return;
  }

  BeginDelivery(choice);

  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::unique_ptr<TPictureListTemplate> report;
  const bool inch = Inch();
  // Kinds 0 and 3 use the full-page template for the unit (Letter or A4), 1 uses A5, 2 uses the
  // thumbnails for the unit, and any other kind, such as cards (5), uses the card template.
  switch (PrintKind) {
    case 0:
    case 3:
      if (inch) report = std::make_unique<TQRListLetterUSForm>();
      else report = std::make_unique<TQRListA4Form>();
      break;
    case 1: report = std::make_unique<TQRListA5Form>(); break;
    case 2:
      if (inch) report = std::make_unique<TQRThumbnailFormLetterUS>();
      else report = std::make_unique<TQRThumbnailForm>();
      break;
    default: report = std::make_unique<TQRBildMFormCard9x13>(); break;
  }
  TPictureListInputs& in = report->Inputs;
  in.Entries = entries;
  in.WorkingNames = workingNames;
  in.WorkDir = WorkDir;
  in.FooterText = ProductTitle;
  in.Size = PictureSize;
  in.PrintTexts = PrintTexts;
  in.Footer = PrintFooter;
  in.Fit = FitToPage;
  // The album overrides the size with 445 and turns off centring and file names. Cards pass the
  // width and height set by SetCard. Other kinds take centring and file names from the panel.
  if (PrintKind == 3) {
    in.Album = true;
    in.Centre = false;
    in.Background = BackgroundPicture;
    in.Title = TitleEdit->text();
    in.TitleFont = QFont(TitleFontName, TitleFontSize);
    in.TitleColor = HexToColor(TitleFontColor);
    in.TextFont = QFont(TextFontName, TextFontSize);
    in.TextColor = HexToColor(TextFontColor);
    in.Size = 445;
    in.Shadow = ShadowFrame;
    in.PrintFileNames = false;
  } else if (PrintKind == 5) {
    in.CardWidth = CardWidth;
    in.CardHeight = PictureSize;
  } else {
    in.Centre = CenterCheckBox->isChecked();
    in.PrintFileNames = PrintFileNames;
  }
  SetReportLook(report->Report);
  // Called during delivery: it reads the progress file and handles pending events except user
  // input, so the bar repaints while clicks wait.
  report->Report.OnProgress = [this](TQuickRep&, const TReportRunState&) {
    ProgressTimerTimer();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
  };
  ResetPrintProgress();
  ProgressBar1->show();
  ProgressTimer->start();
  // The wait cursor is removed before delivery starts.
  QApplication::restoreOverrideCursor();

  Delivery.Deliver(report->Report);

  ProgressTimer->stop();
  ProgressBar1->hide();
  ProgressLabel->clear();
  // The report's print files are deleted before the report is released.
  report->DeletePrintFiles();
  report.reset();
}

TMailTexts TPrintModulForm::MailTexts() const {
  TMailTexts m;
  m.PicturesOf = ModuleText(10);
  m.SizeLead = ModuleText(11);
  m.SizeUnit = ModuleText(12);
  m.TooLarge = ModuleText(13);
  // German, Spanish, Italian and French write a decimal comma.
  m.DecimalPoint = LanguageIndex == 2 ? QLatin1Char('.') : QLatin1Char(',');
  return m;
}

void TPrintModulForm::BuildMailAttachments(const QStringList& displayNames, const QStringList& workingNames) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ProgressBar1->show();
  // The folder is created before PrepareMailAttachments writes the scaled pictures into it; each
  // percentage it reports moves the bar.
  CreateFolderIfMissing(MailDir());
  const TMailAttachments made = PrepareMailAttachments(displayNames, workingNames, WorkDir, MailDir(), MailLongSide,
                                                       [this](int p) { ProgressBar1->setValue(p); });
  QApplication::restoreOverrideCursor();
  ProgressBar1->hide();
  // On failure, the message is the failed picture's text and the form stays open.
  if (!made.Ok()) {
    ShowMessage(made.FailedPicture, this);
    return;
  }
  MailAttachments = made.Files;
  MailText = BuildMailText(MailTexts(), QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat),
                           made.TotalBytes);
  // Settings are saved and the mail is filled in with its dialog enabled, then done(1) makes
  // ShowPrintModule return 1.
  MailPrepared = true;
  SavePrintModuleSettings();
  PrepareQuickMail(true);
  done(1);
}

void TPrintModulForm::PrepareQuickMail(bool showDialog) {
  AFQuickMail2.Clear();
  AFQuickMail2.ShowDialog = showDialog;
  // The address in the field is used as both sender and recipient.
  AFQuickMail2.FromEmail = EmailEdit->text().trimmed();
  AFQuickMail2.ToEmail = QStringList{EmailEdit->text().trimmed()};
  AFQuickMail2.Subject =
      ModuleText(10) +
      QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
  AFQuickMail2.FileNames = MailAttachments;
  AFQuickMail2.TextToSend = MailText;
}

QString TPrintModulForm::MailFailureText(const MailResult& result) const {
  QString why;
  switch (result.outcome) {
    // A handed-over mail has no failure text, so the result is empty.
    case MailOutcome::Handed: return QString();
    case MailOutcome::NoRecipient: why = MessageText(ModuleText(40)); break;
    case MailOutcome::NoClient: why = MessageText(ModuleText(41)); break;
    case MailOutcome::AttachmentMissing: why = MessageText(ModuleText(42)); break;
    case MailOutcome::ClientFailed: why = MessageText(ModuleText(43)).arg(result.exitCode); break;
  }
  // The text ends with the mail folder in native separators, where the attachments remain.
  return AFQuickMail2.ErrorText + QStringLiteral(": ") + why + QLatin1Char('\n') + MessageText(ModuleText(44)) +
         QLatin1Char('\n') + QDir::toNativeSeparators(MailDir());
}

void TPrintModulForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  FormShow();
  // FormActivate multiplies the current heights, so it runs only on the first show. Running it
  // again would compound the scale: 112 at 125% becomes 140, then 175.
  if (!activatedOnce_) {
    activatedOnce_ = true;
    FormActivate();
  }
}

void TPrintModulForm::FormShow() {
  // A unit changed after the set-up still decides which sizes the picture list offers.
  if (ModuleMode == 0 && laidOutInch_ != Inch()) LayOutSizeOptions();
  // Every alternate box is moved onto the metric format box's spot.
  FotocardsGroupBox_METRIC->move(FormatAnpassungGroupBox_METRIC->pos());
  FotocardsGroupBox_INCH->move(FormatAnpassungGroupBox_METRIC->pos());
  FormatAnpassungGroupBox_INCH->move(FormatAnpassungGroupBox_METRIC->pos());
  // Each custom-size box sits 4 pixels below its format box. The metric box at y 0 with height 196
  // has bottom() 195, so its size box goes to y 199; the inch box, 168 high, puts its size box at
  // 171.
  IndividualGroupBox_METRIC->move(FormatAnpassungGroupBox_METRIC->x(),
                                  FormatAnpassungGroupBox_METRIC->geometry().bottom() + 4);
  IndividualGroupBox_INCH->move(FormatAnpassungGroupBox_METRIC->x(), FormatAnpassungGroupBox_INCH->geometry().bottom() + 4);
  HelpBitBtn->setText(ModuleText(18));
}

void TPrintModulForm::FormActivate() {
  const int percent = AppliedScalePercent();
  // At 100% the heights are left as they are.
  if (percent == 100) return;
  for (QGroupBox* g : {TextPhotoalbumGroupBox, TextGroupBox}) g->setFixedHeight(g->height() * percent / 100);
}

void TPrintModulForm::FormClose() {
  // The timer is stopped before saving, and the rows are cleared after.
  ProgressTimer->stop();
  SavePrintModuleSettings();
  GalleryNextGrid->ClearRows();
}
