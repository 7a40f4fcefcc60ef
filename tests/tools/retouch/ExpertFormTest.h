#pragma once
// The fixture of the expert effects window's tests: the form in English, messages and opened help
// pages collected, and the window shown on a picture as the chooser shows it.
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "app/AppContext.h"
#include "platform/ui/ImageEnView.h"
#include "support/DialogTestScope.h"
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
    AppContext().LanguageIndex = 2;
    AppContext().HelpDir = dir.path() + "/help_EN/";
    form = std::make_unique<TExpertFunctionsForm>();
    form->OpenTarget = [this](const QString& t) {
      opened << t;
      return true;
    };
  }
  void TearDown() override {
    form.reset();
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

  TAppContext saved_ = AppContext();
  DialogTestScope scope{2};
  QTemporaryDir& dir = scope.dir;
  QStringList& messages = scope.messages;
  std::unique_ptr<TExpertFunctionsForm> form;
  QString source;
  QStringList opened;
};
