/*
 * Finds a built mesh again by the full input it was made from. The hash of geometry and settings
 * picks the candidates, and a comparison of the whole input decides among them. The mutex guards
 * the map alone; callers get shared ownership of the mesh. Nothing is taken out, so meshes live at
 * least as long as the cache.
 */
#include "engine/navigation/nav_mesh_cache.h"

#include <span>

namespace engine {

namespace {

// FNV-1a over the bytes of each part in turn.
class Hash {
 public:
  template <class T>
  void add(std::span<const T> values) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
    for (size_t i = 0; i < values.size_bytes(); ++i) value_ = (value_ ^ bytes[i]) * kPrime;
  }
  [[nodiscard]] uint64_t value() const { return value_; }

 private:
  static constexpr uint64_t kPrime = 0x100000001b3ull;
  uint64_t value_ = 0xcbf29ce484222325ull;
};

// List lengths are not hashed: surfaces {0, 1, 2} without obstacles hash like obstacles {0, 1, 2}
// without surfaces. sameInput tells such inputs apart.
uint64_t hashOf(const NavGeometry& g, const NavMeshSettings& s) {
  Hash hash;
  hash.add(std::span<const float>(g.vertices));
  hash.add(std::span<const int>(g.surfaces));
  hash.add(std::span<const int>(g.obstacles));
  const float bounds[] = {g.boundsMin.x, g.boundsMin.y, g.boundsMin.z,
                          g.boundsMax.x, g.boundsMax.y, g.boundsMax.z};
  hash.add(std::span<const float>(bounds));
  const float settings[] = {s.cellSize,    s.cellHeight, s.agentHeight,
                            s.agentRadius, s.agentClimb, s.maxSlope};
  hash.add(std::span<const float>(settings));
  return hash.value();
}

// A field added to NavGeometry must be compared here too, or different inputs could share a mesh.
bool sameInput(const NavGeometry& a, const NavGeometry& b) {
  return a.vertices == b.vertices && a.surfaces == b.surfaces && a.obstacles == b.obstacles &&
         a.boundsMin == b.boundsMin && a.boundsMax == b.boundsMax;
}

}  // namespace

std::shared_ptr<NavMesh> NavMeshCache::find(const NavGeometry& geometry,
                                            const NavMeshSettings& settings) const {
  const std::scoped_lock lock(mutex_);
  const auto [first, last] = meshes_.equal_range(hashOf(geometry, settings));
  for (auto it = first; it != last; ++it) {
    const Entry& entry = it->second;
    if (entry.settings == settings && sameInput(entry.geometry, geometry)) return entry.mesh;
  }
  return nullptr;
}

void NavMeshCache::keep(NavGeometry geometry, const NavMeshSettings& settings,
                        std::shared_ptr<NavMesh> mesh) {
  // Hashed before the geometry is moved from, and outside the lock. Keeping an equal input twice
  // adds a second entry.
  const uint64_t hash = hashOf(geometry, settings);
  const std::scoped_lock lock(mutex_);
  meshes_.emplace(hash, Entry{std::move(geometry), settings, std::move(mesh)});
}

}  // namespace engine
