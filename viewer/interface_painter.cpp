/*
 * Turns the laid-out widgets into one flat list of floats, twelve to a quad, and draws them all
 * with a single instanced call. The constructor uploads the font atlas and sets up the vertex
 * array; paint() then empties the list, lets each widget append its quads and hands the result to
 * flush(). Panels, bars, buttons and text all end in quad(), so the order of those calls is the
 * order on screen, later quads blending over earlier ones. Construction, painting and destruction
 * all need the GL context current.
 */
#include "viewer/interface_painter.h"

#include <algorithm>

namespace viewer {

namespace {

constexpr int kQuadFloats = 12;  // a quad's corners, its texture's and its colour
// Plain quads sample this single point, the centre of the atlas's first texel, so that texel must
// hold full coverage for them to show at their own colour.
constexpr glm::vec2 kSolid{0.5f / FontAtlas::kSize, 0.5f / FontAtlas::kSize};
constexpr glm::vec4 kButton{0.13f, 0.36f, 0.78f, 0.92f};
constexpr glm::vec4 kButtonTop{0.3f, 0.56f, 0.95f, 0.92f};
constexpr glm::vec4 kDisabled{0.36f, 0.37f, 0.4f, 0.6f};
constexpr glm::vec4 kEdge{0.03f, 0.06f, 0.14f, 0.9f};
constexpr glm::vec4 kPanel{0.06f, 0.09f, 0.17f, 0.78f};
constexpr glm::vec4 kTrack{0.0f, 0.0f, 0.0f, 0.5f};
constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 kSliderFill{0.98f, 0.76f, 0.2f, 1.0f};

// One instance a quad, its four corners a strip.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 corners;
layout(location = 1) in vec4 uvs;
layout(location = 2) in vec4 colour;
uniform vec2 window;
out vec2 texel;
out vec4 tint;
void main() {
  vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  vec2 position = mix(corners.xy, corners.zw, corner);
  texel = mix(uvs.xy, uvs.zw, corner);
  tint = colour;
  gl_Position = vec4(position / window * vec2(2.0, -2.0) + vec2(-1.0, 1.0), 0.0, 1.0);
}
)";

// The atlas's red channel scales only the alpha, so one shader serves both glyph edges and plain
// quads.
const char* kFragmentShader = R"(#version 330 core
in vec2 texel;
in vec4 tint;
uniform sampler2D atlas;
out vec4 pixel;
void main() { pixel = vec4(tint.rgb, tint.w * texture(atlas, texel).r); }
)";

// Only alpha is scaled, because flush() blends with colours that are not premultiplied.
glm::vec4 faded(glm::vec4 colour, float alpha) {
  return {colour.x, colour.y, colour.z, colour.w * alpha};
}

}  // namespace

InterfacePainter::InterfacePainter(const std::string& fontFile)
    : font_(fontFile), program_(kVertexShader, kFragmentShader) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The atlas has one byte a texel, so its rows are packed; the default alignment of 4 would
  // expect padding for some widths.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED,
               GL_UNSIGNED_BYTE, font_.pixels().data());
  // Only level 0 is uploaded, so the default minifying filter, which wants mipmaps, would leave
  // the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  vertexArray_.bind();
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
  const int stride = kQuadFloats * sizeof(float);
  // Locations 0 to 2 take four floats each, at byte offsets 0, 16 and 32 of a 48-byte quad, in the
  // order quad() writes them.
  for (GLuint attribute = 0; attribute < 3; ++attribute) {
    floatAttribute(attribute, 4, stride, attribute * 4 * sizeof(float), 1);
  }
  glBindVertexArray(0);
}

InterfacePainter::~InterfacePainter() {
  glDeleteTextures(1, &texture_);
}

void InterfacePainter::paint(const std::vector<DrawnWidget>& widgets, glm::vec2 window) {
  data_.clear();
  for (const DrawnWidget& w : widgets) widget(w);
  flush(window);
}

void InterfacePainter::widget(const DrawnWidget& w) {
  switch (w.kind) {
    case WidgetKind::Button:
      return button(w);
    case WidgetKind::Bar:
      return bar(w);
    case WidgetKind::Map:
      // A map gets only a 3-pixel frame just outside its rectangle. The top and bottom strips take
      // in the corners, so the sides stop short of them and no translucent corner is blended
      // twice.
      rect({w.rect.x - 3, w.rect.y - 3, w.rect.w + 6, 3}, faded(kEdge, w.alpha));
      rect({w.rect.x - 3, w.rect.y + w.rect.h, w.rect.w + 6, 3}, faded(kEdge, w.alpha));
      rect({w.rect.x - 3, w.rect.y, 3, w.rect.h}, faded(kEdge, w.alpha));
      rect({w.rect.x + w.rect.w, w.rect.y, 3, w.rect.h}, faded(kEdge, w.alpha));
      return;
    case WidgetKind::Label:
      return text(w.text, w.rect, w.textHeight, faded(w.colour, w.alpha));
    case WidgetKind::Panel:
      rect({w.rect.x - 2, w.rect.y - 2, w.rect.w + 4, w.rect.h + 4}, faded(kEdge, w.alpha * 0.6f));
      return rect(w.rect, faded(kPanel, w.alpha));
  }
}

