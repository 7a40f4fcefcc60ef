// The editor window as a screen reader meets it, in both interfaces and every language: each
// control a user can press, fill or choose from and each menu entry has a name of its own, the
// menus that the window's buttons drop down are menus of named entries, reached from their
// button once it is pressed, and the ribbon's application menu reads as such a menu.
#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "EditorRun.h"
#include "editor/fWizardSave.h"
#include "app/AppContext.h"
#include "editor/fBildModul.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UTBitBtnNew.h"
#include "ScreenReaderRoles.h"
#include "support/TempHome.h"

namespace {

const QString kSettings = QStringLiteral(".local/share/HALVARD-SOFT/BrivonaStudio_2/");
const char* const kLanguages[] = {"GERMAN", "ENGLISH", "SPAIN", "ITALIAN", "FRANCE"};

std::string Describe(QAccessibleInterface* a) {
  QObject* o = a->object();
  QString name = o ? o->objectName() : QString();
  if (name.isEmpty() && o) name = QLatin1String(o->metaObject()->className());
  return (name + QStringLiteral(" (role 0x%1)").arg(int(a->role()), 0, 16)).toStdString();
}

// Every control showing below `a`, and every entry of the menus it leads to, without a name.
void CollectUnnamed(QAccessibleInterface* a, QStringList& unnamed, bool inClosedMenu = false) {
  if (!a) return;
  if (inClosedMenu) {
    // A closed menu's entries are what the user meets on opening it.
    auto* action = qobject_cast<QAction*>(a->object());
    if (action && (!action->isVisible() || action->isSeparator())) return;
  } else if (a->state().invisible && a->role() != QAccessible::PopupMenu) {
    return;
  }
  if ((IsControl(a->role()) || IsItem(a->role())) && !Speakable(a->text(QAccessible::Name))) unnamed << QString::fromStdString(Describe(a));
  const bool closed = inClosedMenu || (a->role() == QAccessible::PopupMenu && a->state().invisible);
  for (int i = 0; i < a->childCount(); ++i) CollectUnnamed(a->child(i), unnamed, closed);
}

void ExpectEveryControlNamed(TBildModulForm* e, const std::string& where) {
  QStringList unnamed;
  CollectUnnamed(QAccessible::queryAccessibleInterface(e), unnamed);
  EXPECT_TRUE(unnamed.isEmpty()) << where << ": " << unnamed.join(", ").toStdString();
}

// The menu showing now, as the accessibility tree gives it: a pop-up menu whose entries shown are
// menu items with names. Gives the entries' names.
QStringList ExpectNamedMenuShowing(QAccessibleInterface* menu, const std::string& where) {
  QStringList names;
  EXPECT_TRUE(menu) << where << ": the button leads to no menu";
  if (!menu) return names;
  EXPECT_EQ(menu->role(), QAccessible::PopupMenu) << where;
  EXPECT_FALSE(menu->state().invisible) << where << ": the menu is not showing";
  EXPECT_EQ(menu->object(), QApplication::activePopupWidget()) << where << ": another pop-up is showing";
  for (int i = 0; i < menu->childCount(); ++i) {
    QAccessibleInterface* item = menu->child(i);
    if (!item || item->state().invisible || item->role() == QAccessible::Separator) continue;
    EXPECT_EQ(item->role(), QAccessible::MenuItem) << where << ' ' << Describe(item);
    const QString name = item->text(QAccessible::Name);
    EXPECT_TRUE(Speakable(name)) << where << ' ' << Describe(item) << " \"" << name.toStdString() << '"';
    names << name;
  }
  EXPECT_FALSE(names.isEmpty()) << where << ": a menu without entries";
  return names;
}

// How often `object` stands in the tree below `a` (every node, shown or not, as a screen reader's
// walk meets them).
int TimesInTree(QAccessibleInterface* a, const QObject* object, int depth = 0) {
  if (!a || depth > 40) return 0;
  int times = a->object() == object ? 1 : 0;
  for (int i = 0; i < a->childCount(); ++i) times += TimesInTree(a->child(i), object, depth + 1);
  return times;
}

// Nothing of a closed menu reports itself as showing, and no row out of sight holds the focus.
void ExpectClosedMenusHidden(QAccessibleInterface* a, const std::string& where, bool inClosed = false, int depth = 0) {
  if (!a || depth > 40) return;
  const QAccessible::State state = a->state();
  if (inClosed) {
    EXPECT_TRUE(state.invisible) << where << ": " << Describe(a) << " \"" << a->text(QAccessible::Name).toStdString()
                                 << "\" of a closed menu reports itself as showing";
  }
  if (IsItem(a->role()) && state.invisible) {
    EXPECT_FALSE(state.focused) << where << ": " << Describe(a) << " \"" << a->text(QAccessible::Name).toStdString()
                                << "\" holds the focus out of sight";
  }
  auto* menu = qobject_cast<QMenu*>(a->object());
  const bool closed = inClosed || (menu && !menu->isVisible());
  for (int i = 0; i < a->childCount(); ++i) ExpectClosedMenusHidden(a->child(i), where, closed, depth + 1);
}

// The button says that it opens a menu, and the menu is its child in the tree (a screen reader
// walks the tree by children).
void ExpectDropDownButton(QAbstractButton* button, const std::string& where) {
  QAccessibleInterface* b = QAccessible::queryAccessibleInterface(button);
  ASSERT_TRUE(b) << where;
  EXPECT_TRUE(b->role() == QAccessible::ButtonMenu || b->role() == QAccessible::ButtonDropDown)
      << where << ": role 0x" << std::hex << int(b->role());
  EXPECT_TRUE(b->state().hasPopup) << where;
  ASSERT_EQ(b->childCount(), 1) << where;
  ASSERT_TRUE(b->child(0)) << where;
  EXPECT_EQ(b->child(0)->role(), QAccessible::PopupMenu) << where;
  EXPECT_EQ(b->indexOfChild(b->child(0)), 0) << where;
}

void CloseMenu() {
  if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
}

// Runs `whileOpen` once the next menu has opened (the menu's own loop may hold the caller).
void WhenMenuOpens(const std::function<void()>& whileOpen) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, whileOpen] {
    if (!QApplication::activePopupWidget()) return;
    poll->stop();
    poll->deleteLater();
    whileOpen();
  });
  poll->start();
}

