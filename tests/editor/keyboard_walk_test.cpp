// The program by keys alone. In the editor's window (both interfaces), in every dialog of the
// frame and in every tool window, Tab from the first control visits every control a user can
// operate, draws the focus where it is, and comes back to where it began; Shift+Tab does the same
// the other way; every drop-down list, list, slider and number field is named by its label. And
// the road from opening a picture to saving it under a new name, by keys alone in both interfaces.
// On the desktop screen, where activation and focus behave as on a desktop.
//
// On the way the walk hears what a screen reader hears: the focus events the program sends. At
// every stop the one told of is the control that has the focus (or its entry drawn as current),
// named, and the one object of all windows that reports itself focused; nothing of what is not on
// show reports itself showing. A gallery's every choice is reached by the arrow keys, each heard
// by its name, and picked by Space; a slider or number field moved by a key keeps its name and
// says its new value.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <QSignalSpy>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "EditorRun.h"
#include "platform/os/KeepAlive.h"
#include "FrameDialogs.h"
#include "ScreenReaderRoles.h"
#include "app/AppContext.h"
#include "editor/fBildModul.h"
#include "platform/ui/GalleryGrid.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/PictureGallery.h"
#include "platform/ui/PictureListBox.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/TLEADImage.h"
#include "platform/ui/UTBitBtnNew.h"
#include "support/DesktopScreen.h"
#include "support/TempHome.h"
#include "tools/compose/MaskThumbGrid.h"

namespace {

std::string Name(const QWidget* w) {
  if (!w) return "nothing";
  const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  return name.toStdString();
}

// A part of another control, operated through it: a spin box's or drop-down list's line, a tab
// row's scroll arrows, a scroll bar's parts, a table's headers.
bool PartOfAnother(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QTabBar*>(p) || qobject_cast<const QScrollBar*>(p) ||
        qobject_cast<const QAbstractItemView*>(p))
      return true;
  return false;
}

