#pragma once

class QCoreApplication;

// On Linux a shutdown or a service manager ends the display with SIGTERM (SIGINT and SIGHUP likewise):
// the event loop then ends and the program exits as when the window is closed. The Firebird client
// installs handlers of its own for these signals when it is loaded, which would swallow them; so they
// are blocked in every thread and read from a file descriptor instead.
//
// On Windows a logoff or shutdown (WM_ENDSESSION) and the console's events (Ctrl+C, closing the
// console, logoff, shutdown) close the windows as the user does, and the program exits.

// Before any thread exists, that is first thing in main: blocks the signals, which threads started
// later inherit.
void SperreBeendenSignale();
// Ends the application's event loop when one of them arrives.
void BeendeBeiSignal(QCoreApplication &anwendung);
