/*
 * Runs a world and its viewer in step for window tests and reads back what was drawn, as widgets
 * or as pixels. Clicks and keys are only pushed onto SDL's event queue. A test must therefore run
 * at least one frame before it looks for their effect.
 */
#include "window_fixture.h"

namespace viewer {

engine::WorldConfig WindowTest::config() {
  engine::WorldConfig config;
  config.modules = engine::linkedModules();
  return config;
}

ViewerOptions WindowTest::options() {
  ViewerOptions options;
  options.sound = false;
  options.window.size = {1280, 720};
  return options;
}

void WindowTest::frames(int count) {
  for (int i = 0; i < count; ++i) {
    // Events go in before the step, so that input already counts in the same frame.
    viewer.takeEvents(world, true);
    world.step();
    viewer.draw(world);
    viewer.present();
  }
}

std::vector<uint8_t> WindowTest::screenshot() {
  // Draws without a step, so the world stands still; the pixels are read before present, as a swap
  // leaves the back buffer undefined.
  viewer.draw(world);
  std::vector<uint8_t> pixels = viewer.pixels();
  viewer.present();
  return pixels;
}

const DrawnWidget& WindowTest::widget(const std::string& path) const {
  for (const DrawnWidget& w : viewer.layout()) {
    if (w.path == path) return w;
  }
  throw std::runtime_error(path + " is not drawn");
}

int countPixels(const std::vector<uint8_t>& rgba, glm::ivec2 size, const Rect& area,
                const PixelTest& test) {
  int passing = 0;
  // Clipped to the picture: a rectangle wholly outside it leaves the loops empty and counts 0.
  const int x0 = std::max(0, static_cast<int>(area.x));
  const int y0 = std::max(0, static_cast<int>(area.y));
  const int x1 = std::min(size.x, static_cast<int>(area.x + area.w));
  const int y1 = std::min(size.y, static_cast<int>(area.y + area.h));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Four bytes a pixel: at a width of 1280, pixel (2, 1) starts at byte (1280 + 2) * 4 = 5128.
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * size.x + x) * 4];
      if (test({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f})) ++passing;
    }
  }
  return passing;
}

void WindowTest::click(glm::vec2 at) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
    SDL_PushEvent(&event);
  }
}

void WindowTest::key(SDL_Keycode key) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
  }
}

bool WindowTest::framesUntilActive(const char* name, int most) {
  for (int i = 0; i < most; ++i) {
    if (world.findActiveObject(name) != nullptr) return true;
    frames(1);
  }
  // Catches an object that became active in the very last frame.
  return world.findActiveObject(name) != nullptr;
}

}  // namespace viewer
