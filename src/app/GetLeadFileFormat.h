#pragma once
// Readable names of the imaging control's file-format codes, for the status bar and the hover
// panel. Codes outside the table give "NOT SUPPORTED".

#include <QString>

QString GetLeadFileFormatName(int formatCode);
