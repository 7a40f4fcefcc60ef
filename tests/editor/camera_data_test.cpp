// A photograph's camera data (the EXIF block: make, model, time taken) through every command and
// dialog that gives the picture back changed: the working copy keeps it, Undo keeps it, and
// "Save picture" writes it, with the orientation normal and the new size. A tool's result comes
// back through exchange files that carry none, so each road is tried.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QMouseEvent>
#include <functional>

#include <tiffio.h>

#include "EditorFixture.h"
#include "ToolAnswers.h"
#include "app/AppContext.h"
#include "app/Exif.h"
#include "batch/fBatchSchatten.h"
#include "batch/fConvertPics.h"
#include "batch/fStapel.h"
#include "editor/fCrop.h"
#include "editor/fRotate.h"
#include "editor/fSize.h"
#include "editor/SaveRules.h"
#include "effects/dialogs/WarpImageView.h"
#include "effects/dialogs/fBildModulHDVEffects.h"
#include "effects/dialogs/fBildModulHDVLeadEffects.h"
#include "effects/dialogs/fBildModulJanEffects.h"
#include "effects/dialogs/fBildModulLeadEffects.h"
#include "effects/dialogs/fColorBlend.h"
#include "effects/dialogs/fMorph.h"
#include "effects/dialogs/fPresetEffects.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/PictureMetadata.h"
#include "platform/ui/CropInteraction.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/MouseDrag.h"
#include "support/CameraExif.h"
#include "tools/compose/fMasks.h"
#include "tools/compose/fPicInPic.h"
#include "tools/compose/fRahmen.h"
#include "tools/compose/fText.h"
#include "tools/retouch/fAirbrush.h"
#include "tools/retouch/fExpertEffects.h"
#include "tools/retouch/fSeletctExpertEffects.h"

