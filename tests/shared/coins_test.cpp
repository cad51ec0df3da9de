/*
 * Checks the coin balance at its limits and the ledger that records its changes. Tests go through
 * Coins for payments and purchases, and write the store directly only to stage an earlier save.
 * The log shows refusals and losses at once, but the ledger and the values kept aside are read
 * from the file, so the world must be closed first. Each test has a folder and a store file of its
 * own.
 */
#include "shared/coins.h"

#include <climits>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/store/ledger.h"
#include "engine/store/store.h"
#include "engine/store/store_file.h"

namespace progress {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;

struct CoinsTest : testing::Test {
  // The process id and the test's name keep tests that run at the same time out of each other's
  // files.
  fs::path dir =
      fs::temp_directory_path() / ("coins_test_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Optional so that a test can close the world, and with it the store, before the fixture itself
  // goes.
  std::optional<engine::World> world;

  CoinsTest() {
    fs::create_directories(dir);
    engine::WorldConfig config;
    config.storePath = (dir / "progress.db").string();
    world.emplace(config);
  }
  ~CoinsTest() override {
    // The store must be closed before its folder is deleted. Resetting again does nothing if the
    // test has already closed the world.
    world.reset();
    fs::remove_all(dir);
  }
  engine::PersistentStore& store() { return world->store(); }
  // The ledger of the balance as the file holds it, once the world has closed its store.
  engine::LedgerAccount savedLedger() {
    // From here on the optional is empty, so a test must not use store(), world or its Coins after
    // this call.
    world.reset();
    const auto accounts =
        engine::Ledger::readAll(engine::readStoreFile((dir / "progress.db").string()).values);
    // An empty account stands for a file without a ledger. These tests change a single balance, so
    // the first account is the one wanted.
    return accounts.empty() ? engine::LedgerAccount{} : accounts.front();
  }
};

TEST_F(CoinsTest, AddsStopAtTheLargestBalanceAndTakesRefuseWhatIsNotThere) {
  // Nearly full: 47 of the 100 coins still fit and 53 are lost. A negative saved balance is warned
  // of but still counted, so -5 + 10 gives 5.
  const struct {
    const char* name;
    int start;
    bool add;
    int amount;
    int balance;
    const char* warned;  // empty: no warning
  } cases[] = {
      {"full balance", INT_MAX, true, 100, INT_MAX, "is full at 2147483647; 100 of the 100"},
      {"nearly full", INT_MAX - 47, true, 100, INT_MAX, "53 of the 100 coins"},
      {"content's largest reward", 1, true, INT_MAX, INT_MAX, "1 of the 2147483647"},
      {"negative reward", 5, true, -3, 5, "below 0; nothing is paid"},
      {"ordinary pay", 5, true, 10, 15, ""},
      {"short of the price", 50, false, 60, 50, ""},
      {"negative price", 50, false, -10, 50, "below 0; nothing is taken"},
      {"the whole balance", 50, false, 50, 0, ""},
      {"negative balance", -5, true, 10, 5, "the saved balance -5 is below 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store().setInt(TotalEarning, c.start);
    // The log grows over all the cases, so only lines from here on belong to this one. It is taken
    // before Coins is made, so that warnings from its constructor count too.
    const size_t linesBefore = world->log().lines().size();
    Coins coins(*world);
    if (c.add) {
      EXPECT_EQ(coins.add(c.amount, CoinCause::Grant), c.balance);
    } else {
      // A successful take always changes the balance here, since no case takes 0; an unchanged
      // balance therefore means a refusal.
      EXPECT_EQ(coins.take(c.amount, CoinCause::Purchase), c.balance != c.start);
    }
    EXPECT_EQ(coins.balance(), c.balance);
    std::string said;
    const auto& lines = world->log().lines();
    for (size_t i = linesBefore; i < lines.size(); ++i) said += lines[i].text + "\n";
    // An empty string demands silence: any line logged fails the case.
    if (*c.warned) {
      EXPECT_THAT(said, HasSubstr(c.warned));
    } else {
      EXPECT_EQ(said, "");
    }
  }
}

// A save kept before ledgers opens its ledger with what it held; every change follows.
TEST_F(CoinsTest, EveryChangeIsInTheLedgerWhoseSumIsTheBalance) {
  // Written past the ledger, as in a save without one; the first change then records these 500 as
  // the opening entry.
  store().setInt(TotalEarning, 500);
  Coins coins(*world);
  coins.add(100, CoinCause::LevelPayout);
  EXPECT_TRUE(coins.take(30, CoinCause::Purchase));
  EXPECT_FALSE(coins.take(1000, CoinCause::Purchase));
  // The balance is 500 + 100 - 30 = 570, so setting it to 7 is recorded as a change of -563 under
  // the cause "grant".
  coins.setTo(7);
  const engine::LedgerAccount ledger = savedLedger();
  EXPECT_EQ(ledger.balanceKey, TotalEarning);
  EXPECT_EQ(ledger.balance, 7);
  EXPECT_TRUE(ledger.balances());
  // Four entries for five steps: the refused purchase of 1000 leaves no trace.
  EXPECT_THAT(ledger.entries, ElementsAre(Field(&engine::LedgerEntry::cause, "opening"),
                                          Field(&engine::LedgerEntry::cause, "level payout"),
                                          Field(&engine::LedgerEntry::cause, "purchase"),
                                          Field(&engine::LedgerEntry::cause, "grant")));
  EXPECT_EQ(ledger.entries[0].change, 500);
  EXPECT_EQ(ledger.entries[2].change, -30);
  EXPECT_EQ(ledger.entries[3].change, -563);
}

// Only the latest entries are kept; those before them stay in the sum.
TEST_F(CoinsTest, ALongLedgerKeepsItsSum) {
  Coins coins(*world);
  // The amounts run from 0 to 6. The last number, 2500, shows that the adds of 0 are entered as
  // well.
  for (int i = 0; i < 2500; ++i) coins.add(i % 7, CoinCause::Video);
  const engine::LedgerAccount ledger = savedLedger();
  EXPECT_EQ(ledger.entries.size(), size_t(engine::Ledger::kKeptEntries));
  EXPECT_EQ(ledger.entries.back().number, 2500);  // the opening entry is number 0
  // The dropped entries live on in this figure; without it, the kept ones would no longer add up
  // to the balance.
  EXPECT_NE(ledger.carried, 0);
  EXPECT_TRUE(ledger.balances()) << ledger.sum() << " against " << *ledger.balance;
}

TEST_F(CoinsTest, CoinsSavedAsTextAreWarnedOfAndKeptAside) {
  store().setString(TotalEarning, "5000");
  Coins coins(*world);
  // The text counts as no coins, so the result is 100 and not 5100.
  EXPECT_EQ(coins.add(100, CoinCause::DailyReward), 100);
  EXPECT_TRUE(world->log().contains("holds the text \"5000\", not a number of coins"));
  EXPECT_TRUE(world->log().contains("the old value is kept aside"));
  // The file is read only once the world has closed its store.
  world.reset();
  const engine::StoreSnapshot save = engine::readStoreFile((dir / "progress.db").string());
  ASSERT_EQ(save.keptAside.size(), 1u);
  EXPECT_THAT(save.keptAside[0], HasSubstr("'5000'"));
}

}  // namespace
}  // namespace progress
