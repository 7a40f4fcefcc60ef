#pragma once
// Checks of texts and small facts about files.

#include <QString>
#include <cstdint>

bool IsValidEmailAddress(const QString& address);
// Every character a digit, "," or "."; not empty after trimming blanks.
bool IsNumericText(const QString& text);
// Size of the file in bytes; `def` when it is missing or cannot be read.
int64_t GetFileSize64(const QString& file, int64_t def = 0);
// Last write time as "dd.mm.yyyy" in local time; empty when the file is not found.
QString GetFileDateString(const QString& file);
