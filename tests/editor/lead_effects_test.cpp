// The colour correction, sharpening, painting and preset commands in the editor: reachable from
// menu, column and ribbon, each OK one undo step that undoes exactly, each Cancel leaving the
// picture, the working copy and the undo ring alone.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

#include "EditorFixture.h"
#include "app/AppContext.h"
#include "effects/dialogs/fBildModulHDVLeadEffects.h"
#include "effects/dialogs/fBildModulLeadEffects.h"
#include "effects/dialogs/fPresetEffects.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

double MeanDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  int n = 0;
  for (int row = 0; row < x.height(); row += 5)
    for (int col = 0; col < x.width(); col += 5, ++n) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * n);
}

class LeadEffectsCommands : public EditorTest {
protected:
  void Open(const QImage& img, const QString& name = "a.png") { editor->OpenPicture(WritePicture(name, img)); }
  QImage View() const { return editor->ViewLEADImage->Bitmap().convertToFormat(QImage::Format_RGB32); }

  // The modal showing is answered by `answer` with the shown form.
  template <class Form>
  void Answer(std::function<void(Form&)> answer) {
    editor->Dialogs.Exec = [this, answer](QDialog* shown) {
      auto* form = qobject_cast<Form*>(shown);
      EXPECT_NE(form, nullptr);
      if (!form) return 2;
      ++showings;
      form->show();
      answer(*form);
      if (form->isVisible()) form->done(3);
      return form->result();
    };
  }
  QAbstractButton* Ribbon(const char* name) { return editor->RibbonButton(QLatin1String(name)); }

  QTemporaryDir data;
  int showings = 0;
};

TEST_F(LeadEffectsCommands, ColourCorrectionFromTheRibbonIsOneUndoStep) {
  Open(TestPicture(400, 300));
  const QImage before = View();
  QAbstractButton* button = Ribbon("dxBarLargeButtonFarb");
  ASSERT_TRUE(button->isEnabled());
  EXPECT_TRUE(editor->MainMenuItem[12]->isEnabled());
  Answer<TLeadEffectsForm>([](TLeadEffectsForm& d) {
    EXPECT_EQ(d.LeadEffectMode, TLeadEffectsForm::ColourCorrection);
    EXPECT_TRUE(d.RGBPanel->isVisible());
    d.RedTrackBar->setValue(50);
    d.OkClick();
  });
  button->click();
  EXPECT_EQ(showings, 1);
  EXPECT_EQ(editor->UndoCount(), 1);
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_NEAR(qRed(View().pixel(10, 10)), qRed(before.pixel(10, 10)) / 2, 1);
  EXPECT_EQ(qGreen(View().pixel(10, 10)), qGreen(before.pixel(10, 10)));
  editor->UndoBitBtnNewClick();
  EXPECT_EQ(View(), before);
}

TEST_F(LeadEffectsCommands, SharpenFromTheMenuAndCancelOfBothLeaveNothingBehind) {
  Open(TestPicture(300, 200));
  const QImage before = View();
  const QByteArray working = Bytes(editor->Session().WorkDir() + "a.png");
  for (QAction* item : {editor->MainMenuItem[12], editor->MainMenuItem[13]}) {
    Answer<TLeadEffectsForm>([](TLeadEffectsForm& d) {
      d.RedTrackBar->setValue(20);
      d.SharpenTrackBar->setValue(-500);
      d.CancelClick();
    });
    item->trigger();
    EXPECT_EQ(editor->UndoCount(), 0);
    EXPECT_EQ(View(), before);
    EXPECT_TRUE(editor->EffectAborted);
    EXPECT_EQ(Bytes(editor->Session().WorkDir() + "a.png"), working);
    EXPECT_FALSE(editor->Session().PictureModified);
  }
  Answer<TLeadEffectsForm>([](TLeadEffectsForm& d) {
    EXPECT_EQ(d.LeadEffectMode, TLeadEffectsForm::SharpenBlur);
    EXPECT_TRUE(d.SharpenPanel->isVisible());
    d.SharpenTrackBar->setValue(-1000);
    d.OkClick();
  });
  Ribbon("dxBarLargeButtonScharf")->click();
  EXPECT_EQ(editor->UndoCount(), 1);
  EXPECT_GT(MeanDifference(View(), before), 5);
}

