/*
 * Bakes a font once into a glyph picture, then measures text and yields textured quads from the
 * baked metrics.
 */
#include "viewer/font_atlas.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace viewer {

namespace {

constexpr int kFirst = 32;

int indexOf(char c) {
  const int code = static_cast<unsigned char>(c);
  // 'A' (65) gives glyph 33; anything outside 32..126, such as a byte of a UTF-8 sequence, gives
  // 31, the '?'.
  return code >= kFirst && code < kFirst + 95 ? code - kFirst : '?' - kFirst;
}

}  // namespace

FontAtlas::FontAtlas(const std::string& file) : pixels_(kSize * kSize) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> font{std::istreambuf_iterator<char>(in), {}};
  if (!in && !in.eof()) throw std::runtime_error(file + ": the font cannot be read");
  // The result is positive only when all 95 glyphs fit the picture; a negative one means that some
  // were left out.
  if (font.empty() || stbtt_BakeFontBitmap(font.data(), 0, kBakedHeight, pixels_.data(), kSize,
                                           kSize, kFirst, 95, glyphs_.data()) <= 0) {
    throw std::runtime_error(file + ": not a font that can be baked");
  }
  // Baking starts a texel in from the corner, which is left free for plain quads.
  pixels_[0] = 255;
}

float FontAtlas::width(std::string_view text, float height) const {
  float w = 0;
  for (char c : text) w += glyphs_[indexOf(c)].xadvance;
  return w * height / kBakedHeight;
}

stbtt_aligned_quad FontAtlas::glyph(char c, float& x, float baseline) const {
  stbtt_aligned_quad quad;
  float y = baseline;
  // Moves x on by the glyph's advance, so successive calls with the same x set a line of text.
  stbtt_GetBakedQuad(glyphs_.data(), kSize, kSize, indexOf(c), &x, &y, &quad, 1);
  return quad;
}

}  // namespace viewer
