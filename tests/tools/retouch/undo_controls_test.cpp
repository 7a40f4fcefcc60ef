// The undo buttons of every tool that keeps undo steps of its own (the view's processing): each is
// enabled exactly while a step can be undone, after a few steps and as many undos, and after more
// steps than the tool's ring holds and every undo the ring kept.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/AppContext.h"
#include "effects/dialogs/fRadialStretch.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/BrushInteraction.h"
#include "platform/ui/CloneInteraction.h"
#include "platform/ui/ImageEnProc.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/PreviewsDialog.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/DialogTestScope.h"
#include "tools/retouch/fAirbrush.h"
#include "tools/retouch/fCloneBrush.h"
#include "tools/retouch/fEffektpinsel.h"
#include "tools/retouch/fExpertEffects.h"
#include "tools/retouch/fFreistellen_Draw.h"
#include "tools/retouch/fFreistellen_Paste.h"

namespace {

// Colours that differ from pixel to pixel, so a copied or painted place always changes.
QImage Gradient(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(40 + x * 150 / w, 60 + y * 130 / h, 110));
  return img;
}

QImage Plain(int w, int h, QRgb colour) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  return img;
}

// The k-th of many places 24 pixels apart in a picture at least 400 x 300.
QPointF Place(int k) { return QPointF(20 + (k % 15) * 24, 20 + (k / 15) * 24); }

void ClickView(TImageEnView& view, QPointF at) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, at, view.mapToGlobal(at.toPoint()), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &e);
  }
}

void AtCorner(TImageEnView& view) {
  view.SetZoom(100);
  view.SetCenterImage(false);
  view.SetRects();
}

// A tool shown on a picture, ready for the steps it keeps.
struct OpenTool {
  std::unique_ptr<QDialog> form;
  TImageEnView* view = nullptr;
  QAbstractButton* undo = nullptr;
  std::function<void()> step;  // what the user does that makes undo steps
};

class UndoControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppContext().LanguageIndex = 2;
    AppContext().ProgramDir = Folder("program/");
    AppContext().HelpDir = Folder("help_EN/");
    AppContext().BackgroundsFolder = Folder("settings/backgrounds/");
    AppContext().ForegroundsFolder = Folder("settings/foregrounds/");
    QDir().mkpath(AppContext().ProgramDir + "mdist_expert");
    ASSERT_TRUE(SavePictureByExtension(Plain(800, 600, qRgb(60, 120, 200)),
                                       AppContext().ProgramDir + "mdist_expert/testbild.jpg"));
  }
  void TearDown() override {
    PreviewsDialogHook() = {};
    AppContext() = saved_;
  }
  QString Folder(const QString& name) const { return scope.dir.path() + "/" + name; }
  QString Write(const QString& name, const QImage& picture) const {
    const QString path = scope.dir.filePath(name);
    EXPECT_TRUE(SavePictureByExtension(picture, path)) << name.toStdString();
    return path;
  }
  // Shows an expert tool on `picture` as the chooser does, activated.
  template <class Form>
  Form* ShowExpert(std::unique_ptr<QDialog>& owner, const QImage& picture,
                   const std::function<void(Form&)>& before = {}) {
    auto form = std::make_unique<Form>();
    Form* f = form.get();
    owner = std::move(form);
    if (before) before(*f);
    f->SourceFileName = Write("Assign.png", picture);
    f->ResultFileName = scope.dir.filePath("result.jpg");
    f->StartFolder = scope.dir.path() + "/";
    f->OpenTarget = [](const QString&) { return true; };
    f->show();
    f->FormActivate();
    AtCorner(*f->ImageEnView1);
    return f;
  }

  TAppContext saved_ = AppContext();
  DialogTestScope scope{2};
};

// Clicks the undo control while it is on; how many clicks it took.
int UndoUntilOff(QAbstractButton* undo) {
  int clicks = 0;
  while (undo->isEnabled() && !undo->isHidden() && clicks < 100) {
    undo->click();
    ++clicks;
  }
  return clicks;
}

