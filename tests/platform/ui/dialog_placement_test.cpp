// Dialogs that are opened again and again during a run, on a desktop with a window manager: each
// opening puts the dialog in the middle of the work area, however the user left it the last time,
// never at the screen's corner over the editor's menu bar, and never a step further each time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/fSupport.h"
#include "batch/fRawImport.h"
#include "effects/dialogs/fBildModulJanEffects.h"
#include "effects/dialogs/fBildModulLeadEffects.h"
#include "effects/dialogs/fPresetEffects.h"
#include "editor/fSize.h"
#include "platform/text/LanguageDispatcher.h"
#include "support/DesktopScreen.h"

namespace {

// The editor's side of the effects dialog: nothing is taken back, the dialog is only cancelled.
class NoEditor : public TjanEffectsEditor {
 public:
  bool TakeBackEffectResult() override { return false; }
  bool TakeBackEffectResultScaled() override { return false; }
  int JanEffectIndex() const override { return 0; }
  void SetJanEffectIndex(int) override {}
  void SetEffectAborted(bool) override {}
};

QImage SmallPicture() {
  QImage picture(160, 120, QImage::Format_BGR888);
  picture.fill(QColor(90, 140, 200));
  return picture;
}

// Where the dialog's frame stays once the window manager and the dialog's own placing are done.
QRect SettledFrame(const QDialog& d) {
  const bool framed = QTest::qWaitFor([&] { return d.isVisible() && d.frameGeometry().top() < d.geometry().top(); }, 5000);
  EXPECT_TRUE(framed);
  QRect last;
  QTest::qWaitFor(
      [&] {
        const bool still = d.frameGeometry() == last;
        last = d.frameGeometry();
        QTest::qWait(100);
        return still && d.frameGeometry() == last;
      },
      3000);
  return d.frameGeometry();
}

struct Opened {
  const char* name;
  std::function<std::unique_ptr<QDialog>()> make;
  std::function<void(QDialog&)> open;  // as its command opens it
};

}  // namespace

TEST(DialogPlacement, EveryOpeningIsCentredOnTheWorkAreaWhereverTheLastOneWasLeft) {
  if (!OnDesktopScreen()) return RunOnDesktopScreen();
  LanguageDispatcher::Instance().SetLanguageIndex(1);
  NoEditor editor;
  auto effects = [&editor](bool adjustments) {
    return Opened{adjustments ? "brightness, contrast and colour" : "manual effects",
                  [&editor] {
                    auto d = std::make_unique<TBildModulJanEffects>();
                    d->SetEditor(&editor);
                    d->DrawEngine().SetPicture(SmallPicture());
                    return std::unique_ptr<QDialog>(std::move(d));
                  },
                  [adjustments](QDialog& d) { static_cast<TBildModulJanEffects&>(d).ShowEffectsDialog(adjustments); }};
  };
  const auto modal = [](QDialog& d) { d.exec(); };
  const Opened dialogs[] = {
      effects(true),
      effects(false),
      {"support", [] { return std::make_unique<TSupportForm>(); }, modal},
      {"RAW import", [] { return std::make_unique<TRAWImportForm>(); }, modal},
      {"preset effects", [] { return std::make_unique<TPresetEffectsForm>(); }, modal},
      {"resize", [] { return std::make_unique<TSizeForm>(); }, modal},
      {"colour correction", [] { return std::make_unique<TLeadEffectsForm>(); }, modal},
  };
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (const Opened& opened : dialogs) {
    SCOPED_TRACE(opened.name);
    const std::unique_ptr<QDialog> d = opened.make();
    QRect first;
    for (int opening = 1; opening <= 3; ++opening) {
      SCOPED_TRACE(opening);
      QRect frame;
      QTimer::singleShot(0, d.get(), [&] {
        frame = SettledFrame(*d);
        // The user drags the dialog aside before closing it.
        d->move(d->pos() + QPoint(170, 110));
        QTest::qWait(300);
        d->reject();
      });
      opened.open(*d);
      const QString at = QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
      EXPECT_TRUE(area.contains(frame)) << at.toStdString();
      EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 30) << at.toStdString();
      EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 30) << at.toStdString();
      if (opening == 1) first = frame;
      EXPECT_LE((frame.topLeft() - first.topLeft()).manhattanLength(), 2) << at.toStdString();
    }
  }
}
