#include "platform/ui/ToolBarOverflow.h"

#include <QAbstractButton>
#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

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
  auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  if (!extension) return nullptr;
  // The bar's own handling would try to expand a bar that has nowhere to grow.
  QObject::disconnect(extension, nullptr, bar->layout(), nullptr);
  extension->setCheckable(false);
  auto* menu = new QMenu(bar);
  menu->setObjectName(bar->objectName() + QStringLiteral("Overflow"));
  QObject::connect(menu, &QMenu::aboutToShow, bar, [bar, menu] { FillToolBarOverflowMenu(bar, menu); });
  extension->setMenu(menu);
  extension->setPopupMode(QToolButton::InstantPopup);
  extension->setAccessibleName(QStringLiteral("\u00BB"));
  return menu;
}
