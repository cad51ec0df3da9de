/*
 * Turns KEY=NUMBER texts into parameters and applies them in one of two places. Keys under
 * population. or ads. change the Setup in memory through applyToSetup; the others change numbers
 * in a scratch copy of the content folder, which RunContent makes. A content key is first looked
 * up in the build's parameters table, which gives the file and the JSON pointer to edit. A refused
 * parameter throws a SimError that starts with where it was written.
 */
#include "simulate/parameters.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include <fmt/format.h>

#include "simulate/json_file.h"
#include "simulate/scratch_folder.h"
#include "simulate/sim_error.h"
#include "simulate/split.h"

namespace simulate {

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// RunContent skips these keys and applyToSetup takes them. A prefix added here needs a branch
// there too, or its parameters have no effect.
bool isSetupKey(const std::string& key) {
  return key.starts_with("population.") || key.starts_with("ads.");
}

// "level.3.reward" as the table's "level.N.reward" and 3.
std::pair<std::string, int> patternOf(const Parameter& p) {
  const size_t first = p.key.find('.');
  const size_t second = first == std::string::npos ? first : p.key.find('.', first + 1);
  // n stays or becomes -1 unless the whole text between the two dots is a number, so
  // "level.3x.reward" is refused although from_chars reads the 3.
  int n = -1;
  if (second != std::string::npos) {
    const char* begin = p.key.data() + first + 1;
    const char* end = p.key.data() + second;
    const auto [ptr, ec] = std::from_chars(begin, end, n);
    if (ec != std::errc() || ptr != end) n = -1;
  }
  if (n < 0) throw SimError(fmt::format("{}: {} names no parameter", p.where, p.key));
  return {p.key.substr(0, first) + ".N" + p.key.substr(second), n};
}

// Fills the number into a table pointer: with n = 3, "/levels/{N-1}/goal" becomes
// "/levels/2/goal". The first occurrence of each mark is replaced.
std::string pointerFor(std::string pointer, int n) {
  for (const auto& [mark, value] : {std::pair{"{N}", n}, std::pair{"{N-1}", n - 1}}) {
    const size_t at = pointer.find(mark);
    if (at != std::string::npos)
      pointer.replace(at, std::string(mark).size(), std::to_string(value));
  }
  return pointer;
}

// The files a run changes, read once each and written back when all parameters are in.
class ContentEdits {
 public:
  explicit ContentEdits(std::string dir) : dir_(std::move(dir)) {}

  void set(const std::string& file, const std::string& pointer, const Parameter& p) {
    ordered_json& doc = document(file);
    const ordered_json::json_pointer at(pointer);
    // Only a number already in the file may be changed; without this check doc[at] could add a new
    // member for a wrong pointer.
    if (!doc.contains(at) || !doc.at(at).is_number()) {
      throw SimError(
          fmt::format("{}: {} is not in {} (no number at {})", p.where, p.key, file, pointer));
    }
    // Whole values are stored as integers, so 250 is written as 250 and not as 250.0.
    const bool whole = std::floor(p.value) == p.value;
    doc[at] = whole ? ordered_json(static_cast<int64_t>(p.value)) : ordered_json(p.value);
  }

  void write() const {
    for (const auto& [file, doc] : docs_) {
      std::ofstream out(fs::path(dir_) / file, std::ios::binary | std::ios::trunc);
      out << doc.dump(2) << '\n';
      if (!out.flush()) throw SimError(file + ": cannot be written");
    }
  }

 private:
  ordered_json& document(const std::string& file) {
    auto it = docs_.find(file);
    if (it != docs_.end()) return it->second;
    std::ifstream in(fs::path(dir_) / file, std::ios::binary);
    if (!in) throw SimError(fmt::format("{}: cannot be read", file));
    // The parsed document stays in the map, so a second parameter for the same file adds to the
    // first one's edit instead of starting from the file again.
    return docs_.emplace(file, ordered_json::parse(in)).first->second;
  }

