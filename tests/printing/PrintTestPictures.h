#pragma once
// Photographs the printing tests draw for themselves, and working copies made from them.

#include <QImage>
#include <QString>

// A landscape scene (sky, sun, hills, a lake, a tree) drawn to any size; `variant` changes the
// time of day and the colours, so neighbouring pictures on a page are told apart.
QImage DrawTestPhoto(int width, int height, int variant = 0);
// Writes the scene as a working copy (JPEG as the editor keeps them); false on failure.
bool WriteWorkingCopy(const QString& path, int width, int height, int variant = 0);
