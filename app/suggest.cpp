/*
 * Finds the known names closest to a misspelt one and words them as a hint to add to an error
 * message. Each candidate gets an edit distance; those within a limit that grows with the name's
 * length are sorted, and the nearest few are shown.
 */
#include "app/suggest.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/scene/scene_manager.h"

namespace mechshift {

namespace {

constexpr size_t kMostSuggested = 3;

char folded(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Edits (insert, delete, change, swap of neighbours) from a to b, letter case ignored.
size_t distance(std::string_view a, std::string_view b) {
  // d[i][j] is the number of edits from the first i letters of a to the first j of b; row and
  // column 0 are pure inserts and deletes.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  std::iota(d[0].begin(), d[0].end(), size_t{0});
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t change = folded(a[i - 1]) == folded(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      // Counts two swapped neighbours as one edit, so laod is 1 away from load instead of 2.
      if (i > 1 && j > 1 && folded(a[i - 1]) == folded(b[j - 2]) &&
          folded(a[i - 2]) == folded(b[j - 1])) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// A third of the name's letters may be wrong, at least two.
size_t mostEdits(std::string_view name) {
  // A name of 5 letters allows 2 edits, one of 12 allows 4.
  return std::max<size_t>(2, name.size() / 3);
}

}  // namespace

std::string didYouMean(std::string_view name, const std::vector<std::string>& candidates) {
  std::vector<std::pair<size_t, std::string>> near;
  for (const std::string& c : candidates) {
    const size_t edits = distance(name, c);
    // An exact match is no suggestion, but a name that differs only in letter case has 0 edits and
    // is kept.
    if (edits <= mostEdits(name) && c != name) near.emplace_back(edits, c);
  }
  if (near.empty()) return "";
  // Sorts by edits, then by name. Equal names have equal edits and so end up side by side, which
  // unique needs to drop repeats.
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
  std::vector<std::string> shown;
  for (size_t i = 0; i < near.size() && i < kMostSuggested; ++i) {
    shown.push_back(fmt::format("\"{}\"", near[i].second));
  }
  return fmt::format(" (did you mean {}?)", fmt::join(shown, " or "));
}

std::string unknownScene(const engine::SceneManager& scenes, std::string_view name) {
  std::vector<std::string> known;
  for (const auto& entry : scenes.buildList()) known.push_back(entry.name);
  for (const auto& [alias, target] : scenes.aliases()) known.push_back(alias);
  return fmt::format("no scene named \"{}\" in build {}{}", name, scenes.buildName(),
                     didYouMean(name, known));
}

}  // namespace mechshift
