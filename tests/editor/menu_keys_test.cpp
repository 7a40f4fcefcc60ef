// The editor's menus by keys alone, as a user who works without a mouse meets them on a desktop:
// F10 and Alt reach the classic menu bar, Alt and a marked letter open a menu, the arrows walk it
// and Return or an entry's letter runs the entry; in the ribbon interface the same keys enter the
// tab row. Every entry of every menu has a letter of its own in each language.
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "EditorRun.h"
#include "app/AppContext.h"
#include "editor/fBildModul.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/DesktopScreen.h"
#include "support/KeyPresses.h"
#include "support/TempHome.h"

namespace {

// A small one-colour picture for the editor to open; whether it was written.
bool WritePlainPicture(const QString& path) {
  QImage image(320, 240, QImage::Format_RGB32);
  image.fill(QColor(40, 120, 200));
  return SaveImageFile(image, path, 75, 24, 4) == 1;
}

const char* const kLanguages[] = {"GERMAN", "ENGLISH", "SPAIN", "ITALIAN", "FRANCE"};

// The letter a caption marks with "&" (lower case), or none.
QChar MarkedLetter(const QString& caption) {
  const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
  if (mnemonic.isEmpty()) return {};
  return QChar(mnemonic[0].key()).toLower();
}

void PressLetter(QChar letter, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  Press(Qt::Key(letter.toUpper().unicode()), modifiers);
}

// The menu bar's entries that lead to `entry`: the menu's, a sub-menu's, the entry itself.
QList<QAction*> WayTo(const QList<QAction*>& actions, QAction* entry) {
  for (QAction* a : actions) {
    if (a == entry) return {a};
    if (a->menu())
      if (QList<QAction*> below = WayTo(a->menu()->actions(), entry); !below.isEmpty()) return QList<QAction*>{a} + below;
  }
  return {};
}

void CloseMenus() {
  for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i) QApplication::activePopupWidget()->close();
}

std::string Text(const QString& s) { return s.toStdString(); }

std::string NameOf(const QWidget* w) {
  if (!w) return "nothing";
  QString name = w->accessibleName().isEmpty() ? w->objectName() : w->accessibleName();
  return Text(name.isEmpty() ? QString(w->metaObject()->className()) : name);
}

// Every entry of every menu, the menu bar's included, has a letter no other entry of its menu has;
// an entry goes without one only where every letter of its caption is another entry's. The menu
// bar's letters leave the window's own Alt keys (Alt+P prints) alone.
TEST(MenuKeys, EveryMenuEntryHasALetterOfItsOwnInEveryLanguage) {
  // The runs switch the program's language: the tests after this one find it as it was.
  const KeepLanguage keepLanguage;
  for (const char* language : kLanguages) {
    TempHome home;
    PrepareEditorHome(home, false, language);
    EXPECT_EQ(RunAndClose([&] {
                TBildModulForm* e = BildModulForm();
                QList<QChar> altKeys;
                for (QAction* a : e->findChildren<QAction*>())
                  for (const QKeySequence& key : a->shortcuts())
                    if (key.count() == 1 && key[0].keyboardModifiers() == Qt::AltModifier && key[0].key() < 128)
                      altKeys << QChar(key[0].key()).toLower();
                const std::function<void(const std::string&, const QList<QAction*>&)> check =
                    [&](const std::string& where, const QList<QAction*>& actions) {
                      QHash<QChar, QString> taken;
                      QList<QAction*> unmarked;
                      for (QAction* a : actions) {
                        if (a->isSeparator()) continue;
                        const QChar letter = MarkedLetter(a->text());
                        if (letter.isNull()) {
                          unmarked << a;
                        } else {
                          EXPECT_FALSE(taken.contains(letter)) << where << ": \"" << Text(a->text()) << "\" and \""
                                                               << Text(taken.value(letter)) << "\" share their letter";
                          taken.insert(letter, a->text());
                        }
                        if (a->menu()) check(where + " > " + Text(MessageText(a->text())), a->menu()->actions());
                      }
                      for (QAction* a : unmarked) {
                        for (const QChar c : MessageText(a->text()).toLower()) {
                          if (c.isLetterOrNumber() && c.unicode() < 128) {
                            EXPECT_TRUE(taken.contains(c)) << where << ": \"" << Text(a->text())
                                                           << "\" has no letter, though '" << char(c.unicode())
                                                           << "' is free";
                          }
                        }
                      }
                      if (where == language) {
                        for (const QChar c : altKeys) {
                          EXPECT_FALSE(taken.contains(c)) << where << ": the menu bar's Alt+" << char(c.unicode())
                                                          << " is the window's own key";
                        }
                      }
                    };
                check(language, e->MainMenu1->actions());
              }),
              0);
  }
}

