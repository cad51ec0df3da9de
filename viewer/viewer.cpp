/*
 * Joins the window, the painters, the input and the sound into one frame. draw rebuilds layout_
 * first, then paints the world, the maps and the interface over one another; the next takeEvents
 * matches input against that same layout. drawn_ ties draw to present, so a frame is swapped in
 * once.
 */
#include "viewer/viewer.h"

#include <epoxy/gl.h>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "viewer/interface_painter.h"
#include "viewer/sound_output.h"
#include "viewer/world_painter.h"

namespace viewer {

namespace {

constexpr glm::vec3 kSky{0.58f, 0.74f, 0.92f};
constexpr glm::vec3 kMapGround{0.1f, 0.16f, 0.12f};

}  // namespace

// window_ is declared before the painters, so its GL context exists when they are built and
// outlives them.
Viewer::Viewer(const ViewerOptions& options)
    : window_(options.window),
      world_(std::make_unique<WorldPainter>()),
      interface_(std::make_unique<InterfacePainter>(options.fontFile)) {
  if (options.sound) sound_ = std::make_unique<SoundOutput>(options.contentDir);
}

// Defined here because the unique_ptr members need the complete painter and sound types to delete
// them.
Viewer::~Viewer() = default;

bool Viewer::takeEvents(engine::World& world, bool playerInput) {
  const glm::vec2 windowSize = size();
  bool open = true;
  // A quit event doesn't end the loop: the rest of the queue is still drained and handled.
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_CONTROLLERDEVICEADDED) window_.openController(event.cdevice.which);
    if (event.type == SDL_WINDOWEVENT && sound_) {
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) sound_->setPaused(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) sound_->setPaused(false);
    }
    if (playerInput) input_.handle(event, world, layout_, windowSize);
  }
  if (playerInput) input_.applyAxes(world);
  return open;
}

void Viewer::draw(engine::World& world) {
  const glm::ivec2 window = size();
  const double now =
      static_cast<double>(SDL_GetPerformanceCounter() - started_) / SDL_GetPerformanceFrequency();
  layOutInterface(world, window, layout_);
  glViewport(0, 0, window.x, window.y);
  glClearColor(kSky.x, kSky.y, kSky.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  world_->gather(world, now);
  // A window of no height gets an aspect of 1 instead of a division by zero.
  world_->draw(cameraView(world, window.y > 0 ? float(window.x) / float(window.y) : 1.0f),
               static_cast<float>(window.y));
  drawMaps(world, window);
  interface_->paint(layout_, window);
  // Hands the commands to GL without waiting for them, so the caller can step the world meanwhile.
  glFlush();
  drawn_ = true;
  if (sound_) sound_->hear(world);
}

void Viewer::present() {
  if (!drawn_) return;
  window_.present();
  drawn_ = false;
}

void Viewer::drawMaps(engine::World& world, glm::ivec2 window) {
  const engine::Camera* camera = activeCamera(world);
  const glm::vec3 centre = camera ? camera->sceneObject().position() : glm::vec3(0);
  for (const DrawnWidget& w : layout_) {
    if (w.kind != WidgetKind::Map) continue;
    // GL counts rows from the bottom.
    const GLint x = static_cast<GLint>(w.rect.x);
    // With a window 720 high, a map at y = 10 and 200 high starts at GL row 510.
    const GLint y = static_cast<GLint>(static_cast<float>(window.y) - w.rect.y - w.rect.h);
    const auto width = static_cast<GLsizei>(w.rect.w), height = static_cast<GLsizei>(w.rect.h);
    glViewport(x, y, width, height);
    glScissor(x, y, width, height);
    // glClear ignores the viewport; without the scissor each map would wipe the whole frame.
    glEnable(GL_SCISSOR_TEST);
    glClearColor(kMapGround.x, kMapGround.y, kMapGround.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Draws the instances gathered for the main view again, centred under the camera at height
    // zero.
    world_->draw(mapView({centre.x, 0.0f, centre.z}, w.mapSpan), w.rect.h);
    glDisable(GL_SCISSOR_TEST);
  }
  // The interface is painted next and needs the full window back.
  glViewport(0, 0, window.x, window.y);
}

}  // namespace viewer
