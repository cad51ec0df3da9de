/*
 * Reads a file into a padded buffer and parses it with simdjson, falling back to the JSON library
 * when that fails. The values root() hands out refer into the document, so it must outlive them.
 */
#include "engine/scene/content_document.h"

#include <filesystem>
#include <fstream>

#include "engine/scene/content_error.h"
#include "engine/scene/content_file.h"

namespace engine {

namespace {

// The file's bytes followed by the zeros the fast reader may look at past the end.
std::string readPadded(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path, "", "cannot be read");
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);  // a hint: the file may change
  // One byte more than the file holds makes the first read come up short and end the loop: a
  // 10-byte file is asked for 11.
  const size_t chunk = error ? size_t(1) << 16 : size + 1;
  std::string bytes;
  bytes.reserve(chunk + simdjson::SIMDJSON_PADDING);
  while (in) {
    const size_t at = bytes.size();
    bytes.resize(at + chunk);
    in.read(bytes.data() + at, static_cast<std::streamsize>(chunk));
    bytes.resize(at + static_cast<size_t>(in.gcount()));
  }
  return bytes;
}

}  // namespace

std::unique_ptr<ContentDocument> ContentDocument::read(const std::string& path) {
  std::string bytes = readPadded(path);
  const size_t length = bytes.size();
  bytes.resize(length + simdjson::SIMDJSON_PADDING);
  auto doc = std::make_unique<ContentDocument>();
  simdjson::dom::parser parser;
  // length leaves out the padding, and false tells the parser the padding is already there, so it
  // makes no copy.
  if (parser.parse_into_document(doc->fast_, bytes.data(), length, false).error()) {
    doc->slow_ = std::make_unique<nlohmann::json>(
        parseContentText(path, std::string_view(bytes.data(), length)));
  }
  return doc;
}

ContentValue ContentDocument::root() const {
  if (slow_) return ContentValue(*slow_);
  return ContentValue(fast_.root());
}

}  // namespace engine
