// The draw / retouch command: the picture goes to the airbrush as "airbrush.bmp"; on OK the
// airbrush has written the painted picture over that file, which becomes the picture under one
// undo step. The file goes after every run.
#include <memory>

#include "editor/ExchangeFiles.h"
#include "editor/fBildModul.h"
#include "tools/retouch/fAirbrush.h"

void TBildModulForm::BitBtnNew20Click() {
  const ExchangeRoute& route = ExchangeRouteOf(ExchangeTool::Airbrush);
  std::unique_ptr<TAirbrushForm> form;
  RunExchangeCommand(ExchangeTool::Airbrush, [&] {
    form = std::make_unique<TAirbrushForm>(this);
    form->AirbrushFile = HandOverPath(SettingsDir(), route);
    return Dialogs.Exec(form.get());
  });
}