// The open buttons' drop-down: the open command and the history entries, as a menu of the button,
// opened by a click and by a screen reader's "show menu".
void ExpectHistoryMenus(TBildModulForm* e, const std::string& where, const QString& keptPicture,
                        const QString& keptFolder) {
  const struct {
    const char* classic;
    const char* ribbon;
    QString command;  // the first entry: the command of the open dialog
    QString entry;    // the history's first entry
  } opens[] = {
      {"OpenOneSpeedButton", "dxBarLargeButtonBildOeffnen", MessageText(e->NureinBildffnen1->text()), keptPicture},
      {"OpenAllSpeedButton", "dxBarLargeButtonBilderserieOeffen", MessageText(e->Bilderffen1->text()), keptFolder},
  };
  for (const auto& open : opens) {
    auto* button = e->findChild<QToolButton*>(QLatin1String(e->RibbonMode ? open.ribbon : open.classic));
    ASSERT_TRUE(button) << where;
    const std::string here = where + ' ' + button->objectName().toStdString();
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << here;
    ExpectDropDownButton(button, here);
    const QStringList expected{open.command, open.entry, QStringLiteral("gone.jpg")};
    // A click, as the mouse gives it, several times: the one menu is in the tree once, below its
    // button, and no menu is made anew.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(e);
    const qsizetype menus = e->findChildren<QMenu*>().size();
    QStringList names;
    for (int shown = 1; shown <= 3; ++shown) {
      QTest::mouseClick(button, Qt::LeftButton);
      names = ExpectNamedMenuShowing(QAccessible::queryAccessibleInterface(button)->child(0), here + " clicked");
      EXPECT_EQ(names.mid(0, 2), expected.mid(0, 2)) << here;
      EXPECT_EQ(TimesInTree(window, QApplication::activePopupWidget()), 1)
          << here << ": the open menu stands in the tree that often, showing " << shown;
      CloseMenu();
    }
    EXPECT_EQ(e->findChildren<QMenu*>().size(), menus) << here << ": menus made anew on showing";
    EXPECT_FALSE(QApplication::activePopupWidget()) << here << ": Esc leaves the menu open";
    // A screen reader's "show menu" on the button.
    QAccessibleInterface* b = QAccessible::queryAccessibleInterface(button);
    ASSERT_TRUE(b->actionInterface()) << here;
    const QStringList actions = b->actionInterface()->actionNames();
    ASSERT_TRUE(actions.contains(QAccessibleActionInterface::showMenuAction())) << here << ' ' << actions.join(',').toStdString();
    bool opened = false;
    WhenMenuOpens([&] {
      opened = true;
      names = ExpectNamedMenuShowing(QAccessible::queryAccessibleInterface(button)->child(0), here + " show menu");
      EXPECT_EQ(names.mid(0, 2), expected.mid(0, 2)) << here << " show menu";
      CloseMenu();
    });
    b->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    // The action returns at once; the menu opens after it.
    EXPECT_FALSE(opened) << here << ": \"show menu\" returned only when the menu had closed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened; })) << here << ": the screen reader's \"show menu\" opened nothing";
    CloseMenu();
    ExpectClosedMenusHidden(window, here + " closed");
  }
}

