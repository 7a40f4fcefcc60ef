#pragma once
// The surroundings of one dialog test: a fresh settings folder, an interface language, and the
// messages the program would have shown (each answered with OK). Restored when it goes out of scope.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class DialogTestScope {
 public:
  explicit DialogTestScope(int languageIndex = 1);
  ~DialogTestScope();
  DialogTestScope(const DialogTestScope&) = delete;
  DialogTestScope& operator=(const DialogTestScope&) = delete;

  QTemporaryDir dir;     // also the settings folder
  QStringList messages;  // every message shown, in order

 private:
  QString savedSettings_;
  int savedLanguage_ = 1;
};
