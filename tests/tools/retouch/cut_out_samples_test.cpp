// The cut-out wizard's samples: the folders the build renders beside the program, and how a new
// settings folder comes to hold them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/imaging/ImageCodecs.h"
#include "tools/retouch/CutOutSamples.h"

namespace {

QStringList Files(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Scenes to place an object on, and objects on the magenta key colour as the wizard keeps them.
TEST(CutOutSamples, TheProgramBringsBackgroundsAndObjectsOnTheKeyColour) {
  const QString program = QStringLiteral(BRIVONA_BIN_DIR) + "/";
  const QStringList backgrounds = Files(program + "backgrounds");
  ASSERT_GE(backgrounds.size(), 3) << program.toStdString();
  for (const QString& name : backgrounds) {
    const DecodedImage picture = LoadImageFile(program + "backgrounds/" + name);
    ASSERT_TRUE(picture.ok()) << name.toStdString();
    EXPECT_EQ(picture.image.size(), QSize(1600, 1200)) << name.toStdString();
  }
  const QStringList objects = Files(program + "foregrounds");
  ASSERT_GE(objects.size(), 2);
  for (const QString& name : objects) {
    const DecodedImage object = LoadImageFile(program + "foregrounds/" + name);
    ASSERT_TRUE(object.ok()) << name.toStdString();
    const QImage& image = object.image;
    // The corners are the key colour, the middle is the object.
    for (const QPoint corner : {QPoint(2, 2), QPoint(image.width() - 3, image.height() - 3)}) {
      const QColor c = image.pixelColor(corner);
      EXPECT_TRUE(c.red() > 240 && c.green() < 15 && c.blue() > 240) << name.toStdString() << " " << c.name().toStdString();
    }
    const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
    EXPECT_FALSE(middle.red() > 200 && middle.green() < 60 && middle.blue() > 200) << name.toStdString();
  }
}

// A settings folder without the folder gets every sample; one that has it (even emptied by the
// user) keeps what it holds; without samples nothing is made.
TEST(CutOutSamples, ANewSettingsFolderGetsTheSamplesOnce) {
  QTemporaryDir dir;
  const QString samples = dir.path() + "/program/backgrounds/";
  ASSERT_TRUE(QDir().mkpath(samples));
  for (const char* name : {"Beach.jpg", "Studio.jpg"}) {
    QFile f(samples + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(name).repeated(100));
  }
  const QString folder = dir.path() + "/settings/backgrounds/";
  EXPECT_EQ(ProvideSampleFolder(samples, folder), 2);
  EXPECT_EQ(Files(folder), (QStringList{"Beach.jpg", "Studio.jpg"}));
  EXPECT_EQ(Bytes(folder + "Beach.jpg"), Bytes(samples + "Beach.jpg"));

  // The user removes a sample and keeps an own picture: they stay so.
  ASSERT_TRUE(QFile::remove(folder + "Beach.jpg"));
  QFile own(folder + "own.jpg");
  ASSERT_TRUE(own.open(QIODevice::WriteOnly));
  own.close();
  EXPECT_EQ(ProvideSampleFolder(samples, folder), 0);
  EXPECT_EQ(Files(folder), (QStringList{"Studio.jpg", "own.jpg"}));

  const QString emptied = dir.path() + "/settings/foregrounds/";
  ASSERT_TRUE(QDir().mkpath(emptied));
  EXPECT_EQ(ProvideSampleFolder(samples, emptied), 0);
  EXPECT_TRUE(Files(emptied).isEmpty());

  const QString none = dir.path() + "/settings/other/";
  EXPECT_EQ(ProvideSampleFolder(dir.path() + "/program/missing/", none), 0);
  EXPECT_FALSE(QDir(none).exists());
}

}  // namespace
