/*
 * Builds the introduction video dialog with fixed geometry and wires its five video buttons to
 * OpenVideo by index. VideoPage turns an index and a language into a page on the maker's German or
 * international site, and OpenVideo opens it only when that language has one.
 */
#include "app/fDemoVideos.h"

#include <QLabel>

#include "app/AppContext.h"
#include "app/Branding.h"
#include "app/fSupport.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"

namespace {

// German and English page of each button: VideoBitBtn, BitBtn1 ... BitBtn4.
const char* const kPages[5][2] = {
    {"bilderserie-oeffnen.html", "open-series-of-pictures.html"},
    {"bild-oeffnen.html", "open-picture.html"},
    {"bild-bearbeiten.html", "edit-picture.html"},
    {"text-hinzufuegen.html", "add-text.html"},
    {"collagen-erstellen.html", "create-collage.html"},
};

}  // namespace

TDemoVideoForm* DemoVideoForm() { return LongLivedForm<TDemoVideoForm>(); }

TDemoVideoForm::TDemoVideoForm() : TFrameDialog(QStringLiteral("fDemoVideos")) {
  setObjectName(QStringLiteral("DemoVideoForm"));
  resize(400, 390);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 400, 390);
  Image1 = NewComponent<QLabel>(this, "Image1", 0, 0, 400, 50);
  Image1->setScaledContents(true);
  Label1 = NewComponent<QLabel>(this, "Label1", 24, 62, 352, 20);
  SetBold(Label1);
  VideoBitBtn = NewComponent<TBitBtnNew>(this, "VideoBitBtn", 24, 88, 352, 32);
  BitBtn1 = NewComponent<TBitBtnNew>(this, "BitBtn1", 24, 126, 352, 32);
  Label2 = NewComponent<QLabel>(this, "Label2", 24, 172, 352, 20);
  SetBold(Label2);
  BitBtn2 = NewComponent<TBitBtnNew>(this, "BitBtn2", 24, 198, 352, 32);
  BitBtn3 = NewComponent<TBitBtnNew>(this, "BitBtn3", 24, 236, 352, 32);
  BitBtn4 = NewComponent<TBitBtnNew>(this, "BitBtn4", 24, 274, 352, 32);
  CloseBitBtn = NewComponent<TBitBtnNew>(this, "CloseBitBtn", 280, 346, 96, 28);
  // CDROMBitBtn is not created here; only its geometry is set, level with the close button.
  CDROMBitBtn->setGeometry(24, 346, 120, 28);
  TBitBtnNew* const buttons[] = {VideoBitBtn, BitBtn1, BitBtn2, BitBtn3, BitBtn4};
  // Each lambda captures its own index, so button i opens row i of the page table: VideoBitBtn row
  // 0, BitBtn4 row 4.
  for (int i = 0; i < 5; ++i) connect(buttons[i], &QAbstractButton::clicked, this, [this, i] { OpenVideo(i); });
  // Close ends the dialog with result 2.
  connect(CloseBitBtn, &QAbstractButton::clicked, this, [this] { done(2); });
  AddFrameGradient(JvGradient1);
  SetHeaderPicture(Image1);
  FinishCreation();
}

QString TDemoVideoForm::VideoPage(int button, int languageIndex) {
  // Indexes outside 0 to 4 would read past the table, so they give an empty page.
  if (button < 0 || button > 4) return {};
  // For example, button 2 in German gives the German site, the videos path and
  // "bild-bearbeiten.html".
  if (languageIndex == 1) return MakerSiteGerman() + QStringLiteral("/products/brivona/videos/") + QLatin1String(kPages[button][0]);
  if (languageIndex == 2)
    return MakerSiteInternational() + QStringLiteral("/products/brivonastudio/videos/") + QLatin1String(kPages[button][1]);
  return {};
}

void TDemoVideoForm::OpenVideo(int button) {
  const QString page = VideoPage(button, AppContext().LanguageIndex);
  // An empty page, as for any language but German and English, opens nothing.
  if (!page.isEmpty()) OpenHelpPage(page, this);
}
