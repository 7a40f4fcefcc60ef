// The draw / retouch command: reachable from every place of its row in both interfaces; a stroke
// and OK give the painted picture under one undo step; Cancel, or OK refused before a stroke,
// change nothing; "airbrush.bmp" is gone after every run.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>

#include "EditorFixture.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/retouch/fAirbrush.h"
#include "support/MouseDrag.h"

namespace {

class AirbrushCommandTest : public EditorTest {
 protected:
  void Open() { editor->OpenPicture(WritePicture("a.jpg", TestPicture(400, 300, QColor(20, 120, 60)))); }
  QImage View() const { return editor->ViewLEADImage->Bitmap(); }
  QString Exchange() const { return SettingsDir() + "airbrush.bmp"; }

  // A drag over the airbrush's view from one picture point to another.
  static void Stroke(TAirbrushForm* form, QPointF from, QPointF to) {
    TImageEnView* view = form->ImageEnView1;
    DragWithLeftButton(view, view->BitmapToClient(from).toPoint(), view->BitmapToClient(to).toPoint());
  }

  // The form answers: white, one stroke across the middle (or none), then OK or Cancel.
  void Answer(bool paint, bool ok) {
    editor->Dialogs.Exec = [this, paint, ok](QDialog* dialog) {
      auto* form = qobject_cast<TAirbrushForm*>(dialog);
      EXPECT_NE(form, nullptr);
      if (!form) return 2;
      shown = true;
      handOver = form->AirbrushFile == Exchange() && QFileInfo::exists(form->AirbrushFile);
      form->show();
      form->FormActivate();
      form->rdbCircle->click();
      form->SelSizeTrackBar->setValue(20);
      if (paint) Stroke(form, QPointF(100, 150), QPointF(300, 150));
      if (ok) {
        // OK before the first stroke is disabled: the form stays open and is closed as cancelled.
        form->SaveBitBtn->click();
        if (form->isVisible()) form->AbortBtn->click();
      } else {
        form->AbortBtn->click();
      }
      return form->result();
    };
  }

  bool shown = false;
  bool handOver = false;
};

}  // namespace

TEST_F(AirbrushCommandTest, AStrokeAndOkBecomeOneUndoStepInBothInterfaces) {
  for (bool ribbon : {false, true}) {
    SCOPED_TRACE(ribbon ? "ribbon" : "classic");
    ShowEditor(ribbon);
    Open();
    const QImage before = View();
    const QStringList controls = ribbon ? QStringList{"dxBarLargeButtonZeichen"}
                                        : QStringList{"BitBtnNew20", "MainMenuItem20", "EffectToolButton20"};
    for (const QString& control : controls) {
      SCOPED_TRACE(control.toStdString());
      Answer(true, true);
      shown = handOver = false;
      const int undoBefore = editor->UndoCount();
      Trigger(control);
      EXPECT_TRUE(shown);
      EXPECT_TRUE(handOver);
      EXPECT_EQ(editor->UndoCount(), undoBefore + 1);
      EXPECT_TRUE(editor->Session().PictureModified);
      ASSERT_EQ(View().size(), QSize(400, 300));
      EXPECT_EQ(View().pixel(200, 150) & 0xFFFFFFu, 0xFF0000u);  // the first-use colour, red
      EXPECT_EQ(View().pixel(200, 20), before.pixel(200, 20));   // away from the stroke
      EXPECT_FALSE(QFileInfo::exists(Exchange()));
      editor->UndoBitBtnNewClick();
      EXPECT_EQ(editor->UndoCount(), undoBefore);
      EXPECT_EQ(View().pixel(200, 150), before.pixel(200, 150));
    }
  }
}

TEST_F(AirbrushCommandTest, CancelOrNoStrokeChangeNothing) {
  Open();
  const QImage before = View();
  const struct {
    bool paint, ok;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paint ? "stroke, Cancel" : "no stroke, OK");
    Answer(c.paint, c.ok);
    shown = false;
    editor->BitBtnNew[20]->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(View(), before);
    EXPECT_EQ(editor->UndoCount(), 0);
    EXPECT_FALSE(editor->Session().PictureModified);
    EXPECT_FALSE(QFileInfo::exists(Exchange()));
    EXPECT_TRUE(messages.isEmpty());
  }
}

TEST_F(AirbrushCommandTest, DisabledWithoutAPicture) {
  for (QObject* control : {static_cast<QObject*>(editor->BitBtnNew[20]), static_cast<QObject*>(editor->MainMenuItem[20]),
                           static_cast<QObject*>(editor->EffectToolButton[20]),
                           static_cast<QObject*>(editor->RibbonButton("dxBarLargeButtonZeichen"))}) {
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->property("enabled").toBool()) << control->objectName().toStdString();
  }
}
