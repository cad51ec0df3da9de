// Checking what the engine counts: objects, copies of templates, sounds played.
#include <algorithm>
#include <optional>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/checks.h"
#include "app/runner.h"
#include "app/script_args.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/object.h"
#include "engine/scene/scene_manager.h"

namespace mechshift {

namespace {

using Plays = std::vector<engine::AudioMixer::Play>;

// Counts the object itself and then everything below it, depth first. Only children are tested for
// being destroyed, so the caller must have tested the object it passes in. A destroyed child takes
// its whole subtree out of the count, live descendants included.
template <class Match>
size_t countBelow(const engine::SceneObject& object, const Match& match) {
  size_t n = match(object) ? 1 : 0;
  for (const engine::SceneObject* child : object.children()) {
    if (!child->isDestroyed()) n += countBelow(*child, match);
  }
  return n;
}

// Live objects of every loaded scene, inactive ones included, that match.
template <class Match>
size_t countObjects(engine::World& world, const Match& match) {
  size_t n = 0;
  for (engine::Scene* scene : world.scenes().loadedScenes()) {
    for (const engine::SceneObject* root : scene->roots()) {
      // This test covers the roots, which countBelow takes as live without looking.
      if (!root->isDestroyed()) n += countBelow(*root, match);
    }
  }
  return n;
}

const Plays& playsOf(Script& script) {
  return script.world().service<engine::AudioMixer>().plays();
}

// The clips in the order of their first plays since the mark, the named ones only.
std::vector<std::string> firstPlays(const Plays& plays, size_t from,
                                    const std::vector<std::string>& clips) {
  // Each clip enters once, at its first play at or after from. With clips {a, b} and plays x b a b
  // since the mark, the result is b a. When from is at or past the end of plays, the loop does not
  // run and the result is empty.
  std::vector<std::string> order;
  for (size_t i = from; i < plays.size(); ++i) {
    const std::string& clip = plays[i].clip;
    const bool named = std::find(clips.begin(), clips.end(), clip) != clips.end();
    if (named && std::find(order.begin(), order.end(), clip) == order.end()) order.push_back(clip);
  }
  return order;
}

// Takes the rest of the line as clip names, so nothing can follow them. The check holds only when
// every named clip has played since the mark and their first plays came in the written order;
// other clips in between do not matter. A clip written twice can never match, as firstPlays gives
// each one once.
Evaluation readPlayedOrderCheck(Args& args) {
  std::vector<std::string> clips;
  while (!args.empty()) clips.push_back(args.word("a clip name"));
  if (clips.size() < 2) args.fail("played order: expects two clips or more");
  return [clips = std::move(clips)](Script& script) -> CheckResult {
    // Only this form starts at the mark; the plain `played CLIP` below counts over the whole list
    // of plays.
    const std::vector<std::string> order = firstPlays(playsOf(script), script.markedPlays(), clips);
    const std::string got = order.empty() ? "none of them played since the mark"
                                          : fmt::format("{}", fmt::join(order, " "));
    return {order == clips, got};
  };
}

// Objects whose name, as match reads it, is the name read, counted and compared.
template <class NameOf>
Evaluation readNamedCount(Args& args, std::string name, NameOf nameOf) {
  // The caller has already taken the name, so the comparison is next in args. Comparison holds a
  // span and not the tokens themselves, so the tokens of the line must outlive the returned
  // evaluation.
  const Comparison compared = readComparison(args, false);
  return [name = std::move(name), nameOf, compared, args](Script& script) {
    // The objects are counted when the evaluation runs, not when the line is read, so each run
    // sees the world as it then is.
    const size_t n = countObjects(script.world(),
                                  [&](const engine::SceneObject& o) { return nameOf(o) == name; });
    return countCheck(script, n, compared, args);
  };
}

}  // namespace

Evaluation readObjectsCheck(Args& args) {
  std::string name = args.word("an object name");
  return readNamedCount(
      args, std::move(name),
      [](const engine::SceneObject& o) -> const std::string& { return o.name(); });
}

// A template is named as scene files name it, with or without its "@".
Evaluation readCopiesCheck(Args& args) {
  std::string name = args.word("a template name");
  if (name.starts_with('@')) name.erase(0, 1);
  return readNamedCount(
      args, std::move(name),
      [](const engine::SceneObject& o) -> const std::string& { return o.templateName(); });
}

// Reads `order CLIP CLIP...` or `CLIP [audible] [count OP N]`. The word order is tried first, so
// it is taken as the keyword and not as a clip.
Evaluation readPlayedCheck(Args& args) {
  if (args.takeIf("order")) return readPlayedOrderCheck(args);
  std::string clip = args.word("a clip name");
  const bool audibleOnly = args.takeIf("audible");
  std::optional<Comparison> compared;
  if (args.takeIf("count")) {
    compared = readComparison(args, false);
  } else {
    // Without `count` there is no comparison to read, so anything left on the line is refused
    // here.
    args.end();
  }
  return [clip = std::move(clip), audibleOnly, compared, args](Script& script) -> CheckResult {
    const Plays& plays = playsOf(script);
    const size_t n = static_cast<size_t>(std::count_if(plays.begin(), plays.end(), [&](auto& p) {
      // Without `audible` the second half is true for every play, so inaudible ones count too.
      return p.clip == clip && (p.audible || !audibleOnly);
    }));
    if (compared) return countCheck(script, n, *compared, args);
    // This form fails only when n is 0, so the text for the FAIL line can be fixed.
    return {n > 0, audibleOnly ? "0 audible plays" : "0 plays"};
  };
}

}  // namespace mechshift
