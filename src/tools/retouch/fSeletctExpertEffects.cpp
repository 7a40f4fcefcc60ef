/*
 * Shows the wizard's tool chooser as a grid of cards, each with a title box, a grey four-line
 * description and a painted picture, and starts the tool stored for the card the user picks. Tools
 * arrive through SetCardTool, and a card stays disabled until its tool has a Show function. A
 * click on any part of a card, a tick of its title box, or a left press on the form outside every
 * card ends in RunCard. RunCard hides the form, may ask the tool's warning first, runs the tool
 * and closes the form with result 2. Texts, title sizes, tooltips and the headline position are
 * set again on every show.
 */
#include "tools/retouch/fSeletctExpertEffects.h"

#include "app/AppContext.h"
#include "app/DesignSettings.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QtMath>
#include <cmath>

TSeletctExpertEffectsForm* SeletctExpertEffectsForm() { return LongLivedForm<TSeletctExpertEffectsForm>(); }

namespace {

// Card size used by the constructor's four-column grid with 10 px between columns and 12 px
// between rows; card 6 (i = 5) sits at left 12 + 1 * 235 = 247 and top 82 + 1 * 230 = 312, so the
// lower row ends at 530, above Bevel2 at 544.
constexpr int kCardWidth = 225, kCardHeight = 218;
// Object names of the title boxes, indexed by card number minus one; the constructor reads one
// entry for every card below kCards.
constexpr const char* kCheckBoxes[] = {"EffectsCheckBox",       "ProfiCopyPasteCheckBox", "CloneStampCheckBox",
                                       "EffectBrushCheckBox",   "FocusRadialCheckBox",    "RadialStretchCheckBox",
                                       "GeraderichtenCheckBox", "HistogrammCheckBox"};

// The 48 x 48 headline icon: a blue gradient rounded square with a white ring and short white
// strokes above and below it, on a transparent ground.
QImage ProgramIcon() {
  QImage icon(48, 48, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 48, 48);
  g.setColorAt(0, QColor(70, 130, 200));
  g.setColorAt(1, QColor(30, 60, 120));
  p.setBrush(g);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(2, 2, 44, 44), 8, 8);
  p.setPen(QPen(Qt::white, 3));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(11, 11, 26, 26));
  p.drawLine(QPointF(24, 4), QPointF(24, 16));
  p.drawLine(QPointF(24, 32), QPointF(24, 44));
  return icon;
}

// A small landscape every card picture starts from: sky, hills, sun and a house.
void PaintScene(QPainter& p, const QRectF& r, bool grey = false) {
  // With grey set, the same sky, sun, hills and house are painted in greys; card 1 uses this for
  // the area outside its selection.
  QLinearGradient sky(r.topLeft(), r.bottomLeft());
  sky.setColorAt(0, grey ? QColor(170, 170, 170) : QColor(120, 175, 235));
  sky.setColorAt(1, grey ? QColor(225, 225, 225) : QColor(215, 235, 250));
  p.fillRect(r, sky);
  p.setPen(Qt::NoPen);
  p.setBrush(grey ? QColor(200, 200, 200) : QColor(255, 205, 60));
  p.drawEllipse(QPointF(r.left() + r.width() * 0.8, r.top() + r.height() * 0.25), 12, 12);
  QPainterPath hills;
  hills.moveTo(r.left(), r.bottom());
  hills.lineTo(r.left(), r.top() + r.height() * 0.7);
  hills.cubicTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.45, r.left() + r.width() * 0.6,
                r.top() + r.height() * 0.85, r.right(), r.top() + r.height() * 0.6);
  hills.lineTo(r.right(), r.bottom());
  p.setBrush(grey ? QColor(120, 120, 120) : QColor(80, 150, 70));
  p.drawPath(hills);
  p.setBrush(grey ? QColor(235, 235, 235) : QColor(245, 235, 215));
  // The house and its roof have fixed pixel sizes, and the roof overhangs the 34 px wall by 4 px
  // on each side; only their corner moves with r.
  p.drawRect(QRectF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.5, 34, 26));
  p.setBrush(grey ? QColor(90, 90, 90) : QColor(190, 60, 50));
  p.drawPolygon(QPolygonF{QPointF(r.left() + r.width() * 0.3 - 4, r.top() + r.height() * 0.5),
                          QPointF(r.left() + r.width() * 0.3 + 17, r.top() + r.height() * 0.32),
                          QPointF(r.left() + r.width() * 0.3 + 38, r.top() + r.height() * 0.5)});
}

}  // namespace

