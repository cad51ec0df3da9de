#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {

class World;
class ContentDocument;

// An asynchronous scene load. Progress rises linearly to 0.9 by the manager's load speed a
// frame (four frames by default), holds at 0.9 until activation is allowed, and the scene
// activates at the end of that frame.
class SceneLoad {
 public:
  [[nodiscard]] float progress() const { return progress_; }
  [[nodiscard]] bool isDone() const { return done_; }
  [[nodiscard]] bool failed() const { return failed_; }
  [[nodiscard]] bool allowActivation() const { return allowActivation_; }
  void setAllowActivation(bool allow) { allowActivation_ = allow; }
  [[nodiscard]] const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  std::string file_;
  int buildIndex_ = -1;
  LoadMode mode_ = LoadMode::Single;
  int framesLoaded_ = 0;
  float progress_ = 0.0f;
  bool allowActivation_ = true;
  bool done_ = false;
  bool failed_ = false;
};

// The scene registry of a build (its build list, names and aliases) and the loading of
// scenes. Builds are listed in content/builds.json.
class SceneManager {
 public:
  struct Entry {
    std::string name;
    std::string file;  // relative to the content folder
  };

  explicit SceneManager(World& world);
  ~SceneManager();

  // Chooses the build whose scene list runs; throws ContentError for an unknown build.
  void useBuild(std::string_view build);
  [[nodiscard]] const std::string& buildName() const { return build_; }
  [[nodiscard]] const std::vector<Entry>& buildList() const { return entries_; }
  [[nodiscard]] const std::map<std::string, std::string, std::less<>>& aliases() const {
    return aliases_;
  }
  // The build index of a scene name or alias.
  [[nodiscard]] std::optional<int> indexOf(std::string_view nameOrAlias) const;

  // A load "at once": it takes effect at the end of the current frame, or right away when
  // called between frames. Unknown names are logged as errors and load nothing.
  void load(std::string_view nameOrAlias, LoadMode mode = LoadMode::Single);
  void load(int buildIndex, LoadMode mode = LoadMode::Single);
  // A scene file outside the build list (a path ending in .json).
  void loadFile(const std::string& path, LoadMode mode = LoadMode::Single);
  std::shared_ptr<SceneLoad> loadAsync(std::string_view nameOrAlias,
                                       LoadMode mode = LoadMode::Single);
  std::shared_ptr<SceneLoad> loadAsync(int buildIndex, LoadMode mode = LoadMode::Single);

  [[nodiscard]] Scene* activeScene() const;
  [[nodiscard]] int activeBuildIndex() const;
  // Loaded scenes in load order; the scene of surviving objects comes first.
  [[nodiscard]] std::vector<Scene*> loadedScenes() const;

  // Raised after a new scene's objects woke and enabled, before their starts.
  Event<Scene*, LoadMode> sceneLoaded;
  // How many times sceneLoaded was raised in this world.
  [[nodiscard]] int loadsNotified() const { return loadsNotified_; }

  // The frame's scene phase: advances asynchronous loads and applies pending ones.
  void update();

  static constexpr double kDefaultLoadSpeed = 0.225;
  // How much an asynchronous load's progress rises a frame, above 0 (slower loads let a
  // test see the steps between).
  void setLoadSpeed(double perFrame);
  [[nodiscard]] double loadSpeed() const { return loadSpeed_; }

  // Builds a scene from its file now; throws ContentError, leaving nothing loaded.
  Scene& loadNow(const std::string& name, const std::string& file, int buildIndex, LoadMode mode);
  // The parsed file, cached (WorldConfig::content): a reload does not parse again.
  const ContentDocument& document(const std::string& file);

 private:
  struct Pending {
    std::string name;
    std::string file;
    int buildIndex;
    LoadMode mode;
  };
  std::optional<Pending> resolve(std::string_view nameOrAlias, int buildIndex) const;
  void checkNamesPickOneScene(const std::string& file, const std::string& place) const;
  [[nodiscard]] std::optional<int> indexOfName(std::string_view name) const;
  void loadResolved(const Pending& pending);
  void request(std::optional<Pending> target, LoadMode mode);
  std::shared_ptr<SceneLoad> startAsync(const std::optional<Pending>& target, std::string asked,
                                        LoadMode mode);
  void unloadAllButSurvivors();

  World& world_;
  std::string build_;
  std::vector<Entry> entries_;
  std::map<std::string, std::string, std::less<>> aliases_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::vector<Pending> pending_;
  std::vector<std::shared_ptr<SceneLoad>> async_;
  Scene* active_ = nullptr;
  int loadsNotified_ = 0;
  double loadSpeed_ = kDefaultLoadSpeed;
};

}  // namespace engine
