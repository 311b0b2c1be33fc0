#include "app/native/HeadlessMain.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "app/common/Host.h"
#include "app/native/NativeStore.h"
#include "platform/Log.h"

namespace td {

namespace {
// Reads one line, keeping at most limit + 1 bytes of it so that a huge line costs no memory; the
// caller sees it as too long.
bool ReadLine(std::FILE* in, std::string& line, size_t limit) {
  line.clear();
  int c;
  bool any = false;
  while ((c = std::fgetc(in)) != EOF) {
    any = true;
    if (c == '\n') return true;
    if (line.size() <= limit) line.push_back(static_cast<char>(c));
  }
  return any;
}
}  // namespace

int RunHeadless(const Options& options) {
  std::string error;
  auto host = Host::Create(options, error, NativeStoreFactory(options));
  if (!host) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  host->GetEngine().Log().SetEcho([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  Driver& driver = host->GetDriver();
  std::string line;
  while (ReadLine(stdin, line, Driver::kMaxLineBytes)) {
    std::string reply = driver.Handle(line);
    std::fwrite(reply.data(), 1, reply.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (driver.QuitRequested()) return 0;
  }
  // The end of input is the app going away: it quits as it would on a phone.
  host->GetEngine().NotifyQuit();
  return 0;
}

}  // namespace td
