#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class PersistentStore;
}

namespace simulate {

class JsonFile;

// The coin columns of a player-day: where coins came from, and what was spent (kept positive).
inline constexpr std::array<const char*, 8> kCoinColumns = {
    "daily", "level", "video", "second_life", "timed", "grant", "other", "spent"};

using CoinFlows = std::array<int64_t, kCoinColumns.size()>;

// Entries of each balance's ledger read so far, by balance key.
using LedgerPlaces = std::map<std::string, long long>;

// Reads the ledgers of a build's coin balances in the save: each change the game recorded, by
// its cause, goes into the column the road names for that cause ("other" when it names none).
class CoinLedger {
 public:
  CoinLedger() = default;
  CoinLedger(std::vector<std::string> balanceKeys, std::map<std::string, size_t> columnOfCause)
      : balanceKeys_(std::move(balanceKeys)), columnOfCause_(std::move(columnOfCause)) {}

  // Adds the entries written since the places read last, and moves the places on. Throws
  // SimError when a ledger does not add up to its balance or no longer holds them all.
  void tally(const engine::PersistentStore& store, LedgerPlaces& read, CoinFlows& flows) const;
  // The sum of the balances, which the flows of every day so far add up to.
  [[nodiscard]] int64_t total(const engine::PersistentStore& store) const;

 private:
  void tallyOne(const engine::PersistentStore& store, const std::string& balanceKey,
                long long& seen, CoinFlows& flows) const;

  std::vector<std::string> balanceKeys_;
  std::map<std::string, size_t> columnOfCause_;
};

// The "ledger" object of a road: {"balances": [key...], "causes": {cause: column}}.
[[nodiscard]] CoinLedger readCoinLedger(const JsonFile& file);

}  // namespace simulate
