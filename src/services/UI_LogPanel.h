#pragma once
// Shows error reports caught on the log stream.
#include <string>

#include "platform/Channel.h"
#include "platform/Component.h"
#include "platform/Log.h"

namespace td {

class UI_LogPanel : public Component {
 public:
  // _condition, _stackTrace, _type
  static inline Channel<const std::string&, const std::string&, LogType> UpdateUIAction;
};

}  // namespace td
