#include "app/native/HeadlessMain.h"

#include <cstdio>
#include <string>

#include "app/common/Host.h"
#include "app/native/NativeStore.h"
#include "app/native/TerminationSignals.h"
#include "platform/core/Log.h"

namespace td {

namespace {
// Reads one line, keeping at most limit + 1 bytes of it so that a huge line costs no memory; the
// caller sees it as too long. False at the end of input, and when a signal cut the read short
// (a part of a line read then is no command to run).
bool ReadLine(std::FILE* in, std::string& line, size_t limit) {
  line.clear();
  int c;
  bool any = false;
  while ((c = std::fgetc(in)) != EOF) {
    any = true;
    if (c == '\n') return true;
    if (line.size() <= limit) line.push_back(static_cast<char>(c));
  }
  return any && !TerminationSignal();
}

bool WriteReply(const std::string& reply) {
  std::fwrite(reply.data(), 1, reply.size(), stdout);
  std::fputc('\n', stdout);
  return std::fflush(stdout) == 0 && !std::ferror(stdout);
}
}  // namespace

int RunHeadless(const Options& options) {
  InstallTerminationSignals();
  std::string error;
  auto host = Host::Create(options, error, NativeStoreFactory(options));
  if (!host) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  Driver& driver = host->GetDriver();
  driver.SetInterrupt([] { return TerminationSignal() != 0; });
  std::string line;
  // The session ends at the end of input, a termination signal or a reader that went away: each
  // is the app going away, and it quits as it would on a phone, saving first.
  while (!TerminationSignal() && ReadLine(stdin, line, Driver::kMaxLineBytes)) {
    const bool written = WriteReply(driver.Handle(line));
    if (driver.QuitRequested() || !written) break;
  }
  if (!driver.QuitRequested()) driver.Quit();
  const int code = driver.ExitCode();
  host.reset();
  FinishTermination();
  return code;
}

}  // namespace td
