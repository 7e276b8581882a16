#pragma once
// The termination signals of a program with a window.
class QCoreApplication;

namespace kv {

// From this call on, SIGTERM, SIGINT and SIGHUP (logout, kill, Ctrl+C) end
// app's message loop the ordinary way, as if the user had quit, so the main
// window still closes and deletes the work files of the run.  The handler
// only writes one byte to a socket pair; app reads it in its own loop and
// quits there.  A signal that comes before the message loop runs (a box of
// the start-up, which turns a loop of its own) ends every loop then running,
// and the message loop is then not entered: the program ends as it would
// have after the box.  Call once, after app exists.
void QuitOnTerminationSignals(QCoreApplication& app);

// The program's message loop (QCoreApplication::exec): 0 at once when a
// termination signal came before it.
int ExecMainLoop();

// Whether a termination signal has come.
bool TerminationRequested();

} // namespace kv
