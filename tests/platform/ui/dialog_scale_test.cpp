// The dialogs of the frame at every interface scale the scale dialog offers, in every language,
// on the 1600 x 1000 screen of the widget tests: each dialog lies on the screen's available area
// with every control inside its window, and the captions of the dialogs below are whole.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <functional>
#include <map>
#include <memory>

#include "app/AppContext.h"
#include "app/DesignSettings.h"
#include "app/fProgramMode.h"
#include "app/fProgramScale.h"
#include "app/fProgrammColor.h"
#include "app/fSupport.h"
#include "batch/fConvertPics.h"
#include "batch/fStapel.h"
#include "editor/fSize.h"
#include "effects/dialogs/fColorBlend.h"
#include "effects/dialogs/fHistogramm.h"
#include "effects/dialogs/fHistogrammData.h"
#include "effects/dialogs/fPresetEffects.h"
#include "effects/dialogs/fRadialStretch.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/DialogFrame.h"
#include "platform/ui/UTBitBtnNew.h"
#include "printing/fMetricInch.h"
#include "printing/fSelectPrintMode.h"
#include "printing/fSelect_Programm_or_PDF_Form.h"
#include "support/TestScreen.h"
#include "support/DialogTestScope.h"
#include "support/TestPictures.h"
#include "tools/compose/fMasks.h"
#include "tools/compose/fOwnClipartsInfo.h"
#include "tools/compose/fPicInPic.h"
#include "tools/compose/fPicInPicRGBALoader.h"
#include "tools/compose/fPicIniPicFont.h"
#include "tools/compose/fRahmen.h"
#include "tools/compose/fSelectSymbol.h"

// The forms of this program are tried on the desktop of the real-window checks.
const TestDesktopScreen kTestDesktopScreen{1600, 1000};

namespace {

// Strips every '&' so the mnemonic marker is not measured as text; "&Open" is measured as "Open".
QString Plain(QString text) { return text.remove(QLatin1Char('&')); }

// The width a control needs to show its whole caption (0: it shows none that can be cut).
int CaptionNeed(const QWidget* w) {
  // The glyph bitmap is a strip of NumGlyphs equal frames, so one frame's width is the glyph width
  // divided by NumGlyphs. For example, a 64 px strip of 4 frames with spacing 4 adds 16 + 4 = 20
  // px before the text, then 2 px more.
  if (const auto* b = qobject_cast<const TBitBtnNew*>(w)) {
    if (b->text().isEmpty()) return 0;
    const int glyph = b->Glyph().isNull() ? 0 : b->Glyph().width() / b->NumGlyphs() + b->Spacing();
    return glyph + b->fontMetrics().horizontalAdvance(Plain(b->text())) + 2;
  }
  // These buttons' sizeHint comes from the style and already covers the indicator, the gap and the
  // text, so it serves as the whole need.
  if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
    const auto* b = static_cast<const QAbstractButton*>(w);
    return b->text().isEmpty() ? 0 : b->sizeHint().width();
  }
  if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
    // The title needs its text advance plus 8 px beside it.
    return g->title().isEmpty() ? 0 : g->fontMetrics().horizontalAdvance(Plain(g->title())) + 8;
  }
  if (const auto* l = qobject_cast<const QLabel*>(w)) {
    // Word-wrapped labels break their text instead of cutting it, and rich text is not a single
    // plain line, so neither is measured.
    if (l->text().isEmpty() || l->wordWrap() || Qt::mightBeRichText(l->text())) return 0;
    const int indent = std::max(0, l->indent());
    // TextShowMnemonic keeps '&' markers out of the width. A negative indent is raised to 0 so it
    // never shrinks the need.
    return l->fontMetrics().boundingRect(QRect(), Qt::TextShowMnemonic, l->text()).width() + indent;
  }
  return 0;
}

// A label draws its text inside its contents rectangle, inside any frame and margins. Other
// controls are given their full width.
int CaptionRoom(const QWidget* w) {
  if (qobject_cast<const QLabel*>(w)) return w->contentsRect().width();
  return w->width();
}

// Content of a scroll area is reached by scrolling, not cut.
bool InsideScrollArea(const QWidget* w, const QWidget* window) {
  // The walk stops at the dialog, so a scroll area outside the dialog never exempts a control.
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
  return false;
}