// The rotation group buttons of the command column drop their commands down as their menus.
void ExpectRotationMenus(TBildModulForm* e, const std::string& where) {
  for (QPushButton* button : {static_cast<QPushButton*>(e->BitBtnNewDrehen), static_cast<QPushButton*>(e->BitBtnNewSpiegeln)}) {
    const std::string here = where + ' ' + button->objectName().toStdString();
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << here;
    ExpectDropDownButton(button, here);
    bool opened = false;
    WhenMenuOpens([&] {
      opened = true;
      ExpectNamedMenuShowing(QAccessible::queryAccessibleInterface(button)->child(0), here);
      CloseMenu();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_TRUE(opened) << here << ": the click opened no menu";
    CloseMenu();
  }
}

// The red-eye panel, opened by its command: its list and sliders say the labels above them, not
// their values.
void ExpectRedeyePanelNamed(TBildModulForm* e, const std::string& where) {
  QWidget* command = e->BitBtnNew[18];
  ASSERT_TRUE(command && command->isVisible() && command->isEnabled()) << where;
  QTest::mouseClick(command, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return e->RedeyePanel->isVisible(); })) << where;
  const std::pair<QWidget*, QLabel*> fields[] = {{e->EyeColorComboBox, e->RedeyeLabel3},
                                                 {e->ThersholdTrackBar, e->RedeyeLabel5},
                                                 {e->LighnessTrackBar, e->RedeyeLabel4}};
  for (const auto& [field, label] : fields) {
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name),
              MessageText(label->text()).simplified())
        << where << ' ' << field->objectName().toStdString();
  }
  QTest::mouseClick(e->RoteAugenZurueckBitBtn, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !e->RedeyePanel->isVisible(); })) << where;
  // Leaving the panel marks the picture changed: the closing's save question is answered "no".
  e->Dialogs.Exec = [](QDialog*) { return TSaveWizzard::DontSave; };
}

// Opens `folder` from the series history as a screen reader does: the button's menu, then the
// entry's press.
void OpenFromSeriesHistory(TBildModulForm* e, const QString& folder) {
  auto* button = e->findChild<QToolButton*>(e->RibbonMode ? "dxBarLargeButtonBilderserieOeffen" : "OpenAllSpeedButton");
  ASSERT_TRUE(button);
  QTest::mouseClick(button, Qt::LeftButton);
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(button)->child(0);
  ASSERT_TRUE(menu);
  for (int i = 0; i < menu->childCount(); ++i) {
    QAccessibleInterface* item = menu->child(i);
    if (item && item->text(QAccessible::Name) == folder && item->actionInterface()) {
      item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      return;
    }
  }
  ADD_FAILURE() << "no entry " << folder.toStdString();
  CloseMenu();
}

