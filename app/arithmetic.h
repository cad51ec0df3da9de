#pragma once

#include <functional>
#include <span>

#include "app/script_lexer.h"
#include "engine/reflect/value.h"

namespace mechshift {

// Reads one operand token as a value (a literal, a {VALUE-PATH}).
using OperandReader = std::function<engine::Value(const Token&)>;

// The value of tokens such as `{GameManager.levelReward} * 2 + 1000` or `( 3 + {x} ) / 2`:
// numbers and operands combined by + - * / with the usual precedence and parentheses, which
// may also stand against an operand (`({x}` and `2)`). One token is that operand, whatever
// it holds. Whole numbers stay whole except through `/`. Throws ScriptError for anything
// else, naming the token.
[[nodiscard]] engine::Value evaluateArithmetic(std::span<const Token> tokens,
                                               const OperandReader& operand);

// Checks that tokens have that form without reading any value path; literals that are no
// number, and misplaced operators or parentheses, throw as evaluateArithmetic would.
void checkArithmetic(std::span<const Token> tokens);

}  // namespace mechshift
