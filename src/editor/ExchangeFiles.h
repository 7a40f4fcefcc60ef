#pragma once
// The exchange files through which the editor hands the current picture to a tool and takes the
// tool's result back. All lie in the settings folder. Each hand-over route is one row of
// kExchangeRoutes: the file the editor writes before the tool runs (and its format), the file it
// loads afterwards, and when each of them is deleted. A command only names its route.
//
//   const ExchangeRoute& r = ExchangeRouteOf(ExchangeTool::Frames);
//   WriteHandOver(view, settingsDir, r);          // "rahmen.jpg", JPEG 23/24/4
//   ... tool runs; on OK the editor writes the tool's result to ResultPath(settingsDir, r) ...
//   DeleteAfterRun(settingsDir, r);              // "rahmen.bmp" goes on every outcome

#include <QImage>
#include <QString>
#include <QStringList>

class LeadPicture;

enum class ExchangeTool {
  EffectEngine,     // the draw engine's input and its take-backs
  LightReflections, // the reflections dialog: reduced preview, then the full picture
  ExpertTools,      // the expert chooser's source and result
  Frames,
  Morph,
  Masks,
  PictureInPicture, // picture in picture, cliparts, symbols and collage
  Airbrush,
  BatchWatermark,
  RotatePreview,    // the free rotation's preview
  Crop,             // the crop dialog's picture, cropped in place
};

// How a file is written.
enum class ExchangeFormat {
  Jpeg,        // the imaging control's save: format 23, 24 bits, quality factor 4
  Bmp32,       // the imaging control's save: format 6, 32 bits, quality factor -1
  JpegObject,  // the framework's JPEG class at its default quality 90
  BmpData,     // the 32-bit bitmap library's own save (BMP data, whatever the name says)
};

// When a file of a route is deleted.
enum class ExchangeDeletion {
  AtEditorClose,  // stays until the editor closes
  AfterEveryRun,  // deleted at the end of every run, whatever the tool's result
  Stays,          // only overwritten by the next run
  AfterApply,     // deleted when the tool's result is applied; stays after Cancel
};

struct ExchangeRoute {
  ExchangeTool tool;
  const char* handOverName;  // written by the editor before the tool
  ExchangeFormat handOverFormat;
  ExchangeDeletion handOverDeletion;
  const char* resultName;    // loaded into the view after OK (may be the hand-over file)
  ExchangeFormat resultFormat;
  ExchangeDeletion resultDeletion;
};

extern const ExchangeRoute kExchangeRoutes[11];

const ExchangeRoute& ExchangeRouteOf(ExchangeTool tool);

// settingsDir ends in "/".
QString HandOverPath(const QString& settingsDir, const ExchangeRoute& route);
QString ResultPath(const QString& settingsDir, const ExchangeRoute& route);

// Writes a picture in one of the formats; false (and a reason) when it cannot be written. Every
// write goes through a temporary file, so a failed write leaves the old file as it was.
bool WriteExchangePicture(const QImage& picture, const QString& path, ExchangeFormat format,
                          QString* error = nullptr);
// Writes the route's hand-over file from a picture (the view, a reduced copy ...).
bool WriteHandOver(const LeadPicture& picture, const QString& settingsDir, const ExchangeRoute& route,
                   QString* error = nullptr);

// The clean-up at the end of a run, on every outcome: the files of the route that are deleted
// after every run. Missing files are no error.
void DeleteAfterRun(const QString& settingsDir, const ExchangeRoute& route);

// The exchange files the editor's close deletes, in the order it deletes them. Besides the routes'
// files deleted at close or after every run, the symbol tool's two scratch bitmaps.
QStringList ExchangeFilesDeletedAtClose();
