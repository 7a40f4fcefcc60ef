// The editor's commands whose tools are not part of the program yet. Their menu items, buttons and
// ribbon buttons exist with captions and glyphs but stay disabled (see kAvailableHandlers in
// fBildModulUI.cpp), so none of these handlers can run; each tool fills its handler when it arrives
// and adds it to the available ones.
#include "editor/fBildModul.h"

void TBildModulForm::FotosSortierenBitBtnClick() {}
void TBildModulForm::PrintSpeedButtonClick() {}
void TBildModulForm::dxBarLargeButtonPrintNormalClick() {}
void TBildModulForm::dxBarLargeButtonPrintFotoalbumClick() {}
void TBildModulForm::dxBarLargeButtonKalenderClick() {}
void TBildModulForm::dxBarLargeButtonStartschittClick() {}
void TBildModulForm::BilderperEMailversenden1Click() {}
void TBildModulForm::Bildformatkonvertieren1Click() {}
void TBildModulForm::EXIF1Click() {}
void TBildModulForm::Dateiverkuepfungenverwalten1Click() {}
void TBildModulForm::Hilfedatei1Click() {}
void TBildModulForm::CDROMBitBtnClick() {}
void TBildModulForm::BitBtnNew7Click() {}
void TBildModulForm::BitBtnNew10Click() {}
void TBildModulForm::BitBtnNew11Click() {}
void TBildModulForm::BitBtnNew12Click() {}
void TBildModulForm::BitBtnNew13Click() {}
void TBildModulForm::BitBtnNew14Click() {}
void TBildModulForm::BitBtnNew15Click() {}
void TBildModulForm::BitBtnNew16Click() {}
void TBildModulForm::BitBtnNew17Click() {}
void TBildModulForm::BitBtnNew18Click() {}
void TBildModulForm::BitBtnNew19Click() {}
void TBildModulForm::BitBtnNew20Click() {}
void TBildModulForm::BitBtnNew21Click() {}
void TBildModulForm::BitBtnNew22Click() {}
void TBildModulForm::BitBtnNew23Click() {}
void TBildModulForm::BitBtnNew24Click() {}
void TBildModulForm::BitBtnNew25Click() {}
void TBildModulForm::BitBtnNew26Click() {}
void TBildModulForm::BitBtnNew27Click() {}
void TBildModulForm::BitBtnNew28Click() {}
void TBildModulForm::BitBtnNew29Click() {}
void TBildModulForm::BitBtnNew30Click() {}
void TBildModulForm::MainMenuItem9Click() {}
void TBildModulForm::EffectsMenuClick(int) {}
