#include "engine/scene/content_file.h"

#include <fstream>
#include <sstream>

#include "engine/scene/content_error.h"

namespace engine {

nlohmann::json readContentFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path, "", "cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  try {
    return nlohmann::json::parse(content);
  } catch (const nlohmann::json::parse_error& e) {
    // Turn the byte offset into a line and column a person can find.
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < e.byte && i < content.size(); ++i) {
      if (content[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw ContentError(path, "line " + std::to_string(line) + " column " + std::to_string(column),
                       "not valid JSON");
  }
}

bool isSafeContentName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return name.find('\0') == std::string::npos;
}

}  // namespace engine
