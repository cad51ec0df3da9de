#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/core/service.h"

namespace engine {
class World;
}

namespace platform {

// The remote configuration service: the values it holds and the origin its deliveries
// report. Scripts set them with `remote origin|int|bool|clear`.
class RemoteConfigService final : public engine::WorldService {
 public:
  explicit RemoteConfigService(engine::World& /*world*/) {}
  enum class Origin { Remote, Cached, Default };
  using RemoteValue = std::variant<int64_t, bool>;
  struct SetUp {
    Origin origin = Origin::Remote;
    std::map<std::string, RemoteValue, std::less<>> values;
  };
  SetUp setUp;
};

}  // namespace platform
