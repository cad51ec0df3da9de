#pragma once

#include <string>
#include <vector>

namespace engine {
class TypeRegistry;
}

namespace mechshift {

// Reads a script whole before its first line runs, so that a mistake anywhere stops it before
// anything happened: each line's tokens, its command word, the form of its value paths (and
// that their type names exist), the arguments of the commands that take no value read from
// the world, and the form of what follows expect and until and of store's values. Throws
// ScriptError for the first mistake, with line set to its line.
void checkScript(const std::vector<std::string>& lines, const engine::TypeRegistry& types,
                 size_t& line);

}  // namespace mechshift
