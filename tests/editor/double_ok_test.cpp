// OK pressed twice on the editor's tools: a double click, and a second click that the window
// system hands over while the editor is still taking the first result back. The picture changes
// once, as one undo step, and the first Undo brings the original back.
#include <QApplication>
#include <functional>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "support/QueuedInput.h"
#include "EditorFixture.h"
#include "ToolAnswers.h"
#include "batch/fBatchResize.h"
#include "batch/fBatchSchatten.h"
#include "batch/fStapel.h"
#include "editor/fCrop.h"
#include "editor/fQuickViewBildModul.h"
#include "editor/fSize.h"
#include "effects/dialogs/WarpImageView.h"
#include "effects/dialogs/fAutoGeraderichten_Absicherung.h"
#include "effects/dialogs/fBildModulHDVEffects.h"
#include "effects/dialogs/fBildModulJanEffects.h"
#include "effects/dialogs/fBildModulLeadEffects.h"
#include "effects/dialogs/fMorph.h"
#include "platform/ui/CropInteraction.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/compose/fOwnClipartsInfo.h"
#include "tools/compose/fPicIniPicFont.h"
#include "tools/compose/fSelectSymbol.h"
#include "tools/compose/fText.h"

namespace {

class DoubleOkTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    AppContext().ProgramDir = QStringLiteral(BRIVONA_BIN_DIR "/");  // the one-click effects' data
    editor->OpenPicture(WritePicture("a.png", TestPicture(320, 240)));
  }
  QImage View() const { return editor->ViewLEADImage->Bitmap().convertToFormat(QImage::Format_RGB32); }

  // Runs the tool's command; in its dialog `twice` presses OK twice. The picture changes as one
  // undo step, and the first Undo gives back the picture as it was before the command.
  void ExpectOneUndoStep(const ToolCase& tool, const std::function<void(QDialog&, QAbstractButton&)>& twice) {
    SCOPED_TRACE(tool.name);
    const QImage before = View();
    const int steps = editor->UndoCount();
    int shown = 0;
    editor->Dialogs.Exec = [&](QDialog* form) {
      ++shown;
      form->show();
      QApplication::setActiveWindow(form);
      if (QAbstractButton* ok = tool.change(*form)) twice(*form, *ok);
      if (form->isVisible()) form->done(2);  // OK did not close it
      return form->result();
    };
    std::invoke(tool.command, editor);  // not (editor->*...)(): GCC's vptr check of that form reads a stale `this`
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(editor->UndoCount(), steps + 1);
    EXPECT_NE(View(), before);
    editor->UndoBitBtnNewClick();
    EXPECT_EQ(View(), before) << "the first Undo gives the picture back";
  }
};

}  // namespace

TEST_F(DoubleOkTest, ADoubleClickOnOkIsOneChangeAndOneUndoStep) {
  for (const ToolCase& tool : kTools) {
    ExpectOneUndoStep(tool, [](QDialog&, QAbstractButton& ok) {
      // The second click of the pair is queued before the first is taken: it reaches the dialog
      // while the first hand-over runs. Then two clicks in a row, as the mouse delivers them.
      PostClick(&ok);
      QTest::mouseClick(&ok, Qt::LeftButton);
      QTest::mouseClick(&ok, Qt::LeftButton);
    });
  }
}

