// What a screen reader finds in the dialogs of the frame and in the tool windows: every control a
// user can press, every field, list and list row on show has a name of its own (a word, not a bare
// sign, not a value, as the window shows it, and no other control of the window bears it), a field
// a label stands for is named by that label, and nothing of a closed window or of a closed
// drop-down list reports itself as showing or focused. Read through the accessibility interfaces,
// as the screen reader reads them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractSlider>
#include <QRegularExpression>
#include <QMap>
#include <QTest>
#include <functional>
#include <string>

#include "FrameDialogs.h"
#include "app/AppContext.h"
#include "effects/dialogs/fColorBlend.h"
#include "effects/dialogs/fMorph.h"
#include "effects/dialogs/fPresetEffects.h"
#include "platform/report/QRPreview.h"
#include "platform/ui/PreviewsDialog.h"
#include "printing/calendar/fKalenderModulForm.h"
#include "printing/fPrintModul.h"
#include "printing/fSelect_Programm_or_PDF_Form.h"
#include "platform/ui/GalleryGrid.h"
#include "platform/ui/MessageDialogs.h"
#include "tools/compose/fText.h"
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

bool HasLetter(const QString& text) {
  for (const QChar c : text)
    if (c.isLetter()) return true;
  return false;
}

// A field and the value box beside it that sets the same value (a slider and its number) may
// share the label that stands for both.
bool SliderAndItsValueBox(QAccessibleInterface* a, QAccessibleInterface* b) {
  if (b->role() == QAccessible::Slider) std::swap(a, b);
  if (a->role() != QAccessible::Slider || (b->role() != QAccessible::EditableText && b->role() != QAccessible::SpinBox))
    return false;
  const QRect r = a->rect(), o = b->rect();
  return o.left() >= r.right() - 2 && o.left() - r.right() < 40 && o.top() < r.bottom() && r.top() < o.bottom();
}

// The number a screen reader says as a slider's value (its value interface) is the one `shown`
// ("-10", "150%"), within the range it says.
void ExpectSaysNumber(QAccessibleInterface* a, const QString& shown, const QString& shownBy) {
  QAccessibleValueInterface* v = a->valueInterface();
  ASSERT_TRUE(v) << Describe(a) << " says no value";
  QString digits = shown;
  digits.remove(QLatin1Char('%')).replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double number = digits.toDouble(&ok);
  ASSERT_TRUE(ok) << shown.toStdString();
  const double said = v->currentValue().toDouble();
  EXPECT_DOUBLE_EQ(said, number) << Describe(a) << " says " << said << " where " << shownBy.toStdString() << " shows "
                                 << shown.toStdString();
  EXPECT_LE(v->minimumValue().toDouble(), said) << Describe(a);
  EXPECT_GE(v->maximumValue().toDouble(), said) << Describe(a);
}

// What a screen reader says of a field is what the window shows for it: the label that stands for
// it (its buddy) when it has one, and never the value it holds ("300 dpi", "116%").
void ExpectFieldNamedAsShown(QAccessibleInterface* a, const QString& name) {
  auto* field = qobject_cast<QWidget*>(a->object());
  if (!field) return;
  switch (a->role()) {
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Dial: {
      EXPECT_TRUE(HasLetter(name)) << Describe(a) << " is named by a value: \"" << name.toStdString() << '"';
      const QString value = a->text(QAccessible::Value).simplified();
      if (!value.isEmpty()) {
        EXPECT_NE(name, value) << Describe(a) << " is named by its current value \"" << value.toStdString() << '"';
      }
      break;
    }
    default:
      break;
  }
  if (!field->accessibleName().isEmpty()) return;  // the window's own name
  for (const QLabel* label : field->window()->findChildren<QLabel*>()) {
    if (label->buddy() != field) continue;
    // A slider's label may show its value after its words ("Red: 80%", "Tolerance (750)"): the
    // words name it, the value is its value, as text and as the number a screen reader says. A
    // number inside a bracket of the words ("Steps (default = 5)") belongs to the name.
    QString words = MessageText(label->text()).simplified();
    if (a->role() == QAccessible::Slider || a->role() == QAccessible::ScrollBar) {
      static const QRegularExpression shown(QStringLiteral("\\s*\\(?[-+]?\\d[\\d.,]*\\s*%?\\)?$"));
      const QRegularExpressionMatch m = shown.match(words);
      const QString before = words.left(m.capturedStart());
      if (m.hasMatch() && HasLetter(before) && before.count(QLatin1Char('(')) <= before.count(QLatin1Char(')'))) {
        const QString value = m.captured().remove(QRegularExpression(QStringLiteral("[\\s()]")));
        EXPECT_EQ(a->text(QAccessible::Value).toStdString(), value.toStdString())
            << Describe(a) << " does not say the value its label " << label->objectName().toStdString() << " shows";
        ExpectSaysNumber(a, value, label->objectName());
        words = before;
        while (words.endsWith(QLatin1Char(':'))) words.chop(1);
        words = words.trimmed();
      }
    }
    EXPECT_EQ(name, words) << Describe(a) << " is not named by its label " << label->objectName().toStdString();
  }
}