// The classic interface: F10 and Alt reach the menu bar, the arrows walk it, Alt and a menu's
// letter open it, and Return or an entry's letter runs the entry. (A wrong key here may run a
// command that waits for its dialog: each step is checked before the next key.)
TEST(MenuKeys, ClassicMenuBarByF10AltArrowsAndLetters) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  for (const char* language : {"GERMAN", "ENGLISH"}) {
    TempHome home;
    PrepareEditorHome(home, false, language);
    const QString picture = home.Home() + "/harbour.png";
    ASSERT_TRUE(WritePlainPicture(picture));
    EXPECT_EQ(RunAndClose([&] {
                TBildModulForm* e = BildModulForm();
                e->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(e)) << language;
                // The commands' own work is not what is looked at here: only that the keys run them.
                // The tools need a picture; photo management gives way to a single picture.
                const QList<QAction*> withoutPicture = {e->NeuesBild1, e->Clipbord1, e->Fotoverwaltung1,
                                                        e->RAWImageLoader1, e->ProgrammSkalierung,
                                                        e->ShowProgrammMode, e->FarbendesProgramms1,
                                                        e->Hilfedatei1, e->Info1, e->ENGLISH1};
                const QList<QAction*> withPicture = {e->EXIFDateneinesDigitalkamerabildesanzeigen1,
                                                     e->Bildformatkonvertieren1, e->BilderperEMailversenden1};
                for (QAction* a : withoutPicture + withPicture) QObject::disconnect(a, &QAction::triggered, e, nullptr);
                // Each entry by the letters of its way there: Alt and the menu's, then the entries'.
                const auto runByLetters = [&](const QList<QAction*>& entries) {
                  for (QAction* entry : entries) {
                    const QList<QAction*> way = WayTo(e->MainMenu1->actions(), entry);
                    ASSERT_FALSE(way.isEmpty()) << Text(entry->objectName()) << " is in no menu";
                    QSignalSpy ran(entry, &QAction::triggered);
                    const std::string what = std::string(language) + " " + Text(MessageText(entry->text()));
                    for (int i = 0; i < way.size(); ++i) {
                      const QChar letter = MarkedLetter(way[i]->text());
                      ASSERT_FALSE(letter.isNull()) << what << ": \"" << Text(way[i]->text()) << "\" has no letter";
                      PressLetter(letter, i == 0 ? Qt::AltModifier : Qt::NoModifier);
                    }
                    EXPECT_EQ(ran.count(), 1) << what << " is not run by its letters";
                    CloseMenus();
                    if (e->MainMenu1->activeAction()) Press(Qt::Key_Escape);
                  }
                };

                // F10 opens the first menu on its first entry; the arrows walk; Return runs.
                Press(Qt::Key_F10);
                ASSERT_EQ(QApplication::activePopupWidget(), e->Datei1) << language << ": F10 opens no menu";
                EXPECT_EQ(e->Datei1->activeAction(), e->NeuesBild1) << language;
                // Without a picture the picture menus are disabled: the arrows pass over them.
                QMenu* next = nullptr;
                for (QAction* top : e->MainMenu1->actions().mid(1))
                  if (!next && top->isVisible() && top->isEnabled()) next = top->menu();
                ASSERT_EQ(next, e->Einstellungen1) << language;
                Press(Qt::Key_Right);
                EXPECT_EQ(QApplication::activePopupWidget(), next) << language;
                Press(Qt::Key_Left);
                ASSERT_EQ(QApplication::activePopupWidget(), e->Datei1) << language;
                ASSERT_EQ(e->Datei1->activeAction(), e->NeuesBild1) << language;
                Press(Qt::Key_Down);
                ASSERT_EQ(e->Datei1->activeAction(), e->Clipbord1) << language;
                QSignalSpy fromClipboard(e->Clipbord1, &QAction::triggered);
                Press(Qt::Key_Return);
                EXPECT_EQ(fromClipboard.count(), 1) << language << ": Return runs no entry";
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << language;

                // Alt pressed and let go alone marks the first menu; Right and Down open the next.
                Press(Qt::Key_Alt);
                EXPECT_EQ(e->MainMenu1->activeAction(), e->Datei1->menuAction()) << language << ": Alt reaches no menu";
                Press(Qt::Key_Right);
                EXPECT_EQ(e->MainMenu1->activeAction(), next->menuAction()) << language;
                Press(Qt::Key_Down);
                EXPECT_EQ(QApplication::activePopupWidget(), next) << language;
                Press(Qt::Key_Escape);
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << language;
                Press(Qt::Key_Escape);
                EXPECT_EQ(e->MainMenu1->activeAction(), nullptr) << language << ": Esc leaves the menu bar";
                CloseMenus();

                runByLetters(withoutPicture);
                // Alt and a menu's letter open it, in every menu of the bar (with a picture, so
                // that none is disabled).
                e->OpenPicture(picture);
                ASSERT_TRUE(e->Rotation1->menuAction()->isEnabled()) << language;
                for (QAction* top : e->MainMenu1->actions()) {
                  if (!top->isVisible() || !top->menu()) continue;
                  const QChar letter = MarkedLetter(top->text());
                  ASSERT_FALSE(letter.isNull()) << language << ' ' << Text(top->text());
                  PressLetter(letter, Qt::AltModifier);
                  EXPECT_EQ(QApplication::activePopupWidget(), top->menu())
                      << language << ": Alt+" << char(letter.unicode()) << " does not open " << Text(top->text());
                  CloseMenus();
                  if (e->MainMenu1->activeAction()) Press(Qt::Key_Escape);
                }
                runByLetters(withPicture);
              }),
              0);
  }
}

