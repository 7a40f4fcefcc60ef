#pragma once
// The dialogs of the common frame, each made ready as its command shows it: a table the tests of
// the frame's keys, of the dialogs' accessible names and of the keyboard walk go through alike.
//
//   ForEachFrameDialog(picture, [&]<class Dialog>(const char* name, std::function<void(Dialog&)> prepare) {
//     ...
//   });
//   ForEachToolWindow(picture, work, language, [&](const char* name, QWidget& window) { ... });
//
// `picture` makes a picture file of the given name for the dialogs that open one.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QString>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/AppContext.h"
#include "effects/dialogs/fColorBlend.h"
#include "effects/dialogs/fMorph.h"
#include "effects/dialogs/fPresetEffects.h"
#include "platform/report/QRPreview.h"
#include "platform/ui/GalleryGrid.h"
#include "platform/ui/PreviewsDialog.h"
#include "printing/calendar/fKalenderModulForm.h"
#include "printing/fPrintModul.h"
#include "printing/fSelect_Programm_or_PDF_Form.h"
#include "support/DialogTestScope.h"
#include "tools/compose/fOwnClipartsInfo.h"
#include "tools/compose/fText.h"
#include "tools/compose/fWasserzeichen.h"

#include "app/fDemoVideos.h"
#include "app/fExpertDemoVideos.h"
#include "app/fProgramMode.h"
#include "app/fProgramNotInstalledBVST.h"
#include "app/fProgramScale.h"
#include "app/fProgrammColor.h"
#include "app/fSupport.h"
#include "app/fUpdateMail.h"
#include "app/fWerbung_Reelmoor.h"
#include "batch/fBatchResize.h"
#include "batch/fBatchSchatten.h"
#include "batch/fConvertPics.h"
#include "batch/fRawImport.h"
#include "batch/fStapel.h"
#include "editor/fCrop.h"
#include "editor/fRotate.h"
#include "editor/fSize.h"
#include "editor/fWizardSave.h"
#include "effects/dialogs/fAutoGeraderichten.h"
#include "effects/dialogs/fAutoGeraderichten_Absicherung.h"
#include "effects/dialogs/fBildModulHDVEffects.h"
#include "effects/dialogs/fBildModulHDVLeadEffects.h"
#include "effects/dialogs/fBildModulJanEffects.h"
#include "effects/dialogs/fBildModulLeadEffects.h"
#include "effects/dialogs/fHistogramm.h"
#include "effects/dialogs/fHistogrammData.h"
#include "effects/dialogs/fRadialStretch.h"
#include "printing/fMetricInch.h"
#include "printing/fSelectPrintMode.h"
#include "printing/fStarSchnitt.h"
#include "tools/compose/fMasks.h"
#include "tools/compose/fPicInPic.h"
#include "tools/compose/fPicInPicRGBALoader.h"
#include "tools/compose/fPicIniPicFont.h"
#include "tools/compose/fRahmen.h"
#include "tools/compose/fSelectSymbol.h"
#include "tools/retouch/fAirbrush.h"
#include "tools/retouch/fCloneBrush.h"
#include "tools/retouch/fEffektpinsel.h"
#include "tools/retouch/fExpertEffects.h"
#include "tools/retouch/fFreistellen_Draw.h"
#include "tools/retouch/fFreistellen_Paste.h"
#include "tools/retouch/fSeletctExpertEffects.h"

