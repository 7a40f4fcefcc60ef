#pragma once
// The print chapter of the help, opened by the help buttons of the print dialogs.

// Opens "help.html#print" in the language's help folder beside the program; says so when nothing
// could show it (OpenHelpPage).
bool OpenPrintHelp();
