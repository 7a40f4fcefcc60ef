// The crop dialog: its formats on a frame (without a window), and the dialog itself offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "EditorFixture.h"
#include "editor/CropFormats.h"
#include "editor/fCrop.h"
#include "platform/ui/CropInteraction.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/ImageEnView.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/GermanReasons.h"
#include "support/TestPictures.h"
#include "support/TempHome.h"

namespace {

double Ratio(const char* button, bool landscape) {
  const CropFormat* f = CropFormatOf(button);
  return f ? (landscape ? f->landscape : f->portrait) : 0;
}

QImage Picture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, w, h);
  g.setColorAt(0, QColor(200, 80, 40));
  g.setColorAt(1, QColor(30, 90, 200));
  p.fillRect(img.rect(), g);
  p.setBrush(Qt::yellow);
  p.drawEllipse(QPointF(w / 3.0, h / 2.0), w / 6.0, h / 5.0);
  return img;
}

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Dragging from corner to corner of a 1600 x 1200 picture with each format of the dialog.
TEST(CropFormats, FramesDrawnOverTheWholePicture) {
  const TypedRatio comma = ParseTypedRatio("0,75"), point = ParseTypedRatio("0.75");
  ASSERT_EQ(comma.kind, TypedRatioKind::Usable);
  ASSERT_EQ(point.kind, TypedRatioKind::Usable);
  const struct {
    const char* what;
    double ratio;
    QSize expected;
  } cases[] = {
      {"free", kFreeAspectRatio, {1600, 1200}},
      {"9 x 13 landscape", Ratio("RadioButton9_13", true), {1600, 1108}},
      {"9 x 13 portrait", Ratio("RadioButton9_13", false), {831, 1200}},
      {"10 x 15 landscape", Ratio("RadioButton10_15", true), {1600, 1067}},
      {"13 x 18 portrait", Ratio("RadioButton13_18", false), {867, 1200}},
      {"5 x 7 landscape", Ratio("RadioButton5_7", true), {1600, 1143}},
      {"16/9 landscape", Ratio("F_16_9_RadioButton", true), {1600, 900}},
      {"16/9 portrait", Ratio("F_16_9_RadioButton", false), {675, 1200}},
      {"square", Ratio("Quadratisch_RadioButton", true), {1200, 1200}},
      {"typed 0,75", comma.value, {900, 1200}},
      {"typed 0.75", point.value, {900, 1200}},
  };
  const QImage picture = Picture(1600, 1200);
  for (const auto& c : cases) {
    CropFrame f;
    f.SetPictureSize({1600, 1200});
    f.SetAspectRatio(c.ratio);
    f.BeginDrag({0, 0}, 0.5);
    f.DragTo({1600, 1200});
    f.EndDrag();
    EXPECT_EQ(f.Rect(), QRectF(QPointF(0, 0), QSizeF(c.expected))) << c.what;
    EXPECT_EQ(f.Apply(picture).size(), c.expected) << c.what;
  }
  // From the other corner the frame keeps to the corner it started at.
  CropFrame f;
  f.SetPictureSize({1600, 1200});
  f.SetAspectRatio(Ratio("F_16_9_RadioButton", true));
  f.BeginDrag({1600, 1200}, 0.5);
  f.DragTo({-20, -20});
  f.EndDrag();
  EXPECT_EQ(f.Rect(), QRectF(0, 300, 1600, 900));
  // Buttons without a fixed format have no row.
  EXPECT_EQ(CropFormatOf("RadioButton_Frei"), nullptr);
  EXPECT_EQ(CropFormatOf("OtherRadioButton"), nullptr);
}

