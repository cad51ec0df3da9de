#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Bad content from outside (a scene, template or asset file): names the file and the place.
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& place, const std::string& what)
      : std::runtime_error(file + (place.empty() ? "" : ": " + place) + ": " + what) {}
  explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
