#pragma once
// The maker's photo-sorting product beside the editor: found as the program "Ordnarium" on the
// search path (where an installation puts it), its web page by language.

#include <QString>

// The program's full path; empty when it is not installed.
QString PhotoSorterProgram();
bool IsPhotoSorterInstalled();
// Its page: the German site's for German (`languageIndex` 1), the international one otherwise.
QString PhotoSorterPage(int languageIndex);
// The product's advert at the editor's close is due when its marker "NoWer.ini" is not in
// `settingsDir`, the editor was started without a parameter, and the product is not installed.
bool AdvertDueAtClose(const QString& settingsDir, bool hasCommandLineParameter);
// The one argument it is started with from the editor.
inline constexpr const char* kPhotoSorterArgument = "DONT_SHOW_SLIDESHOW_AND_BRIVONA_BUTTONS";
