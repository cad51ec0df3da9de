#pragma once

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "simulate/driver.h"
#include "simulate/road.h"

namespace simulate {

// A launched game: the world on the player's store, its driver and the road through it.
class Game {
 public:
  Game(std::unique_ptr<engine::World> world, const Road& road)
      : world_(std::move(world)), driver_(*world_), road_(road) {}

  [[nodiscard]] Driver& driver() { return driver_; }
  [[nodiscard]] engine::World& world() { return *world_; }
  [[nodiscard]] const Road& road() const { return road_; }
  [[nodiscard]] int64_t coins() const;
  [[nodiscard]] int stored(const std::string& key) const;
  [[nodiscard]] bool owns(int character) const;
  [[nodiscard]] bool inScene(const std::string& name) const;
  // Runs frames until the screen at path shows; the road is wrong for the content if never.
  void awaitShown(const std::string& path, double seconds);

 private:
  std::unique_ptr<engine::World> world_;
  Driver driver_;
  const Road& road_;
};

// "{}" in a road's text stands for a number.
[[nodiscard]] std::string withNumber(const std::string& text, int number);

}  // namespace simulate
