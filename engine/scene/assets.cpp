/*
 * Loads assets on demand and keeps them under string keys. Records take two steps: the first
 * lookup that misses records_ indexes the assets folder into sources_, and get() then builds just
 * the record asked for from its indexed JSON. Templates and resources share loadTemplateFile(),
 * which builds a file's object tree in the world's template scene and keeps a plain pointer to its
 * root. Building a template can lead back into the store, so building_ holds the keys whose trees
 * are under construction.
 */
#include "engine/scene/assets.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/reflect/registry.h"
#include "engine/scene/content_cache.h"
#include "engine/scene/content_document.h"
#include "engine/scene/content_error.h"
#include "engine/scene/content_file.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/scene.h"

namespace engine {

using nlohmann::json;
namespace fs = std::filesystem;

AssetStore::AssetStore(World& world) : world_(world) {}
AssetStore::~AssetStore() = default;

void AssetStore::indexRecords() {
  indexed_ = true;
  const fs::path dir = fs::path(world_.config().contentDir) / "assets";
  if (!fs::is_directory(dir)) return;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // directory_iterator gives no set order. Sorting settles which file wins when two define the
  // same kind and name: with a.json and b.json, b.json is read later and its entry replaces the
  // other.
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    const std::string file =
        contentFilePath(world_.config().contentDir, "assets/" + path.filename().string());
    auto doc = std::make_shared<json>(readContentFile(file));
    if (!doc->is_object()) throw ContentError(path.string(), "/", "expected {\"Type\": {...}}");
    for (const auto& [kind, assets] : doc->items()) {
      if (!assets.is_object()) {
        throw ContentError(path.string(), "/" + kind, "expected {\"name\": {...fields}}");
      }
      for (const auto& [name, fields] : assets.items()) {
        sources_[kind][name] = Source{path.string(), "/" + kind + "/" + name, doc};
      }
    }
  }
}

const AssetStore::Source* AssetStore::sourceOf(const TypeInfo& type, std::string_view name) {
  if (!indexed_) indexRecords();
  if (auto kind = sources_.find(type.name); kind != sources_.end()) {
    if (auto it = kind->second.find(name); it != kind->second.end()) return &it->second;
  }
  return nullptr;
}

void* AssetStore::find(const TypeInfo& type, std::string_view name) {
  const std::string key = type.name + "/" + std::string(name);
  // Checking both maps first keeps get() from throwing for a name that is simply absent.
  if (records_.contains(key) || sourceOf(type, name) != nullptr) return get(type, name);
  return nullptr;
}

void* AssetStore::get(const TypeInfo& type, std::string_view name) {
  const std::string key = type.name + "/" + std::string(name);
  if (auto it = records_.find(key); it != records_.end()) return it->second.get();
  const Source* source = sourceOf(type, name);
  if (source == nullptr) {
    throw ContentError("content/assets", "",
                       "no " + type.name + " named \"" + std::string(name) + "\"");
  }
  if (!type.createRecord || !type.setAssetName) {
    throw ContentError(source->file, source->place, type.name + " is no asset");
  }
  std::shared_ptr<void> record = type.createRecord();
  type.setAssetName(record.get(), std::string(name));
  const json& fields = (*source->data)[type.name][std::string(name)];
  ObjectBuilder builder(world_, world_.templateScene(), source->file);
  builder.apply(type, record.get(), ContentValue(fields), ContentPlace(source->place));
  builder.resolveReferences();
  // Stored only once filled and resolved, so a throw above leaves no half-built record for later
  // calls.
  records_[key] = record;
  return record.get();
}

SceneObject& AssetStore::loadTemplateFile(const std::string& key, const std::string& file) {
  if (SceneObject* known = loaded(key)) return *known;
  // Read first: a file that fails to read leaves nothing marked as being built.
  const auto doc = world_.config().content->document(file);
  // A template placed inside itself, at once or through others, would be copied without end.
  if (!building_.insert(key).second)
    throw ContentError(file, "", "the template is placed inside itself");
  ObjectBuilder builder(world_, world_.templateScene(), file);
  try {
    SceneObject& root = builder.build(doc->root(), ContentPlace(), nullptr);
    // The key leaves building_ before references resolve, so a reference back to this template is
    // answered by loaded() and not taken for a placement inside itself.
    building_.erase(key);
    // Known before its references resolve, so that a template may name itself.
    templates_[key] = &root;
    builder.resolveReferences();
    return root;
  } catch (...) {
    // The throw may come before or after the root was registered; erasing an absent key does
    // nothing. The entry has to go, or loaded() would follow a pointer to a discarded root.
    building_.erase(key);
    templates_.erase(key);
    builder.discardAll();
    throw;
  }
}

std::string AssetStore::templateFile(std::string_view name) const {
  const std::string n(name);
  if (!isSafeContentName(n)) throw ContentError("template name \"" + n + "\" is not allowed");
  return world_.config().content->filePath(world_.config().contentDir, "templates/" + n + ".json");
}

// A template read before is not looked for again: finding its file costs path lookups.
SceneObject* AssetStore::loaded(std::string_view key) const {
  auto it = templates_.find(key);
  // A destroyed root counts as not loaded, so the next request builds the file again and
  // overwrites the entry.
  return it != templates_.end() && !it->second->isDestroyed() ? it->second : nullptr;
}

SceneObject& AssetStore::getTemplate(std::string_view name) {
  if (SceneObject* known = loaded(name)) return *known;
  return loadTemplateFile(std::string(name), templateFile(name));
}

SceneObject* AssetStore::findTemplate(std::string_view name) {
  if (SceneObject* known = loaded(name)) return known;
  // Null means only that the file is absent: a name that is not allowed throws here.
  const std::string file = templateFile(name);
  if (!fs::exists(file)) return nullptr;
  return &loadTemplateFile(std::string(name), file);
}

// Logs content faults and returns null where getTemplate() would throw; exceptions of other types
// still pass through.
SceneObject* AssetStore::loadResource(std::string_view path) {
  const std::string p(path);
  if (!isSafeContentName(p)) {
    world_.log().engineError("resource path \"" + p + "\" is not allowed");
    return nullptr;
  }
  try {
    const std::string file =
        world_.config().content->filePath(world_.config().contentDir, "resources/" + p + ".json");
    if (!fs::exists(file)) return nullptr;
    // The prefix keeps resources apart from templates in the shared map: resource Ui/Box is stored
    // as "resource:Ui/Box", template Ui/Box as "Ui/Box".
    return &loadTemplateFile("resource:" + p, file);
  } catch (const ContentError& e) {
    world_.log().engineError(e.what());
    return nullptr;
  }
}

}  // namespace engine
