// The gallery of pictures to choose from, by keys and as a screen reader sees it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "platform/ui/PictureGallery.h"

namespace {

// A gallery in a dialog whose OK is the default button: six pictures on the first row, five on
// each further row, set half a place in (as the light textures lie), 40 pixels apart; the view
// shows two rows.
struct GalleryDialog {
  static constexpr int kCount = 16;
  QDialog dialog;
  TPictureGallery* gallery = new TPictureGallery(&dialog);
  QPushButton* ok = new QPushButton(QStringLiteral("OK"), &dialog);

  GalleryDialog() {
    gallery->setGeometry(0, 0, 280, 80);
    ok->setGeometry(0, 100, 80, 24);
    ok->setDefault(true);
    auto* content = new QWidget;
    content->resize(250, 130);
    QList<QWidget*> pictures;
    for (int k = 0; k < kCount; ++k) {
      const int row = k < 6 ? 0 : 1 + (k - 6) / 5;
      const int column = k < 6 ? k : (k - 6) % 5;
      auto* picture = new QLabel(content);
      picture->setGeometry(8 + column * 40 + (row > 0 ? 20 : 0), 8 + row * 40, 32, 32);
      picture->setAccessibleName(QStringLiteral("Texture %1").arg(k + 1));
      pictures << picture;
    }
    gallery->setWidget(content);
    gallery->SetItems(pictures);
    dialog.resize(300, 140);
    dialog.show();
    gallery->setFocus();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }
  QAccessibleInterface* Entry(int k) { return QAccessible::queryAccessibleInterface(gallery)->child(k); }
};

TEST(PictureGallery, KeysMoveTheCurrentPictureByRowsAndPages) {
  struct Case {
    int from;
    Qt::Key key;
    int to;
  } cases[] = {
      {0, Qt::Key_Right, 1},     {5, Qt::Key_Right, 6},     {0, Qt::Key_Left, 0},     {15, Qt::Key_Right, 15},
      {0, Qt::Key_Down, 6},      {5, Qt::Key_Down, 10},     {6, Qt::Key_Up, 0},       {10, Qt::Key_Up, 4},
      {1, Qt::Key_Up, 1},        {12, Qt::Key_Down, 12},    {8, Qt::Key_Down, 13},    {7, Qt::Key_Home, 0},
      {7, Qt::Key_End, 15},      {0, Qt::Key_PageDown, 6},  {6, Qt::Key_PageDown, 11}, {15, Qt::Key_PageUp, 10},
      {13, Qt::Key_PageUp, 8},   {2, Qt::Key_PageUp, 2},
  };
  GalleryDialog d;
  for (const Case& c : cases) {
    d.gallery->SetCurrent(c.from);
    QTest::keyClick(d.gallery, c.key);
    EXPECT_EQ(d.gallery->Current(), c.to) << "from " << c.from << " by key 0x" << std::hex << c.key;
  }
  // The current picture is scrolled into view.
  d.gallery->SetCurrent(0);
  QTest::keyClick(d.gallery, Qt::Key_End);
  EXPECT_TRUE(d.gallery->InView(15));
  EXPECT_FALSE(d.gallery->InView(0));
}

TEST(PictureGallery, SpaceAndReturnPickTheCurrentPictureNotTheDialogsOk) {
  GalleryDialog d;
  QSignalSpy picked(d.gallery, &TPictureGallery::Picked);
  QSignalSpy accepted(&d.dialog, &QDialog::accepted);
  d.gallery->SetCurrent(3);
  QTest::keyClick(d.gallery, Qt::Key_Space);
  QTest::keyClick(d.gallery, Qt::Key_Right);
  QTest::keyClick(d.gallery, Qt::Key_Return);
  ASSERT_EQ(picked.count(), 2);
  EXPECT_EQ(picked[0][0].toInt(), 3);
  EXPECT_EQ(picked[1][0].toInt(), 4);
  EXPECT_EQ(accepted.count(), 0) << "Return on the gallery pressed the dialog's OK";
  // A picture that cannot be used is not picked.
  d.gallery->Item(4)->setEnabled(false);
  QTest::keyClick(d.gallery, Qt::Key_Space);
  EXPECT_EQ(picked.count(), 2);
}

TEST(PictureGallery, ScreenReadersSeeOneNamedEntryPerPictureWithTheCurrentFocused) {
  GalleryDialog d;
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(d.gallery);
  ASSERT_EQ(list->role(), QAccessible::List);
  ASSERT_EQ(list->childCount(), GalleryDialog::kCount);
  d.gallery->SetCurrent(2);
  for (int k = 0; k < GalleryDialog::kCount; ++k) {
    QAccessibleInterface* entry = d.Entry(k);
    ASSERT_TRUE(entry) << k;
    EXPECT_EQ(entry->role(), QAccessible::ListItem);
    EXPECT_EQ(entry->text(QAccessible::Name), QStringLiteral("Texture %1").arg(k + 1));
    EXPECT_EQ(entry->parent()->object(), d.gallery);
    EXPECT_EQ(list->indexOfChild(entry), k);
    EXPECT_EQ(entry->state().focused, k == 2) << k;
    // Nothing is chosen yet: the current entry is where the keys stand, not a choice.
    EXPECT_FALSE(entry->state().selected) << k;
    // Only the first two rows lie in view.
    EXPECT_EQ(entry->state().invisible, k >= 11) << k;
  }
  EXPECT_EQ(list->focusChild(), d.Entry(2));
  // The focus is the entry's: the list round it does not report it too.
  EXPECT_FALSE(list->state().focused);
  // With the focus on another control no entry holds it.
  d.ok->setFocus();
  EXPECT_FALSE(d.Entry(2)->state().focused);
  EXPECT_EQ(list->focusChild(), nullptr);
  // The press action picks its entry, once the action has returned.
  QSignalSpy picked(d.gallery, &TPictureGallery::Picked);
  d.Entry(7)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(picked.wait(1000));
  EXPECT_EQ(picked[0][0].toInt(), 7);
  EXPECT_EQ(d.gallery->Current(), 7);
}

TEST(PictureGallery, TheCurrentPictureIsFramedOnlyWhileTheGalleryHasTheFocus) {
  GalleryDialog d;
  auto* frame = d.gallery->widget()->findChild<QWidget*>(QStringLiteral("CurrentFrame"));
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_TRUE(frame->geometry().contains(d.gallery->Item(0)->geometry()));
  QTest::keyClick(d.gallery, Qt::Key_Down);
  EXPECT_TRUE(frame->geometry().contains(d.gallery->Item(6)->geometry()));
  d.ok->setFocus();
  EXPECT_FALSE(frame->isVisible());
}

}  // namespace