// Returns the 210 x 124 picture for a card numbered from 1, the same size as the card's image
// label; each branch first covers the whole area, and any number above 7 gets the histogram.
QImage TSeletctExpertEffectsForm::CardPicture(int card) {
  QImage img(210, 124, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, 210, 124);
  QPen dashes(Qt::white, 2, Qt::DashLine);
  switch (card) {
    case 1: {  // colour kept inside a selection, grey outside
      PaintScene(p, r, true);
      // The whole scene is painted grey first, then repainted in colour clipped to the ellipse;
      // restore lifts the clip so the dashed outline is drawn in full.
      QPainterPath inside;
      inside.addEllipse(QRectF(40, 30, 110, 80));
      p.save();
      p.setClipPath(inside);
      PaintScene(p, r);
      p.restore();
      p.setPen(dashes);
      p.setBrush(Qt::NoBrush);
      p.drawPath(inside);
      break;
    }
    case 2: {  // an object cut out and placed again
      PaintScene(p, r);
      p.setPen(dashes);
      p.setBrush(QColor(255, 255, 255, 90));
      p.drawRect(QRectF(58, 56, 44, 40));
      p.setPen(QPen(QColor(40, 40, 40), 2));
      p.drawLine(QPointF(110, 76), QPointF(150, 76));
      p.drawLine(QPointF(142, 70), QPointF(150, 76));
      p.drawLine(QPointF(142, 82), QPointF(150, 76));
      break;
    }
    case 3: {  // clone stamp: source and target circles
      PaintScene(p, r);
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(Qt::white, 2));
      p.drawEllipse(QPointF(70, 70), 16, 16);
      p.setPen(QPen(QColor(230, 40, 40), 2));
      p.drawEllipse(QPointF(150, 70), 16, 16);
      p.drawLine(QPointF(88, 70), QPointF(132, 70));
      break;
    }
    case 4: {  // a brush stroke lightening the picture
      PaintScene(p, r);
      QPainterPath stroke;
      stroke.moveTo(20, 100);
      stroke.cubicTo(70, 40, 120, 110, 190, 40);
      p.setPen(QPen(QColor(255, 255, 255, 150), 16, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      p.drawPath(stroke);
      break;
    }
    case 5: {  // a radial blur around a sharp centre
      PaintScene(p, r);
      // Darkening that stays clear out to 35 % of the 110 px radius (about 38 px) and reaches
      // alpha 170 at the radius.
      QRadialGradient v(QPointF(105, 62), 110);
      v.setColorAt(0.35, QColor(0, 0, 0, 0));
      v.setColorAt(1, QColor(0, 0, 0, 170));
      p.fillRect(r, v);
      p.setPen(QPen(QColor(255, 255, 255, 80), 1));
      // 24 rays at 15 degree steps (pi / 12), each running from 40 to 120 px from the centre; the
      // parts beyond the picture are clipped away.
      for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12;
        p.drawLine(QPointF(105 + 40 * std::cos(a), 62 + 40 * std::sin(a)),
                   QPointF(105 + 120 * std::cos(a), 62 + 120 * std::sin(a)));
      }
      break;
    }
    case 6: {  // a fisheye grid
      p.fillRect(r, QColor(235, 240, 248));
      p.setPen(QPen(QColor(60, 90, 150), 1.5));
      // Nine horizontal and nine vertical lines, each drawn through 41 points; bulge pulls points
      // toward the centre most in the middle, so for s = 0.5 at t = 0 it is 1 - 0.35 * 0.75 =
      // 0.7375 and the line sits 20.3 px from the centre instead of 27.5, while at t = ±1 and on
      // the middle line it is 1.
      for (int i = -4; i <= 4; ++i) {
        QPainterPath h, v;
        for (int k = -20; k <= 20; ++k) {
          const double t = k / 20.0, s = i / 4.0;
          const double bulge = 1 - 0.35 * (1 - t * t) * (1 - s * s);
          const QPointF ph(105 + 95 * t, 62 + 55 * s * bulge), pv(105 + 95 * s * bulge, 62 + 55 * t);
          // The first point of each line starts both paths; the comma operator handles the
          // horizontal and the vertical path in one statement.
          if (k == -20) h.moveTo(ph), v.moveTo(pv);
          else h.lineTo(ph), v.lineTo(pv);
        }
        p.drawPath(h);
        p.drawPath(v);
      }
      break;
    }
    case 7: {  // a tilted page set straight
      p.fillRect(r, QColor(90, 80, 70));
      p.save();
      p.translate(105, 62);
      // The page is drawn turned 8 degrees around the picture centre; after restore the dashed
      // level line is drawn unturned across that same centre.
      p.rotate(-8);
      p.setBrush(Qt::white);
      p.setPen(Qt::NoPen);
      p.drawRect(QRectF(-60, -46, 120, 92));
      p.setPen(QPen(QColor(120, 120, 120), 2));
      for (int y = -34; y <= 34; y += 10) p.drawLine(QPointF(-48, y), QPointF(48, y));
      p.restore();
      p.setPen(QPen(QColor(255, 210, 0), 2, Qt::DashLine));
      p.drawLine(QPointF(10, 62), QPointF(200, 62));
      break;
    }
    default: {  // a histogram
      p.fillRect(r, QColor(245, 245, 245));
      // Three translucent bell curves on a baseline at y 119, each 95 px high with a width of 38,
      // their peaks at x 65, 105 and 145 (the curve x plus the 5 px margin).
      const QColor colours[] = {QColor(200, 50, 50, 140), QColor(50, 160, 60, 140), QColor(50, 80, 200, 140)};
      for (int c = 0; c < 3; ++c) {
        QPainterPath curve;
        curve.moveTo(5, 119);
        for (int x = 0; x <= 200; x += 4) {
          const double t = (x - 60.0 - c * 40) / 38.0;
          curve.lineTo(5 + x, 119 - 95 * std::exp(-t * t));
        }
        curve.lineTo(205, 119);
        p.setPen(Qt::NoPen);
        p.setBrush(colours[c]);
        p.drawPath(curve);
      }
      break;
    }
  }
  return img;
}

