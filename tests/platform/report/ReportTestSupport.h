#pragma once
// Small helpers of the report tests: reading back what a PDF file says about its pages.

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>

// The page sizes in points, in page order as the file lists its page objects.
QList<QSizeF> PdfPageSizes(const QString& path);
