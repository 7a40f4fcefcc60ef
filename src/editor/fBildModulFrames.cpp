// The frames command: the picture goes to the frames dialog as "rahmen.jpg"; on OK the dialog's
// result (the framed block, the frame's size) is written as "rahmen.bmp" and becomes the picture
// under one undo step.
#include <memory>

#include "editor/ExchangeFiles.h"
#include "editor/fBildModul.h"
#include "tools/compose/fRahmen.h"

void TBildModulForm::BitBtnNew14Click() {
  const ExchangeRoute& route = ExchangeRouteOf(ExchangeTool::Frames);
  std::unique_ptr<TRahmenForm> form;
  RunExchangeCommand(
      ExchangeTool::Frames,
      [&] {
        form = std::make_unique<TRahmenForm>(this);
        form->FramePictureFile = HandOverPath(SettingsDir(), route);
        return Dialogs.Exec(form.get());
      },
      [&](const QString& resultPath) {
        // An empty result never replaces the picture: the take-back reports it instead.
        return !form->ResultPicture().isNull() &&
               WriteExchangePicture(form->ResultPicture(), resultPath, route.resultFormat);
      });
}
