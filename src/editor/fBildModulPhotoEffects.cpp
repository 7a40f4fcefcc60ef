// The one-click photographic effects and the light reflections: both dialogs get the picture
// through the command frame and give their result back under one undo step.
#include <QPixmap>
#include <cmath>

#include "editor/ExchangeFiles.h"
#include "platform/ui/WaitCursor.h"
#include "editor/fBildModul.h"
#include "effects/engines/JanDrawImage.h"
#include "effects/dialogs/fBildModulHDVEffects.h"
#include "effects/dialogs/fColorBlend.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/TLEADImage.h"
#include "platform/ui/Imagenew.h"

// "Fotografische Effekte": the full picture is the engine's input; on OK the dialog's picture
// becomes the picture.
void TBildModulForm::BitBtnNew26Click() {
  {
    WaitCursor wait;
    CommandPrologue();
    if (!LoadEngineInput()) return;
  }
  TBildModulHDVEffects* form = BildModulHDVEffects();
  // The engine's input in 24 bits: the pixels of TempImage's picture, already converted once.
  form->SetSourcePicture(JanDrawImage->Picture());
  const int result = Dialogs.Exec(form);
  if (result == 1) TakeBackProEffectResult(form->ResultPicture());
  // The dialog lives for the run: it keeps no copy of the picture between uses.
  form->ReleasePictures();
}

// "Lichtreflex Effekte": the dialog previews on a copy reduced to its preview's width; on OK the
// full picture goes out as "Assign.jpg" and comes back blended in the same file.
void TBildModulForm::BitBtnNew29Click() {
  const ExchangeRoute& route = ExchangeRouteOf(ExchangeTool::LightReflections);
  TColorBlendForm* form = ColorBlendForm();
  form->WorkFolder = session_.WorkDir();
  form->ExchangePath = HandOverPath(SettingsDir(), route);
  RunExchangeCommand(
      ExchangeTool::LightReflections,
      [&] {
        {
          WaitCursor wait;
          const QImage& full = ViewLEADImage->Bitmap();
          const int width = form->TexAImg->width() + 5;
          const int height = std::max(1, int(std::lround(double(full.height()) * width / std::max(1, full.width()))));
          const QImage reduced = full.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
          if (SaveImageFile(reduced, form->ExchangePath, 23, 24, 4) != LeadStatus::SUCCESS) {
            ReportCommandFailure(Fail(Reason::CannotWrite), form->ExchangePath);
            return 0;
          }
        }
        return Dialogs.Exec(form);
      },
      [&](const QString& resultPath) {
        QString error;
        // The full picture is rendered only for the confirmed combination.
        if (!WriteHandOver(*ViewLEADImage, SettingsDir(), route, &error)) return false;
        form->ExchangePath = resultPath;
        return form->LoadWorkPicture() && form->SaveBlendedPicture();
      });
  form->ReleasePictures();
}
