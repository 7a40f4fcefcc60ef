#pragma once
// What the report and print tests read back from a PDF file about its pages.

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>

// The page sizes in points, in page order as the file lists its page objects.
QList<QSizeF> PdfPageSizes(const QString& path);
