/*
 * Reads one JSON object of settings from the content folder and hands out its values with their
 * types checked. read() parses the file and rejects a non-object, so the accessors can rely on
 * named keys. Mistakes found after that go through fail(), which throws ContentError with the file
 * and the key's path.
 */
#include "engine/scene/settings_file.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/scene/content_error.h"
#include "engine/scene/content_file.h"

namespace engine {

SettingsFile SettingsFile::read(const World& world, std::string_view name) {
  const std::string file = world.config().contentDir + "/settings/" + std::string(name) + ".json";
  nlohmann::json document = readContentFile(file);
  if (!document.is_object()) throw ContentError(file, "", "expected an object of settings");
  return SettingsFile(file, std::move(document));
}

SettingsFile::SettingsFile(std::string file, nlohmann::json document)
    : file_(std::move(file)), document_(std::move(document)) {}

// Catches unknown keys only, stopping at the first; a key absent from the file is reported when
// value() looks for it.
void SettingsFile::allowOnly(std::initializer_list<std::string_view> keys) const {
  for (const auto& [key, unused] : document_.items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) fail(key, "no such setting");
  }
}

const nlohmann::json& SettingsFile::value(std::string_view key) const {
  auto it = document_.find(key);
  if (it == document_.end()) fail(key, "missing");
  return *it;
}

std::string SettingsFile::text(std::string_view key) const {
  const nlohmann::json& v = value(key);
  if (!v.is_string()) fail(key, "expected a text");
  return v.get<std::string>();
}

std::vector<std::string> SettingsFile::texts(std::string_view key) const {
  const nlohmann::json& v = value(key);
  if (!v.is_array()) fail(key, "expected a list of texts");
  std::vector<std::string> out;
  for (size_t i = 0; i < v.size(); ++i) {
    // The index joins the path: if the second item of "ids" is a number, the error points at
    // "/ids/1".
    if (!v[i].is_string()) fail(std::string(key) + "/" + std::to_string(i), "expected a text");
    out.push_back(v[i].get<std::string>());
  }
  return out;
}

void SettingsFile::fail(std::string_view key, const std::string& what) const {
  throw ContentError(file_, "/" + std::string(key), what);
}

}  // namespace engine
