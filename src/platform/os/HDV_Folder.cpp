/*
 * Appends a "/" separator to non-empty folder text lacking one.
 */
#include "platform/os/HDV_Folder.h"

QString AddTrailingBackslash(const QString& text) {
  if (text.isEmpty() || text.endsWith('/')) return text;
  return text + '/';
}
