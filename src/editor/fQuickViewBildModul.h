#pragma once
// The quick view: the picture alone on a black screen, as large as the screen allows. Shown
// without modality by a double click on the editor's view; any click or key closes it.

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class QScreen;

// Where the picture panel lies on a screen of `screen` for a picture of w x h: the full screen
// width when the picture is relatively wider than the screen, else the full height; centred.
QRect QuickViewPanelRect(const QSize& screen, int w, int h);

class TQuickViewForm : public QWidget {
  Q_OBJECT

 public:
  TQuickViewForm();

  QString FileToShow;

  QWidget* ImagePanel = nullptr;
  QWidget* Panel1 = nullptr;
  QLabel* Image1 = nullptr;

  // Loads `path` and lays the panels out for the screen; false (and the form closed) on failure.
  bool ShowPictureFitted(const QString& path);
  // Covers the whole of `screen` (the editor's screen) and shows `path` there, taking the keys.
  void ShowFullScreenOn(QScreen* screen, const QString& path);

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

TQuickViewForm* QuickViewForm();
