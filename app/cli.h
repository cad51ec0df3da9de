#pragma once

#include <iosfwd>

namespace mechshift {

// The `mechshift` command: run, scenes, tree. Results go to out, complaints to err; returns
// the exit status.
int runCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace mechshift
