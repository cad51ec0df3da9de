#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

namespace mechshift {

// `mechshift simulate ...` and `mechshift simulate merge DIR...`: runs as it is parsed and
// ends the parse with its exit status (a CLI::RuntimeError, which prints nothing).
void addSimulateCommand(CLI::App& app, std::ostream& out, std::ostream& err);

}  // namespace mechshift
