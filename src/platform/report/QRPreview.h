#pragma once
// The report preview, the report's own window (not a dialog of the program's frame, so the
// frame's large font and scaling stay off it; Esc closes it): the prepared pages of a report with
// zoom (whole page, 100 %, page width),
// paging, a strip of page thumbnails, printing and printer options. Its tool bar shows the
// program's gradient picture when there is one, its texts follow the report's Language and its
// thumbnail strip takes the report's StartColor.

#include <QFrame>
#include <QPixmap>
#include <memory>

#include "platform/report/QuickRep.h"
#include <QDialog>

class QLabel;
class QPrinter;
class QListWidget;
class QScrollArea;
class QToolButton;

// The folder that holds "gradient.bmp" (with a trailing "/"); set once by the program at start.
void SetReportPreviewSettingsDir(const QString& settingsDir);
QString ReportPreviewSettingsDir();

// The tool-bar container: paints its picture stretched over itself when it has one.
class TPreviewToolBar : public QFrame {
 public:
  explicit TPreviewToolBar(QWidget* parent = nullptr);
  const QPixmap& Picture() const { return picture_; }
  void SetPicture(const QPixmap& picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

class TQRPageView;

class TQRStandardPreview : public QDialog {
  Q_OBJECT

 public:
  // The report must be prepared and must outlive the preview.
  explicit TQRStandardPreview(TQuickRep& report, QWidget* parent = nullptr);
  ~TQRStandardPreview() override;

  TPreviewToolBar* ControllBar1 = nullptr;
  QToolButton* ZoomFit = nullptr;
  QToolButton* Zoom100 = nullptr;
  QToolButton* ZoomToWidth = nullptr;
  QToolButton* FirstPage = nullptr;
  QToolButton* PreviousPage = nullptr;
  QToolButton* nextPage = nullptr;
  QToolButton* LastPage = nullptr;
  QToolButton* PrintSpeedButton = nullptr;
  QToolButton* PrintOptionsSpeedButton = nullptr;
  QToolButton* CancelButton = nullptr;
  QToolButton* exitbutton = nullptr;
  QLabel* PageLabel = nullptr;
  QListWidget* ThumbGrid = nullptr;
  QScrollArea* PageScrollBox = nullptr;

  int CurrentPage() const { return current_; }  // from 0
  void ShowPage(int index);
  TPreviewZoom Zoom() const { return zoom_; }
  void SetZoom(TPreviewZoom zoom);
  // Device pixels per report unit of the page as shown.
  double ZoomScale() const;

  // The printer the preview prints on, created on first use.
  QPrinter& Printer();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyTexts();
  void FillThumbnails();
  // Draws the pages whose thumbnails are in view and not drawn yet.
  void RenderVisibleThumbnails();
  double ThumbnailScale() const;
  void UpdatePageControls();
  void PrintClick();
  void PrintOptionsClick();
  // The print dialog on the preview's printer; true when the user chose to go on.
  bool AskPrinter();

  TQuickRep& report_;
  TQRPageView* view_ = nullptr;
  std::unique_ptr<QPrinter> printer_;
  int current_ = 0;
  TPreviewZoom zoom_ = TPreviewZoom::ZoomToFit;
};
