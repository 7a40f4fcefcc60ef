// What a screen reader that already runs hears of the controls' names. Such a reader keeps the
// name of a control from the first time the program tells it of the control, and learns a new one
// only from a name-changed event (a drop-down list's change of item tells its name anew as well):
// a name that changes without one stays unheard, though a screen reader started afresh would read
// it. Each control must be heard by the name a fresh screen reader reads, and by what the window
// shows for it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QSlider>
#include <QTest>
#include <functional>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "EditorFixture.h"
#include "effects/dialogs/fBildModulJanEffects.h"
#include "effects/dialogs/fPresetEffects.h"
#include "support/DialogTestScope.h"
#include "support/KeyPresses.h"
#include "platform/ui/FontComboBox.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/compose/fText.h"

namespace {

// The platform's accessibility switched on, as a running screen reader switches it on, and the
// names it was told of, by control.
class RunningScreenReader {
 public:
  RunningScreenReader() {
    instance_ = this;
    previous_ = QAccessible::installUpdateHandler(&Told);
    if (QPlatformAccessibility* a = QGuiApplicationPrivate::platformIntegration()->accessibility()) a->setActive(true);
    EXPECT_TRUE(QAccessible::isActive()) << "the platform's accessibility cannot be switched on";
  }
  ~RunningScreenReader() {
    QAccessible::installUpdateHandler(previous_);
    instance_ = nullptr;
  }

  // The name the reader says for `control`: the one it was told, else (never told of it) the one
  // it reads now.
  QString Heard(QObject* control) const {
    const auto it = heard_.constFind(control);
    if (it != heard_.cend()) return *it;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    return a ? a->text(QAccessible::Name) : QString();
  }

 private:
  static void Told(QAccessibleEvent* e) {
    if (instance_) instance_->Take(e);
    if (instance_ && instance_->previous_) instance_->previous_(e);
  }
  void Take(QAccessibleEvent* e) {
    QObject* o = e->object();
    if (!o || e->child() >= 0) return;
    if (e->type() == QAccessible::ObjectDestroyed) {
      heard_.remove(o);
      return;
    }
    QAccessibleInterface* a = e->accessibleInterface();
    if (!a || !a->isValid()) return;
    const bool tellsName = e->type() == QAccessible::NameChanged ||
                           (e->type() == QAccessible::ValueChanged && a->role() == QAccessible::ComboBox);
    if (tellsName || !heard_.contains(o)) heard_.insert(o, a->text(QAccessible::Name));
  }

  static inline RunningScreenReader* instance_ = nullptr;
  QAccessible::UpdateHandler previous_ = nullptr;
  QHash<QObject*, QString> heard_;
};

// What a fresh screen reader reads as the name of `control`.
QString FreshName(QObject* control) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
  return a ? a->text(QAccessible::Name) : QString();
}

class HeardNamesTest : public EditorTest {};

// The brightness command after the preset effects were looked at (their preview moves the hidden
// sliders) and left by Esc: each slider is heard by its label's words, as a fresh reader reads it.
TEST_F(HeardNamesTest, TheBrightnessSlidersAfterThePresetEffects) {
  RunningScreenReader reader;
  AppContext().ProgramDir = QStringLiteral(BRIVONA_BIN_DIR "/");
  editor->OpenPicture(WritePicture("a.jpg", TestPicture(320, 240)));
  int presets = 0, sliders = 0;
  editor->Dialogs.Exec = [&](QDialog* form) {
    form->show();
    QApplication::setActiveWindow(form);
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    if (auto* gallery = qobject_cast<TPresetEffectsForm*>(form)) {
      ++presets;
      gallery->ApplyPresetFile("IMAGE_Bright");
      Press(Qt::Key_Escape);
    } else if (auto* effects = qobject_cast<TBildModulJanEffects*>(form)) {
      const struct {
        QSlider* slider;
        const char* words;
      } shown[] = {{effects->HelligkeitTrackBar, "Brightness"},
                   {effects->KontrastTrackBar, "Contrast"},
                   {effects->FarbeTrackBar, "Color"}};
      for (const auto& s : shown) {
        ++sliders;
        s.slider->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(FreshName(s.slider).toStdString(), s.words);
        EXPECT_EQ(reader.Heard(s.slider).toStdString(), s.words) << s.slider->objectName().toStdString();
      }
      Press(Qt::Key_Escape);
    }
    if (form->isVisible()) static_cast<TFrameDialog*>(form)->CancelClick();
    return form->result();
  };
  editor->BitBtnNew28Click();
  ASSERT_EQ(presets, 1);
  editor->BitBtnNew[11]->click();
  EXPECT_EQ(sliders, 3);
}

// The text dialog's drop-down lists, which tell their names while the dialog is built: each is
// heard by what names it on show.
TEST(HeardNames, TheTextDialogsDropDownLists) {
  DialogTestScope scope(2);
  RunningScreenReader reader;
  TTextForm form;
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  const struct {
    QComboBox* list;
    QString shownBy;
  } lists[] = {{form.NxFontComboBox1, form.GroupBox1->title()},
               {form.ComboBox2, form.Label3->text()},
               {form.ComboBox1, form.GroupBox3->title()}};
  for (const auto& l : lists) {
    SCOPED_TRACE(l.list->objectName().toStdString());
    EXPECT_EQ(FreshName(l.list).toStdString(), l.shownBy.toStdString());
    EXPECT_EQ(reader.Heard(l.list).toStdString(), l.shownBy.toStdString());
  }
  form.CancelClick();
}

}  // namespace
