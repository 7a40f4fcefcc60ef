// Picture in picture, cliparts, symbols and the collage: the collage editor on the picture's
// exchange file "gr32.bmp", in the insert mode of the command.
#include <QLabel>
#include <QCheckBox>
#include <QFile>
#include <QPixmap>

#include "editor/ExchangeFiles.h"
#include "editor/fBildModul.h"
#include "tools/compose/fPicInPic.h"

int TBildModulForm::RunPicInPic(quint8 insertMode) {
  const ExchangeRoute& route = ExchangeRouteOf(ExchangeTool::PictureInPicture);
  return RunExchangeCommand(ExchangeTool::PictureInPicture, [&] {
    TPicInPicForm form(this);
    form.BaseFile = HandOverPath(SettingsDir(), route);
    form.InsertMode = insertMode;
    form.WorkDir = session_.WorkDir();
    form.OpenPictureInitialDir = StartFolderFor(SettingsDir() + QStringLiteral("oldonepic.ini"));
    // The form's file dialogs are the editor's, so they start where the user is used to.
    form.OpenPictureDialog1 = Dialogs.OpenFile;
    form.OpenImageEnDialog1 = Dialogs.OpenFile;
    // The header picture of the colour scheme, when the user has one.
    const QPixmap header = ControllBar1->property("picture").value<QPixmap>();
    if (QFile::exists(SettingsDir() + QStringLiteral("gradient.bmp")) && !header.isNull()) {
      form.ControllBar1->setPixmap(header);
      form.ControllBar1->show();
      form.ControllBar1->lower();
    }
    // The collage starts in the objects mode already.
    if (insertMode == TPicInPicForm::ModeObjects) form.ExpertCheckBox->hide();
    return Dialogs.Exec(&form);
  });
}

void TBildModulForm::BitBtnNew21Click() { RunPicInPic(TPicInPicForm::ModePicture); }
void TBildModulForm::BitBtnNew22Click() { RunPicInPic(TPicInPicForm::ModeCliparts); }
void TBildModulForm::BitBtnNew23Click() { RunPicInPic(TPicInPicForm::ModeSymbols); }

void TBildModulForm::BitBtnNew24Click() {
  // A new empty picture first; without one there is no collage.
  NeuesBild1Click();
  if (!PictureAdded) return;
  // The collage makes the new picture: the empty page before it is no step to go back to, as
  // a new picture has none.
  UndoSuppressed = true;
  RunPicInPic(TPicInPicForm::ModeObjects);
  UndoSuppressed = false;
}