// The ribbon interface: F10 and Alt enter the tab row, and the keys walk on from there.
TEST(MenuKeys, RibbonTabRowByF10AndAlt) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  TempHome home;
  PrepareEditorHome(home, true, "ENGLISH");
  EXPECT_EQ(RunAndClose([&] {
              TBildModulForm* e = BildModulForm();
              e->activateWindow();
              ASSERT_TRUE(QTest::qWaitForWindowActive(e));
              auto* tabRow = e->dxRibbon1->findChild<QTabBar*>("RibbonTabBar");
              ASSERT_NE(tabRow, nullptr);
              QWidget* before = QApplication::focusWidget();
              for (Qt::Key key : {Qt::Key_F10, Qt::Key_Alt}) {
                Press(key);
                EXPECT_EQ(QApplication::focusWidget(), tabRow) << QKeySequence(key).toString().toStdString();
                Press(Qt::Key_Down);
                // The page's first button a user can press, from the left.
                TRibbonLargeButton* first = nullptr;
                for (TRibbonLargeButton* b : e->dxRibbon1->ActiveTab()->findChildren<TRibbonLargeButton*>())
                  if (b->isVisible() && b->isEnabled() && (!first || b->mapToGlobal(QPoint()).x() < first->mapToGlobal(QPoint()).x()))
                    first = b;
                ASSERT_NE(first, nullptr);
                EXPECT_EQ(QApplication::focusWidget(), first) << NameOf(QApplication::focusWidget());
                Press(Qt::Key_Escape);
                EXPECT_EQ(QApplication::focusWidget(), before) << "the focus goes back";
              }
            }),
            0);
}

// The first opening by keys alone: Ctrl+O, the file's name typed, Return. Afterwards the window is
// active, the control that has the focus is drawn with it, and Tab moves a focus the user sees.
TEST(MenuKeys, AfterOpeningByKeysTheWindowShowsWhereTheFocusIs) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  for (bool ribbon : {false, true}) {
    const std::string where = ribbon ? "ribbon" : "classic";
    TempHome home;
    PrepareEditorHome(home, ribbon, "ENGLISH");
    ASSERT_TRUE(QDir(home.Home()).mkpath("pictures"));
    const QString picture = home.Home() + "/pictures/harbour.png";
    ASSERT_TRUE(WritePlainPicture(picture));
    EXPECT_EQ(RunAndClose([&] {
                TBildModulForm* e = BildModulForm();
                e->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(e)) << where;
                // The open dialog, answered by keys once it has the focus.
                bool typed = false;
                QTimer answer;
                answer.setInterval(20);
                QObject::connect(&answer, &QTimer::timeout, [&] {
                  auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                  QWidget* field = QApplication::focusWidget();
                  if (!dialog || !dialog->isActiveWindow() || !field || !dialog->isAncestorOf(field)) return;
                  answer.stop();
                  QTest::keyClicks(field, picture);
                  QTest::keyClick(field, Qt::Key_Return);
                  typed = true;
                });
                answer.start();
                Press(Qt::Key_O, Qt::ControlModifier);
                answer.stop();
                ASSERT_TRUE(typed) << where << ": no open dialog took the name";
                ASSERT_TRUE(QTest::qWaitFor([e] { return e->BitBtnNew[7]->isEnabled(); }, 10000)) << where;
                EXPECT_TRUE(QTest::qWaitForWindowActive(e)) << where << ": the window is not active after the opening";
                // Each control that had the focus looked different while it had it.
                // Active as the widgets see it too, with a control that has the focus.
                EXPECT_TRUE(QTest::qWaitFor([e] { return QApplication::activeWindow() == e; }))
                    << where << ": the window reports itself inactive";
                ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; })) << where;
                QWidget* had = QApplication::focusWidget();
                ASSERT_TRUE(had && e->isAncestorOf(had)) << where << ": nothing in the window has the focus";
                for (int i = 0; i < 5; ++i) {
                  const QImage withFocus = had->grab().toImage();
                  const std::string name = where + ' ' + NameOf(had);
                  Press(Qt::Key_Tab);
                  QWidget* now = QApplication::focusWidget();
                  ASSERT_TRUE(now && now != had && now->isVisible()) << name << ": Tab moves no focus";
                  EXPECT_NE(had->grab().toImage(), withFocus) << name << " does not show that it has the focus";
                  had = now;
                }
              }),
              0);
  }
}

}  // namespace
