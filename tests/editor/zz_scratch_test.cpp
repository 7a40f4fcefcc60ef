/*
 * Runs the editor once on the desktop screen and writes the ribbon's tab and group geometry to a
 * dump file at four moments: with a big picture open and tab 3 active, while the dialog opened by
 * BitBtnNew15Click is modal, after that dialog is rejected, and after tab 1 is activated. Event
 * filters on tab 1, its groups, its viewport and its scroll page log layout requests, shows and
 * resizes as they happen. Once the global flag is set, each logged resize also gets a backtrace.
 * The dump has no assertions; only RunAndClose's return value is checked.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <execinfo.h>
#include <QResizeEvent>
#include "EditorRun.h"
#include "editor/fBildModul.h"
#include "platform/ui/Ribbon.h"
#include "support/DesktopScreen.h"
#include "support/TestPictures.h"
#include "support/TempHome.h"

namespace {
// The file is opened on the first call only and stays open for the process, in write mode, so each
// run replaces the previous dump.
FILE* Out() { static FILE* f = std::fopen("/tmp/ribbonwork/dump.txt", "w"); return f; }
// Writes one line per tab with its scroll page, viewport, size, size hint, horizontal scroll range
// and font, one line per group inside it with its caption label's place and font, and finally the
// ribbon's own size.
void Dump(TBildModulForm* e, const char* when) {
  for (TRibbonTab* tab : e->dxRibbon1->Tabs()) {
    // A tab sits in a scroll area's viewport, so its grandparent is the scroll page; the lines
    // below read it as a QScrollArea.
    auto* page = qobject_cast<QScrollArea*>(tab->parentWidget()->parentWidget());
    std::fprintf(Out(),"%s tab %s: page %dx%d fixed %d viewport %dx%d tab %dx%d hint %dx%d sbmax %d font %s\n", when,
                qPrintable(tab->objectName()), page->width(), page->height(), page->minimumHeight(),
                page->viewport()->width(), page->viewport()->height(), tab->width(), tab->height(),
                tab->sizeHint().width(), tab->sizeHint().height(), page->horizontalScrollBar()->maximum(),
                qPrintable(tab->font().toString()));
    for (TRibbonGroup* g : tab->findChildren<TRibbonGroup*>()) {
      // The caption is found by object name, so each group is expected to own a label called
      // RibbonGroupCaption.
      auto* c = g->findChild<QLabel*>("RibbonGroupCaption");
      std::fprintf(Out(),"   group %s %d,%d %dx%d hint %dx%d caption y=%d h=%d font %s\n", qPrintable(g->objectName()), g->x(), g->y(),
                  g->width(), g->height(), g->sizeHint().width(), g->sizeHint().height(), c->y(), c->height(),
                  qPrintable(c->font().toString()));
    }
  }
  std::fprintf(Out(),"%s ribbon %dx%d\n", when, e->dxRibbon1->width(), e->dxRibbon1->height());
  // Flushed after each dump so the lines are on disk before the next step runs.
  std::fflush(Out());
}
// False until tab 1 is about to be shown; until then resizes are logged without a backtrace.
bool shown = false;
class ResizeLog : public QObject {
 public:
  using QObject::QObject;
  // Only observes: returning false lets every event go on to its target.
  bool eventFilter(QObject* o, QEvent* ev) override {
    if (ev->type() == QEvent::LayoutRequest || ev->type() == QEvent::Show) { std::fprintf(Out(), "EV %d %s\n", int(ev->type()), qPrintable(o->objectName())); }
    if (ev->type() == QEvent::Resize) {
      auto* r = static_cast<QResizeEvent*>(ev);
      std::fprintf(Out(), "RESIZE %s %dx%d\n", qPrintable(o->objectName()), r->size().width(), r->size().height());
      std::fflush(Out());
      // At most 12 frames are taken; the text was flushed just before, so the symbols written
      // straight to the file descriptor land after the RESIZE line.
      void* frames[12];
      int n = backtrace(frames, 12);
      if (shown) backtrace_symbols_fd(frames, n, fileno(Out()));
    }
    return false;
  }
};
}  // namespace

TEST(Scratch, TextDialog) {
  // Off the desktop screen, the test hands itself to RunOnDesktopScreen and ends here.
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  TempHome home;
  PrepareEditorHome(home, true, "ENGLISH");
  const QString path = home.Home() + "/big.jpg";
  ASSERT_TRUE(MakeSolid(4000, 3000, qRgb(90, 140, 200)).save(path, "JPEG"));
  EXPECT_EQ(RunAndClose([&] {
              TBildModulForm* e = BildModulForm();
              ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
              // Waits up to 10 seconds for the maximised state; the result is not checked, so a
              // window that never maximises only slows the run.
              QTest::qWaitFor([e] { return bool(e->windowState() & Qt::WindowMaximized); }, 10000);
              QTest::qWait(200);
              e->OpenPicture(path);
              QTest::qWait(200);
              // Tab 3 is made active first, so tab 1 is hidden while the dialog is open and is
              // only laid out when it is shown later.
              e->dxRibbon1->SetActiveTab(e->dxRibbon1->Tabs()[3]);
              QTest::qWait(200);
              Dump(e, "before");
              // Each filter is parented to the object it watches, so it is deleted with that
              // object.
              for (TRibbonGroup* g : e->dxRibbon1->Tabs()[1]->findChildren<TRibbonGroup*>()) g->installEventFilter(new ResizeLog(g));
              e->dxRibbon1->Tabs()[1]->installEventFilter(new ResizeLog(e->dxRibbon1->Tabs()[1]));
              QTimer watch;
              watch.setInterval(50);
              // The dialog is open while BitBtnNew15Click has not yet returned, so this timer acts
              // from inside that wait: the first tick that finds a modal QDialog stops the timer,
              // lets the dialog settle, dumps, and rejects it.
              QObject::connect(&watch, &QTimer::timeout, [&] {
                if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                  watch.stop();
                  QTest::qWait(500);
                  Dump(e, "during");
                  d->reject();
                }
              });
              watch.start();
              e->BitBtnNew15Click();
              QTest::qWait(300);
              Dump(e, "after");
              { auto* t = e->dxRibbon1->Tabs()[1]; auto* pg = t->parentWidget()->parentWidget(); pg->installEventFilter(new ResizeLog(pg)); t->parentWidget()->installEventFilter(new ResizeLog(t->parentWidget()));
                // Records whether tab 1 still has a first resize waiting before it is shown.
                std::fprintf(Out(), "pending tab %d\n", t->testAttribute(Qt::WA_PendingResizeEvent)); }
              // From here on each resize seen by the filters also writes a backtrace.
              shown = true;
              std::fprintf(Out(), "---- SHOW\n");
              e->dxRibbon1->SetActiveTab(e->dxRibbon1->Tabs()[1]);
              QTest::qWait(300);
              Dump(e, "shown");
              // The picture is marked unmodified just before RunAndClose closes the editor.
              e->Session().PictureModified = false;
            }),
            0);
}
