// The batch command: the chooser from the command column and the ribbon, and each route over the
// list's working copies (resize, shadow, brightness, automatic enhancement, colour correction).
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include "EditorFixture.h"
#include "batch/fBatchResize.h"
#include "batch/fBatchSchatten.h"
#include "batch/fStapel.h"
#include "effects/dialogs/fBildModulJanEffects.h"
#include "effects/dialogs/fBildModulLeadEffects.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/TestPictures.h"
#include "tools/compose/fWasserzeichen.h"

namespace {

// Reads a whole file; if it cannot be opened the result is an empty array, so a missing or
// unreadable working copy compares as empty rather than stopping the test.
QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Fixture in which every dialog the editor runs goes through one Exec handler: the batch chooser
// is answered by `choice`, and whatever dialog the chosen route opens next is answered by `route`.
class BatchCommandTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The chooser is counted and its watermark option's enabled state recorded before it is
    // answered, so a test can check both even when `choice` is empty.
    editor->Dialogs.Exec = [this](QDialog* d) {
      if (auto* chooser = qobject_cast<TStapelForm*>(d)) {
        ++choosers;
        watermarkEnabled = chooser->RadioButton5->isEnabled();
        // With no choice set, the chooser is left untouched and 3 is returned in its place.
        if (!choice) return 3;
        choice(*chooser)->setChecked(true);
        chooser->WeiterBitBtnClick();
        return chooser->result();
      }
      // Any other dialog without a route is never shown and gives 2.
      if (!route) return 2;
      d->show();
      route(d);
      // An ASSERT that fails inside a route lambda only leaves the lambda, so a form that is still
      // open is ended here with 2 rather than handing back an open dialog's result.
      if (d->isVisible()) d->done(2);
      return d->result();
    };
  }

  // Defaults give one landscape (120x90), one portrait (90x120) and one square picture in three
  // colours; the flag is cleared last so later checks see only what the batch sets.
  void OpenThree(QSize a = {120, 90}, QSize b = {90, 120}, QSize c = {100, 100}) {
    editor->OpenPicture(WritePicture("a.jpg", TestPicture(a.width(), a.height())));
    AppendRow("b.png", TestPicture(b.width(), b.height(), QColor(20, 160, 60)));
    AppendRow("c.jpg", TestPicture(c.width(), c.height(), QColor(90, 30, 150)));
    editor->Session().PictureModified = false;
  }
  QString Working(int row) const { return editor->Session().WorkDir() + editor->RowAt(row).workingName; }
  // One entry per list row, in row order, which lets before/after lists be compared in a single
  // expectation.
  QList<QByteArray> WorkingBytes() const {
    QList<QByteArray> all;
    for (int i = 0; i < editor->FileListBox->Count(); ++i) all << Bytes(Working(i));
    return all;
  }
  // The pointer to member lets `choice` pick the radio button from whichever chooser instance Exec
  // receives; both members stay set for every later dialog until replaced.
  void ChooseRoute(QRadioButton* TStapelForm::*button, std::function<void(QDialog*)> inRoute) {
    choice = [button](TStapelForm& f) { return f.*button; };
    route = std::move(inRoute);
  }

  // Left empty, the chooser is returned as 3 without a pick.
  std::function<QRadioButton*(TStapelForm&)> choice;
  std::function<void(QDialog*)> route;
  int choosers = 0;
  // Starts true and is overwritten by each chooser shown.
  bool watermarkEnabled = true;
};

