#include "engine/tween/reveal_text.h"

namespace engine {

namespace {

// The length of the tag starting at pos, or 0 when the '<' there opens no tag.
size_t tagLength(std::string_view text, size_t pos) {
  if (text[pos] != '<') return 0;
  const size_t end = text.find_first_of("<>", pos + 1);
  return end != std::string_view::npos && text[end] == '>' ? end - pos + 1 : 0;
}

// A code point: its lead byte and the continuation bytes after it.
size_t characterLength(std::string_view text, size_t pos) {
  size_t end = pos + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end - pos;
}

}  // namespace

RevealText::RevealText(std::string_view text, bool richText) {
  std::string pending;  // tags waiting for their character
  for (size_t pos = 0; pos < text.size();) {
    const size_t tag = richText ? tagLength(text, pos) : 0;
    if (tag > 0) {
      pending += text.substr(pos, tag);
      pos += tag;
      continue;
    }
    const size_t n = characterLength(text, pos);
    glyphs_.push_back(pending + std::string(text.substr(pos, n)));
    pending.clear();
    pos += n;
  }
  trailingTags_ = std::move(pending);
}

std::string RevealText::head(size_t count) const {
  std::string out;
  for (size_t i = 0; i < count && i < glyphs_.size(); ++i) out += glyphs_[i];
  if (count >= glyphs_.size()) out += trailingTags_;
  return out;
}

std::string RevealText::tail(size_t index) const {
  std::string out;
  for (size_t i = index; i < glyphs_.size(); ++i) out += glyphs_[i];
  return out + trailingTags_;
}

}  // namespace engine
