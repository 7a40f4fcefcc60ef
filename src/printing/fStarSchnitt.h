#pragma once
// The poster print: the picture on show is cut into page-sized tiles that are printed one per
// page. A track bar chooses the poster's size; the view shows the cut lines over the picture and
// the panels the number of pages and the poster's height and width. "Drucken" writes the tiles
// into the settings folder ("starschnitt/", made anew for every cut) and closes with 1; the
// launcher then prints TileList with the poster template of its unit.

#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QGroupBox>

#include "platform/ui/DialogFrame.h"
#include "platform/ui/TLEADImage.h"
#include "printing/PosterPlan.h"

class TBitBtnNew;
class TGradientPanel;

// The dialog's view: the picture fitted, with the plan's cut lines drawn over it.
class TPosterView : public TLEADImage {
  Q_OBJECT

 public:
  explicit TPosterView(QWidget* parent = nullptr);

  void SetPlan(const TPosterPlan& plan);
  const TPosterPlan& Plan() const { return plan_; }
  void SetLinesVisible(bool visible);
  int PenWidth = 3;
  // The cut lines in the view's pixels, as drawn: x of each vertical line, y of each horizontal.
  QVector<int> LineColumns() const;
  QVector<int> LineRows() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TPosterPlan plan_;
  bool lines_ = true;
};

class TStarschnittForm : public TFrameDialog {
  Q_OBJECT

 public:
  explicit TStarschnittForm(QWidget* owner = nullptr);

  // 0 metric (DIN A4), 1 inch (US Letter); set by the launcher before showing.
  int InchMode = 0;
  // The tiles of the last cut, in row order; emptied at the start of every cut.
  QStringList TileList;
  // Where the tiles are written (ends in "/"): the settings folder + "starschnitt/".
  QString TileFolder;

  TGradientPanel* JvGradient1 = nullptr;
  QLabel* HeadlineLabel = nullptr;
  TPosterView* ViewLEADImage = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QSlider* TrackBar1 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* PagesPanel = nullptr;
  QLabel* HeightPanel = nullptr;
  QLabel* WidthPanel = nullptr;
  QLabel* cmBreiteLabel = nullptr;
  QLabel* cmHOEHELabel = nullptr;
  QLabel* InchBREITELabel = nullptr;
  QLabel* InchHOEHELabel = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  TBitBtnNew* PrintBitBtn = nullptr;
  TBitBtnNew* AbortBitBtn = nullptr;
  TBitBtnNew* HelpBitBtn = nullptr;

  // The picture to cut (a copy of the editor's); shown in the view.
  void SetPicture(const QImage& picture);
  const TPosterPaper& Paper() const { return PosterPaper(InchMode); }
  const TPosterPlan& Plan() const { return plan_; }

  void TrackBar1Change();
  // Cuts and saves the tiles and closes with 1; a tile that cannot be written is named in a
  // message and the dialog stays open.
  void PrintBitBtnClick();
  void HelpBitBtnClick();

 public slots:
  void OkClick() override { PrintBitBtnClick(); }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormShow();
  void FormActivate();
  bool CutTiles();

  QImage picture_;
  TPosterPlan plan_;
  bool activated_ = false;
};