// A control the user operates: shown and enabled, a button, a field, a list or a tab row. A tool
// bar's chevron is not one: the commands behind it are the menu's.
bool Operable(const QWidget* w) {
  if (!w->isVisible() || !w->isEnabled() || PartOfAnother(w)) return false;
  if (w->objectName() == QLatin1String("qt_toolbar_ext_button")) return false;
  if (qobject_cast<const QScrollBar*>(w)) return false;
  if (auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
  if (auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
  if (auto* text = qobject_cast<const QPlainTextEdit*>(w)) return !text->isReadOnly();
  if (auto* bar = qobject_cast<const QTabBar*>(w)) return bar->count() > 1;
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
         qobject_cast<const QAbstractItemView*>(w);
}

// The controls whose label names them to a screen reader: lists, sliders, number and text fields.
bool NamedByLabel(const QWidget* w) {
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

QList<QWidget*> WidgetsOf(QWidget* window) {
  QList<QWidget*> widgets;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->window() == window) widgets << w;
  return widgets;
}

// Whether a label's text names something: a word, not a number or a value such as "100%".
bool HasLetter(const QString& text) {
  for (const QChar c : text)
    if (c.isLetter()) return true;
  return false;
}

// A label's text as the user reads it for the field's name: no mnemonic marks, no markup, no
// value after it ("Zoom: 99%" and "Tolerance (750)" name "Zoom" and "Tolerance"), no closing colon.
QString Reading(QString text) {
  if (Qt::mightBeRichText(text)) text = QTextDocumentFragment::fromHtml(text).toPlainText();
  text = MessageText(text).simplified();
  static const QRegularExpression value(QStringLiteral("\\s*\\(?[-+]?\\d[\\d.,]*\\s*%?\\)?$"));
  if (HasLetter(text)) text.remove(value);
  while (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text.trimmed();
}

QRect InWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// The label a user reads for `field`: the one that names it as its buddy, else the one of its panel
// left of it on its row, else the one right above it.
const QLabel* LabelOf(const QWidget* field, const QList<QWidget*>& widgets) {
  QList<const QLabel*> labels;
  for (const QWidget* w : widgets) {
    auto* l = qobject_cast<const QLabel*>(w);
    if (!l || !l->isVisible() || !l->pixmap().isNull() || !HasLetter(Reading(l->text()))) continue;
    if (l->buddy() == field) return l;
    // A label stands for a field beside it on the same panel.
    if (!l->buddy() && l->parentWidget() == field->parentWidget()) labels << l;
  }
  const QRect f = InWindow(field);
  const QLabel* left = nullptr;
  const QLabel* above = nullptr;
  for (const QLabel* l : labels) {
    const QRect r = InWindow(l);
    const int middle = r.center().y();
    if (r.right() <= f.left() + 4 && f.left() - r.right() < 200 && middle >= f.top() && middle <= f.bottom()) {
      if (!left || r.right() > InWindow(left).right()) left = l;
    } else if (r.bottom() <= f.top() + 2 && f.top() - r.bottom() <= std::max(f.height(), 24) &&
               r.left() <= f.left() + f.width() / 2 && r.right() >= f.left()) {
      if (!above || r.bottom() > InWindow(above).bottom()) above = l;
    }
  }
  if (left) {
    // No other control between the label and the field.
    const QRect r = InWindow(left);
    for (const QWidget* w : widgets)
      if (w != field && Operable(w) && !w->isAncestorOf(field) && !field->isAncestorOf(w)) {
        const QRect o = InWindow(w);
        if (o.left() >= r.right() && o.right() <= f.left() && o.center().y() >= f.top() && o.center().y() <= f.bottom())
          left = nullptr;
      }
  }
  return left ? left : above;
}

// Every list, slider and number field a user reaches is named by its label; one without a label
// has a name of its own, and a drop-down list is not named by the item it shows.
void ExpectNamedByLabels(const QList<QWidget*>& controls, const QList<QWidget*>& widgets, const std::string& where) {
  for (QWidget* field : controls) {
    if (!NamedByLabel(field)) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
    ASSERT_TRUE(a) << where << ' ' << Name(field);
    const QString name = a->text(QAccessible::Name).simplified();
    // A note in brackets below a caption ("(the height follows the aspect ratio)") says how the
    // field behaves, not what it is.
    EXPECT_FALSE(name.startsWith(QLatin1Char('(')) && name.endsWith(QLatin1Char(')')))
        << where << ": " << Name(field) << " is named by a note, \"" << name.toStdString() << '"';
    if (const QLabel* label = LabelOf(field, widgets)) {
      // Where two controls of the window read alike, the title of the field's group stands in front.
      QString reading = Reading(name);
      for (const QWidget* w = field->parentWidget(); w; w = w->parentWidget()) {
        const auto* group = qobject_cast<const QGroupBox*>(w);
        const QString title = group ? MessageText(group->title()).simplified() : QString();
        if (!title.isEmpty() && reading.startsWith(title + QLatin1String(": "))) {
          reading = reading.mid(title.size() + 2);
          break;
        }
      }
      EXPECT_EQ(reading.toStdString(), Reading(label->text()).toStdString())
          << where << ": " << Name(field) << " is not named by its label " << Name(label);
      continue;
    }
    EXPECT_TRUE(Speakable(name)) << where << ": " << Name(field) << " has no label and is named \""
                                 << name.toStdString() << '"';
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && !combo->currentText().isEmpty()) {
      EXPECT_NE(name, combo->currentText().simplified())
          << where << ": " << Name(field) << " is named by the item it shows";
    }
  }
}


QWidget* FocusIn(QWidget* window) {
  QWidget* f = QApplication::focusWidget();
  return f && f->window() == window ? f : nullptr;
}

// One key on whatever has the focus, as the window system hands it over.
void PressOnFocus(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  QTest::keyClick(target ? target : window, key, modifiers);
}

// --- What a screen reader hears ---------------------------------------------------------------

// The platform's accessibility switched on, as a running screen reader switches it on, and the
// events it would pass on to the screen reader kept here: the object the last focus event told
// of, and the entries told of that could not be made (the tool kit says so on its log).
class ScreenReader {
 public:
  static ScreenReader& Get() {
    static ScreenReader* reader = new ScreenReader;  // lives as long as the program's log handler
    return *reader;
  }
  void Forget() {
    focus_ = 0;
    lost_.clear();
  }
  QAccessibleInterface* Focus() const { return focus_ ? QAccessible::accessibleInterface(focus_) : nullptr; }
  QStringList TakeLost() { return std::exchange(lost_, {}); }

 private:
  ScreenReader() {
    instance_ = this;
    QAccessible::installUpdateHandler(&Heard);
    previous_ = qInstallMessageHandler(&Logged);
    if (QPlatformAccessibility* a = QGuiApplicationPrivate::platformIntegration()->accessibility()) a->setActive(true);
    EXPECT_TRUE(QAccessible::isActive()) << "the platform's accessibility cannot be switched on";
  }
  static void Heard(QAccessibleEvent* e) {
    if (e->type() != QAccessible::Focus) return;
    if (QAccessibleInterface* a = e->accessibleInterface(); a && instance_) instance_->focus_ = QAccessible::uniqueId(a);
  }
  static void Logged(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!instance_) return;
    if (text.contains(QLatin1String("Cannot create accessible child interface"))) instance_->lost_ << text;
    if (instance_->previous_) instance_->previous_(type, context, text);
  }

  static inline ScreenReader* instance_ = nullptr;
  QAccessible::Id focus_ = 0;
  QStringList lost_;
  QtMessageHandler previous_ = nullptr;
};

std::string Said(QAccessibleInterface* a) {
  if (!a) return "nothing";
  return '"' + a->text(QAccessible::Name).toStdString() + "\" (role 0x" +
         QString::number(int(a->role()), 16).toStdString() + ")";
}

// Every object of the visible windows that reports itself focused, once each; and every object
// that reports itself showing inside one that does not (`hiddenShowing`).
void CollectFocused(QAccessibleInterface* a, bool inHidden, int depth, std::set<QAccessible::Id>& seen,
                    QList<QAccessibleInterface*>& focused, QStringList& hiddenShowing) {
  if (!a || !a->isValid() || depth > 60) return;
  if (!seen.insert(QAccessible::uniqueId(a)).second) return;
  const QAccessible::State st = a->state();
  if (st.focused) focused << a;
  if (inHidden && !st.invisible)
    hiddenShowing << QString::fromStdString(Said(a)) + QStringLiteral(" in ") + QString::fromStdString(Said(a->parent()));
  for (int i = 0; i < a->childCount(); ++i)
    CollectFocused(a->child(i), inHidden || st.invisible, depth + 1, seen, focused, hiddenShowing);
}

// The name of the entry a list, table, tab row or gallery draws as current (empty when it has
// none): a table's row by the first text of its shown cells.
QString CurrentEntryName(QWidget* w) {
  if (auto* gallery = qobject_cast<TPictureGallery*>(w))
    return gallery->Item(gallery->Current()) ? gallery->Item(gallery->Current())->accessibleName() : QString();
  if (auto* bar = qobject_cast<QTabBar*>(w)) return MessageText(bar->tabText(bar->currentIndex())).simplified();
  if (auto* grid = qobject_cast<TMaskThumbGrid*>(w))
    return grid->Image(grid->Current()) ? grid->Image(grid->Current())->accessibleName() : QString();
  auto* view = qobject_cast<QAbstractItemView*>(w);
  if (!view || !view->currentIndex().isValid()) return QString();
  const QModelIndex current = view->currentIndex();
  QString text = current.data(Qt::DisplayRole).toString();
  auto* table = qobject_cast<QTableView*>(view);
  for (int c = 0; table && text.isEmpty() && c < view->model()->columnCount(); ++c)
    if (!table->isColumnHidden(c)) text = current.siblingAtColumn(c).data(Qt::DisplayRole).toString();
  return text;
}

bool IsGallery(QWidget* w) {
  auto* grid = qobject_cast<TGalleryGrid*>(w);
  return qobject_cast<TPictureGallery*>(w) || qobject_cast<TMaskThumbGrid*>(w) ||
         (grid && grid->property("brivonaItemPress").toBool());
}

// What a screen reader hears at a stop where `focus` has the focus: the control, or its entry
// drawn as current, named; it and nothing else reports itself focused; nothing inside what is not
// on show reports itself showing.
void ExpectHeard(QWidget* focus, const std::string& where) {
  QCoreApplication::processEvents();  // what the control tells after the tool kit
  ScreenReader& reader = ScreenReader::Get();
  for (const QString& lost : reader.TakeLost())
    ADD_FAILURE() << where << ": at " << Name(focus) << " the program told of an entry it cannot make: "
                  << lost.toStdString();
  QAccessibleInterface* heard = reader.Focus();
  if (!heard) {
    ADD_FAILURE() << where << ": the focus on " << Name(focus) << " is told to no screen reader";
    return;
  }
  bool inside = false;
  for (QAccessibleInterface* a = heard; a && !inside; a = a->parent()) inside = a->object() == focus;
  EXPECT_TRUE(inside) << where << ": the focus is on " << Name(focus) << ", a screen reader hears " << Said(heard);
  if (!inside) return;
  EXPECT_TRUE(heard->state().focused && !heard->state().invisible)
      << where << ": " << Said(heard) << " of " << Name(focus) << " is heard but reports itself "
      << (heard->state().invisible ? "not showing" : "not focused");
  EXPECT_TRUE(Speakable(heard->text(QAccessible::Name))) << where << ": " << Name(focus) << " is heard without a name, "
                                                         << Said(heard);
  if (heard->object() != focus) {  // an entry: the one drawn as current
    EXPECT_EQ(heard->text(QAccessible::Name).toStdString(), CurrentEntryName(focus).toStdString())
        << where << ": " << Name(focus) << " draws another entry as current than a screen reader hears";
  }
  std::set<QAccessible::Id> seen;
  QList<QAccessibleInterface*> focused;
  QStringList hiddenShowing;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible()) CollectFocused(QAccessible::queryAccessibleInterface(top), false, 0, seen, focused, hiddenShowing);
  // Besides the one heard, only what holds it reports the focus: the list round the entry, the
  // number field round its line (the one gives the other its focus).
  QStringList others;
  for (QAccessibleInterface* a : focused) {
    bool holds = a == heard;
    for (QAccessibleInterface* p = heard->parent(); p && !holds; p = p->parent()) holds = p->object() && p->object() == a->object();
    auto* w = qobject_cast<QWidget*>(a->object());
    holds = holds || (w && (w->focusProxy() == focus || focus->focusProxy() == w));
    if (!holds) others << QString::fromStdString(Said(a));
  }
  EXPECT_TRUE(others.isEmpty()) << where << ": with the focus on " << Name(focus) << " these report themselves focused too: "
                                << others.join(QStringLiteral(", ")).toStdString();
  EXPECT_TRUE(hiddenShowing.isEmpty()) << where << ": inside what is not on show, these report themselves showing: "
                                       << hiddenShowing.mid(0, 6).join(QStringLiteral("; ")).toStdString();
}

