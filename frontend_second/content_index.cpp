/*
 * Checks list indexes that come from scene data and logs the bad ones.
 */
#include "frontend_second/content_index.h"

#include <fmt/format.h>

namespace frontend_second {

bool indexInScene(engine::Component& component, std::string_view operation, int index, size_t count,
                  std::string_view list) {
  // The sign is tested before the cast, since -1 as size_t would be huge. An empty list accepts no
  // index.
  if (index >= 0 && static_cast<size_t>(index) < count) return true;
  component.world().log().error(fmt::format("{}: {}: {} holds no entry {} (it has {})",
                                            component.sceneObject().path(), operation, list, index,
                                            count));
  return false;
}

}  // namespace frontend_second
