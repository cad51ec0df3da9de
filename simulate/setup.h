#pragma once

#include <memory>
#include <string>

#include "engine/navigation/nav_mesh_cache.h"
#include "engine/scene/content_cache.h"

#include "simulate/ad_fill.h"
#include "simulate/level_model.h"
#include "simulate/profile.h"
#include "simulate/road.h"

namespace simulate {

enum class Fidelity { Model, Full };

// Everything every player of one run shares: read once, then only read.
struct Setup {
  std::string contentDir;  // the game's content, with the run's parameters applied
  Road road;
  LevelModel model;
  Population population;
  AdFill adFill;
  Fidelity fidelity = Fidelity::Model;
  uint64_t seed = 1;
  int days = 30;
  double frameSeconds = 1.0 / 30.0;
  // At model fidelity the gameplay scene's motion is held where the road allows and its waits
  // run in long frames (level_play.cpp); true steps it frame by frame as the game would, to
  // show that the results are the same.
  bool everyFrame = false;
  int64_t firstDay = 1767225600;  // 2026-01-01T00:00:00Z
  // Every launch reads the same scenes: their files are read and their navigation meshes
  // built once.
  std::shared_ptr<engine::ContentCache> content = std::make_shared<engine::ContentCache>();
  std::shared_ptr<engine::NavMeshCache> navMeshes = std::make_shared<engine::NavMeshCache>();
};

}  // namespace simulate