QImage CurrentLayer(const TImageEnView& view) {
  return view.LayerBitmap(view.LayersCurrent()).convertToFormat(QImage::Format_ARGB32);
}

class UndoControlsCases : public UndoControlsTest {
 public:
  // Brush strokes of 12 pixels, each at a place of its own.
  template <class Form>
  static void Strokes(OpenTool& t, Form& f) {
    f.SelSizeTrackBar->setValue(12);
    t.view = f.ImageEnView1;
    t.undo = f.UndoBitBtn;
    t.step = [view = f.ImageEnView1, k = 0]() mutable { view->BrushTool()->PaintStroke({Place(k++)}); };
  }
  OpenTool MaskTool() {
    OpenTool t;
    auto* f = ShowExpert<TExpertFunctionsForm>(t.form, Gradient(400, 300),
                                               [](TExpertFunctionsForm& form) { form.ExpertMode = 0; });
    t.view = f->ImageEnView1;
    t.undo = f->UndoBitBtn;
    t.step = [f] { f->NegativeBitBtn->click(); };
    return t;
  }
  OpenTool RadialEffects() {
    OpenTool t;
    auto* f = ShowExpert<TExpertFunctionsForm>(t.form, Gradient(400, 300),
                                               [](TExpertFunctionsForm& form) { form.ExpertMode = 1; });
    f->RadioButton3->click();
    t.view = f->ImageEnView1;
    t.undo = f->UndoBitBtn;
    // One calculation: a pass per step round the drawn focus, each an undo step.
    t.step = [f] {
      f->ImageEnView1->SelectRect(QRect(100, 80, 200, 140));
      f->StartCalculateAutomaticBitBtn->click();
    };
    return t;
  }
  OpenTool CutOutPainting() {
    OpenTool t;
    auto* f = ShowExpert<TFreistellen_DrawForm>(t.form, Gradient(400, 300), [this](TFreistellen_DrawForm& form) {
      form.CutOutBaseName = Folder("work/");
      QDir().mkpath(form.CutOutBaseName);
    });
    // Past cropping and the colour choice: painting with a hard brush of 10.
    f->AbortZuschneidenBitBtn->click();
    f->BKGColorPanelClick(3);
    f->GalleryClick(210);
    t.view = f->ImageEnView1;
    t.undo = f->UndoBitBtn;
    t.step = [f, k = 0]() mutable {
      const QPointF at = Place(k++);
      f->ImageEnView1->BrushTool()->PaintStroke({at, at + QPointF(8, 0)});
    };
    return t;
  }
  OpenTool CutOutColours() {
    OpenTool t;
    auto form = std::make_unique<TFreistellen_PasteForm>();
    TFreistellen_PasteForm* f = form.get();
    t.form = std::move(form);
    QImage object = Plain(100, 100, qRgb(255, 0, 255));
    for (int y = 30; y < 70; ++y)
      for (int x = 30; x < 70; ++x) object.setPixel(x, y, qRgb(128, 128, 128));
    f->ResetRememberedObject();
    f->CutOutFileName = Write("cut_Freigestellt_.png", object);
    f->ResultFileName = scope.dir.filePath("result.jpg");
    f->StartFolder = scope.dir.path() + "/";
    f->OpenTarget = [](const QString&) { return true; };
    f->show();
    f->FormActivate();
    EXPECT_TRUE(f->tmrUpdateChromaKey->isActive());
    f->tmrUpdateChromaKeyTimer();
    // Every colour adjustment takes 20 off red.
    PreviewsDialogHook() = [](TPreviewsDialog& dialog) {
      dialog.PageControl1->setCurrentIndex(TPreviewsDialog::RGBPage);
      dialog.Sliders[TPreviewsDialog::RGBPage][0]->setValue(-20);
      return 1;
    };
    f->ImageEnView1->SetCurrentLayer(1);
    t.view = f->ImageEnView1;
    t.undo = f->UndoBitBtn;
    t.step = [f] { f->AdjustColorBitBtn->click(); };
    return t;
  }
  OpenTool EffectBrush() {
    OpenTool t;
    auto* f = ShowExpert<TEffektpinselForm>(t.form, Plain(400, 300, qRgb(100, 100, 100)));
    Strokes(t, *f);
    return t;
  }
  OpenTool CloneBrush() {
    OpenTool t;
    auto* f = ShowExpert<TCloneBrushForm>(t.form, Gradient(400, 300));
    f->SelSizeTrackBar->setValue(9);
    t.view = f->ImageEnView1;
    t.undo = f->UndoBitBtn;
    // Each stroke copies from a source of its own just beside it.
    t.step = [f, k = 0]() mutable {
      TImageEnView& view = *f->ImageEnView1;
      if (view.CloneTool()->HasSource()) f->EndCurrentCloneBitBtn->click();
      const QPointF at = Place(k++) + QPointF(0.5, 0.5);
      ClickView(view, at + QPointF(6, 9));
      ClickView(view, at);
    };
    return t;
  }
  OpenTool Airbrush() {
    OpenTool t;
    auto form = std::make_unique<TAirbrushForm>();
    TAirbrushForm* f = form.get();
    t.form = std::move(form);
    f->AirbrushFile = scope.dir.filePath("airbrush.bmp");
    EXPECT_EQ(SaveImageFile(Plain(400, 300, qRgb(60, 110, 40)), f->AirbrushFile, 6, 32, -1), 1);
    f->show();
    f->FormActivate();
    Strokes(t, *f);
    return t;
  }
  OpenTool RadialStretch() {
    OpenTool t;
    auto* f = ShowExpert<TRadialStretchForm>(t.form, Gradient(240, 160));
    f->TrackBars[0]->setValue(150);
    t.view = f->ImageEnView1;
    t.undo = f->UndoBitBtn;
    t.step = [f] { f->AnwendenBitBtn->click(); };
    return t;
  }
};

}  // namespace

