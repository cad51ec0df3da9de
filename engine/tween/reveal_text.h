#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A text cut into the characters a reveal counts (UTF-8 code points). With rich text, each
// tag rides on the character after it, so a tag is never counted, split or shown alone.
class RevealText {
 public:
  RevealText(std::string_view text, bool richText);

  [[nodiscard]] size_t length() const { return glyphs_.size(); }
  // Each character with the tags before it.
  [[nodiscard]] const std::vector<std::string>& glyphs() const { return glyphs_; }
  // The first count characters; the whole text, closing tags included, when count reaches
  // the length.
  [[nodiscard]] std::string head(size_t count) const;
  // The characters from index on, then the tags after the last one.
  [[nodiscard]] std::string tail(size_t index) const;

 private:
  std::vector<std::string> glyphs_;
  std::string trailingTags_;
};

}  // namespace engine