// The text a label shows after its words ("-20" of "Brightness: -20"); empty when it shows none.
QString ShownValue(const QString& labelText) {
  QString text = labelText;
  if (Qt::mightBeRichText(text)) text = QTextDocumentFragment::fromHtml(text).toPlainText();
  text = MessageText(text).simplified();
  static const QRegularExpression value(QStringLiteral("\\s*\\(?([-+]?\\d[\\d.,]*\\s*%?)\\)?$"));
  const QRegularExpressionMatch m = value.match(text);
  return m.hasMatch() && HasLetter(text.left(m.capturedStart())) ? m.captured(1) : QString();
}

// A slider or number field moved by a key keeps its name and says its new value: the value its
// label shows, where the label shows one. The field is moved back afterwards.
void ExpectMovedByKeys(QWidget* window, QWidget* field, const QList<QWidget*>& widgets, const std::string& where) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
  const QString name = a->text(QAccessible::Name);
  const QString before = a->text(QAccessible::Value);
  auto* slider = qobject_cast<QAbstractSlider*>(field);
  // A step down, or up where it rests at its lowest.
  const int position = slider ? slider->value() : 0;
  auto moved = [&] { return slider ? slider->value() != position : a->text(QAccessible::Value) != before; };
  Qt::Key step = slider ? Qt::Key_PageDown : Qt::Key_Down, back = slider ? Qt::Key_PageUp : Qt::Key_Up;
  PressOnFocus(window, step);
  QCoreApplication::processEvents();
  if (!moved()) {
    std::swap(step, back);
    PressOnFocus(window, step);
    QCoreApplication::processEvents();
  }
  if (!moved()) return;  // a value the dialog keeps (one set by the others) is not moved by keys
  const QString after = a->text(QAccessible::Value);
  EXPECT_EQ(a->text(QAccessible::Name).toStdString(), name.toStdString())
      << where << ": " << Name(field) << " is named otherwise once moved";
  EXPECT_NE(after.toStdString(), before.toStdString()) << where << ": " << Name(field) << " moved says its old value";
  const QLabel* label = LabelOf(field, widgets);
  const QString shown = label ? ShownValue(label->text()) : QString();
  if (!shown.isEmpty()) {
    EXPECT_EQ(after.toStdString(), shown.toStdString())
        << where << ": " << Name(field) << " says another value than its label " << Name(label) << " shows";
  }
  PressOnFocus(window, back);
  QCoreApplication::processEvents();
}

