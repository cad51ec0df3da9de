// Reporting: say.
#include <ostream>

#include "app/commands.h"
#include "app/runner.h"
#include "app/script_args.h"
#include "app/spoken.h"

namespace mechshift {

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
