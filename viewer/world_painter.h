#pragma once

#include <array>
#include <vector>

#include "viewer/burst_tracker.h"
#include "viewer/gl_program.h"
#include "viewer/view_point.h"

namespace engine {
class World;
}

namespace viewer {

// One visual as drawn: what the shader reads of it (the model matrix, the colour, the
// normals' matrix), and a sphere round it for what a view can see.
struct ShapeInstance {
  static constexpr int kFloats = 29;
  std::array<float, kFloats> data;
  glm::vec3 centre;
  float radius;
  size_t shape;  // an engine::Shape, or past them a burst
};

// Draws every visual of the active objects, lit, one instanced draw a shape, and the
// particle bursts over them. Each view draws only what it can see, and what is small in it
// with fewer triangles: a speck as a box.
class WorldPainter {
 public:
  WorldPainter();

  // Collects this frame's instances; drawn by every draw until the next gather.
  void gather(engine::World& world, double now);
  // viewHeight: the view's height in pixels, for how large things are in it.
  void draw(const ViewPoint& view, float viewHeight);

 private:
  struct ShapeBatch {
    GlVertexArray vertexArray;
    GlBuffer vertices;
    GlBuffer indices;
    GlBuffer instances;
    GLsizei indexCount = 0;
    std::vector<float> data;  // the instances this view draws
  };
  void gatherBursts(double now);
  void fillBatches(const ViewPoint& view, float viewHeight);
  void drawBatch(ShapeBatch& batch);

  GlProgram program_;
  // Each shape fine, then coarse; then the bursts (fine spheres).
  std::array<ShapeBatch, 11> batches_;
  std::vector<ShapeInstance> instances_;
  BurstTracker bursts_;
};

}  // namespace viewer