// A tool bar's chevron, where the bar has no room for all its buttons, drops the others down.
void ExpectChevronMenus(TBildModulForm* e, const std::string& where) {
  int shown = 0;
  for (QToolBar* bar : {e->BefehlToolBar, e->SymbolToolBar}) {
    auto* chevron = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    if (!chevron || !chevron->isVisible()) continue;
    ++shown;
    const std::string here = where + ' ' + bar->objectName().toStdString() + " chevron";
    ExpectDropDownButton(chevron, here);
    QTest::mouseClick(chevron, Qt::LeftButton);
    ExpectNamedMenuShowing(QAccessible::queryAccessibleInterface(chevron)->child(0), here);
    CloseMenu();
  }
  EXPECT_GT(shown, 0) << where << ": on this screen a bar has more buttons than room";
}

// The showing nodes of `role` in the tree below `a`, as a screen reader's walk meets them.
void CollectShowing(QAccessibleInterface* a, QAccessible::Role role, QList<QAccessibleInterface*>& found, int depth = 0) {
  if (!a || depth > 40 || a->state().invisible) return;
  if (a->role() == role) found << a;
  for (int i = 0; i < a->childCount(); ++i) CollectShowing(a->child(i), role, found, depth + 1);
}

// The ribbon's application menu, opened by a click on its button, as a screen reader reads the
// classic menus: the button says that it opens a menu; the window's tree holds the open menu once,
// named by its button, with the commands as menu entries by their captions and states, and the
// recent list as a group named by its header, holding its entries.
void ExpectApplicationMenuRead(TBildModulForm* e, const std::string& where, const QString& recentPicture) {
  QToolButton* button = e->dxRibbon1->ApplicationButton();
  TRibbonApplicationMenu* menu = e->dxRibbon1->ApplicationMenu();
  QAccessibleInterface* b = QAccessible::queryAccessibleInterface(button);
  ASSERT_TRUE(b) << where;
  EXPECT_EQ(b->role(), QAccessible::ButtonMenu) << where << ": the application button, role 0x" << std::hex << int(b->role());
  EXPECT_TRUE(b->state().hasPopup) << where << ": the application button does not say that it opens a menu";
  const QString buttonName = b->text(QAccessible::Name);
  EXPECT_TRUE(Speakable(buttonName)) << where;
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(menu->isVisible()) << where;
  QList<QAccessibleInterface*> menus;
  CollectShowing(QAccessible::queryAccessibleInterface(e), QAccessible::PopupMenu, menus);
  ASSERT_EQ(menus.size(), 1) << where << ": open menus in the window's tree";
  QAccessibleInterface* open = menus.first();
  EXPECT_EQ(open->object(), menu) << where;
  EXPECT_EQ(open->text(QAccessible::Name), buttonName) << where << ": the menu is not named by its button";
  QStringList commands;
  bool disabledRead = false;
  QAccessibleInterface* recent = nullptr;
  for (int i = 0; i < open->childCount(); ++i) {
    QAccessibleInterface* part = open->child(i);
    ASSERT_TRUE(part) << where << " part " << i;
    EXPECT_EQ(open->indexOfChild(part), i) << where << ' ' << Describe(part);
    if (part->state().invisible || part->role() == QAccessible::Separator) continue;
    if (part->role() == QAccessible::Grouping) {
      recent = part;
      continue;
    }
    EXPECT_EQ(part->role(), QAccessible::MenuItem) << where << ' ' << Describe(part);
    auto* entry = qobject_cast<QAbstractButton*>(part->object());
    ASSERT_TRUE(entry) << where << ' ' << Describe(part);
    EXPECT_EQ(part->text(QAccessible::Name).toStdString(), MessageText(entry->text()).toStdString()) << where;
    EXPECT_EQ(part->state().disabled, !entry->isEnabled()) << where << ' ' << Describe(part);
    disabledRead = disabledRead || part->state().disabled;
    commands << part->text(QAccessible::Name);
  }
  ASSERT_FALSE(commands.isEmpty()) << where << ": a menu without entries";
  EXPECT_EQ(commands.first(), MessageText(e->NeuesBild1->text())) << where;
  EXPECT_EQ(commands.last(), MessageText(e->Programmbeenden1->text())) << where;
  EXPECT_TRUE(disabledRead) << where << ": without a picture, saving reads as possible";
  ASSERT_TRUE(recent) << where << ": no recent list in the menu";
  EXPECT_EQ(recent->text(QAccessible::Name), MessageText(menu->RecentHeader())) << where;
  QStringList entries;
  for (int i = 0; i < recent->childCount(); ++i) {
    QAccessibleInterface* entry = recent->child(i);
    ASSERT_TRUE(entry) << where;
    EXPECT_EQ(recent->indexOfChild(entry), i) << where;
    EXPECT_EQ(entry->role(), QAccessible::MenuItem) << where << ' ' << Describe(entry);
    entries << entry->text(QAccessible::Name);
  }
  EXPECT_TRUE(entries.contains(recentPicture)) << where << ": recent list " << entries.join(", ").toStdString();
  QTest::keyClick(menu, Qt::Key_Escape);
  EXPECT_FALSE(menu->isVisible()) << where;
  EXPECT_TRUE(open->state().invisible) << where << ": the closed menu reports itself showing";
}

}  // namespace

