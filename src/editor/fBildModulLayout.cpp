// The classic command column: group headers and buttons one under the other, sized so that the
// whole column fits the panel's height.
#include <QLabel>
#include <QPixmap>

#include "app/AppContext.h"
#include "app/DesignSettings.h"
#include "editor/EditorInterface.h"
#include "editor/fBildModul.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/UTBitBtnNew.h"

void TBildModulForm::LayoutEffectButtons() {
  if (!EffectButtonsPanel) return;
  JvGradient1->setGeometry(EffectButtonsPanel->rect());
  JvGradient1->lower();
  const EffectColumnLayout l =
      ComputeEffectColumnLayout(PrimaryScreenHeight(), EffectButtonsPanel->height(), RotationPanel->y(),
                                AppContext().ScalePercent, AppContext().LanguageIndex == 1);
  for (QLabel* header : {RotationPanel, ManipulationPanel, EffectPanel, ZusatzFunktionenPanel}) {
    const int left = l.groupLeft >= 0 ? l.groupLeft : header->x();
    header->setGeometry(left, l.tops.value(header->objectName(), header->y()), l.buttonWidth, header->height());
  }
  QList<TBitBtnNew*> buttons(BitBtnNew.begin(), BitBtnNew.end());
  buttons << BitBtnNewDrehen << BitBtnNewSpiegeln << UndoBitBtnNew;
  for (TBitBtnNew* b : buttons) {
    b->setGeometry(7, l.tops.value(b->objectName(), b->y()), l.buttonWidth, l.s);
    QFont f = b->font();
    f.setPointSize(std::max(1, l.fontSize));
    b->setFont(f);
    const QPixmap full = b->property("fullGlyph").value<QPixmap>();
    const int room = std::max(8, l.s - 4);
    if (!full.isNull() && b->Glyph().height() != std::min(full.height(), room))
      b->SetGlyph(full.height() > room ? full.scaled(room, room, Qt::KeepAspectRatio, Qt::SmoothTransformation) : full);
  }
  for (const QString& name : l.hidden) EffectButtonsPanel->findChild<QWidget*>(name)->hide();
  GotoArchiveBitBtnNew->setGeometry(7, l.tops.value(QStringLiteral("GotoArchiveBitBtnNew")), l.buttonWidth, l.s);

  // The support button sits at the right end of the header picture; the abort panel in the view's middle.
  const int supportWidth = l.buttonWidth + 30;
  const QRect header = Image1->geometry();
  CDROMBitBtn->setGeometry(header.right() + 1 - supportWidth - 12,
                           header.top() + (header.height() - CDROMBitBtn->height()) / 2, supportWidth,
                           CDROMBitBtn->height());
  AbortPanel->move((ViewPanel->width() - AbortPanel->width()) / 2, (ViewPanel->height() - AbortPanel->height()) / 2);
}