// The second (ribbon) pass resizes copies that the first pass already set to 80 wide.
TEST_F(BatchCommandTest, ColumnButtonAndRibbonResizeEveryWorkingCopy) {
  OpenThree();
  for (bool ribbon : {false, true}) {
    SCOPED_TRACE(ribbon ? "ribbon" : "classic");
    ShowEditor(ribbon);
    // Different widths per pass, so the ribbon pass cannot pass on the classic pass's output.
    const int width = ribbon ? 60 : 80;
    ChooseRoute(&TStapelForm::RadioButton1, [width](QDialog* d) {
      auto* form = qobject_cast<TBatchResizeForm*>(d);
      ASSERT_NE(form, nullptr);
      form->Edit1->setText(QString::number(width));
      form->SaveBitBtnClick();
    });
    choosers = 0;
    Trigger(ribbon ? "dxBarLargeButtonStapel" : "BitBtnNew19");
    EXPECT_EQ(choosers, 1);
    EXPECT_TRUE(watermarkEnabled);
    // Every row's working copy must have the new width, not only the shown one.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(LoadImageFile(Working(i)).image.width(), width) << i;
    EXPECT_EQ(editor->FileListBox->ItemIndex(), 2);
    EXPECT_EQ(editor->ViewLEADImage->BitmapWidth(), width);
    EXPECT_FALSE(editor->BatchRunning);
  }
}

// Width 800 keeps each ratio: 4000x3000 gives 800x600, 3000x4000 gives 800 by 4000*800/3000 =
// 1066.7, expected as 1067, and 800x800 stays the same size.
TEST_F(BatchCommandTest, ResizeKeepsTheRatioAndTheOldThumbnails) {
  OpenThree({4000, 3000}, {3000, 4000}, {800, 800});
  QStringList thumbs;
  QList<QByteArray> thumbBytes;
  for (int i = 0; i < 3; ++i) {
    thumbs << editor->RowAt(i).thumbPath;
    thumbBytes << Bytes(thumbs.last());
  }
  ChooseRoute(&TStapelForm::RadioButton1, [](QDialog* d) {
    auto* form = qobject_cast<TBatchResizeForm*>(d);
    form->Edit1->setText("800");
    form->SaveBitBtnClick();
  });
  editor->BitBtnNew19Click();
  EXPECT_EQ(LoadImageFile(Working(0)).image.size(), QSize(800, 600));
  EXPECT_EQ(LoadImageFile(Working(1)).image.size(), QSize(800, 1067));
  EXPECT_EQ(LoadImageFile(Working(2)).image.size(), QSize(800, 800));
  // The working copy of the PNG row is expected to hold JPEG data, judged by its first 16 bytes.
  EXPECT_EQ(SniffImageKind(Bytes(Working(1)).left(16)), ImageKind::Jpeg);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(editor->RowAt(i).thumbPath, thumbs[i]);
    EXPECT_EQ(Bytes(thumbs[i]), thumbBytes[i]);
  }
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_EQ(editor->FileListBox->ItemIndex(), 2);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// At width 2000, 400x100 becomes 2000x500, while the 4x400 strip would need a height of 2000*400/4
// = 200000; only the strip is to be named, and only the wide picture changed.
TEST_F(BatchCommandTest, AResizeBeyondTheLimitsIsNamedAndTheOthersAreDone) {
  editor->OpenPicture(WritePicture("wide.jpg", TestPicture(400, 100)));
  AppendRow("strip.jpg", TestPicture(4, 400));
  ChooseRoute(&TStapelForm::RadioButton1, [](QDialog* d) {
    auto* form = qobject_cast<TBatchResizeForm*>(d);
    form->Edit1->setText("2000");
    form->SaveBitBtnClick();
  });
  // Snapshot of the strip's copy, taken before the batch, to show the refused picture is untouched
  // byte for byte.
  const QByteArray strip = Bytes(Working(1));
  editor->BitBtnNew19Click();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("strip.jpg")) << messages[0].toStdString();
  EXPECT_FALSE(messages[0].contains("wide.jpg")) << messages[0].toStdString();
  EXPECT_EQ(LoadImageFile(Working(0)).image.size(), QSize(2000, 500));
  EXPECT_EQ(Bytes(Working(1)), strip);
}

