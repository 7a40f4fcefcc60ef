#pragma once
// The picture-format text of the editor's status line: which kind of file the current row came
// from (by its working-copy marker), its size, and for source JPEGs the depth and compression the
// last load reported.

#include <QString>

struct StatusPictureFacts {
  int width = 0;
  int height = 0;
  int bits = 0;           // bits per pixel of the picture on show
  int formatCode = 0;     // file-format code of the last load
  QString compression;    // compression text of the last load
};

// `itemText` is the current row's text; `bitColors` the localised word after the depth ("Bit Colors").
// `gap` blanks stand between the parts: five in the status bar, three in the hover panel.
QString StatusFormatText(const QString& itemText, const StatusPictureFacts& facts, const QString& bitColors,
                         int gap = 5);
