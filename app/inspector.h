#pragma once

#include <iosfwd>

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace mechshift {

// Prints the build's scene list: index, name, file and the aliases naming each scene.
void printBuild(engine::World& world, std::ostream& out);

// Prints a scene's objects depth first, each with its activity, tag, layer and placement, its
// components and their fields and properties as the reflection reads them: lists with their
// counts and entries, records field by field, references as paths, events as listeners; with
// withOps, each component's operations with their parameters too.
void printSceneTree(const engine::Scene& scene, std::ostream& out, bool withOps = false);

}  // namespace mechshift
