#pragma once
// The words of a failure's reason in the interface language, the same in every message of the
// program: the editor's numbered picture texts (table "fBildModulPictures"). Code that fails gives
// a reason id and a detail (Result.h); whoever tells the user words it here, never in the library's
// own English.

#include <QString>

#include "platform/os/Result.h"

class LeadPicture;

// The reason of `failure` in `language` (1..5; German for any other). A failed write carries the
// system's reason after it ("... (No space left on device)"); a name collision names the other
// picture. Empty for Reason::None and Reason::NothingToOpen.
QString ReasonText(const Failure& failure, int language);

// The refusal of a new size beyond the picture limits, naming it ("60000 x 45000 pixels is larger
// than a picture may be ...") in `language`.
QString PictureSizeRefusalText(qint64 width, qint64 height, int language);

// ReasonText in the interface language, for code that runs without a form.
QString ReasonText(const Failure& failure);

// Why the last operation of `picture` failed, in the interface language ("This cannot be done with
// this picture." when it named no reason).
QString PictureFailureText(const LeadPicture& picture);
