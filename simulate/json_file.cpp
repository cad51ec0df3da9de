/*
 * Loads a JSON document and hands out its values by JSON pointer, turning a missing key or a wrong
 * type into a SimError that names the file and the key. text() and number() go through at(), so
 * they check for presence first and type second.
 */
#include "simulate/json_file.h"

#include <fstream>

#include <fmt/format.h>

#include "simulate/sim_error.h"

namespace simulate {

JsonFile JsonFile::read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SimError(fmt::format("{}: cannot be read", path));
  try {
    return {path, nlohmann::json::parse(in)};
  } catch (const nlohmann::json::parse_error& e) {
    throw SimError(fmt::format("{}: {}", path, e.what()));
  }
}

const nlohmann::json& JsonFile::at(const std::string& pointer) const {
  try {
    // The pointer is parsed inside the try as well, so a malformed one is also reported as
    // missing.
    return doc_.at(nlohmann::json::json_pointer(pointer));
  } catch (const nlohmann::json::exception&) {
    fail(pointer, "is missing");
  }
}

std::string JsonFile::text(const std::string& pointer) const {
  const nlohmann::json& v = at(pointer);
  if (!v.is_string()) fail(pointer, "must be a string");
  return v.get<std::string>();
}

double JsonFile::number(const std::string& pointer) const {
  const nlohmann::json& v = at(pointer);
  if (!v.is_number()) fail(pointer, "must be a number");
  return v.get<double>();
}

bool JsonFile::has(const std::string& pointer) const {
  return doc_.contains(nlohmann::json::json_pointer(pointer));
}

void JsonFile::fail(const std::string& pointer, const std::string& what) const {
  throw SimError(fmt::format("{}: {} {}", file_, pointer, what));
}

std::string simulationFile(const std::string& contentDir, const std::string& build,
                           const std::string& name) {
  const std::string suffix = build == "main" ? "" : "_" + build;
  return contentDir + "/simulate/" + name + suffix + ".json";
}

}  // namespace simulate