TEST(EditorWindowForScreenReaders, EveryControlAndMenuEntryNamedAndTheButtonsMenusReached) {
  // The runs switch the program's language: the tests after this one find it as it was.
  const KeepLanguage keepLanguage;
  for (bool ribbon : {false, true}) {
    for (const char* language : kLanguages) {
      TempHome home;
      PrepareEditorHome(home, ribbon, language);
      const std::string where = std::string(language) + (ribbon ? " ribbon" : " classic");
      // A history of each kind: an entry that is there and one that is gone.
      const QString pictures = home.Home() + "/pictures/";
      QDir().mkpath(pictures);
      const QString picture = pictures + "kept.png";
      QImage img(60, 40, QImage::Format_RGB32);
      img.fill(QColor(90, 140, 200));
      ASSERT_EQ(SaveImageFile(img, picture, 75, 24, 4), 1);
      ASSERT_EQ(SaveImageFile(img, pictures + "second.png", 75, 24, 4), 1);
      home.WriteFile(kSettings + "history1.ini", (picture + '|' + picture + "\r\ngone.jpg|" + pictures + "gone.jpg\r\n").toUtf8());
      home.WriteFile(kSettings + "history2.ini", (pictures + '|' + pictures + "\r\ngone.jpg|" + pictures + "gone/\r\n").toUtf8());
      EXPECT_EQ(RunAndClose([&] {
                  TBildModulForm* e = BildModulForm();
                  e->activateWindow();
                  ASSERT_TRUE(QTest::qWaitForWindowActive(e)) << where;
                  ExpectEveryControlNamed(e, where);
                  ExpectHistoryMenus(e, where, picture, pictures);
                  if (ribbon) {
                    // The application menu, as the user opens it.
                    e->dxRibbon1->ApplicationButton()->click();
                    ExpectEveryControlNamed(e, where + " application menu");
                    QTest::keyClick(e->dxRibbon1->ApplicationMenu(), Qt::Key_Escape);
                    ExpectApplicationMenuRead(e, where, picture);
                  }
                  // With pictures the rest of the commands and the picture list are there: the
                  // folder opened from its history entry.
                  OpenFromSeriesHistory(e, pictures);
                  QTest::qWait(20);
                  ASSERT_EQ(e->FileListBox->Count(), 2) << where;
                  ASSERT_TRUE(e->FileListBox->isVisible()) << where;
                  ExpectEveryControlNamed(e, where + " with pictures");
                  if (!ribbon) ExpectRedeyePanelNamed(e, where);
                  // The command column shows in both interfaces, the tool bars in the classic one.
                  if (!ribbon || e->BitBtnNewDrehen->isVisible()) ExpectRotationMenus(e, where);
                  if (!ribbon) ExpectChevronMenus(e, where);
                  // Leaving the red-eye mode counts as a change: the close asks, and is told not to save.
                  e->Dialogs.Exec = [](QDialog* d) {
                    return qobject_cast<TSaveWizzard*>(d) ? TSaveWizzard::DontSave : d->exec();
                  };
                }),
                0)
          << where;
      if (::testing::Test::HasFailure()) return;  // one configuration's report is enough to read
    }
  }
}