// With the default white background, the right and bottom strips read about 230 while the
// top-right and bottom-left corners read 255; the second run asks for black and runs over copies
// that already carry the first shadow.
TEST_F(BatchCommandTest, ShadowOnWhiteAndOnBlack) {
  OpenThree();
  ChooseRoute(&TStapelForm::RadioButton2, [](QDialog* d) {
    auto* form = qobject_cast<TSchattenForm*>(d);
    ASSERT_NE(form, nullptr);
    form->OkClick();
  });
  editor->BitBtnNew19Click();
  EXPECT_EQ(editor->ShadowBackgroundColor, clWhite);
  EXPECT_TRUE(editor->Session().PictureModified);
  for (int i = 0; i < 3; ++i) {
    const QImage img = LoadImageFile(Working(i)).image;
    const int w = img.width(), h = img.height();
    // JPEG keeps the flat strips within a few steps.
    EXPECT_NEAR(qRed(img.pixel(w - 2, h / 2)), 230, 4) << i;
    EXPECT_NEAR(qGreen(img.pixel(w / 2, h - 2)), 230, 4) << i;
    EXPECT_NEAR(qBlue(img.pixel(1, h - 2)), 255, 4) << i;
    EXPECT_NEAR(qRed(img.pixel(w - 2, 1)), 255, 4) << i;
  }
  ChooseRoute(&TStapelForm::RadioButton2, [](QDialog* d) {
    auto* form = qobject_cast<TSchattenForm*>(d);
    // The colour dialog is replaced so the background button takes black without a real dialog
    // being shown.
    form->ExecColorDialog = [] { return std::optional<QColor>(Qt::black); };
    form->BKGColorButtonClick();
    form->OkClick();
  });
  editor->BitBtnNew19Click();
  const QImage img = LoadImageFile(Working(0)).image;
  EXPECT_NEAR(qRed(img.pixel(img.width() - 2, img.height() / 2)), 0, 4);
}

// The automatic route needs no route dialog: `route` stays empty, and every copy must still change
// while one undo step remains.
TEST_F(BatchCommandTest, AutoEnhanceLeavesTheLastPicturesStepOnly) {
  OpenThree();
  const QList<QByteArray> before = WorkingBytes();
  choice = [](TStapelForm& f) { return f.autocheckradio; };
  editor->BitBtnNew19Click();
  const QList<QByteArray> after = WorkingBytes();
  for (int i = 0; i < 3; ++i) EXPECT_NE(after[i], before[i]) << i;
  EXPECT_EQ(editor->UndoCount(), 1);
  EXPECT_EQ(editor->FileListBox->ItemIndex(), 2);
  EXPECT_TRUE(editor->Session().PictureModified);
}