namespace {

// SetUp makes this the program directory of every test; the trailing slash lets file names be
// appended directly.
const QString kBinDir = QStringLiteral(BRIVONA_BIN_DIR "/");
// Written by the first test before its loop and read by the frames road's ChooseFrameFile lambda,
// which captures nothing, so the path has to live at namespace scope.
QString frameFile;  // the frames dialog's choice

// Drags a frame from point (20, 20) to (260, 200) on the crop tool, a span of 240 by 180 in the
// frame's coordinates; both crop roads use it after choosing their format.
void DrawCropFrame(TCropForm& crop) {
  CropFrame& frame = crop.CropTool()->Frame();
  frame.BeginDrag({20, 20}, 0.5);
  frame.DragTo({260, 200});
  frame.EndDrag();
}

// The roads besides those of kTools: what the user does in each dialog a command shows (nullptr
// when the dialog closes by itself).
const ToolCase kMoreRoads[] = {
    {"crop to a free frame", &TBildModulForm::BitBtnNew7Click,
     [](QDialog& d) -> QAbstractButton* {
       // As<TCropForm> narrows the dialog the command showed; the two crop roads differ only in
       // the format button clicked before the same frame is drawn.
       auto& f = As<TCropForm>(d);
       f.RadioButton_Frei->click();
       DrawCropFrame(f);
       return f.AusfuehrenBitBtn;
     }},
    {"crop to a photo-print format", &TBildModulForm::MainMenuItem9Click,
     [](QDialog& d) -> QAbstractButton* {
       auto& f = As<TCropForm>(d);
       f.RadioButton10_15->click();
       DrawCropFrame(f);
       return f.AusfuehrenBitBtn;
     }},
    {"perspective crop", &TBildModulForm::BitBtnNew7Click,
     [](QDialog& d) -> QAbstractButton* {
       auto& f = As<TCropForm>(d);
       // No frame is drawn here: the perspective choice and the Ausfuehren button alone must
       // change the picture, which the test proves through UndoCount and the bitmap compare.
       f.PerspectiveRadioButton->click();
       return f.AusfuehrenBitBtn;
     }},
    {"free rotation", &TBildModulForm::BitBtnNew2Click,
     [](QDialog& d) -> QAbstractButton* {
       auto& f = As<TRotateForm>(d);
       // Adds 15 to the slider's current value, so the angle differs from the one the dialog
       // opened with, whatever that was.
       f.TrackBar1->setValue(f.TrackBar1->value() + 15);
       return f.BitBtn1;
     }},
    {"turn right", &TBildModulForm::BitBtnNew1Click, {}},
    {"sharpen or blur", &TBildModulForm::BitBtnNew13Click,
     [](QDialog& d) -> QAbstractButton* {
       auto& f = As<TLeadEffectsForm>(d);
       f.SharpenTrackBar->setValue(-500);
       return f.SaveBitBtn;
     }},
    {"painting", &TBildModulForm::BitBtnNew27Click,
     [](QDialog& d) -> QAbstractButton* {
       auto& f = As<THDVLeadEffectsForm>(d);
       f.RadioButton2->click();
       return f.SaveBitBtn;
     }},
    {"preset effects", &TBildModulForm::BitBtnNew28Click,
     [](QDialog& d) -> QAbstractButton* {
       auto& f = As<TPresetEffectsForm>(d);
       // The name refers to Bright.ini and Bright.jpg, which the first test writes into
       // effectpresets and loads with BuildGallery before its loop.
       f.ApplyPresetFile("IMAGE_Bright");
       return f.SaveBitBtn;
     }},
    {"light reflections", &TBildModulForm::BitBtnNew29Click,
     [](QDialog& d) -> QAbstractButton* {
       auto& f = As<TColorBlendForm>(d);
       // Emits the sixth image's Click signal directly, as a press on it would; BitBtn2 then
       // applies it and BFinish goes back to Exec to be clicked.
       emit f.Image[5]->Click();
       f.BitBtn2->click();
       return f.BFinish;
     }},
    {"frames", &TBildModulForm::BitBtnNew14Click,
     [](QDialog& d) -> QAbstractButton* {
       auto& f = As<TRahmenForm>(d);
       // Replaces the file chooser with one returning frameFile, the 400 x 300 picture the test
       // writes, so BitBtn1 loads it without a file dialog.
       f.ChooseFrameFile = [] { return frameFile; };
       f.BitBtn1->click();
       f.WidthTrackBar->setValue(20);
       return f.SaveBitBtn;
     }},
    {"airbrush", &TBildModulForm::BitBtnNew20Click,
     [](QDialog& d) -> QAbstractButton* {
       auto& f = As<TAirbrushForm>(d);
       f.FormActivate();
       f.SelSizeTrackBar->setValue(20);
       TImageEnView* view = f.ImageEnView1;
       // The drag runs along y = 120 from x = 60 to x = 260 in bitmap coordinates; BitmapToClient
       // turns both ends into the widget positions the mouse events need.
       DragWithLeftButton(view, view->BitmapToClient(QPointF(60, 120)).toPoint(),
                          view->BitmapToClient(QPointF(260, 120)).toPoint());
       return f.SaveBitBtn;
     }},
    {"masks", &TBildModulForm::BitBtnNew25Click,
     [](QDialog& d) -> QAbstractButton* { return As<TMasksForm>(d).WeiterBitBtn; }},
    {"cliparts", &TBildModulForm::BitBtnNew22Click,
     [](QDialog& d) -> QAbstractButton* {
       auto& f = As<TPicInPicForm>(d);
       f.GalleryNextGridCellClick(2);
       return f.SaveBitBtn;
     }},
    {"expert functions: radial effect", &TBildModulForm::BitBtnNew30Click,
     [](QDialog& d) -> QAbstractButton* {
       // This road passes through two dialogs: Exec first gets the chooser, where the fifth card
       // box starts the tool, and the same lambda is then called again for the tool's own dialog;
       // nullptr tells Exec there is no button to click.
       if (auto* chooser = qobject_cast<TSeletctExpertEffectsForm*>(&d)) {
         chooser->CardCheckBoxes[4]->click();  // the tool runs and the chooser closes
         return nullptr;
       }
       auto& tool = As<TExpertFunctionsForm>(d);
       tool.FormActivate();
       tool.RadioButton3->click();
       tool.RDTrackBar2->setValue(255);
       tool.ImageEnView1->SelectRect(QRect(60, 45, 120, 90));
       // The calculation runs before SaveBitBtn is returned, so the click in Exec hands back a
       // computed result.
       tool.StartCalculateAutomaticBitBtn->click();
       return tool.SaveBitBtn;
     }},
};

// Fixture of these tests: on top of EditorTest it sets the program directory and creates the out
// folder under the temporary home.
class CameraDataTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    AppContext().ProgramDir = kBinDir;
    // out ends with a slash so SaveAs and the tests can append file names to it.
    out = home_->Home() + "/out/";
    QDir().mkpath(out);
  }

  // A camera's JPEG of 320 x 240 with its EXIF block and a resolution of 300 dpi.
  QString WriteCameraPhoto(const QString& name) {
    PictureMetadata camera;
    // The EXIF block and the 300 dpi density travel in one PictureMetadata that SaveImageFile
    // writes into the JPEG.
    camera.exif = MakeCameraExif(1, 320, 240).block;
    camera.densityUnit = 1;
    camera.densityX = camera.densityY = 300;
    const QString path = pictures + name;
    // A result of 1 is the success checked; each call writes its own name into pictures, so every
    // road opens a file of its own.
    EXPECT_EQ(SaveImageFile(TestPicture(320, 240), path, 23, 24, 4, camera), 1);
    return path;
  }

  // The camera's make, model and time, the orientation normal and the picture's own size.
  static void ExpectCameraData(const QString& path, const char* where) {
    // where labels the stage in failure output, so one helper serves the opened, working, saved
    // and undone copies.
    SCOPED_TRACE(where);
    TExif exif;
    // In a void helper ASSERT_TRUE returns from the helper only, skipping its other checks when
    // the EXIF block cannot be read; the calling test goes on.
    ASSERT_TRUE(exif.ReadFromFile(path)) << path.toStdString();
    EXPECT_EQ(exif.Make, "Testcam");
    EXPECT_EQ(exif.Model, "T-100");
    EXPECT_EQ(exif.DateTimeOriginal, "2024:05:01 10:20:30");
    // Expected to be 1 also after the turn roads, so a turn must be carried by the pixels and not
    // by this tag.
    EXPECT_EQ(exif.Orientation, 1);
    const PictureMetadata saved = ReadJpegMetadata(path);
    // The density is read from the JPEG header separately from the EXIF parse above.
    EXPECT_EQ(saved.Density(), (PictureDensity{1, 300, 300}));
  }

  // "Save picture" of the picture on show as out/<name>.
  QString SaveAs(const QString& name) {
    // The save-file dialog is replaced by one answering out + name, so SaveOnePicture writes there
    // without showing a dialog.
    editor->Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&, int&,
                                   const std::function<QString(int)>&) { return out + name; };
    EXPECT_TRUE(editor->SaveOnePicture());
    return out + name;
  }

  QString out;
};

}  // namespace

