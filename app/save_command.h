#pragma once

#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace mechshift {

// `mechshift save show|ledger|check [--store PATH]`: a saved store as it is on disk, read
// without changing it.
struct SaveOptions {
  std::string what;
  std::string store = "progress.db";
};

void addSaveCommand(CLI::App& app, SaveOptions& options);
// The exit status: 0 when shown (for check: when the save checks out), 1 otherwise.
[[nodiscard]] int runSave(const SaveOptions& options, std::ostream& out, std::ostream& err);

}  // namespace mechshift
