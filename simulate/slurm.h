#pragma once

#include <iosfwd>
#include <string>

#include "simulate/simulation.h"

namespace simulate {

// The batch script of an array of shards tasks, each running `mechshift simulate --shard
// i/shards` of the request into OUT/shard-i. Every word taken from the request is checked
// and shell-quoted; throws SimError for an out folder or a key it would not quote safely.
[[nodiscard]] std::string batchScript(const Request& request, int shards,
                                      const std::string& program);

// Writes OUT/simulate.sbatch and submits it with sbatch (or prints it); says how to merge.
int submitArray(const Request& request, int shards, bool printOnly, std::ostream& out);

}  // namespace simulate
