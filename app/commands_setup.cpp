// World set-up: build, seed, clock, frame, store, and the simulated services.
#include <filesystem>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "app/commands.h"
#include "app/runner.h"
#include "app/script_args.h"
#include "app/script_error.h"
#include "app/simulated_services.h"
#include "engine/scene/content_error.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "engine/text/format.h"
#include "engine/time/clock.h"

namespace mechshift {

namespace fs = std::filesystem;

namespace {

// Refuses a value that is no integer or lies outside int, because storeCommand narrows it with a
// static_cast later. With a 32-bit int, 2147483647 passes and 2147483648 is refused here instead
// of wrapping.
void storeInt(const Args& args, const engine::Value& v) {
  if (v.type != engine::Value::Type::Int || v.integer < std::numeric_limits<int>::min() ||
      v.integer > std::numeric_limits<int>::max()) {
    args.fail("expects a whole number that fits the store, got " + v.describe());
  }
}

void storeText(const Args& args, const engine::Value& v) {
  if (v.type != engine::Value::Type::String)
    args.fail("expects a quoted text, got " + v.describe());
}

}  // namespace

std::string buildArgs(Args& args) {
  std::string build = args.word("a build name such as main");
  args.end();
  return build;
}

std::string contentArgs(Args& args) {
  std::string name = args.word("a content folder");
  args.end();
  return name;
}

uint64_t seedArgs(Args& args) {
  const int64_t seed = args.integer("a seed");
  args.end();
  // The sign must be checked before the cast below: -1 would otherwise turn into
  // 18446744073709551615, a valid but unrelated seed.
  if (seed < 0) args.fail("a seed cannot be negative");
  return static_cast<uint64_t>(seed);
}

engine::UnixSeconds clockArgs(Args& args) {
  const std::string text = args.word("a time such as 2026-03-01T12:00:00Z");
  args.end();
  const auto time = engine::parseDateTime(text);
  // fail must not return here: the next line dereferences the optional, which is empty when the
  // text did not parse.
  if (!time) args.fail(fmt::format("\"{}\" is no time such as 2026-03-01T12:00:00Z", text));
  return *time;
}

double frameArgs(Args& args) {
  const double seconds = args.number("the seconds of one frame");
  args.end();
  // Written as a negated comparison so that NaN is refused too: NaN > 0 is false, but so is NaN <=
  // 0, which would let it through.
  if (!(seconds > 0)) args.fail("a frame must last longer than 0 seconds");
  if (seconds > engine::kLongestFrame) {
    args.fail(fmt::format("a frame may last {:g} seconds at most", engine::kLongestFrame));
  }
  return seconds;
}

double loadArgs(Args& args) {
  args.choice({"speed"});
  const double perFrame = args.number("the progress an asynchronous load makes a frame");
  args.end();
  // The negated form again catches NaN. 0.25 and 1 pass; 0 would leave a load without progress and
  // is refused, as is 1.5.
  if (!(perFrame > 0) || perFrame > 1) args.fail("a load speed is above 0 and at most 1");
  return perFrame;
}

void buildCommand(Script& script, Args& args) {
  const std::string build = buildArgs(args);
  try {
    script.world().scenes().useBuild(build);
  } catch (const engine::ContentError& e) {
    args.fail(e.what());
  }
}

// Relative to the script's folder; only before anything was read from the content.
void contentCommand(Script& script, Args& args) {
  const std::string name = contentArgs(args);
  // Joining with / keeps an absolute name as it is and puts a relative one under the script's
  // folder; normalising is textual, so /a/b with ../c gives /a/c without looking at links on disk.
  const fs::path dir = fs::absolute(script.folder() / name).lexically_normal();
  if (!fs::is_directory(dir)) args.fail(fmt::format("no folder \"{}\" beside the script", name));
  try {
    script.world().useContent(dir.string());
  } catch (const std::logic_error&) {
    args.fail("comes before the first start (the world has read its content already)");
  } catch (const engine::ContentError& e) {
    args.fail(e.what());
  }
}

void seedCommand(Script& script, Args& args) {
  script.seed(seedArgs(args));
}

void clockCommand(Script& script, Args& args) {
  script.world().clock().setUniversalTime(clockArgs(args));
}

void frameCommand(Script& script, Args& args) {
  script.world().clock().setFrameSeconds(frameArgs(args));
}

// The words are read in a fixed order: action, then key, then value. The reader may return no
// value, in which case the type check is skipped and write.value stays empty; storeCommand
// dereferences it unchecked, so its reader has to give one.
StoreWrite storeArgs(Args& args, const StoreValueReader& value) {
  StoreWrite write{args.choice({"int", "str", "delete", "clear"}), {}, {}};
  // clear acts on the whole store and so takes no key; the other three actions need one.
  if (write.what != "clear") write.key = args.key("a key");
  if (write.what == "int" || write.what == "str") {
    const bool whole = write.what == "int";
    write.value = value(args.next(whole ? "a whole number" : "a quoted text"));
    if (write.value && whole) storeInt(args, *write.value);
    if (write.value && !whole) storeText(args, *write.value);
  }
  args.end();
  return write;
}

void storeCommand(Script& script, Args& args) {
  engine::PersistentStore& store = script.world().store();
  const StoreWrite write = storeArgs(args, [&](const Token& t) { return script.value(t); });
  if (write.what == "int") {
    // storeArgs has already held the number to int's range, so the cast loses nothing.
    store.setInt(write.key, static_cast<int>(write.value->integer));
  } else if (write.what == "str") {
    store.setString(write.key, write.value->text);
  } else if (write.what == "delete") {
    store.deleteKey(write.key);
  } else {
    // Reached for clear, the one action of storeArgs's four not tested above.
    store.clear();
  }
}

void networkCommand(Script& script, Args& args) {
  setUpNetwork(setUpsOf(script.world()), args);
}

void remoteCommand(Script& script, Args& args) {
  setUpRemote(setUpsOf(script.world()), args);
}

void adsCommand(Script& script, Args& args) {
  setUpAds(setUpsOf(script.world()), args);
}

void loadCommand(Script& script, Args& args) {
  script.world().scenes().setLoadSpeed(loadArgs(args));
}

}  // namespace mechshift
