#pragma once
// A system on which nothing can open a page or a file: while it lives, the desktop's opener
// "xdg-open" is a script alone on PATH that notes what it was asked to open and fails as it does
// when no program handles the page (exit status 3), and there is no web browser. PATH is restored
// when it goes out of scope.

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

class NothingOpens {
 public:
  NothingOpens();
  ~NothingOpens();
  NothingOpens(const NothingOpens&) = delete;
  NothingOpens& operator=(const NothingOpens&) = delete;

  // What xdg-open was asked to open, one call an entry, oldest first; Forget() starts afresh.
  QStringList Asked() const;
  void Forget();

 private:
  QTemporaryDir bin_;
  QByteArray savedPath_;
};
