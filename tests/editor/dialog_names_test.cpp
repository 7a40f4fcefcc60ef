// What a screen reader finds in the dialogs of the frame and in the tool windows: every control a
// user can press, every field, list and list row on show has a name of its own (a word, not a bare
// sign, and no other control of the window bears it), and nothing of a closed window or of a
// closed drop-down list reports itself as showing. Read through the accessibility interfaces, as
// the screen reader reads them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMap>
#include <QTest>
#include <functional>
#include <string>

#include "FrameDialogs.h"
#include "app/AppContext.h"
#include "support/DialogTestScope.h"
#include "ScreenReaderRoles.h"

namespace {

std::string Describe(QAccessibleInterface* a) {
  QObject* o = a->object();
  if (!o) {
    QAccessibleInterface* parent = a->parent();
    return "row \"" + a->text(QAccessible::Name).toStdString() + "\" of " + (parent ? Describe(parent) : "?");
  }
  return (o->objectName().isEmpty() ? std::string(o->metaObject()->className()) : o->objectName().toStdString());
}

std::string At(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// Walks the window's tree as a screen reader sees it. `parentShows`: whether every node above
// reports itself as showing; `scope`: the named group the node lies in, which a screen reader says
// with it (empty: the window).
void ExpectNamesAndStates(QAccessibleInterface* a, bool parentShows, QMap<QString, std::string>& names,
                          const QString& scope = QString(), int depth = 0) {
  ASSERT_LT(depth, 40);
  const QAccessible::State state = a->state();
  const bool shows = !state.invisible;
  if (!parentShows) {
    EXPECT_FALSE(shows) << Describe(a) << " reports itself as showing at " << At(a->rect())
                        << " though what holds it is hidden";
  }
  if (parentShows && shows && (IsControl(a->role()) || IsItem(a->role()))) {
    const QString name = a->text(QAccessible::Name).simplified();
    EXPECT_TRUE(Speakable(name)) << Describe(a) << " is named \"" << name.toStdString() << '"';
    // Two controls of one kind in one named group (or in the window) must not sound alike.
    if (IsControl(a->role()) && Speakable(name)) {
      const QString key = scope + QLatin1Char('/') + QString::number(int(a->role())) + QLatin1Char('/') + name;
      auto it = names.find(key);
      if (it != names.end())
        ADD_FAILURE() << Describe(a) << " and " << *it << " are both named \"" << name.toStdString() << '"';
      else
        names.insert(key, Describe(a));
    }
  }
  const QString inner = a->role() == QAccessible::Grouping && Speakable(a->text(QAccessible::Name))
                            ? QString::fromStdString(Describe(a))
                            : scope;
  for (int i = 0; i < a->childCount(); ++i)
    if (QAccessibleInterface* child = a->child(i))
      ExpectNamesAndStates(child, parentShows && shows, names, inner, depth + 1);
}

// The window on show, then closed.
void ExpectReadable(QWidget& window, const std::string& what) {
  SCOPED_TRACE(what);
  window.show();
  QApplication::setActiveWindow(&window);
  QCoreApplication::processEvents();
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
  ASSERT_TRUE(root);
  EXPECT_FALSE(root->state().invisible);
  {
    SCOPED_TRACE("on show");
    QMap<QString, std::string> names;
    ExpectNamesAndStates(root, true, names);
  }
  // Each drop-down list opened and closed again, as a user leaves it.
  for (QComboBox* combo : window.findChildren<QComboBox*>()) {
    if (!combo->isVisible() || !combo->isEnabled() || combo->count() == 0) continue;
    combo->showPopup();
    QCoreApplication::processEvents();
    combo->hidePopup();
    QCoreApplication::processEvents();
  }
  {
    SCOPED_TRACE("after the drop-down lists closed");
    QMap<QString, std::string> names;
    ExpectNamesAndStates(root, true, names);
  }
  window.hide();
  QCoreApplication::processEvents();
  {
    SCOPED_TRACE("closed");
    EXPECT_TRUE(root->state().invisible);
    for (int i = 0; i < root->childCount(); ++i) {
      QMap<QString, std::string> names;
      if (QAccessibleInterface* child = root->child(i)) ExpectNamesAndStates(child, false, names);
    }
  }
}

class DialogNamesTest : public ::testing::TestWithParam<int>, protected FrameDialogFixture {
 protected:
  DialogNamesTest() : FrameDialogFixture(GetParam()) {}
};

}  // namespace

TEST_P(DialogNamesTest, EveryFrameDialog) {
  ForEachFrameDialog([&](const QString& name) { return Picture(name); },
                     [&]<class Dialog>(const char* name, std::function<void(Dialog&)> prepare) {
                       Dialog dialog;
                       if (prepare) prepare(dialog);
                       ExpectReadable(dialog, name);
                     });
}

TEST_P(DialogNamesTest, EveryToolWindow) {
  ForEachToolWindow([&](const QString& name) { return Picture(name); }, scope.dir.path() + QLatin1Char('/'),
                    GetParam(), [](const char* name, QWidget& window) { ExpectReadable(window, name); });
}

// German and English: the names come from the texts of the interface language.
INSTANTIATE_TEST_SUITE_P(Languages, DialogNamesTest, ::testing::Values(1, 2));