// Enter pressed twice, the second press queued while the first hand-over runs, and once more.
TEST_F(DoubleOkTest, EnterPressedTwiceIsOneChangeAndOneUndoStep) {
  for (const ToolCase& tool : kTools) {
    // The text dialog's memo takes Enter as a new line.
    if (tool.command == &TBildModulForm::BitBtnNew15Click) continue;
    ExpectOneUndoStep(tool, [](QDialog& form, QAbstractButton&) {
      QCoreApplication::postEvent(&form, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
      QTest::keyClick(&form, Qt::Key_Return);
      QTest::keyClick(&form, Qt::Key_Return);
    });
  }
}

namespace {

// A press or release as the window system reports it, at a screen point and a time in ms.
void SystemMouse(QWidget* window, QPoint global, QEvent::Type type, int time) {
  const bool press = type == QEvent::MouseButtonPress;
  qt_handleMouseEvent(window->windowHandle(), window->mapFromGlobal(global), global,
                      press ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton, type, Qt::NoModifier, time);
}

}  // namespace

// A double click on OK of a dialog lying over the editor's view: the first click closes the
// dialog, the second reaches the view. It is no double click there, so the quick view does not
// cover the changed picture (the next click, meant for Undo, would only have closed it).
TEST_F(DoubleOkTest, TheSecondClickReachingTheViewOpensNoQuickView) {
  editor->show();
  QWidget* view = editor->ViewLEADImage;
  const QPoint target = view->mapToGlobal(view->rect().center());
  int time = 1000;
  for (const ToolCase& tool : kTools) {
    if (tool.command != &TBildModulForm::BitBtnNew26Click && tool.command != &TBildModulForm::BitBtnNew16Click) continue;
    SCOPED_TRACE(tool.name);
    const int steps = editor->UndoCount();
    time += 10000;
    editor->Dialogs.Exec = [&](QDialog* form) {
      form->show();
      QAbstractButton* ok = tool.change(*form);
      if (!ok) return 2;
      form->move(form->pos() + target - ok->mapToGlobal(ok->rect().center()));
      SystemMouse(form, target, QEvent::MouseButtonPress, time);
      SystemMouse(form, target, QEvent::MouseButtonRelease, time + 10);
      return form->result();
    };
    std::invoke(tool.command, editor);  // not (editor->*...)(): GCC's vptr check of that form reads a stale `this`
    SystemMouse(editor, target, QEvent::MouseButtonPress, time + 60);
    SystemMouse(editor, target, QEvent::MouseButtonRelease, time + 70);
    EXPECT_EQ(editor->UndoCount(), steps + 1);
    EXPECT_FALSE(QuickViewForm()->isVisible());
    QuickViewForm()->hide();
  }
}

// Dialogs whose OK closes them with 1 for their caller to act on (batch choices and options,
// the collage's helpers, the straightening's confirmation): OK clicked twice in a row, with a
// third click queued behind, closes them once.
TEST_F(DoubleOkTest, DialogsClosingWithOkCloseOnce) {
  const struct {
    const char* name;
    std::function<std::unique_ptr<TFrameDialog>(QAbstractButton*& ok)> make;  // ready for OK
  } dialogs[] = {
      {"batch choice",
       [](QAbstractButton*& ok) {
         auto d = std::make_unique<TStapelForm>();
         d->RadioButton1->setChecked(true);
         ok = d->WeiterBitBtn;
         return d;
       }},
      {"batch resize",
       [](QAbstractButton*& ok) {
         auto d = std::make_unique<TBatchResizeForm>();
         d->Edit1->setText("800");
         ok = d->SaveBitBtn;
         return d;
       }},
      {"batch shadow",
       [](QAbstractButton*& ok) {
         auto d = std::make_unique<TSchattenForm>();
         ok = d->SaveBitBtn;
         return d;
       }},
      {"own cliparts note",
       [](QAbstractButton*& ok) {
         auto d = std::make_unique<TOwnClipartsInfoForm>();
         ok = d->WeiterBtBtn;
         return d;
       }},
      {"symbol",
       [](QAbstractButton*& ok) {
         auto d = std::make_unique<TSelectSymbolForm>();
         ok = d->WeiterBitBtn;
         return d;
       }},
      {"text object",
       [](QAbstractButton*& ok) {
         auto d = std::make_unique<TPicInPicFontForm>();
         ok = d->SaveBitBtn;
         return d;
       }},
      {"straightening confirmation",
       [](QAbstractButton*& ok) {
         auto d = std::make_unique<TAbsicherungAutoGeradeForm>();
         d->CheckBox1->click();
         ok = d->DeleteBtBtn;
         return d;
       }},
  };
  for (const auto& c : dialogs) {
    SCOPED_TRACE(c.name);
    QAbstractButton* ok = nullptr;
    const std::unique_ptr<TFrameDialog> d = c.make(ok);
    QSignalSpy accepted(d.get(), &QDialog::accepted);
    d->show();
    ASSERT_TRUE(ok->isEnabled());
    PostClick(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(d->result(), 1);
    EXPECT_FALSE(d->isVisible());
  }
}
