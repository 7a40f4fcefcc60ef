/*
 * Maps each editor tool to the files through which the current picture goes to the tool and back,
 * with each file's format and deletion time, in the fixed table kExchangeRoutes. A caller looks up
 * a route with ExchangeRouteOf and writes the hand-over file with WriteHandOver, which builds the
 * path and encodes through WriteExchangePicture. After the run it calls DeleteAfterRun.
 * ExchangeFilesDeletedAtClose gives the names the editor's close removes.
 */
#include "editor/ExchangeFiles.h"

#include <QFile>

#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/ImageTypes.h"
#include "platform/imaging/LeadPicture.h"

using F = ExchangeFormat;
using D = ExchangeDeletion;
using T = ExchangeTool;

// Rows share names: "gr32.bmp" is both the Masks result and the PictureInPicture hand-over, so one
// tool's run overwrites the other's file.
const ExchangeRoute kExchangeRoutes[11] = {
    {T::EffectEngine, "Assign.jpg", F::Jpeg, D::AtEditorClose, "Assign.jpg", F::JpegObject, D::AtEditorClose},
    {T::LightReflections, "Assign.jpg", F::Jpeg, D::AtEditorClose, "Assign.jpg", F::Jpeg, D::AtEditorClose},
    {T::ExpertTools, "Assign.jpg", F::Jpeg, D::AtEditorClose, "Assign.jpg", F::Jpeg, D::AtEditorClose},
    {T::Frames, "rahmen.jpg", F::Jpeg, D::Stays, "rahmen.bmp", F::BmpData, D::AfterEveryRun},
    {T::Morph, "Morph.jpg", F::Jpeg, D::AfterEveryRun, "Morph.jpg", F::BmpData, D::AfterEveryRun},
    {T::Masks, "gr32.jpg", F::Jpeg, D::Stays, "gr32.bmp", F::BmpData, D::AfterEveryRun},
    {T::PictureInPicture, "gr32.bmp", F::Bmp32, D::AfterEveryRun, "gr32.bmp", F::Bmp32, D::AfterEveryRun},
    {T::Airbrush, "airbrush.bmp", F::Bmp32, D::AfterEveryRun, "airbrush.bmp", F::Bmp32, D::AfterEveryRun},
    {T::BatchWatermark, "Assign.bmp", F::Bmp32, D::AtEditorClose, "Assign.bmp", F::Bmp32, D::AtEditorClose},
    {T::RotatePreview, "rotate.jpg", F::Jpeg, D::AfterApply, "rotate.jpg", F::Jpeg, D::AfterApply},
    {T::Crop, "Assign.jpg", F::Jpeg, D::AtEditorClose, "Assign.jpg", F::Jpeg, D::AtEditorClose},
};

const ExchangeRoute& ExchangeRouteOf(ExchangeTool tool) {
  for (const ExchangeRoute& r : kExchangeRoutes)
    if (r.tool == tool) return r;
  // A tool with no row falls back to the first row, the EffectEngine route.
  return kExchangeRoutes[0];
}

QString HandOverPath(const QString& settingsDir, const ExchangeRoute& route) {
  // Plain concatenation, so settingsDir must end in "/": "cfg/" gives "cfg/Morph.jpg".
  return settingsDir + QString::fromLatin1(route.handOverName);
}

QString ResultPath(const QString& settingsDir, const ExchangeRoute& route) {
  return settingsDir + QString::fromLatin1(route.resultName);
}

bool WriteExchangePicture(const QImage& picture, const QString& path, ExchangeFormat format, QString* error) {
  // Exchange files live only for one run of a tool: no flush to disk.
  constexpr WriteMode kSession = WriteMode::Session;
  switch (format) {
    case F::Jpeg:
      return SaveImageFile(picture, path, 23, 24, 4, error, kSession) == LeadStatus::SUCCESS;
    case F::Bmp32:
      return SaveImageFile(picture, path, 6, 32, -1, error, kSession) == LeadStatus::SUCCESS;
    case F::JpegObject:
      return SaveJpegFile(picture, path, kJpegClassDefaultQuality, error, kSession);
    case F::BmpData:
      // Pictures with alpha are saved at 32 bits, others at 24.
      return SaveImageFile(picture, path, 6, picture.hasAlphaChannel() ? 32 : 24, -1, error, kSession) ==
             LeadStatus::SUCCESS;
  }
  // Reached only for a value outside the enum's four.
  return false;
}

bool WriteHandOver(const LeadPicture& picture, const QString& settingsDir, const ExchangeRoute& route,
                   QString* error) {
  return WriteExchangePicture(picture.Bitmap(), HandOverPath(settingsDir, route), route.handOverFormat, error);
}

void DeleteAfterRun(const QString& settingsDir, const ExchangeRoute& route) {
  // Without this, the removes below would take bare names relative to the current folder.
  if (settingsDir.isEmpty()) return;
  // For Frames the hand-over "rahmen.jpg" Stays, so only the result "rahmen.bmp" goes.
  if (route.handOverDeletion == D::AfterEveryRun) QFile::remove(HandOverPath(settingsDir, route));
  if (route.resultDeletion == D::AfterEveryRun) QFile::remove(ResultPath(settingsDir, route));
}

QStringList ExchangeFilesDeletedAtClose() {
  // The airbrush's file is removed by its own runs; the symbol tool's scratch bitmaps only here.
  return {QStringLiteral("actsymbol.bmp"), QStringLiteral("actsymbol-mask.bmp"), QStringLiteral("gr32.bmp"),
          QStringLiteral("Morph.jpg"),     QStringLiteral("rahmen.bmp"),         QStringLiteral("Assign.bmp"),
          QStringLiteral("Assign.jpg")};
}
