/*
 * Reduces the day rows and attempt rows of a run to one JSON summary. Columns are found by name,
 * and the helpers scan the rows for themselves, sharing no state. What a player ended with comes
 * from its last day row, which relies on the rows of a player being in day order. Keys keep the
 * order in which they are added, and quotients are rounded, so the text is stable.
 */
#include "simulate/summary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "simulate/coin_ledger.h"

namespace simulate {

namespace {

using Json = nlohmann::ordered_json;
using Rows = std::vector<std::vector<int64_t>>;

// Nearest rank of a sorted list: a value that occurs in it, the same on every machine.
int64_t percentile(std::vector<int64_t> values, int pct) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Adding 99 rounds the rank up: for 10 values, p50 is (500 + 99) / 100 = 5, the fifth smallest,
  // and p90 of 3 values is rank 3. The floor of 1 covers a pct of 0.
  const size_t rank = (values.size() * static_cast<size_t>(pct) + 99) / 100;
  return values[std::max<size_t>(rank, 1) - 1];
}

double ratio(int64_t a, int64_t b) {
  // A run with no attempts or no active days gives 0 here, not a NaN or an infinity, which JSON
  // cannot hold.
  return b == 0 ? 0.0 : static_cast<double>(a) / static_cast<double>(b);
}

// Four decimals: enough for shares, and a fixed text whatever the machine.
double rounded(double v) {
  return std::round(v * 10000) / 10000;
}

// Counts the rows with at least one session. The day is used as an index, so it must lie between 0
// and dayCount - 1.
Json activeByDay(const Table& days, int dayCount) {
  const size_t day = days.column("day"), sessions = days.column("sessions");
  std::vector<int64_t> active(static_cast<size_t>(dayCount), 0);
  for (const auto& row : days.rows) {
    if (row[sessions] > 0) ++active[static_cast<size_t>(row[day])];
  }
  return active;
}

Json balanceByDay(const Table& days, int dayCount) {
  const size_t day = days.column("day"), coins = days.column("coins");
  std::vector<std::vector<int64_t>> byDay(static_cast<size_t>(dayCount));
  // Rows with no sessions are taken too, unlike in activeByDay.
  for (const auto& row : days.rows) byDay[static_cast<size_t>(row[day])].push_back(row[coins]);
  Json out = Json::array();
  for (size_t d = 0; d < byDay.size(); ++d) {
    out.push_back({{"day", d},
                   {"p10", percentile(byDay[d], 10)},
                   {"p50", percentile(byDay[d], 50)},
                   {"p90", percentile(byDay[d], 90)}});
  }
  return out;
}

// Per player, the last day's row (rows of a player come together, in day order).
std::map<int64_t, const std::vector<int64_t>*> lastRows(const Table& days) {
  // Points into days.rows, so the table must outlive the map and stay unchanged.
  std::map<int64_t, const std::vector<int64_t>*> last;
  const size_t player = days.column("player");
  for (const auto& row : days.rows) last[row[player]] = &row;
  return last;
}

Json funnel(const Table& days, const Table& attempts) {
  const size_t levelCol = days.column("level");
  std::map<int64_t, int64_t> reached;  // level: players who reached it
  for (const auto& [id, row] : lastRows(days)) {
    // A player whose last row says level 3 adds one to levels 1, 2 and 3; the floor of 1 puts
    // every player in the first step.
    for (int64_t l = 1; l <= std::max<int64_t>((*row)[levelCol], 1); ++l) ++reached[l];
  }
  std::map<int64_t, std::array<int64_t, 3>> tries;  // level: attempts, wins, tenths
  const size_t level = attempts.column("level"), won = attempts.column("won"),
               tenths = attempts.column("play_tenths");
  for (const auto& row : attempts.rows) {
    auto& t = tries[row[level]];
    t[0] += 1;
    t[1] += row[won];
    t[2] += row[tenths];
  }
  Json out = Json::array();
  // Only levels that some player reached are listed; one without attempts shows zeros.
  for (const auto& [l, players] : reached) {
    const auto t = tries.count(l) ? tries.at(l) : std::array<int64_t, 3>{};
    // Tenths are divided by ten times the attempts: 2 attempts of 450 tenths together give 450 /
    // 20 = 22.5 seconds.
    out.push_back({{"level", l},
                   {"players", players},
                   {"attempts", t[0]},
                   {"winRate", rounded(ratio(t[1], t[0]))},
                   {"meanSeconds", rounded(ratio(t[2], t[0] * 10))}});
  }
  return out;
}

Json coinsBySource(const Table& days) {
  Json out;
  for (const char* source : kCoinColumns) {
    const size_t c = days.column(std::string("coins_") + source);
    int64_t total = 0;
    for (const auto& row : days.rows) total += row[c];
    out[source] = total;
  }
  return out;
}

// For each count of characters beyond the first: how many players own that many by the
// end, and the median first day they did; the same for the first purchase.
Json characters(const Table& days, int players) {
  const size_t player = days.column("player"), day = days.column("day"),
               owned = days.column("characters"), spent = days.column("coins_spent");
  std::map<int64_t, std::map<int64_t, int64_t>> firstDay;  // count: player: day
  std::map<int64_t, int64_t> firstBuy;
  for (const auto& row : days.rows) {
    // emplace keeps the day already there, so the first day wins. A player going from 1 to 3
    // characters on day 5 gets day 5 for both own2 and own3.
    for (int64_t k = 2; k <= row[owned]; ++k) firstDay[k].emplace(row[player], row[day]);
    if (row[spent] > 0) firstBuy.emplace(row[player], row[day]);
  }
  auto entry = [players](const std::map<int64_t, int64_t>& days) {
    std::vector<int64_t> values;
    for (const auto& [id, d] : days) values.push_back(d);
    // With nobody in the map the median is null, because 0 would read as a day.
    return Json{{"players", values.size()},
                {"share", rounded(ratio(static_cast<int64_t>(values.size()), players))},
                {"medianDay", values.empty() ? Json() : Json(percentile(values, 50))}};
  };
  Json out;
  for (const auto& [k, byPlayer] : firstDay) out[fmt::format("own{}", k)] = entry(byPlayer);
  out["firstPurchase"] = entry(firstBuy);
  return out;
}

Json adsPerActiveDay(const Table& days, int64_t activeDays) {
  Json out;
  for (size_t c = 0; c < days.columns.size(); ++c) {
    const std::string& name = days.columns[c];
    if (!name.starts_with("ads_") && name != "videos") continue;
    int64_t total = 0;
    for (const auto& row : days.rows) total += row[c];
    out[name] = rounded(ratio(total, activeDays));
  }
  return out;
}

}  // namespace

