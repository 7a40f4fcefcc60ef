/*
 * Builds a file URL for help.html, with the fragment "print", from the program directory and the
 * branded help folder, and hands it to OpenHelpPage with no parent widget.
 */
#include "printing/PrintHelp.h"

#include <QUrl>

#include "app/Branding.h"
#include "app/AppContext.h"
#include "app/fSupport.h"

bool OpenPrintHelp() {
  QUrl url = QUrl::fromLocalFile(AppContext().ProgramDir + Branding().HelpFolderName +
                                 QStringLiteral("help.html"));
  url.setFragment(QStringLiteral("print"));
  return OpenHelpPage(url.toString(), nullptr);
}