// While a route runs with its lock shown, no control of the window looks usable (the work offers
// no Cancel); after it, every control follows the list: the undo controls of every place the
// last picture's steps, the save-all ones the number of pictures. Also after a route that could
// do no picture, and also where the window had a step to undo before the route.
TEST_F(BatchCommandTest, ControlsFollowTheListWhileARouteRunsAndAfterIt) {
  // Each case gives the row count, whether all working copies are overwritten with text before the
  // route, the chooser's radio button and the route's answer; the automatic cases have an empty
  // route.
  const struct {
    const char* name;
    int rows;
    bool damaged;  // every working copy
    QRadioButton* TStapelForm::*button;
    std::function<void(QDialog*)> route;
  } cases[] = {
      {"auto enhancement, three pictures", 3, false, &TStapelForm::autocheckradio, {}},
      {"auto enhancement, one picture", 1, false, &TStapelForm::autocheckradio, {}},
      {"resize, one picture", 1, false, &TStapelForm::RadioButton1,
       [](QDialog* d) {
         auto* form = qobject_cast<TBatchResizeForm*>(d);
         form->Edit1->setText("50");
         form->SaveBitBtnClick();
       }},
      {"resize, no picture done", 3, true, &TStapelForm::RadioButton1,
       [](QDialog* d) {
         auto* form = qobject_cast<TBatchResizeForm*>(d);
         form->Edit1->setText("50");
         form->SaveBitBtnClick();
       }},
  };
  // A fresh folder per case, so opening the series reads only that case's pictures.
  int folder = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The pictures opened as a user opens them: a folder of them, or one picture (the list
    // before goes unasked).
    editor->Session().PictureModified = false;
    const QString name = QStringLiteral("folder%1/a.jpg").arg(++folder);
    QDir().mkpath(pictures + QFileInfo(name).path());
    WritePicture(name, TestPicture(120, 90));
    if (c.rows == 3) {
      WritePicture(QFileInfo(name).path() + "/b.png", TestPicture(90, 120, QColor(20, 160, 60)));
      WritePicture(QFileInfo(name).path() + "/c.jpg", TestPicture(100, 100, QColor(90, 30, 150)));
      editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return pictures + name; };
      editor->OpenSeriesWithDialog();
    } else {
      editor->OpenPicture(pictures + name);
    }
    ASSERT_EQ(editor->FileListBox->Count(), c.rows);
    editor->Session().PictureModified = false;
    // Gives the window a step to undo before the route, as the next line checks.
    editor->BitBtnNew1Click();  // a step to undo before the route
    ASSERT_TRUE(editor->UndoSpeedButton->isEnabled());
    if (c.damaged)
      for (int i = 0; i < c.rows; ++i) ASSERT_TRUE(WriteBytes(Working(i), "no picture"));
    ChooseRoute(c.button, c.route);
    QStringList usableMeanwhile;
    bool locked = false;
    // A zero-interval timer fires whenever the running route processes events; while BatchRunning
    // is set it forces the lock display and records each visible, enabled button once, and
    // `locked` proves it fired mid-route.
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (!editor->BatchRunning) return;
      editor->ShowWorkLockNow();
      locked = true;
      for (QAbstractButton* b : editor->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(editor) && b->isEnabled() && !usableMeanwhile.contains(b->objectName()))
          usableMeanwhile << b->objectName();
    });
    watch.start();
    editor->BitBtnNew19Click();
    watch.stop();
    EXPECT_TRUE(locked) << "the route processed no events";
    EXPECT_TRUE(usableMeanwhile.isEmpty()) << usableMeanwhile.join(", ").toStdString();
    // Only automatic enhancement on undamaged copies leaves a step: "resize, one picture" expects
    // no undo even though the step from before the route existed.
    const bool undo = editor->UndoCount() > 0;
    EXPECT_EQ(undo, !c.damaged && c.button == &TStapelForm::autocheckradio);
    for (QObject* control : editor->CommandControls("UndoBitBtnNewClick"))
      EXPECT_EQ(control->property("enabled").toBool(), undo) << control->objectName().toStdString();
    // A damaged last picture cannot be shown: its commands wait.
    const bool onShow = !c.damaged;
    for (QObject* control : editor->CommandControls("SaveAllSpeedButtonClick"))
      EXPECT_EQ(control->property("enabled").toBool(), onShow && c.rows > 1) << control->objectName().toStdString();
    for (QObject* control : editor->CommandControls("SaveOneSpeedButtonClick"))
      EXPECT_EQ(control->property("enabled").toBool(), onShow) << control->objectName().toStdString();
  }
}

// The slider is moved before Cancel so that an unchanged result shows the cancel discarded a real
// change.
TEST_F(BatchCommandTest, CancelledColourCorrectionChangesNothing) {
  OpenThree();
  const QList<QByteArray> before = WorkingBytes();
  ChooseRoute(&TStapelForm::RadioButton4, [](QDialog* d) {
    auto* form = qobject_cast<TLeadEffectsForm*>(d);
    ASSERT_NE(form, nullptr);
    form->RedTrackBar->setValue(20);
    form->CancelClick();
  });
  editor->BitBtnNew19Click();
  EXPECT_EQ(WorkingBytes(), before);
  EXPECT_FALSE(editor->Session().PictureModified);
}