TEST(CropFormats, TypedRatios) {
  const struct {
    const char* text;
    TypedRatioKind kind;
    double value;
  } cases[] = {{"0,5", TypedRatioKind::Usable, 0.5},       {"2.25", TypedRatioKind::Usable, 2.25},
               {" 16 ", TypedRatioKind::Usable, 16},       {"0,01", TypedRatioKind::Usable, 0.01},
               {"100", TypedRatioKind::Usable, 100},
               // Digits that typing on may still make a ratio of.
               {"", TypedRatioKind::Unfinished, 0},        {"0", TypedRatioKind::Unfinished, 0},
               {"0,", TypedRatioKind::Unfinished, 0},      {"0.00", TypedRatioKind::Unfinished, 0},
               {",", TypedRatioKind::Unfinished, 0},       {"0,001", TypedRatioKind::Unfinished, 0},
               // Never a ratio, however it goes on.
               {"x", TypedRatioKind::Refused, 0},          {"abc", TypedRatioKind::Refused, 0},
               {"0:3", TypedRatioKind::Refused, 0},        {"3x0", TypedRatioKind::Refused, 0},
               {"3:2", TypedRatioKind::Refused, 0},        {"-1", TypedRatioKind::Refused, 0},
               {"-0,5", TypedRatioKind::Refused, 0},       {"1,2,3", TypedRatioKind::Refused, 0},
               {"1e3", TypedRatioKind::Refused, 0},        {"100,5", TypedRatioKind::Refused, 0},
               {"99999999999999999999", TypedRatioKind::Refused, 0}};
  for (const auto& c : cases) {
    const TypedRatio r = ParseTypedRatio(c.text);
    EXPECT_EQ(r.kind, c.kind) << '"' << c.text << '"';
    if (c.kind == TypedRatioKind::Usable) {
      EXPECT_DOUBLE_EQ(r.value, c.value) << c.text;
    }
  }
}

class CropDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::make_unique<TempHome>();
    language_ = LanguageDispatcher::Instance().LanguageIndex();
    LanguageDispatcher::Instance().SetLanguageIndex(2);
    SetMessageDialogResponder([this](const MessageDialogRequest& r) {
      messages << r.message;
      return int(mrOk);
    });
    folder = home_->Home() + "/settings/";
    QDir().mkpath(folder);
    form = CropForm();
  }
  void TearDown() override {
    SetMessageDialogResponder({});
    DestroyLongLivedForms();
    LanguageDispatcher::Instance().SetLanguageIndex(language_);
    home_.reset();
  }

  // Writes the exchange picture and shows the dialog on it.
  QString ShowOn(const QImage& picture) {
    const QString path = folder + "Assign.jpg";
    EXPECT_EQ(SaveImageFile(picture, path, 23, 24, 4), 1);
    form->FileToCrop = path;
    form->show();
    return path;
  }
  CropFrame& Frame() { return form->CropTool()->Frame(); }

  std::unique_ptr<TempHome> home_;
  int language_ = 1;
  QString folder;
  QStringList messages;
  TCropForm* form = nullptr;
};

TEST_F(CropDialogTest, TextTableNamesExistingComponents) {
  const TextTable& table = TextTable::Get("fCrop");
  ASSERT_FALSE(table.IsEmpty());
  for (const TextTable::Row& row : table.Rows()) {
    const int dot = row.key.indexOf('.');
    if (dot >= 0) {
      EXPECT_NE(form->findChild<QObject*>(row.key.left(dot)), nullptr) << row.key.toStdString();
    }
  }
  EXPECT_EQ(form->AusfuehrenBitBtn->text(), "Crop");
  EXPECT_EQ(form->Ids(3), "Zoom: ");
}