// The names a screen reader says in one window, and the nodes that bear them.
using WindowNames = QMap<QString, QAccessibleInterface*>;

// Walks the window's tree as a screen reader sees it. `parentShows`: whether every node above
// reports itself as showing.
void ExpectNamesAndStates(QAccessibleInterface* a, bool parentShows, WindowNames& names, int depth = 0) {
  ASSERT_LT(depth, 40);
  const QAccessible::State state = a->state();
  const bool shows = !state.invisible;
  if (!parentShows) {
    EXPECT_FALSE(shows) << Describe(a) << " reports itself as showing at " << At(a->rect())
                        << " though what holds it is hidden";
  }
  if (!(parentShows && shows) && IsItem(a->role())) {
    EXPECT_FALSE(state.focused) << Describe(a) << " holds the focus out of sight";
  }
  const QString name = a->text(QAccessible::Name).simplified();
  if (parentShows && shows) {
    // The text a screen reader reads is the text on show: "&&" shows as one "&".
    EXPECT_FALSE(name.contains(QLatin1String("&&"))) << Describe(a) << " is named \"" << name.toStdString() << '"';
  }
  // A label that shows no text of its own (a colour swatch) is named after what it stands for.
  auto* label = qobject_cast<QLabel*>(a->object());
  const bool swatch = label && label->text().isEmpty() && label->pixmap().isNull() && Speakable(name);
  if (parentShows && shows && (IsControl(a->role()) || IsItem(a->role()))) {
    EXPECT_TRUE(Speakable(name)) << Describe(a) << " is named \"" << name.toStdString() << '"';
    if (IsControl(a->role())) ExpectFieldNamedAsShown(a, name);
  }
  // No two controls of the window sound alike, nor two swatches. (A spin box's line is the spin
  // box itself.)
  const bool spinBoxLine = a->object() && qobject_cast<QAbstractSpinBox*>(a->object()->parent());
  if (parentShows && shows && (swatch || IsControl(a->role())) && !spinBoxLine && Speakable(name)) {
    const QString key = (swatch ? QStringLiteral("swatch/") : QStringLiteral("control/")) + name;
    auto it = names.find(key);
    if (it == names.end()) {
      names.insert(key, a);
    } else if (!SliderAndItsValueBox(*it, a)) {
      ADD_FAILURE() << Describe(a) << " and " << Describe(*it) << " are both named \"" << name.toStdString() << '"';
    }
  }
  for (int i = 0; i < a->childCount(); ++i)
    if (QAccessibleInterface* child = a->child(i))
      ExpectNamesAndStates(child, parentShows && shows, names, depth + 1);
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
    WindowNames names;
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
    WindowNames names;
    ExpectNamesAndStates(root, true, names);
  }
  window.hide();
  QCoreApplication::processEvents();
  {
    SCOPED_TRACE("closed");
    EXPECT_TRUE(root->state().invisible);
    for (int i = 0; i < root->childCount(); ++i) {
      WindowNames names;
      if (QAccessibleInterface* child = root->child(i)) ExpectNamesAndStates(child, false, names);
    }
  }
}

