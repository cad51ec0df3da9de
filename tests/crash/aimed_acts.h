#pragma once

#include <cstdint>
#include <vector>

namespace crashtest {

struct Spread {
  double median = 0, p99 = 0, most = 0;
};
[[nodiscard]] Spread spreadOf(std::vector<double> samples);

// Kills writers 0-2 ms after they began an act that writes several keys (a level's pay, its
// balance, the count of acts, an entry of the act), and checks that each file holds whole acts
// only. grouped: the acts use the store's write groups. Returns the exit status.
int runAimedTrials(int trials, uint64_t seed, bool grouped);

}  // namespace crashtest
