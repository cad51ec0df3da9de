#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/value.h"

namespace mechshift {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };

[[nodiscard]] std::optional<CompareOp> parseCompareOp(std::string_view text);

// Equality as scripts see it: numbers within 1e-4, enums by number or name, vectors by
// their numbers, objects and components by identity or by path, none for absent references.
[[nodiscard]] bool valuesEqual(const engine::Value& actual, const engine::Value& expected);

// Whether `actual OP expected` holds; throws ScriptError when the two cannot be compared that
// way (ordering texts, `contains` on a number).
[[nodiscard]] bool compareValues(const engine::Value& actual, CompareOp op,
                                 const engine::Value& expected);

// How a value prints after "got": as the engine describes it, enums with their name.
[[nodiscard]] std::string describeValue(const engine::Value& value);

}  // namespace mechshift