TEST_F(LeadEffectsCommands, CreatePaintingWithOilPaintingKeepsThePictureSize) {
  QDir(data.path()).mkpath("textures");
  QImage texture(64, 64, QImage::Format_RGB32);
  texture.fill(qRgb(120, 120, 120));
  ASSERT_TRUE(texture.save(data.filePath("textures/t.jpg"), "JPG"));
  Open(TestPicture(750, 500));
  const QImage before = View();
  ASSERT_TRUE(Ribbon("dxBarLargeButtonGemaelde")->isEnabled());
  // The form is made per use and reads the textures beside the program.
  const QString programDir = AppContext().ProgramDir;
  AppContext().ProgramDir = data.path() + '/';
  Answer<THDVLeadEffectsForm>([](THDVLeadEffectsForm& d) {
    EXPECT_EQ(d.LEADImage1->Bitmap().size(), QSize(1500, 1000));
    EXPECT_EQ(d.TextureList().size(), 1);
    d.RadioButton2->click();  // "Ölgemälde"
    d.OkClick();
  });
  editor->MainMenuItem[27]->trigger();
  AppContext().ProgramDir = programDir;
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(editor->UndoCount(), 1);
  EXPECT_EQ(View().size(), QSize(750, 500));
  EXPECT_GT(MeanDifference(View(), before), 0.5);
  editor->UndoBitBtnNewClick();
  EXPECT_EQ(View(), before);

  Answer<THDVLeadEffectsForm>([](THDVLeadEffectsForm& d) {
    d.RadioButton1->click();
    d.CancelClick();
  });
  Ribbon("dxBarLargeButtonGemaelde")->click();
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_EQ(View(), before);
}

TEST_F(LeadEffectsCommands, APresetChangesThePreviewAndOkAppliesItAsOneUndoStep) {
  QDir(data.path()).mkpath("effectpresets");
  QImage sample(170, 113, QImage::Format_RGB32);
  sample.fill(Qt::gray);
  for (const char* name : {"Half_Red", "Bright"}) ASSERT_TRUE(sample.save(data.filePath(QString("effectpresets/%1.jpg").arg(name)), "JPG"));
  auto writeIni = [&](const char* name, const QByteArray& text) {
    QFile f(data.filePath(QString("effectpresets/%1.ini").arg(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  writeIni("Half_Red", "[NAME]\nName=Half red\n[SETTINGS]\nRed=50\n");
  writeIni("Bright", "[SETTINGS]\nHelligkeit=80\n");
  PresetEffectsForm()->BuildGallery(data.path() + '/');

  QImage flat(600, 400, QImage::Format_RGB32);
  flat.fill(qRgb(180, 120, 60));
  Open(flat);
  const QImage before = View();
  QAbstractButton* button = Ribbon("dxBarLargeButtonPresetEffects");
  ASSERT_TRUE(button->isEnabled());
  Answer<TPresetEffectsForm>([](TPresetEffectsForm& d) {
    EXPECT_EQ(d.LEADImage2->Bitmap().size(), QSize(340, 227));
    EXPECT_FALSE(d.SaveBitBtn->isEnabled());
    d.ApplyPresetFile("IMAGE_Bright");
    d.ApplyPresetFile("IMAGE_Half_Red");
    const QRgb shown = d.LEADImage1->Bitmap().pixel(100, 100);
    EXPECT_NEAR(qRed(shown), 90, 4);
    EXPECT_NEAR(qGreen(shown), 120, 4);
    EXPECT_NEAR(qRed(d.LEADImage2->Bitmap().pixel(100, 100)), 180, 2);  // the unchanged copy
    d.OkClick();
  });
  button->click();
  EXPECT_EQ(editor->UndoCount(), 1);
  const QRgb applied = View().pixel(300, 200);
  EXPECT_NEAR(qRed(applied), 90, 4);  // only the second preset, within the JPEG hand-over
  EXPECT_NEAR(qGreen(applied), 120, 4);
  EXPECT_NEAR(qBlue(applied), 60, 4);
  EXPECT_FALSE(editor->UndoSuppressed);
  editor->UndoBitBtnNewClick();
  EXPECT_EQ(View(), before);

  Answer<TPresetEffectsForm>([](TPresetEffectsForm& d) {
    d.ApplyPresetFile("IMAGE_Bright");
    d.CancelClick();
  });
  editor->MainMenuItem[28]->trigger();
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_EQ(View(), before);
}

}  // namespace
