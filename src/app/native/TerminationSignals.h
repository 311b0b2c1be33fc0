#pragma once
// SIGTERM, SIGINT and SIGHUP end the game the way closing it does: the front end's loop sees the
// signal, takes its quit path (which saves), and only then lets the signal end the process.
namespace td {

// Also ignores SIGPIPE, so that a reader that went away shows as a failed write instead of
// ending the process before it can save.
void InstallTerminationSignals();
// The signal that asked the game to end, or 0.
int TerminationSignal();
// Once the quit path has run: ends the process by that signal, as its sender expects. Returns
// only when no signal came.
void FinishTermination();

}  // namespace td
