/*
 * Turns a grid file into named points, each a set of parameter values that remember their place in
 * the file. Points are either listed one by one or built as combinations, and both ways end in the
 * same check that names are unique and fit for folders. The first fault found ends the reading
 * through JsonFile::fail.
 */
#include "simulate/grid.h"

#include <cctype>
#include <set>

#include <fmt/format.h>

#include "simulate/json_file.h"

namespace simulate {

namespace {

// Names that make folders: letters, digits, '-', '_', '.', never a path.
bool isFolderName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 100) return false;
  for (char c : name) {
    // The cast is needed because std::isalnum is undefined for a negative char, which a byte of
    // non-ASCII text can be.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
      return false;
  }
  return true;
}

// The shortest form that reads back as the same number, so different values give different names.
std::string numberText(double v) {
  return fmt::format("{}", v);
}

Parameter parameterAt(const JsonFile& f, const std::string& key, const nlohmann::json& value,
                      const std::string& at) {
  if (!value.is_number()) f.fail(at, "must be a number");
  return {key, value.get<double>(), fmt::format("{}: {}", f.file(), at)};
}

Grid listedPoints(const JsonFile& f) {
  Grid grid;
  const nlohmann::json& points = f.at("/points");
  if (!points.is_array() || points.empty()) f.fail("/points", "must be a list of points");
  for (size_t i = 0; i < points.size(); ++i) {
    const std::string at = fmt::format("/points/{}", i);
    GridPoint point{f.text(at + "/name"), {}};
    if (!f.at(at + "/set").is_object()) f.fail(at + "/set", "must be an object of KEY: NUMBER");
    for (const auto& [key, value] : f.at(at + "/set").items()) {
      point.parameters.push_back(parameterAt(f, key, value, at + "/set/" + key));
    }
    grid.points.push_back(std::move(point));
  }
  return grid;
}

Grid combinations(const JsonFile& f) {
  // Begins with one unnamed point for the first key to multiply; beginning with none would leave
  // none. A: [1.5, 2.5] and B: [3.5] grow it to two points, "A-1.5_B-3.5" and "A-2.5_B-3.5".
  Grid grid{{GridPoint{"", {}}}};
  for (const auto& [key, values] : f.at("/vary").items()) {
    const std::string at = "/vary/" + key;
    if (!values.is_array() || values.empty()) f.fail(at, "must be a list of numbers");
    Grid next;
    for (const GridPoint& point : grid.points) {
      for (size_t i = 0; i < values.size(); ++i) {
        GridPoint p = point;
        // parameterAt refuses a value that is no number before the name below converts it.
        p.parameters.push_back(parameterAt(f, key, values[i], fmt::format("{}/{}", at, i)));
        p.name += (p.name.empty() ? "" : "_") + key + "-" + numberText(values[i].get<double>());
        next.points.push_back(std::move(p));
      }
    }
    grid = std::move(next);
  }
  // No key may have an empty list, so there is always a front point. Its name is still empty only
  // when /vary held nothing.
  if (grid.points.front().name.empty()) f.fail("/vary", "must name at least one parameter");
  return grid;
}

}  // namespace

Grid readGrid(const JsonFile& f) {
  const bool listed = f.doc().contains("points");
  // Equal means both are there or neither is, and both cases fail.
  if (listed == f.doc().contains("vary")) f.fail("", "needs either \"points\" or \"vary\"");
  Grid grid = listed ? listedPoints(f) : combinations(f);
  std::set<std::string> names;
  for (size_t i = 0; i < grid.points.size(); ++i) {
    const std::string& name = grid.points[i].name;
    if (!isFolderName(name)) {
      f.fail(fmt::format("/points/{}/name", i),
             fmt::format("\"{}\" is no folder name (letters, digits, - _ .)", name));
    }
    if (!names.insert(name).second) f.fail(fmt::format("/points/{}/name", i), "repeats a name");
  }
  return grid;
}

}  // namespace simulate
