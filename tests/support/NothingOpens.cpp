/*
 * The constructor writes an xdg-open script that appends its arguments to asked.txt and exits with
 * 3, then sets PATH to that folder alone. Asked reads those lines back, Forget deletes the log,
 * and the destructor restores PATH.
 */
#include "support/NothingOpens.h"

#include <QFile>

namespace {

QString LogOf(const QTemporaryDir& bin) { return bin.filePath("asked.txt"); }

}  // namespace

NothingOpens::NothingOpens() : savedPath_(qgetenv("PATH")) {
  QFile opener(bin_.filePath("xdg-open"));
  if (opener.open(QIODevice::WriteOnly)) {
    opener.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + QFile::encodeName(LogOf(bin_)) + "'\nexit 3\n");
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // PATH is replaced, not extended, so no other folder is searched while this lives.
  qputenv("PATH", QFile::encodeName(bin_.path()));
}

NothingOpens::~NothingOpens() { qputenv("PATH", savedPath_); }

QStringList NothingOpens::Asked() const {
  QFile log(LogOf(bin_));
  if (!log.open(QIODevice::ReadOnly)) return {};
  return QString::fromLocal8Bit(log.readAll()).split('\n', Qt::SkipEmptyParts);
}

void NothingOpens::Forget() { QFile::remove(LogOf(bin_)); }
