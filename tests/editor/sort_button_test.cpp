// The photo-sorting button's animation while the product is not installed.

#include "EditorFixture.h"
#include "FakeSorter.h"
#include "editor/glyphs/EditorGlyphs.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

QImage Pixels(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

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
