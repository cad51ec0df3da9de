/*
 * Lists Visual's shape, size, offset and colour as fields found by name.
 */
#include "engine/render/visual.h"

namespace engine {

void Visual::reflect(Reflect<Visual>& r) {
  r.field("shape", &Visual::shape)
      .field("size", &Visual::size)
      .field("offset", &Visual::offset)
      .field("colour", &Visual::colour);
}

}  // namespace engine
