#pragma once
// The pictures of the print dialogs, drawn by the program itself: one for each print road of the
// print-mode chooser (about 142 x 200) and the two paper pictures of the unit choice (129 x 86).

#include <QPixmap>

// Road codes: 0 direct print, 1 picture list, 2 photo album, 3 poster, 4 e-mail, 5 calendar.
QPixmap PrintRoadPicture(int code);
// US Letter with inch marks (inch) or DIN A4 with centimetre marks (metric).
QPixmap PaperUnitPicture(bool inch);