// Every picture gets the operation once: the working copies after the batch equal those of a run
// of the single command on each picture alone, from the same working copies.
TEST_F(BatchCommandTest, BrightnessAndColourReachEveryPictureExactlyOnce) {
  OpenThree();
  const QList<QByteArray> originals = WorkingBytes();
  // Writes the original bytes back to every working copy; its ASSERT only leaves the lambda, not
  // the test.
  const auto restore = [&] {
    for (int i = 0; i < 3; ++i) {
      QFile f(Working(i));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(originals[i]);
    }
  };
  const struct {
    const char* what;
    QRadioButton* TStapelForm::*button;
    int currentRow;
    std::function<void(QDialog*)> answer;
    void (TBildModulForm::*single)();
  } cases[] = {
      {"brightness", &TStapelForm::RadioButton3, 1,
       [](QDialog* d) {
         auto* form = qobject_cast<TBildModulJanEffects*>(d);
         ASSERT_NE(form, nullptr);
         form->HelligkeitTrackBar->setValue(40);
         form->OkClick();
       },
       &TBildModulForm::BitBtnNew11Click},
      {"colour", &TStapelForm::RadioButton4, 0,
       [](QDialog* d) {
         auto* form = qobject_cast<TLeadEffectsForm*>(d);
         ASSERT_NE(form, nullptr);
         form->RedTrackBar->setValue(50);
         form->OkClick();
       },
       &TBildModulForm::BitBtnNew12Click},
      {"sharpen", &TStapelForm::RadioButton6, 2,
       [](QDialog* d) {
         auto* form = qobject_cast<TLeadEffectsForm*>(d);
         ASSERT_NE(form, nullptr);
         form->SharpenTrackBar->setValue(-500);
         form->OkClick();
       },
       &TBildModulForm::BitBtnNew13Click},
  };
  // Each case starts from a different current row (1, 0, 2) and expects the batch to end on row 2
  // either way.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restore();
    editor->MakeBatchRowCurrent(c.currentRow);
    ChooseRoute(c.button, c.answer);
    editor->BitBtnNew19Click();
    const QList<QByteArray> batch = WorkingBytes();
    EXPECT_EQ(editor->FileListBox->ItemIndex(), 2);

    // The route set for the batch is still installed, so it also answers the single command's
    // dialog and both runs use the same slider value.
    restore();
    for (int i = 0; i < 3; ++i) {
      editor->MakeBatchRowCurrent(i);
      // Not (editor->*c.single)(): GCC's vptr check of that form reads a stale `this`.
      std::invoke(c.single, editor);
      // Each picture must change, and match the batch output exactly, which fails if the batch
      // skipped a picture or applied the effect twice.
      EXPECT_NE(Bytes(Working(i)), originals[i]) << i;
      EXPECT_EQ(Bytes(Working(i)), batch[i]) << i;
    }
  }
}

