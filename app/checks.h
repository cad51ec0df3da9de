#pragma once

#include <string>

#include "app/compare.h"

namespace mechshift {

class Script;
class Args;

struct CheckResult {
  bool holds = false;
  std::string got;  // what was found, for the FAIL line
};

// The comparison word of a check; counts take no `contains`.
[[nodiscard]] CompareOp readCompareOp(Args& args, bool allowContains);

// Evaluates what may follow `expect`: a value path comparison, or a store, log, played, url
// or ads check. Throws ScriptError for a bad form, NamesNothing for a path naming nothing.
[[nodiscard]] CheckResult evaluateCheck(Script& script, Args args);

}  // namespace mechshift
