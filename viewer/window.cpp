/*
 * Owns SDL and the GL context for as long as the window lives. The constructor starts SDL, then
 * makes the window, the context and the controllers, each needing the one before; the destructor
 * undoes them in reverse. readPixels and writePng share one layout, tightly packed RGBA with the
 * top row first, so the result of one goes straight into the other.
 */
#include "viewer/window.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>

namespace viewer {

namespace {

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

Window::Window(const WindowOptions& options) {
  // Touches arrive as touches; the mouse events SDL would make of them would tap twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) fail("no window can be opened");
  // These have to be set before the window and context are created; later they would not affect
  // them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.size.x, options.size.y, flags);
  if (window_ == nullptr) {
    SDL_Quit();
    fail("no window can be opened");
  }
  context_ = SDL_GL_CreateContext(window_);
  // A constructor that throws gets no destructor call, so the window and SDL are shut down by
  // hand.
  if (context_ == nullptr) {
    SDL_DestroyWindow(window_);
    SDL_Quit();
    fail("no OpenGL 3.3 context");
  }
  // Needs the current context, which creating it has provided. Zero means the interval was
  // accepted; otherwise the caller has to pace its frames itself.
  vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
}

Window::~Window() {
  for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void Window::openController(int joystickIndex) {
  // Joysticks SDL has no controller mapping for are left out.
  if (!SDL_IsGameController(joystickIndex)) return;
  if (SDL_GameController* controller = SDL_GameControllerOpen(joystickIndex)) {
    controllers_.push_back(controller);
  }
}

glm::ivec2 Window::size() const {
  glm::ivec2 pixels;
  // Drawable pixels, not window units: on a high-DPI display the two differ, and the GL viewport
  // needs pixels.
  SDL_GL_GetDrawableSize(window_, &pixels.x, &pixels.y);
  return pixels;
}

std::vector<uint8_t> Window::readPixels() const {
  const glm::ivec2 s = size();
  const size_t row = static_cast<size_t>(s.x) * 4;
  std::vector<uint8_t> upward(row * static_cast<size_t>(s.y));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The back buffer holds the drawn frame only until present; after a swap its contents are
  // undefined.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, upward.data());
  std::vector<uint8_t> rows(upward.size());
  for (int y = 0; y < s.y; ++y) {
    // GL returns the bottom row first. Of 720 rows, output row 0 comes from row 719.
    std::copy_n(upward.begin() + static_cast<ptrdiff_t>(row * (s.y - 1 - y)), row,
                rows.begin() + static_cast<ptrdiff_t>(row * y));
  }
  for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;  // the window shows no alpha
  return rows;
}

void Window::present() {
  SDL_GL_SwapWindow(window_);
}

void writePng(const std::string& file, const std::vector<uint8_t>& rgba, glm::ivec2 size) {
  // The buffer must hold width * height * 4 bytes: 3,686,400 for 1280 by 720.
  if (stbi_write_png(file.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4) == 0) {
    throw std::runtime_error(file + ": the screenshot cannot be written");
  }
}

}  // namespace viewer
