/*
 * Holds tables of whole numbers and moves them to and from CSV. Writing puts the header first and
 * then a line for each row; reading splits the same way and accepts a row only if it has as many
 * cells as the header, so an index found by column name fits the rows that were read.
 */
#include "simulate/table.h"

#include <charconv>
#include <fstream>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "simulate/sim_error.h"
#include "simulate/split.h"

namespace simulate {

namespace {

std::vector<int64_t> parseRow(std::string_view line, size_t width, const std::string& where) {
  const std::vector<std::string_view> cells = splitOn(line, ',');
  if (cells.size() != width) {
    throw SimError(
        fmt::format("{}: {} values where the header has {}", where, cells.size(), width));
  }
  std::vector<int64_t> row(width);
  for (size_t i = 0; i < width; ++i) {
    const char* end = cells[i].data() + cells[i].size();
    const auto [ptr, ec] = std::from_chars(cells[i].data(), end, row[i]);
    // from_chars stops at the first character that is not part of the number, so ptr != end
    // rejects 12x and also a trailing carriage return.
    if (ec != std::errc() || ptr != end || cells[i].empty()) {
      throw SimError(
          fmt::format("{}: \"{}\" in column {} is no whole number", where, cells[i], i + 1));
    }
  }
  return row;
}

}  // namespace

size_t Table::column(std::string_view name) const {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] == name) return i;
  }
  throw SimError(fmt::format("no column {}", name));
}

void Table::append(const Table& other) {
  // The order of the columns counts as well as their names, since cells are matched by position.
  if (other.columns != columns) throw SimError("tables of different columns cannot be joined");
  rows.insert(rows.end(), other.rows.begin(), other.rows.end());
}

void writeCsv(const Table& table, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << fmt::format("{}\n", fmt::join(table.columns, ","));
  for (const std::vector<int64_t>& row : table.rows)
    out << fmt::format("{}\n", fmt::join(row, ","));
  // A failed write leaves the stream in error, so this one check covers the header and the rows.
  if (!out.flush()) throw SimError(path + ": cannot be written");
}

Table readCsv(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SimError(path + ": cannot be read");
  Table table;
  std::string line;
  if (!std::getline(in, line) || line.empty()) throw SimError(path + ":1: no header");
  for (std::string_view name : splitOn(line, ',')) table.columns.emplace_back(name);
  for (size_t number = 2; std::getline(in, line); ++number) {
    table.rows.push_back(parseRow(line, table.columns.size(), fmt::format("{}:{}", path, number)));
  }
  return table;
}

}  // namespace simulate
