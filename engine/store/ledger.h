#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/store_value.h"

namespace engine {

class PersistentStore;

// One change of a balance, as its ledger keeps it.
struct LedgerEntry {
  long long number = 0;  // counts the balance's changes from its first
  long long change = 0;
  std::string cause;
};

// A balance's ledger as read back: its latest entries, and the sum of those before them.
struct LedgerAccount {
  std::string balanceKey;
  std::optional<int> balance;  // none when the key holds no int
  long long carried = 0;
  std::vector<LedgerEntry> entries;
  std::vector<std::string> unreadable;  // entries that are not "NUMBER CHANGE CAUSE"

  [[nodiscard]] long long sum() const;
  [[nodiscard]] bool balances() const { return unreadable.empty() && sum() == balance.value_or(0); }
};

// The record of every change of an int balance, kept in the same store: the new balance and its
// entry are written in one write group, so the file never holds one without the other. The last
// kKeptEntries entries are kept, and the sum of those before them, so it stays bounded.
class Ledger {
 public:
  static constexpr long long kKeptEntries = 1000;

  Ledger(PersistentStore& store, std::string_view balanceKey);

  // Writes the new balance with an entry of the change and its cause. A balance without a ledger
  // yet (saved before ledgers were kept) first gets an opening entry of what it held.
  void change(int newBalance, std::string_view cause);

  // Every ledger among a store's values.
  [[nodiscard]] static std::vector<LedgerAccount> readAll(const store::ValueMap& values);

 private:
  void append(long long change, std::string_view cause);

  PersistentStore& store_;
  std::string balanceKey_;
  std::string prefix_;
};

}  // namespace engine
