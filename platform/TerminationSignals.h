#pragma once
// The termination signals of a program with a window.
class QCoreApplication;

namespace kv {

// From this call on, SIGTERM, SIGINT and SIGHUP (logout, kill, Ctrl+C) end
// app's message loop the ordinary way, as if the user had quit, so the main
// window still closes and deletes the work files of the run.  The handler
// only writes one byte to a socket pair; app reads it in its own loop and
// quits there.  Call once, after app exists.
void QuitOnTerminationSignals(QCoreApplication& app);

} // namespace kv
