/*
 * Builds the host form that starts the run. Its constructor fills the shared application context
 * with settings folders, brand, language, scale and colours, builds the hidden About panel, and
 * starts a single-shot timer whose timeout launches the editor. The same form serves as the About
 * box: ShowAboutBox sets WindowMode 3, and ShowModal runs a local event loop that CloseModal quits
 * with a result. Closing the form outside the About box ends the program.
 */
#include "app/fAm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include "app/Branding.h"
#include "app/DesignSettings.h"
#include "app/QtTranslations.h"
#include "app/fSupport.h"
#include "platform/os/DeletionGuard.h"
#include "platform/os/HDV_SystemInfo.h"
#include "platform/os/KeepAlive.h"
#include "platform/report/QRPreview.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/DialogFrame.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

TAm* Am() { return LongLivedForm<TAm>(); }

TAm::TAm() {
  setObjectName(QStringLiteral("Am"));
  // Placed off the screen from the start.
  move(-1000, 0);

  const QStringList args = QCoreApplication::arguments();
  // Only the executable's file name, without its folder, decides the brand folders; with no
  // arguments the name is empty.
  ExeName = args.isEmpty() ? QString() : QFileInfo(args.first()).fileName();
  const BrandFolders folders = DecideBrandFolders(ExeName);
  SecondBrand = folders.secondBrand;
  // Both settings folders come from the same brand folders: one below the user's application-data
  // folder, one below the common one.
  SettingsDir = SettingsDirFor(WindowsInfo().AppDataFolder, folders);
  CommonSettingsDir = SettingsDirFor(WindowsInfo().CommonAppDataFolder, folders);
  // The program deletes its own session folders and exchange files, and nothing outside them.
  AllowDeletionsBelow(SettingsDir);
  // The report preview shows "gradient.bmp" of this folder on its tool bar.
  SetReportPreviewSettingsDir(SettingsDir);

  InitBrandingAndLanguage();
  InstallDialogFrameSource();
  // Every form's texts hang on the dispatcher; it speaks the chosen language from now on.
  LanguageDispatcher::Instance().SetLanguageIndex(LanguageIndexOf(Branding().LanguageName));
  InstallQtTranslations(LanguageIndexOf(Branding().LanguageName));

  const ScaleSettingValues scale = ReadScaleSetting(SettingsDir);
  ScaleSetting = scale.ScaleSetting;
  AutoScale = scale.AutoScale;
  // The percent depends on the scale setting, the primary screen's height and ThresholdHeight,
  // which is 900 unless changed.
  ScalePercent = ComputeScalePercent(scale, PrimaryScreenHeight(), ThresholdHeight);

  // The About panel, built at 100 % and scaled like every form when the scale is not 100.
  BuildAboutPanel();
  ScaleWidgetTree(Panel6, ScalePercent);

  // A single-shot 1 ms timer delivers its timeout only from a running event loop, so the editor
  // starts from there and not from inside this constructor.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setSingleShot(true);
  Timer1->setInterval(1);
  connect(Timer1, &QTimer::timeout, this, &TAm::Timer1Timer);

  MakeInvisible();
  Timer1->start();

  LoadBrandingPictures();
  setWindowTitle(Branding().ProductTitle);

  const ColorSettingValues colors = ReadColorSettings(SettingsDir);
  DesignStartColor = colors.DesignStartColor;
  DesignEndColor = colors.DesignEndColor;
  GradientDesign = colors.GradientDesign;
  RibbonColor = colors.RibbonColor;
  // The About panel's gradient runs from the window colour to the design end colour read just
  // above.
  JvGradient6->SetColors(clWindow, DesignEndColor);
}

void TAm::MakeInvisible() {
  setVisible(false);
  resize(0, 0);
  hide();
}

void TAm::LoadBrandingPictures() {
  // A missing picture leaves the panel without it; nothing is reported.
  LoadPictureInto(Image6, Branding().RecomFolderPath + Branding().InfoPicture);
}

void TAm::BuildAboutPanel() {
  Panel6 = NewComponent<QWidget>(this, "Panel6", 0, 0, 399, 417);
  JvGradient6 = NewComponent<TGradientPanel>(Panel6, "JvGradient6", 0, 0, 399, 417);
  Image6 = NewComponent<QLabel>(Panel6, "Image6", 0, 6, 399, 169);
  Image6->setScaledContents(true);
  auto label = [this](const char* name, int top) {
    auto* l = NewComponent<QLabel>(Panel6, name, 16, top, 367, 16);
    l->setTextFormat(Qt::PlainText);
    return l;
  };
  Label12 = label("Label12", 184);
  SetBold(Label12);
  Label13 = label("Label13", 200);
  Label14 = label("Label14", 224);
  Label15 = label("Label15", 248);
  Label15->setWordWrap(true);
  Label16 = label("Label16", 264);
  // Both link labels are drawn as blue underlined links with a hand cursor, and their clicks reach
  // this form's eventFilter.
  for (QLabel* link : {Label15, Label16}) {
    QFont f = link->font();
    f.setUnderline(true);
    link->setFont(f);
    QPalette pal = link->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    link->setPalette(pal);
    link->setCursor(Qt::PointingHandCursor);
    link->installEventFilter(this);
  }
  BitBtn15 = NewComponent<TBitBtnNew>(Panel6, "BitBtn15", 8, 384, 129, 25);
  BitBtn14 = NewComponent<TBitBtnNew>(Panel6, "BitBtn14", 280, 384, 113, 25);
  BitBtn14->SetCancel(true);
  connect(BitBtn15, &QAbstractButton::clicked, this, &TAm::BitBtn15Click);
  // OK ends the modal loop with result 1.
  connect(BitBtn14, &QAbstractButton::clicked, this, [this] { CloseModal(1); });
}

