/*
 * Keeps a bounded history beside an int balance, as texts in the same store under "ledger/KEY/".
 * Entry n lives in slot n % kKeptEntries, "next" holds the count written so far, and "carried"
 * holds the sum of changes whose slots were reused. change() reads the old balance, appends the
 * difference and sets the new balance inside one write group. readAll() works from a plain value
 * map instead, rebuilding accounts so that carried plus kept entries can be compared with the
 * balance.
 */
#include "engine/store/ledger.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "engine/store/store.h"

namespace engine {
namespace {

constexpr std::string_view kLedgers = "ledger/";
constexpr std::string_view kNext = "next";        // int: entries written so far
constexpr std::string_view kCarried = "carried";  // text: the sum of entries no longer kept

// Accepts only text that is a number from end to end, so "12x" clears ok. It never sets ok back to
// true, which lets a caller start with true, read several numbers and test once.
long long readNumber(std::string_view text, bool& ok) {
  long long number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  ok = ok && error == std::errc() && end == text.data() + text.size();
  return number;
}

// "NUMBER CHANGE CAUSE"; none when the text is not.
std::optional<LedgerEntry> parseEntry(std::string_view text) {
  const size_t first = text.find(' ');
  const size_t second = first == std::string_view::npos ? first : text.find(' ', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  bool ok = true;
  LedgerEntry entry;
  entry.number = readNumber(text.substr(0, first), ok);
  entry.change = readNumber(text.substr(first + 1, second - first - 1), ok);
  // The cause is the rest of the text, so it may contain spaces: "12 -50 bought a hat" gives
  // number 12, change -50 and cause "bought a hat".
  entry.cause = std::string(text.substr(second + 1));
  return ok ? std::optional(entry) : std::nullopt;
}

const int* intAt(const store::ValueMap& values, const std::string& key) {
  const auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<int>(&it->second);
}

const std::string* textAt(const store::ValueMap& values, const std::string& key) {
  const auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
}

LedgerAccount readAccount(const store::ValueMap& values, const std::string& balanceKey) {
  const std::string prefix = std::string(kLedgers) + balanceKey + "/";
  LedgerAccount account{balanceKey, {}, 0, {}, {}};
  if (const int* balance = intAt(values, balanceKey)) account.balance = *balance;
  const int* next = intAt(values, prefix + std::string(kNext));
  const long long count = next ? *next : 0;
  if (const std::string* carried = textAt(values, prefix + std::string(kCarried))) {
    bool ok = true;
    account.carried = readNumber(*carried, ok);
    if (!ok) account.unreadable.push_back("carried: " + *carried);
  }
  // Walks the entries that should still be kept, oldest first. With a count of 1003, n runs from 3
  // to 1002, and slots 0 to 2 hold entries 1000 to 1002.
  for (long long n = std::max(0LL, count - Ledger::kKeptEntries); n < count; ++n) {
    const std::string key = prefix + std::to_string(n % Ledger::kKeptEntries);
    const std::string* text = textAt(values, key);
    std::optional<LedgerEntry> entry = text ? parseEntry(*text) : std::nullopt;
    // The stored number must match, since a slot may hold a well-formed entry from another round
    // of the ring.
    if (entry && entry->number == n) {
      account.entries.push_back(std::move(*entry));
    } else {
      account.unreadable.push_back(key + ": " + (text ? *text : std::string("(missing)")));
    }
  }
  return account;
}

}  // namespace

long long LedgerAccount::sum() const {
  long long total = carried;
  for (const LedgerEntry& entry : entries) total += entry.change;
  return total;
}

Ledger::Ledger(PersistentStore& store, std::string_view balanceKey)
    : store_(store),
      balanceKey_(balanceKey),
      prefix_(std::string(kLedgers) + std::string(balanceKey) + "/") {}

void Ledger::change(int newBalance, std::string_view cause) {
  // Must be opened before the first write and outlive the last, because its destructor hands the
  // entries and the balance over together.
  const PersistentStore::WriteGroup act(store_);
  const int old = store_.getInt(balanceKey_);
  // A balance of 50 without a ledger, changed to 80, gets the entries "0 50 opening" and "1 30
  // CAUSE", which sum to 80.
  if (!store_.hasKey(prefix_ + std::string(kNext))) append(old, "opening");
  // Widened before subtracting, since the difference of two ints can exceed the int range.
  append(static_cast<long long>(newBalance) - old, cause);
  store_.setInt(balanceKey_, newBalance);
}

void Ledger::append(long long change, std::string_view cause) {
  const std::string nextKey = prefix_ + std::string(kNext);
  const long long n = store_.getInt(nextKey);
  const std::string slot = prefix_ + std::to_string(n % kKeptEntries);
  // From entry 1000 on, the slot is occupied: entry 1000 replaces entry 0. The old text must be
  // read before the slot is written below.
  if (n >= kKeptEntries) {
    // The oldest entry gives its slot up; its change joins the carried sum.
    const std::optional<LedgerEntry> oldest = parseEntry(store_.getString(slot, ""));
    bool ok = true;
    const std::string carriedKey = prefix_ + std::string(kCarried);
    const long long carried = readNumber(store_.getString(carriedKey, "0"), ok);
    store_.setString(carriedKey, std::to_string(carried + (oldest ? oldest->change : 0)));
  }
  store_.setString(slot, fmt::format("{} {} {}", n, change, cause));
  store_.setInt(nextKey, static_cast<int>(n + 1));
}

std::vector<LedgerAccount> Ledger::readAll(const store::ValueMap& values) {
  std::vector<LedgerAccount> accounts;
  // A ledger is recognised by its "next" key: "ledger/coins/next" yields the balance key "coins".
  for (const auto& [key, value] : values) {
    const std::string_view name = key;
    const std::string suffix = "/" + std::string(kNext);
    if (!name.starts_with(kLedgers) || !name.ends_with(suffix)) continue;
    const std::string_view balanceKey =
        name.substr(kLedgers.size(), name.size() - kLedgers.size() - suffix.size());
    accounts.push_back(readAccount(values, std::string(balanceKey)));
  }
  std::sort(accounts.begin(), accounts.end(),
            [](const auto& a, const auto& b) { return a.balanceKey < b.balanceKey; });
  return accounts;
}

}  // namespace engine
