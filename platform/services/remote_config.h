#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/event.h"
#include "engine/core/service.h"

namespace engine {
class World;
class Log;
}  // namespace engine

namespace platform {

// Attributes sent with a fetch, by which the service may pick a configuration.
struct FetchAttributes {
  std::map<std::string, std::string> values;
};

// The remote configuration service: the values it holds and the origin its deliveries
// report (scripts set them with `remote origin|int|bool|clear`), and the fetch of them.
class RemoteConfigService final : public engine::WorldService {
 public:
  explicit RemoteConfigService(engine::World& world);
  // Numbered as the service reports them.
  enum class Origin { Default, Cached, Remote };
  using RemoteValue = std::variant<int64_t, bool>;
  using Values = std::map<std::string, RemoteValue, std::less<>>;
  struct SetUp {
    Origin origin = Origin::Remote;
    Values values;
  };
  SetUp setUp;

  // What a fetch delivered. A key is matched exactly; a missing key, or one holding a value
  // of another kind (written to the debug log), reads as the fallback.
  class AppConfig {
   public:
    [[nodiscard]] int getInt(std::string_view key, int fallback = 0) const;
    [[nodiscard]] bool getBool(std::string_view key, bool fallback = false) const;

   private:
    friend class RemoteConfigService;
    Values values_;
    engine::Log* log_ = nullptr;
  };
  struct FetchResponse {
    Origin origin;
  };

  engine::Event<FetchResponse> fetchCompleted;
  void setCustomUserId(std::string id) { customUserId_ = std::move(id); }
  void setEnvironmentId(std::string id) { environmentId_ = std::move(id); }
  [[nodiscard]] const std::string& customUserId() const { return customUserId_; }
  [[nodiscard]] const std::string& environmentId() const { return environmentId_; }
  // Delivers the configuration 0.2 s of real time later and raises fetchCompleted.
  void fetchConfigs(const FetchAttributes& user, const FetchAttributes& app);
  [[nodiscard]] const AppConfig& appConfig() const { return delivered_; }
  [[nodiscard]] int fetches() const { return fetches_; }

 private:
  void deliver();

  engine::World& world_;
  AppConfig delivered_;
  std::string customUserId_;
  std::string environmentId_;
  int fetches_ = 0;
};

}  // namespace platform
