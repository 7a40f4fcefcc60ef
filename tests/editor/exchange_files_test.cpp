/*
 * Checks how the editor hands pictures to its external tools through files in a settings folder.
 * For each ExchangeTool, the route from ExchangeRouteOf gives the hand-over and result file names,
 * their formats and when each file is deleted. The tests write files into a fresh QTemporaryDir
 * with WriteHandOver or WriteExchangePicture, then read back kind, bit depth, width and
 * compression with ReadImageFileInfo. Other tests check which files DeleteAfterRun and the close
 * list remove. The expected names and formats sit in tables per tool, so a route changed in
 * kExchangeRoutes must be changed in these tables as well.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "editor/ExchangeFiles.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/LeadPicture.h"

namespace {

// A picture in one flat colour: only its size and the file format it ends up in are checked, never
// its pixels.
QImage Picture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(30, 140, 220));
  return img;
}

// A failed read fails the test with the path and the reader's message, but still returns the
// default info, so the checks that follow also fail.
ImageFileInfo InfoOf(const QString& path) {
  ImageFileInfo info;
  QString error;
  EXPECT_TRUE(ReadImageFileInfo(path, &info, &error)) << path.toStdString() << ": " << error.toStdString();
  return info;
}

class ExchangeFilesTest : public ::testing::Test {
 protected:
  // Each test gets its own temporary folder, removed with the fixture, so files written by one
  // test never reach another.
  QTemporaryDir dir;
  // The folder with a trailing slash, the form the exchange calls take; expected paths are then
  // plain concatenations such as settings() + "Assign.jpg".
  QString settings() const { return dir.path() + "/"; }
  bool Exists(const char* name) const { return QFileInfo::exists(settings() + name); }
};

// Each route writes its hand-over file in the format the tool expects, whatever the file is named.
TEST_F(ExchangeFilesTest, HandOverFilesAreWrittenInTheirRoutesFormats) {
  const struct {
    ExchangeTool tool;
    const char* name;
    ImageKind kind;
    int bits;
    const char* compression;  // nullptr: not checked
  } cases[] = {
      {ExchangeTool::EffectEngine, "Assign.jpg", ImageKind::Jpeg, 24, "JPEG 4:2:2"},
      {ExchangeTool::ExpertTools, "Assign.jpg", ImageKind::Jpeg, 24, "JPEG 4:2:2"},
      {ExchangeTool::Frames, "rahmen.jpg", ImageKind::Jpeg, 24, "JPEG 4:2:2"},
      {ExchangeTool::Morph, "Morph.jpg", ImageKind::Jpeg, 24, "JPEG 4:2:2"},
      {ExchangeTool::Masks, "gr32.jpg", ImageKind::Jpeg, 24, "JPEG 4:2:2"},
      {ExchangeTool::PictureInPicture, "gr32.bmp", ImageKind::Bmp, 32, nullptr},
      {ExchangeTool::Airbrush, "airbrush.bmp", ImageKind::Bmp, 32, nullptr},
      {ExchangeTool::BatchWatermark, "Assign.bmp", ImageKind::Bmp, 32, nullptr},
      {ExchangeTool::RotatePreview, "rotate.jpg", ImageKind::Jpeg, 24, "JPEG 4:2:2"},
  };
  // One 64×48 picture serves every case; routes that share the name Assign.jpg simply overwrite it
  // in turn.
  LeadPicture view;
  view.SetBitmap(Picture(64, 48));
  for (const auto& c : cases) {
    const ExchangeRoute& route = ExchangeRouteOf(c.tool);
    // The table's order need not follow kExchangeRoutes; this ties the route found to the tool
    // that was asked for.
    ASSERT_EQ(route.tool, c.tool);
    EXPECT_EQ(HandOverPath(settings(), route), settings() + c.name);
    ASSERT_TRUE(WriteHandOver(view, settings(), route)) << c.name;
    const ImageFileInfo info = InfoOf(settings() + c.name);
    EXPECT_EQ(info.kind, c.kind) << c.name;
    EXPECT_EQ(info.bitsPerPixel, c.bits) << c.name;
    EXPECT_EQ(info.width, 64) << c.name;
    // Only the JPEG rows name a subsampling; for the 32-bit BMP rows the compression is not
    // compared.
    if (c.compression) { EXPECT_EQ(info.compression, c.compression) << c.name; }
  }
}

// The engine's result goes back through the JPEG class (4:2:0); the morph result is bitmap data
// under its ".jpg" name, and loading goes by content.
TEST_F(ExchangeFilesTest, ResultFormatsFollowTheirWriters) {
  const QImage result = Picture(40, 30);
  const ExchangeRoute& engine = ExchangeRouteOf(ExchangeTool::EffectEngine);
  // The result is written to ResultPath in the route's result format, so the engine's Assign.jpg
  // comes back as 4:2:0, against 4:2:2 for the hand-over under the same name.
  ASSERT_TRUE(WriteExchangePicture(result, ResultPath(settings(), engine), engine.resultFormat));
  EXPECT_EQ(InfoOf(settings() + "Assign.jpg").compression, "JPEG 4:2:0");

  const ExchangeRoute& morph = ExchangeRouteOf(ExchangeTool::Morph);
  ASSERT_TRUE(WriteExchangePicture(result, ResultPath(settings(), morph), morph.resultFormat));
  EXPECT_EQ(InfoOf(settings() + "Morph.jpg").kind, ImageKind::Bmp);
  LeadPicture back;
  // Load returns 1 although the name ends in .jpg and the data is BMP: loading goes by content,
  // not by extension.
  ASSERT_EQ(back.Load(settings() + "Morph.jpg"), 1);
  EXPECT_EQ(back.Bitmap().size(), QSize(40, 30));
}

// After every run, on every outcome, exactly the files the route names as run files go; the
// frame's and the mask's pictures stay for the next run, the engine's file until the close.
TEST_F(ExchangeFilesTest, RunCleanUpDeletesOnlyTheRunFiles) {
  const struct {
    ExchangeTool tool;
    QStringList gone, kept;
  } cases[] = {
      {ExchangeTool::Frames, {"rahmen.bmp"}, {"rahmen.jpg"}},
      {ExchangeTool::Masks, {"gr32.bmp"}, {"gr32.jpg"}},
      {ExchangeTool::Morph, {"Morph.jpg"}, {}},
      {ExchangeTool::PictureInPicture, {"gr32.bmp"}, {}},
      {ExchangeTool::Airbrush, {"airbrush.bmp"}, {}},
      {ExchangeTool::EffectEngine, {}, {"Assign.jpg"}},
      {ExchangeTool::BatchWatermark, {}, {"Assign.bmp"}},
      {ExchangeTool::RotatePreview, {}, {"rotate.jpg"}},
  };
  for (const auto& c : cases) {
    const ExchangeRoute& route = ExchangeRouteOf(c.tool);
    // Every named file is created with one byte, so a missing file afterwards shows a delete and
    // not a file that was never there.
    for (const QString& f : c.gone + c.kept) {
      QFile file(settings() + f);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("x");
    }
    DeleteAfterRun(settings(), route);
    for (const QString& f : c.gone) EXPECT_FALSE(QFileInfo::exists(settings() + f)) << f.toStdString();
    for (const QString& f : c.kept) EXPECT_TRUE(QFileInfo::exists(settings() + f)) << f.toStdString();
  }
  // Nothing to delete is no error, and no settings folder deletes nothing.
  DeleteAfterRun(settings(), ExchangeRouteOf(ExchangeTool::Frames));
  DeleteAfterRun(QString(), ExchangeRouteOf(ExchangeTool::Frames));
}

TEST(ExchangeFiles, TheCloseDeletesTheSessionFilesAndKeepsTheToolsOwnPictures) {
  // Checked in both directions: every name a route marks AtEditorClose is in the list, and the
  // tools' own pictures, which stay for the next run, are not.
  const QStringList atClose = ExchangeFilesDeletedAtClose();
  for (const ExchangeRoute& r : kExchangeRoutes) {
    if (r.handOverDeletion == ExchangeDeletion::AtEditorClose) {
      EXPECT_TRUE(atClose.contains(r.handOverName)) << r.handOverName;
    }
    if (r.resultDeletion == ExchangeDeletion::AtEditorClose) {
      EXPECT_TRUE(atClose.contains(r.resultName)) << r.resultName;
    }
  }
  for (const char* kept : {"rahmen.jpg", "gr32.jpg", "airbrush.bmp", "rotate.jpg"})
    EXPECT_FALSE(atClose.contains(kept)) << kept;
}

// A failed write reports why and leaves the old file as it was.
TEST_F(ExchangeFilesTest, AFailedWriteKeepsTheOldFile) {
  const QString path = settings() + "Assign.jpg";
  ASSERT_TRUE(WriteExchangePicture(Picture(20, 10), path, ExchangeFormat::Jpeg));
  // The bytes of the good file, read before the failing writes, are the reference for the last
  // check.
  const QByteArray before = [&] {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  QString error;
  // An empty image cannot be written, and the reason comes back through the error out-parameter.
  EXPECT_FALSE(WriteExchangePicture(QImage(), path, ExchangeFormat::Jpeg, &error));
  EXPECT_FALSE(error.isEmpty());
  // A path in a folder that does not exist fails as well; this call passes no error string at all.
  EXPECT_FALSE(WriteExchangePicture(Picture(20, 10), settings() + "missing/Assign.jpg", ExchangeFormat::Bmp32));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Neither failed write changed the existing Assign.jpg.
  EXPECT_EQ(f.readAll(), before);
}

}  // namespace
