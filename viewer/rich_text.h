#pragma once

#include <string>
#include <string_view>

namespace viewer {

// The text a label shows: with rich text on, its style tags (<color=red>, </b>, <size=40>)
// are left out rather than shown raw.
[[nodiscard]] std::string shownText(std::string_view text, bool richText);

// A caption for a button that has no label of its own: its object's name in capital words,
// without the "Button" ending ("WatchVideoButton" reads "WATCH VIDEO").
[[nodiscard]] std::string captionOf(std::string_view objectName);

}  // namespace viewer
