#pragma once
// The main routine's work: system facts, the long-lived forms in their fixed order, the event loop.

class QApplication;

// Creates the long-lived forms in their order (the host form first, the editor second).
void CreateLongLivedForms();
// Runs the whole program on an existing application object; returns the exit code.
int RunProgram(QApplication& app);
