#pragma once

#include <string>
#include <vector>

namespace simulate {

// Runs program with args as its own argv (no shell reads them) in folder dir (empty: here);
// its standard output goes to *captured when given. Returns its exit status, -1 when it
// could not start or did not exit.
int runProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& dir = "", std::string* captured = nullptr);

}  // namespace simulate
