#pragma once
// What the colour-correction, sharpening and painting dialogs ask of the editor they work for.
// They get a copy of the view's picture, and on OK they take the undo snapshot themselves and
// write their result into the view.

#include <QImage>
#include <QString>

class TLeadEffectsEditor {
public:
  virtual ~TLeadEffectsEditor() = default;
  // The picture on show.
  virtual QImage ViewBitmap() const = 0;
  // The picture on show becomes an undo step, then `result` replaces it.
  virtual void CommitToView(const QImage& result) = 0;
  // Set by Cancel; the batch routes stop before their loop when it is set.
  virtual void SetEffectAborted(bool /*aborted*/) {}
  // The open-picture dialog: the chosen file, empty when cancelled.
  virtual QString OpenPictureFile(const QString& /*filter*/) { return {}; }
};