TEST_F(CropDialogTest, ShowsThePictureFittedWithTheInstructionsAtTheCropButton) {
  EXPECT_TRUE(form->RadioButton_Frei->isChecked());
  EXPECT_EQ(form->SeitenvhEdit->text(), "0,5");
  EXPECT_EQ(form->trkGripSize->value(), 8);
  EXPECT_EQ(form->ZoomTrackBar->tickInterval(), 10);
  ShowOn(Picture(1600, 1200));
  EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(form->ImageEnView1->Bitmap().size(), QSize(1600, 1200));
  EXPECT_TRUE(form->ImageEnView1->AutoFit());
  EXPECT_EQ(form->ImageEnView1->MouseInteraction(), MouseInteract::Crop);
  EXPECT_EQ(form->ImageEnView1->cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(form->ZoomLabel->text(), QString("Zoom: %1%").arg(std::lround(form->ImageEnView1->Zoom())));
  EXPECT_EQ(form->BeschreibungLabel->toolTip(), form->BeschreibungLabel->text());
  ASSERT_TRUE(form->JvBalloonHint1->Active());
  EXPECT_EQ(form->JvBalloonHint1->Text(), form->BeschreibungLabel->text());
  EXPECT_EQ(form->JvBalloonHint1->Anchor(), form->AusfuehrenBitBtn);
  EXPECT_FALSE(Frame().HasFrame());
  // Working in the view hides the balloon.
  QTest::mouseClick(form->ImageEnView1, Qt::LeftButton, {}, form->ImageEnView1->rect().center());
  EXPECT_FALSE(form->JvBalloonHint1->Active());
  form->AbortZuschneidenBitBtn->click();
}

TEST_F(CropDialogTest, FormatButtonsSetTheFrame) {
  ShowOn(Picture(400, 300));
  form->RadioButton9_13->click();
  EXPECT_TRUE(form->FormatAnpassungGroupBox2->isVisible());
  EXPECT_FALSE(form->SeitenvhEdit->isVisible());
  EXPECT_DOUBLE_EQ(Frame().AspectRatio(), 13.0 / 9.0);
  form->RadioButtonVer->click();
  EXPECT_DOUBLE_EQ(Frame().AspectRatio(), 9.0 / 13.0);
  form->F_16_9_RadioButton->click();
  EXPECT_DOUBLE_EQ(Frame().AspectRatio(), 9.0 / 16.0);
  // A format change drops the frame drawn before.
  ASSERT_TRUE(Frame().SetRect(QRectF(10, 10, 90, 160)));
  form->RadioButtonHor->click();
  EXPECT_FALSE(Frame().HasFrame());
  EXPECT_DOUBLE_EQ(Frame().AspectRatio(), 16.0 / 9.0);

  form->OtherRadioButton->click();
  EXPECT_FALSE(form->FormatAnpassungGroupBox2->isVisible());
  EXPECT_TRUE(form->SeitenvhEdit->isVisible());
  EXPECT_DOUBLE_EQ(Frame().AspectRatio(), 0.5);
  form->SeitenvhEdit->setText("0,75");
  EXPECT_DOUBLE_EQ(Frame().AspectRatio(), 0.75);
  EXPECT_TRUE(messages.isEmpty());
  // Letters are refused with a message, and the ratio stays.
  form->SeitenvhEdit->setText("abc");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.first(), "Invalid data of Width-to-Height Ratio");
  EXPECT_DOUBLE_EQ(Frame().AspectRatio(), 0.75);
  messages.clear();

  form->PerspectiveRadioButton->click();
  EXPECT_EQ(Frame().Mode(), CropMode::Perspective);
  EXPECT_FALSE(Frame().FixedRatio());
  EXPECT_EQ(Frame().Corners()[0], QPointF(40, 30));
  form->RadioButton_Frei->click();
  EXPECT_EQ(Frame().Mode(), CropMode::Rectangle);
  EXPECT_FALSE(Frame().FixedRatio());
  EXPECT_FALSE(Frame().HasFrame());
  // Typing while another format is chosen changes nothing.
  form->SeitenvhEdit->setText("xyz");
  QTest::keyClick(form->SeitenvhEdit, Qt::Key_Return);
  EXPECT_TRUE(messages.isEmpty());
  form->AbortZuschneidenBitBtn->click();
}

