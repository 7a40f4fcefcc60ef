#include "editor/fBildModul.h"
#include "app/AppContext.h"
#include "editor/fUndoImages.h"

#include <QMenu>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QStyleOptionFocusRect>
#include <QTime>
#include <QTimer>

#include "app/DesignSettings.h"
#include "app/SiblingProduct.h"
#include "app/StartUp.h"
#include "app/UpdatePrompt.h"
#include "app/fAm.h"
#include "app/fUpdateMail.h"
#include "app/fWerbung_Reelmoor.h"
#include "editor/EditorInterface.h"
#include "effects/dialogs/LeadEffectsEditor.h"
#include "effects/dialogs/fBildModulJanEffects.h"
#include "editor/SessionFolders.h"
#include "platform/os/HDV_SystemInfo.h"
#include "platform/os/KeepAlive.h"
#include "platform/os/IniFile.h"
#include "platform/os/TextFiles.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/WorkLock.h"

TBildModulForm* BildModulForm() { return LongLivedForm<TBildModulForm>(); }

namespace {

// The program's style: the one the application already uses, with two answers of its own.
// - A hint appears as soon as the mouse rests on a control. It stays for Qt's display time, which
//   is 10000 ms for every hint of up to 100 characters.
// - Alt pressed and let go alone puts the keyboard on the menu bar, as the desktop's programs do
//   (some styles leave that out), and the menu it stands on is drawn marked, as under the mouse.
class TProgramStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_MenuBarItem && (option->state & State_Selected) && widget && widget->hasFocus()) {
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        QStyleOptionMenuItem marked = *item;
        marked.state |= State_Sunken;
        QProxyStyle::drawControl(element, &marked, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  // A slider that has the keyboard's focus shows it as clearly as a button: the focus frame
  // around the whole slider, not only a tint of its handle.
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control != CC_Slider || !(option->state & State_HasFocus) || !(option->state & State_KeyboardFocusChange))
      return;
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(*option);
    focus.rect = option->rect.adjusted(1, 1, -1, -1);
    focus.backgroundColor = option->palette.color(QPalette::Window);
    proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
  }
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return 0;
    if (hint == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

void UseProgramStyle() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || dynamic_cast<TProgramStyle*>(QApplication::style())) return;  // once per run
  // The proxy takes over the current style object, so that the program keeps its look.
  QApplication::setStyle(new TProgramStyle(QApplication::style()));
}

}  // namespace

TBildModulForm::TBildModulForm() : sessionFolders_(std::make_unique<SessionFolders>()) {
  setObjectName(QStringLiteral("BildModulForm"));

  const ScaleSettingValues scale = ReadScaleSetting(SettingsDir());
  AppContext().ScaleSetting = scale.ScaleSetting;
  AppContext().AutoScale = scale.AutoScale;
  AppContext().ScalePercent = ComputeScalePercent(scale, PrimaryScreenHeight());

  InchMode = false;
  RedeyeThreshold = 143;
  RedeyeLightness = 95;
  // Starts fully transparent and fades in after the first activation.
  setWindowOpacity(0.0);
  AlphablendTimer = new QTimer(this);
  AlphablendTimer->setObjectName(QStringLiteral("AlphablendTimer"));
  AlphablendTimer->setInterval(1);
  connect(AlphablendTimer, &QTimer::timeout, this, &TBildModulForm::AlphablendTimerTimer);
  UseProgramStyle();
  InstallKeyboardFocusCare();

  AppContext().ProgramDir = QCoreApplication::applicationDirPath() + '/';
  HasCommandLineParameter = QCoreApplication::arguments().size() > 1;
  AppContext().BigFont = false;
  AppContext().ScreenshotMode = IsScreenshotModeArgument(QCoreApplication::arguments());

  sessionFolders_->Create(SettingsDir(), QTime::currentTime());
  session_.SetFolders(sessionFolders_->WorkDir(), sessionFolders_->ThumbDir());
  ConvertDir = sessionFolders_->ConvertDir();

  AppContext().DocumentsDir = WindowsInfo().DocumentsFolder;
  setWindowTitle(AppContext().Branding.ProductTitle);

  // The interface, with every command that needs a picture disabled until pictures are open.
  BuildInterface();
  DisableCommandsWithoutPicture();
  // The picture list, the view and the opening panels on the interface's panels.
  CreatePictureArea();
  CreateOpeningPanels();
  InstallPictureDialogs();
  // The hidden scratch controls and the effect engine of the command frame.
  CreateCommandFrame();
  // The red-eye mode's panel, the EXIF memo and the hover panel's labels.
  CreateRedeyePanel();
  CreateInformationPanels();
  // The photo-sorting button's animation frames and their timer.
  CreateSortButtonFrames();

  // The host form and the dialogs reach the editor through the application context.
  TAppContext::EditorLink& link = AppContext().Editor;
  link.Window = this;
  link.Show = [this] { ShowEditor(Branding(), LanguageIndexOf(Branding().LanguageName)); };
  link.SessionEnded = [this] { return SessionEnded(); };
  link.SaveProgramSettings = [this] { SaveProgramSettings(); };
  SetSessionEndQuestion([this] { return FormCloseQuery(); });
  InstallWorkLock();
}

TBildModulForm::~TBildModulForm() {
  SetLongWorkHooks({}, {});
  SetSessionEndQuestion({});
  TAppContext::EditorLink& link = AppContext().Editor;
  if (link.Window == this || !link.Window) link = {};
}

