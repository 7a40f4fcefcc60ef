/*
 * Checks the text the status line shows for a picture list row. StatusFormatText builds it from
 * the row's item text, the picture facts and a colour word. In a running editor, choosing a row
 * puts that text into panel 1 and the file name into panel 2.
 */
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "editor/StatusLine.h"
#include "platform/imaging/ImageTypes.h"
#include "platform/ui/PictureListBox.h"

namespace {

// The type word comes from the extension written before "_ff.jpg" in the row's name, kept as
// spelled there, so tif gives TIF and TIFF stays TIFF. A name with no extension falls back to JPG.
// A plain .jpg row gets the longer source-JPEG layout, which ends with the compression text.
TEST(StatusLine, FormatTextByTheRowsMarker) {
  StatusPictureFacts f;
  f.width = 640;
  f.height = 480;
  f.bits = 24;
  f.formatCode = 23;
  f.compression = "JPEG 4:2:2";
  struct Case {
    const char* itemText;
    const char* expected;
  } cases[] = {
      {"<IMG1>Logo_png_ff.jpg", "PNG     640x480     RGB/24 Bit"},
      {"<IMG1>Holiday_tif_ff.jpg", "TIF     640x480     RGB/24 Bit"},
      {"<IMG1>scan_TIFF_ff.jpg", "TIFF     640x480     RGB/24 Bit"},
      {"<IMG1>anim_gif_ff.jpg", "GIF     640x480     RGB/24 Bit"},
      {"<IMG1>old_bmp_ff.jpg", "BMP     640x480     RGB/24 Bit"},
      {"<IMG1>a_jpeg_ff.jpg", "JPEG     640x480     RGB/24 Bit"},
      // A source JPEG shows what the last load found in the user's file.
      {"<IMG1>IMG_1.jpg", "    JPEG  4:2:2     640x480     24Bit Colors       JPEG 4:2:2"},
      {"<IMG1>noextension", "JPG     640x480     RGB/24 Bit"},
  };
  // The colour word "Bit Colors" shows up only in the source-JPEG layout, right after the bit
  // count.
  for (const Case& c : cases)
    EXPECT_EQ(StatusFormatText(c.itemText, f, "Bit Colors"), QString::fromUtf8(c.expected)) << c.itemText;
}

// In the source-JPEG layout the subsampling after "JPEG" comes from the compression string, so
// 4:2:0 and 4:1:1 each appear in the middle and again at the end.
TEST(StatusLine, AJpegSubsampledBothWaysIsNamedByItsCompression) {
  StatusPictureFacts f;
  f.width = 80;
  f.height = 60;
  f.bits = 24;
  f.formatCode = 21;
  f.compression = "JPEG 4:2:0";
  EXPECT_EQ(StatusFormatText("<IMG1>IMG_2.jpg", f, "Bit Colors"),
            "    JPEG  4:2:0     80x60     24Bit Colors       JPEG 4:2:0");
  f.compression = "JPEG 4:1:1";
  EXPECT_EQ(StatusFormatText("<IMG1>IMG_2.jpg", f, "Bit Colors"),
            "    JPEG  4:1:1     80x60     24Bit Colors       JPEG 4:1:1");
}

// Panel 1 shows the thumbnail progress, a percentage, until a row is clicked. The click replaces
// it with that row's format text and puts its file name into panel 2.
TEST_F(EditorTest, ChoosingARowShowsItsFormatAndNameInsteadOfTheProgress) {
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(40, 30)));
  AppendRow("b.png", TestPicture(30, 20, Qt::green));
  ASSERT_EQ(editor->FileListBox->Count(), 2);
  ASSERT_TRUE(editor->StatusPanel(1).contains("%")) << "the thumbnail progress is on show";

  editor->FileListBox->SetItemIndex(1);
  editor->FileListBoxClick();
  EXPECT_EQ(editor->StatusPanel(1), "PNG     30x20     RGB/24 Bit");
  EXPECT_EQ(editor->StatusPanel(2), "b.png");
}

}  // namespace