// Each text typed as the other format and finished with Enter: refused with the message letters
// get, the frame keeping its ratio; or taken, and a frame drawn then follows the mouse.
TEST_F(CropDialogTest, TypedRatiosAreRefusedOrFollowTheMouse) {
  ShowOn(Picture(400, 300));
  // Active, as for the user: the dialog's Enter shortcut is live.
  QApplication::setActiveWindow(form);
  const QString refusal = "Invalid data of Width-to-Height Ratio";
  // A refused text leaves the frame the ratio it had before, which for "3x0" is the 3 typed first.
  const struct {
    const char* text;
    double ratio;  // 0: refused
    bool toldWhileTyping;
    double kept;   // the frame's ratio after a refusal
  } cases[] = {
      {"0", 0, false, 0.5},       {"0:3", 0, true, 0.5},       {"3x0", 0, true, 3},     {"x", 0, true, 0.5},
      {"", 0, false, 0.5},        {"-2", 0, true, 0.5},        {"0,001", 0, false, 0.5}, {"1000000", 0, true, 100},
      {"0,75", 0.75, false, 0},   {"1.5", 1.5, false, 0},      {"16", 16, false, 0},     {"0,1", 0.1, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    form->RadioButton_Frei->click();
    form->SeitenvhEdit->setText("0,5");
    form->OtherRadioButton->click();
    ASSERT_DOUBLE_EQ(Frame().AspectRatio(), 0.5);
    messages.clear();
    form->SeitenvhEdit->selectAll();
    if (*c.text) QTest::keyClicks(form->SeitenvhEdit, c.text);
    else QTest::keyClick(form->SeitenvhEdit, Qt::Key_Backspace);
    EXPECT_EQ(!messages.isEmpty(), c.toldWhileTyping) << messages.join('|').toStdString();
    if (!c.toldWhileTyping && c.ratio == 0) {
      // Digits on their way to a ratio are told once the box is left, once.
      emit form->SeitenvhEdit->editingFinished();
      emit form->SeitenvhEdit->editingFinished();
      EXPECT_EQ(messages, QStringList{refusal});
    }
    if (c.ratio == 0) {
      // Enter tells again and does not go on to crop with the frame of the ratio before.
      messages.clear();
      QTest::keyClick(form->SeitenvhEdit, Qt::Key_Return);
      EXPECT_EQ(messages, QStringList{refusal});
      EXPECT_TRUE(form->isVisible());
      EXPECT_DOUBLE_EQ(Frame().AspectRatio(), c.kept);
      // Leaving the box then does not tell the same text again.
      messages.clear();
      emit form->SeitenvhEdit->editingFinished();
      EXPECT_TRUE(messages.isEmpty());
      // Choosing the other format again with the same text tells it again.
      messages.clear();
      form->OtherRadioButton->click();
      EXPECT_EQ(messages, QStringList{refusal});
      continue;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    ASSERT_DOUBLE_EQ(Frame().AspectRatio(), c.ratio);
    // Drawn from the middle: the frame takes the mouse's way across, and its height the ratio's.
    for (double across : {4.0, 8.0}) {
      const double w = across * std::max(1.0, c.ratio);
      Frame().Reset();
      Frame().BeginDrag({200, 150}, 1);
      Frame().DragTo({200 + w, 150 + w});
      Frame().EndDrag();
      EXPECT_EQ(Frame().Rect(), QRectF(200, 150, w, std::round(w / c.ratio))) << across;
    }
  }
  form->AbortZuschneidenBitBtn->click();
}

TEST_F(CropDialogTest, OptionsReachTheFrame) {
  ShowOn(Picture(400, 300));
  form->chkDrawGuides->click();
  EXPECT_FALSE(Frame().DrawGuides());
  form->trkGripSize->setValue(15);
  EXPECT_EQ(Frame().GripSize(), 15);
  form->chkRotate->click();
  EXPECT_FALSE(Frame().RotationAllowed());
  form->AbortZuschneidenBitBtn->click();
}

TEST_F(CropDialogTest, ZoomBelowOnePercentIsOnePercentAndFittingStaysFitted) {
  ShowOn(Picture(1600, 1200));
  form->ZoomTrackBar->setValue(0);
  EXPECT_EQ(form->ZoomLabel->text(), "Zoom: 1%");
  EXPECT_FALSE(form->ImageEnView1->AutoFit());
  EXPECT_EQ(form->ImageEnView1->Zoom(), 1);
  EXPECT_FALSE(form->ImageEnView1->DstRect().isEmpty());
  form->ZoomTrackBar->setValue(40);
  EXPECT_EQ(form->ImageEnView1->Zoom(), 40);
  form->Prozent100BitBtn->click();
  EXPECT_EQ(form->ZoomTrackBar->value(), 100);
  EXPECT_EQ(form->ImageEnView1->Zoom(), 100);
  form->AbortZuschneidenBitBtn->click();

  // A small picture is fitted enlarged; the track bar stops at its end without undoing the fit.
  ShowOn(Picture(60, 40));
  EXPECT_TRUE(form->ImageEnView1->AutoFit());
  EXPECT_GT(form->ImageEnView1->Zoom(), 100);
  EXPECT_EQ(form->ZoomTrackBar->value(), 100);
  form->AbortZuschneidenBitBtn->click();
}

TEST_F(CropDialogTest, CropWritesTheFrameBackAndCancelWritesNothing) {
  const QString path = ShowOn(Picture(400, 300));
  const QByteArray before = Bytes(path);
  ASSERT_TRUE(Frame().SetRect(QRectF(100, 50, 160, 90)));
  form->AbortZuschneidenBitBtn->click();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), 2);
  EXPECT_EQ(Bytes(path), before);
  EXPECT_FALSE(Frame().HasFrame());  // reset at every close

  form->show();
  ASSERT_TRUE(Frame().SetRect(QRectF(100, 50, 160, 90)));
  form->AusfuehrenBitBtn->click();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), 1);
  const DecodedImage written = LoadImageFile(path);
  EXPECT_EQ(written.image.size(), QSize(160, 90));
  EXPECT_EQ(written.info.formatCode, 23);
  EXPECT_FALSE(Frame().HasFrame());
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(CropDialogTest, AFileThatCannotBeWrittenKeepsTheDialogOpen) {
  ShowOn(Picture(400, 300));
  ASSERT_TRUE(Frame().SetRect(QRectF(100, 50, 160, 90)));
  const QString missing = folder + "gone/Assign.jpg";
  form->FileToCrop = missing;
  form->AusfuehrenBitBtn->click();
  EXPECT_TRUE(form->isVisible());
  EXPECT_NE(form->result(), 1);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().startsWith("The cropped picture could not be saved:\n" + missing));
  EXPECT_FALSE(QFile::exists(missing));
  // Nothing was lost: the picture and its frame are still there.
  EXPECT_EQ(form->ImageEnView1->Bitmap().size(), QSize(400, 300));
  EXPECT_EQ(Frame().Rect(), QRectF(100, 50, 160, 90));
  form->FileToCrop = folder + "Assign.jpg";
  form->AusfuehrenBitBtn->click();
  EXPECT_EQ(form->result(), 1);
  EXPECT_EQ(LoadImageFile(folder + "Assign.jpg").image.size(), QSize(160, 90));
}