  std::string dir_;
  std::map<std::string, ordered_json> docs_;
};

void applyContent(const JsonFile& table, const Parameter& p, ContentEdits& edits) {
  const auto [pattern, n] = patternOf(p);
  if (!table.doc().contains(pattern)) {
    throw SimError(fmt::format("{}: {} names no parameter of {}", p.where, p.key, table.file()));
  }
  const std::string at = "/" + pattern;
  // The table sets the lowest N: with first at 2, a key with 1 is refused here.
  if (n < static_cast<int>(table.number(at + "/first"))) {
    throw SimError(fmt::format("{}: {} counts from {}", p.where, pattern,
                               static_cast<int>(table.number(at + "/first"))));
  }
  edits.set(table.text(at + "/file"), pointerFor(table.text(at + "/pointer"), n), p);
}

size_t indexIn(const auto& names, const std::string& name, const Parameter& p) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return i;
  }
  throw SimError(fmt::format("{}: {} names no parameter", p.where, p.key));
}

void applyHabit(const Parameter& p, const std::vector<std::string>& parts, Population& population) {
  if (parts.size() != 3) throw SimError(fmt::format("{}: {} names no parameter", p.where, p.key));
  Habit* habit = nullptr;
  try {
    habit = &habitOf(population, parts[1]);
  } catch (const SimError&) {
    throw SimError(fmt::format("{}: {} names no habit", p.where, p.key));
  }
  const std::array<std::string, 4> fields = {"mean", "spread", "low", "high"};
  // Same order as fields, since one index serves both arrays.
  const std::array<double Habit::*, 4> members = {&Habit::mean, &Habit::spread, &Habit::low,
                                                  &Habit::high};
  habit->*members[indexIn(fields, parts[2], p)] = p.value;
  // Checked after each single parameter, so order counts: with a range of 0 to 1, low=2 before
  // high=3 throws, while high=3 before low=2 passes.
  if (habit->spread < 0 || habit->low > habit->high) {
    throw SimError(fmt::format("{}: {} leaves the habit with a negative spread or low above high",
                               p.where, p.key));
  }
}

void applyFill(const Parameter& p, const std::vector<std::string>& parts, AdFill& fill) {
  if (parts.size() != 4 || parts[3] != "fill")
    throw SimError(fmt::format("{}: {} names no parameter", p.where, p.key));
  if (p.value < 0 || p.value > 1)
    throw SimError(fmt::format("{}: {} must lie in [0, 1]", p.where, p.key));
  fill.rate[indexIn(kNetworks, parts[1], p)][indexIn(kFormats, parts[2], p)] = p.value;
}

}  // namespace

Parameter parseParameter(const std::string& text, const std::string& where) {
  const size_t eq = text.find('=');
  Parameter p{text.substr(0, eq), 0, where};
  const std::string value = eq == std::string::npos ? "" : text.substr(eq + 1);
  const char* end = value.data() + value.size();
  const auto [ptr, ec] = std::from_chars(value.data(), end, p.value);
  // Text without '=' arrives here with an empty value and is refused. ptr must reach the end,
  // which rules out "1.5x", and isfinite is needed because from_chars also accepts "inf" and
  // "nan".
  if (p.key.empty() || value.empty() || ec != std::errc() || ptr != end ||
      !std::isfinite(p.value)) {
    throw SimError(fmt::format("{}: \"{}\" is no KEY=NUMBER", where, text));
  }
  return p;
}

RunContent::RunContent(const std::string& contentDir, const std::string& build,
                       const std::vector<Parameter>& parameters)
    : dir_(contentDir) {
  std::vector<const Parameter*> content;
  for (const Parameter& p : parameters) {
    if (!isSetupKey(p.key)) content.push_back(&p);
  }
  if (content.empty()) return;
  copy_ = std::make_unique<ScratchFolder>();
  dir_ = copy_->path() + "/content";
  fs::copy(contentDir, dir_, fs::copy_options::recursive);
  const JsonFile table = JsonFile::read(simulationFile(contentDir, build, "parameters"));
  ContentEdits edits(dir_);
  for (const Parameter* p : content) applyContent(table, *p, edits);
  // Written only after the whole list was accepted, so a refused parameter leaves the copied files
  // unedited.
  edits.write();
}

// Defined here because the header only declares ScratchFolder, and unique_ptr needs the complete
// type to delete it.
RunContent::~RunContent() = default;

void applyToSetup(const std::vector<Parameter>& parameters, Setup& setup) {
  for (const Parameter& p : parameters) {
    const std::vector<std::string_view> pieces = splitOn(p.key, '.');
    const std::vector<std::string> parts(pieces.begin(), pieces.end());
    if (parts[0] == "population") applyHabit(p, parts, setup.population);
    if (parts[0] == "ads") applyFill(p, parts, setup.adFill);
  }
}

}  // namespace simulate
