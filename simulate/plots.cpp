/*
 * Writes a run's summary as small space-separated data files, adds a fixed gnuplot script and runs
 * it in the same folder to draw the charts as PNG files. The data and the script are written
 * before gnuplot is looked for, so they remain even when drawPlots returns false. The script finds
 * its input by file name and column position, so a change in writeData needs the same change in
 * kScript.
 */
#include "simulate/plots.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "simulate/sim_error.h"
#include "simulate/spawn.h"

namespace simulate {

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // The flush pushes buffered text out before the check, so a failed open and a failed write both
  // end up here.
  if (!out.flush()) throw SimError(path.string() + ": cannot be written");
}

// "label value" lines for a bar chart; labels have no spaces.
std::string bars(const Summary& object) {
  std::string out;
  for (const auto& [key, value] : object.items()) {
    // Entries that are not numbers are left out: {"a": 3, "b": null} gives the single line "a 3".
    if (value.is_number()) out += fmt::format("{} {}\n", key, value.dump());
  }
  return out.empty() ? "none 0\n" : out;  // gnuplot refuses a plot of nothing
}

void writeData(const fs::path& dir, const Summary& s) {
  std::string active, funnel, balance;
  // The day is the position in the array, counted from 0, whereas the balance rows below carry
  // their own day.
  for (size_t d = 0; d < s["activeByDay"].size(); ++d)
    active += fmt::format("{} {}\n", d, s["activeByDay"][d].dump());
  for (const auto& l : s["funnel"])
    funnel += fmt::format("{} {}\n", l["level"].dump(), l["players"].dump());
  for (const auto& b : s["balanceByDay"]) {
    balance += fmt::format("{} {} {} {}\n", b["day"].dump(), b["p10"].dump(), b["p50"].dump(),
                           b["p90"].dump());
  }
  Summary days = Summary::object();
  for (const auto& [key, value] : s["characters"].items()) {
    // A null median has no bar to draw; if none is left, bars writes its "none 0" line.
    if (!value["medianDay"].is_null()) days[key] = value["medianDay"];
  }
  writeFile(dir / "active.dat", active);
  writeFile(dir / "funnel.dat", funnel);
  writeFile(dir / "balance.dat", balance);
  writeFile(dir / "sources.dat", bars(s["coinsBySource"]));
  writeFile(dir / "characters.dat", bars(days));
  writeFile(dir / "ads.dat", bars(s["perActivePlayerDay"]));
}

// Every name in the script is a fixed one, relative to the folder gnuplot runs in.
constexpr const char* kScript = R"(set terminal pngcairo size 800,450 font ",10"
set grid
set key off
set style fill solid 0.8
set boxwidth 0.7
set yrange [0:1<*]
set output "active.png"; set title "Active players by day"; set xlabel "day"; set ylabel "players"
plot "active.dat" using 1:2 with linespoints lw 2
set output "funnel.png"; set title "Players who reached each level"; set xlabel "level"; set ylabel "players"
plot "funnel.dat" using 1:2 with boxes
set key top left
set output "balance.png"; set title "Coin balance by day"; set xlabel "day"; set ylabel "coins"
plot "balance.dat" using 1:2 with lines lw 2 title "p10", "" using 1:3 with lines lw 2 title "p50", "" using 1:4 with lines lw 2 title "p90"
set key off
set xtics rotate by -30
set output "sources.png"; set title "Coins by source, and spent"; set xlabel ""; set ylabel "coins"
plot "sources.dat" using 0:2:xtic(1) with boxes
set output "characters.png"; set title "Median first day"; set ylabel "day"
plot "characters.dat" using 0:2:xtic(1) with boxes
set output "ads.png"; set title "Per active player-day"; set ylabel "count"
plot "ads.dat" using 0:2:xtic(1) with boxes
)";

// Tries two fixed folders and not PATH; the first executable found wins, and an empty result tells
// drawPlots to stop without an error.
std::string findGnuplot() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin"}) {
    const fs::path candidate = fs::path(dir) / "gnuplot";
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

}  // namespace

bool drawPlots(const std::string& dir, const Summary& summary) {
  const fs::path folder = fs::absolute(dir);
  writeData(folder, summary);
  writeFile(folder / "plots.gp", kScript);
  const std::string gnuplot = findGnuplot();
  if (gnuplot.empty()) return false;
  // A missing gnuplot is no error, but one that runs and exits with anything other than 0 is.
  if (runProgram(gnuplot, {"plots.gp"}, folder.string()) != 0) {
    throw SimError(folder.string() + ": gnuplot failed on plots.gp");
  }
  return true;
}

}  // namespace simulate
