/*
 * Builds the HTML pages for one run and for a comparison of grid points. Each page is put together
 * as one string, starting from kHead, with JSON values turned into tables by table and cell, and
 * writePage closes the markup and writes the file. The order of keys in the summaries decides the
 * order of rows and columns.
 */
#include "simulate/report.h"

#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "simulate/plots.h"
#include "simulate/sim_error.h"

namespace simulate {

namespace {

namespace fs = std::filesystem;

// Keys and point names come from the command line and grid files.
std::string escaped(const std::string& text) {
  // A single pass over the input, so the ampersand of an entity just added is not escaped again.
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string cell(const Summary& value) {
  // Strings are taken bare, since dump would put JSON quotes around them; other values show as
  // their JSON text.
  return escaped(value.is_string() ? value.get<std::string>() : value.dump());
}

// A table of an object's keys and values, or of a list of objects' rows.
std::string table(const Summary& value) {
  std::string html = "<table>";
  if (value.is_object()) {
    for (const auto& [key, v] : value.items()) {
      // A nested object becomes a table inside the cell, while a nested list stays JSON text.
      html += fmt::format("<tr><th>{}</th><td>{}</td></tr>", escaped(key),
                          v.is_object() ? table(v) : cell(v));
    }
  } else if (!value.empty()) {
    html += "<tr>";
    // The headings come from the first row only and cells are placed by position, so the rows need
    // the same keys in the same order.
    for (const auto& [key, v] : value.front().items()) html += "<th>" + escaped(key) + "</th>";
    html += "</tr>";
    for (const auto& row : value) {
      html += "<tr>";
      for (const auto& [key, v] : row.items()) html += "<td>" + cell(v) + "</td>";
      html += "</tr>";
    }
  }
  return html + "</table>\n";
}

// A fmt format string: the doubled braces come out as the single ones of the CSS, and the two
// empty pairs take the title and the heading. The body stays open until writePage.
constexpr const char* kHead =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>{}</title><style>"
    "body{{font-family:sans-serif;max-width:1000px;margin:auto}}"
    "table{{border-collapse:collapse;margin:8px 0}}td,th{{border:1px solid #ccc;padding:2px 8px;"
    "text-align:right}}img{{max-width:100%}}</style></head><body><h1>{}</h1>\n";

void writePage(const fs::path& path, const std::string& html) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << html << "</body></html>\n";
  // Text may sit in the stream's buffer until the flush, so checking after it catches a failed
  // write as well as a failed open.
  if (!out.flush()) throw SimError(path.string() + ": cannot be written");
}

}  // namespace

void writeReport(const std::string& dir, const Summary& summary) {
  // Drawn first, because the result decides whether the page links images or explains their
  // absence.
  const bool plotted = drawPlots(dir, summary);
  std::string html = fmt::format(kHead, "Simulated players", "Simulated players");
  html += "<h2>Run</h2>" + table(summary["run"]) + "<h2>Headline</h2>" + table(summary["headline"]);
  if (!plotted)
    html += "<p>gnuplot is not installed: the plots' data files are here, not their images.</p>";
  for (const Plot& plot : kPlots) {
    html += fmt::format("<h2>{}</h2>", plot.title);
    if (plotted) html += fmt::format("<img src=\"{}.png\" alt=\"{}\">\n", plot.name, plot.title);
  }
  // The summary must hold each of these keys: operator[] on a const JSON object does not add a
  // missing one.
  for (const char* section : {"funnel", "coinsBySource", "characters", "perActivePlayerDay"}) {
    html += fmt::format("<h2>{}</h2>", section) + table(summary[section]);
  }
  writePage(fs::path(dir) / "index.html", html);
}

void writeComparisonPage(const std::string& dir, const std::vector<PointResult>& points) {
  std::string html = fmt::format(kHead, "Grid comparison", "Grid comparison");
  Summary rows = Summary::array();
  for (const PointResult& p : points) {
    Summary row = {{"point", p.name}};
    // Parameters are a list of name and value pairs, as infoJson writes them; each becomes a
    // column between the point's name and its headline figures.
    for (const auto& pair : p.summary["run"]["parameters"])
      row[pair[0].get<std::string>()] = pair[1];
    for (const auto& [key, value] : p.summary["headline"].items()) row[key] = value;
    rows.push_back(row);
  }
  html += table(rows);
  for (const PointResult& p : points) {
    // The links are relative, so each point's own report belongs in a folder of its name under
    // dir.
    html += fmt::format("<p><a href=\"{0}/index.html\">{0}</a></p>", escaped(p.name));
  }
  writePage(fs::path(dir) / "index.html", html);
}

}  // namespace simulate
