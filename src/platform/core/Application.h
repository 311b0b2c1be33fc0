#pragma once
// The app as the operating system sees it: its version, and whether it is in the background.
#include <string>

namespace td {

class Application {
 public:
  static const char* Version();
  bool Paused() const { return paused_; }
  bool QuitRequested() const { return quit_; }

 private:
  friend class Engine;
  bool paused_ = false;
  bool quit_ = false;
};

}  // namespace td
