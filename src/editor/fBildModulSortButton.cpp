// The photo-sorting button's animation: while the product is not installed, the button invites to
// it with a print travelling from one pile to the other.
#include <QTimer>

#include "app/SiblingProduct.h"
#include "editor/fBildModul.h"
#include "editor/glyphs/EditorGlyphs.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

constexpr int kFirstFrameMs = 5000;
constexpr int kFrameMs = 750;

}  // namespace

void TBildModulForm::CreateSortButtonFrames() {
  QWidget* holder = FotosSortierenBitBtn->parentWidget();
  const int size = FotosSortierenBitBtn->Glyph().isNull() ? 24 : FotosSortierenBitBtn->Glyph().height();
  for (int k = 1; k <= glyphs::kSortFrames; ++k) {
    auto* b = new TBitBtnNew(holder);
    b->setObjectName(QStringLiteral("SortBitBtn%1").arg(k));
    b->SetGlyph(QPixmap::fromImage(glyphs::SortFrameImage(k, size)));
    b->hide();
    SortBitBtn[k - 1] = b;
  }
  NoOrdnariumTimer1 = new QTimer(this);
  NoOrdnariumTimer1->setObjectName(QStringLiteral("NoOrdnariumTimer1"));
  NoOrdnariumTimer1->setInterval(kFrameMs);
  connect(NoOrdnariumTimer1, &QTimer::timeout, this, &TBildModulForm::NoOrdnariumTimer1Timer);
}

void TBildModulForm::StartSortButtonAnimation() {
  SortFrame = 1;
  FotosSortierenBitBtn->SetGlyph(SortBitBtn[0]->Glyph());
  if (IsPhotoSorterInstalled()) {
    NoOrdnariumTimer1->stop();
    return;
  }
  NoOrdnariumTimer1->start(kFirstFrameMs);
}

void TBildModulForm::NoOrdnariumTimer1Timer() {
  // A hidden button (ribbon interface, a run with a parameter, before the first picture) waits.
  if (!FotosSortierenBitBtn->isVisibleTo(this)) return;
  SortFrame = SortFrame % glyphs::kSortFrames + 1;
  FotosSortierenBitBtn->SetGlyph(SortBitBtn[SortFrame - 1]->Glyph());
  NoOrdnariumTimer1->setInterval(SortFrame == 1 ? kFirstFrameMs : kFrameMs);
}
