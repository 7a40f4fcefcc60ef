/*
 * Tests the report preview and its text helpers. SplitField and PreviewCaptionText are checked
 * against fixed tables. Each TQRStandardPreview is built from a TQuickRep that was prepared
 * beforehand. The tests drive its tool buttons and thumbnail list by name, and they check the
 * captions in each language, the gradient picture read from the settings folder, thumbnails drawn
 * only when shown, paging, zoom, the tool bar's font and layout, and the print dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "platform/report/PreviewTexts.h"
#include "platform/report/QRPreview.h"

namespace {

// A prepared report of `pages` pages, one band each.
void MakeReport(TQuickRep& r, int pages) {
  ReportBand* detail = r.CreateBand(TReportBandKind::Detail, "DetailBand1");
  detail->Height = 900;
  auto served = std::make_shared<int>(0);
  // The lambda owns a copy of the shared counter, so the counter lives on after MakeReport
  // returns. With pages = 2 the calls give true, true, then false: two records, each on its own
  // page.
  r.OnNeedData = [served, pages](TQuickRep&, bool& more) { more = (*served)++ < pages; };
  ASSERT_TRUE(r.Prepare());
}

// Restores the preview's settings folder after a test.
struct SettingsDirScope {
  explicit SettingsDirScope(const QString& dir) { SetReportPreviewSettingsDir(dir); }
  ~SettingsDirScope() { SetReportPreviewSettingsDir(QString()); }
};

}  // namespace

// Fields count from 1. An index of zero, a negative index or one past the last field gives "", so
// does an empty field between two separators, and spaces are kept.
TEST(PreviewTextsTest, SplitFieldCountsFromOne) {
  struct Case {
    int n;
    QString text;
    QString expected;
  };
  const Case cases[] = {
      {1, "a|b|c", "a"}, {3, "a|b|c", "c"}, {0, "a|b|c", ""}, {4, "a|b|c", ""},
      {2, "a||c", ""},   {2, " x | y |", " y "}, {1, "", ""}, {-1, "a", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitField(c.n, c.text, "|"), c.expected) << c.n;
  QString many;
  for (int i = 1; i <= 120; ++i) many += QString::number(i) + "|";
  EXPECT_EQ(SplitField(101, many, "|"), "101");
  EXPECT_EQ(SplitField(102, many, "|"), "");
}

TEST(PreviewTextsTest, CaptionTextsByIdAndLanguage) {
  EXPECT_EQ(PreviewCaptionText(11, 2), "Printer Options");
  EXPECT_EQ(PreviewCaptionText(1, 2), "&Close");
  EXPECT_EQ(PreviewCaptionText(15, 1), "Druckvorschau:");
  EXPECT_EQ(PreviewCaptionText(1, 5), "&Fermer");
  EXPECT_EQ(PreviewCaptionText(10, 3), "Última Página");
  EXPECT_EQ(PreviewCaptionText(12, 4), "Interrompere stampare");
  // Languages 0, 6 and -1 have no texts at all, and ids 0, 2, 13, 14 and 17 are empty in language
  // 2.
  for (int lang : {0, 6, -1})
    for (int id = 0; id <= 17; ++id) EXPECT_EQ(PreviewCaptionText(id, lang), "") << id;
  for (int id : {0, 2, 13, 14, 17}) EXPECT_EQ(PreviewCaptionText(id, 2), "") << id;
}

TEST(PreviewTest, TextsFollowTheReportLanguage) {
  TQuickRep r;
  MakeReport(r, 2);
  r.Language = 2;
  TQRStandardPreview p(r);
  EXPECT_EQ(p.findChild<QToolButton*>("PrintOptionsSpeedButton")->text(), "Printer Options");
  EXPECT_EQ(p.findChild<QToolButton*>("PrintOptionsSpeedButton")->toolTip(), "Printer Options");
  EXPECT_EQ(p.findChild<QToolButton*>("exitbutton")->text(), "&Close");
  // The caption keeps its & accelerator, while the tooltip for the same button has none.
  EXPECT_EQ(p.findChild<QToolButton*>("exitbutton")->toolTip(), "Close");
  EXPECT_EQ(p.findChild<QToolButton*>("PrintSpeedButton")->text(), "Print");
  EXPECT_EQ(p.findChild<QToolButton*>("ZoomToWidth")->toolTip(), "Fit page width");
  EXPECT_EQ(p.findChild<QToolButton*>("nextPage")->toolTip(), "Next Page");
  EXPECT_EQ(p.findChild<QToolButton*>("CancelButton")->toolTip(), "Cancel the report");
  EXPECT_FALSE(p.findChild<QToolButton*>("CancelButton")->isEnabled());
  EXPECT_EQ(p.windowTitle(), "Print Preview:");

  r.Language = 1;
  r.ReportTitle = " ";
  TQRStandardPreview german(r);
  EXPECT_EQ(german.findChild<QToolButton*>("Zoom100")->toolTip(), "Größe 100%");
  EXPECT_EQ(german.windowTitle(), "Report Preview :  ");

  // With no texts for the language and the title cleared, every tooltip, caption and the window
  // title are empty.
  for (int lang : {0, 6}) {
    r.Language = lang;
    r.ReportTitle.clear();
    TQRStandardPreview none(r);
    for (const char* name : {"ZoomFit", "Zoom100", "ZoomToWidth", "FirstPage", "PreviousPage",
                             "nextPage", "LastPage", "PrintSpeedButton", "PrintOptionsSpeedButton",
                             "exitbutton", "CancelButton"}) {
      auto* b = none.findChild<QToolButton*>(name);
      ASSERT_NE(b, nullptr) << name;
      EXPECT_EQ(b->toolTip(), "") << name;
    }
    EXPECT_EQ(none.exitbutton->text(), "");
    EXPECT_EQ(none.PrintSpeedButton->text(), "");
    EXPECT_EQ(none.windowTitle(), "");
  }
}

TEST(PreviewTest, GradientPictureOnlyWhenTheFileExists) {
  QTemporaryDir dir;
  // The trailing slash is needed because the picture's path is built by appending the file name.
  const QString settings = dir.path() + "/";
  SettingsDirScope scope(settings);
  TQuickRep r;
  MakeReport(r, 1);
  {
    // This preview is destroyed before gradient.bmp exists, so the later preview is the only one
    // that can find it.
    TQRStandardPreview plain(r);
    EXPECT_TRUE(plain.ControllBar1->Picture().isNull());
  }
  QImage g(40, 30, QImage::Format_RGB32);
  g.fill(QColor(10, 20, 30));
  ASSERT_TRUE(g.save(settings + "gradient.bmp", "BMP"));
  TQRStandardPreview withPicture(r);
  EXPECT_EQ(withPicture.ControllBar1->Picture().size(), QSize(40, 30));
}

// Thumbnails are drawn when they come into view: a long report opens without drawing every
// page, and a page scrolled to shows its content.
TEST(PreviewTest, ThumbnailsAreDrawnWhenTheyComeIntoView) {
  TQuickRep r;
  ReportBand* detail = r.CreateBand(TReportBandKind::Detail, "DetailBand1");
  detail->Height = 900;
  // The black block fills the band, 698 by 900, so a drawn thumbnail is dark at its centre.
  auto* block = detail->AddShape("Block");
  block->Width = 698;
  block->Height = 900;
  block->PenWidth = 0;
  block->BrushColor = TColor::FromRgb(0, 0, 0);
  auto served = std::make_shared<int>(0);
  r.OnNeedData = [served](TQuickRep&, bool& more) { more = (*served)++ < 40; };
  ASSERT_TRUE(r.Prepare());
  ASSERT_EQ(r.PageCount(), 40);
  r.PreviewMaximized = false;
  TQRStandardPreview p(r);
  p.resize(800, 600);
  auto* thumbs = p.findChild<QListWidget*>("ThumbGrid");
  ASSERT_NE(thumbs, nullptr);
  ASSERT_EQ(thumbs->count(), 40);
  // The middle of a thumbnail lies inside the black block once its page is drawn.
  const auto drawn = [thumbs](int row) {
    const QImage icon = thumbs->item(row)->icon().pixmap(thumbs->iconSize()).toImage();
    // A grey value below 60 at the icon's centre means the block was drawn.
    return qGray(icon.pixel(icon.width() / 2, icon.height() / 2)) < 60;
  };
  EXPECT_FALSE(drawn(0));  // nothing is drawn before the strip is shown
  p.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
  // Repainting the viewport makes the visible rows paint now, not on a later event.
  thumbs->viewport()->repaint();
  QApplication::processEvents();
  EXPECT_TRUE(drawn(0));
  // At 800x600 the last row is outside the view, so it must not be drawn yet.
  EXPECT_FALSE(drawn(39));
  int drawnCount = 0;
  for (int row = 0; row < thumbs->count(); ++row) drawnCount += drawn(row) ? 1 : 0;
  // Fewer than half of the 40 pages may be drawn before any scrolling.
  EXPECT_LT(drawnCount, 20);
  thumbs->scrollToBottom();
  thumbs->viewport()->repaint();
  QApplication::processEvents();
  EXPECT_TRUE(drawn(39));
  EXPECT_TRUE(drawn(0));  // drawn once, kept
  p.close();
}

TEST(PreviewTest, PagingZoomAndThumbnailStrip) {
  TQuickRep r;
  MakeReport(r, 3);
  r.StartColor = TColor::FromRgb(0xE3, 0xEF, 0xFF);
  r.PreviewMaximized = false;
  TQRStandardPreview p(r);
  p.resize(800, 600);
  auto* thumbs = p.findChild<QListWidget*>("ThumbGrid");
  ASSERT_NE(thumbs, nullptr);
  EXPECT_EQ(thumbs->count(), 3);
  // The report's StartColor becomes the base colour of the thumbnail list.
  EXPECT_EQ(thumbs->palette().color(QPalette::Base), QColor(0xE3, 0xEF, 0xFF));

  EXPECT_EQ(p.CurrentPage(), 0);
  EXPECT_FALSE(p.PreviousPage->isEnabled());
  QTest::mouseClick(p.nextPage, Qt::LeftButton);
  EXPECT_EQ(p.CurrentPage(), 1);
  QTest::mouseClick(p.LastPage, Qt::LeftButton);
  EXPECT_EQ(p.CurrentPage(), 2);
  EXPECT_FALSE(p.nextPage->isEnabled());
  // The label counts from 1, while CurrentPage counts from 0.
  EXPECT_EQ(p.PageLabel->text(), "3 / 3");
  QTest::mouseClick(p.PreviousPage, Qt::LeftButton);
  EXPECT_EQ(p.CurrentPage(), 1);
  QTest::mouseClick(p.FirstPage, Qt::LeftButton);
  EXPECT_EQ(p.CurrentPage(), 0);
  // Choosing a thumbnail row moves the preview to that page.
  thumbs->setCurrentRow(2);
  EXPECT_EQ(p.CurrentPage(), 2);

  EXPECT_EQ(p.Zoom(), TPreviewZoom::ZoomToFit);
  const double fit = p.ZoomScale();
  QTest::mouseClick(p.Zoom100, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(p.ZoomScale(), 1.0);
  QTest::mouseClick(p.ZoomToWidth, Qt::LeftButton);
  const double width = p.ZoomScale();
  EXPECT_GE(width, fit);
  // At 800x600 the whole page fits only below 100%, and fitting the width never zooms out further
  // than fitting the whole page.
  EXPECT_LT(fit, 1.0);

  QTest::mouseClick(p.exitbutton, Qt::LeftButton);
  // Close ends the dialog as accepted, not as rejected.
  EXPECT_EQ(p.result(), QDialog::Accepted);
}

// The preview is the report's own window: the large bold font of the dialog that opens it does
// not reach its tool bar; the captioned buttons keep their picture when a language has no
// texts; paging does not move the buttons beside the page label.
TEST(PreviewTest, ToolBarKeepsItsFontPicturesAndPlaces) {
  TQuickRep r;
  MakeReport(r, 12);
  r.PreviewMaximized = false;
  QWidget opener;
  QFont big = opener.font();
  big.setPointSize(10);
  big.setBold(true);
  opener.setFont(big);
  // Language 0 has no texts, so the captioned buttons must still show their icons.
  r.Language = 0;
  // The opener is the parent, yet its bold 10-point font must not reach the preview's tool bar.
  TQRStandardPreview p(r, &opener);
  EXPECT_FALSE(p.ControllBar1->font().bold());
  EXPECT_FALSE(p.PrintSpeedButton->font().bold());
  for (QToolButton* b : {p.PrintSpeedButton, p.PrintOptionsSpeedButton, p.exitbutton}) {
    EXPECT_EQ(b->text(), "") << b->objectName().toStdString();
    EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
    EXPECT_NE(b->toolButtonStyle(), Qt::ToolButtonTextOnly) << b->objectName().toStdString();
  }
  p.resize(900, 600);
  p.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
  for (QToolButton* b : {p.PrintSpeedButton, p.PrintOptionsSpeedButton, p.exitbutton})
    EXPECT_GE(b->width(), 16) << b->objectName().toStdString();
  const int nextLeft = p.nextPage->x();
  const int printLeft = p.PrintSpeedButton->x();
  // ShowPage counts from 0, so page 11 is the label "12 / 12", which is wider than "1 / 12".
  p.ShowPage(11);
  EXPECT_EQ(p.PageLabel->text(), "12 / 12");
  // Activating the layout applies any size change of the label before the positions are compared.
  p.ControllBar1->layout()->activate();
  EXPECT_EQ(p.nextPage->x(), nextLeft);
  EXPECT_EQ(p.PrintSpeedButton->x(), printLeft);
  p.close();
}

// "Printer Options" sets up where printing goes (here a PDF file); the preview's Print asks again
// every time before it prints there, and a Print cancelled in its dialog prints nothing.
TEST(PreviewTest, PrintAsksEveryTimeAlsoAfterThePrinterOptions) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("printed.pdf");
  TQuickRep r;
  MakeReport(r, 2);
  TQRStandardPreview p(r);
  p.show();
  QStringList asked;
  int answer = QDialog::Accepted;
  // Answers the print dialog as the user would: the options choose the file, a Print goes on or not.
  QTimer answering;
  QObject::connect(&answering, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    // The timer ticks every 10 ms and does nothing until a print dialog is the visible modal
    // window.
    if (!dialog || !dialog->isVisible()) return;
    asked << dialog->printer()->outputFileName();
    // Only an accepted answer sets the PDF file, so a rejected Print leaves the printer as it was.
    if (answer == QDialog::Accepted) dialog->printer()->setOutputFileName(pdf);
    dialog->done(answer);
  });
  answering.start(10);
  // The checks right after each click rely on the click returning only after the dialog was
  // answered.
  p.PrintOptionsSpeedButton->click();
  ASSERT_EQ(asked.size(), 1) << "the options show the print dialog";
  EXPECT_FALSE(QFile::exists(pdf)) << "the options print nothing";

  answer = QDialog::Rejected;
  p.PrintSpeedButton->click();
  ASSERT_EQ(asked.size(), 2) << "Print asks where it prints";
  // The second dialog already shows the file chosen in the options, so the printer's setting
  // carries over.
  EXPECT_EQ(asked.last(), pdf) << "the dialog shows what the options chose";
  EXPECT_FALSE(QFile::exists(pdf)) << "a cancelled Print prints nothing";

  answer = QDialog::Accepted;
  p.PrintSpeedButton->click();
  EXPECT_EQ(asked.size(), 3);
  EXPECT_TRUE(QFile::exists(pdf));
}