void InterfacePainter::button(const DrawnWidget& w) {
  const Rect& r = w.rect;
  rect({r.x - 2, r.y - 2, r.w + 4, r.h + 4}, faded(kEdge, w.alpha));
  if (w.interactable) {
    rect(r, faded(kButton, w.alpha));
    // The lighter strip is blended over the upper 45% of the face already drawn.
    rect({r.x, r.y, r.w, r.h * 0.45f}, faded(kButtonTop, w.alpha));
  } else {
    rect(r, faded(kDisabled, w.alpha));
  }
  // The label's own colour multiplies this, so a white label on a disabled button comes out grey
  // 0.75 with alpha 0.8.
  const glm::vec4 caption = w.interactable ? glm::vec4(1) : glm::vec4(0.75f, 0.75f, 0.75f, 0.8f);
  text(w.text, r, w.textHeight, faded(caption * w.colour, w.alpha));
}

void InterfacePainter::bar(const DrawnWidget& w) {
  const Rect& r = w.rect;
  rect(r, faded(kTrack, w.alpha));
  // Exact white is DrawnWidget's default, so it counts as no colour chosen and takes the slider's.
  const glm::vec4 fill = w.colour == glm::vec4(1) ? kSliderFill : w.colour;
  // Thin bars get a smaller margin so that the fill keeps at least half the height: a bar 4 high
  // has an inset of 1 and a fill 2 high.
  const float inset = std::min(2.0f, r.h / 4);
  rect({r.x + inset, r.y + inset, std::max(0.0f, (r.w - 2 * inset) * w.fill), r.h - 2 * inset},
       faded(fill, w.alpha));
}

void InterfacePainter::rect(const Rect& r, glm::vec4 colour) {
  quad({r.x, r.y}, {r.x + r.w, r.y + r.h}, kSolid, kSolid, colour);
}

void InterfacePainter::text(std::string_view text, const Rect& r, float height, glm::vec4 colour) {
  std::vector<std::string_view> lines;
  // Splits at each newline; empty text still gives one empty line, so the division of the height
  // below has a line to place.
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  float widest = 0;
  for (std::string_view l : lines) widest = std::max(widest, font_.width(l, height));
  // One factor shrinks all the lines alike. With a widest line of 200 in a rectangle 100 wide, a
  // height of 20 becomes 20 * 94 / 200 = 9.4. Only the width is fitted, not the height.
  if (widest > r.w * 0.94f) height *= r.w * 0.94f / widest;
  const float lineHeight = height * 1.25f;
  // The centre of the first line. Two lines of height 20 in a rectangle 100 high at y 0 have a
  // line height of 25, so their centres fall at 37.5 and 62.5.
  float y = r.y + (r.h - lineHeight * static_cast<float>(lines.size())) / 2 + lineHeight / 2;
  for (std::string_view l : lines) {
    line(l, {r.x + r.w / 2, y}, height, colour);
    y += lineHeight;
  }
}

void InterfacePainter::line(std::string_view line, glm::vec2 centre, float height,
                            glm::vec4 colour) {
  const float scale = height / FontAtlas::kBakedHeight;
  // The left end of the baseline; as y grows downwards, adding 0.36 of the height puts it below
  // the line's centre.
  const glm::vec2 origin{centre.x - font_.width(line, height) / 2, centre.y + height * 0.36f};
  const glm::vec4 shadow = faded(kShadow, colour.w);
  // The whole shadow goes first, so no glyph's shadow falls on its neighbour.
  for (const auto& [offset, tint] : {std::pair{glm::vec2(2, 2), shadow}, {glm::vec2(0), colour}}) {
    float x = 0;
    for (char c : line) {
      // glyph() moves x along in baked pixels, so scaling comes afterwards and x starts again at 0
      // for each pass.
      const stbtt_aligned_quad q = font_.glyph(c, x, 0);
      quad(origin + offset + glm::vec2(q.x0, q.y0) * scale,
           origin + offset + glm::vec2(q.x1, q.y1) * scale, {q.s0, q.t0}, {q.s1, q.t1}, tint);
    }
  }
}

void InterfacePainter::quad(glm::vec2 a, glm::vec2 b, glm::vec2 uvA, glm::vec2 uvB,
                            glm::vec4 colour) {
  // This order must match the attributes set in the constructor, and the count must match
  // kQuadFloats.
  data_.insert(data_.end(), {a.x, a.y, b.x, b.y, uvA.x, uvA.y, uvB.x, uvB.y, colour.x, colour.y,
                             colour.z, colour.w});
}

void InterfacePainter::flush(glm::vec2 window) {
  if (data_.empty()) return;
  program_.use();
  glUniform2f(program_.uniform("window"), window.x, window.y);
  glUniform1i(program_.uniform("atlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Without a depth test the order of the quads decides what is on top. The test stays off and
  // blending on after this returns, so later drawing that needs otherwise must set its own state.
  glDisable(GL_DEPTH_TEST);
  vertexArray_.bind();
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), data_.data(),
               GL_STREAM_DRAW);
  // Four strip corners for each instance; 36 floats make 3 quads.
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(data_.size() / kQuadFloats));
  glBindVertexArray(0);
}

}  // namespace viewer