// Builds the fixed 955 x 600 layout on a gradient panel, then one card per entry up to kCards, and
// finally disables the cards that have no tool yet.
TSeletctExpertEffectsForm::TSeletctExpertEffectsForm() : TFrameDialog(QStringLiteral("fSeletctExpertEffects")) {
  setWindowFlag(Qt::Tool);
  resize(955, 600);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 955, 600);
  Image1 = NewComponent<QLabel>(JvGradient1, "Image1", 16, 12, 48, 48);
  Image1->setPixmap(QPixmap::fromImage(ProgramIcon()));
  HeadlineLabel = NewComponent<QLabel>(JvGradient1, "HeadlineLabel", 80, 26, 400, 19);
  SetBold(HeadlineLabel);
  Bevel1 = NewComponent<QFrame>(JvGradient1, "Bevel1", 12, 70, 931, 2);
  Bevel2 = NewComponent<QFrame>(JvGradient1, "Bevel2", 12, 544, 931, 2);
  for (QFrame* b : {Bevel1, Bevel2}) {
    b->setFrameShape(QFrame::HLine);
    b->setFrameShadow(QFrame::Sunken);
  }
  for (int i = 0; i < kCards; ++i) {
    // Example: i = 4 is the first card of the second row, left 12 and top 82 + 230 = 312.
    const int left = 12 + (i % 4) * (kCardWidth + 10), top = 82 + (i / 4) * (kCardHeight + 12);
    const QByteArray panelName = "BKGColor" + QByteArray::number(i + 1) + "Panel";
    QFrame* panel = NewComponent<QFrame>(JvGradient1, panelName.constData(), left, top, kCardWidth, kCardHeight);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    panel->setCursor(Qt::PointingHandCursor);
    QCheckBox* check = NewComponent<QCheckBox>(panel, kCheckBoxes[i], 6, 6, 214, 20);
    QFont titleFont = check->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 0.85);
    titleFont.setBold(true);
    check->setFont(titleFont);
    const QByteArray memoName = "Memo" + QByteArray::number(i + 1);
    QPlainTextEdit* memo = NewComponent<QPlainTextEdit>(panel, memoName.constData(), 8, 28, 210, 58);
    memo->setReadOnly(true);
    QFont memoFont = memo->font();
    memoFont.setPointSizeF(memoFont.pointSizeF() * 0.85);
    memo->setFont(memoFont);
    memo->document()->setDocumentMargin(1);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette mp = memo->palette();
    mp.setColor(QPalette::Text, QColor(128, 128, 128));
    mp.setColor(QPalette::Base, Qt::white);
    memo->setPalette(mp);
    const QByteArray imageName = "Image" + QByteArray::number(i + 2);
    QLabel* image = NewComponent<QLabel>(panel, imageName.constData(), 7, 88, 210, 124);
    image->setScaledContents(true);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(QPixmap::fromImage(CardPicture(i + 1)));
    // The memo's viewport gets the filter as well, because mouse events inside the text area reach
    // the viewport rather than the memo.
    for (QWidget* part : {static_cast<QWidget*>(panel), static_cast<QWidget*>(memo), memo->viewport(),
                          static_cast<QWidget*>(image)}) {
      part->setCursor(Qt::PointingHandCursor);
      part->installEventFilter(this);
    }
    connect(check, &QCheckBox::clicked, this, [this, i, check] {
      // The tick is cleared at once, so the title box acts as a button and never stays checked.
      check->setChecked(false);
      RunCard(i + 1);
    });
    CardPanels[size_t(i)] = panel;
    CardCheckBoxes[size_t(i)] = check;
    CardMemos[size_t(i)] = memo;
    CardImages[size_t(i)] = image;
  }
  AbortBitBtn = NewComponent<TBitBtnNew>(JvGradient1, "AbortBitBtn", 835, 558, 108, 30);
  // Abort ends the form with 2, the same result RunCard gives after a tool.
  connect(AbortBitBtn, &QAbstractButton::clicked, this, [this] { done(2); });
  CDROMBitBtn->setParent(JvGradient1);
  CDROMBitBtn->setGeometry(12, 558, 150, 30);
  FinishCreation();
  UpdateCards();
}

