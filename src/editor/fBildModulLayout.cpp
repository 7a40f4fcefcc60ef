// The classic command column: group headers and buttons one under the other, sized so that the
// whole column fits the panel's height. Where the design's gaps and fonts would make it longer
// (large interface scales, small screens), the banner and the header bar's tool bars give way
// first (above 100 %); then the gaps become the plain ones and the captions and headers take a
// smaller font together, above 100 % never smaller than at 100 %; only a column that does not fit
// even so scrolls.
// Also the header bar's two tool bars, side by side where they fit, else one above the other, their
// glyphs smaller where the window is narrower than the bars.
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
#include "platform/ui/Ribbon.h"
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
// (large scales), or where the column needs the room (`captions` false), its buttons show their
// glyphs only, the captions as hints and names.
void ArrangeHeaderBar(QWidget* bar, QToolBar* commands, QToolBar* symbols, bool captions) {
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
  // Captions where they are wanted and fit the bar's width.
  show(captions ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
  if (commands->sizeHint().width() > bar->width() - m.left() - m.right()) show(Qt::ToolButtonIconOnly);
  // Side by side with whatever else the bar holds (the photo-management button).
  int need = m.left() + m.right();
  int shown = 0;
  for (int i = 0; i < row->count(); ++i) {
    QLayoutItem* item = row->itemAt(i);
    if (!item->widget() || item->widget()->isHidden()) continue;
    need += item->sizeHint().width();  // no less than its minimum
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

// Whether every shown bar of the header bar fits its row whole, no button behind its chevron.
bool BarsFitTheirRows(QWidget* bar, QToolBar* commands, QToolBar* symbols) {
  const QMargins m = bar->layout()->contentsMargins();
  for (QToolBar* t : {commands, symbols})
    if (!t->isHidden() && t->sizeHint().width() > bar->width() - m.left() - m.right()) return false;
  return true;
}

// The banner's height at `percent` of its picture (as the header's showing leaves it at the
// interface's scale).
int BannerHeightAt(const TBildModulForm& f, int percent) {
  const QPixmap design = f.Image1->property("designPicture").value<QPixmap>();
  return design.isNull() ? 64 * percent / 100 : std::max(1, ScaledBy(design.height(), percent));
}

void ShowBannerAt(TBildModulForm& f, int percent) {
  const QVariant shown = f.LogoPanel->property("shownPercent");
  if (shown.isValid() ? shown.toInt() == percent : percent == AppContext().ScalePercent) return;
  f.LogoPanel->setProperty("shownPercent", percent);
  const int height = BannerHeightAt(f, percent);
  const QPixmap design = f.Image1->property("designPicture").value<QPixmap>();
  if (!design.isNull()) {
    const QPixmap picture =
        design.height() == height ? design : design.scaledToHeight(height, Qt::SmoothTransformation);
    f.Image1->setGeometry(0, 0, picture.width(), picture.height());
    f.Image1->SetPicture(picture);
  } else {
    f.Image1->setGeometry(f.Image1->x(), f.Image1->y(), f.Image1->width(), height);
  }
  f.LogoPanel->setFixedHeight(height);
}

// The bar's glyphs `size` pixels large. Its buttons are its own, not made by the bar for actions:
// each measures itself anew only when told their size.
void SetGlyphSize(QToolBar* bar, int size) {
  const QSize glyphs(size, size);
  if (bar->iconSize() != glyphs) bar->setIconSize(glyphs);
  for (QToolButton* b : bar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
    if (b->objectName() != QLatin1String("qt_toolbar_ext_button") && b->iconSize() != glyphs) b->setIconSize(glyphs);
}

// The tool bars' glyphs (and the command bar's captions) at `percent` of their size at 100 %.
void SizeToolBarsAt(TBildModulForm& f, int percent) {
  SetGlyphSize(f.BefehlToolBar, ScaledBy(24, percent));
  SetGlyphSize(f.SymbolToolBar, ScaledBy(20, percent));
  const QVariant design = f.BefehlToolBar->property("designPointSize");
  if (!design.isValid()) return;
  QFont font = f.BefehlToolBar->font();
  font.setPointSize(std::max(1, int(std::nearbyint(design.toDouble() * percent / 100.0))));
  if (font != f.BefehlToolBar->font()) f.BefehlToolBar->setFont(font);
}

}  // namespace

void TBildModulForm::LayoutEffectButtons() {
  if (!EffectButtonsPanel) return;
  auto* scroll = qobject_cast<QScrollArea*>(EffectButtonsPanel->parentWidget()
                                                ? EffectButtonsPanel->parentWidget()->parentWidget()
                                                : nullptr);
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

  // The banner and the tool bars give way to the column above 100 %: at the interface's scale, or
  // at the tens of percent below it down to 100 %, the command bar's captions given up before the
  // size, the first at which the column keeps its design's font; else the smallest of these where
  // the column fits with its font at 100 %, and where it does not, the banner down to half its
  // size at 100 %. The bars are never larger than fits the window's width.
  QList<int> sizes = {percent};
  for (int p = (percent - 1) / 10 * 10; p >= 100; p -= 10) sizes << p;
  const bool headerBar = LogoPanel && ControllBar1 && BefehlToolBar && SymbolToolBar && WorkPanel;
  const bool banner = headerBar && !LogoPanel->isHidden();
  const bool bars = headerBar && !ControllBar1->isHidden();
  // The room of the work area, the banner and the bars together: the window's middle but for the
  // ribbon (the banner's height changes at once, the work area's only with the window's layout).
  QWidget* middle = WorkPanel ? WorkPanel->parentWidget() : nullptr;
  const int room = (banner || bars) && middle
                       ? middle->height() - (dxRibbon1 && !dxRibbon1->isHidden() ? dxRibbon1->height() : 0)
                       : (scroll ? scroll->height() : EffectButtonsPanel->height());
  struct HeaderSize {
    int banner, bars;
    bool captions;
    int font;  // the column's font with which this size is taken
  };
  const auto arrange = [&](const HeaderSize& h) {
    if (!bars) return;
    SizeToolBarsAt(*this, h.bars);
    ArrangeHeaderBar(ControllBar1, BefehlToolBar, SymbolToolBar, h.captions);
  };
  int barsPercent = sizes.last();
  if (bars) {
    for (int p : sizes) {
      arrange({p, p, true, 0});
      if (BarsFitTheirRows(ControllBar1, BefehlToolBar, SymbolToolBar)) {
        barsPercent = p;
        break;
      }
    }
  }
  const int designFont = ScaledBy(german ? 8 : 7, percent);
  const int fontAtHundred = ScaledBy(german ? 8 : 7, 100);
  QList<HeaderSize> steps;
  for (int p : sizes) {
    steps.append({p, std::min(p, barsPercent), true, designFont});
    if (percent > 100) steps.append({p, std::min(p, barsPercent), false, designFont});
  }
  if (percent > 100) {
    steps.append({100, 100, false, fontAtHundred});
    if (banner)
      for (int p = 90; p >= 50; p -= 10) steps.append({p, 100, false, fontAtHundred});
  }
  const auto panelHeightAt = [&](const HeaderSize& h) {
    arrange(h);
    return room - (banner ? BannerHeightAt(*this, h.banner) : 0) - (bars ? ControllBar1->sizeHint().height() : 0);
  };
  HeaderSize chosen = steps.first();
  // A column the user has hidden takes no room from them.
  if ((banner || bars) && !(Buttonsausblenden1 && Buttonsausblenden1->isChecked())) {
    for (const HeaderSize& h : steps) {
      chosen = h;
      const int height = panelHeightAt(h);
      const EffectColumnLayout fit =
          FitEffectColumnLayout(PrimaryScreenHeight(), height, RotationPanel->y(), percent, german, needsAt);
      if (fit.fontSize >= h.font && fit.bottom <= height) break;
    }
  }
  const int panelHeight = panelHeightAt(chosen);
  if (banner) ShowBannerAt(*this, chosen.banner);
  // The work area takes its place now: the column below is laid out for it.
  if (middle && middle->layout()) middle->layout()->activate();

  // Above 100 %, no caption of the classic column is smaller than at 100 %; beside the ribbon,
  // which keeps its size, they may be.
  const EffectColumnLayout l =
      FitEffectColumnLayout(PrimaryScreenHeight(), panelHeight, RotationPanel->y(), percent, german, needsAt,
                            RibbonMode || percent <= 100 ? kSmallestColumnFont : 0);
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
