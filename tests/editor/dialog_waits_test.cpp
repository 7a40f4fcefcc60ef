// A dialog that waits for work it started: the support dialog while the manual's opener tries its
// browsers, the frames dialog while it prepares the picture under a frame. The dialog shows the
// wait cursor and takes no other command meanwhile; its Cancel and Esc act at once.
#include <QDeadlineTimer>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QUrl>

#include "EditorFixture.h"
#include "app/fDemoVideos.h"
#include "app/fSupport.h"
#include "platform/os/HDV_Execute.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/QueuedInput.h"
#include "tools/compose/fRahmen.h"

namespace {

// The cursor a user sees over `widget`.
bool ShowsWaitCursor(const QWidget* widget) {
  if (const QCursor* cursor = QApplication::overrideCursor()) return cursor->shape() == Qt::WaitCursor;
  return widget->cursor().shape() == Qt::WaitCursor;
}

// What happened while the dialog waited.
struct WaitSeen {
  bool waitCursor = false;    // the wait cursor showed over the dialog
  bool closedInWait = false;  // Esc closed the dialog while the work still ran
};

class DialogWaitTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ShowEditor(false);
    editor->resize(1200, 800);
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    QApplication::setActiveWindow(editor);
  }

  // Once the work runs (`running`), a click is queued on `other` and then Esc, as the window
  // system hands a user's input over; `release` ends the work once the dialog has closed, or
  // after a limit that only a dialog deaf to its Esc reaches.
  void WatchTheWait(QDialog* dialog, QWidget* other, const std::function<bool()>& running,
                    const std::function<void()>& release) {
    probe_ = std::make_unique<QTimer>();
    probe_->setInterval(5);
    QObject::connect(dialog, &QDialog::finished, probe_.get(), [=, this] {
      if (!running()) return;
      seen.closedInWait = true;
      probe_->stop();
      release();
    });
    QObject::connect(probe_.get(), &QTimer::timeout, [=, this] {
      if (!running()) return;
      if (!queued_) {
        queued_ = true;
        seen.waitCursor = ShowsWaitCursor(dialog);
        QueueClick(other);
        QueueKey(dialog, Qt::Key_Escape);
        limit_ = QDeadlineTimer(20000);
      } else if (limit_.hasExpired()) {
        probe_->stop();
        release();
      }
    });
    probe_->start();
  }

  WaitSeen seen;

 private:
  std::unique_ptr<QTimer> probe_;
  bool queued_ = false;
  QDeadlineTimer limit_;
};

}  // namespace

// Support > Instruction manual where no browser shows it: the opener takes its time. A click on
// the videos meanwhile opens nothing, Esc closes the dialog at once, and the manual's failure is
// still told when the opener gives up.
TEST_F(DialogWaitTest, TheSupportDialogWaitsForTheManualsOpenerAndEscClosesIt) {
  bool opening = false, released = false;
  const DesktopLaunchers saved = Desktop();
  QStringList asked;
  Desktop().openUrl = [&](const QUrl& url) {
    asked << url.toLocalFile();
    // An opener trying one browser after another, as RunOpener watches it.
    const LongWork work;
    opening = true;
    while (!released) {
      QThread::msleep(5);
      ProcessPendingEvents();
    }
    opening = false;
    return false;
  };
  int videos = 0;
  editor->Dialogs.Exec = [&](QDialog* d) {
    if (d != SupportForm()) {
      ++videos;
      return 2;
    }
    QTimer::singleShot(0, d, [] { QTest::mouseClick(SupportForm()->InstructionBitBtn, Qt::LeftButton); });
    return d->exec();
  };
  WatchTheWait(SupportForm(), SupportForm()->VideoBitBtn, [&] { return opening; }, [&] { released = true; });
  Trigger("Hilfedatei1");
  Desktop() = saved;

  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].endsWith("/help.html"));
  EXPECT_TRUE(seen.waitCursor);
  EXPECT_EQ(videos, 0) << "the videos' window opened while the manual was being opened";
  EXPECT_TRUE(seen.closedInWait) << "Esc waited for the opener";
  ASSERT_TRUE(HandleQueuedInput());
  EXPECT_EQ(videos, 0);
  EXPECT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.value(0).contains("/help.html"));
  EXPECT_FALSE(SupportForm()->cursor().shape() == Qt::WaitCursor);
}

// Add Border > Select Border: while the picture under the chosen frame is prepared, a second
// click on Select Border is not taken and Esc closes the dialog at once; the picture stays as it
// was. The preparation is held back on its worker until the dialog has closed.
TEST_F(DialogWaitTest, TheFramesDialogsEscActsWhileItPreparesThePicture) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(800, 600)));
  QImage frame(300, 400, QImage::Format_RGB32);
  frame.fill(qRgb(90, 50, 20));
  const QString frameFile = WritePicture("frame.bmp", frame);
  const QImage before = editor->ViewLEADImage->Bitmap();

  // From the frame's reading on, the preparation waits on its worker until the gate opens.
  QSemaphore gate;
  bool held = false;
  auto releaseWorker = [&] {
    if (!held) return;
    held = false;
    gate.release(1000);  // every step from here on passes
  };
  int choices = 0;
  TRahmenForm* form = nullptr;
  editor->Dialogs.Exec = [&](QDialog* d) {
    form = qobject_cast<TRahmenForm*>(d);
    EXPECT_NE(form, nullptr);
    if (!form) return 2;
    form->ChooseFrameFile = [&] {
      if (++choices == 1) {
        held = true;
        form->BeforePreparing = [&gate] { gate.acquire(); };
      }
      return frameFile;
    };
    WatchTheWait(form, form->BitBtn1, [&] { return held; }, releaseWorker);
    QTimer::singleShot(0, form, [form] { QTest::mouseClick(form->BitBtn1, Qt::LeftButton); });
    return form->exec();
  };
  Trigger("BitBtnNew14");
  releaseWorker();
  QThreadPool::globalInstance()->waitForDone();

  EXPECT_TRUE(seen.waitCursor);
  EXPECT_TRUE(seen.closedInWait) << "Esc waited for the preparation";
  ASSERT_TRUE(HandleQueuedInput());
  EXPECT_EQ(choices, 1) << "Select Border was taken again while the dialog prepared";
  EXPECT_EQ(editor->UndoCount(), 0);
  EXPECT_EQ(editor->ViewLEADImage->Bitmap(), before);
}
