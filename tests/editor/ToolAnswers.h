#pragma once
// What a user does in the dialogs of the tools that change the picture: a change, and the button
// that gives the result back. Shared by the checks that run every such tool.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <functional>
#include <gtest/gtest.h>

#include "editor/fBildModul.h"
#include "editor/fCrop.h"
#include "editor/fSize.h"
#include "effects/dialogs/WarpImageView.h"
#include "effects/dialogs/fBildModulHDVEffects.h"
#include "effects/dialogs/fBildModulJanEffects.h"
#include "effects/dialogs/fBildModulLeadEffects.h"
#include "effects/dialogs/fMorph.h"
#include "platform/ui/CropInteraction.h"
#include "platform/ui/UTBitBtnNew.h"
#include "tools/compose/fText.h"

// A drag of the warp brush across the picture's middle.
inline void WarpDrag(TMorphForm& morph) {
  QWidget* vp = morph.DstImg->viewport();
  auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint bitmapPoint) {
    const QPoint at = morph.DstImg->ViewPoint(bitmapPoint);
    QMouseEvent e(type, at, vp->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(vp, &e);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(160, 120));
  for (int i = 1; i <= 5; ++i) send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(160 + 6 * i, 120));
  send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(190, 120));
}

struct ToolCase {
  const char* name;
  void (TBildModulForm::*command)();
  // Makes a change in the shown dialog and gives its OK button.
  std::function<QAbstractButton*(QDialog&)> change;
};

template <class Form>
Form& As(QDialog& d) {
  auto* form = qobject_cast<Form*>(&d);
  EXPECT_NE(form, nullptr) << d.metaObject()->className();
  return *form;
}

// Tools that give the picture back changed, each with a change a user makes in its dialog.
inline const ToolCase kTools[] = {
    {"brightness, contrast and colour", &TBildModulForm::BitBtnNew11Click,
     [](QDialog& d) -> QAbstractButton* {
       auto& f = As<TBildModulJanEffects>(d);
       f.HelligkeitTrackBar->setValue(60);
       return f.SaveBitBtn;
     }},
    {"manual effects", &TBildModulForm::BitBtnNew17Click,
     [](QDialog& d) -> QAbstractButton* { return As<TBildModulJanEffects>(d).SaveBitBtn; }},
    {"photographic effects", &TBildModulForm::BitBtnNew26Click,
     [](QDialog& d) -> QAbstractButton* {
       auto& f = As<TBildModulHDVEffects>(d);
       f.BitBtn4->click();
       return f.SaveBitBtn;
     }},
    {"warp", &TBildModulForm::BitBtnNew16Click,
     [](QDialog& d) -> QAbstractButton* {
       auto& f = As<TMorphForm>(d);
       WarpDrag(f);
       return f.OKBitBtn;
     }},
    {"colour correction", &TBildModulForm::BitBtnNew12Click,
     [](QDialog& d) -> QAbstractButton* {
       auto& f = As<TLeadEffectsForm>(d);
       f.RedTrackBar->setValue(50);
       return f.SaveBitBtn;
     }},
    {"text", &TBildModulForm::BitBtnNew15Click,
     [](QDialog& d) -> QAbstractButton* {
       auto& f = As<TTextForm>(d);
       f.Memo1->setPlainText("Twice");
       return f.SaveBitBtn;
     }},
    {"resize", &TBildModulForm::BitBtnNew8Click,
     [](QDialog& d) -> QAbstractButton* {
       auto& f = As<TSizeForm>(d);
       f.SpinEditW->setValue(200);
       return f.SaveBitBtn;
     }},
    {"crop", &TBildModulForm::BitBtnNew7Click,
     [](QDialog& d) -> QAbstractButton* {
       auto& f = As<TCropForm>(d);
       f.F_16_9_RadioButton->click();
       CropFrame& frame = f.CropTool()->Frame();
       frame.BeginDrag({20, 20}, 0.5);
       frame.DragTo({180, 200});
       frame.EndDrag();
       return f.AusfuehrenBitBtn;
     }},
};
