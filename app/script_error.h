#pragma once

#include <stdexcept>
#include <string>

namespace mechshift {

// A script that cannot go on: an unknown command, a bad argument, a path naming nothing.
// The runner prints it as "ERROR FILE:LINE: <why>" and stops the script.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value path that names nothing (yet): inside `until` it only means "does not hold yet".
class NamesNothing : public ScriptError {
 public:
  using ScriptError::ScriptError;
};

}  // namespace mechshift
