#pragma once

#include <functional>
#include <span>
#include <string>

#include "app/compare.h"
#include "app/script_lexer.h"
#include "engine/reflect/value.h"

namespace mechshift {

class Script;
class Args;

struct CheckResult {
  bool holds = false;
  std::string got;  // what was found, for the FAIL line
};

// A check whose tokens have been read: what remains is to evaluate it against the world.
using Evaluation = std::function<CheckResult(Script& script)>;

// `OP VALUE` closing a check, read: VALUE's tokens have the form of a value or of arithmetic.
struct Comparison {
  CompareOp op = CompareOp::Equal;
  std::span<const Token> right;
};

// The comparison word and the right side closing a check; counts take no `contains`.
[[nodiscard]] Comparison readComparison(Args& args, bool allowContains);

// `OP N` closing a count check; N may be arithmetic.
[[nodiscard]] CheckResult countCheck(Script& script, size_t count, const Comparison& compared,
                                     const Args& args);
// `OP VALUE` closing a check of that value; VALUE may be arithmetic.
[[nodiscard]] CheckResult valueCompared(Script& script, const engine::Value& actual,
                                        const Comparison& compared);

// A token that must be a quoted text; a {VALUE-PATH} is read when evaluated.
[[nodiscard]] const Token& readText(Args& args);
[[nodiscard]] std::string textOf(Script& script, const Token& text, const Args& args);

// The checks of counts kept by the engine (checks_counts.cpp) and by the simulated ad
// networks (checks_ads.cpp), each read after its word: objects, copies, played, ads.
[[nodiscard]] Evaluation readObjectsCheck(Args& args);
[[nodiscard]] Evaluation readCopiesCheck(Args& args);
[[nodiscard]] Evaluation readPlayedCheck(Args& args);
[[nodiscard]] Evaluation readAdsCheck(Args& args);

// Reads what may follow `expect`: a value path comparison, or a store, log, played, url or ads
// check. Throws ScriptError for a bad form. The whole-script check reads lines this way too.
[[nodiscard]] Evaluation readCheck(Args& args);
// Reads and evaluates; throws NamesNothing for a path naming nothing.
[[nodiscard]] CheckResult evaluateCheck(Script& script, Args args);

}  // namespace mechshift