TEST_F(CropDialogTest, APictureThatCannotBeReadClosesTheDialogAsCancelled) {
  const QString path = folder + "Assign.jpg";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\xFF\xD8\xFF not really");
  f.close();
  form->FileToCrop = path;
  form->show();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().startsWith("The picture could not be loaded:\n" + path));
  EXPECT_FALSE(form->AusfuehrenBitBtn->isEnabled());
  QCoreApplication::processEvents();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), 2);
  EXPECT_EQ(Bytes(path), QByteArray("\xFF\xD8\xFF not really"));
}

// Why the picture cannot be read is worded in the interface language, as the line above it is.
TEST_F(CropDialogTest, TheReasonAPictureCannotBeReadIsInTheInterfaceLanguage) {
  LanguageDispatcher::Instance().SetLanguageIndex(1);
  const QString broken = folder + "Assign.jpg";
  ASSERT_TRUE(WriteBytes(broken, "\xFF\xD8\xFF not really"));
  const struct {
    QString file;
    const char* reason;
  } cases[] = {{broken, kGermanDamaged},
               {folder + "gone.jpg", kGermanMissing}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    messages.clear();
    form = CropForm();
    form->FileToCrop = c.file;
    form->show();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), "Das Bild konnte nicht geladen werden:\n" + c.file + "\n" + QString::fromUtf8(c.reason));
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
  }
}

