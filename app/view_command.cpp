/*
 * Opens one window session from the command's choices, then either plays the game in it or shows a
 * script's world frame by frame. play() builds its own save and world and hands the world to the
 * session. watchScript() works the other way round: runScripts supplies the world and calls back
 * for each frame to be shown. Both return the exit status.
 */
#include "app/view_command.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>

#include <fmt/format.h>

#include "app/pilot_profile.h"
#include "app/play_command.h"
#include "app/play_save.h"
#include "app/runner.h"
#include "autopilot/autopilot.h"
#include "engine/core/modules.h"
#include "engine/scene/content_error.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "viewer/view_session.h"

namespace mechshift {

namespace {

int dimension(std::string_view text, const std::string& whole) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first character that is not a digit, so the end test turns away "720p".
  // Both limits are themselves allowed. The message quotes the whole size, not just this half.
  if (error != std::errc() || end != text.data() + text.size() || value < 64 || value > 16384) {
    throw std::runtime_error(fmt::format(
        "--size: expected WxH from 64x64 to 16384x16384, such as 1280x720, got {}", whole));
  }
  return value;
}

glm::ivec2 windowSize(const std::string& size) {
  const size_t x = size.find('x');
  // Empty text cannot parse, so this call always throws, with the same message as any other bad
  // size. "1280x720" splits at index 4 into 1280 and 720; in "100x200x300" the second half,
  // "200x300", is refused.
  if (x == std::string::npos) dimension("", size);
  return {dimension(std::string_view(size).substr(0, x), size),
          dimension(std::string_view(size).substr(x + 1), size)};
}

viewer::SessionOptions sessionOptions(const ViewChoices& c) {
  viewer::SessionOptions options;
  options.viewer.window.size = windowSize(c.size);
  options.viewer.window.fullscreen = c.fullscreen;
  options.viewer.contentDir = c.contentDir;
  options.screenshot = c.screenshot;
  options.at = c.at;
  options.quitAfter = c.quit;
  options.dumpLayout = c.dumpLayout;
  options.speed = c.speed;
  return options;
}

// The frame callback returns nothing, so a closed window leaves the script by this exception.
struct WindowClosed : std::runtime_error {
  WindowClosed() : std::runtime_error("the window was closed") {}
};

int watchScript(const ViewChoices& c, viewer::ViewSession& session, std::ostream& out) {
  RunOptions options;
  options.contentDir = std::filesystem::absolute(c.contentDir).lexically_normal();
  options.build = c.build;
  const int status = runScripts({c.script}, out, options, [&session](engine::World& world) {
    if (!session.showFrame(world)) throw WindowClosed();
  });
  // A capture that never came due turns even a passing script into status 1.
  if (!session.capturePending()) return status;
  out << fmt::format("mechshift view: the script ended before --at {}: nothing was captured\n",
                     c.at);
  return 1;
}

// The autopilot at the controls until the person takes over.
class AutopilotStandIn : public viewer::StandIn {
 public:
  AutopilotStandIn(engine::World& world, const autopilot::Profile& profile)
      : pilot_(world, profile, kPilotSeed) {}
  void act() override { pilot_.tick(); }
  // Lifts whatever control is held, so the person does not begin with the fire button down.
  void handOver() override { pilot_.act({autopilot::Action::release()}); }

 private:
  // Fixed, so that a profile draws the same sequence of chances on each run.
  static constexpr uint64_t kPilotSeed = 0;
  autopilot::Autopilot pilot_;
};

// profile: the autopilot's, when it plays.
int play(const ViewChoices& c, const std::optional<autopilot::Profile>& profile,
         viewer::ViewSession& session, std::ostream& out) {
  PlayOptions saveChoice;  // the same saves as `play`
  saveChoice.build = c.build;
  saveChoice.store = c.store;
  saveChoice.fresh = c.fresh;
  const PlaySave save(saveChoice);
  out << save.description() << std::endl;
  engine::WorldConfig config;
  config.modules = engine::linkedModules();
  config.build = c.build;
  config.contentDir = c.contentDir;
  config.storePath = save.path();
  engine::World world(std::move(config));
  std::optional<AutopilotStandIn> bot;
  // The bot keeps a reference to world and is declared after it, so it is destroyed first.
  if (profile) bot.emplace(world, *profile);
  world.scenes().load(0);
  for (const std::string& error : world.log().takeEngineErrors()) out << error << '\n';
  session.play(world, bot ? &*bot : nullptr);
  world.store().waitUntilDurable();
  return 0;
}

}  // namespace

int runView(const ViewChoices& c, std::ostream& out) {
  std::optional<autopilot::Profile> profile;
  if (c.bot) profile = profileFor(c.profile);  // before the window opens
  viewer::ViewSession session(sessionOptions(c), out);
  return c.script.empty() ? play(c, profile, session, out) : watchScript(c, session, out);
}

}  // namespace mechshift
