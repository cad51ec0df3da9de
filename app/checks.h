#pragma once

#include <string>

#include "app/compare.h"
#include "engine/reflect/value.h"

namespace mechshift {

class Script;
class Args;

struct CheckResult {
  bool holds = false;
  std::string got;  // what was found, for the FAIL line
};

// The comparison word of a check; counts take no `contains`.
[[nodiscard]] CompareOp readCompareOp(Args& args, bool allowContains);

// `OP N` closing a count check; N may be arithmetic.
[[nodiscard]] CheckResult countCheck(Script& script, size_t count, Args& args);
// `OP VALUE` closing a check of that value; VALUE may be arithmetic.
[[nodiscard]] CheckResult valueCompared(Script& script, const engine::Value& actual, Args& args,
                                        bool allowContains);

// The checks of counts kept by the engine (checks_counts.cpp) and by the simulated ad
// networks (checks_ads.cpp), each after its word: objects, copies, played, ads.
[[nodiscard]] CheckResult objectsCheck(Script& script, Args& args);
[[nodiscard]] CheckResult copiesCheck(Script& script, Args& args);
[[nodiscard]] CheckResult playedCheck(Script& script, Args& args);
[[nodiscard]] CheckResult adsCheck(Script& script, Args& args);

// Evaluates what may follow `expect`: a value path comparison, or a store, log, played, url
// or ads check. Throws ScriptError for a bad form, NamesNothing for a path naming nothing.
[[nodiscard]] CheckResult evaluateCheck(Script& script, Args args);

}  // namespace mechshift
