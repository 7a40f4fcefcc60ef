/*
 * Carries the editor's design values into the print dialogs and applies them. EditorDesign copies
 * the scale, font, gradient and title from the editor form. ScaleFormBy and ApplyBigFont adjust a
 * dialog built in fixed pixels. TPrintGradient paints the vertical gradient row by row.
 * TintOnGradient gives a control the row colour behind its top edge, using the same ColorAt, so
 * the control blends into the gradient.
 */
#include "printing/PrintDialogFrame.h"

#include <QPainter>
#include <QUrl>

#include "app/Branding.h"
#include "editor/fBildModul.h"
#include "platform/os/HDV_Colors.h"
#include "platform/os/HDV_Execute.h"

TDialogDesign EditorDesign() {
  TBildModulForm* editor = BildModulForm();
  TDialogDesign d;
  d.ScalePercent = editor->ScalePercent;
  d.BigFont = editor->BigFont;
  d.GradientDesign = editor->GradientDesign;
  d.StartColor = editor->DesignStartColor;
  d.EndColor = editor->DesignEndColor;
  d.ProductTitle = editor->ProductTitle;
  d.EditorCaption = editor->windowTitle();
  return d;
}

void ScaleFormBy(QWidget* form, int percent) {
  // At 100 percent nothing changes, and zero or negative percentages would collapse every widget,
  // so both cases return at once.
  if (percent == 100 || percent <= 0) return;
  // Integer division truncates, so at 125 percent a value of 10 becomes 12 and 15 becomes 18.
  auto scale = [percent](int v) { return v * percent / 100; };
  const QList<QWidget*> children = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* w : children) {
    const QRect g = w->geometry();
    w->setGeometry(scale(g.x()), scale(g.y()), scale(g.width()), scale(g.height()));
    // The recursion scales grandchildren inside their own parent's coordinates, which have already
    // been scaled by the loop above.
    ScaleFormBy(w, percent);
  }
  QFont f = form->font();
  // Pixel-sized fonts stay at least 1 pixel high; point-sized fonts scale in floating point, so
  // small sizes are not truncated.
  if (f.pixelSize() > 0) f.setPixelSize(std::max(1, scale(f.pixelSize())));
  else if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * percent / 100.0);
  form->setFont(f);
  // Only a top-level window is resized here; the sizes of child widgets were already set by their
  // parent's loop.
  if (form->isWindow()) form->resize(scale(form->width()), scale(form->height()));
}

void ApplyBigFont(QWidget* form) {
  QFont f = form->font();
  f.setPointSize(10);
  f.setBold(true);
  form->setFont(f);
}

TPrintGradient::TPrintGradient(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("JvGradient1"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

TColor TPrintGradient::ColorAt(int row) const {
  return GradientColorAt(StartColor, EndColor, row, height());
}

void TPrintGradient::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Each row gets its own one-pixel line, coloured by GradientColorAt across the widget's full
  // height.
  for (int y = 0; y < height(); ++y) {
    p.setPen(ToQColor(ColorAt(y)));
    p.drawLine(0, y, width() - 1, y);
  }
}

void TintOnGradient(QWidget* control, const TPrintGradient& gradient) {
  // This is the control's top row in gradient coordinates: the control is mapped into the
  // gradient's parent, then the gradient's own y is subtracted.
  const int top = control->mapTo(gradient.parentWidget(), QPoint(0, 0)).y() - gradient.y();
  QPalette pal = control->palette();
  const QColor c = ToQColor(gradient.ColorAt(top));
  pal.setColor(QPalette::Window, c);
  pal.setColor(QPalette::Button, c);
  control->setPalette(pal);
  // Without auto-fill the Window colour in the palette would not be painted behind the control.
  control->setAutoFillBackground(true);
}

bool OpenPrintHelp() {
  // The parts are joined with no separator, so ProgramDir and the help folder name must each end
  // in one.
  QUrl url = QUrl::fromLocalFile(BildModulForm()->ProgramDir + Branding().HelpFolderName +
                                 QStringLiteral("help.html"));
  url.setFragment(QStringLiteral("print"));
  return ShellOpen(url.toString());
}
