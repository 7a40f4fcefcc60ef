#pragma once
// The direct print of the picture on show: one page, DIN A4 (metric) or US Letter (inch), turned
// like the picture, the picture fitted into the margins and centred.

#include <QString>

class TQuickRep;

// Fills `report` with the page for the picture file. False (the report left empty) when the
// picture cannot be read.
bool BuildDirectPrintReport(TQuickRep& report, const QString& picturePath, int inchMode);
