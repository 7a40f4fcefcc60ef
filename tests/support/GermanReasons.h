#pragma once
// The German words (interface language 1) of the reasons a picture cannot be read or written, as the
// user reads them under a message: the tests of each tool check that no library's English shows.

inline constexpr char kGermanDamaged[] = "Das Bild ist besch\u00e4digt oder unvollst\u00e4ndig.";
inline constexpr char kGermanMissing[] = "Die Datei ist nicht vorhanden oder kann nicht ge\u00f6ffnet werden.";
inline constexpr char kGermanUnwritten[] = "Die Datei konnte nicht geschrieben werden.";
