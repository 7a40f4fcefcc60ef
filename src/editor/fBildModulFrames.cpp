// The frames and masks commands. Frames: the picture goes to the frames dialog as "rahmen.jpg";
// on OK the dialog's result (the framed block, the frame's size) is written as "rahmen.bmp" and
// becomes the picture under one undo step. Masks: the picture goes to the masks dialog as
// "gr32.jpg"; on OK its result view's bitmap is written as "gr32.bmp" and becomes the picture.
#include <memory>

#include "editor/ExchangeFiles.h"
#include "editor/fBildModul.h"
#include "platform/ui/TImgView32.h"
#include "tools/compose/fMasks.h"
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

void TBildModulForm::BitBtnNew25Click() {
  const ExchangeRoute& route = ExchangeRouteOf(ExchangeTool::Masks);
  std::unique_ptr<TMasksForm> form;
  RunExchangeCommand(
      ExchangeTool::Masks,
      [&] {
        form = std::make_unique<TMasksForm>(this);
        form->MaskPictureFile = HandOverPath(SettingsDir(), route);
        // Without masks the dialog is not shown: the message has been given.
        if (!form->CheckMasksInstalled()) return 2;
        return Dialogs.Exec(form.get());
      },
      [&](const QString& resultPath) {
        return !form->ImgDest->Bitmap().isNull() &&
               WriteExchangePicture(form->ImgDest->Bitmap(), resultPath, route.resultFormat);
      });
}
