#pragma once

#include <string_view>
#include <vector>

namespace simulate {

// The pieces of text between separators; as many as separators plus one.
[[nodiscard]] inline std::vector<std::string_view> splitOn(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t start = 0;;) {
    const size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

}  // namespace simulate
