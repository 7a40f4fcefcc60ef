// The photo-sorting product's advert shown at the editor's close.

#include <QCheckBox>
#include <QFileInfo>
#include <QTest>
#include <QUrl>

#include "app/AppContext.h"
#include "app/fWerbung_Reelmoor.h"
#include "platform/os/HDV_Execute.h"
#include "platform/ui/Imagenew.h"
#include "ProgramDialogsFixture.h"

namespace {

// Adds two things to the base fixture: a program folder pointing at the built pictures and a
// desktop opener that records URLs into opened. TearDown restores both before the base fixture's
// own restore runs.
class AdvertTest : public ProgramDialogsTest {
 protected:
  void SetUp() override {
    ProgramDialogsTest::SetUp();
    // The whole launcher set is copied, so TearDown puts back every opener, not only openUrl.
    savedDesktop_ = Desktop();
    savedProgramDir_ = AppContext().ProgramDir;
    AppContext().ProgramDir = QStringLiteral(BRIVONA_BIN_DIR "/");  // the pictures beside the program
    Desktop().openUrl = [this](const QUrl& url) {
      opened.append(url.toString());
      return true;
    };
  }
  void TearDown() override {
    // Undone in reverse order of SetUp, before the base fixture restores its own values.
    Desktop() = savedDesktop_;
    AppContext().ProgramDir = savedProgramDir_;
    ProgramDialogsTest::TearDown();
  }

  QStringList opened;

 private:
  DesktopLaunchers savedDesktop_;
  QString savedProgramDir_;
};

const QString kGermanPage = QStringLiteral("https://www.halvard-soft.example/products/m_ge_ordnarium.html");
const QString kOtherPage = QStringLiteral("https://www.halvard-soft-international.example/products/m_en_tidyframe.html");

}  // namespace

TEST_F(AdvertTest, ShowsTheLanguagesPictureAndTextAndOpensItsPageOnAClick) {
  const struct {
    const char* language;
    const char* image;
    const char* box;
    QString page;
    bool tick;
  } cases[] = {
      {"GERMAN", "ImageGR", "Tipp nicht mehr anzeigen!", kGermanPage, true},
      {"ENGLISH", "ImageEN", "Don´t show this Tip anymore!", kOtherPage, false},
      {"SPAIN", "ImageES", "No volver a mostrar este Consejo ya!", kOtherPage, true},
      {"ITALIAN", "ImageIT", "Non mostrare più questo suggerimento!!", kOtherPage, false},
      {"FRANCE", "ImageFR", "Ne plus afficher ce Astuce plus!", kOtherPage, false},
  };
  // Only German leads to its own page, and every other language to the second one. The tick column
  // varies, so both marker outcomes are seen across the languages.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    opened.clear();
    const QString marker = settingsDir + "NoWer.ini";
    // Removed first; a marker left by an earlier ticked case would otherwise make the existence
    // check pass without this case writing it.
    QFile::remove(marker);
    TWerbungReelmoor advert;
    // ShowAdvert hands the dialog to this callback to run it and returns what the callback
    // returns, here the dialog's result after Esc.
    const int result = advert.ShowAdvert(marker, c.language, [&](QDialog* d) {
      EXPECT_EQ(d, &advert);
      d->show();
      for (const char* name : {"ImageGR", "ImageIT", "ImageEN", "ImageES", "ImageFR"}) {
        auto* image = advert.findChild<TImagenew*>(name);
        EXPECT_EQ(image->isVisibleTo(&advert), QLatin1String(name) == QLatin1String(c.image)) << name;
      }
      const TImagenew* shown = advert.findChild<TImagenew*>(c.image);
      EXPECT_EQ(shown->Picture().size(), QSize(1600, 900)) << "the drawn advert beside the program";
      EXPECT_EQ(advert.CheckBox1->text(), QString::fromUtf8(c.box));
      EXPECT_TRUE(advert.windowState() & Qt::WindowMaximized);
      EXPECT_FALSE(advert.windowFlags() & Qt::FramelessWindowHint) << "it keeps its title bar";

      // Only the picture is clickable; the click opens the page and the advert stays.
      const QRect click = advert.ClickImage1->geometry();
      EXPECT_TRUE(shown->geometry().contains(click));
      // The clickable area keeps the 16:9 shape of the 1600 x 900 picture, within 0.02.
      EXPECT_NEAR(double(click.width()) / click.height(), 16.0 / 9.0, 0.02);
      EXPECT_FALSE(advert.Clicked);
      QTest::mouseClick(advert.ClickImage1, Qt::LeftButton);
      EXPECT_TRUE(advert.Clicked);
      EXPECT_EQ(opened, QStringList{c.page});
      EXPECT_TRUE(advert.isVisible());

      advert.CheckBox1->setChecked(c.tick);
      QTest::keyClick(&advert, Qt::Key_Escape);
      EXPECT_FALSE(advert.isVisible()) << "Esc closes it";
      return advert.result();
    });
    // Esc gives result 2 even after the page was opened.
    EXPECT_EQ(result, 2);
    EXPECT_EQ(advert.MarkerPath, marker);
    EXPECT_EQ(QFileInfo::exists(marker), c.tick) << "only a ticked box turns the advert off";
    if (c.tick) {
      // The marker is an empty file; only its existence counts.
      EXPECT_EQ(QFileInfo(marker).size(), 0);
    }
  }
}

TEST_F(AdvertTest, TheTitleBarCloseAlsoLeavesTheMarkerWhenTicked) {
  const QString marker = settingsDir + "NoWer.ini";
  TWerbungReelmoor advert;
  advert.ShowAdvert(marker, "ENGLISH", [&](QDialog* d) {
    d->show();
    advert.CheckBox1->setChecked(true);
    // Closed through close() rather than Esc; the ticked box must still leave the marker.
    d->close();
    return advert.result();
  });
  EXPECT_TRUE(QFileInfo::exists(marker));
  EXPECT_TRUE(opened.isEmpty());
}