// Each road opens a fresh photo, changes it once through the stubbed Exec, then checks the working
// copy, a save, Undo and a save after Undo.
TEST_F(CameraDataTest, EveryRoadThatChangesThePictureKeepsItsCameraData) {
  // The frames' picture and a preset gallery of one preset.
  QImage framePicture(400, 300, QImage::Format_RGB32);
  // The frame picture gets a 30-pixel border of one colour around a 340 x 240 middle of another (x
  // 30 to 369, y 30 to 269).
  framePicture.fill(qRgb(90, 50, 20));
  for (int y = 30; y < 270; ++y)
    for (int x = 30; x < 370; ++x) framePicture.setPixel(x, y, qRgb(255, 0, 255));
  frameFile = WritePicture("frame.bmp", framePicture);
  // BuildGallery is given this folder; the preset's sample picture and settings go into its
  // effectpresets subfolder.
  const QString presets = home_->Home() + "/presets/";
  QDir().mkpath(presets + "effectpresets");
  QImage sample(170, 113, QImage::Format_RGB32);
  sample.fill(Qt::gray);
  ASSERT_TRUE(sample.save(presets + "effectpresets/Bright.jpg", "JPG"));
  {
    // The enclosing block closes the QFile, so the INI is written out before BuildGallery reads
    // it.
    QFile ini(presets + "effectpresets/Bright.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[SETTINGS]\nHelligkeit=80\n");
  }
  PresetEffectsForm()->BuildGallery(presets);

  std::vector<ToolCase> roads(std::begin(kTools), std::end(kTools));
  roads.insert(roads.end(), std::begin(kMoreRoads), std::end(kMoreRoads));
  int n = 0;
  for (const ToolCase& road : roads) {
    SCOPED_TRACE(road.name);
    // ++n with width 4 and padding '0' gives IMG_0001.jpg, IMG_0002.jpg and so on, so the
    // display-name check tells each road's photo apart.
    const QString name = QStringLiteral("IMG_%1.jpg").arg(++n, 4, 10, QLatin1Char('0'));
    editor->OpenPicture(WriteCameraPhoto(name));
    ASSERT_EQ(editor->CurrentRow().displayName, name);
    // Taken before the command, since the checks after the change and after Undo must read the
    // same working copy.
    const QString working = editor->Session().CurrentFile();
    ExpectCameraData(working, "opened");
    // Kept to prove afterwards that the road changed the pixels and, after Undo, to compare the
    // size.
    const QImage before = editor->ViewLEADImage->Bitmap();
    messages.clear();
    // Exec shows the dialog, makes it active, lets the road act and clicks the button it returns;
    // a dialog still visible then is ended with result 2, and its result goes back to the command.
    editor->Dialogs.Exec = [&](QDialog* form) {
      form->show();
      QApplication::setActiveWindow(form);
      if (QAbstractButton* ok = road.change(*form)) ok->click();
      if (form->isVisible()) form->done(2);  // the result was not given back
      return form->result();
    };
    // std::invoke calls the member-function pointer on editor.
    std::invoke(road.command, editor);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // Exactly one undo step: each road must change the picture once.
    ASSERT_EQ(editor->UndoCount(), 1) << "the picture was not changed";
    ASSERT_NE(editor->ViewLEADImage->Bitmap(), before);
    // From here on no dialog is expected; any Exec fails the test with the dialog's class name and
    // answers 2.
    editor->Dialogs.Exec = [](QDialog* form) {
      ADD_FAILURE() << "unexpected " << form->metaObject()->className();
      return 2;
    };
    ExpectCameraData(working, "working copy");
    ExpectCameraData(SaveAs(QStringLiteral("changed-%1.jpg").arg(n)), "saved");
    // Undo must bring back the original size before the working copy and another save are checked.
    editor->UndoBitBtnNewClick();
    EXPECT_EQ(editor->ViewLEADImage->Bitmap().size(), before.size());
    ExpectCameraData(working, "working copy after Undo");
    ExpectCameraData(SaveAs(QStringLiteral("undone-%1.jpg").arg(n)), "saved after Undo");
  }
}

