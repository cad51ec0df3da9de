// Coins by source come from the save's ledger: every change the game recorded lands in the
// column of its cause, and a player's columns add up to the balance.
#include <gtest/gtest.h>

#include "engine/store/ledger.h"
#include "engine/store/store.h"
#include "simulate/coin_ledger.h"
#include "simulate/table.h"
#include "tests/simulate/sim_fixture.h"

namespace simulate {
namespace {

namespace fs = std::filesystem;

size_t columnOf(const char* name) {
  for (size_t c = 0; c < kCoinColumns.size(); ++c) {
    if (std::string_view(kCoinColumns[c]) == name) return c;
  }
  return kCoinColumns.size();
}

TEST(SimulateCoins, LedgerEntriesGoToTheirCausesColumnOnce) {
  const ScratchFolder scratch;
  engine::PersistentStore store(scratch.path() + "/p.store", [](const std::string&) {});
  const CoinLedger ledger({"Coins", "Gems"},
                          {{"level payout", columnOf("level")}, {"purchase", columnOf("spent")}});
  engine::Ledger written(store, "Coins");
  written.change(300, "level payout");
  written.change(100, "purchase");
  written.change(160, "lucky find");  // a cause the road does not name
  engine::Ledger(store, "Gems").change(40, "level payout");
  LedgerPlaces seen;
  CoinFlows flows{};
  ledger.tally(store, seen, flows);
  EXPECT_EQ(flows[columnOf("level")], 340);
  EXPECT_EQ(flows[columnOf("spent")], 200);
  EXPECT_EQ(flows[columnOf("other")], 60);  // and the opening entry's 0
  written.change(185, "level payout");
  ledger.tally(store, seen, flows);  // only what came since
  EXPECT_EQ(flows[columnOf("level")], 365);
  EXPECT_EQ(ledger.total(store), 225);
  EXPECT_EQ(flows[columnOf("other")], 60);

  store.setInt("Coins", 999);  // a balance changed beside its ledger
  try {
    ledger.tally(store, seen, flows);
    ADD_FAILURE() << "an unbalanced ledger was read";
  } catch (const SimError& e) {
    EXPECT_NE(std::string(e.what()).find("does not add up"), std::string::npos) << e.what();
  }
}

// Over a run of either build, each player's coin columns, earned less spent, are the balance
// it ends with; every change has a named cause, and the sources the build has all pay.
TEST(SimulateCoins, EachPlayersSourcesLessSpentAreItsBalance) {
  const struct {
    const char* build;
    std::vector<const char*> paying;
  } builds[] = {{"main", {"level", "daily", "video", "spent"}}, {"second", {"level", "daily"}}};
  for (const auto& b : builds) {
    const ScratchFolder scratch;
    Request r = smallRequest((fs::path(scratch.path()) / "out").string(), 6, 4);
    r.build = b.build;
    std::ostringstream said;
    simulatePopulation(r, said);
    const Table days = readCsv((fs::path(r.out) / "days.csv").string());
    std::map<int64_t, int64_t> flowed, balance;
    std::map<std::string, int64_t> total;
    for (const auto& row : days.rows) {
      const int64_t player = row[days.column("player")];
      for (const char* source : kCoinColumns) {
        const int64_t coins = row[days.column(std::string("coins_") + source)];
        flowed[player] += std::string_view(source) == "spent" ? -coins : coins;
        total[source] += coins;
      }
      balance[player] = row[days.column("coins")];
    }
    EXPECT_EQ(flowed, balance) << b.build;
    EXPECT_EQ(total["other"], 0) << b.build;
    for (const char* source : b.paying) EXPECT_GT(total[source], 0) << b.build << ": " << source;
  }
}

}  // namespace
}  // namespace simulate
