#include "platform/ui/DropDownButton.h"

#include <QAccessible>
#include <QHash>
#include <QAccessibleWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "platform/ui/MessageDialogs.h"

namespace {

const char kDropDown[] = "dropDownMenu";

QMenu* MenuOf(const QObject* button) {
  if (auto* tool = qobject_cast<const QToolButton*>(button)) return tool->menu();
  if (auto* push = qobject_cast<const QPushButton*>(button)) return push->menu();
  return nullptr;
}

// The buttons each menu was given to: one menu may drop down from several (the same history from
// the buttons of both interfaces).
QHash<const QMenu*, QList<QPointer<QAbstractButton>>>& ButtonsOf() {
  static QHash<const QMenu*, QList<QPointer<QAbstractButton>>> buttons;
  return buttons;
}

// The button the program dropped each open menu down from, where it said so.
QHash<const QMenu*, QPointer<QAbstractButton>>& NotedOpeners() {
  static QHash<const QMenu*, QPointer<QAbstractButton>> openers;
  return openers;
}

// The button an open menu dropped down from: the one the program named, else the one held down,
// else the showing one the menu lies nearest to (a menu wider than the room beside its button
// lies elsewhere).
const QAbstractButton* OpenerOf(const QMenu* menu) {
  if (const QPointer<QAbstractButton> noted = NotedOpeners().value(menu);
      noted && noted->isVisible() && MenuOf(noted) == menu)
    return noted;
  const QAbstractButton* nearest = nullptr;
  int distance = 0;
  for (const QPointer<QAbstractButton>& b : ButtonsOf().value(menu)) {
    if (!b || !b->isVisible() || MenuOf(b) != menu) continue;
    if (b->isDown()) return b;
    const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
    const QPoint p = menu->geometry().topLeft();
    const int d = std::min(std::abs(p.y() - r.bottom()), std::abs(menu->geometry().bottom() - r.top())) +
                  std::abs(p.x() - r.left());
    if (!nearest || d < distance) {
      nearest = b;
      distance = d;
    }
  }
  return nearest;
}

// A menu is in the tree once: below every button while it is closed (each opens it), below the
// button it dropped from while it is open.
QMenu* ChildMenuOf(const QAbstractButton* button) {
  QMenu* menu = MenuOf(button);
  if (!menu || !menu->isVisible()) return menu;
  const QAbstractButton* opener = OpenerOf(menu);
  return !opener || opener == button ? menu : nullptr;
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
  int childCount() const override { return ChildMenuOf(Button()) ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    QMenu* menu = ChildMenuOf(Button());
    return index == 0 && menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && ChildMenuOf(Button()) && child->object() == ChildMenuOf(Button()) ? 0 : -1;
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
      // The menu runs its own loop until it closes: it opens after the action has returned, so
      // the screen reader that asked is not held while the user chooses.
      QMetaObject::invokeMethod(
          object(),
          [button = QPointer<QObject>(object())] {
            if (auto* tool = qobject_cast<QToolButton*>(button)) {
              tool->setDown(true);  // the button that opened the menu is the one held down
              tool->showMenu();
            } else if (auto* push = qobject_cast<QPushButton*>(button)) {
              push->showMenu();
            }
          },
          Qt::QueuedConnection);
    } else {
      QAccessibleWidget::doAction(name);
    }
  }

 private:
  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(object()); }
};

// The name a screen reader reads for `button`.
QString SpokenName(const QAbstractButton* button) {
  const QString name = button->accessibleName();
  return name.isEmpty() ? MessageText(button->text()) : name;
}

// A dropped-down menu opens on its first entry (a screen reader says it at once), named by the
// button it dropped from.
class DropDownOpening : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu) return false;
    if (e->type() == QEvent::Hide) NotedOpeners().remove(menu);
    if (e->type() != QEvent::Show) return false;
    if (const QAbstractButton* opener = OpenerOf(menu)) menu->setAccessibleName(SpokenName(opener));
    MarkFirstEntry(menu);
    // The menu's own opening may still clear it.
    QTimer::singleShot(0, menu, [menu] { MarkFirstEntry(menu); });
    return false;
  }

 private:
  static void MarkFirstEntry(QMenu* menu) {
    if (!menu->isVisible() || menu->activeAction()) return;
    for (QAction* a : menu->actions())
      if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
        menu->setActiveAction(a);
        return;
      }
  }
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
  // Marked first: the tool kit may make the button's interface as it takes the menu.
  button->setProperty(kDropDown, true);
  if (auto* tool = qobject_cast<QToolButton*>(button)) tool->setMenu(menu);
  else if (auto* push = qobject_cast<QPushButton*>(button)) push->setMenu(menu);
  QList<QPointer<QAbstractButton>>& buttons = ButtonsOf()[menu];
  buttons.removeAll(QPointer<QAbstractButton>());
  if (!buttons.contains(button)) buttons << button;
  if (!menu->property(kDropDown).toBool()) {
    menu->setProperty(kDropDown, true);
    menu->installEventFilter(new DropDownOpening(menu));
    QObject::connect(menu, &QObject::destroyed, [menu] { ButtonsOf().remove(menu); });
  }
}

void NoteDropDownOpener(QMenu* menu, QAbstractButton* button) { NotedOpeners()[menu] = button; }
