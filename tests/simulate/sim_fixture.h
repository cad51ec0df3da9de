#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "simulate/json_file.h"
#include "simulate/parameters.h"
#include "simulate/population_run.h"
#include "simulate/results_files.h"
#include "simulate/scratch_folder.h"
#include "simulate/sim_error.h"
#include "simulate/simulation.h"

namespace simulate {

// A small population, over few days, on the shipped content.
inline Request smallRequest(const std::string& out, int players = 6, int days = 3) {
  Request r;
  r.players = players;
  r.days = days;
  r.seed = 7;
  r.jobs = 1;
  r.out = out;
  return r;
}

inline std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file of a results folder, byte for byte, by name.
inline std::map<std::string, std::string> folderFiles(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = fileText(entry.path());
  }
  return files;
}

}  // namespace simulate