// Every choice of a gallery is reached by the keys and heard by its name; Space picks the
// current one, as a screen reader's press action does.
void ExpectGalleryByKeys(QWidget* window, QWidget* gallery, const std::string& where) {
  int count = 0;
  std::unique_ptr<QSignalSpy> spy;
  if (auto* g = qobject_cast<TPictureGallery*>(gallery)) {
    count = g->Count();
    spy = std::make_unique<QSignalSpy>(g, &TPictureGallery::Picked);
  } else if (auto* m = qobject_cast<TMaskThumbGrid*>(gallery)) {
    count = m->Count();
    spy = std::make_unique<QSignalSpy>(m, &TMaskThumbGrid::ThumbClicked);
  } else if (auto* grid = qobject_cast<TGalleryGrid*>(gallery)) {
    count = grid->rowCount();
    spy = std::make_unique<QSignalSpy>(grid, &QAbstractItemView::clicked);
  }
  if (count == 0) return;
  QStringList heard;
  PressOnFocus(window, Qt::Key_Home, qobject_cast<TGalleryGrid*>(gallery) ? Qt::ControlModifier : Qt::NoModifier);
  ExpectHeard(gallery, where + " after Home");
  heard << ScreenReader::Get().Focus()->text(QAccessible::Name);
  const Qt::Key next = qobject_cast<TGalleryGrid*>(gallery) ? Qt::Key_Down : Qt::Key_Right;
  for (int i = 1; i < count; ++i) {
    PressOnFocus(window, next);
    if (::testing::Test::HasFailure()) return;  // one fault reported, not one per entry
    ExpectHeard(gallery, where + " after an arrow key");
    heard << ScreenReader::Get().Focus()->text(QAccessible::Name);
  }
  EXPECT_EQ(QSet<QString>(heard.begin(), heard.end()).size(), count)
      << where << ": the arrow keys reach " << heard.size() << " of the " << count << " choices, heard as "
      << heard.mid(0, 8).join(QStringLiteral(", ")).toStdString();
  PressOnFocus(window, Qt::Key_Home, qobject_cast<TGalleryGrid*>(gallery) ? Qt::ControlModifier : Qt::NoModifier);
  PressOnFocus(window, Qt::Key_End, qobject_cast<TGalleryGrid*>(gallery) ? Qt::ControlModifier : Qt::NoModifier);
  ExpectHeard(gallery, where + " after End");
  PressOnFocus(window, Qt::Key_Space);
  QCoreApplication::processEvents();
  EXPECT_EQ(spy->count(), 1) << where << ": Space on the current choice of " << Name(gallery) << " picks nothing";
  // A screen reader's press action picks the entry it stands on.
  QAccessibleInterface* entry = ScreenReader::Get().Focus();
  QAccessibleActionInterface* actions = entry ? entry->actionInterface() : nullptr;
  ASSERT_TRUE(actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
      << where << ": " << Said(entry) << " of " << Name(gallery) << " has no press action";
  actions->doAction(QAccessibleActionInterface::pressAction());
  QTest::qWait(10);
  EXPECT_EQ(spy->count(), 2) << where << ": the press action on " << Said(entry) << " picks nothing";
}

// What a screen reader meets at a stop of the walk; the lists, galleries, sliders and number
// fields are tried with their keys where `tryKeys`.
void AtStop(QWidget* window, QWidget* focus, bool tryKeys, const QList<QWidget*>& widgets, const std::string& where) {
  ExpectHeard(focus, where);
  if (!tryKeys) return;
  if (IsGallery(focus)) {
    ExpectGalleryByKeys(window, focus, where);
  } else if (auto* view = qobject_cast<QAbstractItemView*>(focus);
             view && view->model() && view->model()->rowCount(view->rootIndex()) > 1 && view->currentIndex().isValid()) {
    // Down and back: each time the row drawn as current is the one heard.
    const bool last = view->currentIndex().row() == view->model()->rowCount(view->rootIndex()) - 1;
    PressOnFocus(window, last ? Qt::Key_Up : Qt::Key_Down);
    ExpectHeard(focus, where + " after an arrow key");
    PressOnFocus(window, last ? Qt::Key_Down : Qt::Key_Up);
    ExpectHeard(focus, where + " after an arrow key back");
  } else if ((qobject_cast<QAbstractSlider*>(focus) || qobject_cast<QAbstractSpinBox*>(focus)) && focus->isEnabled())
    ExpectMovedByKeys(window, focus, widgets, where);
}

bool SameLook(const QImage& a, const QImage& b) { return a.size() == b.size() && a == b; }

// Tab (or Shift+Tab) from `start` until the focus comes back to it. Each control on the way must
// show the focus while it has it: it looks different once the focus has moved on (the control that
// has the focus when the window opens is judged once a key has moved the focus, as the tool kit
// shows the focus from the first key on). Returns the controls visited, in order; failures name
// the window by `where`, and each control that hides its focus once (`unseen`).
QList<QWidget*> Walk(QWidget* window, QWidget* start, bool forward, int limit, const std::string& where,
                     std::set<const QWidget*>& unseen, const QList<QWidget*>& widgets) {
  QList<QWidget*> visited{start};
  QWidget* at = start;
  for (int step = 0; step < limit; ++step) {
    AtStop(window, at, forward, widgets, where);
    if (FocusIn(window) != at) {
      ADD_FAILURE() << where << ": the keys on " << Name(at) << " took its focus away";
      return visited;
    }
    const bool judge = step > 0 || !forward;
    const QImage focused = judge ? at->grab().toImage() : QImage();
    const QPointer<QWidget> left = at;
    if (forward) PressOnFocus(window, Qt::Key_Tab);
    else PressOnFocus(window, Qt::Key_Backtab, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    QWidget* now = FocusIn(window);
    if (QApplication::activeWindow() != window || !now) {
      ADD_FAILURE() << where << ": " << (forward ? "Tab" : "Shift+Tab") << " on " << Name(left)
                    << " took the focus out of the window, to " << Name(QApplication::focusWidget()) << " in "
                    << Name(QApplication::activeWindow());
      return visited;
    }
    EXPECT_TRUE(now->isVisible()) << where << ": the focus went to the hidden " << Name(now);
    if (judge && left && now != left && !unseen.count(left) && SameLook(focused, left->grab().toImage())) {
      unseen.insert(left);
      ADD_FAILURE() << where << ": " << Name(left) << " (" << left->metaObject()->className()
                    << ") has the focus but does not show it: it looks the same without";
    }
    if (now == start) return visited;
    visited << now;
    at = now;
  }
  QStringList last;
  for (qsizetype i = std::max<qsizetype>(0, visited.size() - 8); i < visited.size(); ++i)
    last << QString::fromStdString(Name(visited[i]));
  ADD_FAILURE() << where << ": " << (forward ? "Tab" : "Shift+Tab") << " never comes back to " << Name(start)
                << " (a trap); the last stops: " << last.join(QStringLiteral(", ")).toStdString();
  return visited;
}

// Whether the walk reached `w`: itself, the control it hands its focus to, or, for a button of an
// exclusive group, the button of its group that holds the group's one Tab stop (arrows move in it).
bool Reached(const QWidget* w, const std::set<const QWidget*>& visited) {
  if (visited.count(w) || (w->focusProxy() && visited.count(w->focusProxy()))) return true;
  auto* button = qobject_cast<const QAbstractButton*>(w);
  if (!button || !button->isCheckable()) return false;
  QList<QAbstractButton*> group;
  if (button->group() && button->group()->exclusive()) group = button->group()->buttons();
  else if (button->autoExclusive() && button->parentWidget())
    group = button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
  for (const QAbstractButton* b : group)
    if (b->isCheckable() && visited.count(b)) return true;
  return false;
}

// The whole check on a window on show and active: the walk both ways, every control reached, the
// lists named by their labels.
void ExpectKeyboardWalk(QWidget* window, const std::string& where) {
  SCOPED_TRACE(where);
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) {
    ADD_FAILURE() << where << ": the window does not become active";
    return;
  }
  QTest::qWait(20);  // the showing's own queued work (focus of the first control, names)
  const QList<QWidget*> widgets = WidgetsOf(window);
  QWidget* start = FocusIn(window);
  if (!start) {  // nothing has the focus yet: the first Tab enters the window
    PressOnFocus(window, Qt::Key_Tab);
    start = FocusIn(window);
  }
  if (!start) {
    ADD_FAILURE() << where << ": Tab gives no control the focus";
    return;
  }
  const int limit = int(widgets.size()) + 4;
  std::set<const QWidget*> unseen;
  const QList<QWidget*> forward = Walk(window, start, true, limit, where, unseen, widgets);
  if (FocusIn(window) != start) return;  // reported; the walk back would start elsewhere
  const QList<QWidget*> backward = Walk(window, start, false, limit, where, unseen, widgets);
  const std::set<const QWidget*> there(forward.begin(), forward.end()), back(backward.begin(), backward.end());
  for (const QWidget* w : forward) {
    EXPECT_TRUE(back.count(w)) << where << ": Shift+Tab passes by " << Name(w) << ", which Tab visits";
  }
  for (const QWidget* w : backward) {
    EXPECT_TRUE(there.count(w)) << where << ": Tab passes by " << Name(w) << ", which Shift+Tab visits";
  }
  QList<QWidget*> controls;
  for (QWidget* w : widgets) {
    if (!Operable(w)) continue;
    controls << w;
    EXPECT_TRUE(Reached(w, there)) << where << ": Tab never reaches " << Name(w) << " ("
                                   << w->metaObject()->className() << ", "
                                   << ((w->focusPolicy() & Qt::TabFocus) ? "on the Tab ring elsewhere"
                                                                          : "takes no focus by Tab")
                                   << ")";
  }
  // A picture of a gallery that acts on a click (the hand cursor over it in a scrolled box: a
  // preset, a texture, a mask to choose) is reached by the keys too: a stop of its own, or an
  // entry of a stop (the gallery). (Pictures beside a button that does the same are the button's.)
  std::set<const QObject*> entries;
  for (QWidget* stop : forward)
    if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(stop))
      for (int i = 0; i < a->childCount(); ++i)
        if (QAccessibleInterface* c = a->child(i)) entries.insert(c->object());
  for (QWidget* w : widgets) {
    bool scrolled = false;
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
      scrolled = scrolled || qobject_cast<const QAbstractScrollArea*>(p);
    if (!scrolled || !w->isVisible() || !w->isEnabled() || !qobject_cast<QLabel*>(w) ||
        w->cursor().shape() != Qt::PointingHandCursor)
      continue;
    EXPECT_TRUE(there.count(w) || entries.count(w))
        << where << ": the picture " << Name(w) << " acts on a click, but no key reaches it";
  }
  // A scroll bar of its own (a strength set by scrolling) is named as a slider is, reached by Tab
  // or not: a screen reader reviewing the window meets it.
  for (QWidget* w : widgets) {
    bool inArea = false;
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
      inArea = inArea || qobject_cast<const QAbstractScrollArea*>(p) || p->inherits("TLEADImage");
    if (qobject_cast<QScrollBar*>(w) && w->isVisible() && !inArea && !controls.contains(w)) controls << w;
  }
  ExpectNamedByLabels(controls, widgets, where);
}

