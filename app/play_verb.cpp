#include <memory>

#include <fmt/format.h>

#include "app/commands.h"
#include "app/runner.h"
#include "app/script_args.h"
#include "autopilot/autopilot.h"

namespace mechshift {

// The autopilot's hands on the script's world before every frame that step, advance and
// until run, seeded by the world's seed.
void autopilotCommand(Script& script, Args& args) {
  if (args.choice({"on", "off"}) == "off") {
    args.end();
    return script.beforeEachFrame(nullptr);
  }
  const std::string name = args.empty() ? "default" : args.word("a profile name");
  args.end();
  auto profile = autopilot::namedProfile(name);
  if (!profile) args.fail(fmt::format("no profile named {}: default, weak or strong", name));
  engine::World& world = script.world();
  auto pilot = std::make_shared<autopilot::Autopilot>(world, *profile, world.config().seed);
  script.beforeEachFrame([pilot] { pilot->tick(); });
}

}  // namespace mechshift