// The batch routes rewrite every picture's working copy: each keeps its own camera data.
TEST_F(CameraDataTest, TheBatchRoutesKeepEveryPicturesCameraData) {
  // Two photos; the OpenFile stub answers IMG_0001.jpg and OpenSeriesWithDialog must load both as
  // a series.
  WriteCameraPhoto("IMG_0001.jpg");
  WriteCameraPhoto("IMG_0002.jpg");
  editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return pictures + "IMG_0001.jpg"; };
  editor->OpenSeriesWithDialog();
  ASSERT_EQ(editor->FileListBox->Count(), 2);
  const struct {
    const char* name;
    // Pointer to the TStapelForm radio button that selects the route, applied with .* inside Exec.
    QRadioButton* TStapelForm::*route;
    std::function<void(QDialog&)> answer;
  } routes[] = {
      {"shadow", &TStapelForm::RadioButton2, [](QDialog& d) { As<TSchattenForm>(d).OkClick(); }},
      {"colour correction", &TStapelForm::RadioButton4,
       [](QDialog& d) {
         auto& f = As<TLeadEffectsForm>(d);
         f.RedTrackBar->setValue(50);
         f.OkClick();
       }},
  };
  for (const auto& r : routes) {
    SCOPED_TRACE(r.name);
    messages.clear();
    QStringList dialogs;
    // Records each dialog's class; the batch chooser gets the route ticked and Weiter pressed,
    // every other dialog is shown and answered by the route, and ended with 2 if still open.
    editor->Dialogs.Exec = [&](QDialog* d) {
      dialogs << d->metaObject()->className();
      if (auto* chooser = qobject_cast<TStapelForm*>(d)) {
        ((*chooser).*(r.route))->setChecked(true);
        chooser->WeiterBitBtnClick();
        return chooser->result();
      }
      d->show();
      r.answer(*d);
      if (d->isVisible()) d->done(2);
      return d->result();
    };
    // Bytes of the first working copy before the route, read by a lambda called at once; an
    // unreadable file gives an empty array.
    const QByteArray before = [&] {
      QFile f(editor->Session().WorkDir() + "IMG_0001.jpg");
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    editor->BitBtnNew19Click();
    // Two dialogs are expected: the chooser and the route's own dialog.
    EXPECT_EQ(dialogs.size(), 2) << dialogs.join(' ').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    QFile changed(editor->Session().WorkDir() + "IMG_0001.jpg");
    ASSERT_TRUE(changed.open(QIODevice::ReadOnly));
    // Compared byte for byte, so a route that leaves the working copy as it was fails here.
    EXPECT_NE(changed.readAll(), before) << "the route changed nothing";
    for (int row = 0; row < 2; ++row) {
      // Selecting and clicking the row makes CurrentFile name that picture's working copy; saves
      // are named after route and row, such as "shadow-0.jpg".
      editor->FileListBox->SetItemIndex(row);
      editor->FileListBoxClick();
      ExpectCameraData(editor->Session().CurrentFile(), "working copy");
      ExpectCameraData(SaveAs(QStringLiteral("%1-%2.jpg").arg(r.name).arg(row)), "saved");
    }
  }
}