// Card numbers outside 1 to kCards are ignored; the new tool replaces the old one, and the enabled
// states are refreshed.
void TSeletctExpertEffectsForm::SetCardTool(int card, TExpertCardTool tool) {
  if (card < 1 || card > kCards) return;
  tools_[size_t(card - 1)] = std::move(tool);
  UpdateCards();
}

// Out-of-range cards get a shared empty tool, so a reference can still be returned and CardEnabled
// reports false for them.
const TExpertCardTool& TSeletctExpertEffectsForm::CardTool(int card) const {
  static const TExpertCardTool none;
  if (card < 1 || card > kCards) return none;
  return tools_[size_t(card - 1)];
}

bool TSeletctExpertEffectsForm::CardEnabled(int card) const { return bool(CardTool(card).Show); }

void TSeletctExpertEffectsForm::UpdateCards() {
  for (int i = 0; i < kCards; ++i) CardPanels[size_t(i)]->setEnabled(CardEnabled(i + 1));
}

// Disabled cards do nothing; otherwise the form is hidden before the warning and the tool appear.
// A warning answer other than 1 closes the form without running the tool. Cards 1 and 2 set
// ResultAsNewPicture to true and every other card sets it to false. Whether the tool runs or not,
// the form then closes with 2.
void TSeletctExpertEffectsForm::RunCard(int card) {
  if (!CardEnabled(card)) return;
  // The tool may be replaced while it runs; the copy keeps this run's functions alive.
  const TExpertCardTool tool = CardTool(card);
  hide();
  if (tool.Warning && tool.Warning() != 1) {
    done(2);
    return;
  }
  ResultAsNewPicture = card == 1 || card == 2;
  tool.Show(*this);
  done(2);
}

