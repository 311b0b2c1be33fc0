#pragma once
// A class's own name as the compiler spells it, without its namespaces: TypeName<td::Booster>()
// is "Booster". For plain classes; a template's arguments are not taken apart.
#include <string_view>

namespace td {

template <class T>
constexpr std::string_view TypeName() {
#if defined(__clang__) || defined(__GNUC__)
  // Clang: "... TypeName() [T = td::Booster]"; GCC: "... TypeName() [with T = td::Booster; ...]".
  constexpr std::string_view signature = __PRETTY_FUNCTION__;
  constexpr std::string_view marker = "T = ";
  constexpr auto start = signature.find(marker) + marker.size();
  constexpr std::string_view qualified = signature.substr(start, signature.find_first_of(";]", start) - start);
  constexpr auto scope = qualified.rfind("::");
  return scope == std::string_view::npos ? qualified : qualified.substr(scope + 2);
#else
#error "TypeName needs the compiler's spelling of a function's template arguments"
#endif
}

}  // namespace td
