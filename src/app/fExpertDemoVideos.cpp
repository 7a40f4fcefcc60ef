/*
 * Builds the expert tools' video dialog, whose two buttons open pages the caller sets through
 * ShowExpertDemoVideos. The captions are copied onto the buttons at every show. The note that the
 * videos are in English is removed only once, at the first show, for German and English.
 * ShowExpertDemoVideos fills the long-lived form and runs it modally, through a given exec
 * function when one is passed.
 */
#include "app/fExpertDemoVideos.h"

#include <QFrame>
#include <QLabel>

#include "app/AppContext.h"
#include "app/fSupport.h"
#include "platform/ui/GradientPanel.h"
#include "platform/ui/LongLivedForms.h"
#include "platform/ui/UTBitBtnNew.h"

TExpertDemoVideoForm* ExpertDemoVideoForm() { return LongLivedForm<TExpertDemoVideoForm>(); }

TExpertDemoVideoForm::TExpertDemoVideoForm() : TFrameDialog(QStringLiteral("fExpertDemoVideos")) {
  setObjectName(QStringLiteral("ExpertDemoVideoForm"));
  resize(400, 250);
  JvGradient1 = NewComponent<TGradientPanel>(this, "JvGradient1", 0, 0, 400, 250);
  Label1 = NewComponent<QLabel>(this, "Label1", 24, 16, 352, 24);
  SetBold(Label1);
  OnlyEnglishVideoPanel = NewComponent<QWidget>(this, "OnlyEnglishVideoPanel", 24, 48, 352, 56);
  OnlyEnglishVideoLabel = NewComponent<QLabel>(OnlyEnglishVideoPanel, "OnlyEnglishVideoLabel", 0, 0, 352, 56);
  OnlyEnglishVideoLabel->setWordWrap(true);
  Video1BitBtn = NewComponent<TBitBtnNew>(this, "Video1BitBtn", 24, 112, 352, 32);
  Video2BitBtn = NewComponent<TBitBtnNew>(this, "Video2BitBtn", 24, 152, 352, 32);
  Bevel1 = NewComponent<QFrame>(this, "Bevel1", 24, 196, 352, 2);
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  AbortBitBtn = NewComponent<TBitBtnNew>(this, "AbortBitBtn", 280, 208, 96, 28);
  CDROMBitBtn->setGeometry(24, 208, 120, 28);
  // The lambdas read Video1Page and Video2Page at click time, so the pages set before the show are
  // the ones opened.
  connect(Video1BitBtn, &QAbstractButton::clicked, this, [this] { OpenHelpPage(Video1Page, this); });
  connect(Video2BitBtn, &QAbstractButton::clicked, this, [this] { OpenHelpPage(Video2Page, this); });
  connect(AbortBitBtn, &QAbstractButton::clicked, this, [this] { done(2); });
  AddFrameGradient(JvGradient1);
  FinishCreation();
}

void TExpertDemoVideoForm::showEvent(QShowEvent* e) {
  TFrameDialog::showEvent(e);
  const TAppContext& context = AppContext();
  // An empty application title leaves the window title unchanged.
  if (!context.ApplicationTitle.isEmpty()) setWindowTitle(context.ApplicationTitle);
  Video1BitBtn->setText(Video1Caption);
  Video2BitBtn->setText(Video2Caption);
  // German and English speakers need no note that the videos are in English.
  if (!shownOnce_) {
    shownOnce_ = true;
    if (context.LanguageIndex == 1 || context.LanguageIndex == 2) {
      const int h = OnlyEnglishVideoPanel->height();
      OnlyEnglishVideoPanel->hide();
      // For example, the panel's 56 pixels move every widget below it up, such as the second video
      // button from 152 to 96 as built, and the dialog shrinks by the same 56.
      for (QWidget* w : std::initializer_list<QWidget*>{Video1BitBtn, Video2BitBtn, Bevel1, AbortBitBtn, CDROMBitBtn})
        w->move(w->x(), w->y() - h);
      resize(width(), height() - h);
      JvGradient1->resize(JvGradient1->width(), height());
    }
  }
}

int ShowExpertDemoVideos(const QString& caption1, const QString& page1, const QString& caption2,
                         const QString& page2, const std::function<int(QDialog*)>& exec) {
  TExpertDemoVideoForm* form = ExpertDemoVideoForm();
  form->Video1Caption = caption1;
  form->Video1Page = page1;
  form->Video2Caption = caption2;
  form->Video2Page = page2;
  return exec ? exec(form) : form->exec();
}
