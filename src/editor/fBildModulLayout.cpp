// The classic command column: group headers and buttons one under the other, sized so that the
// whole column fits the panel's height. Where the design's gaps and fonts would make it longer
// (large interface scales, small screens), the gaps become the plain ones and the captions and
// headers take a smaller font together; only a column that does not fit even so scrolls.
// Also the header bar's two tool bars, side by side where they fit, else one above the other.
#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "app/AppContext.h"
#include "app/DesignSettings.h"
#include "editor/EditorInterface.h"
#include "editor/RedeyePanel.h"
#include "editor/fBildModul.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/UTBitBtnNew.h"

int TBildModulForm::InterfaceScaled(int value) { return ScaledBy(value, AppContext().ScalePercent); }

namespace {

// Room a column button needs around its caption: frame, margins on both sides, glyph and spacing.
int ColumnButtonWidthFor(const TBitBtnNew* b, const QFont& font, int glyphWidth) {
  const int margin = std::max(0, b->Margin());
  return 2 + 2 * margin + glyphWidth + b->Spacing() + QFontMetrics(font).horizontalAdvance(b->text()) + 2;
}

// The two tool bars of the header bar share its row while both show whole; else the symbol bar
// goes below the command bar. Where the command bar's captions do not fit one row even alone
// (large scales), its buttons show their glyphs only, the captions as hints and names.
void ArrangeHeaderBar(QWidget* bar, QToolBar* commands, QToolBar* symbols) {
  auto* row = qobject_cast<QBoxLayout*>(bar->layout());
  if (!row) return;
  const QMargins m = row->contentsMargins();
  const QList<QToolButton*> speed = commands->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
  auto show = [&](Qt::ToolButtonStyle style) {
    for (QToolButton* b : speed) {
      if (b->objectName() == QLatin1String("qt_toolbar_ext_button") || b->toolButtonStyle() == style) continue;
      b->setToolButtonStyle(style);
      if (style == Qt::ToolButtonIconOnly) b->setToolTip(b->text());
    }
  };
  // The bar's width with captions decides.
  show(Qt::ToolButtonTextBesideIcon);
  if (commands->sizeHint().width() > bar->width() - m.left() - m.right()) show(Qt::ToolButtonIconOnly);
  int need = m.left() + m.right();
  int shown = 0;
  for (QToolBar* t : {commands, symbols}) {
    if (t->isHidden()) continue;
    need += t->sizeHint().width();
    ++shown;
  }
  need += std::max(0, shown - 1) * row->spacing();
  const QBoxLayout::Direction direction = need <= bar->width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (row->direction() != direction) row->setDirection(direction);
  // Placed now, not at the next turn of the event loop: the column's layout reads the bar's height.
  row->activate();
  for (QToolBar* t : {commands, symbols}) {
    t->layout()->invalidate();
    t->layout()->activate();
  }
}

}  // namespace