// The dialogs and tool windows are shown as their commands show them, in English.
class KeyboardWalk : public ::testing::Test, protected FrameDialogFixture {
 protected:
  KeyboardWalk() : FrameDialogFixture(2) {}
  void Check(QWidget& window, const std::string& where) {
    ScreenReader::Get().Forget();
    window.show();
    ExpectKeyboardWalk(&window, where);
    window.hide();
    QCoreApplication::processEvents();
  }
};

TEST_F(KeyboardWalk, EveryFrameDialog) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  ForEachFrameDialog([&](const QString& name) { return Picture(name); },
                     [&]<class Dialog>(const char* name, std::function<void(Dialog&)> prepare) {
                       Dialog dialog;
                       if (prepare) prepare(dialog);
                       Check(dialog, name);
                     });
}

TEST_F(KeyboardWalk, EveryToolWindow) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  ForEachToolWindow([&](const QString& name) { return Picture(name); }, scope.dir.path() + QLatin1Char('/'), 2,
                    [&](const char* name, QWidget& window) { Check(window, name); });
}

// --- The editor's window ----------------------------------------------------------------------


// A picture in a folder of its own, as a user keeps one.
QString WritePictureFolder(const TempHome& home) {
  QImage picture(320, 240, QImage::Format_RGB32);
  picture.fill(QColor(120, 160, 200));
  for (int y = 60; y < 180; ++y)
    for (int x = 80; x < 240; ++x) picture.setPixel(x, y, qRgb(230, 200, 40));
  const QString path = home.WriteFile("pictures/harbour.png", {});
  EXPECT_TRUE(picture.save(path, "PNG"));
  return path;
}

