#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/reflect.h"

namespace engine {

class World;
class SceneObject;

// The world's assets: records (audio clips, materials, pictures, data tables) read from
// content/assets/*.json, object templates from content/templates/NAME.json and resources
// from content/resources/PATH.json. Each is loaded once, on first use, and lives as long as
// the world (so a material changed in play stays changed for everyone using it).
class AssetStore {
 public:
  explicit AssetStore(World& world);
  ~AssetStore();

  // The record of that type and name; throws ContentError when there is none (or its file
  // is broken).
  void* get(const TypeInfo& type, std::string_view name);
  template <class A>
  A& get(std::string_view name);
  // The same, or null when there is no such record (a broken file still throws).
  void* find(const TypeInfo& type, std::string_view name);
  template <class A>
  A* find(std::string_view name);
  // An object template by name; throws ContentError when there is none.
  SceneObject& getTemplate(std::string_view name);
  // The same, or null when there is no such file.
  SceneObject* findTemplate(std::string_view name);
  // A resource by path, such as "Template/PopUptextparent"; null when there is none.
  SceneObject* loadResource(std::string_view path);
  // Whether anything was read from the content folder yet.
  [[nodiscard]] bool hasRead() const { return indexed_ || !templates_.empty(); }

 private:
  struct Source;
  void indexRecords();
  const Source* sourceOf(const TypeInfo& type, std::string_view name);
  std::string templateFile(std::string_view name) const;
  [[nodiscard]] SceneObject* loaded(std::string_view key) const;
  SceneObject& loadTemplateFile(const std::string& key, const std::string& file);

  World& world_;
  bool indexed_ = false;
  // kind -> name -> (file, json)
  struct Source {
    std::string file;
    std::string place;
    std::shared_ptr<nlohmann::json> data;
  };
  std::map<std::string, std::map<std::string, Source, std::less<>>, std::less<>> sources_;
  std::map<std::string, std::shared_ptr<void>, std::less<>> records_;  // "kind/name"
  std::map<std::string, SceneObject*, std::less<>> templates_;         // "name" or "res:path"
  std::set<std::string, std::less<>> building_;  // templates whose files are being built
};

template <class A>
A& AssetStore::get(std::string_view name) {
  return *static_cast<A*>(get(typeOf<A>(), name));
}

template <class A>
A* AssetStore::find(std::string_view name) {
  return static_cast<A*>(find(typeOf<A>(), name));
}

}  // namespace engine
