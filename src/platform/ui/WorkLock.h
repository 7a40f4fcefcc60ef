#pragma once
// Locks a window's commands while long work runs in it and handles events meanwhile.
//
// From its construction the window takes no press, key, shortcut, wheel turn or drop: not its
// controls, not the menus that drop from it, not its actions' keys. The widgets left usable (the
// Cancel the work offers) and whatever lies inside them keep theirs; other windows (a message the
// work opens) keep theirs too. Work that lasts longer than `showAfterMs` also shows the lock: every
// control outside the usable ones is disabled from the highest widget that holds none of them,
// and every action and key of the window is disabled. At its end each control and action has its
// own state back: the one it had, or the one the window gave it meanwhile (the lock lies above
// those states, as a disabled parent does: a control the window turns on meanwhile stays off and
// comes out on). Widgets the window enables and disables itself while
// the work runs are named as `ownState`: the lock disables what lies inside them instead. The
// focus comes back to the control that had it.

#include <QObject>
#include <QList>
#include <QPointer>
#include <vector>

class QAction;
class QActionGroup;
class QEvent;
class QShortcut;
class QTimer;
class QWidget;

class WorkLock : public QObject {
 public:
  WorkLock(QWidget* window, QList<QWidget*> usable, QList<QWidget*> ownState, int showAfterMs);
  ~WorkLock() override;

  // True once the lock is shown (the controls disabled).
  bool Shown() const { return shown_; }
  void Show();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool InWindow(QObject* object) const;
  bool Usable(const QWidget* widget) const;
  void LockChildren(QWidget* parent);

  QPointer<QWidget> window_;
  QList<QPointer<QWidget>> usable_;
  QList<QPointer<QWidget>> ownState_;
  QTimer* timer_ = nullptr;
  bool shown_ = false;
  bool relocking_ = false;  // turning a control off again that the window turned on
  struct LockedWidget {
    QPointer<QWidget> widget;
    bool ownEnabled;
  };
  std::vector<LockedWidget> widgets_;
  struct LockedShortcut {
    QPointer<QShortcut> shortcut;
    bool enabled;
  };
  std::vector<LockedShortcut> shortcuts_;
  QActionGroup* actions_ = nullptr;
  QPointer<QWidget> focus_;
};
