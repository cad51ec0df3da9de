#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/modules.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "viewer/viewer.h"

namespace viewer {

// A colour as the screenshot holds it, 0..1.
struct Pixel {
  float r, g, b;
};
using PixelTest = std::function<bool(Pixel)>;

// How many pixels of the rectangle of an RGBA picture (rows from the top) pass the test.
[[nodiscard]] int countPixels(const std::vector<uint8_t>& rgba, glm::ivec2 size, const Rect& area,
                              const PixelTest& test);

// The game's world shown in a real window (on the virtual display the test runs in), a
// frame of 1/60 s at a time.
class WindowTest : public ::testing::Test {
 public:
  static engine::WorldConfig config();
  static ViewerOptions options();
  // A player's click of the left mouse button there, or a key's press and release.
  static void click(glm::vec2 at);
  static void key(SDL_Keycode key);

 protected:
  void frames(int count);
  // The frame as it is drawn now.
  std::vector<uint8_t> screenshot();
  [[nodiscard]] const DrawnWidget& widget(const std::string& path) const;
  [[nodiscard]] int count(const std::vector<uint8_t>& rgba, const Rect& area,
                          const PixelTest& test) const {
    return countPixels(rgba, viewer.size(), area, test);
  }
  // Frames until the object by that name is active, at most the count; whether it was.
  bool framesUntilActive(const char* name, int most);

  engine::World world{config()};
  Viewer viewer{options()};
};

}  // namespace viewer