bool TAm::eventFilter(QObject* watched, QEvent* event) {
  // Only a left-button release over one of the two link labels opens a page. Every event is then
  // passed on to the base class's filter, and its answer is returned.
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == Label15) Label15Click();
    else if (watched == Label16) Label16Click();
  }
  return QWidget::eventFilter(watched, event);
}

void TAm::FillAboutTexts() {
  const TBranding& b = Branding();
  LanguageDispatcher::Instance().Attach(this, QStringLiteral("fAm"));
  Label12->setText(b.ProductTitle);
  Label13->setText(b.VersionText);
  const LanguageDispatcher& texts = LanguageDispatcher::Instance();
  Label14->setText(QStringLiteral("\u00a9 2025 %1. %2").arg(b.MakerName, texts.Ids(QStringLiteral("fAm"), 0)));
  Label16->setText(b.WebHost);
  // The tooltip shows the dispatcher's hint text, then the full product page address on a new
  // line.
  Label16->setToolTip(texts.Text(QStringLiteral("fAm"), QStringLiteral("Label16.Hint")) + '\n' + b.ProductPageURL);
}

void TAm::Label15Click() {
  const TBranding& b = Branding();
  const QString programDir = QCoreApplication::applicationDirPath() + '/';
  OpenHelpPage(programDir + b.HelpFolderName + b.HelpPage, this, OpenTarget);
}

void TAm::Label16Click() {
  OpenHelpPage(Branding().ProductPageURL, this, OpenTarget);
}

void TAm::BitBtn15Click() {
  const TBranding& b = Branding();
  // The support address becomes a mailto link whose subject is the product title and version,
  // fully encoded before it goes to the opener.
  QUrl mail(QStringLiteral("mailto:") + b.SupportMail);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("subject"), b.ProductTitle + ' ' + b.VersionText);
  mail.setQuery(query);
  OpenHelpPage(mail.toString(QUrl::FullyEncoded), this, OpenTarget);
}

int TAm::ShowAboutBox() {
  // Centred on the screen.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(Panel6->width() / 2, Panel6->height() / 2));
  }
  WindowMode = 3;
  return ShowModal();
}

int TAm::ShowModal() {
  // A second call while the loop runs returns 0 at once instead of nesting another loop.
  if (modalLoop_) return 0;  // already shown
  // Only WindowMode 3 fills and shows the About panel and fixes the form to the panel's size.
  if (WindowMode == 3) {
    FillAboutTexts();
    Panel6->move(0, 0);
    Panel6->show();
    setFixedSize(Panel6->size());
  }
  setWindowTitle(Branding().ProductTitle);
  setWindowModality(Qt::ApplicationModal);
  // Result 2 stands unless CloseModal sets another before the loop ends, as OK does with 1.
  modalResult_ = 2;
  show();
  QEventLoop loop;
  modalLoop_ = &loop;
  // Blocks here until CloseModal quits this loop. modalLoop_ points to this stack loop only while
  // it runs.
  loop.exec(QEventLoop::DialogExec);
  modalLoop_ = nullptr;
  // Hidden while still modal, so the application forgets it as a modal window.
  MakeInvisible();
  // The fixed size is undone so the form can shrink to 0 x 0 again.
  setWindowModality(Qt::NonModal);
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  MakeInvisible();
  move(-1000, 0);
  return modalResult_;
}

void TAm::CloseModal(int result) {
  modalResult_ = result;
  // Quits the loop only while one runs; otherwise the result is only stored.
  if (modalLoop_) modalLoop_->quit();
}

void TAm::keyPressEvent(QKeyEvent* event) {
  // The About box's OK button is its cancel button: Esc closes it.
  if (modalLoop_ && event->key() == Qt::Key_Escape) {
    BitBtn14->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TAm::Timer1Timer() {
  Timer1->stop();
  LaunchEditor();
}

void TAm::LaunchEditor() {
  MakeInvisible();
  StartEditorWithBranding();
}

void TAm::closeEvent(QCloseEvent* event) {
  if (modalLoop_) {
    // Closing the About box ends only the About box.
    event->ignore();
    CloseModal(2);
    return;
  }
  const TAppContext::EditorLink& editor = AppContext().Editor;
  // When an editor window exists and is hidden, and its SessionEnded check returns false,
  // StartEditorWithBranding is called once more before the close is accepted and the program ends.
  if (editor.Window && !editor.Window->isVisible() && editor.SessionEnded && !editor.SessionEnded()) {
    Timer1->stop();
    MakeInvisible();
    StartEditorWithBranding();
  }
  event->accept();
  // The host form is the main form: its close ends the program.
  SetProgramEnding(true);
  QCoreApplication::exit(0);
}
