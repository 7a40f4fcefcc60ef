#pragma once
// Checks of a form's text table.

#include <QString>

class QWidget;

// Every "Component.Caption" / ".Hint" key of `table` names a component `form` has (a failed
// expectation per missing one); an empty or missing table fails too.
void ExpectTableNamesComponents(const QWidget& form, const QString& table);
