// The photo-sorting button's animation while the product is not installed.

#include <QHash>
#include <QTest>
#include <QToolBar>

#include "EditorFixture.h"
#include "FakeSorter.h"
#include "platform/ui/PictureListBox.h"
#include "editor/glyphs/EditorGlyphs.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

QImage Pixels(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

// Counts the paint events of the widgets it watches, by widget.
class PaintCounter : public QObject {
 public:
  void Watch(QWidget* w) { w->installEventFilter(this); }
  int Of(QObject* w) const { return counts.value(w); }
  // "name: count" of every watched widget that was drawn.
  QStringList Drawn() const {
    QStringList drawn;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
      drawn << QStringLiteral("%1: %2").arg(it.key()->objectName()).arg(it.value());
    return drawn;
  }
  QHash<QObject*, int> counts;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++counts[watched];
    return false;
  }
};

}  // namespace

TEST_F(EditorTest, TheSortingButtonCyclesSevenFramesWithTheFirstHeldLonger) {
  SearchPath path(home_->Home() + "/empty");
  ShowEditor(false);
  TBitBtnNew* button = editor->FotosSortierenBitBtn;
  QTimer* timer = editor->NoOrdnariumTimer1;
  ASSERT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 5000);
  EXPECT_EQ(Pixels(button->Glyph()), Pixels(editor->SortBitBtn[0]->Glyph()));
  // The still frame is the command's own glyph; every frame differs from the others.
  EXPECT_EQ(Pixels(editor->SortBitBtn[0]->Glyph()),
            glyphs::GlyphImage(glyphs::Glyph::SortPhotos, 24).convertToFormat(QImage::Format_ARGB32));
  for (int a = 0; a < 7; ++a) {
    EXPECT_TRUE(editor->SortBitBtn[a]->isHidden());
    EXPECT_EQ(editor->SortBitBtn[a]->objectName(), QString("SortBitBtn%1").arg(a + 1));
    for (int b = a + 1; b < 7; ++b)
      EXPECT_NE(Pixels(editor->SortBitBtn[a]->Glyph()), Pixels(editor->SortBitBtn[b]->Glyph())) << a << " " << b;
  }

  // Hidden until a picture is open: the animation waits on frame 1.
  button->hide();
  editor->NoOrdnariumTimer1Timer();
  EXPECT_EQ(editor->SortFrame, 1);

  button->show();
  for (int frame : {2, 3, 4, 5, 6, 7, 1}) {
    editor->NoOrdnariumTimer1Timer();
    EXPECT_EQ(editor->SortFrame, frame);
    EXPECT_EQ(Pixels(button->Glyph()), Pixels(editor->SortBitBtn[frame - 1]->Glyph())) << frame;
    EXPECT_EQ(timer->interval(), frame == 1 ? 5000 : 750) << frame;
  }
  editor->NoOrdnariumTimer1Timer();
  EXPECT_EQ(editor->SortFrame, 2);

  // Installed meanwhile: its first use ends the invitation.
  const QString bin = home_->Home() + "/bin";
  QDir().mkpath(bin);
  ASSERT_TRUE(WriteFakeSorter(bin, home_->Home() + "/args.txt"));
  SearchPath installed(bin);
  editor->HasCommandLineParameter = false;
  editor->FotosSortierenBitBtnClick();
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(Pixels(button->Glyph()), Pixels(editor->SortBitBtn[0]->Glyph()));
}

TEST_F(EditorTest, AnInstalledSorterKeepsTheButtonStill) {
  const QString bin = home_->Home() + "/bin";
  QDir().mkpath(bin);
  ASSERT_TRUE(WriteFakeSorter(bin, home_->Home() + "/args.txt"));
  SearchPath path(bin);
  ShowEditor(false);
  EXPECT_FALSE(editor->NoOrdnariumTimer1->isActive());
  EXPECT_EQ(Pixels(editor->FotosSortierenBitBtn->Glyph()), Pixels(editor->SortBitBtn[0]->Glyph()));
}

// An idle editor with a listed folder: the tool bars beside the photo-sorting button draw nothing
// while the button's frames change; only the button (and the bar under its corners) is drawn.
TEST_F(EditorTest, AnIdleEditorRedrawsOnlyTheSortingButton) {
  SearchPath path(home_->Home() + "/empty");
  ShowEditor(false);
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) WritePicture(name, TestPicture(160, 120));
  editor->resize(1200, 800);
  editor->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return pictures + "a.jpg"; };
  editor->OpenSeriesWithDialog();
  ASSERT_EQ(editor->FileListBox->Count(), 3);
  ASSERT_TRUE(editor->FotosSortierenBitBtn->isVisible());
  QTest::qWait(300);  // the list's own drawing settles

  PaintCounter bars, button;
  QList<QToolBar*> toolBars{editor->BefehlToolBar, editor->SymbolToolBar};
  for (QToolBar* bar : toolBars) {
    bars.Watch(bar);
    for (QWidget* w : bar->findChildren<QWidget*>()) bars.Watch(w);
  }
  button.Watch(editor->FotosSortierenBitBtn);
  // The chevron shows: the bars are cut off and their overflow handling is in play.
  auto* chevron = editor->SymbolToolBar->findChild<QToolButton*>("qt_toolbar_ext_button");
  ASSERT_NE(chevron, nullptr);
  EXPECT_TRUE(chevron->isVisible());

  for (int frame = 0; frame < 4; ++frame) {
    editor->NoOrdnariumTimer1Timer();
    QTest::qWait(500);
  }
  EXPECT_GE(button.Of(editor->FotosSortierenBitBtn), 4) << "each new frame is drawn";
  EXPECT_TRUE(bars.Drawn().isEmpty()) << bars.Drawn().join(", ").toStdString();
  editor->hide();
}