// Fields and buttons named by what their window shows for them: `shownBy` names the label, group
// or button whose text it is ("A+B": the texts of both, as "A: B"); none: the field's hint.
// `pick`: the choice the user makes first, which shows the field.
struct ShownName {
  const char* window;
  const char* control;
  const char* shownBy;
  const char* pick = nullptr;
};
const ShownName kShownNames[] = {
    {"crop", "SeitenvhEdit", "SeitenvhLabel", "OtherRadioButton"},
    {"resize", "DPIComboBox", "DIPLabel"},
    {"resize", "EinheitComboBox", nullptr},
    {"RAW import", "CBColorsx", nullptr},
    {"RAW import", "CBNRx", nullptr},
    {"RAW import", "CBQualityx", nullptr},
    {"symbols", "ColorPanel1", "LineColorBitBtn"},
    {"symbols", "ColorPanel2", "BrushColorBitBtn"},
    {"mask and radial effects", "ZoomTrackBar", nullptr},
    {"mask and radial effects", "UpDown1", nullptr},
    {"mask and radial effects", "SelIntensity", "SelectionIntensityLabel"},
    {"mask and radial effects", "InvertMaskBitBtn", "MaskGroupBox+InvertMaskBitBtn"},
    {"mask and radial effects", "NegativeBitBtn", "EffectsGroupBox+NegativeBitBtn"},
    {"text", "NxFontComboBox1", "GroupBox1"},
    {"text", "ComboBox2", "Label3"},
    {"text", "ComboBox1", "GroupBox3"},
    {"text", "FontSizeTrackBar", "Label2"},
    {"text", "Edit2", "Label2"},
    {"text", "ShadowTrackBar", "SchattenabstandLabel"},
    {"text", "Edit4", "SchattenabstandLabel"},
    {"radial effects", "RDTrackBar1", "RDLabel1"},
    {"radial effects", "RDTrackBar2", "RDLabel2"},
    {"radial effects", "RDTrackBar3", "RDLabel3"},
};

QString ShownText(const QWidget& window, const QString& shownBy) {
  QStringList texts;
  for (const QString& part : shownBy.split(QLatin1Char('+'))) {
    const QObject* o = window.findChild<QObject*>(part);
    EXPECT_TRUE(o) << part.toStdString();
    if (auto* label = qobject_cast<const QLabel*>(o)) texts << label->text();
    else if (auto* group = qobject_cast<const QGroupBox*>(o)) texts << group->title();
    else if (auto* button = qobject_cast<const QAbstractButton*>(o)) texts << button->text();
  }
  return MessageText(texts.join(QStringLiteral(": "))).simplified();
}

void ExpectShownNames(QWidget& window, const std::string& which) {
  SCOPED_TRACE(which);
  window.show();
  QApplication::setActiveWindow(&window);
  QCoreApplication::processEvents();
  for (const ShownName& n : kShownNames) {
    if (which != n.window) continue;
    if (n.pick) {
      auto* pick = window.findChild<QAbstractButton*>(QLatin1String(n.pick));
      ASSERT_TRUE(pick && pick->isVisible()) << n.pick;
      QTest::mouseClick(pick, Qt::LeftButton);
      QCoreApplication::processEvents();
    }
    auto* control = window.findChild<QWidget*>(QLatin1String(n.control));
    ASSERT_TRUE(control) << n.control;
    const QString expected = n.shownBy ? ShownText(window, QLatin1String(n.shownBy)) : control->toolTip().simplified();
    EXPECT_TRUE(Speakable(expected)) << n.control << ": the window shows nothing for it";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).simplified(), expected)
        << n.control;
  }
  window.hide();
}

bool HasShownNames(const std::string& which) {
  for (const ShownName& n : kShownNames)
    if (which == n.window) return true;
  return false;
}

