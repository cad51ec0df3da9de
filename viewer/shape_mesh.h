#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/visual.h"

namespace viewer {

// A shape of unit extent (-0.5..0.5 on each axis; a plane lies flat at y 0), which a
// visual's size then stretches: positions and normals, three floats each, interleaved.
// Each triangle winds clockwise seen from outside (x right, y up, z towards the eye).
struct ShapeMesh {
  std::vector<float> vertices;
  std::vector<uint32_t> indices;
};

// Round shapes come in two resolutions; boxes and planes are the same in both.
enum class Detail { Fine, Coarse };

[[nodiscard]] ShapeMesh shapeMesh(engine::Shape shape, Detail detail = Detail::Fine);

}  // namespace viewer
