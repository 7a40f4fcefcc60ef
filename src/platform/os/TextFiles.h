#pragma once
// The small text files of the settings folder: one-line files (the first line is the value),
// line lists, and zero-byte marker files. Writers end every line in CR LF and replace the file
// through a temporary file and a rename; readers accept LF and strip a trailing CR.

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/os/FileReplacement.h"

// The most a file of the settings folder (or a line file elsewhere) is read to: these files hold
// a few lines, lists of picture paths or a small header picture at the most. A larger file, and
// anything that is not a regular file (a device, a pipe, a folder; a link counts as what it points
// to), is not read at all and counts as missing, so no file in the settings folder can hold up the
// start or fill the memory.
inline constexpr qint64 kMaxSettingsFileBytes = 16 * 1024 * 1024;

// Whether `path` is a regular file of at most kMaxSettingsFileBytes that can be opened for
// reading: the files the readers below read; every other path counts as missing.
bool IsReadableSettingsFile(const QString& path);
// The bytes of such a file; nullopt for every other path.
std::optional<QByteArray> ReadSettingsFileBytes(const QString& path);

// All lines of a text file; nullopt when it cannot be read.
std::optional<QStringList> ReadLineList(const QString& path);
// The first line as it stands (not trimmed); nullopt when the file is missing, unreadable or empty.
std::optional<QString> ReadFirstLine(const QString& path);
// The first line, or `def` when there is none.
QString ReadOneLineFile(const QString& path, const QString& def);

bool WriteLineList(const QString& path, const QStringList& lines);
bool WriteOneLineFile(const QString& path, const QString& line);
// Creates (or truncates) a zero-byte marker file.
bool CreateMarkerFile(const QString& path);
