#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class World;

// A settings file of the content folder (content/settings/NAME.json): one JSON object of
// named values fixed in the build, such as account identifiers. Every mistake is a
// ContentError naming the file and the key; values never appear in the message, since some
// settings are secrets.
class SettingsFile {
 public:
  // Reads settings/NAME.json of the world's content folder.
  static SettingsFile read(const World& world, std::string_view name);

  [[nodiscard]] const std::string& file() const { return file_; }
  // Every key of the file must be one of these.
  void allowOnly(std::initializer_list<std::string_view> keys) const;
  [[nodiscard]] std::string text(std::string_view key) const;
  [[nodiscard]] std::vector<std::string> texts(std::string_view key) const;
  [[noreturn]] void fail(std::string_view key, const std::string& what) const;

 private:
  SettingsFile(std::string file, nlohmann::json document);
  [[nodiscard]] const nlohmann::json& value(std::string_view key) const;

  std::string file_;
  nlohmann::json document_;
};

}  // namespace engine
