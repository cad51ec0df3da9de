#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace simulate {

// A JSON file of the simulation (road, model, population, grid) with its name, so every
// complaint about it says which file and which key.
class JsonFile {
 public:
  // Throws SimError naming the file when it cannot be read or parsed.
  static JsonFile read(const std::string& path);
  JsonFile(std::string file, nlohmann::json doc) : file_(std::move(file)), doc_(std::move(doc)) {}

  [[nodiscard]] const std::string& file() const { return file_; }
  [[nodiscard]] const nlohmann::json& doc() const { return doc_; }
  // The value at a JSON pointer such as "/level/controller", of the asked type.
  [[nodiscard]] std::string text(const std::string& pointer) const;
  [[nodiscard]] double number(const std::string& pointer) const;
  [[nodiscard]] const nlohmann::json& at(const std::string& pointer) const;
  [[nodiscard]] bool has(const std::string& pointer) const;
  [[noreturn]] void fail(const std::string& pointer, const std::string& what) const;

 private:
  std::string file_;
  nlohmann::json doc_;
};

// content/simulate/NAME.json for the main build, NAME_BUILD.json for another.
[[nodiscard]] std::string simulationFile(const std::string& contentDir, const std::string& build,
                                         const std::string& name);

}  // namespace simulate
