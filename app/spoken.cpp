/*
 * Builds the final text of a quoted string: plain characters are copied, and each path in braces
 * goes to the caller's reader, whose value is added in its spoken form.
 */
#include "app/spoken.h"

#include <fmt/format.h>

#include "app/compare.h"
#include "app/script_error.h"

namespace mechshift {

std::string spoken(const engine::Value& value) {
  return value.type == engine::Value::Type::String ? value.text : describeValue(value);
}

std::string interpolated(std::string_view text,
                         const std::function<engine::Value(const std::string& path)>& read) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '{') {
      // Only the opening brace is doubled; a '}' outside a path is copied as it is, so `a{{b}`
      // gives `a{b}`.
      out += '{';
      ++i;
    } else {
      const size_t close = text.find('}', i);
      // An empty {} is refused along with a brace that is never closed.
      if (close == std::string_view::npos || close == i + 1) {
        throw ScriptError(fmt::format(
            "a \"{{\" in a quoted text opens a {{VALUE-PATH}} (write {{{{ for a brace): \"{}\"",
            text));
      }
      out += spoken(read(std::string(text.substr(i + 1, close - i - 1))));
      i = close;
    }
  }
  return out;
}

}  // namespace mechshift
