/*
 * Parses the arguments after the program name and runs the headless or desktop front end, whose
 * result is the exit code; bad arguments give 2, help 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/common/CommandLine.h"
#include "app/native/DesktopMain.h"
#include "app/native/HeadlessMain.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = td::ParseCommandLine(args, error);
  if (!options) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(td::UsageText(), stdout);
    return 0;
  }
  return options->headless ? td::RunHeadless(*options) : td::RunDesktop(*options);
}
