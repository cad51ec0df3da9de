#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace viewer {

struct WindowOptions {
  glm::ivec2 size{1280, 720};
  bool fullscreen = false;
  std::string title = "Mechshift";
};

// A resizable window with an OpenGL 3.3 core context, vsync where the display has it, and the
// game controllers plugged in. Throws with SDL's message when there is no display or no GL.
class Window {
 public:
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  [[nodiscard]] glm::ivec2 size() const;
  [[nodiscard]] bool hasVsync() const { return vsync_; }
  // The frame drawn so far, RGBA rows from the top.
  [[nodiscard]] std::vector<uint8_t> readPixels() const;
  void present();
  // Opens a controller plugged in while playing.
  void openController(int joystickIndex);

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::vector<SDL_GameController*> controllers_;
  bool vsync_ = false;
};

// Writes RGBA pixels, rows from the top, as a PNG; throws naming the file when it cannot.
void writePng(const std::string& file, const std::vector<uint8_t>& rgba, glm::ivec2 size);

}  // namespace viewer
