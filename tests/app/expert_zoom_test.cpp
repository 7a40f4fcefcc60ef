// The zoom read-out of the expert windows: after showing, and after the window changes size while
// the picture is fitted, the bar and its label give the zoom the picture is shown at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>
#include <functional>
#include <memory>

#include "app/AppContext.h"
#include "app/ExpertFrame.h"
#include "effects/dialogs/fHistogramm.h"
#include "effects/dialogs/fRadialStretch.h"
#include "platform/ui/ImageEnView.h"
#include "support/DialogTestScope.h"
#include "support/TestPictures.h"
#include "tools/retouch/fAirbrush.h"
#include "tools/retouch/fCloneBrush.h"
#include "tools/retouch/fEffektpinsel.h"
#include "tools/retouch/fExpertEffects.h"
#include "tools/retouch/fFreistellen_Draw.h"
#include "tools/retouch/fFreistellen_Paste.h"

namespace {

// One window of the table: made, given its picture and shown as the chooser shows it.
struct ZoomWindow {
  std::unique_ptr<TFrameDialog> form;
  TImageEnView* view = nullptr;
  QLabel* label = nullptr;
  QSlider* bar = nullptr;
};

template <class Form>
ZoomWindow ExpertWindow(const QString& picture, const std::function<void(Form&)>& prepare = {}) {
  auto form = std::make_unique<Form>();
  form->SourceFileName = picture;
  form->ResultFileName = QFileInfo(picture).dir().filePath("result.jpg");
  form->StartFolder = QFileInfo(picture).dir().path() + "/";
  form->OpenTarget = [](const QString&) { return true; };
  if (prepare) prepare(*form);
  ZoomWindow w;
  w.view = form->ImageEnView1;
  w.label = form->Label1;
  w.bar = form->ZoomTrackBar;
  w.form = std::move(form);
  return w;
}

}  // namespace

TEST(ExpertZoom, TheBarShowsTheZoomThePictureIsShownAtAfterShowingAndResizing) {
  DialogTestScope scope(2);
  const TAppContext saved = AppContext();
  AppContext().LanguageIndex = 2;
  AppContext().HelpDir = scope.dir.path() + "/help_EN/";
  AppContext().ProgramDir = scope.dir.path() + "/program/";
  ASSERT_TRUE(QDir().mkpath(AppContext().ProgramDir + "mdist_expert"));
  ASSERT_TRUE(SavePictureByExtension(MakeTestPicture(1600, 1200), AppContext().ProgramDir + "mdist_expert/testbild.jpg"));

  // 400 x 300 is enlarged to fit; the cut-out windows fit only what is larger than the view.
  const QString small = scope.dir.filePath("Assign.png"), large = scope.dir.filePath("Large.png");
  ASSERT_TRUE(SavePictureByExtension(MakeTestPicture(400, 300), small));
  ASSERT_TRUE(SavePictureByExtension(MakeTestPicture(1800, 1300), large));
  const QString cutOut = scope.dir.filePath("cut_Freigestellt_.jpg");
  ASSERT_TRUE(SavePictureByExtension(MakeFurCutOut(1800, 1300, qRgb(255, 0, 255)), cutOut));
  ASSERT_TRUE(QDir().mkpath(scope.dir.filePath("work")));

  const struct {
    const char* name;
    std::function<ZoomWindow()> make;
  } windows[] = {
      {"histogram", [&] { return ExpertWindow<THistogrammForm>(small); }},
      {"radial stretch", [&] { return ExpertWindow<TRadialStretchForm>(small); }},
      {"mask tool", [&] { return ExpertWindow<TExpertFunctionsForm>(small); }},
      {"effect brush", [&] { return ExpertWindow<TEffektpinselForm>(small); }},
      {"clone brush", [&] { return ExpertWindow<TCloneBrushForm>(small); }},
      {"cut-out drawing",
       [&] {
         return ExpertWindow<TFreistellen_DrawForm>(
             large, [&](TFreistellen_DrawForm& f) { f.CutOutBaseName = scope.dir.filePath("work") + "/"; });
       }},
      {"cut-out placing",
       [&] {
         return ExpertWindow<TFreistellen_PasteForm>(large, [&](TFreistellen_PasteForm& f) {
           f.ResetRememberedObject();
           f.CutOutFileName = cutOut;
         });
       }},
      {"airbrush",
       [&] {
         auto form = std::make_unique<TAirbrushForm>();
         form->AirbrushFile = small;
         ZoomWindow w{nullptr, form->ImageEnView1, form->ZoomLabel, form->ZoomTrackBar};
         w.form = std::move(form);
         return w;
       }},
  };

  for (const auto& window : windows) {
    SCOPED_TRACE(window.name);
    ZoomWindow w = window.make();
    const auto expectShownZoom = [&](const char* when) {
      const double shown = 100.0 * w.view->ViewScale();
      EXPECT_NEAR(w.bar->value(), shown, 1.0) << when;
      EXPECT_LE(w.bar->value(), shown + 1e-6) << when;  // the whole percent, never above
      EXPECT_EQ(w.label->text(), QString::number(w.bar->value()) + "%") << when;
    };
    // Shown smaller than the screen: activation asks for the maximised size.
    w.form->resize(700, 500);
    w.form->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.view->HasBitmap());
    expectShownZoom("after showing");

    // A new window size while fitted refits the picture: the bar follows.
    const bool fitted = w.view->AutoFit();
    const QSize before = w.view->size();
    w.form->setWindowState(Qt::WindowNoState);
    w.form->resize(640, 440);
    QCoreApplication::processEvents();
    ASSERT_NE(w.view->size(), before);
    EXPECT_EQ(w.view->AutoFit(), fitted);
    expectShownZoom("after a resize");
    w.form->resize(900, 620);
    QCoreApplication::processEvents();
    expectShownZoom("after a second resize");
    w.form->CancelClick();
  }
  AppContext() = saved;
}
