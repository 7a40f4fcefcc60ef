// The help commands open the support dialog, from the menu and from the ribbon.

#include <QUrl>

#include "EditorFixture.h"
#include "FakeSorter.h"
#include "app/AppContext.h"
#include "app/fProgramNotInstalledBVST.h"
#include "app/fSupport.h"
#include "platform/ui/Imagenew.h"
#include "platform/ui/UTBitBtnNew.h"
#include <QMenu>
#include "platform/os/HDV_Execute.h"

// Dialogs.Exec is replaced so no dialog runs modally: each dialog is recorded and answered with 2.
// Each of the three controls, one menu item and two ribbon buttons, must lead to exactly one
// dialog, the support form.
TEST_F(EditorTest, HelpCommandsOpenTheSupportDialog) {
  QList<QDialog*> shown;
  editor->Dialogs.Exec = [&](QDialog* d) {
    shown.append(d);
    return 2;
  };
  for (const char* control : {"Hilfedatei1", "dxBarLargeButtonHilfe", "dxBarLargeButtonSupport"}) {
    shown.clear();
    Trigger(control);
    ASSERT_EQ(shown.size(), 1) << control;
    EXPECT_EQ(shown[0], SupportForm()) << control;
  }
}

// WriteFakeSorter puts a sorter into bin that writes its arguments to args.txt, and SearchPath
// makes bin the search path while it lives. Both passes must pass the same single argument. Only
// with a command-line parameter does the button hide and the photo-management menu item turn
// disabled.
TEST_F(EditorTest, ThePhotoSorterIsStartedWithOneArgumentAndTheButtonComesBack) {
  const QString bin = home_->Home() + "/bin/";
  QDir().mkpath(bin);
  const QString record = home_->Home() + "/args.txt";
  ASSERT_TRUE(WriteFakeSorter(bin, record));
  SearchPath path(bin);

  for (bool parameter : {false, true}) {
    SCOPED_TRACE(parameter);
    // The record is removed first, so each pass reads only what its own click wrote.
    QFile::remove(record);
    editor->HasCommandLineParameter = parameter;
    editor->FotosSortierenBitBtn->show();
    editor->FotosSortierenBitBtnClick();
    QFile args(record);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll(), "DONT_SHOW_SLIDESHOW_AND_BRIVONA_BUTTONS\n");
    EXPECT_EQ(editor->FotosSortierenBitBtn->isHidden(), parameter);
    EXPECT_EQ(editor->Fotoverwaltung1->isEnabled(), !parameter);
  }
}

// With an empty search path no sorter is found, so the click brings up the offer form instead.
// Desktop().openUrl is swapped to record the URLs and restored afterwards. The language index
// picks the offer's top text and its download page. The offer's image shows only on the first
// offer, the one in language 1.
TEST_F(EditorTest, WithoutThePhotoSorterItsOfferOpensTheDownloadPage) {
  SearchPath path(home_->Home() + "/empty");
  QStringList opened;
  const DesktopLaunchers saved = Desktop();
  Desktop().openUrl = [&](const QUrl& url) {
    opened << url.toString();
    return true;
  };
  QStringList tops;
  editor->Dialogs.Exec = [&](QDialog* d) {
    auto* offer = qobject_cast<TProgrammNotInstalledBVSTForm*>(d);
    EXPECT_NE(offer, nullptr);
    if (!offer) return 2;
    tops << offer->TopLabel->text();
    EXPECT_EQ(offer->OrdnariumImage->isVisibleTo(offer), tops.size() == 1);
    offer->show();
    offer->DownloadBitBtn->click();
    EXPECT_FALSE(offer->isVisible()) << "the download closes the offer";
    // The form's result after the download click is handed back as Exec's answer.
    return offer->result();
  };
  AppContext().LanguageIndex = 1;
  editor->FotosSortierenBitBtnClick();
  AppContext().LanguageIndex = 2;
  editor->FotosSortierenBitBtnClick();
  Desktop() = saved;
  EXPECT_EQ(tops, QStringList({"Unser Tipp: \"Ordnarium Studio\"", "Our Tip: \"Tidyframe Studio\""}));
  EXPECT_EQ(opened, QStringList({"https://www.halvard-soft.example/products/m_ge_ordnarium.html",
                                 "https://www.halvard-soft-international.example/products/m_en_tidyframe.html"}));
}