struct Dialog {
  const char* name;
  std::function<std::unique_ptr<QDialog>()> make;
  bool captions;                              // its captions are measured too
  // Left empty, Check runs nothing between showing and measuring.
  std::function<void(QDialog&)> afterShowing = {};  // what the user does first
};

template <class T>
std::function<std::unique_ptr<QDialog>()> Make() {
  // Each call of the returned factory builds a fresh dialog, so no state carries over from one
  // scale or language to the next.
  return [] { return std::make_unique<T>(); };
}

std::unique_ptr<QDialog> Collage(const QString& base, quint8 mode) {
  // BaseFile and InsertMode are set while the form is still hidden, before Check shows it.
  auto form = std::make_unique<TPicInPicForm>();
  form->BaseFile = base;
  form->InsertMode = mode;
  return form;
}

// The collage with every tool bar: the expert mode ticked after the showing.
void TickExpertMode(QDialog& d) { static_cast<TPicInPicForm&>(d).ExpertCheckBox->click(); }

class DialogScaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The whole context is saved, but TearDown restores only ProgramDir, the one field changed
    // here.
    saved_ = AppContext();
    AppContext().ProgramDir = QStringLiteral(BRIVONA_BIN_DIR "/");
    // The source copies `values` at each call, so a later change to values.ScalePercent reaches
    // every dialog that asks for its frame after that change.
    SetDialogFrameSource([this] { return values; });
    base = pictures.filePath("gr32.bmp");
    // The 1200 x 800 picture lives in the temporary directory for the fixture's lifetime. It is
    // the base file that the collage dialogs are given.
    ASSERT_EQ(SaveImageFile(MakeTestPicture(1200, 800), base, 6, 32, -1), 1);
  }
  void TearDown() override {
    // The source captures `this`, so it is removed before the fixture is destroyed.
    SetDialogFrameSource(nullptr);
    AppContext().ProgramDir = saved_.ProgramDir;
  }

  // Shows the dialog and checks where it and its controls lie and whether its captions are whole.
  void Check(QDialog& d, bool captions, const std::function<void(QDialog&)>& afterShowing) {
    d.show();
    // Processing events lets the layout and the window geometry settle before anything is
    // measured. The second pass below does the same for what afterShowing changes.
    QApplication::processEvents();
    if (afterShowing) afterShowing(d);
    QApplication::processEvents();
    const QRect area = d.screen()->availableGeometry();
    // A fatal assertion: the test loop checks HasFatalFailure after each dialog and stops at once,
    // instead of repeating this failure for every dialog, scale and language.
    ASSERT_EQ(area.size(), QSize(1600, 1000)) << "the widget tests' screen";
    EXPECT_TRUE(area.contains(d.frameGeometry()))
        << "window " << d.frameGeometry().x() << "," << d.frameGeometry().y() << " "
        << d.frameGeometry().width() << "x" << d.frameGeometry().height();
    for (const QWidget* w : d.findChildren<QWidget*>()) {
      // Separate windows, controls hidden within the dialog and content reached by scrolling are
      // not checked.
      if (w->isWindow() || !w->isVisibleTo(&d) || InsideScrollArea(w, &d)) continue;
      // Mapping to dialog coordinates lets a control nested in several panels be compared with the
      // dialog's own rectangle.
      const QRect at(w->mapTo(&d, QPoint(0, 0)), w->size());
      EXPECT_TRUE(d.rect().contains(at)) << w->objectName().toStdString() << " at " << at.x() << "," << at.y()
                                         << " " << at.width() << "x" << at.height() << " in " << d.width() << "x"
                                         << d.height();
      if (!captions) continue;
      // A need of 0 always fits, so controls without a caption that can be cut pass this check.
      const int need = CaptionNeed(w);
      EXPECT_LE(need, CaptionRoom(w)) << w->objectName().toStdString() << " cuts its caption";
    }
    // Hidden before the unique_ptr destroys it at the end of the loop iteration.
    d.hide();
  }

  DialogFrameValues values;
  QTemporaryDir pictures;
  QString base;
  TAppContext saved_;
};

}  // namespace