Summary summarize(const Results& results, const RunInfo& info) {
  const Table& days = results.days;
  Json active = activeByDay(days, info.days);
  int64_t activeDays = 0;
  for (const Json& n : active) activeDays += n.get<int64_t>();
  const auto last = lastRows(days);
  int64_t levels = 0, coins = 0;
  for (const auto& [id, row] : last) {
    levels += (*row)[days.column("level")];
    coins += (*row)[days.column("coins")];
  }
  // Counts the players that have a day row, not the number asked for, so the shares and means are
  // over players present in the results.
  const int64_t players = static_cast<int64_t>(last.size());
  Json headline = {{"players", players},
                   {"activePlayerDays", activeDays},
                   {"attempts", results.attempts.rows.size()},
                   {"meanLevelReached", rounded(ratio(levels, players))},
                   {"meanCoinsAtEnd", rounded(ratio(coins, players))},
                   {"activeLastDay", active.empty() ? 0 : active.back().get<int64_t>()}};
  return {{"run", infoJson(info)},
          {"headline", headline},
          {"activeByDay", active},
          {"funnel", funnel(days, results.attempts)},
          {"balanceByDay", balanceByDay(days, info.days)},
          {"coinsBySource", coinsBySource(days)},
          {"characters", characters(days, static_cast<int>(players))},
          {"perActivePlayerDay", adsPerActiveDay(days, activeDays)}};
}

}  // namespace simulate
