#include "platform/ui/ToolBarOverflow.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "platform/ui/DropDownButton.h"

namespace {

// Watches the bar's chevron: the bar's own handling offers only plain actions in its pop-up and
// keeps the chevron disabled when every cut-off item is a button of our own; this watcher keeps
// it usable and opens the menu of the hidden buttons instead.
class OverflowWatcher : public QObject {
 public:
  OverflowWatcher(QToolBar* bar, QToolButton* chevron, QMenu* menu)
      : QObject(chevron), bar_(bar), barWidget_(bar), chevron_(chevron), menu_(menu) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The watcher is a child of the chevron, a child of the bar, so both outlive it. Their own
    // destructors still send events here (a child removed, focus and hover given up) when they are
    // no longer a tool bar or a tool button: only their QWidget side is touched in here.
    if (watched == barWidget_) {
      // A bar enabled again gives its chevron back, which the bar's layout disabled meanwhile.
      if (e->type() == QEvent::EnabledChange && barWidget_->isEnabled()) chevron_->setEnabled(true);
      return false;
    }
    if (watched != chevron_) return false;
    switch (e->type()) {
      case QEvent::EnabledChange:
        if (!chevron_->isEnabled() && barWidget_->isEnabled())
          QTimer::singleShot(0, chevron_, [c = chevron_, b = barWidget_] {
            if (b->isEnabled()) c->setEnabled(true);
          });
        return false;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
        Open();
        return true;
      case QEvent::MouseButtonRelease: return static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
      default: return false;
    }
  }

 private:
  void Open() {
    FillToolBarOverflowMenu(bar_, menu_);
    if (menu_->isEmpty()) return;
    menu_->popup(chevron_->mapToGlobal(QPoint(0, chevron_->height())));
  }

  QToolBar* const bar_;       // for the menu, only while the bar is whole
  QWidget* const barWidget_;  // the same bar, for everything else
  QWidget* const chevron_;
  QMenu* const menu_;         // a child of the bar made after the chevron, so it outlives the watcher
};

}  // namespace

void FillToolBarOverflowMenu(QToolBar* bar, QMenu* menu) {
  menu->clear();
  for (QAction* a : bar->actions()) {
    if (!a->isVisible() || a->isSeparator()) continue;
    QWidget* w = bar->widgetForAction(a);
    // The bar's layout hides what does not fit; what shows needs no entry.
    if (!w || !w->isHidden()) continue;
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button) continue;
    QString text = button->text();
    if (text.isEmpty()) text = button->toolTip();
    if (text.isEmpty()) text = button->accessibleName();
    QAction* entry = menu->addAction(button->icon(), text);
    entry->setEnabled(button->isEnabled());
    entry->setObjectName(button->objectName());
    QPointer<QAbstractButton> target(button);
    QObject::connect(entry, &QAction::triggered, button, [target] {
      if (target && target->isEnabled()) target->click();
    });
  }
}

QMenu* GiveToolBarOverflowMenu(QToolBar* bar) {
  auto* chevron = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  if (!chevron) return nullptr;
  auto* menu = new QMenu(bar);
  menu->setObjectName(bar->objectName() + QStringLiteral("Overflow"));
  auto* watcher = new OverflowWatcher(bar, chevron, menu);
  chevron->installEventFilter(watcher);
  bar->installEventFilter(watcher);
  chevron->setEnabled(true);  // the bar may have disabled it already
  // The menu is the chevron's own, filled as it opens: screen readers find it from the chevron.
  GiveDropDownMenu(chevron, menu);
  QObject::connect(menu, &QMenu::aboutToShow, bar, [bar, menu] { FillToolBarOverflowMenu(bar, menu); });
  return menu;
}