// Card 3 is the one started by a click on the form outside all cards.
void TSeletctExpertEffectsForm::BackgroundClick() { RunCard(3); }

void TSeletctExpertEffectsForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  // The application title wins; the product title is used only when it is empty.
  setWindowTitle(AppContext().ApplicationTitle.isEmpty() ? CurrentDialogFrameValues().ProductTitle
                                                         : AppContext().ApplicationTitle);
  JvGradient1->SetColors(ExpertGradientStartColor(), ExpertGradientEndColor());
  for (int i = 0; i < kCards; ++i) {
    QStringList lines;
    // Each description takes four lines from the language table, keys Memo1.Item0 to Memo1.Item3
    // for card 1.
    for (int k = 0; k < 4; ++k)
      lines << LanguageDispatcher::Instance().Text(TextTableName(), QStringLiteral("Memo%1.Item%2").arg(i + 1).arg(k));
    CardMemos[size_t(i)]->setPlainText(lines.join(QLatin1Char('\n')));
    // The card's description, told apart from its title (the box the user ticks).
    CardMemos[size_t(i)]->setAccessibleName(MessageText(CardCheckBoxes[size_t(i)]->text()) + QStringLiteral(": ") + Ids(2));
  }
  // A long title gets a smaller type until it fits its card.
  for (QCheckBox* check : CardCheckBoxes) {
    QFont f = check->font();
    // A title shrinks by 0.5 pt per step while it is wider than the box less 22 px, and stops once
    // it fits or is at 6 pt or less. The width is measured with "&&" counted as one "&", as Qt
    // shows it.
    const int room = check->width() - 22;
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(QString(check->text()).replace(QLatin1String("&&"), QLatin1String("&"))) > room)
      f.setPointSizeF(f.pointSizeF() - 0.5);
    check->setFont(f);
  }
  // Tooltips repeating the title are set only with the big font; otherwise every part's tooltip is
  // cleared.
  const bool big = CurrentDialogFrameValues().BigFont;
  for (int i = 0; i < kCards; ++i) {
    const QString hint = big ? MessageText(CardCheckBoxes[size_t(i)]->text()) : QString();
    for (QWidget* part : {static_cast<QWidget*>(CardCheckBoxes[size_t(i)]), static_cast<QWidget*>(CardMemos[size_t(i)]),
                          static_cast<QWidget*>(CardImages[size_t(i)]), static_cast<QWidget*>(CardPanels[size_t(i)])})
      part->setToolTip(hint);
  }
  // The headline beside the icon, centred on it.
  HeadlineLabel->move(Image1->x() + Image1->width() + Image1->width() / 3,
                      Image1->y() + Image1->height() / 2 - HeadlineLabel->height() / 2);
  UpdateCards();
}

// A left press whose point, mapped into the cards' parent, lies in no card rectangle starts card
// 3; presses inside a card are left to the filter, which acts on the release.
void TSeletctExpertEffectsForm::mousePressEvent(QMouseEvent* e) {
  TFrameDialog::mousePressEvent(e);
  if (e->button() != Qt::LeftButton) return;
  for (const QFrame* panel : CardPanels)
    if (panel->geometry().contains(panel->parentWidget()->mapFrom(this, e->position().toPoint()))) return;
  BackgroundClick();
}

// A left release on a watched part of a card starts that card and consumes the event; all other
// events go on to the base filter.
bool TSeletctExpertEffectsForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    for (int i = 0; i < kCards; ++i) {
      QWidget* parts[] = {CardPanels[size_t(i)], CardMemos[size_t(i)], CardMemos[size_t(i)]->viewport(),
                          CardImages[size_t(i)]};
      for (QWidget* part : parts)
        if (watched == part) {
          RunCard(i + 1);
          return true;
        }
    }
  }
  return TFrameDialog::eventFilter(watched, e);
}
