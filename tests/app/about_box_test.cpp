/*
 * Tests the host form's About box: its texts taken from the branding, its three links, the result
 * each way of closing gives, and that no modal block stays behind. Links are caught through the
 * form's OpenTarget hook, or, when nothing can open them, reported by a message in the interface
 * language. Every test goes through RunAbout, which queues the checking code before ShowAboutBox
 * blocks. The checks therefore run while the box is open, and each one must close the box itself.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/Branding.h"
#include "app/fAm.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/UTBitBtnNew.h"
#include "ProgramDialogsFixture.h"
#include "support/NothingOpens.h"

namespace {

// Shows the About box and lets `act` work on it while it is open; `act` closes it.
int RunAbout(const std::function<void(TAm*)>& act) {
  TAm* am = Am();
  // Queued with a zero timeout, so act runs only after ShowAboutBox has entered its modal loop;
  // called directly, it would run before the box is shown.
  QTimer::singleShot(0, am, [am, act] { act(am); });
  // Returns the box's result: the tests expect 1 for the OK button or Esc and 2 for a window
  // close.
  return am->ShowAboutBox();
}

}  // namespace

TEST_F(ProgramDialogsTest, AboutBoxShowsTheBrandingAndOpensItsLinks) {
  QStringList opened;
  auto savedOpener = Am()->OpenTarget;
  // Records each target instead of opening it and reports success, so no failure message is
  // raised.
  Am()->OpenTarget = [&](const QString& target) {
    opened.append(target);
    return true;
  };
  const TBranding& b = Branding();
  const int result = RunAbout([&](TAm* am) {
    EXPECT_TRUE(am->isVisible());
    EXPECT_EQ(am->WindowMode, 3);
    // While the box is shown, the whole form is sized exactly to Panel6.
    EXPECT_EQ(am->size(), am->Panel6->size());
    EXPECT_EQ(am->windowTitle(), b.ProductTitle);
    EXPECT_TRUE(am->JvGradient6->isVisible());
    EXPECT_EQ(am->Label12->text(), b.ProductTitle);
    EXPECT_EQ(am->Label13->text(), b.VersionText);
    EXPECT_TRUE(am->Label14->text().contains(b.MakerName));
    EXPECT_TRUE(am->Label14->text().endsWith("Alle Rechte vorbehalten."));
    EXPECT_EQ(am->Label15->text(), QString::fromUtf8("Hilfe und Anleitungen öffnen"));
    EXPECT_EQ(am->Label16->text(), b.WebHost);
    EXPECT_TRUE(am->Label15->font().underline());
    EXPECT_EQ(am->Label16->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(am->BitBtn15->text(), "Support per E-Mail");
    QTest::mouseClick(am->Label15, Qt::LeftButton);
    QTest::mouseClick(am->Label16, Qt::LeftButton);
    QTest::mouseClick(am->BitBtn15, Qt::LeftButton);
    // None of the three link clicks closes the box; only BitBtn14 does below.
    EXPECT_TRUE(am->isVisible());
    QTest::mouseClick(am->BitBtn14, Qt::LeftButton);
  });
  Am()->OpenTarget = savedOpener;
  EXPECT_EQ(result, 1);
  ASSERT_EQ(opened.size(), 3);
  // Only the ending is checked here; the failure test below shows the full path starting at the
  // application's folder.
  EXPECT_TRUE(opened[0].endsWith(b.HelpFolderName + b.HelpPage)) << opened[0].toStdString();
  EXPECT_EQ(opened[1], b.ProductPageURL);
  EXPECT_TRUE(opened[2].startsWith("mailto:" + b.SupportMail + "?subject=")) << opened[2].toStdString();
  EXPECT_TRUE(b.WebHost.endsWith(".example"));
  // Back to its invisible state.
  EXPECT_FALSE(Am()->isVisible());
  // After the box ends, the form is hidden again and shrinks back to 0 x 0.
  EXPECT_EQ(Am()->size(), QSize(0, 0));
}

TEST_F(ProgramDialogsTest, ClosingTheAboutBoxEndsOnlyTheAboutBox) {
  // close() answers false, so the form itself stays, yet the box's loop ends with result 2.
  const int closed = RunAbout([](TAm* am) { EXPECT_FALSE(am->close()); });
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(Am()->isVisible());
  // Esc gives the same result as the OK button.
  const int escaped = RunAbout([](TAm* am) { QTest::keyClick(am, Qt::Key_Escape); });
  EXPECT_EQ(escaped, 1);
  EXPECT_FALSE(Am()->isVisible());
}

// However the About box is closed, the window behind it takes clicks and keys again.
TEST_F(ProgramDialogsTest, AfterTheAboutBoxTheWindowBehindItTakesInputAgain) {
  QWidget behind;
  auto* button = new QPushButton("behind", &behind);
  auto* field = new QLineEdit(&behind);
  field->move(0, 40);
  behind.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&behind));
  const struct {
    const char* how;
    std::function<void(TAm*)> close;
  } ways[] = {
      {"OK", [](TAm* am) { QTest::mouseClick(am->BitBtn14, Qt::LeftButton); }},
      {"Esc", [](TAm* am) { QTest::keyClick(am, Qt::Key_Escape); }},
      {"window closed", [](TAm* am) { am->close(); }},
  };
  for (const auto& way : ways) {
    bool blockedWhileOpen = false;
    RunAbout([&](TAm* am) {
      // Read inside act, while the modal loop runs; after it ends no modal widget may remain.
      blockedWhileOpen = QApplication::activeModalWidget() == am;
      way.close(am);
    });
    EXPECT_TRUE(blockedWhileOpen) << way.how;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << way.how;
    EXPECT_FALSE(Am()->isModal()) << way.how;
    int clicks = 0;
    // Connected for this round only and disconnected right after, so clicks counts just this
    // round's click.
    auto connection = QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(button, Qt::LeftButton);
    QObject::disconnect(connection);
    EXPECT_EQ(clicks, 1) << way.how;
    // The window behind is activated again before typing, since keys go to the active window.
    behind.activateWindow();
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, "ok");
    EXPECT_EQ(field->text(), "ok") << way.how;
  }
}

// With nothing on the system that can open a page (the desktop's opener fails, no browser), each
// of the three links says so in the interface language and names what it would have opened.
TEST_F(ProgramDialogsTest, AHelpLinkWithoutABrowserIsReportedInTheInterfaceLanguage) {
  NothingOpens nothing;
  const TBranding& b = Branding();
  const struct {
    const char* link;
    std::function<void(TAm*)> click;
    QString page;  // how the message ends
  } links[] = {
      {"help", [](TAm* am) { QTest::mouseClick(am->Label15, Qt::LeftButton); },
       QCoreApplication::applicationDirPath() + '/' + b.HelpFolderName + b.HelpPage},
      {"product page", [](TAm* am) { QTest::mouseClick(am->Label16, Qt::LeftButton); }, b.ProductPageURL},
      {"support mail", [](TAm* am) { QTest::mouseClick(am->BitBtn15, Qt::LeftButton); },
       "mailto:" + b.SupportMail + "?subject="},
  };
  for (const auto& l : links) {
    SCOPED_TRACE(l.link);
    // Cleared each round so the size check counts only the message from this link.
    questions.clear();
    RunAbout([&](TAm* am) {
      l.click(am);
      QTest::mouseClick(am->BitBtn14, Qt::LeftButton);
    });
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QString::fromUtf8("Die Seite konnte nicht geöffnet werden")))
        << questions[0].toStdString();
    // The message puts the target on its own line after the text, hence the newline before the
    // page.
    EXPECT_TRUE(questions[0].contains('\n' + l.page)) << questions[0].toStdString();
  }
}