TEST_F(CropDialogTest, ChoicesStayBetweenUses) {
  ShowOn(Picture(400, 300));
  form->F_16_9_RadioButton->click();
  form->RadioButtonVer->click();
  form->chkDrawGuides->click();
  form->trkGripSize->setValue(12);
  form->AbortZuschneidenBitBtn->click();
  ShowOn(Picture(300, 400));
  EXPECT_TRUE(form->F_16_9_RadioButton->isChecked());
  EXPECT_TRUE(form->RadioButtonVer->isChecked());
  EXPECT_TRUE(form->FormatAnpassungGroupBox2->isVisible());
  EXPECT_DOUBLE_EQ(Frame().AspectRatio(), 9.0 / 16.0);
  EXPECT_FALSE(Frame().DrawGuides());
  EXPECT_EQ(Frame().GripSize(), 12);
  EXPECT_EQ(Frame().PictureSize(), QSize(300, 400));
  form->AbortZuschneidenBitBtn->click();
}

TEST_F(CropDialogTest, PerspectiveCropStraightensTheCorners) {
  const QString path = ShowOn(Picture(400, 300));
  form->PerspectiveRadioButton->click();
  ASSERT_TRUE(Frame().SetCorners({QPointF(60, 40), QPointF(340, 70), QPointF(320, 260), QPointF(80, 230)}));
  form->AusfuehrenBitBtn->click();
  EXPECT_EQ(form->result(), 1);
  EXPECT_EQ(LoadImageFile(path).image.size(), QSize(282, 191));
  // The next use starts with the inset frame on the new picture.
  ShowOn(Picture(200, 100));
  EXPECT_EQ(Frame().Corners()[0], QPointF(20, 10));
  form->AbortZuschneidenBitBtn->click();
}

// ---------------------------------------------------------------------------------------------
// The crop command of the editor

namespace {

// Answers the crop dialog as a user would: a format, a frame drawn with the mouse's rules, and
// the crop or cancel button.
std::function<int(QDialog*)> CropAnswer(const std::function<void(TCropForm*)>& work, bool crop) {
  return [work, crop](QDialog* form) {
    auto* dialog = static_cast<TCropForm*>(form);
    dialog->show();
    work(dialog);
    (crop ? dialog->AusfuehrenBitBtn : dialog->AbortZuschneidenBitBtn)->click();
    return dialog->result();
  };
}

void Draw16To9(TCropForm* dialog) {
  dialog->F_16_9_RadioButton->click();
  dialog->RadioButtonHor->click();
  CropFrame& frame = dialog->CropTool()->Frame();
  frame.BeginDrag({100, 100}, 0.5);
  frame.DragTo({900, 1100});  // 800 wide: 450 high
  frame.EndDrag();
}

}  // namespace

