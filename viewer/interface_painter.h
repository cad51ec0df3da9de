#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "viewer/font_atlas.h"
#include "viewer/gl_program.h"
#include "viewer/interface_layout.h"

namespace viewer {

// Draws the laid-out interface in one instanced draw of textured quads: plain ones for panels, bars
// and buttons, glyphs of the font atlas for text.
class InterfacePainter {
 public:
  explicit InterfacePainter(const std::string& fontFile);
  ~InterfacePainter();
  InterfacePainter(const InterfacePainter&) = delete;
  InterfacePainter& operator=(const InterfacePainter&) = delete;

  void paint(const std::vector<DrawnWidget>& widgets, glm::vec2 window);

 private:
  void widget(const DrawnWidget& w);
  void button(const DrawnWidget& w);
  void bar(const DrawnWidget& w);
  void rect(const Rect& r, glm::vec4 colour);
  // Lines centred in the rectangle, shrunk to fit its width.
  void text(std::string_view text, const Rect& r, float height, glm::vec4 colour);
  void line(std::string_view line, glm::vec2 centre, float height, glm::vec4 colour);
  void quad(glm::vec2 a, glm::vec2 b, glm::vec2 uvA, glm::vec2 uvB, glm::vec4 colour);
  void flush(glm::vec2 window);

  FontAtlas font_;
  GlProgram program_;
  GlVertexArray vertexArray_;
  GlBuffer vertices_;
  GLuint texture_ = 0;
  std::vector<float> data_;
};

}  // namespace viewer
