/*
 * Draws synthetic landscape photographs with QPainter and saves them as working copies through the
 * image codec. It also provides a temporary work folder for print tests. PrintWorkFolder's
 * constructor allows deletions below the temporary directory and installs a message-dialog
 * responder that answers OK and records every message text. The destructor removes both again.
 * Deliver runs a TReportDelivery that writes a report as a PDF into that folder, with the
 * PDF-handler check and the file opener replaced by stubs that report success.
 */
#include "PrintTestSupport.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/imaging/ImageCodecs.h"
#include "platform/os/DeletionGuard.h"
#include "platform/ui/MessageDialogs.h"
#include "printing/ReportDelivery.h"

#include <QDir>

QImage DrawTestPhoto(int width, int height, int variant) {
  // The gradient fill below covers every pixel, so the uninitialised RGB32 buffer never shows
  // through.
  QImage img(width, height, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = width, h = height;
  static const QColor skies[][2] = {{{40, 110, 210}, {190, 225, 250}},
                                    {{240, 120, 60}, {250, 215, 150}},
                                    {{20, 30, 90}, {120, 90, 160}},
                                    {{90, 160, 220}, {230, 240, 250}}};
  // Four skies, chosen by variant modulo 4. Variants 4 and 8 repeat variant 0's sky, but the sun
  // position and hill colour below follow variant modulo 3, so they still differ.
  const auto& sky = skies[variant % 4];
  QLinearGradient g(0, 0, 0, h * 0.6);
  g.setColorAt(0, sky[0]);
  g.setColorAt(1, sky[1]);
  p.fillRect(QRectF(0, 0, w, h), g);
  const double s = std::min(w, h);
  p.setPen(Qt::NoPen);
  // Variant modulo 4 equal to 2 draws a pale disc instead of the yellow one.
  p.setBrush(variant % 4 == 2 ? QColor(240, 240, 220) : QColor(255, 215, 70));
  // The disc moves right with variant modulo 3: for example, variant 1 puts it at 0.40 of the
  // width. Its radius comes from the shorter side, so it stays round on any aspect ratio.
  p.drawEllipse(QPointF(w * (0.25 + 0.15 * (variant % 3)), h * 0.22), s * 0.08, s * 0.08);
  for (int layer = 0; layer < 2; ++layer) {
    QPainterPath hills;
    hills.moveTo(0, h);
    // Each layer is a sine profile sampled at 65 points across the width and closed along the
    // bottom edge. The second layer lies lower and is drawn over the first.
    for (int x = 0; x <= 64; ++x) {
      const double t = x / 64.0;
      const double y = h * (0.55 + 0.1 * layer) -
                       h * 0.08 * std::sin(t * 6.283 * (1.3 + layer) + variant + layer);
      hills.lineTo(t * w, y);
    }
    hills.lineTo(w, h);
    hills.closeSubpath();
    p.setBrush(layer == 0 ? QColor(70, 130, 80) : QColor(40, 100 + 10 * (variant % 3), 50));
    p.drawPath(hills);
  }
  QLinearGradient lake(0, h * 0.78, 0, h);
  lake.setColorAt(0, QColor(60, 120, 190));
  lake.setColorAt(1, QColor(20, 60, 120));
  p.setBrush(lake);
  p.drawEllipse(QPointF(w * 0.62, h * 0.9), w * 0.3, h * 0.08);
  p.setBrush(QColor(90, 60, 30));
  p.drawRect(QRectF(w * 0.15, h * 0.55, s * 0.03, h * 0.25));
  p.setBrush(QColor(30, 110, 40));
  p.drawEllipse(QPointF(w * 0.15 + s * 0.015, h * 0.52), s * 0.09, s * 0.12);
  // Ends painting before the image is returned by value.
  p.end();
  return img;
}

bool WriteWorkingCopy(const QString& path, int width, int height, int variant) {
  // True only when SaveImageFile returns 1.
  return SaveImageFile(DrawTestPhoto(width, height, variant), path, 23, 24, 4) == 1;
}

// dir is declared before path, so the temporary directory exists when path is built from it.
PrintWorkFolder::PrintWorkFolder() : path(dir.path() + QStringLiteral("/")) {
  AllowDeletionsBelow(dir.path());
  // The lambda captures this, so the destructor must clear the responder before messages goes
  // away.
  SetMessageDialogResponder([this](const MessageDialogRequest& r) {
    messages << r.message;
    return int(mrOk);
  });
}

PrintWorkFolder::~PrintWorkFolder() {
  SetMessageDialogResponder(nullptr);
  ForgetDeletionRoots();
}

QStringList PrintWorkFolder::Files(const QString& mask) const {
  return QDir(dir.path()).entryList({mask}, QDir::Files, QDir::Name);
}

QString PrintWorkFolder::Deliver(TQuickRep& report) {
  TReportDelivery d;
  d.PdfHandlerKnown = [] { return true; };
  d.OpenFile = [](const QString&) { return true; };
  d.Begin(kOutputPdf, path);
  // An empty string tells the caller that the delivery failed.
  return d.Deliver(report) ? d.PdfFileName : QString();
}
