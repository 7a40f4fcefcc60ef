#pragma once
// The cut-out wizard keeps its sample backgrounds and objects in the user's settings folder, where
// the cut-outs the user keeps join the objects. The samples the program brings lie beside it in
// folders of the same names ("backgrounds/", "foregrounds/").

#include <QString>

// Gives `folder` the regular files of `samples` when `folder` does not exist yet (a new settings
// folder); a folder that exists, emptied by the user or not, is left as it is. Each file is copied
// whole or not at all. Returns the number of samples copied.
int ProvideSampleFolder(const QString& samples, const QString& folder);
