#include "app/native/TerminationSignals.h"

#include <csignal>
#include <initializer_list>

namespace td {

namespace {
volatile std::sig_atomic_t g_signal = 0;

extern "C" void OnTerminationSignal(int signal) { g_signal = signal; }
}  // namespace

void InstallTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read of standard input in progress returns, so the loop sees the signal.
  action.sa_flags = 0;
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

int TerminationSignal() { return g_signal; }

void FinishTermination() {
  const int s = g_signal;
  if (s == 0) return;
  std::signal(s, SIG_DFL);
  std::raise(s);
}

}  // namespace td
