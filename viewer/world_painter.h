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

// Draws every visual of the active objects, lit, one instanced draw a shape, and the
// particle bursts over them.
class WorldPainter {
 public:
  WorldPainter();

  // Collects this frame's instances; drawn by every draw until the next gather.
  void gather(engine::World& world, double now);
  void draw(const ViewPoint& view) const;

 private:
  struct ShapeBatch {
    GlVertexArray vertexArray;
    GlBuffer vertices;
    GlBuffer indices;
    GlBuffer instances;
    GLsizei indexCount = 0;
    std::vector<float> data;  // per instance: the model matrix, the colour, the normals' matrix
  };
  void drawBatch(const ShapeBatch& batch) const;
  void gatherBursts(double now);

  GlProgram program_;
  std::array<ShapeBatch, 6> batches_;  // one a shape, then the bursts (spheres)
  BurstTracker bursts_;
};

}  // namespace viewer
