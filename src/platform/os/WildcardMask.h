#pragma once
// File-name masks with the rules the program's masks were written for: "*" any run of characters,
// "?" one character, letters compared without regard to case; "*.*" matches every name, and a
// mask ending in ".*" also matches names without any extension ("temp*.*" matches "temp36930250").

#include <QString>
#include <QStringList>

bool MatchesMask(const QString& name, const QString& mask);

// Entries (files and folders, hidden ones too) of `folder` whose names match `mask`, sorted by
// name without regard to case. Full paths.
QStringList ListMatching(const QString& folder, const QString& mask);
