#include "engine/scene/content_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene/content_error.h"

namespace engine {

namespace {

using nlohmann::json;

// Reads a document only to learn where it stops being readable JSON: the byte offset that a
// parse error or a number too large to hold is reported at.
class ErrorLocator final : public nlohmann::json_sax<json> {
 public:
  size_t byte = 0;
  std::string what = "not valid JSON";

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string& token,
                   const json::exception& error) override {
    byte = position;
    if (dynamic_cast<const json::out_of_range*>(&error) != nullptr) {
      what = "the number " + token + " is too large to hold";
      byte = position + 1 - std::min(position, token.size());  // where the number begins
    }
    return false;
  }
};

// Turns a byte offset into a line and column a person can find.
std::string lineAndColumn(std::string_view content, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i + 1 < byte && i < content.size(); ++i) {
    if (content[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + " column " + std::to_string(column);
}

}  // namespace

nlohmann::json readContentFile(const std::string& path) {
  // A folder opens as a stream that reads nothing, and a FIFO waits for a writer.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (std::filesystem::is_directory(status))
    throw ContentError(path, "", "is a folder, not a file");
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    throw ContentError(path, "", "is not a regular file");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path, "", "cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return parseContentText(path, text.str());
}

nlohmann::json parseContentText(const std::string& path, std::string_view content) {
  try {
    return json::parse(content);
  } catch (const json::exception&) {
    // Syntax errors and numbers beyond a double both end up here, with the place to look.
    ErrorLocator locator;
    json::sax_parse(content, &locator);
    throw ContentError(path, lineAndColumn(content, locator.byte), locator.what);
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

std::string contentFilePath(const std::string& contentDir, const std::string& relative) {
  namespace fs = std::filesystem;
  const std::string file = contentDir + "/" + relative;
  if (!isSafeContentName(relative))
    throw ContentError(file, "", "is not inside the content folder");
  std::error_code error;
  const fs::path root = fs::weakly_canonical(contentDir, error);
  const fs::path real = error ? fs::path() : fs::weakly_canonical(file, error);
  if (error) throw ContentError(file, "", "cannot be read: " + error.message());
  const auto [inRoot, inReal] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  if (inRoot != root.end()) {
    throw ContentError(file, "", "leads outside the content folder, to " + real.string());
  }
  return file;
}

}  // namespace engine
