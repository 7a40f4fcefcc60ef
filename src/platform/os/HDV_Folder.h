#pragma once
// Folder names.

#include <QString>

// Appends "/" unless the text already ends with one; an empty text stays empty.
QString AddTrailingBackslash(const QString& text);
