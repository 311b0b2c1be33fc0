/*
 * Fills the shared list of opponents' names from a text resource, cutting it at commas and line
 * feeds.
 */
#include "data/CSVReader.h"

#include <optional>

#include "data/EmbeddedAssets.h"
#include "platform/core/Resources.h"

namespace td {

bool CSVReader::InitEnemyNames() {
  std::optional<std::string_view> text = Resources::Find("nickname");
  if (!text) {
    // Registers the embedded assets only when the first lookup fails, then tries once more.
    RegisterEmbeddedAssets();
    text = Resources::Find("nickname");
  }
  if (!text) return false;
  AppendNames(*text, EnNames);
  return true;
}

void CSVReader::AppendNames(std::string_view text, std::vector<std::string>& names) {
  size_t start = 0;
  // Running one step past the end keeps the last piece: "a,b" gives two names, and an empty text
  // gives one empty name.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ',' || text[i] == '\n') {
      names.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
}

}  // namespace td
