// Where the keyboard's focus goes in the editor window: back to where it was after a command, down
// the command column as it shows, and what the buttons of the tool bars and the ribbon are called.
#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "app/AppContext.h"
#include "editor/fBildModul.h"
#include "platform/text/TextTable.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/Ribbon.h"

void TBildModulForm::KeepFocusAfterCommand(QWidget* before) {
  // A command disables and hides controls while it runs (the list's row renewed, the column held),
  // and the focus moves on from a control that loses it so. It comes back once that control can
  // take it again, as after a dialog. A command that opened a window, or showed other controls in
  // its place (the red-eye mode), keeps the focus it gave. After a dialog the window may not be
  // active again yet: its focus is set all the same and is there when it is.
  const QWidget* active = QApplication::activeWindow();
  if (!before || before->window() != this || (active && active != this && active->isVisible()) ||
      QApplication::activePopupWidget() || QApplication::activeModalWidget())
    return;
  QWidget* now = isActiveWindow() ? QApplication::focusWidget() : focusWidget();
  if (now == before || (now && now->window() != this)) return;
  if (!before->isVisible() || !before->isEnabled() || !(before->focusPolicy() & Qt::TabFocus)) return;
  before->setFocus(Qt::OtherFocusReason);
}

void TBildModulForm::OrderColumnTabStops() {
  // The buttons are made in the command table's order and placed by groups: the Tab order follows
  // their places, top to bottom, left to right.
  QList<QWidget*> buttons;
  for (QAbstractButton* b : EffectButtonsPanel->findChildren<QAbstractButton*>()) buttons << b;
  std::stable_sort(buttons.begin(), buttons.end(), [](const QWidget* a, const QWidget* b) {
    return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
  });
  for (int i = 1; i < buttons.size(); ++i) setTabOrder(buttons[i - 1], buttons[i]);
}

void TBildModulForm::NameToolBarButtons() {
  const TextTable& table = TextTable::Get(QStringLiteral("fBildModul"));
  const int language = AppContext().LanguageIndex;
  const auto caption = [](const QAbstractButton* b) {
    return MessageText(b->text().isEmpty() ? b->toolTip() : b->text()).simplified();
  };
  // What the window's other buttons read (the ribbon never shows with the tool bars).
  QSet<QString> elsewhere;
  for (QAbstractButton* b : findChildren<QAbstractButton*>())
    if (!dxRibbon1->isAncestorOf(b) && !BefehlToolBar->isAncestorOf(b) && !SymbolToolBar->isAncestorOf(b))
      elsewhere << caption(b);
  const std::pair<QToolBar*, int> bars[] = {{BefehlToolBar, 9162}, {SymbolToolBar, 9161}};
  for (const auto& [bar, ids] : bars) {
    const QString title = table.Ids(ids, language);
    bar->setWindowTitle(title);
    bar->setAccessibleName(title);
    for (QToolButton* b : bar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (b->objectName() == QLatin1String("qt_toolbar_ext_button")) continue;
      const QString text = caption(b);
      if (!text.isEmpty()) b->setAccessibleName(elsewhere.contains(text) ? title + QStringLiteral(": ") + text : text);
    }
  }
}

void TBildModulForm::NameRibbonButtons() {
  const auto caption = [](const QAbstractButton* b) {
    return MessageText(b->text().isEmpty() ? b->toolTip() : b->text()).simplified();
  };
  // What the controls that show with the ribbon's pages read: the buttons beside it (the command
  // column, the zoom bar), the ribbon's own buttons of its tab row, and the tabs. The tool bars
  // never show with the ribbon; the application menu's entries are read as a menu's.
  QSet<QString> elsewhere;
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
    if (qobject_cast<TRibbonLargeButton*>(b) || dxRibbon1->ApplicationMenu()->isAncestorOf(b) ||
        BefehlToolBar->isAncestorOf(b) || SymbolToolBar->isAncestorOf(b))
      continue;
    elsewhere << (b->accessibleName().isEmpty() ? caption(b) : b->accessibleName().simplified());
  }
  for (const TRibbonTab* tab : dxRibbon1->Tabs()) elsewhere << MessageText(tab->Title()).simplified();
  for (const TRibbonTab* tab : dxRibbon1->Tabs()) {
    const QList<TRibbonLargeButton*> buttons = tab->findChildren<TRibbonLargeButton*>();
    QHash<QString, int> onPage;
    for (const TRibbonLargeButton* b : buttons) ++onPage[caption(b)];
    for (TRibbonLargeButton* b : buttons) {
      const QString text = caption(b);
      const auto* group = qobject_cast<const TRibbonGroup*>(b->parentWidget());
      const QString title = group ? MessageText(group->Title()).simplified() : QString();
      const bool alike = !text.isEmpty() && (elsewhere.contains(text) || onPage.value(text) > 1);
      // Else the caption names it, in the language of the moment.
      b->setAccessibleName(alike && !title.isEmpty() ? title + QStringLiteral(": ") + text : QString());
    }
  }
}
