#pragma once
// The fixture of the expert effects window's tests: the form in English, messages and opened help
// pages collected, and the window shown on a picture as the chooser shows it.
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "app/AppContext.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/ImageEnView.h"
#include "platform/ui/MessageDialogs.h"
#include "tools/retouch/fExpertEffects.h"

inline QImage Red(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(220, 30, 30));
  return img;
}

inline bool IsGrey(QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c); }

class ExpertFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = AppContext();
    savedLanguage_ = LanguageDispatcher::Instance().LanguageIndex();
    LanguageDispatcher::Instance().SetLanguageIndex(2);
    AppContext().LanguageIndex = 2;
    AppContext().HelpDir = dir.path() + "/help_EN/";
    SetMessageDialogResponder([this](const MessageDialogRequest& r) {
      messages << r.message;
      return int(mrOk);
    });
    form = std::make_unique<TExpertFunctionsForm>();
    form->OpenTarget = [this](const QString& t) {
      opened << t;
      return true;
    };
  }
  void TearDown() override {
    form.reset();
    SetMessageDialogResponder({});
    LanguageDispatcher::Instance().SetLanguageIndex(savedLanguage_);
    AppContext() = saved_;
  }

  // Shows the form on `picture` as the chooser does, activated.
  void Show(const QImage& picture) {
    ASSERT_TRUE(SavePictureByExtension(picture, dir.filePath("Assign.png")));
    source = dir.filePath("Assign.png");
    form->SourceFileName = source;
    form->ResultFileName = dir.filePath("result.jpg");
    form->StartFolder = dir.path() + "/";
    form->show();
    form->FormActivate();
  }
  TImageEnView& View() { return *form->ImageEnView1; }
  QString Ids(int n) const { return form->Ids(n); }

  QTemporaryDir dir;
  std::unique_ptr<TExpertFunctionsForm> form;
  QString source;
  QStringList messages;
  QStringList opened;

 private:
  TAppContext saved_;
  int savedLanguage_ = 1;
};
