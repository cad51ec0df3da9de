#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneManager;
}

namespace mechshift {

// " (did you mean "a" or "b"?)" with the names nearest to a misspelt one, or "" when none is
// near enough to be a likely typo.
[[nodiscard]] std::string didYouMean(std::string_view name,
                                     const std::vector<std::string>& candidates);

// "no scene named "X" in build main", with the scene names and aliases near it.
[[nodiscard]] std::string unknownScene(const engine::SceneManager& scenes, std::string_view name);

}  // namespace mechshift
