#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <stb_truetype.h>

namespace viewer {

// The printable ASCII glyphs of one font baked into a single-channel picture at one size;
// text at other heights scales them. The picture's top-left texel is solid, for plain quads.
class FontAtlas {
 public:
  static constexpr int kSize = 512;
  static constexpr float kBakedHeight = 48.0f;

  // Reads the TrueType file; throws naming it when it cannot be read or baked.
  explicit FontAtlas(const std::string& file);

  [[nodiscard]] const std::vector<unsigned char>& pixels() const { return pixels_; }
  // The width of the text at that height in pixels.
  [[nodiscard]] float width(std::string_view text, float height) const;
  // The glyph of a character (others show as '?'), at x along a baseline.
  [[nodiscard]] stbtt_aligned_quad glyph(char c, float& x, float baseline) const;

 private:
  std::vector<unsigned char> pixels_;
  std::array<stbtt_bakedchar, 96> glyphs_{};
};

}  // namespace viewer
