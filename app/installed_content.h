#pragma once

#include <string>

namespace mechshift {

// The content folder the command reads unless told another: the one installed beside it
// (PREFIX/share/mechshift/content for PREFIX/bin/mechshift), else the source tree's.
[[nodiscard]] std::string defaultContentDir();

}  // namespace mechshift
