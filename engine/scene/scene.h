#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;

enum class LoadMode { Single, Additive };

// A loaded scene: its root objects in order. Objects that survive scene changes sit in a
// scene of their own that comes first in load order.
class Scene {
 public:
  Scene(std::string name, std::string file, int buildIndex)
      : name_(std::move(name)), file_(std::move(file)), buildIndex_(buildIndex) {}

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::string& file() const { return file_; }
  [[nodiscard]] int buildIndex() const { return buildIndex_; }
  [[nodiscard]] const std::vector<SceneObject*>& roots() const { return roots_; }
  [[nodiscard]] bool isLoaded() const { return loaded_; }
  [[nodiscard]] SceneObject* findRoot(std::string_view name) const;

 private:
  friend class World;
  friend class SceneManager;
  friend class SceneObject;
  std::string name_;
  std::string file_;
  int buildIndex_;
  std::vector<SceneObject*> roots_;
  bool loaded_ = false;
};

}  // namespace engine
