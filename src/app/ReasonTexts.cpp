/*
 * Turns a Failure's reason into a numbered text of the picture table, in a given language or the
 * interface language. Write failures get the system's detail appended, and a name collision names
 * the colliding picture.
 */
#include "app/ReasonTexts.h"

#include "platform/imaging/LeadPicture.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/text/TextTable.h"
#include "platform/ui/MessageDialogs.h"

namespace {

QString PictureText(int ids, int language) {
  return MessageText(TextTable::Get(QStringLiteral("fBildModulPictures")).Ids(ids, language));
}

}  // namespace

QString ReasonText(const Failure& failure, int language) {
  const auto text = [language](int ids) { return PictureText(ids, language); };
  // Reasons with nothing to tell give an empty string; every other reason maps to one text id.
  switch (failure.reason) {
    case Reason::None:
    case Reason::NothingToOpen: return QString();
    case Reason::NameCollision: return text(9011).arg(failure.detail);
    case Reason::CannotWrite: return WithSystemReason(text(9006), failure.detail);
    case Reason::CannotWriteFolder: return WithSystemReason(text(9063), failure.detail);
    case Reason::NoPicture: return text(9007);
    case Reason::WorkingCopyMissing: return text(9004);
    case Reason::WorkingCopyUnreadable: return text(9005);
    case Reason::NotRegularFile: return text(9061);
    case Reason::CannotOpen: return text(9013);
    case Reason::FileTooLarge: return text(9014);
    case Reason::CannotRead: return text(9015);
    case Reason::UnknownFormat: return text(9016);
    case Reason::Damaged: return text(9017);
    case Reason::NoMemory: return text(9018);
    case Reason::TooManyPixels: return text(9019);
    case Reason::NotPossible: return text(9020);
  }
  // Reached only for a reason value outside the listed cases; it falls back to the same text as
  // Reason::NotPossible.
  return text(9020);
}

QString PictureSizeRefusalText(qint64 width, qint64 height, int language) {
  return PictureText(9062, language).arg(width).arg(height);
}

QString ReasonText(const Failure& failure) { return ReasonText(failure, LanguageDispatcher::Instance().LanguageIndex()); }

QString PictureFailureText(const LeadPicture& picture) {
  const Failure failure = picture.LastFailure();
  // A picture that reports no reason still failed, so Reason::None is swapped for NotPossible
  // instead of giving an empty message.
  return ReasonText(failure.reason == Reason::None ? Fail(Reason::NotPossible) : failure);
}
