#pragma once
// The program's start: the long-lived forms in their fixed order and the event loop. Built above
// every subsystem, as it alone knows them all.

class QApplication;

// Creates the long-lived forms in their order (the host form first, the editor second).
void CreateLongLivedForms();
// Runs the whole program on an existing application object; returns the exit code.
int RunProgram(QApplication& app);
