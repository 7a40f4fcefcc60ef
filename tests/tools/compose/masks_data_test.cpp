#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/imaging/ImageCodecs.h"
#include "tools/compose/MaskThumbGrid.h"

namespace {

// The masks folder the build renders beside the program: 24 masks with their thumbnails.
TEST(MasksFolder, HoldsTwentyFourGreyMasksWithThumbnails) {
  const QString folder = QStringLiteral(BRIVONA_BIN_DIR) + "/masks/";
  const QStringList thumbs = CollectMaskThumbs(folder);
  ASSERT_EQ(thumbs.size(), 24) << folder.toStdString();
  for (const QString& thumb : thumbs) {
    const DecodedImage small = LoadImageFile(thumb);
    ASSERT_TRUE(small.ok()) << thumb.toStdString();
    EXPECT_EQ(small.image.size(), QSize(78, 78));
    const DecodedImage mask = LoadImageFile(MaskFileOfThumb(thumb));
    ASSERT_TRUE(mask.ok()) << MaskFileOfThumb(thumb).toStdString();
    EXPECT_EQ(mask.image.size(), QSize(1024, 768));
    // White shows the picture in the middle, black cuts the corner away; the mask is grey.
    const QRgb middle = mask.image.pixel(512, 384), corner = mask.image.pixel(2, 2);
    EXPECT_GT(qGray(middle), 200) << thumb.toStdString();
    EXPECT_LT(qGray(corner), 40) << thumb.toStdString();
    EXPECT_NEAR(qRed(middle), qBlue(middle), 2);
  }
  EXPECT_EQ(QDir(folder).entryList({"*.jpg"}, QDir::Files).size(), 48);
}

}  // namespace
