/*
 * Each test gets a fresh temporary home, and the host form is pointed at a settings folder inside
 * it. SetUp saves the host form's settings folder, the scale and font settings, the gradient
 * design and the interface language. It then installs a program-end hook that counts into
 * programEnds and a message-box hook that records each message and type and returns answer.
 * TearDown removes both hooks, clears the program-ending flag and writes every saved value back
 * before the home is deleted, so no test leaves its changes to the next.
 */
#pragma once
// A settings folder of its own for the settings dialogs' tests, the host form's start-up timer
// stopped, message boxes answered by the test and the program's end counted instead of done.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "app/AppContext.h"
#include "app/StartUp.h"
#include "app/fAm.h"
#include "editor/fBildModul.h"
#include "platform/os/KeepAlive.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/MessageDialogs.h"
#include "support/TempHome.h"

class ProgramDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::make_unique<TempHome>();
    Am()->Timer1->stop();  // no editor session inside the tests
    savedSettingsDir_ = Am()->SettingsDir;
    // The folder ends in "/", because FileBytes and FileExists append bare file names to it.
    settingsDir = home_->DataHome() + "/HALVARD-SOFT/BrivonaStudio_2/";
    QDir().mkpath(settingsDir);
    Am()->SettingsDir = settingsDir;
    editor = BildModulForm();
    // Taken before any test can change them; TearDown writes these five values back one by one.
    saved_ = {AppContext().ScaleSetting, AppContext().AutoScale, AppContext().ScalePercent, AppContext().BigFont,
              AppContext().Branding.GradientDesign};
    savedLanguage_ = LanguageDispatcher::Instance().LanguageIndex();
    // Index 1 is what LanguageIndexOf gives GERMAN, so dialogs show the German texts the tests
    // check.
    LanguageDispatcher::Instance().SetLanguageIndex(1);
    SetProgramEndHandler([this] { ++programEnds; });
    SetMessageDialogResponder([this](const MessageDialogRequest& r) {
      questions.append(r.message);
      types.append(r.type);
      // Every message box gets answer, which is mrYes unless a test changes it before the box
      // asks.
      return answer;
    });
  }

  void TearDown() override {
    // Both hooks capture this, so they are removed before the fixture goes away.
    SetProgramEndHandler(nullptr);
    SetProgramEnding(false);
    SetMessageDialogResponder(nullptr);
    AppContext().ScaleSetting = saved_.scaleSetting;
    AppContext().AutoScale = saved_.autoScale;
    AppContext().ScalePercent = saved_.scalePercent;
    AppContext().BigFont = saved_.bigFont;
    AppContext().Branding.GradientDesign = saved_.gradientDesign;
    LanguageDispatcher::Instance().SetLanguageIndex(savedLanguage_);
    Am()->SettingsDir = savedSettingsDir_;
    // The temporary home is deleted last, once SettingsDir no longer points into it.
    home_.reset();
  }

  // Gives an empty array both for a missing file and for an empty one; use FileExists to tell them
  // apart.
  QByteArray FileBytes(const QString& name) const {
    QFile f(settingsDir + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool FileExists(const QString& name) const { return QFile::exists(settingsDir + name); }

  QString settingsDir;
  TBildModulForm* editor = nullptr;
  int programEnds = 0;
  int answer = mrYes;
  QStringList questions;
  QList<TMsgDlgType> types;

 private:
  struct Saved {
    int scaleSetting;
    bool autoScale;
    int scalePercent;
    bool bigFont;
    bool gradientDesign;
  } saved_{};
  std::unique_ptr<TempHome> home_;
  QString savedSettingsDir_;
  int savedLanguage_ = 1;
};
