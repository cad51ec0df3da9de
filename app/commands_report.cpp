// Reporting: say.
#include <ostream>

#include "app/commands.h"
#include "app/runner.h"
#include "app/script_args.h"

namespace mechshift {

namespace {

// Texts as they are, without quotes; other values as messages show them.
std::string spoken(const engine::Value& value) {
  return value.type == engine::Value::Type::String ? value.text : value.describe();
}

}  // namespace

// Prints its tokens on a line of their own, values read now: say "Points:"
// {GameManager.currentPoints}
void sayCommand(Script& script, Args& args) {
  std::string line;
  for (const Token& token : args.rest()) {
    if (!line.empty()) line += ' ';
    line += spoken(script.value(token));
  }
  script.out() << line << '\n';
}

}  // namespace mechshift