TEST_F(UndoControlsCases, TheUndoControlIsOnExactlyWhileAStepCanBeUndone) {
  const std::pair<const char*, OpenTool (UndoControlsCases::*)()> tools[] = {
      {"mask effects", &UndoControlsCases::MaskTool},
      {"radial and focus effects", &UndoControlsCases::RadialEffects},
      {"cut-out painting", &UndoControlsCases::CutOutPainting},
      {"cut-out colour adjustments", &UndoControlsCases::CutOutColours},
      {"effect brush", &UndoControlsCases::EffectBrush},
      {"clone brush", &UndoControlsCases::CloneBrush},
      {"airbrush", &UndoControlsCases::Airbrush},
      {"radial stretch", &UndoControlsCases::RadialStretch},
  };
  for (const auto& [name, open] : tools) {
    SCOPED_TRACE(name);
    OpenTool t = (this->*open)();
    ASSERT_TRUE(t.view && t.undo);
    TImageEnProc& proc = t.view->Proc();
    const QImage original = CurrentLayer(*t.view);
    EXPECT_FALSE(t.undo->isEnabled()) << "nothing done yet";

    // Two steps and as many undos: the picture as it was, the control off.
    t.step();
    EXPECT_TRUE(t.undo->isEnabled());
    t.step();
    const int steps = proc.UndoCount();
    ASSERT_GE(steps, 2);
    EXPECT_EQ(UndoUntilOff(t.undo), steps);
    EXPECT_EQ(proc.UndoCount(), 0);
    EXPECT_EQ(CurrentLayer(*t.view), original);

    // More steps than the ring holds: it drops its oldest, and the control goes off once every
    // kept step is undone.
    while (proc.UndoCount() < proc.UndoLimit()) t.step();
    t.step();
    ASSERT_EQ(proc.UndoCount(), proc.UndoLimit());
    EXPECT_EQ(UndoUntilOff(t.undo), proc.UndoLimit());
    EXPECT_EQ(proc.UndoCount(), 0);
    EXPECT_NE(CurrentLayer(*t.view), original) << "the oldest steps stay done";

    // A new step turns it on again.
    t.step();
    EXPECT_TRUE(t.undo->isEnabled());
    EXPECT_FALSE(t.undo->isHidden());
    t.form->hide();
  }
}
