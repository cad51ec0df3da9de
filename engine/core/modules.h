#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/registry.h"

namespace engine {

// What the modules of a program bring to every world: the types that scene files and
// scripts may name, and the world services each world adds after the engine's own.
//
// A module (a folder made a library by `mechshift_module(...)` in CMake) lists its types and
// services in one function, `void NAME::registerModule(engine::Modules&)`:
//
//   void gameplay::registerModule(engine::Modules& m) {
//     m.types<GameManager, LevelDataSO>();
//     m.service<LevelClock>();
//   }
class Modules {
 public:
  Modules();

  template <class... T>
  Modules& types() {
    (types_.add<T>(), ...);
    return *this;
  }
  // A world service made from the world it serves: `S(World&)`.
  template <class S>
  Modules& service() {
    services_.push_back([](World& world) { world.addService<S>(world); });
    return *this;
  }

  [[nodiscard]] const TypeRegistry& typeRegistry() const { return types_; }
  void addServices(World& world) const;

 private:
  TypeRegistry types_;
  std::vector<void (*)(World&)> services_;
};

// The engine's types alone: for worlds of the engine's own tests.
[[nodiscard]] std::shared_ptr<const Modules> engineModules();

// Every module linked into this program, registered once. Defined by the module list that
// the build generates (`modules`, all of them; `NAME_modules`, a module and what it stands
// on, for its test program), so only programs that link one may call it.
[[nodiscard]] std::shared_ptr<const Modules> linkedModules();

}  // namespace engine
