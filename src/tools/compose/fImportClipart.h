#pragma once
// The clipart import of the collage (a form that lives for the run and is never shown): a PNG
// with transparency becomes the clipart triple the collage inserts like a shipped clipart:
// n + ".jpg" (colour on white), n + "-thumb.jpg" (78 wide) and n + "-mask.jpg" (the alpha as
// grey), n the milliseconds of the day at the start of the import, or the next number whose
// triple is still free, so an import never overwrites an earlier one.

#include <QString>
#include <QWidget>
#include <functional>

class TImportClipartForm : public QWidget {
  Q_OBJECT

 public:
  TImportClipartForm();

  QString ImportFolder;  // target folder, ends in "/" (the collage passes its work folder)
  QString ImportSource;  // the PNG file
  QString ImportResult;  // afterwards the colour JPEG's path; empty when the import failed
  QString ImportError;   // why it failed

  // The milliseconds of the day; tests set their own clock.
  std::function<int()> MillisecondsOfDay;

  // True when the triple was written.
  bool ImportPngClipart();
};

TImportClipartForm* ImportClipartForm();
