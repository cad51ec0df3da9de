/*
 * Keeps the list of scenes a build offers and loads them by name, alias, index or file. Requests
 * are first resolved to a file; plain ones then run at once or wait for update(), while
 * asynchronous ones advance there frame by frame. All of them end in loadNow(), which builds the
 * new scene completely before it unloads anything, so a file with errors leaves the loaded scenes
 * alone. useBuild() has to come before loads by name or index, as it fills the list they search.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/scene/content_cache.h"
#include "engine/scene/content_document.h"
#include "engine/scene/content_error.h"
#include "engine/scene/content_file.h"
#include "engine/scene/object_builder.h"

namespace engine {

using nlohmann::json;

namespace {

// An asynchronous load waits at this progress until activation is allowed; it reaches 1 only after
// loadNow() has succeeded.
constexpr float kReady = 0.9f;

// Progress after that many frames: exactly 0.9 from the frame it gets there, so that a
// speed such as 0.225 takes its four frames whatever the rounding.
float progressAfter(int frames, double speed) {
  // At a speed of 0.25 the quotient is 3.6, so four frames are needed: the first three report
  // 0.25, 0.5 and 0.75, the fourth kReady itself. The small subtraction keeps a quotient a hair
  // above a whole number from costing another frame.
  const double framesToReady = std::ceil(kReady / speed - 1e-9);
  return frames >= framesToReady ? kReady : static_cast<float>(speed * frames);
}

}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {}
SceneManager::~SceneManager() = default;

void SceneManager::useBuild(std::string_view build) {
  const std::string file = world_.config().contentDir + "/builds.json";
  // Cleared before the file is looked at, so entries of two builds never mix.
  entries_.clear();
  aliases_.clear();
  build_ = std::string(build);
  if (!std::filesystem::exists(file)) return;  // content without builds: files only
  const json doc = readContentFile(file);
  const auto it = doc.find(build_);
  if (it == doc.end()) throw ContentError(file, "", "no build named \"" + build_ + "\"");
  const std::string place = "/" + build_;
  if (!it->is_object()) {
    throw ContentError(file, place, "expected {\"scenes\": [...], \"aliases\": {...}}");
  }
  // Read in place: a copy of a deeply nested value would recurse as deep.
  static const json kNoScenes = json::array(), kNoAliases = json::object();
  // Either key may be missing and then counts as empty.
  const auto foundScenes = it->find("scenes"), foundAliases = it->find("aliases");
  const json& scenes = foundScenes == it->end() ? kNoScenes : *foundScenes;
  const json& aliases = foundAliases == it->end() ? kNoAliases : *foundAliases;
  if (!scenes.is_array()) throw ContentError(file, place + "/scenes", "expected a list");
  if (!aliases.is_object()) throw ContentError(file, place + "/aliases", "expected an object");
  for (const json& entry : scenes) {
    if (!entry.is_object() || !entry.contains("name") || !entry.contains("file")) {
      throw ContentError(file, place + "/scenes", "each scene needs a \"name\" and a \"file\"");
    }
    if (!entry["name"].is_string() || !entry["file"].is_string()) {
      throw ContentError(file, place + "/scenes", "\"name\" and \"file\" are strings");
    }
    const std::string sceneFile = entry["file"].get<std::string>();
    if (!isSafeContentName(sceneFile)) {
      // Each earlier entry has been added by now, so the size is the index of this one.
      throw ContentError(file, place + "/scenes/" + std::to_string(entries_.size()) + "/file",
                         "a path inside the content folder, such as \"scenes/menu.json\"");
    }
    // The position in this list is the build index that load(int) and loadAsync(int) take.
    entries_.push_back({entry["name"].get<std::string>(), sceneFile});
  }
  for (const auto& [alias, target] : aliases.items()) {
    if (!target.is_string()) throw ContentError(file, place + "/aliases/" + alias, "a name");
    aliases_[alias] = target.get<std::string>();
  }
  // Needs both lists complete, since aliases are compared with scene names.
  checkNamesPickOneScene(file, place);
}

// Two scenes of one name, or an alias that is also a scene's name, would leave a scene that no
// name loads.
void SceneManager::checkNamesPickOneScene(const std::string& file, const std::string& place) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    // Compares with the earlier entries only, so the later one is blamed: for menu, level, menu
    // the error is at scene 2 and names scene 0.
    for (size_t first = 0; first < i; ++first) {
      if (entries_[first].name != entries_[i].name) continue;
      throw ContentError(file, place + "/scenes/" + std::to_string(i) + "/name",
                         "\"" + entries_[i].name + "\" is the name of scene " +
                             std::to_string(first) + " already");
    }
  }
  for (const auto& [alias, target] : aliases_) {
    // Uses indexOfName() because indexOf() would follow the alias to its target and find a scene
    // for any working alias.
    if (!indexOfName(alias)) continue;
    throw ContentError(
        file, place + "/aliases/" + alias,
        "\"" + alias + "\" is the name of a scene; an alias needs a name of its own");
  }
}

std::optional<int> SceneManager::indexOfName(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<int> SceneManager::indexOf(std::string_view nameOrAlias) const {
  std::string_view name = nameOrAlias;
  // Aliases are followed one step, so the target has to be a scene's own name, not another alias.
  if (auto alias = aliases_.find(nameOrAlias); alias != aliases_.end()) name = alias->second;
  return indexOfName(name);
}

std::optional<SceneManager::Pending> SceneManager::resolve(std::string_view nameOrAlias,
                                                           int buildIndex) const {
  // A negative index means the scene is looked up by name. Failures are logged and give no value,
  // so a request for an unknown scene does not throw.
  if (buildIndex < 0) {
    auto index = indexOf(nameOrAlias);
    if (!index) {
      world_.log().engineError("no scene named \"" + std::string(nameOrAlias) + "\" in build " +
                               build_);
      return std::nullopt;
    }
    buildIndex = *index;
  }
  if (buildIndex >= static_cast<int>(entries_.size())) {
    world_.log().engineError("no scene with build index " + std::to_string(buildIndex));
    return std::nullopt;
  }
  const Entry& e = entries_[static_cast<size_t>(buildIndex)];
  try {
    // The mode is a filler: request() replaces it, and startAsync() uses its own argument.
    return Pending{e.name, world_.config().content->filePath(world_.config().contentDir, e.file),
                   buildIndex, LoadMode::Single};
  } catch (const ContentError& error) {
    world_.log().engineError(error.what());
    return std::nullopt;
  }
}

void SceneManager::load(std::string_view nameOrAlias, LoadMode mode) {
  request(resolve(nameOrAlias, -1), mode);
}

void SceneManager::load(int buildIndex, LoadMode mode) {
  request(resolve({}, buildIndex), mode);
}

// Inside a frame a load takes effect at its end; between frames, at once.
void SceneManager::request(std::optional<Pending> target, LoadMode mode) {
  if (!target) return;
  target->mode = mode;
  world_.inFrame() ? pending_.push_back(*target) : loadResolved(*target);
}

// Unlike load(), this runs at once even inside a frame and lets a ContentError reach the caller.
// "scenes/menu.json" gives a scene named "menu", with build index -1.
void SceneManager::loadFile(const std::string& path, LoadMode mode) {
  const std::string name = std::filesystem::path(path).stem().string();
  loadNow(name, path, -1, mode);
}

std::shared_ptr<SceneLoad> SceneManager::loadAsync(std::string_view nameOrAlias, LoadMode mode) {
  return startAsync(resolve(nameOrAlias, -1), std::string(nameOrAlias), mode);
}

std::shared_ptr<SceneLoad> SceneManager::loadAsync(int buildIndex, LoadMode mode) {
  return startAsync(resolve({}, buildIndex), std::to_string(buildIndex), mode);
}

// An unknown scene gives a load that fails (and so reports done) in the next scene phase.
std::shared_ptr<SceneLoad> SceneManager::startAsync(const std::optional<Pending>& target,
                                                    std::string asked, LoadMode mode) {
  auto op = std::make_shared<SceneLoad>();
  op->name_ = target ? target->name : std::move(asked);
  op->failed_ = !target;
  if (target) {
    op->file_ = target->file;
    op->buildIndex_ = target->buildIndex;
  }
  op->mode_ = mode;
  // Shared with the caller, so the load goes on even if the returned pointer is dropped.
  async_.push_back(op);
  return op;
}

void SceneManager::loadResolved(const Pending& p) {
  try {
    loadNow(p.name, p.file, p.buildIndex, p.mode);
  } catch (const ContentError& e) {
    world_.log().engineError(e.what());
  }
}

// The world's content cache keeps every document it parsed as long as the world lives.
const ContentDocument& SceneManager::document(const std::string& file) {
  return *world_.config().content->document(file);
}

Scene& SceneManager::loadNow(const std::string& name, const std::string& file, int buildIndex,
                             LoadMode mode) {
  const ContentValue doc = document(file).root();
  auto scene = std::make_unique<Scene>(name, file, buildIndex);
  ObjectBuilder builder(world_, *scene, file);
  try {
    if (!doc.isObject()) throw ContentError(file, "/", "expected {\"objects\": [...]}");
    for (const auto& [key, value] : doc.members()) {
      // "name" is accepted but not used: the scene's name comes from the caller.
      if (key != "objects" && key != "name") {
        const std::string k(key);
        throw ContentError(file, "/" + k, "unknown scene field \"" + k + "\"");
      }
    }
    const auto objects = doc.find("objects");
    if (objects && !objects->isArray()) {
      throw ContentError(file, "/objects", "expected a list of objects");
    }
    if (objects) {
      const std::string listPlace = "/objects";
      objects->forEachElement([&](size_t i, const ContentValue& object) {
        builder.build(object, ContentPlace(ContentPlace(listPlace), i), nullptr);
      });
    }
    builder.resolveReferences();
  } catch (...) {
    // Has to happen before the exception leaves, while the scene that the objects were built into
    // still exists. Catching everything covers errors other than ContentError too.
    builder.discardAll();
    throw;
  }
  // The first step that touches the loaded scenes; reading, building and resolving are behind it.
  if (mode == LoadMode::Single) unloadAllButSurvivors();
  // Taken before the pointer is moved into loaded_, as the rest of the method still needs the
  // scene.
  Scene& ref = *scene;
  loaded_.push_back(std::move(scene));
  // An additive load leaves the active scene as it is, unless there is none.
  if (mode == LoadMode::Single || active_ == nullptr) active_ = &ref;
  ref.loaded_ = true;
  world_.structureChanged();
  // Walks a copy, so the loop holds even if activation changes the scene's own list.
  const std::vector<SceneObject*> roots = ref.roots_;
  for (SceneObject* root : roots) world_.refreshActivity(*root);
  world_.notifySceneLoaded(ref);
  ++loadsNotified_;
  sceneLoaded.raise(&ref, mode);
  return ref;
}

void SceneManager::unloadAllButSurvivors() {
  // The list is emptied and active_ reset before anything is destroyed, so code that runs
  // meanwhile finds no scene that is going away. The survivor scene is not in loaded_ and so
  // stays.
  std::vector<std::unique_ptr<Scene>> old = std::move(loaded_);
  loaded_.clear();
  active_ = nullptr;
  for (auto& scene : old) world_.destroyScene(*scene);
}

Scene* SceneManager::activeScene() const {
  return active_;
}

int SceneManager::activeBuildIndex() const {
  // -1 stands for no active scene and also for one that came from loadFile().
  return active_ ? active_->buildIndex() : -1;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out{&world_.survivorScene()};
  for (const auto& scene : loaded_) out.push_back(scene.get());
  return out;
}

void SceneManager::setLoadSpeed(double perFrame) {
  // The negated test also refuses NaN. progressAfter() divides by this value, so 0 must not get
  // in.
  if (!(perFrame > 0.0)) throw std::invalid_argument("a load speed must be above 0");
  loadSpeed_ = perFrame;
}

void SceneManager::update() {
  // Both queues are moved out before they are worked through, so a request queued while they run
  // waits for the next update().
  std::vector<Pending> pending = std::move(pending_);
  pending_.clear();
  for (const Pending& p : pending) loadResolved(p);
  std::vector<std::shared_ptr<SceneLoad>> ops = std::move(async_);
  async_.clear();
  for (auto& op : ops) {
    if (op->failed_) {
      op->done_ = true;
      continue;
    }
    // These frames only advance the progress; the file is not asked for until loadNow().
    ++op->framesLoaded_;
    op->progress_ = progressAfter(op->framesLoaded_, loadSpeed_);
    // Still short of ready, or ready and held back by the caller: it is queued again for the next
    // update().
    if (op->progress_ < kReady || !op->allowActivation_) {
      async_.push_back(op);
      continue;
    }
    try {
      loadNow(op->name_, op->file_, op->buildIndex_, op->mode_);
      op->progress_ = 1.0f;
    } catch (const ContentError& e) {
      world_.log().engineError(e.what());
      op->failed_ = true;
    }
    // Set after success and failure alike, so failed_ tells them apart; a load that failed here
    // keeps its progress at kReady.
    op->done_ = true;
  }
}

}  // namespace engine
