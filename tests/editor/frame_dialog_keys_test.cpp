// Enter is OK in every dialog of the frame, wherever the focus is: on one of the dialog's push
// buttons (which Enter does not press) or in a list. A gallery of masks is the one place that keeps
// Enter: there it picks the mask under its frame, and OK waits. Each dialog is shown as its command
// shows it, with its OK handler counted instead of run.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "FrameDialogs.h"
#include "app/AppContext.h"
#include "support/DialogTestScope.h"
#include "tools/compose/MaskThumbGrid.h"

namespace {

// The dialog with its OK handler counted, not run.
template <class Dialog>
class Counting : public Dialog {
 public:
  int ok = 0;
  void OkClick() override { ++ok; }
};

// The dialog itself, its showing buttons (push buttons, check boxes, radio buttons) and its
// galleries and lists (not a memo: Enter is its new line).
QList<QWidget*> FocusTargets(QWidget& dialog) {
  QList<QWidget*> targets{&dialog};
  for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
    if (b->isVisible() && b->isEnabled()) targets << b;
  for (QAbstractScrollArea* a : dialog.findChildren<QAbstractScrollArea*>()) {
    if (qobject_cast<QTextEdit*>(a) || qobject_cast<QPlainTextEdit*>(a)) continue;
    if (a->isVisible() && a->isEnabled()) targets << a;
  }
  return targets;
}

template <class Dialog>
void ExpectEnterRunsOkOnce(const char* name, const std::function<void(Dialog&)>& prepare = {}) {
  SCOPED_TRACE(name);
  Counting<Dialog> dialog;
  if (prepare) prepare(dialog);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  QCoreApplication::processEvents();
  const QList<QWidget*> targets = FocusTargets(dialog);
  for (QWidget* target : targets) {
    SCOPED_TRACE(target->objectName().toStdString() + " " + target->metaObject()->className());
    if (!target->isVisible()) continue;  // a press before hid it (a page of the dialog changed)
    dialog.ok = 0;
    target->setFocus();
    int clicks = 0;
    QMetaObject::Connection counting;
    if (auto* button = qobject_cast<QAbstractButton*>(target))
      counting = QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    QTest::keyClick(target, Qt::Key_Return);
    QObject::disconnect(counting);
    EXPECT_EQ(dialog.ok, qobject_cast<TMaskThumbGrid*>(target) ? 0 : 1);
    EXPECT_EQ(clicks, 0) << "Enter pressed the focused button";
  }
  dialog.hide();
}

class FrameDialogKeysTest : public ::testing::Test, protected FrameDialogFixture {
 protected:
  FrameDialogKeysTest() : FrameDialogFixture(2) {}
};

}  // namespace

// The dialogs whose components take Enter themselves keep only Esc and are not here: the text
// dialog and the clipart information (a memo), the watermark (its number fields) and the choice
// between printing and PDF. The preset effects and the reflections have no key handler at all:
// there Esc and Enter mean nothing of their own (Enter presses a focused button).
TEST_F(FrameDialogKeysTest, EnterRunsOkOnceWhereverTheFocusIs) {
  ForEachFrameDialog([&](const QString& name) { return Picture(name); },
                     [&]<class Dialog>(const char* name, std::function<void(Dialog&)> prepare) {
                       ExpectEnterRunsOkOnce<Dialog>(name, prepare);
                     });
}
