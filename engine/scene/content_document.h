#pragma once

#include <memory>
#include <string>

#include "engine/scene/content_value.h"

namespace engine {

// A scene or template file, parsed once and kept while objects are built from it. The fast
// reader takes the files it can read; any file it refuses is read again by the JSON library,
// which either accepts it (whole numbers beyond 64 bits, a byte order mark) or names the line
// and column of the fault, as for every other content file.
class ContentDocument {
 public:
  // Throws ContentError naming the file, as readContentFile() does.
  static std::unique_ptr<ContentDocument> read(const std::string& path);

  [[nodiscard]] ContentValue root() const;

 private:
  simdjson::dom::document fast_;
  std::unique_ptr<nlohmann::json> slow_;
};

}  // namespace engine
