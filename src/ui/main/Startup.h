#pragma once

#include <QStringList>

// The program's start-up, called by main and by the tests with the application object already made:
// admits one running instance (a second start returns 0 at once, showing nothing), sets the title, scans
// the arguments (the main window does not scan them again), creates the windows that live for the whole
// run in their order and hands the main window the others, shows the main window and runs the loop until
// it closes, or until a termination signal has ended the run going on (SignalQuit). The windows are
// destroyed in reverse order before it returns, and the command registries after them.
//
// `rawArguments`: the arguments as the process received them, the program's path first
// (CommandLine::RawArguments). Returns the exit status: 0 after a run and for a second instance; 1 when an
// exception ended the program (it is shown once first).
int RunProgram(const QStringList& rawArguments);
