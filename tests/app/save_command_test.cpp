/*
 * Runs the save command on a real store file, through the command line's entry point, and checks
 * its status and both output streams. The fixture writes a small store with one ledger and closes
 * it; a test may then change the file, through the store or by plain SQL, and run save on the
 * result. An open store holds the file alone, so it must be closed before save can read it.
 */
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/cli.h"
#include "engine/store/ledger.h"
#include "engine/store/store.h"

namespace mechshift {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

struct Said {
  int status;
  std::string out;
  std::string err;
};

struct SaveCommand : testing::Test {
  // The process id keeps test programs that run at once apart. path is built from dir and must
  // stay declared after it.
  fs::path dir = fs::temp_directory_path() / ("save_command_test_" + std::to_string(getpid()));
  std::string path = (dir / "progress.db").string();

  // change takes the new balance, not the difference: 0 to 500 is entered as +500, then 500 to 450
  // as -50. The store closes as the constructor ends.
  SaveCommand() {
    fs::create_directories(dir);
    engine::PersistentStore store(path, nullptr);
    store.setString("name", "Ada");
    engine::Ledger ledger(store, "TotalEarning");
    ledger.change(500, "level payout");
    ledger.change(450, "purchase");
  }
  ~SaveCommand() override { fs::remove_all(dir); }

  Said save(const std::string& what) {
    std::vector<std::string> words = {"mechshift", "save", what, "--store", path};
    std::vector<char*> argv;
    // argv points into words, which must not grow before the call returns.
    for (std::string& w : words) argv.push_back(w.data());
    std::ostringstream out, err;
    const int status = runCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
  }
  void sql(const std::string& statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
};

TEST_F(SaveCommand, ShowsTheValuesTheLedgerAndThatTheyAgree) {
  const Said shown = save("show");
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_THAT(shown.out, AllOf(HasSubstr("\"TotalEarning\" = 450\n"),
                               HasSubstr("\"name\" = \"Ada\"\n"), HasSubstr("keys of ledgers")));
  const Said ledger = save("ledger");
  EXPECT_THAT(ledger.out, AllOf(HasSubstr("\"TotalEarning\": balance 450, ledger sum 450\n"),
                                HasSubstr("  #0 +0 opening\n  #1 +500 level payout\n"
                                          "  #2 -50 purchase\n")));
  const Said checked = save("check");
  EXPECT_EQ(checked.status, 0);
  EXPECT_THAT(checked.out, HasSubstr("ledger sum 450: ok\nthe save checks out\n"));
}

TEST_F(SaveCommand, ACheckFailsOnABalanceThatMovedWithoutItsLedger) {
  { engine::PersistentStore(path, nullptr).setInt("TotalEarning", 2147483647); }
  // The temporary store above ended with its statement, so the file is free again.
  const Said checked = save("check");
  EXPECT_EQ(checked.status, 1);
  EXPECT_THAT(checked.out, HasSubstr("balance 2147483647, ledger sum 450: MISMATCH"));
}

// The row holds the real 2.5 where a whole number belongs. save reports it but leaves it in place,
// so check fails until a store is opened and moves it aside.
TEST_F(SaveCommand, RowsThatHoldNoValueAreListedThenKeptAside) {
  sql("INSERT INTO prefs VALUES('bad', 0, 2.5, NULL)");
  Said shown = save("show");
  EXPECT_THAT(shown.out, HasSubstr("holds no value: the key 'bad' was dropped"));
  EXPECT_EQ(save("check").status, 1);
  { engine::PersistentStore reopened(path, nullptr); }  // the game moves the row aside
  shown = save("show");
  EXPECT_THAT(shown.out, HasSubstr("kept aside: a text 'bad', kind an integer '0', int a real"));
  EXPECT_EQ(save("check").status, 0);
}

TEST_F(SaveCommand, AFileItCannotReadIsAnErrorNamingIt) {
  {
    engine::PersistentStore running(path, nullptr);
    const Said held = save("show");
    EXPECT_EQ(held.status, 1);
    EXPECT_THAT(held.err, AllOf(HasSubstr(path), HasSubstr("holds it alone")));
  }
  fs::remove(path);
  const Said missing = save("show");
  EXPECT_EQ(missing.status, 1);
  EXPECT_THAT(missing.err, HasSubstr(path + ": no store file there"));
}

}  // namespace
}  // namespace mechshift
