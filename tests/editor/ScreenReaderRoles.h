// What a screen reader asks a name of, shared by the window and dialog names checks.
#pragma once

#include <QAccessible>
#include <QString>

// A name a screen reader can say: words or numbers, not a sign.
inline bool Speakable(const QString& name) {
  for (const QChar c : name)
    if (c.isLetterOrNumber()) return true;
  return false;
}

// The roles of what a user presses, types into or picks from.
inline bool IsControl(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::PageTab:
    case QAccessible::Link:
      return true;
    default:
      return false;
  }
}

// The rows of lists and tables and the entries of menus.
inline bool IsItem(QAccessible::Role role) {
  return role == QAccessible::ListItem || role == QAccessible::Cell || role == QAccessible::MenuItem;
}