template <class Visit>
void ForEachFrameDialog(const std::function<QString(const QString&)>& picture, Visit&& visit) {
  visit.template operator()<TCropForm>("crop", [&](TCropForm& d) { d.FileToCrop = picture("crop.png"); });
  visit.template operator()<TSaveWizzard>("save wizard", {});
  visit.template operator()<TSizeForm>("resize", [](TSizeForm& d) {
    // The resize command's showing: the fixed formats belong to the new picture.
    d.AngepasstComboBox->hide();
    d.FesteFormateLabel->hide();
  });
  visit.template operator()<TRotateForm>("free rotation", {});
  visit.template operator()<TBildModulHDVEffects>("one-click effects", {});
  visit.template operator()<TBildModulJanEffects>("manual effects", {});
  visit.template operator()<TShowValuesForm>("histogram values", {});
  visit.template operator()<TLeadEffectsForm>("colour correction", {});
  visit.template operator()<THDVLeadEffectsForm>("imaging-library effects", {});
  visit.template operator()<TAbsicherungAutoGeradeForm>("straightening check", {});
  visit.template operator()<TRadialStretchForm>("radial stretch", {});
  visit.template operator()<TAutoGeraderichtenForm>("automatic straightening", {});
  visit.template operator()<THistogrammForm>("histogram", {});
  visit.template operator()<TUpdateMailForm>("update mail", {});
  visit.template operator()<TProgramScaleForm>("interface scale", {});
  visit.template operator()<TSupportForm>("support", {});
  visit.template operator()<TProgramModeForm>("interface mode", {});
  visit.template operator()<TWerbungReelmoor>("advert", {});
  visit.template operator()<TDemoVideoForm>("demo videos", {});
  visit.template operator()<TProgrammColorForm>("colour scheme", {});
  visit.template operator()<TProgrammNotInstalledBVSTForm>(
      "sibling product", [](TProgrammNotInstalledBVSTForm& d) { d.FillForLanguage(AppContext().LanguageIndex); });
  visit.template operator()<TExpertDemoVideoForm>("expert videos", [](TExpertDemoVideoForm& d) {
    d.Video1Caption = QStringLiteral("Mask");
    d.Video2Caption = QStringLiteral("Radial");
  });
  visit.template operator()<TMetricInchForm>("units", {});
  visit.template operator()<TStarschnittForm>("poster", {});
  visit.template operator()<TSelectPrintModeForm>("print mode", {});
  visit.template operator()<TPicInPicForm>("picture in picture", {});
  visit.template operator()<TMasksForm>("masks", {});
  visit.template operator()<TRahmenForm>("frames", {});
  visit.template operator()<TSelectSymbolForm>("symbols", {});
  visit.template operator()<TPicInPicRGBALoaderForm>("collage picture", {});
  visit.template operator()<TPicInPicFontForm>("collage text", {});
  visit.template operator()<TSeletctExpertEffectsForm>("expert chooser", {});
  visit.template operator()<TExpertFunctionsForm>("mask and radial effects", {});
  visit.template operator()<TEffektpinselForm>("effect brush", {});
  visit.template operator()<TCloneBrushForm>("clone brush", {});
  visit.template operator()<TAirbrushForm>("airbrush", [&](TAirbrushForm& d) { d.AirbrushFile = picture("airbrush.bmp"); });
  visit.template operator()<TFreistellen_DrawForm>("cut-out", {});
  visit.template operator()<TFreistellen_PasteForm>("cut-out placing", {});
  visit.template operator()<TRAWImportForm>("RAW import", {});
  visit.template operator()<TKonvertModulForm>("conversion", [&](TKonvertModulForm& d) {
    d.PrepareConversionDialog(picture("conversion.png").section(QLatin1Char('/'), 0, -2) + QLatin1Char('/'),
                              QStringLiteral("Brivona Studio"), true, TColor{0xFEF3E2u}, TColor{0xEDD8C7u},
                              AppContext().LanguageIndex);
  });
  visit.template operator()<TStapelForm>("batch", {});
  visit.template operator()<TSchattenForm>("batch shadow", {});
  visit.template operator()<TBatchResizeForm>("batch resize", {});
}

// The tool windows: each made as its command makes it, with the picture, module or report it works
// on, and handed to `visit` with its name. `work` is the modules' work folder, `language` the
// interface language.
template <class Visit>
void ForEachToolWindow(const std::function<QString(const QString&)>& picture, const QString& work, int language,
                       Visit&& visit) {
  { TWasserzeichenForm d; visit("watermark", d); }
  { TTextForm d; visit("text", d); }
  { TOwnClipartsInfoForm d; visit("clipart information", d); }
  { TSelect_Programm_or_PDF_Form d; visit("printing or PDF", d); }
  { TPresetEffectsForm d; visit("preset effects", d); }
  { TColorBlendForm d; visit("reflections", d); }
  { TMorphForm d(picture("morph.png")); visit("warping", d); }
  { TPreviewsDialog d(QImage(picture("previews.png"))); visit("previews", d); }
  for (int mode : {1, 2, 3}) {  // printing, photo album, e-mail: as the editor sets the module up
    TPrintModulForm d;
    d.SetUpModule(uint8_t(mode), mode != 2, work, QStringLiteral("Brivona Studio"), true, TColor{0xFEF3E2u},
                  TColor{0xEDD8C7u}, language);
    // A picture in the gallery: its thumbnail and tick say the picture's name.
    const QString shown = picture("print.png");
    d.GalleryNextGrid->AddRow(QImage(shown), true, shown, QString(), QStringLiteral("print.png"));
    visit(("print module, mode " + std::to_string(mode)).c_str(), d);
  }
  {
    TKalenderModulForm d;
    d.SetUpModule(work, QStringLiteral("Brivona Studio"), true, TColor{0xFEF3E2u}, TColor{0xEDD8C7u}, language);
    visit("calendar", d);
  }
  {
    TQuickRep report;
    report.Language = language;
    ReportBand* detail = report.CreateBand(TReportBandKind::Detail, "DetailBand1");
    detail->Height = 900;
    int served = 0;
    report.OnNeedData = [&served](TQuickRep&, bool& more) { more = served++ < 3; };
    ASSERT_TRUE(report.Prepare());
    TQRStandardPreview d(report);
    visit("report preview", d);
  }
}

// What the tests over these dialogs set up alike: the interface language, the galleries' pictures
// beside the program, and pictures for the dialogs that open one; all as it was afterwards.
class FrameDialogFixture {
 protected:
  explicit FrameDialogFixture(int languageIndex) : scope(languageIndex) {
    AppContext().LanguageIndex = languageIndex;
    AppContext().ProgramDir = QStringLiteral(BRIVONA_BIN_DIR "/");
  }
  ~FrameDialogFixture() { AppContext() = saved_; }
  // A picture file for the dialogs that open one.
  QString Picture(const QString& name) const {
    const QString path = scope.dir.filePath(name);
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(qRgb(90, 140, 60));
    EXPECT_TRUE(picture.save(path));
    return path;
  }

  TAppContext saved_ = AppContext();
  DialogTestScope scope;
};