TEST(EditorKeyboardWalk, BothInterfacesWithAPicture) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  for (bool ribbon : {false, true}) {
    TempHome home;
    PrepareEditorHome(home, ribbon, "ENGLISH");
    const QString path = WritePictureFolder(home);
    ScreenReader::Get().Forget();
    EXPECT_EQ(RunAndClose([&] {
                TBildModulForm* e = BildModulForm();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
                e->OpenPicture(path);
                ASSERT_EQ(e->FileListBox->Count(), 1);
                ExpectKeyboardWalk(e, ribbon ? "ribbon interface" : "classic interface");
              }),
              0);
  }
}

// --- The keys-only road -----------------------------------------------------------------------

// Whether `window` is the active window and a control of it has the focus.
bool Ready(QWidget* window) {
  return window && window->isVisible() && QApplication::activeWindow() == window && FocusIn(window) &&
         !QApplication::activePopupWidget();
}

// Keys typed as a user types them: each step waits until the program is ready for it, then presses
// its keys on whatever has the focus. The keys go from the event loop, so a step may open a modal
// window whose loop runs the next steps.
class KeyScript {
 public:
  struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> keys;
  };
  explicit KeyScript(QList<Step> steps) : steps_(std::move(steps)) {}

  // Runs the steps, then answers what the program asks after them (a message, a question) with
  // Return until `done`; false (reported) when a step or the end waited in vain.
  bool Run(const std::function<bool()>& done) {
    QTimer poll;
    poll.setInterval(20);
    QElapsedTimer waiting;
    waiting.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (finished_) return;
      const bool tail = next_ >= steps_.size();
      if (tail && done()) {
        finished_ = true;
        return;
      }
      if (tail) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && Ready(modal) && waiting.elapsed() > 300) {
          waiting.restart();
          QTimer::singleShot(0, [] {
            if (QWidget* m = QApplication::activeModalWidget()) PressOnFocus(m, Qt::Key_Return);
          });
        }
      } else if (IsLongWorkRunning() && !QApplication::activeModalWidget()) {
        // The window takes no keys while it works: a user waits until it is done.
      } else if (steps_[next_].ready()) {
        const std::function<void()> keys = steps_[next_].keys;
        ++next_;
        waiting.restart();
        QTimer::singleShot(0, keys);
        return;
      }
      if (waiting.elapsed() < 20000) return;
      ADD_FAILURE() << "waited in vain for "
                    << (tail ? std::string("the end of the road") : "the step \"" + steps_[next_].what + '"')
                    << "; active window " << Name(QApplication::activeWindow()) << ", focus on "
                    << Name(QApplication::focusWidget()) << ", modal window " << Name(QApplication::activeModalWidget());
      failed_ = finished_ = true;
      // What is left open is closed, so the program can end.
      QTimer::singleShot(0, [] {
        while (QWidget* popup = QApplication::activePopupWidget()) {
          popup->close();
          QCoreApplication::processEvents();
          if (QApplication::activePopupWidget() == popup) break;
        }
        while (QWidget* modal = QApplication::activeModalWidget()) {
          if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
          else modal->close();
          QCoreApplication::processEvents();
          if (QApplication::activeModalWidget() == modal) break;
        }
      });
    });
    poll.start();
    (void)QTest::qWaitFor([&] { return finished_; }, 300000);
    return !failed_;
  }

 private:
  QList<Step> steps_;
  qsizetype next_ = 0;
  bool finished_ = false;
  bool failed_ = false;
};


