#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/reflect/value.h"

namespace mechshift {

// A value as `say` prints it: a text as it is, without quotes; anything else as `got` shows it
// (enums by name and number, as `tree` prints them).
[[nodiscard]] std::string spoken(const engine::Value& value);

// A quoted text with each `{VALUE-PATH}` in it replaced by the value read there, spoken;
// `{{` stands for a brace of its own. Throws ScriptError for a brace never closed.
[[nodiscard]] std::string interpolated(
    std::string_view text, const std::function<engine::Value(const std::string& path)>& read);

}  // namespace mechshift