TEST_F(EditorTest, CropIsReachableWithAPictureAndIsOneUndoStep) {
  EXPECT_FALSE(editor->BitBtnNew[7]->isEnabled());
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(1600, 1200)));
  for (QWidget* w : std::initializer_list<QWidget*>{editor->BitBtnNew[7], editor->EffectToolButton[7],
                                                     editor->RibbonButton("dxBarLargeButtonZuschneiden"),
                                                     editor->RibbonButton("dxBarLargeButtonPapierabzeuge")})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(editor->MainMenuItem[7]->isEnabled());
  EXPECT_TRUE(editor->MainMenuItem[9]->isEnabled());
  const QString working = editor->Session().WorkDir() + "a.jpg";
  const QByteArray before = Bytes(working);

  editor->Dialogs.Exec = CropAnswer(Draw16To9, true);
  editor->BitBtnNew[7]->click();
  EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(800, 450));
  EXPECT_EQ(editor->UndoCount(), 1);
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_NE(Bytes(working), before);
  EXPECT_EQ(LoadImageFile(working).image.size(), QSize(800, 450));
  EXPECT_TRUE(messages.isEmpty());
  editor->UndoBitBtnNewClick();
  EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(1600, 1200));

  // The ribbon button and the menu item for photo prints run the same command.
  editor->RibbonButton("dxBarLargeButtonZuschneiden")->click();
  EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(800, 450));
  editor->UndoBitBtnNewClick();
  editor->MainMenuItem[9]->trigger();
  EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(800, 450));
}

TEST_F(EditorTest, CancellingTheCropChangesNothing) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(1600, 1200)));
  const QString working = editor->Session().WorkDir() + "a.jpg";
  const QByteArray before = Bytes(working);
  editor->Dialogs.Exec = CropAnswer(Draw16To9, false);
  editor->BitBtnNew7Click();
  EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(1600, 1200));
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_FALSE(editor->Session().PictureModified);
  EXPECT_EQ(Bytes(working), before);
}

TEST_F(EditorTest, CropWithoutAFrameIsStillOneUndoStep) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(400, 300)));
  editor->Dialogs.Exec = CropAnswer([](TCropForm* dialog) { dialog->RadioButton_Frei->click(); }, true);
  editor->BitBtnNew7Click();
  EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(400, 300));
  EXPECT_EQ(editor->UndoCount(), 1);
}

TEST_F(EditorTest, APerspectiveCropIsFittedToTheView) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(1600, 1200)));
  editor->Zoom100ButtonClick();
  ASSERT_EQ(editor->ViewLEADImage->PaintZoomFactor(), 100);
  editor->Dialogs.Exec = CropAnswer([](TCropForm* dialog) { dialog->PerspectiveRadioButton->click(); }, true);
  editor->BitBtnNew7Click();
  EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(1280, 960));  // the inset frame, straightened
  EXPECT_LT(editor->ViewLEADImage->PaintZoomFactor(), 100);
  EXPECT_EQ(editor->UndoCount(), 1);
  // A rectangle crop keeps the zoom.
  editor->Zoom100ButtonClick();
  editor->Dialogs.Exec = CropAnswer(Draw16To9, true);
  editor->BitBtnNew7Click();
  EXPECT_EQ(editor->ViewLEADImage->PaintZoomFactor(), 100);
}

namespace {

// The crop dialog shown and active, the other format chosen with the mouse, a click into the ratio
// box and, when `typed` is given, the text there replaced by it with the keys.
void TypeRatio(TCropForm* dialog, const char* typed) {
  dialog->show();
  dialog->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
  // A radio button takes clicks on its circle and caption, at its left end.
  QTest::mouseClick(dialog->OtherRadioButton, Qt::LeftButton, {}, QPoint(8, dialog->OtherRadioButton->height() / 2));
  EXPECT_TRUE(dialog->OtherRadioButton->isChecked());
  QTest::mouseClick(dialog->SeitenvhEdit, Qt::LeftButton);
  EXPECT_TRUE(dialog->SeitenvhEdit->hasFocus());
  if (typed) {
    QTest::keyClick(dialog->SeitenvhEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog->SeitenvhEdit, typed);
  }
}

// A frame dragged with the mouse over the shown picture.
void DragFrameOverPicture(TCropForm* dialog) {
  TImageEnView* view = dialog->ImageEnView1;
  const QRect shown = view->DstRect();
  const QPoint from = shown.topLeft() + QPoint(shown.width() / 5, shown.height() / 5);
  const QPoint to = shown.topLeft() + QPoint(shown.width() * 3 / 5, shown.height() * 4 / 5);
  QTest::mousePress(view, Qt::LeftButton, {}, from);
  QTest::mouseMove(view, (from + to) / 2);
  QTest::mouseMove(view, to);
  QTest::mouseRelease(view, Qt::LeftButton, {}, to);
}

}  // namespace

