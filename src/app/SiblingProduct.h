#pragma once
// The maker's photo-sorting product beside the editor: found as the program "Ordnarium" on the
// search path (where an installation puts it), its web page by language.

#include <QString>

// The program's full path; empty when it is not installed.
QString PhotoSorterProgram();
bool IsPhotoSorterInstalled();
// Its page: the German site's for German (`languageIndex` 1), the international one otherwise.
QString PhotoSorterPage(int languageIndex);
// The one argument it is started with from the editor.
inline constexpr const char* kPhotoSorterArgument = "DONT_SHOW_SLIDESHOW_AND_BRIVONA_BUTTONS";
