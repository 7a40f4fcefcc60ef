// What a screen reader reads of the own controls: the names NameControls gives, and the rows of
// lists and drop-down lists, which report themselves hidden whenever their list is.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DialogFrame.h"

namespace {

// Reads the name the way a screen reader gets it, through the object's accessible interface rather
// than from the widget's own properties.
QString NameOf(QObject* o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); }

// The rows of a list as a screen reader sees them: name, hidden or not, place.
struct Row {
  QString name;
  // The interface's invisible state flag, which a screen reader uses to skip a row.
  bool invisible;
  // In screen coordinates, as accessible interfaces report them; the test compares it with the
  // list mapped to global coordinates.
  QRect rect;
};
// Walks the list's accessible children in their order, reading each one afresh, so calls before
// and after a hide or popup see the current state.
QList<Row> Rows(QObject* list) {
  QList<Row> rows;
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
  for (int i = 0; i < a->childCount(); ++i) {
    QAccessibleInterface* row = a->child(i);
    rows.append({row->text(QAccessible::Name), bool(row->state().invisible), row->rect()});
  }
  return rows;
}

}  // namespace

TEST(AccessibleNames, ButtonsAndFieldsTakeTheNameTheirWindowShowsForThem) {
  QWidget window;
  window.resize(400, 300);
  // The five buttons cover each case. A symbol or a single letter as caption is no name, so the
  // hint names them. A button with no caption takes its hint with the markup stripped. A real
  // caption wins with its & dropped. A name already set stays.
  auto* sign = NewComponent<QToolButton>(&window, "Sign", 10, 10, 30, 30);
  sign->setText(QStringLiteral("\u25ef"));
  sign->setToolTip(QStringLiteral("Ellipse Select Tool"));
  auto* letter = NewComponent<QToolButton>(&window, "Letter", 50, 10, 30, 30);
  letter->setText(QStringLiteral("X"));
  letter->setToolTip(QStringLiteral("Open the folder"));
  auto* icon = NewComponent<QToolButton>(&window, "Icon", 90, 10, 30, 30);
  icon->setToolTip(QStringLiteral("<b>Next</b> page"));
  auto* captioned = NewComponent<QToolButton>(&window, "Captioned", 130, 10, 80, 30);
  captioned->setText(QStringLiteral("&Print"));
  captioned->setToolTip(QStringLiteral("Print the report"));
  auto* own = NewComponent<QToolButton>(&window, "Own", 220, 10, 30, 30);
  own->setAccessibleName(QStringLiteral("Its own"));
  own->setToolTip(QStringLiteral("Hint"));

  auto* group = NewComponent<QGroupBox>(&window, "Group", 10, 50, 380, 200);
  group->setTitle(QStringLiteral("Watermark"));
  // A label names the field below it or to its right; the "100%" label right of Red is a value and
  // must not take Red's name from its left label.
  auto* above = NewComponent<QLabel>(group, "Above", 10, 20, 200, 20);
  above->setText(QStringLiteral("Width of Watermark Image"));
  auto* width = NewComponent<QLineEdit>(group, "Width", 10, 42, 100, 24);
  auto* left = NewComponent<QLabel>(group, "Left", 10, 80, 40, 20);
  left->setText(QStringLiteral("Red"));
  auto* red = NewComponent<QLineEdit>(group, "Red", 54, 78, 50, 24);
  auto* unit = NewComponent<QLabel>(group, "Unit", 110, 80, 40, 20);
  unit->setText(QStringLiteral("100%"));  // a value, no name
  auto* hinted = NewComponent<QSlider>(group, "Hinted", 10, 150, 200, 24);
  hinted->setToolTip(QStringLiteral("Angle of rotation"));

  window.show();
  NameControls(&window);
  EXPECT_EQ(NameOf(sign), "Ellipse Select Tool");
  EXPECT_EQ(NameOf(letter), "Open the folder");
  EXPECT_EQ(NameOf(icon), "Next page");
  EXPECT_EQ(NameOf(captioned), "Print");
  EXPECT_EQ(NameOf(own), "Its own");
  EXPECT_EQ(NameOf(width), "Width of Watermark Image");
  EXPECT_EQ(NameOf(red), "Red");
  EXPECT_EQ(NameOf(hinted), "Angle of rotation");

  // A new language: the names follow the captions, labels and hints at the next run.
  sign->setToolTip(QStringLiteral("Ellipse-Auswahlwerkzeug"));
  above->setText(QStringLiteral("Breite des Wasserzeichen-Bildes"));
  hinted->setToolTip(QStringLiteral("Drehwinkel"));
  // A second run replaces the names the first run gave, so these expectations fail if earlier
  // names are kept.
  NameControls(&window);
  EXPECT_EQ(NameOf(sign), "Ellipse-Auswahlwerkzeug");
  EXPECT_EQ(NameOf(width), "Breite des Wasserzeichen-Bildes");
  EXPECT_EQ(NameOf(hinted), "Drehwinkel");
  // A button that gains a caption is named by it again.
  icon->setText(QStringLiteral("Next"));
  // The icon button, named "Next page" by its hint, now takes its new caption instead.
  NameControls(&window);
  EXPECT_EQ(NameOf(icon), "Next");
}

