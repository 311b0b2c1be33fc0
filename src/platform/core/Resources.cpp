/*
 * Keeps a table from resource names to bytes, filled by registration and searched by name.
 */
#include "platform/core/Resources.h"

#include <map>

namespace td {

namespace {
// Built on first use, so registration can run from another file's static initialisers.
std::map<std::string, std::string_view, std::less<>>& Table() {
  static std::map<std::string, std::string_view, std::less<>> table;
  return table;
}
}  // namespace

// Only the view is stored, so the bytes must outlive its use; a repeated name replaces the earlier
// entry.
void Resources::RegisterEmbedded(std::string name, std::string_view bytes) { Table()[std::move(name)] = bytes; }

std::optional<std::string_view> Resources::Find(std::string_view name) {
  auto& t = Table();
  for (std::string candidate : {std::string(name), std::string(name) + ".txt", std::string(name) + ".json"}) {
    auto it = t.find(candidate);
    if (it != t.end()) return it->second;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  auto found = Find(name);
  if (!found) return std::nullopt;
  return std::string(*found);
}

}  // namespace td
