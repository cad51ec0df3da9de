/*
 * Sorts the changes in the coin ledgers of a store into report columns. readCoinLedger builds the
 * list of balances and the cause-to-column map from JSON; tally then walks each balance's ledger
 * and adds new entries to the flows. The caller keeps the place reached in each ledger between
 * calls, so repeated tallies of a store count an entry once. A ledger that does not add up, or
 * that has dropped uncounted entries, raises an error.
 */
#include "simulate/coin_ledger.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "engine/store/ledger.h"
#include "engine/store/store.h"
#include "simulate/json_file.h"
#include "simulate/sim_error.h"

namespace simulate {

namespace {

// An unknown name yields the number of columns, which readCoinLedger tests for before the result
// is used as an index.
constexpr size_t columnOf(std::string_view name) {
  return static_cast<size_t>(std::find(kCoinColumns.begin(), kCoinColumns.end(), name) -
                             kCoinColumns.begin());
}
constexpr size_t kOther = columnOf("other"), kSpent = columnOf("spent");

// The balance and its ledger's keys as the store holds them now.
engine::store::ValueMap ledgerValues(const engine::PersistentStore& store,
                                     const std::string& balanceKey) {
  engine::store::ValueMap values;
  const std::string prefix = "ledger/" + balanceKey + "/";
  for (const std::string& key : store.keys()) {
    // The prefix ends in a slash so that a balance named Level does not also pick up the ledger of
    // LevelPoints.
    if (key != balanceKey && !key.starts_with(prefix)) continue;
    if (const std::optional<std::string> text = store.getString(key)) {
      values.emplace(key, *text);
    } else {
      values.emplace(key, store.getInt(key));
    }
  }
  return values;
}

}  // namespace

void CoinLedger::tally(const engine::PersistentStore& store, LedgerPlaces& read,
                       CoinFlows& flows) const {
  for (const std::string& key : balanceKeys_) tallyOne(store, key, read[key], flows);
}

int64_t CoinLedger::total(const engine::PersistentStore& store) const {
  // Summed in 64 bits, since several int balances together can exceed an int.
  int64_t sum = 0;
  for (const std::string& key : balanceKeys_) sum += store.getInt(key);
  return sum;
}

void CoinLedger::tallyOne(const engine::PersistentStore& store, const std::string& balanceKey,
                          long long& seen, CoinFlows& flows) const {
  const auto accounts = engine::Ledger::readAll(ledgerValues(store, balanceKey));
  const auto account = std::find_if(accounts.begin(), accounts.end(),
                                    [&](const auto& a) { return a.balanceKey == balanceKey; });
  if (account == accounts.end()) return;  // nothing has changed the balance yet
  if (!account->balances()) {
    throw SimError(fmt::format("{}: the ledger of \"{}\" does not add up to its balance",
                               store.path(), balanceKey));
  }
  // seen is the next entry number to count. If it is 5 and the oldest entry held is 8, entries 5
  // to 7 are gone and the flows would silently fall short, so the run stops; an oldest entry of 5
  // or lower leaves no gap.
  if (!account->entries.empty() && account->entries.front().number > seen) {
    throw SimError(fmt::format("{}: the ledger of \"{}\" no longer holds entry {}", store.path(),
                               balanceKey, seen));
  }
  for (const engine::LedgerEntry& entry : account->entries) {
    if (entry.number < seen) continue;
    const auto column = columnOfCause_.find(entry.cause);
    // A cause without a mapping still counts, under "other", so no change drops out of the flows.
    const size_t c = column == columnOfCause_.end() ? kOther : column->second;
    // Spending is stored as a negative change but reported as a positive amount: -300 adds 300 to
    // the spent column.
    flows[c] += c == kSpent ? -entry.change : entry.change;
    // Advances the caller's place through the reference, past the entry just counted.
    seen = entry.number + 1;
  }
}

CoinLedger readCoinLedger(const JsonFile& file) {
  std::vector<std::string> balanceKeys;
  const nlohmann::json& balances = file.at("/ledger/balances");
  for (size_t i = 0; i < balances.size(); ++i)
    balanceKeys.push_back(file.text("/ledger/balances/" + std::to_string(i)));
  if (balanceKeys.empty()) file.fail("/ledger/balances", "names no balance");
  std::map<std::string, size_t> columnOfCause;
  for (const auto& [cause, column] : file.at("/ledger/causes").items()) {
    const std::string pointer = "/ledger/causes/" + cause;
    const std::string name = file.text(pointer);
    const size_t at = columnOf(name);
    // A misspelt column stops the reading here, where the file and the pointer to the entry are
    // known.
    if (at == kCoinColumns.size()) file.fail(pointer, "names no coin column");
    columnOfCause[cause] = at;
  }
  return {std::move(balanceKeys), std::move(columnOfCause)};
}

}  // namespace simulate
