// The expert frame's video button opens the expert tools' help-video dialog with the tool's own
// titles and pages.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QUrl>

#include "app/AppContext.h"
#include "app/fExpertDemoVideos.h"
#include "platform/os/HDV_Execute.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/retouch/fExpertEffects.h"

TEST(ExpertVideos, TheVideoButtonOpensTheHelpVideosWithTheToolsTitles) {
  const TAppContext savedContext = AppContext();
  const int savedLanguage = LanguageDispatcher::Instance().LanguageIndex();
  const DesktopLaunchers savedDesktop = Desktop();
  QStringList opened;
  // The launcher is replaced so each button click records its URL instead of opening a page.
  // Returning true reports the open as succeeded.
  Desktop().openUrl = [&](const QUrl& url) {
    opened << url.toString();
    return true;
  };
  // Each case pairs a language index and an expert mode with the pages its buttons must open. An
  // empty page2 means only the first video button has a title and is clicked.
  const struct {
    int language;
    int mode;
    const char* page1;
    const char* page2;
  } cases[] = {
      {2, 0, "https://www.halvard-soft-international.example/products/brivonastudio/videos/copy-paste-mask.html",
       "https://www.halvard-soft-international.example/products/brivonastudio/videos/expert-effects.html"},
      {1, 0, "https://www.halvard-soft.example/products/brivona/videos/kopieren-einfuegen-maske.html",
       "https://www.halvard-soft.example/products/brivona/videos/experten-effekte.html"},
      {2, 1, "https://www.halvard-soft-international.example/products/brivonastudio/videos/radial-effects.html", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "language " << c.language << ", mode " << c.mode);
    // Both the context and the dispatcher take the language before the form is built, so the form
    // is constructed in that language.
    AppContext().LanguageIndex = c.language;
    LanguageDispatcher::Instance().SetLanguageIndex(c.language);
    TExpertFunctionsForm tool;
    tool.ExpertMode = c.mode;
    // In mode 1 the only title comes from the top label. Otherwise the two titles come from the
    // copy-paste button and the effects group box.
    const QString title1 = c.mode == 1 ? tool.TopLabel->text() : tool.CopyPasteBitBtn->text();
    const QString title2 = c.mode == 1 ? QString() : tool.EffectsGroupBox->title();
    // Without this check, an empty title would trivially match an empty dialog button.
    ASSERT_FALSE(title1.isEmpty());
    ASSERT_TRUE(tool.VideosBitBtn->isEnabled());
    opened.clear();
    bool shown = false;
    // The dialog is modal: it is looked at and closed from inside its own event loop.
    QTimer::singleShot(0, [&] {
      TExpertDemoVideoForm* videos = ExpertDemoVideoForm();
      shown = videos->isVisible();
      EXPECT_EQ(videos->Video1BitBtn->text(), title1);
      EXPECT_EQ(videos->Video2BitBtn->text(), title2);
      videos->Video1BitBtn->click();
      // The second button is clicked only when there is a second title, so `opened` gets one or
      // two entries in that order.
      if (!title2.isEmpty()) videos->Video2BitBtn->click();
      videos->AbortBitBtn->click();
    });
    tool.VideosBitBtn->click();
    EXPECT_TRUE(shown);
    // The abort button must have hidden the shared dialog, not just ended its loop.
    EXPECT_FALSE(ExpertDemoVideoForm()->isVisible());
    QStringList expected{c.page1};
    // Checking the first character skips the empty second page of the single-video case.
    if (*c.page2) expected << c.page2;
    EXPECT_EQ(opened, expected);
  }
  // The globals changed above are restored so later tests see them as they were.
  Desktop() = savedDesktop;
  LanguageDispatcher::Instance().SetLanguageIndex(savedLanguage);
  AppContext() = savedContext;
}