// Tab until the focus is on a control `wanted` accepts; false (reported) when it never comes.
bool TabTo(const std::function<bool(QWidget*)>& wanted, const std::string& what) {
  QWidget* window = QApplication::activeWindow();
  if (!window) {
    ADD_FAILURE() << "no active window to look for " << what;
    return false;
  }
  const int limit = int(WidgetsOf(window).size()) + 4;
  for (int i = 0; i < limit; ++i) {
    if (QWidget* f = FocusIn(window); f && wanted(f)) return true;
    PressOnFocus(window, Qt::Key_Tab);
  }
  ADD_FAILURE() << "Tab never reaches " << what << " in " << Name(window);
  return false;
}

bool Is(QWidget* w, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (w->objectName() == QLatin1String(n)) return true;
  return false;
}

QFileDialog* FileDialog() {
  auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  return d && Ready(d) ? d : nullptr;
}

// The road by keys alone: Ctrl+O, the picture's name, Return; Tab to the colour correction, Space;
// Tab to the red slider, a step down, Return; Ctrl+Z; Tab to "Save picture", Space; a new name,
// Return; every message after it answered with Return. No mouse event on the way.
// The mean difference per channel of two pictures of one size.
double MeanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x)
      sum += std::abs(qRed(p[x]) - qRed(q[x])) + std::abs(qGreen(p[x]) - qGreen(q[x])) +
             std::abs(qBlue(p[x]) - qBlue(q[x]));
  }
  return sum / (3.0 * a.width() * a.height());
}

