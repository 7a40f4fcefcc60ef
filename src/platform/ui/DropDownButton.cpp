#include "platform/ui/DropDownButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "platform/ui/MessageDialogs.h"

namespace {

const char kDropDown[] = "dropDownMenu";

QMenu* MenuOf(QObject* button) {
  if (auto* tool = qobject_cast<QToolButton*>(button)) return tool->menu();
  if (auto* push = qobject_cast<QPushButton*>(button)) return push->menu();
  return nullptr;
}

class DropDownButtonInterface : public QAccessibleWidget {
 public:
  explicit DropDownButtonInterface(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::ButtonMenu) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      QString name = widget()->accessibleName();
      if (name.isEmpty()) name = MessageText(Button()->text());  // without its key marks
      if (!name.isEmpty()) return name;
    }
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.hasPopup = true;
    s.pressed = Button()->isDown();
    return s;
  }
  int childCount() const override { return MenuOf(object()) ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    QMenu* menu = MenuOf(object());
    return index == 0 && menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && MenuOf(object()) && child->object() == MenuOf(object()) ? 0 : -1;
  }
  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << pressAction() << showMenuAction();
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (!widget()->isEnabled()) return;
    if (name == pressAction()) {
      Button()->click();
    } else if (name == showMenuAction()) {
      if (auto* tool = qobject_cast<QToolButton*>(object())) {
        tool->setDown(true);  // the button that opened the menu is the one held down
        tool->showMenu();
      } else if (auto* push = qobject_cast<QPushButton*>(object())) {
        push->showMenu();
      }
    } else {
      QAccessibleWidget::doAction(name);
    }
  }

 private:
  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(object()); }
};

QAccessibleInterface* DropDownButtonFactory(const QString&, QObject* object) {
  auto* button = qobject_cast<QAbstractButton*>(object);
  if (!button || !button->property(kDropDown).toBool()) return nullptr;
  return new DropDownButtonInterface(button);
}

}  // namespace

void GiveDropDownMenu(QAbstractButton* button, QMenu* menu) {
  static const bool installed = [] {
    QAccessible::installFactory(DropDownButtonFactory);
    return true;
  }();
  (void)installed;
  if (auto* tool = qobject_cast<QToolButton*>(button)) tool->setMenu(menu);
  else if (auto* push = qobject_cast<QPushButton*>(button)) push->setMenu(menu);
  button->setProperty(kDropDown, true);
}
