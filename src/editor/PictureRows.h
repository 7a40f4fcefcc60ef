#pragma once
// One row of the picture list and the names of its thumbnails. A row keeps its thumbnail path,
// working name, display name and source path as separate fields; the row's text (an image tag
// followed by the display name) is built for the callers that show or hand it on, and nothing
// reads a path back out of it.

#include <QString>

struct PictureRow {
  QString thumbPath;    // the numbered thumbnail the row shows
  QString workingName;  // file name of the working copy in the work folder
  QString displayName;  // shown in the list and proposed when saving
  QString sourcePath;   // the user's file the row came from (its real name and case)

  // "<IMG src="file://<thumbPath>" align="top">" + display name
  QString ItemText() const;
};

// The numbered thumbnail of a working copy: "_THUMB_" + n + "_" + working name. The separator
// keeps copy 1 of "a.jpg" apart from the copies of a picture named "1a.jpg". Both thumbnail names
// are shortened where the working name leaves no room for the prefix (FitFileName).
QString NumberedThumbName(int n, const QString& workingName);
// The thumbnail most recently made for a working copy: "_THUMB__" + working name (never equal to a
// numbered name, whose first character after "_THUMB_" is a digit).
QString LatestThumbName(const QString& workingName);
// The smallest n from 1 whose numbered thumbnail does not exist in `thumbDir` yet.
int NextThumbNumber(const QString& thumbDir, const QString& workingName);
