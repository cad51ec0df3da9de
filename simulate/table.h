#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace simulate {

// Rows of whole numbers under named columns: every figure a run writes is whole (times in
// tenths of a second, shares in percent), so a CSV read back is exactly what was written and
// a merge of shards computes what one run does.
struct Table {
  std::vector<std::string> columns;
  std::vector<std::vector<int64_t>> rows;

  // Throws SimError when there is no such column.
  [[nodiscard]] size_t column(std::string_view name) const;
  void append(const Table& other);
};

void writeCsv(const Table& table, const std::string& path);
// Throws SimError naming the file and line of anything that is not such a table.
[[nodiscard]] Table readCsv(const std::string& path);

}  // namespace simulate
