/*
 * Prepares strings for the interface by two separate routes: shownText() copies a label while
 * skipping whatever tagLength() recognises as a tag, and captionOf() turns an object's name into
 * capital words.
 */
#include "viewer/rich_text.h"

#include <cctype>

namespace viewer {

namespace {

bool isLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The length of a style tag starting at text[at] ("<b>", "</color>", "<size=40>"), or 0.
size_t tagLength(std::string_view text, size_t at) {
  size_t i = at + 1;
  if (i < text.size() && text[i] == '/') ++i;
  const size_t nameStart = i;
  while (i < text.size() && isLetter(text[i])) ++i;
  // A bracket with no letters after it is plain text, so "a < b" stays whole.
  if (i == nameStart) return 0;
  // The value also ends at '<', so an unclosed tag does not swallow the next one.
  if (i < text.size() && text[i] == '=') {
    while (i < text.size() && text[i] != '>' && text[i] != '<') ++i;
  }
  return i < text.size() && text[i] == '>' ? i + 1 - at : 0;
}

// The name must be longer than the ending, so an object called just "Button" keeps its name.
std::string_view withoutEnding(std::string_view name) {
  for (std::string_view ending : {"Button", "Btn", "button", "btn"}) {
    if (name.size() > ending.size() && name.ends_with(ending)) {
      return name.substr(0, name.size() - ending.size());
    }
  }
  return name;
}

}  // namespace

std::string shownText(std::string_view text, bool richText) {
  if (!richText) return std::string(text);
  std::string shown;
  shown.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t tag = text[i] == '<' ? tagLength(text, i) : 0;
    if (tag > 0) {
      i += tag;
    } else {
      shown += text[i++];
    }
  }
  return shown;
}

std::string captionOf(std::string_view objectName) {
  const std::string_view name = withoutEnding(objectName);
  std::string caption;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // Looks at the original name, not the capitals already written. Only lower case followed by
    // upper starts a word, so "HUDPanel" stays one word.
    const bool wordStarts = i > 0 && std::isupper(static_cast<unsigned char>(c)) &&
                            std::islower(static_cast<unsigned char>(name[i - 1]));
    if (c == '_' || c == '-') {
      caption += ' ';
      continue;
    }
    if (wordStarts) caption += ' ';
    caption += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return caption;
}

}  // namespace viewer
