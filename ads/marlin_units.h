#pragma once

#include <string>
#include <vector>

namespace ads {

// The unit id at index. A scene may set an index outside the list; it then wraps around, as
// the index does when it moves on.
[[nodiscard]] const std::string& unitAt(const std::vector<std::string>& ids, int index);
// The index after this one: (index + 1) modulo the list's length.
[[nodiscard]] int nextUnit(const std::vector<std::string>& ids, int index);

}  // namespace ads