void TBildModulForm::LayoutEffectButtons() {
  if (!EffectButtonsPanel) return;
  if (ControllBar1 && BefehlToolBar && SymbolToolBar) ArrangeHeaderBar(ControllBar1, BefehlToolBar, SymbolToolBar);

  auto* scroll = qobject_cast<QScrollArea*>(EffectButtonsPanel->parentWidget()
                                                ? EffectButtonsPanel->parentWidget()->parentWidget()
                                                : nullptr);
  const int panelHeight = scroll ? scroll->height() : EffectButtonsPanel->height();
  const int percent = AppContext().ScalePercent;
  const bool german = AppContext().LanguageIndex == 1;

  QList<TBitBtnNew*> buttons(BitBtnNew.begin(), BitBtnNew.end());
  buttons << BitBtnNewDrehen << BitBtnNewSpiegeln << UndoBitBtnNew;
  const QList<QLabel*> headers = {RotationPanel, ManipulationPanel, EffectPanel, ZusatzFunktionenPanel};

  // What the captions need in a font of `points`, with the glyph as large as the design's.
  int glyphWidth = 0;
  for (TBitBtnNew* b : buttons) {
    const QPixmap full = b->property("fullGlyph").value<QPixmap>();
    glyphWidth = std::max({glyphWidth, b->Glyph().width(), full.isNull() ? 0 : full.width()});
  }
  // The group headers in a font as much smaller than the scale's as the captions' is, as high as
  // that font needs.
  const int designPoints = ScaledBy(german ? 8 : 7, percent);
  for (QLabel* header : headers) {
    header->ensurePolished();
    if (!header->property("designPointSize").isValid()) header->setProperty("designPointSize", header->font().pointSizeF());
  }
  const auto headerFontAt = [&](QLabel* header, int points) {
    QFont f = header->font();
    const double design = header->property("designPointSize").toDouble();
    f.setPointSize(std::max(1, int(std::nearbyint(design * points / designPoints))));
    return f;
  };
  const auto headerHeightAt = [&](int points) {
    int height = int(std::nearbyint(InterfaceScaled(18) * double(points) / designPoints));
    for (QLabel* header : headers) height = std::max(height, QFontMetrics(headerFontAt(header, points)).height() + 2);
    return height;
  };
  const auto headerWidthAt = [&](int points) {
    int width = 0;
    for (QLabel* header : headers)
      width = std::max(width, header->indent() * 2 + QFontMetrics(headerFontAt(header, points)).horizontalAdvance(header->text()) + 4);
    return width;
  };
  // A caption has room above and below it; on a small screen, where the whole column must fit,
  // it may fill its button but for the frame.
  const int captionRoom = PrimaryScreenHeight() <= 768 ? 2 : 6;
  const auto needsAt = [&](int points) {
    QFont font = BitBtnNew[0]->font();
    font.setPointSize(std::max(1, points));
    EffectColumnNeeds needs;
    needs.buttonHeight = QFontMetrics(font).height() + captionRoom;
    needs.buttonWidth = headerWidthAt(points);
    for (TBitBtnNew* b : buttons)
      if (!b->isHidden()) needs.buttonWidth = std::max(needs.buttonWidth, ColumnButtonWidthFor(b, font, glyphWidth));
    needs.headerOffset = headerHeightAt(points) + 2;
    return needs;
  };

  const EffectColumnLayout l =
      FitEffectColumnLayout(PrimaryScreenHeight(), panelHeight, RotationPanel->y(), percent, german, needsAt);
  const int headerHeight = headerHeightAt(l.fontSize);
  for (QLabel* header : headers) {
    const int left = l.groupLeft >= 0 ? l.groupLeft : header->x();
    const QFont f = headerFontAt(header, l.fontSize);
    if (header->font() != f) header->setFont(f);
    header->setGeometry(left, l.tops.value(header->objectName(), header->y()), l.buttonWidth, headerHeight);
  }
  // One glyph size in the column: the smallest of the buttons' own glyphs, as large as the buttons
  // allow.
  int glyphSize = std::max(8, l.s - 4);
  for (TBitBtnNew* b : buttons) {
    if (b->isHidden() || l.hidden.contains(b->objectName())) continue;
    if (!b->property("fullGlyph").isValid() && !b->Glyph().isNull()) b->setProperty("fullGlyph", b->Glyph());
    const QPixmap full = b->property("fullGlyph").value<QPixmap>();
    if (!full.isNull()) glyphSize = std::min(glyphSize, full.height());
  }
  for (TBitBtnNew* b : buttons) {
    b->setGeometry(7, l.tops.value(b->objectName(), b->y()), l.buttonWidth, l.s);
    QFont f = b->font();
    f.setPointSize(std::max(1, l.fontSize));
    b->setFont(f);
    const QPixmap full = b->property("fullGlyph").value<QPixmap>();
    if (!full.isNull() && b->Glyph().height() != std::min(full.height(), glyphSize))
      b->SetGlyph(full.height() > glyphSize ? full.scaledToHeight(glyphSize, Qt::SmoothTransformation) : full);
  }
  for (const QString& name : l.hidden) EffectButtonsPanel->findChild<QWidget*>(name)->hide();
  GotoArchiveBitBtnNew->setGeometry(7, l.tops.value(QStringLiteral("GotoArchiveBitBtnNew")), l.buttonWidth, l.s);

  // The column's panel holds every button; where it is longer than its place, that place scrolls.
  const int columnWidth = l.buttonWidth + 14;
  const int columnHeight = std::max(panelHeight, l.bottom + (GotoArchiveBitBtnNew->isHidden() ? 0 : l.s + l.g));
  EffectButtonsPanel->resize(columnWidth, columnHeight);
  JvGradient1->setGeometry(EffectButtonsPanel->rect());
  JvGradient1->lower();
  if (scroll) {
    const bool scrolls = columnHeight > panelHeight;
    const int width = columnWidth + 2 + (scrolls ? scroll->verticalScrollBar()->sizeHint().width() : 0);
    if (EffectsPanel->width() != width) EffectsPanel->setFixedWidth(width);
    FitRedeyePanel(*this);
  }

  // The support button sits at the right end of the header picture; the abort panel in the view's middle.
  const int supportWidth = InterfaceScaled(155) + 30;
  const QRect header = Image1->geometry();
  CDROMBitBtn->setGeometry(header.right() + 1 - supportWidth - 12,
                           header.top() + (header.height() - CDROMBitBtn->height()) / 2, supportWidth,
                           CDROMBitBtn->height());
  AbortPanel->move((ViewPanel->width() - AbortPanel->width()) / 2, (ViewPanel->height() - AbortPanel->height()) / 2);
  OrderColumnTabStops();
}
