/*
 * Builds the offer for the photo-sorting product: a header band, a product picture, a description
 * and a download button. FillForLanguage sets the texts, the picture and DownloadPage for German
 * or for every other language, and it is the only place that sets DownloadPage. showEvent only
 * loads the header band and sets the window title. Clicking the picture or the button opens
 * DownloadPage and closes the dialog with result 1.
 */
#include "app/fProgramNotInstalledBVST.h"

#include <QLabel>

#include "app/AppContext.h"
#include "app/SiblingProduct.h"
#include "app/fSupport.h"
#include "platform/os/TextFiles.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"

TProgrammNotInstalledBVSTForm* ProgrammNotInstalledBVSTForm() {
  return LongLivedForm<TProgrammNotInstalledBVSTForm>();
}

TProgrammNotInstalledBVSTForm::TProgrammNotInstalledBVSTForm()
    : TFrameDialog(QStringLiteral("fProgramNotInstalledBVST")) {
  setObjectName(QStringLiteral("ProgrammNotInstalledBVSTForm"));
  resize(520, 330);
  // The band at the top: 100 pixels wider than the form.
  Imagenew4 = NewComponent<TImagenew>(this, "Imagenew4", 0, 0, 620, 56);
  Imagenew4->SetStretch(true);
  TopLabel = NewComponent<QLabel>(this, "TopLabel", 16, 14, 488, 28);
  QFont big = TopLabel->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  TopLabel->setFont(big);
  OrdnariumImage = NewComponent<TImagenew>(this, "OrdnariumImage", 16, 72, 180, 120);
  // Both pictures share one position; FillForLanguage makes exactly one of them visible.
  TidyframeImage = NewComponent<TImagenew>(this, "TidyframeImage", 16, 72, 180, 120);
  for (TImagenew* image : {OrdnariumImage, TidyframeImage}) {
    image->SetStretch(true);
    image->SetProportional(true);
    image->setCursor(Qt::PointingHandCursor);
    // Clicking either picture does the same as the download button.
    connect(image, &TImagenew::Click, this, &TProgrammNotInstalledBVSTForm::DownloadBitBtnClick);
  }
  Label2 = NewComponent<QLabel>(this, "Label2", 212, 72, 292, 130);
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1 = NewComponent<QLabel>(this, "Label1", 16, 212, 488, 40);
  Label1->setWordWrap(true);
  DownloadBitBtn = NewComponent<TBitBtnNew>(this, "DownloadBitBtn", 264, 272, 240, 36);
  CDROMBitBtn->setGeometry(16, 272, 120, 36);
  connect(DownloadBitBtn, &QAbstractButton::clicked, this, &TProgrammNotInstalledBVSTForm::DownloadBitBtnClick);
  FinishCreation();
}

void TProgrammNotInstalledBVSTForm::FillForLanguage(int languageIndex) {
  // Only index 1 is German; every other language gets the English texts and product name.
  const bool german = languageIndex == 1;
  OrdnariumImage->setVisible(german);
  TidyframeImage->setVisible(!german);
  const QString product = german ? QStringLiteral("\"Ordnarium Studio\"") : QStringLiteral("\"Tidyframe Studio\"");
  // Both languages use the same file; a missing file gives a null pixmap, and the picture stays
  // empty.
  const QPixmap picture(AppContext().RecomDir + QStringLiteral("m_sorter_product.jpg"));
  (german ? OrdnariumImage : TidyframeImage)->SetPicture(picture);
  if (german) {
    TopLabel->setText(QStringLiteral("Unser Tipp: ") + product);
    Label2->setText(QStringLiteral("Die Zusatz-Software ") + product + QStringLiteral(" ist nicht installiert! ") + product +
                    QStringLiteral(" ist ein Fotoverwaltungsprogramm zum Sortieren von Fotos, doppelte Bilder finden und "
                                   "Fotoarchive zu erstellen."));
    Label1->setText(QStringLiteral(
        "Um diese Funktionen benutzen zu können, laden Sie die Software herunter und installieren Sie diese."));
    DownloadBitBtn->setText(QStringLiteral("Software jetzt herunterladen"));
  } else {
    TopLabel->setText(QStringLiteral("Our Tip: ") + product);
    Label2->setText(QStringLiteral("The additional Software ") + product + QStringLiteral(" is not installed! ") + product +
                    QStringLiteral(" is a Photo Manager Software to sort Photos and remove duplicate Photos"));
    Label1->setText(QStringLiteral("Download and install the Software."));
    DownloadBitBtn->setText(QStringLiteral("Download Software now"));
  }
  // The full language index goes on here, not just German or English.
  DownloadPage = PhotoSorterPage(languageIndex);
}

void TProgrammNotInstalledBVSTForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  const QString band = AppContext().SettingsDir + QStringLiteral("gradient.bmp");
  // The band is replaced only when the file is readable; otherwise Imagenew4 keeps its current
  // picture.
  if (IsReadableSettingsFile(band)) Imagenew4->SetPicture(QPixmap(band));
  // An empty application title keeps the current window title.
  if (!AppContext().ApplicationTitle.isEmpty()) setWindowTitle(AppContext().ApplicationTitle);
}

void TProgrammNotInstalledBVSTForm::DownloadBitBtnClick() {
  // The dialog closes with result 1 whether or not the page opened; on failure OpenHelpPage has
  // already shown its message.
  OpenHelpPage(DownloadPage, this);
  done(1);
}
