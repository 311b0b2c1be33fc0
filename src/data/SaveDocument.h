#pragma once
// The save document: Data as one JSON object, its keys the field names in declaration order,
// enumerations as their numbers and the reward time as {"value": exact 64-bit file time}.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Data.h"
#include "platform/time/WallClock.h"

namespace td {

class DataSO;

class SaveDocument {
 public:
  static nlohmann::ordered_json ToJson(const Data& data);
  static std::string Write(const Data& data);

  struct ReadResult {
    // False when the text is not a JSON object at all; problem then says why and data is unset.
    bool readable = false;
    std::string problem;
    td::Data data;
    // One line for each field that was missing, of the wrong type or out of range, and what it
    // was set to instead. Empty for a valid document, which is taken unchanged.
    std::vector<std::string> repairs;
  };
  // Never throws, whatever the text. The lists are checked against the tuning values of rules
  // (the boosters, their top level, the skins); now stands in for a reward time that is unusable.
  static ReadResult Read(std::string_view text, const DataSO& rules, DateTime now);
};

}  // namespace td
