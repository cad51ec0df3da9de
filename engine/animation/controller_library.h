#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/animation/controller.h"

namespace engine {

class World;

// The world's controllers (one per world, in its statics): each is read from
// content/animation/NAME.json on first use and shared from then on. A file that failed is
// not read again; asking for it again raises the same error.
class ControllerLibrary {
 public:
  static ControllerLibrary& of(World& world);

  // Throws ContentError naming the file and place, or the name when it is not allowed.
  std::shared_ptr<const AnimationController> load(World& world, const std::string& name);

 private:
  struct Entry {
    std::shared_ptr<const AnimationController> controller;
    std::string error;
  };
  static Entry read(World& world, const std::string& name);

  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