// A typed ratio on the user's road: the other format chosen, a click into the ratio box, the ratio
// typed (or left as it stands), a frame dragged on the picture, and a click on "Crop" in the
// active dialog, which takes the focus from the box and so ends the typing. The picture written
// back has the frame's size.
TEST_F(EditorTest, ATypedRatioCropsToTheFrameDrawnAfterIt) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(1200, 900)));
  const QString working = editor->Session().WorkDir() + "a.jpg";
  const struct {
    const char* typed;  // nullptr: the box is clicked into and left as it is
    double ratio;
  } cases[] = {{"0,8", 0.8}, {nullptr, 0.8}, {"0,8", 0.8}, {"1.25", 1.25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "(untouched)");
    QSize framed;
    bool focusLeftTheBox = false;
    editor->Dialogs.Exec = [&](QDialog* form) {
      auto* dialog = static_cast<TCropForm*>(form);
      TypeRatio(dialog, c.typed);
      DragFrameOverPicture(dialog);
      const CropFrame& frame = dialog->CropTool()->Frame();
      EXPECT_TRUE(frame.HasFrame());
      EXPECT_DOUBLE_EQ(frame.AspectRatio(), c.ratio);
      framed = frame.ResultSize();
      // The click moves the focus to the button, as it does for the user.
      EXPECT_TRUE(dialog->SeitenvhEdit->hasFocus());
      QTest::mouseClick(dialog->AusfuehrenBitBtn, Qt::LeftButton);
      focusLeftTheBox = !dialog->SeitenvhEdit->hasFocus();
      return dialog->result();
    };
    editor->BitBtnNew7Click();
    EXPECT_TRUE(focusLeftTheBox);
    ASSERT_FALSE(framed.isEmpty());
    EXPECT_NE(framed, QSize(1200, 900));
    EXPECT_NEAR(double(framed.width()) / framed.height(), c.ratio, 0.01);
    EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), framed);
    EXPECT_EQ(LoadImageFile(working).image.size(), framed);
    EXPECT_EQ(editor->UndoCount(), 1);
    editor->UndoBitBtnNewClick();
    ASSERT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(1200, 900));
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A ratio box whose text is no usable ratio is refused at "Crop" as the user clicks it, also when
// the text was refused while it was typed ("4:3": the ":" is refused and the frame keeps the
// ratio 4 typed before it). The refusal is told once, the dialog stays open and nothing is cropped.
TEST_F(EditorTest, ARatioBoxWithoutAUsableRatioIsRefusedAtCrop) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(1200, 900)));
  const QString working = editor->Session().WorkDir() + "a.jpg";
  const QByteArray before = Bytes(working);
  for (const char* typed : {"4:3", "4:", "0", "x", "1,2,3"}) {
    SCOPED_TRACE(typed);
    QStringList toldAtCrop;
    bool stayedOpen = false;
    editor->Dialogs.Exec = [&](QDialog* form) {
      auto* dialog = static_cast<TCropForm*>(form);
      TypeRatio(dialog, typed);
      DragFrameOverPicture(dialog);
      messages.clear();
      QTest::mouseClick(dialog->AusfuehrenBitBtn, Qt::LeftButton);
      toldAtCrop = messages;
      stayedOpen = dialog->isVisible();
      if (dialog->isVisible()) dialog->AbortZuschneidenBitBtn->click();
      return dialog->result();
    };
    editor->BitBtnNew7Click();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(toldAtCrop, QStringList{"Invalid data of Width-to-Height Ratio"});
    EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), QSize(1200, 900));
    EXPECT_EQ(editor->UndoCount(), 0);
    EXPECT_EQ(Bytes(working), before);
  }
}
