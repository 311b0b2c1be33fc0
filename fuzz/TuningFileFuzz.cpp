// A tuning file of any bytes: it is checked without a crash; a refused one names its problem in
// one line, an accepted one is accepted again with the same warnings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzHost.h"
#include "data/DataSO.h"
#include "data/TuningFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace td;
  using fuzz::FuzzHost;
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  Engine& engine = FuzzHost::Get().GetEngine();
  DataSO target(engine);
  std::string error;
  std::vector<std::string> warnings;
  if (!TuningFile::Apply(text, target, error, warnings)) {
    if (error.empty()) FuzzHost::Broken("a refused tuning file came without a reason");
    if (error.find('\n') != std::string::npos) FuzzHost::Broken("the reason is more than one line: " + error);
    return 0;
  }
  DataSO again(engine);
  std::string error2;
  std::vector<std::string> warnings2;
  if (!TuningFile::Apply(text, again, error2, warnings2)) FuzzHost::Broken("an accepted tuning file was refused next: " + error2);
  if (warnings2 != warnings) FuzzHost::Broken("the same tuning file warned differently");
  return 0;
}
