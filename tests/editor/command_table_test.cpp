// The command table: every row's controls exist once, are bound and follow the row's rule.
#include <QAction>
#include <algorithm>
#include <QSet>

#include "EditorFixture.h"
#include "editor/EditorCommands.h"
#include "platform/ui/PictureListBox.h"

namespace {

bool Enabled(QObject* control) { return control->property("enabled").toBool(); }

}  // namespace

TEST(CommandTable, HandlersAndControlNamesAreUniqueAndTheColumnHasNoGap) {
  QSet<QString> handlers, names;
  for (const EditorCommand& c : EditorCommands()) {
    EXPECT_FALSE(handlers.contains(c.handler)) << c.handler;
    handlers.insert(c.handler);
    for (const CommandPlace& p : c.places) {
      EXPECT_FALSE(names.contains(p.name)) << p.name;
      names.insert(p.name);
    }
  }
  ASSERT_EQ(ColumnCommandCount(), 31);
  for (int n = 0; n < ColumnCommandCount(); ++n) EXPECT_NE(ColumnCommand(n), nullptr) << n;
}

TEST_F(EditorTest, EveryRowGetsItsControlsAndTheirStateFollowsTheRow) {
  // Without a picture, then with one and with two.
  const QString a = WritePicture("a.jpg", TestPicture(40, 30));
  const QString b = WritePicture("b.jpg", TestPicture(30, 40));
  for (int pictures : {0, 1, 2}) {
    SCOPED_TRACE(pictures);
    if (pictures == 1) editor->OpenPicture(a);
    if (pictures == 2) {
      editor->Dialogs.OpenFile = [&](const QString&, const QString&, const QString&) { return b; };
      editor->OpenSeriesWithDialog();
      ASSERT_EQ(editor->FileListBox->Count(), 2);
    }
    for (const EditorCommand& c : EditorCommands()) {
      const QList<QObject*> controls = editor->CommandControls(c.handler);
      // The places, and the column's button and symbol-bar button for a column command.
      EXPECT_GE(controls.size(), int(c.places.size()) + (c.column >= 0 ? 2 : 0)) << c.handler;
      for (const CommandPlace& p : c.places) {
        const bool made = std::any_of(controls.begin(), controls.end(),
                                      [&](QObject* o) { return o->objectName() == QLatin1String(p.name); });
        EXPECT_TRUE(made) << c.handler << " " << p.name;
      }
      for (QObject* control : controls) {
        const std::string what = std::string(c.handler) + " " + control->objectName().toStdString();
        if (!c.Available()) {
          EXPECT_FALSE(Enabled(control)) << what;
        } else if (c.enabled == CommandEnabled::Always) {
          // A hidden menu item is disabled with it (the photo-management item of other brands).
          const auto* action = qobject_cast<QAction*>(control);
          if (!action || action->isVisible()) {
            EXPECT_TRUE(Enabled(control)) << what;
          }
        } else if (c.enabled == CommandEnabled::WithPicture) {
          EXPECT_EQ(Enabled(control), pictures > 0) << what;
        } else if (c.enabled == CommandEnabled::WithSeveralPictures) {
          EXPECT_EQ(Enabled(control), pictures > 1) << what;
        } else if (c.enabled == CommandEnabled::WithUndoStep) {
          EXPECT_FALSE(Enabled(control)) << what;  // nothing changed yet
        }
      }
    }
  }
}
