#include "tools/compose/MaskThumbGrid.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "platform/imaging/ImageCodecs.h"

QStringList CollectMaskThumbs(const QString& masksFolder) {
  QDir dir(masksFolder);
  QStringList names = dir.entryList({QStringLiteral("*.jpg")}, QDir::Files);
  names.erase(std::remove_if(names.begin(), names.end(),
                             [](const QString& n) { return !n.contains(QLatin1String("-thumb.jpg"), Qt::CaseInsensitive); }),
              names.end());
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  QStringList paths;
  for (const QString& n : names) paths << dir.filePath(n);
  return paths;
}

QString MaskFileOfThumb(const QString& thumbFile) {
  QString mask = thumbFile;
  const int at = mask.lastIndexOf(QLatin1String("-thumb.jpg"), -1, Qt::CaseInsensitive);
  if (at >= 0) mask.replace(at, 10, QStringLiteral(".jpg"));
  return mask;
}

TMaskThumbGrid::TMaskThumbGrid(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("ScrollBox1"));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setWidgetResizable(false);
  auto* content = new QWidget;
  content->setAutoFillBackground(true);
  QPalette pal = content->palette();
  pal.setColor(QPalette::Window, Qt::white);
  content->setPalette(pal);
  setWidget(content);
  setBackgroundRole(QPalette::Base);
}

void TMaskThumbGrid::SetThumbnails(const QStringList& thumbFiles) {
  thumbs_ = thumbFiles;
  QWidget* content = widget();
  for (QWidget* child : content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
  for (int i = 0; i < thumbs_.size(); ++i) {
    const int row = i / kPerRow, column = i % kPerRow;
    auto* bevel = new QFrame(content);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel->setLineWidth(2);
    bevel->setGeometry(9 + column * kPitch, row * kPitch + 14, kBevel, kBevel);
    auto* image = new QLabel(content);
    image->setObjectName(QStringLiteral("IMAGE_%1").arg(i + 1));
    image->setAccessibleName(QFileInfo(thumbs_[i]).completeBaseName());
    image->setGeometry(14 + column * kPitch, row * kPitch + 19, kImage, kImage);
    image->setScaledContents(true);
    image->setCursor(Qt::PointingHandCursor);
    const DecodedImage thumb = LoadImageFile(thumbs_[i]);
    if (thumb.ok()) image->setPixmap(QPixmap::fromImage(thumb.image));
    image->installEventFilter(this);
    bevel->show();
    image->show();
  }
  const int rows = (int(thumbs_.size()) + kPerRow - 1) / kPerRow;
  content->resize(9 + kPerRow * kPitch, rows * kPitch + 20);
  verticalScrollBar()->setSingleStep(kPitch / 3);
}

void TMaskThumbGrid::ScrollOneStep(int wheelDelta) {
  verticalScrollBar()->triggerAction(wheelDelta > 0 ? QAbstractSlider::SliderSingleStepSub
                                                    : QAbstractSlider::SliderSingleStepAdd);
}

bool TMaskThumbGrid::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    const QString name = watched->objectName();
    if (name.startsWith(QLatin1String("IMAGE_"))) {
      bool ok = false;
      const int k = name.mid(name.indexOf('_') + 1).toInt(&ok);
      if (ok) emit ThumbClicked(k);
      return true;
    }
  }
  if (e->type() == QEvent::Wheel) {
    ScrollOneStep(static_cast<QWheelEvent*>(e)->angleDelta().y());
    return true;
  }
  return QScrollArea::eventFilter(watched, e);
}

void TMaskThumbGrid::wheelEvent(QWheelEvent* e) {
  ScrollOneStep(e->angleDelta().y());
  e->accept();
}