// Sliders whose window shows their value on a label or in a box beside them (after `key` pressed
// on the slider): what a screen reader says as their value, text and number, is what it shows.
struct ShownValue {
  const char* window;
  const char* slider;
  const char* shownBy;
  Qt::Key key = Qt::Key_unknown;
};
const ShownValue kShownValues[] = {
    {"crop", "ZoomTrackBar", "ZoomLabel"},
    {"clone brush", "TransparenzTrackBar", "EffektValLabel", Qt::Key_PageDown},
    {"effect brush", "trkTransparency", "EffektValLabel", Qt::Key_PageDown},
    {"radial stretch", "TrackBar1", "Edit1", Qt::Key_PageDown},
    {"radial effects", "RDTrackBar1", "RD1", Qt::Key_Right},
};

void ExpectShownValues(QWidget& window, const std::string& which) {
  SCOPED_TRACE(which);
  window.show();
  QApplication::setActiveWindow(&window);
  QCoreApplication::processEvents();
  for (const ShownValue& v : kShownValues) {
    if (which != v.window) continue;
    auto* slider = window.findChild<QAbstractSlider*>(QLatin1String(v.slider));
    ASSERT_TRUE(slider && slider->isVisible()) << v.slider;
    if (v.key != Qt::Key_unknown) QTest::keyClick(slider, v.key);
    const QObject* by = window.findChild<QObject*>(QLatin1String(v.shownBy));
    QString shown;
    if (auto* label = qobject_cast<const QLabel*>(by)) shown = label->text();
    else if (auto* box = qobject_cast<const QLineEdit*>(by)) shown = box->text();
    shown = MessageText(shown).simplified();
    static const QRegularExpression number(QStringLiteral("[-+]?\\d[\\d.,]*\\s*%?$"));
    const QRegularExpressionMatch m = number.match(shown);
    ASSERT_TRUE(m.hasMatch()) << v.shownBy << " shows no number: " << shown.toStdString();
    const QString value = m.captured().remove(QLatin1Char(' '));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(slider);
    EXPECT_EQ(a->text(QAccessible::Value).toStdString(), value.toStdString()) << v.slider;
    ExpectSaysNumber(a, value, QLatin1String(v.shownBy));
  }
  window.hide();
}

bool HasShownValues(const std::string& which) {
  for (const ShownValue& v : kShownValues)
    if (which == v.window) return true;
  return false;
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

TEST_P(DialogNamesTest, FieldsAndButtonsNamedAsTheWindowShowsThem) {
  ForEachFrameDialog([&](const QString& name) { return Picture(name); },
                     [&]<class Dialog>(const char* name, std::function<void(Dialog&)> prepare) {
                       if (!HasShownNames(name)) return;
                       Dialog dialog;
                       if (prepare) prepare(dialog);
                       ExpectShownNames(dialog, name);
                     });
  TTextForm text;
  ExpectShownNames(text, "text");
  TExpertFunctionsForm radial;  // the radial and focus effects
  radial.ExpertMode = 1;
  ExpectShownNames(radial, "radial effects");
}

TEST_P(DialogNamesTest, SlidersSayTheValueTheWindowShows) {
  ForEachFrameDialog([&](const QString& name) { return Picture(name); },
                     [&]<class Dialog>(const char* name, std::function<void(Dialog&)> prepare) {
                       if (!HasShownValues(name)) return;
                       Dialog dialog;
                       if (prepare) prepare(dialog);
                       ExpectShownValues(dialog, name);
                     });
  TExpertFunctionsForm radial;
  radial.ExpertMode = 1;
  ExpectShownValues(radial, "radial effects");
}

TEST_P(DialogNamesTest, EveryToolWindow) {
  ForEachToolWindow([&](const QString& name) { return Picture(name); }, scope.dir.path() + QLatin1Char('/'),
                    GetParam(), [](const char* name, QWidget& window) { ExpectReadable(window, name); });
}

// German and English: the names come from the texts of the interface language.
INSTANTIATE_TEST_SUITE_P(Languages, DialogNamesTest, ::testing::Values(1, 2));