QString TBildModulForm::SettingsDir() const { return AppContext().SettingsDir; }

void TBildModulForm::ShowEditor(const TBranding& branding, int languageIndex) {
  if (&branding != &AppContext().Branding) AppContext().Branding = branding;
  AppContext().LanguageIndex = languageIndex;

  sessionEnded_ = false;
  if (!formShown_) FormShow();
  if (firstActivation_) {
    // Maximised from its first showing: a window manager may drop a request to maximise a
    // window it is still taking over, which left the window at its small first size.
    setGeometry(20, 20, 900, 700);
    setWindowState(Qt::WindowMaximized);
    maximiseAtStart_ = true;
  }
  show();
  // Platforms without window activation still get the first-activation work.
  QTimer::singleShot(0, this, &TBildModulForm::FormActivate);

  QEventLoop loop;
  modalLoop_ = &loop;
  loop.exec(QEventLoop::DialogExec);
  modalLoop_ = nullptr;
}

bool TBildModulForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && maximiseAtStart_ && isVisible() &&
      !(windowState() & Qt::WindowMaximized)) {
    // The window manager may drop the maximised state while it takes the window over (the
    // window's minimum size grows as its controls are laid out): asked once more.
    QTimer::singleShot(0, this, [this] {
      if (maximiseAtStart_) showMaximized();
    });
  }
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QMainWindow::event(event);
}

void TBildModulForm::FormActivate() {
  if (!isVisible()) return;
  HistoryPanel->hide();
  LayoutEffectButtons();
  if (!firstActivation_) return;
  firstActivation_ = false;
  if (!(windowState() & Qt::WindowMaximized)) showMaximized();
  // Once the first layouts are through: a window still not seen maximised is asked again.
  QTimer::singleShot(300, this, [this] {
    if (!maximiseAtStart_ || !isVisible()) return;
    setWindowState(Qt::WindowNoState);
    showMaximized();
  });
  alphaValue_ = 0;
  AlphablendTimer->start();
  // The pictures wait for the window's maximised size: the view's size decides their zoom.
  startupPicturesWaiting_ = true;
  if (!maximiseAtStart_) OpenStartupPictures();
  else QTimer::singleShot(1000, this, &TBildModulForm::OpenStartupPictures);  // a window manager that never tells
}

void TBildModulForm::OpenStartupPictures() {
  if (!startupPicturesWaiting_) return;
  startupPicturesWaiting_ = false;
  // The picture named on the command line, else the example pictures until one was opened.
  OpenStartupPicture();
  if (!QFileInfo::exists(SettingsDir() + QStringLiteral("FirstStart.ini"))) OpenExamples();
}

void TBildModulForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (isVisible() && (windowState() & Qt::WindowMaximized)) maximiseAtStart_ = false;
  LayoutEffectButtons();
  if (startupPicturesWaiting_ && !maximiseAtStart_) QTimer::singleShot(0, this, &TBildModulForm::OpenStartupPictures);
}

void TBildModulForm::AlphablendTimerTimer() {
  alphaValue_ += 15;
  if (alphaValue_ >= 255) {
    alphaValue_ = 255;
    AlphablendTimer->stop();
  }
  setWindowOpacity(alphaValue_ / 255.0);
}

void TBildModulForm::SaveProgramSettings() { WriteProgramSettings(SettingsDir(), CollectProgramSettings()); }

void TBildModulForm::DeleteOldWorkFolders() { SessionFolders::DeleteOldWorkFolders(SettingsDir()); }

void TBildModulForm::WriteFirstStartMarker() {
  const QString marker = SettingsDir() + QStringLiteral("FirstStart.ini");
  if (!QFileInfo::exists(marker)) CreateMarkerFile(marker);
}

void TBildModulForm::WriteUpdateIni() {
  IniFile(SettingsDir() + QStringLiteral("Update.ini")).WriteInteger(QStringLiteral("Update"), QStringLiteral("Active"), 1);
}

void TBildModulForm::Programmbeenden1Click() { close(); }

void TBildModulForm::closeEvent(QCloseEvent* event) {
  // Long work keeps the window alive: the close is asked again when it ends.
  if (IsLongWorkRunning()) {
    closeWaiting_ = true;
    event->ignore();
    return;
  }
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  sessionEnded_ = true;
  AlphablendTimer->stop();
  sessionFolders_->CleanUpAtClose();
  // After the clean-up and before the host form closes, main brand only: the update question,
  // then the photo-sorting product's advert.
  if (IsMainBrandExe(Am()->ExeName)) {
    const UpdatePromptKind kind =
        UpdatePrompt(SettingsDir(), {}, UpdateQuestionCoin).DecideAtClose(AppContext().LanguageIndex);
    if (kind != UpdatePromptKind::None) {
      UpdateMailForm()->Prepare(kind, SettingsDir(), AppContext().LanguageIndex);
      Dialogs.Exec(UpdateMailForm());
    }
    if (AdvertDueAtClose(SettingsDir(), HasCommandLineParameter)) {
      TWerbungReelmoor advert(this);
      advert.ShowAdvert(SettingsDir() + QStringLiteral("NoWer.ini"), LanguageNameOf(AppContext().LanguageIndex),
                        Dialogs.Exec);
    }
  }
  event->accept();
  // Closing the host form ends the program once the modal loops have returned.
  Am()->close();
  SaveProgramSettings();
  if (modalLoop_) modalLoop_->quit();
}