void KeysOnlyRoad(bool ribbon) {
  TempHome home;
  PrepareEditorHome(home, ribbon, "ENGLISH");
  const QString path = WritePictureFolder(home);
  const QString saved = home.Home() + "/pictures/harbour evening.png";
  EXPECT_EQ(RunAndClose([&] {
              TBildModulForm* e = BildModulForm();
              ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
              struct NoMouse : QObject {
                int events = 0;
                bool eventFilter(QObject*, QEvent* ev) override {
                  const auto t = ev->type();
                  if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
                      t == QEvent::MouseButtonDblClick)
                    ++events;
                  return false;
                }
              } noMouse;
              qApp->installEventFilter(&noMouse);
              QImage opened, changed;
              auto view = [e] { return e->ViewLEADImage->Bitmap().convertToFormat(QImage::Format_RGB32); };
              auto noModal = [e] { return !QApplication::activeModalWidget() && Ready(e); };
              // The picture on show and the opening over (its abort button gone), as the user sees it.
              auto shows = [e, &view] {
                return !view().isNull() && e->SaveOneSpeedButton->isEnabled() && !e->AbortBitBtn->isVisible();
              };
              KeyScript script({
                  {"Ctrl+O in the editor", [&] { return noModal(); },
                   [&] { PressOnFocus(e, Qt::Key_O, Qt::ControlModifier); }},
                  {"the picture's name in the open dialog", [&] { return FileDialog() != nullptr; },
                   [&] {
                     QTest::keyClicks(QApplication::focusWidget(), path);
                     PressOnFocus(FileDialog(), Qt::Key_Return);
                   }},
                  {"the colour correction by Tab and Space",
                   [&] { return noModal() && e->FileListBox->Count() == 1 && shows(); },
                   [&] {
                     opened = view();
                     if (TabTo([](QWidget* w) {
                           return Is(w, {"BitBtnNew12", "EffectToolButton12", "dxBarLargeButtonFarb"});
                         }, "the colour correction"))
                       PressOnFocus(e, Qt::Key_Space);
                   }},
                  {"a step down of the red slider and Return",
                   [&] {
                     QWidget* d = QApplication::activeModalWidget();
                     return d && d->findChild<QSlider*>("RedTrackBar") && Ready(d);
                   },
                   [&] {
                     auto* red = QApplication::activeModalWidget()->findChild<QSlider*>("RedTrackBar");
                     const int before = red->value();
                     if (TabTo([red](QWidget* w) { return w == red; }, "the red slider")) {
                       PressOnFocus(red, Qt::Key_PageDown);
                       EXPECT_LT(red->value(), before);
                     }
                     PressOnFocus(red, Qt::Key_Return);
                   }},
                  {"Ctrl+Z on the changed picture", [&] { return noModal() && e->UndoCount() == 1; },
                   [&] {
                     changed = view();
                     PressOnFocus(e, Qt::Key_Z, Qt::ControlModifier);
                   }},
                  {"Save picture by Tab and Space", [&] { return noModal() && e->UndoCount() == 0; },
                   [&] {
                     if (TabTo([](QWidget* w) { return Is(w, {"SaveOneSpeedButton", "dxBarLargeButtonSave"}); },
                               "Save picture"))
                       PressOnFocus(e, Qt::Key_Space);
                   }},
                  {"a new name in the save dialog", [&] { return FileDialog() != nullptr; },
                   [&] {
                     PressOnFocus(FileDialog(), Qt::Key_A, Qt::ControlModifier);
                     QTest::keyClicks(QApplication::focusWidget(), saved);
                     PressOnFocus(FileDialog(), Qt::Key_Return);
                   }},
              });
              EXPECT_TRUE(script.Run([&] { return QFile::exists(saved) && noModal(); }));
              qApp->removeEventFilter(&noMouse);
              EXPECT_TRUE(QFile::exists(saved)) << "nothing saved under the new name";
              EXPECT_FALSE(opened.isNull()) << "no picture opened";
              EXPECT_FALSE(changed.isNull() || changed == opened) << "the effect changed nothing";
              EXPECT_EQ(view(), opened) << "the undo did not bring the opened picture back";
              // The working copy is a JPEG, so the saved picture is the shown one after one JPEG round trip:
              // far closer to it than to the changed picture.
              const QImage got = QImage(saved).convertToFormat(QImage::Format_RGB32);
              ASSERT_EQ(got.size(), opened.size()) << "the saved picture is not the shown one";
              EXPECT_LT(MeanDifference(got, opened), 2.0) << "the saved picture is not the shown one";
              EXPECT_LT(MeanDifference(got, opened), MeanDifference(got, changed)) << "the saved picture is the changed one";
              EXPECT_EQ(noMouse.events, 0) << "the road took mouse events";
              // A road that stopped half way leaves no question for the close to wait on.
              SetMessageDialogResponder([](const MessageDialogRequest& r) {
                return int(r.buttons.contains(TMsgDlgBtn::mbNo) ? mrNo : mrOk);
              });
            }),
            0);
  SetMessageDialogResponder({});
}

TEST(KeysOnlyRoad, ClassicInterface) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  KeysOnlyRoad(false);
}

TEST(KeysOnlyRoad, RibbonInterface) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  KeysOnlyRoad(true);
}

}  // namespace
