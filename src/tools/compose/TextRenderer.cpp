/*
 * Draws the text lines into a view starting from the stored source picture, so each render begins
 * clean. When drawing fails, the view's previous bitmap is put back and the reason is kept for
 * Error().
 */
#include "tools/compose/TextRenderer.h"

#include "app/ReasonTexts.h"
#include "platform/imaging/LeadPicture.h"
#include "tools/compose/TextToolRules.h"

TextRenderer::Outcome TextRenderer::Render(LeadPicture& view, const QStringList& lines) {
  error_.clear();
  if (RotationRefused(view.TextProperties().TextAngle, int(lines.size()))) return Outcome::RotationRefused;
  if (source_.isNull()) {
    error_ = ReasonText(Fail(Reason::NotPossible));
    return Outcome::Failed;
  }
  const QImage shown = view.Bitmap();
  const int shownBits = view.BitmapBits();
  // The source is swapped in before drawing, so text from earlier previews never accumulates.
  view.SetBitmap(source_, bits_);
  if (view.DrawText(JoinTextLines(lines)) != 1) {
    error_ = PictureFailureText(view);
    // A failed drawing leaves the last preview on show.
    view.SetBitmap(shown, shownBits);
    return Outcome::Failed;
  }
  return Outcome::Rendered;
}