// The route ends on the last row with that picture's step undoable, also when the last row is the
// one the dialog's OK changed (the loop moved away from it and shows it again).
TEST_F(BatchCommandTest, BrightnessLeavesTheLastPicturesStepUndoable) {
  // Cases: current row already the last, current row in the middle, and a single row that is both
  // first and last.
  const struct {
    int rows;
    int currentRow;
  } cases[] = {{3, 2}, {3, 1}, {1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows, row " << c.currentRow << " on show");
    editor->OpenPicture(WritePicture("a.jpg", TestPicture(120, 90)));
    if (c.rows == 3) {
      AppendRow("b.png", TestPicture(90, 120, QColor(20, 160, 60)));
      AppendRow("c.jpg", TestPicture(100, 100, QColor(90, 30, 150)));
    }
    editor->Session().PictureModified = false;
    const int last = c.rows - 1;
    // Read before the route so the last picture's change and its undo can be measured against it.
    const QImage lastBefore = LoadImageFile(Working(last)).image;
    editor->MakeBatchRowCurrent(c.currentRow);
    ChooseRoute(&TStapelForm::RadioButton3, [](QDialog* d) {
      auto* form = qobject_cast<TBildModulJanEffects*>(d);
      ASSERT_NE(form, nullptr);
      form->HelligkeitTrackBar->setValue(40);
      form->OkClick();
    });
    editor->BitBtnNew19Click();
    EXPECT_EQ(editor->FileListBox->ItemIndex(), last);
    EXPECT_EQ(editor->UndoCount(), 1);
    EXPECT_TRUE(editor->UndoBitBtnNew->isEnabled());
    // Brightness 40 must move some channel of the last copy by more than 20; undo must restore the
    // view exactly and the copy to within a mean of 2.
    EXPECT_GT(MaxChannelDiff(LoadImageFile(Working(last)).image, lastBefore), 20);
    editor->UndoBitBtnNewClick();
    EXPECT_EQ(editor->UndoCount(), 0);
    EXPECT_EQ(MaxChannelDiff(editor->ViewLEADImage->Bitmap(), lastBefore), 0);
    EXPECT_LE(MeanAbsDiff(LoadImageFile(Working(last)).image, lastBefore), 2.0) << "written back as JPEG";
  }
}

TEST_F(BatchCommandTest, AWatermarkIsStampedOnEveryPictureOnce) {
  // Flat grey 100 pictures make the stamped centre predictable; the 20x20 half-transparent red
  // mark, centred, does not reach the corner pixel at (2, 2), which must stay near 100.
  QImage grey(120, 90, QImage::Format_RGB32);
  grey.fill(qRgb(100, 100, 100));
  editor->OpenPicture(WritePicture("a.jpg", grey));
  AppendRow("b.jpg", grey.scaled(90, 120));
  AppendRow("c.png", grey.scaled(100, 100));
  // The route starts from the middle row, which is shown when the dialog is answered, and that row
  // must still be stamped only once.
  editor->MakeBatchRowCurrent(1);
  QImage mark(20, 20, QImage::Format_ARGB32);
  mark.fill(qRgba(255, 0, 0, 128));
  const QString markFile = pictures + "mark.png";
  ASSERT_TRUE(mark.save(markFile));
  ChooseRoute(&TStapelForm::RadioButton5, [&](QDialog* d) {
    auto* form = qobject_cast<TWasserzeichenForm*>(d);
    ASSERT_NE(form, nullptr);
    form->RadioButton5->setChecked(true);  // centred
    ASSERT_TRUE(form->ChooseWatermark(markFile));
    form->SaveBitBtn->click();
  });
  editor->BitBtnNew19Click();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  for (int i = 0; i < 3; ++i) {
    const QImage img = LoadImageFile(Working(i)).image;
    const QRgb centre = img.pixel(img.width() / 2, img.height() / 2);
    // Half red over grey once gives about (177, 50, 50); twice would give (216, 25, 25).
    EXPECT_NEAR(qRed(centre), 177, 8) << i;
    EXPECT_NEAR(qGreen(centre), 50, 8) << i;
    EXPECT_NEAR(qRed(img.pixel(2, 2)), 100, 4) << i;
  }
  EXPECT_TRUE(editor->Session().PictureModified);
  EXPECT_EQ(editor->FileListBox->ItemIndex(), 2);
}

// A route that could do no picture (each working copy damaged) leaves the list as unmodified as it
// was: closing asks nothing, and the message names every picture.
TEST_F(BatchCommandTest, ARouteThatDidNoPictureLeavesTheListUnmodified) {
  // Each case reopens three pictures and overwrites all their working copies with text, so the
  // route can do none of them.
  const struct {
    const char* name;
    QRadioButton* TStapelForm::*button;
    std::function<void(QDialog*)> route;
  } cases[] = {
      {"resize", &TStapelForm::RadioButton1,
       [](QDialog* d) {
         auto* form = qobject_cast<TBatchResizeForm*>(d);
         form->Edit1->setText("50");
         form->SaveBitBtnClick();
       }},
      {"shadow", &TStapelForm::RadioButton2, [](QDialog* d) { qobject_cast<TSchattenForm*>(d)->OkClick(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenThree();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(WriteBytes(Working(i), "no picture"));
    // Cleared after opening so only the route's messages are counted.
    messages.clear();
    ChooseRoute(c.button, c.route);
    editor->BitBtnNew19Click();
    EXPECT_FALSE(editor->Session().PictureModified);
    // The route's message (the last row, shown at the end, is named on its own before it).
    ASSERT_FALSE(messages.isEmpty());
    for (const char* name : {"a.jpg", "b.png", "c.jpg"})
      EXPECT_TRUE(messages.last().contains(name)) << name << ": " << messages.join("\n---\n").toStdString();
  }
}
