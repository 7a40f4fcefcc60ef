// Long work that keeps the window alive (listing a folder, the batch routes, saving all, the
// rewrite after a change, the long pixel effects, waiting for a tool): while it runs, no command
// that could change the list, the picture or the work folder is taken, by menu, button, key,
// history entry or list click; the Cancel the work offers stays usable. Every road opens its work
// through LongWork (platform/os/KeepAlive.h); the editor's hooks lock and give back.
//
// Until the lock shows, the user's presses and keys wait in the window system's queue and are
// acted on in order when the work has ended (a step back given twice quickly steps back twice);
// once it shows, they reach the window, which refuses all but the Cancel. The window the work
// started from, when it is another one (a dialog, the about box), waits with it: the wait cursor
// shows there, and only its Cancel and Esc act.
#include <QApplication>
#include <QTimer>

#include "editor/fBildModul.h"
#include "platform/os/KeepAlive.h"
#include "platform/ui/DialogWait.h"
#include "platform/ui/WorkLock.h"

namespace {

// Work this short leaves the controls as they look, and the user's input waits for its end.
constexpr int kShowLockAfterMs = 250;

}  // namespace

void TBildModulForm::InstallWorkLock() {
  SetLongWorkHooks([this] { BeginLongWork(); }, [this] { EndLongWork(); },
                   [this] { return workLock_ && workLock_->Shown(); });
}

void TBildModulForm::BeginLongWork() {
  // The command column's panel is enabled and disabled by the picture's state while the work
  // runs: the lock lies on what it holds.
  workLock_ = std::make_unique<WorkLock>(this, QList<QWidget*>{AbortPanel}, QList<QWidget*>{EffectsPanel},
                                         kShowLockAfterMs);
  if (QWidget* dialog = QApplication::activeModalWidget(); dialog && dialog != this)
    dialogWait_ = new DialogWait(dialog, this);
}

void TBildModulForm::EndLongWork() {
  delete dialogWait_.data();
  workLock_.reset();
  if (!closeWaiting_) return;
  closeWaiting_ = false;
  QTimer::singleShot(0, this, [this] { close(); });
}

void TBildModulForm::ShowWorkLockNow() {
  if (workLock_) workLock_->Show();
}