TEST_F(DialogScaleTest, EveryDialogLiesOnTheScreenAtEveryScaleInEveryLanguage) {
  const Dialog dialogs[] = {
      {"collage, cliparts", [this] { return Collage(base, TPicInPicForm::ModeCliparts); }, true},
      {"collage, objects", [this] { return Collage(base, TPicInPicForm::ModeObjects); }, true},
      {"collage, expert mode", [this] { return Collage(base, TPicInPicForm::ModePicture); }, true, TickExpertMode},
      {"further picture with effect", Make<TPicInPicRGBALoaderForm>(), true},
      {"text object", Make<TPicInPicFontForm>(), true},
      {"symbols", Make<TSelectSymbolForm>(), true},
      {"own cliparts note", Make<TOwnClipartsInfoForm>(), true},
      {"print-mode chooser", Make<TSelectPrintModeForm>(), true},
      {"frames", Make<TRahmenForm>(), true},
      {"histogram", Make<THistogrammForm>(), false},
      {"radial stretch", Make<TRadialStretchForm>(), false},
      {"histogram values", Make<TShowValuesForm>(), false},
      {"scale", Make<TProgramScaleForm>(), false},
      {"interface mode", Make<TProgramModeForm>(), false},
      {"colours", Make<TProgrammColorForm>(), false},
      {"support", Make<TSupportForm>(), false},
      {"inch or metric", Make<TMetricInchForm>(), false},
      {"preview or PDF", Make<TSelect_Programm_or_PDF_Form>(), false},
      {"masks", Make<TMasksForm>(), false},
      {"preset effects", Make<TPresetEffectsForm>(), false},
      {"colour blend", Make<TColorBlendForm>(), false},
  };
  // A new DialogTestScope is made for each language index from 1 to 5.
  for (int language = 1; language <= 5; ++language) {
    DialogTestScope scope(language);
    for (int percent = kMinScaleSetting; percent <= kMaxScaleSetting; percent += 10) {
      // Set before any dialog of this pass is made, so each of them is built at this percent.
      values.ScalePercent = percent;
      for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(testing::Message() << dialog.name << " at " << percent << " % in language " << language);
        const std::unique_ptr<QDialog> d = dialog.make();
        Check(*d, dialog.captions, dialog.afterShowing);
        if (HasFatalFailure()) return;
      }
    }
  }
}

// Check boxes and radio buttons keep their box in proportion to their text at every scale: at
// 200 % the box beside double-size text is twice as large, not the box of the 100 % style.
TEST_F(DialogScaleTest, CheckBoxesAndRadioButtonsGrowWithTheirText) {
  const Dialog dialogs[] = {
      {"change size", Make<TSizeForm>(), false},
      {"batch work", Make<TStapelForm>(), false},
      {"conversion", Make<TKonvertModulForm>(), false},
  };
  // Only language 1 is used, since the check compares box size with line height rather than
  // caption length.
  DialogTestScope scope(1);
  // Keyed by dialog name and object name. 100 comes first in the percent list, so every key is
  // filled before 150 and 200 read it.
  std::map<std::string, double> atHundred;  // the box's height per line of text at 100 %
  for (int percent : {100, 150, 200}) {
    values.ScalePercent = percent;
    for (const Dialog& dialog : dialogs) {
      SCOPED_TRACE(testing::Message() << dialog.name << " at " << percent << " %");
      const std::unique_ptr<QDialog> d = dialog.make();
      d->show();
      QApplication::processEvents();
      bool any = false;
      for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
        const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
        if (!radio && !qobject_cast<QCheckBox*>(b)) continue;
        any = true;
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        // The indicator rectangle is taken from the button's own style, with an option built from
        // the button itself, so a style chosen for the scale is the one measured.
        const QRect box = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                                     &option, b);
        // Box height over line height. For example, a 13 px box on a 16 px line gives 0.8125. At
        // 150 % and 200 % the ratio must stay within 15 % of that, between about 0.69 and 0.93.
        const double perLine = double(box.height()) / b->fontMetrics().height();
        const std::string key = std::string(dialog.name) + "/" + b->objectName().toStdString();
        if (percent == 100) atHundred[key] = perLine;
        else EXPECT_NEAR(perLine, atHundred[key], 0.15 * atHundred[key]) << key << ": box " << box.height();
        // The box must also fit inside the button's own height.
        EXPECT_LE(box.height(), b->height()) << key;
      }
      // Guards against a dialog without such buttons, where the loop would check nothing.
      EXPECT_TRUE(any) << "the dialog has check boxes or radio buttons";
      d->hide();
    }
  }
}
