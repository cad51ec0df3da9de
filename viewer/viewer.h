#pragma once

#include <memory>
#include <string>
#include <vector>

#include "viewer/input_router.h"
#include "viewer/interface_layout.h"
#include "viewer/window.h"

namespace engine {
class World;
}

namespace viewer {

class WorldPainter;
class InterfacePainter;
class SoundOutput;

struct ViewerOptions {
  WindowOptions window;
  std::string fontFile = MECHSHIFT_FONT_FILE;
  std::string contentDir;  // where sound files are looked for
  bool sound = true;
};

// The game in a window: the world through its active camera, the minimap, the interface
// over it, its sound, and the player's input handed to it. One frame: takeEvents, then the
// world's step, then draw, optionally pixels, then present. A drawn frame is rasterised
// while the caller goes on, so a caller that presents it only after the next step (step,
// present, draw) has the two overlap.
class Viewer {
 public:
  explicit Viewer(const ViewerOptions& options);
  ~Viewer();
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  // Hands the window's events to the world (taps on the interface as last drawn, keys, the
  // stick) when playerInput; false once the window was closed.
  bool takeEvents(engine::World& world, bool playerInput);
  // Whether the player has pressed or moved anything since the window opened.
  [[nodiscard]] bool playerTouched() const { return input_.touched(); }
  // Draws the frame and starts its rasterising without waiting for it.
  void draw(engine::World& world);
  [[nodiscard]] std::vector<uint8_t> pixels() const { return window_.readPixels(); }
  // Shows the frame drawn last, once; nothing when none was drawn since.
  void present();

  [[nodiscard]] glm::ivec2 size() const { return window_.size(); }
  [[nodiscard]] bool hasVsync() const { return window_.hasVsync(); }
  // The interface as last drawn.
  [[nodiscard]] const std::vector<DrawnWidget>& layout() const { return layout_; }

 private:
  void drawMaps(engine::World& world, glm::ivec2 window);

  Window window_;
  std::unique_ptr<WorldPainter> world_;
  std::unique_ptr<InterfacePainter> interface_;
  std::unique_ptr<SoundOutput> sound_;
  InputRouter input_;
  std::vector<DrawnWidget> layout_;
  bool drawn_ = false;  // a frame drawn and not shown yet
  Uint64 started_ = SDL_GetPerformanceCounter();
};

}  // namespace viewer
