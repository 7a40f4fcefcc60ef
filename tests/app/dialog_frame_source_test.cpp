/*
 * Checks that CurrentDialogFrameValues gathers the dialogs' frame settings from the app context
 * and from named children of the editor, and that a dialog such as the colour form applies them.
 * The editor's gradient panel named JvGradientMain supplies the end colour. The button named
 * CDROMBitBtn supplies the support button's visibility, caption and click.
 */
#include <QPushButton>
#include <QSignalSpy>

#include "app/AppContext.h"
#include "app/Branding.h"
#include "app/DesignSettings.h"
#include "app/fProgrammColor.h"
#include "platform/ui/DialogFrame.h"
#include "platform/ui/GradientPanel.h"
#include "ProgramDialogsFixture.h"

// Every dialog's frame reads the editor: scale, big font, gradient switch and colour, title,
// header picture and the support button.
TEST_F(ProgramDialogsTest, DialogsReadTheEditorsValues) {
  TAppContext& context = AppContext();
  // The title is saved so it can be put back after the form has been checked.
  const QString savedTitle = context.Branding.ProductTitle;
  context.ScalePercent = 120;
  context.BigFont = true;
  context.Branding.GradientDesign = false;
  context.Branding.ProductTitle = "Veltrano";
  DialogFrameValues v = CurrentDialogFrameValues();
  EXPECT_EQ(v.ScalePercent, 120);
  EXPECT_TRUE(v.BigFont);
  EXPECT_FALSE(v.GradientDesign);
  EXPECT_EQ(v.ProductTitle, "Veltrano");
  EXPECT_EQ(v.GradientStartColor, clWindow);
  // The dialogs take the end colour of the editor's main gradient.
  auto* mainGradient = editor->findChild<TGradientPanel*>("JvGradientMain");
  ASSERT_NE(mainGradient, nullptr);
  EXPECT_EQ(v.GradientEndColor, mainGradient->EndColor());
  EXPECT_EQ(v.HeaderPicturePath, Branding().RecomFolderPath + "m_wizard.jpg");
  EXPECT_FALSE(v.SupportButtonVisible);

  TProgrammColorForm f;
  EXPECT_EQ(f.AppliedScalePercent(), 120);
  EXPECT_EQ(f.size(), QSize(516, 528));
  f.show();
  EXPECT_TRUE(f.font().bold());
  EXPECT_EQ(f.windowTitle(), "Veltrano");
  // done closes the shown form with result 2 before the title is restored.
  f.done(2);
  context.Branding.ProductTitle = savedTitle;
}

TEST_F(ProgramDialogsTest, DialogsFollowTheEditorsMainGradientAndSupportButton) {
  // The panel and the button are made children of the editor under the names the frame looks for,
  // so the values below come from them.
  auto* gradient = new TGradientPanel(editor);
  gradient->setObjectName("JvGradientMain");
  gradient->SetColors(TColor(0x112233u), TColor(0x445566u));
  auto* support = new QPushButton("Hilfe & Support", editor);
  support->setObjectName("CDROMBitBtn");
  support->setVisible(true);
  const DialogFrameValues v = CurrentDialogFrameValues();
  EXPECT_EQ(v.GradientEndColor, TColor(0x445566u));
  EXPECT_TRUE(v.SupportButtonVisible);
  EXPECT_EQ(v.SupportButtonCaption, "Hilfe & Support");
  QSignalSpy clicked(support, &QAbstractButton::clicked);
  ASSERT_TRUE(v.SupportButtonClick);
  // Calling the frame's callback emits the editor button's clicked signal exactly once.
  v.SupportButtonClick();
  EXPECT_EQ(clicked.count(), 1);
  support->hide();
  EXPECT_FALSE(CurrentDialogFrameValues().SupportButtonVisible);
  // Deleting both leaves the editor without these children for the tests that follow.
  delete support;
  delete gradient;
}
