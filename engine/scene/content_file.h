#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Reads and parses a JSON file of the content folder; throws ContentError naming the file
// and, for a syntax error, the line and column.
nlohmann::json readContentFile(const std::string& path);
// The same for text already read from that file.
nlohmann::json parseContentText(const std::string& path, std::string_view content);

// A name from content (a template, a resource path) made safe to use as a file path
// under the content folder: no absolute paths, no "..", no empty segments.
[[nodiscard]] bool isSafeContentName(const std::string& name);

// The path of a file given relative to the content folder, checked after symlinks are
// followed: throws ContentError naming the file when it leads outside the folder.
[[nodiscard]] std::string contentFilePath(const std::string& contentDir,
                                          const std::string& relative);

}  // namespace engine
