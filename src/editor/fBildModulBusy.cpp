// Long work that keeps the window alive (listing a folder, the batch routes, saving all, the
// rewrite after a change, the long pixel effects, waiting for a tool): while it runs, no command
// that could change the list, the picture or the work folder is taken, by menu, button, key,
// history entry or list click; the Cancel the work offers stays usable. Every road opens its work
// through LongWork (platform/os/KeepAlive.h); the editor's hooks lock and give back.
#include <QTimer>

#include "editor/fBildModul.h"
#include "platform/os/KeepAlive.h"
#include "platform/ui/WorkLock.h"

namespace {

// Work this short leaves the controls as they look: its input is held all the same.
constexpr int kShowLockAfterMs = 250;

}  // namespace

void TBildModulForm::InstallWorkLock() {
  SetLongWorkHooks([this] { BeginLongWork(); }, [this] { EndLongWork(); });
}

void TBildModulForm::BeginLongWork() {
  // The command column's panel is enabled and disabled by the picture's state while the work
  // runs: the lock lies on what it holds.
  workLock_ = std::make_unique<WorkLock>(this, QList<QWidget*>{AbortPanel}, QList<QWidget*>{EffectsPanel},
                                         kShowLockAfterMs);
}

void TBildModulForm::EndLongWork() {
  workLock_.reset();
  if (!closeWaiting_) return;
  closeWaiting_ = false;
  QTimer::singleShot(0, this, [this] { close(); });
}

void TBildModulForm::ShowWorkLockNow() {
  if (workLock_) workLock_->Show();
}