TEST(AccessibleNames, RowsOfAHiddenListReportThemselvesHidden) {
  // Called before the first interface of these views is queried.
  InstallItemViewAccessibility();
  QWidget window;
  window.resize(300, 300);
  auto* list = NewComponent<QListWidget>(&window, "List", 10, 10, 200, 120);
  // Thirty rows in a list 120 pixels high: row 0 is in view, row 29 lies scrolled out of it.
  for (int i = 0; i < 30; ++i) list->addItem(QStringLiteral("Effect %1").arg(i));
  auto* table = NewComponent<QTableWidget>(&window, "Table", 10, 140, 200, 120);
  table->setRowCount(2);
  table->setColumnCount(2);
  table->setItem(1, 1, new QTableWidgetItem(QStringLiteral("Cell")));
  window.show();
  // Rows are read only once the window is exposed, so visibility and placement are real.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  const QList<Row> shown = Rows(list);
  ASSERT_EQ(shown.size(), 30);
  EXPECT_EQ(shown[0].name, "Effect 0");
  EXPECT_FALSE(shown[0].invisible);
  EXPECT_TRUE(QRect(list->mapToGlobal(QPoint(0, 0)), list->size()).contains(shown[0].rect.center()));
  EXPECT_TRUE(shown[29].invisible) << "a row scrolled out of the list's view";
  // Cells come row by row: index 3 is (1,1) with the item, index 2 is (1,0), and index 0 is (0,0),
  // which has neither text nor row text and so is empty.
  ASSERT_EQ(Rows(table).size(), 4);
  EXPECT_EQ(Rows(table)[3].name, "Cell");
  EXPECT_FALSE(Rows(table)[3].invisible);
  EXPECT_EQ(Rows(table)[2].name, "Cell") << "a cell without a text says its row's";
  EXPECT_EQ(Rows(table)[0].name, "");

  // Hiding the window must turn every row hidden with an empty rect, including row 0, which was
  // shown above.
  window.hide();
  for (const Row& row : Rows(list)) {
    EXPECT_TRUE(row.invisible) << row.name.toStdString() << " of a closed window";
    EXPECT_TRUE(row.rect.isEmpty()) << row.name.toStdString();
  }
  for (const Row& cell : Rows(table)) EXPECT_TRUE(cell.invisible);
}

TEST(AccessibleNames, RowsOfAClosedDropDownListReportThemselvesHidden) {
  InstallItemViewAccessibility();
  QWidget window;
  window.resize(300, 200);
  auto* combo = NewComponent<QComboBox>(&window, "Combo", 10, 10, 200, 24);
  combo->addItems({QStringLiteral("Overlay"), QStringLiteral("Blur"), QStringLiteral("Screen")});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The combo box's first accessible child is taken as its popup list, which is hidden before it
  // is ever opened.
  QAccessibleInterface* popupList = QAccessible::queryAccessibleInterface(combo)->child(0);
  ASSERT_TRUE(popupList);
  EXPECT_TRUE(popupList->state().invisible);
  auto expectHidden = [&](const char* when) {
    for (const Row& row : Rows(popupList->object())) EXPECT_TRUE(row.invisible) << row.name.toStdString() << ' ' << when;
  };
  expectHidden("before the list was ever opened");
  // Events are processed so the popup is really shown before its rows are read.
  combo->showPopup();
  QCoreApplication::processEvents();
  const QList<Row> open = Rows(popupList->object());
  ASSERT_EQ(open.size(), 3);
  EXPECT_FALSE(open[1].invisible);
  EXPECT_EQ(open[1].name, "Blur");
  combo->hidePopup();
  // Processing events lets the closing take effect, so the rows reported shown while open must
  // report hidden again.
  QCoreApplication::processEvents();
  expectHidden("after the list closed");
}
