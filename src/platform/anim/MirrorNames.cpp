#include "platform/anim/MirrorNames.h"

#include <array>
#include <utility>

namespace td {

namespace {

// A side marker "_L" counts only as a whole part of the name: "Hand_L", "Hand_L_01", "Hand_L.1",
// not "Hand_Lower".
bool EndsPart(std::string_view name, size_t at) {
  return at == name.size() || name[at] == '_' || name[at] == '.' || name[at] == ' ' || (name[at] >= '0' && name[at] <= '9');
}

char OtherSide(char c) { return c == 'L' ? 'R' : c == 'R' ? 'L' : c == 'l' ? 'r' : 'l'; }
bool IsSide(char c) { return c == 'L' || c == 'R' || c == 'l' || c == 'r'; }

bool SwapSideMarker(std::string& s) {
  // As a prefix: "L_Hand".
  if (s.size() > 2 && IsSide(s[0]) && (s[1] == '_' || s[1] == '.')) {
    s[0] = OtherSide(s[0]);
    return true;
  }
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] != '_' && s[i] != '.') continue;
    if (IsSide(s[i + 1]) && EndsPart(s, i + 2)) {
      s[i + 1] = OtherSide(s[i + 1]);
      return true;
    }
  }
  return false;
}

bool SwapSideWord(std::string& s) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kWords{{
      {"Left", "Right"}, {"Right", "Left"}, {"left", "right"}, {"right", "left"}, {"LEFT", "RIGHT"}, {"RIGHT", "LEFT"}}};
  // The earliest word wins, so "LeftRight" maps once and predictably.
  size_t best = std::string::npos;
  const std::pair<std::string_view, std::string_view>* found = nullptr;
  for (const auto& w : kWords) {
    size_t at = s.find(w.first);
    if (at < best) {
      best = at;
      found = &w;
    }
  }
  if (!found) return false;
  s.replace(best, found->first.size(), found->second);
  return true;
}

}  // namespace

std::string MirrorNodeName(std::string_view name) {
  std::string out;
  out.reserve(name.size() + 1);
  // Each part of a path "Arm_L/Hand_L" has its own side.
  size_t start = 0;
  while (true) {
    size_t slash = name.find('/', start);
    std::string part(name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (!SwapSideMarker(part)) SwapSideWord(part);
    out += part;
    if (slash == std::string_view::npos) break;
    out += '/';
    start = slash + 1;
  }
  return out;
}

LocalTransform MirrorTransform(const LocalTransform& t) {
  return {{-t.position.x, t.position.y, t.position.z}, {t.rotation.x, -t.rotation.y, -t.rotation.z, t.rotation.w}, t.scale};
}

}  // namespace td
