/*
 * Prints a saved store's values, prints its ledgers, or checks that balances agree with them.
 * addSaveCommand binds the command line to SaveOptions; runSave later reads the file into one
 * snapshot and hands it to show, ledger or check. These work on that snapshot alone and return the
 * exit status, and a runtime_error from any of them becomes a message and status 1.
 */
#include "app/save_command.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ostream.h>
#include <CLI/CLI.hpp>

#include "engine/store/ledger.h"
#include "engine/store/store_file.h"

namespace mechshift {
namespace {

bool isLedgerKey(const std::string& key) {
  return key.starts_with("ledger/");
}

// Text is quoted and escaped, so the int 5 prints as 5 and the text 5 as "5", and a line break
// inside a value cannot split its row.
std::string shown(const engine::store::Value& value) {
  if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
  return fmt::format("{:?}", std::get<std::string>(value));
}

int show(const engine::StoreSnapshot& save, std::ostream& out) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : save.values) keys.push_back(key);
  // Sorted so that two listings of the same save can be compared line by line.
  std::sort(keys.begin(), keys.end());
  size_t ledgerKeys = 0;
  for (const std::string& key : keys) {
    if (isLedgerKey(key)) {
      ++ledgerKeys;
    } else {
      fmt::print(out, "{:?} = {}\n", key, shown(save.values.at(key)));
    }
  }
  if (ledgerKeys > 0) fmt::print(out, "({} keys of ledgers: mechshift save ledger)\n", ledgerKeys);
  for (const std::string& row : save.dropped) fmt::print(out, "holds no value: {}\n", row);
  for (const std::string& row : save.keptAside) fmt::print(out, "kept aside: {}\n", row);
  return 0;
}

// The balance is optional: without one the account is still listed, with words in place of the
// number.
std::string balanceText(const engine::LedgerAccount& account) {
  return account.balance ? std::to_string(*account.balance) : std::string("not an int");
}

int ledger(const engine::StoreSnapshot& save, std::ostream& out) {
  const std::vector<engine::LedgerAccount> accounts = engine::Ledger::readAll(save.values);
  if (accounts.empty()) fmt::print(out, "no ledgers\n");
  for (const engine::LedgerAccount& account : accounts) {
    fmt::print(out, "{:?}: balance {}, ledger sum {}\n", account.balanceKey, balanceText(account),
               account.sum());
    // The plus sign in the format prints gains with a sign too: 50 shows as +50, and -20 stays
    // -20.
    if (account.carried != 0)
      fmt::print(out, "  {:+} carried from earlier entries\n", account.carried);
    for (const engine::LedgerEntry& entry : account.entries) {
      fmt::print(out, "  #{} {:+} {}\n", entry.number, entry.change, entry.cause);
    }
    for (const std::string& bad : account.unreadable) fmt::print(out, "  unreadable: {}\n", bad);
  }
  return 0;
}

// Whether every balance equals its ledger's sum and every row holds a value.
int check(const engine::StoreSnapshot& save, std::ostream& out) {
  // Set to 1 by the first problem and never set back, while the loops go on so that every problem
  // is listed. Rows kept aside do not count against the save, and a save without ledgers or
  // dropped rows passes.
  int status = 0;
  for (const engine::LedgerAccount& account : engine::Ledger::readAll(save.values)) {
    const bool ok = account.balances();
    fmt::print(out, "{:?}: balance {}, ledger sum {}: {}\n", account.balanceKey,
               balanceText(account), account.sum(), ok ? "ok" : "MISMATCH");
    if (!ok) status = 1;
  }
  for (const std::string& row : save.dropped) {
    fmt::print(out, "holds no value: {}\n", row);
    status = 1;
  }
  fmt::print(out, "{}\n", status == 0 ? "the save checks out" : "the save does not check out");
  return status;
}

}  // namespace

// The options are bound by reference and filled when the command line is parsed, so `o` must
// outlive the parsing.
void addSaveCommand(CLI::App& app, SaveOptions& o) {
  CLI::App* save = app.add_subcommand(
      "save", "Reads a saved store without changing it: its values, its ledgers, or a check");
  save->add_option("WHAT", o.what, "show, ledger or check")
      ->required()
      ->check(CLI::IsMember({"show", "ledger", "check"}));
  save->add_option("--store", o.store, "The store file")->capture_default_str();
}

int runSave(const SaveOptions& o, std::ostream& out, std::ostream& err) {
  try {
    const engine::StoreSnapshot save = engine::readStoreFile(o.store);
    if (o.what == "show") return show(save, out);
    if (o.what == "ledger") return ledger(save, out);
    // The parser admits only three words, so this is `check`; a caller filling SaveOptions itself
    // gets the check for any other word.
    return check(save, out);
  } catch (const std::runtime_error& e) {
    fmt::print(err, "mechshift save: {}\n", e.what());
    return 1;
  }
}

}  // namespace mechshift
