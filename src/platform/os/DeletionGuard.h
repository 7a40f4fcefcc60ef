#pragma once
// Where the program may delete files and folder trees: only below folders registered here (the
// settings folder, or a folder the user chose for that purpose). Empty, relative and root paths
// are always refused; the check works on the real path, so a link cannot lead a deletion out.

#include <QString>

void AllowDeletionsBelow(const QString& root);
void ForgetDeletionRoots();
// True when `path` is absolute, not a file-system root, and lies strictly below a registered root.
bool IsDeletionAllowed(const QString& path);