namespace {

// A TIFF of the test picture (320 x 240, 300 dpi) in the given compression and byte order, as
// libtiff writes it, with the camera data of MakeCameraExif added.
QByteArray CameraTiff(int compression, bool bigEndian) {
  // RGB888 rows are width * 3 bytes, 320 * 3 = 960, matching 3 samples of 8 bits, so each scanline
  // can go to libtiff as it is.
  const QImage img = TestPicture(320, 240).convertToFormat(QImage::Format_RGB888);
  QTemporaryFile tmp;
  EXPECT_TRUE(tmp.open());
  // Only the name is used: the file is closed so libtiff can open the path itself, and
  // QTemporaryFile removes it when tmp goes out of scope.
  const QByteArray name = QFile::encodeName(tmp.fileName());
  tmp.close();
  // In libtiff's mode string "b" writes big-endian and "l" little-endian byte order.
  TIFF* tif = TIFFOpen(name.constData(), bigEndian ? "wb" : "wl");
  EXPECT_NE(tif, nullptr);
  if (!tif) return {};
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(img.width()));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(img.height()));
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
  // With JPEG compression the photometric is YCbCr and JPEGCOLORMODE_RGB below lets libtiff take
  // RGB rows and convert them; other compressions store RGB directly.
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, compression == COMPRESSION_JPEG ? PHOTOMETRIC_YCBCR : PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, uint16_t(compression));
  if (compression == COMPRESSION_JPEG) TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
  // 16 rows per strip gives 240 / 16 = 15 strips.
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(16));
  TIFFSetField(tif, TIFFTAG_XRESOLUTION, 300.0);
  TIFFSetField(tif, TIFFTAG_YRESOLUTION, 300.0);
  TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  for (int y = 0; y < img.height(); ++y) {
    std::vector<uchar> row(img.constScanLine(y), img.constScanLine(y) + img.width() * 3);
    TIFFWriteScanline(tif, row.data(), uint32_t(y), 0);
  }
  // TIFFClose writes the file out, so the bytes are read only after it.
  TIFFClose(tif);
  QFile f(QString::fromLocal8Bit(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  PictureMetadata camera;
  camera.exif = MakeCameraExif(1, 320, 240).block;
  // Only the EXIF block is added here; the 300 dpi already sits in the resolution tags written
  // above.
  return WithTiffMetadata(f.readAll(), camera, 320, 240);
}

// The camera's make, model and time as libtiff reads them from a TIFF file, and its size.
struct TiffCamera {
  QString make, model, taken;
  QSize size;
};
// Reads with libtiff itself, apart from the program's TExif; if libtiff cannot open the file the
// strings stay empty and the size invalid, so every expectation fails.
TiffCamera ReadTiffCamera(const QString& path) {
  TiffCamera c;
  TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
  if (!tif) return c;
  char* text = nullptr;
  if (TIFFGetField(tif, TIFFTAG_MAKE, &text)) c.make = QString::fromLatin1(text);
  if (TIFFGetField(tif, TIFFTAG_MODEL, &text)) c.model = QString::fromLatin1(text);
  uint32_t w = 0, h = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  c.size = QSize(int(w), int(h));
  // DateTimeOriginal lives in the EXIF sub-directory, so libtiff switches to it through the
  // EXIFIFD offset; make, model and size are read before that switch.
  toff_t exif = 0;
  if (TIFFGetField(tif, TIFFTAG_EXIFIFD, &exif) && TIFFReadEXIFDirectory(tif, exif) &&
      TIFFGetField(tif, EXIFTAG_DATETIMEORIGINAL, &text))
    c.taken = QString::fromLatin1(text);
  TIFFClose(tif);
  return c;
}

// The size is passed in because a turned save is 240 x 320, not 320 x 240.
void ExpectTiffCamera(const QString& path, QSize size, const char* where) {
  SCOPED_TRACE(where);
  const TiffCamera c = ReadTiffCamera(path);
  EXPECT_EQ(c.make, "Testcam") << path.toStdString();
  EXPECT_EQ(c.model, "T-100");
  EXPECT_EQ(c.taken, "2024:05:01 10:20:30");
  EXPECT_EQ(c.size, size);
  // The density is checked through the program's own loader.
  EXPECT_EQ(LoadImageFile(path).info.density, (PictureDensity{1, 300, 300}));
}

}  // namespace

