#pragma once

#include <string>

namespace engine {

// Base of records that are assets (audio clips, materials, data tables): loaded by name
// from content/assets, owned by the world, shared by every field that names them.
struct AssetRecord {
  std::string assetName;
};

// A field that names an asset. Assets live as long as their world.
template <class A>
class Asset {
 public:
  Asset() = default;
  Asset(A* asset) : asset_(asset) {}  // NOLINT: implicit by design
  [[nodiscard]] A* get() const { return asset_; }
  A* operator->() const { return asset_; }
  A& operator*() const { return *asset_; }
  explicit operator bool() const { return asset_ != nullptr; }
  [[nodiscard]] std::string name() const { return asset_ ? asset_->assetName : std::string(); }
  friend bool operator==(const Asset&, const Asset&) = default;

 private:
  A* asset_ = nullptr;
};

}  // namespace engine
