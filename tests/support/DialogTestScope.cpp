/*
 * The constructor saves the settings folder and the language, points settings at the temporary
 * folder, sets the language and records messages; the destructor undoes this in reverse order.
 */
#include "DialogTestScope.h"

#include "app/AppContext.h"
#include "platform/text/LanguageDispatcher.h"
#include "platform/ui/MessageDialogs.h"

DialogTestScope::DialogTestScope(int languageIndex)
    : savedSettings_(AppContext().SettingsDir), savedLanguage_(LanguageDispatcher::Instance().LanguageIndex()) {
  AppContext().SettingsDir = dir.path() + "/";
  LanguageDispatcher::Instance().SetLanguageIndex(languageIndex);
  SetMessageDialogResponder([this](const MessageDialogRequest& r) {
    messages << r.message;
    return int(mrOk);
  });
}

DialogTestScope::~DialogTestScope() {
  // Removed first, because the lambda captures this and would outlive the scope otherwise.
  SetMessageDialogResponder({});
  LanguageDispatcher::Instance().SetLanguageIndex(savedLanguage_);
  AppContext().SettingsDir = savedSettings_;
}