// TIFF photographs (of any byte order, also those holding JPEG data) and JPEG data under a TIFF's
// name keep their camera data as JPEG photographs do: in the working copy, through a change and
// its Undo, and into the TIFF that "Save picture" and "Save all pictures" write; and so does the
// list the conversion to TIF reopens.
TEST_F(CameraDataTest, TiffPicturesAndTheConversionKeepTheCameraData) {
  PictureMetadata camera;
  camera.exif = MakeCameraExif(1, 320, 240).block;
  camera.densityUnit = 1;
  camera.densityX = camera.densityY = 300;
  // The fourth source is JPEG data under a .tif name; the loop gives it the camera data with
  // WithJpegMetadata.
  const struct {
    const char* name;
    QByteArray bytes;
  } sources[] = {
      {"lzw.tif", CameraTiff(COMPRESSION_LZW, false)},
      {"motorola.tif", CameraTiff(COMPRESSION_LZW, true)},
      {"jpeg-in-tiff.tif", CameraTiff(COMPRESSION_JPEG, false)},
      {"jpeg-data.tif", EncodeImage(TestPicture(320, 240), 23, 24, 4, nullptr)},
  };
  for (const auto& source : sources) {
    SCOPED_TRACE(source.name);
    const QString path = pictures + source.name;
    QByteArray bytes = source.bytes;
    // The bytes, not the name, decide: JPEG content gets the EXIF added, while TIFF content
    // carries it from CameraTiff.
    if (SniffImageKind(bytes) == ImageKind::Jpeg) bytes = WithJpegMetadata(bytes, camera, 320, 240);
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    }
    // The source is checked only for TIFF content, since ReadTiffCamera uses libtiff.
    if (SniffImageKind(bytes) == ImageKind::Tiff) ExpectTiffCamera(path, {320, 240}, "source");
    editor->OpenPicture(path);
    ASSERT_EQ(editor->CurrentRow().displayName, source.name);
    const QString working = editor->Session().CurrentFile();
    ExpectCameraData(working, "opened");
    // Saved unchanged, every source, also the JPEG-data one, must come out as a TIFF with the
    // camera data.
    ExpectTiffCamera(SaveAs(QStringLiteral("unchanged-%1").arg(source.name)), {320, 240}, "saved unchanged");
    editor->BitBtnNew1Click();  // turn right
    ASSERT_EQ(editor->UndoCount(), 1);
    ExpectCameraData(working, "turned");
    // Turning right swaps the size: 320 x 240 becomes 240 x 320.
    ExpectTiffCamera(SaveAs(QStringLiteral("turned-%1").arg(source.name)), {240, 320}, "saved turned");
    editor->UndoBitBtnNewClick();
    ExpectCameraData(working, "after Undo");
    ExpectTiffCamera(SaveAs(QStringLiteral("undone-%1").arg(source.name)), {320, 240}, "saved after Undo");
  }

  // The whole list converted to TIF, reopened from the conversion folder and saved at once.
  editor->Dialogs.Exec = [](QDialog* d) {
    // Only the conversion dialog is expected; it chooses TIF and converts, while any other dialog
    // fails the test and answers 2.
    auto* form = qobject_cast<TKonvertModulForm*>(d);
    EXPECT_NE(form, nullptr);
    if (!form) return 2;
    form->TIFRadioButton->click();
    form->ConvertBitBtnClick();
    return form->result();
  };
  // Every message is recorded and answered Yes, so questions during the conversion or the save-all
  // go on.
  SetMessageDialogResponder([this](const MessageDialogRequest& r) {
    messages << r.message;
    return int(mrYes);
  });
  const int rows = editor->FileListBox->Count();
  ASSERT_GT(rows, 0);
  // Runs the menu action by its object name; the list must keep its row count and then show .tif
  // names.
  Trigger("Bildformatkonvertieren1");
  ASSERT_EQ(editor->FileListBox->Count(), rows);
  EXPECT_TRUE(editor->RowAt(0).displayName.endsWith(".tif"));
  const QString all = out + "all/";
  QDir().mkpath(all);
  // SaveAllPictures writes into the folder this stub answers.
  editor->Dialogs.ChooseFolder = [&](const QString&, const QString&) { return all; };
  for (int row = 0; row < rows; ++row) {
    SCOPED_TRACE(editor->RowAt(row).displayName.toStdString());
    // Reads each row's working copy through workingName, so no row has to be selected.
    ExpectCameraData(editor->Session().WorkDir() + editor->RowAt(row).workingName, "converted working copy");
  }
  ASSERT_TRUE(editor->SaveAllPictures()) << messages.join('\n').toStdString();
  const QStringList saved = QDir(all).entryList(QDir::Files, QDir::Name);
  // One file per row, each checked at 320 x 240, the size every source has again after its Undo.
  EXPECT_EQ(saved.size(), rows);
  for (const QString& name : saved) ExpectTiffCamera(all + name, {320, 240}, "saved after the conversion");
}
