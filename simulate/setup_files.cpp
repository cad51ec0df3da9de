/*
 * Builds the shared setup of a run: the road and model come from the files of the requested build,
 * while one population file gives both the population and the ad fill.
 */
#include "simulate/setup_files.h"

#include "simulate/json_file.h"

namespace simulate {

Setup readSetup(const Request& request, const std::string& contentDir,
                const std::vector<Parameter>& parameters) {
  Setup setup;
  setup.contentDir = contentDir;
  setup.road = readRoad(JsonFile::read(simulationFile(contentDir, request.build, "road")));
  setup.model = readModel(JsonFile::read(simulationFile(contentDir, request.build, "model")));
  const JsonFile population = JsonFile::read(contentDir + "/simulate/population.json");
  setup.population = readPopulation(population);
  setup.adFill = readAdFill(population);
  setup.fidelity = request.fidelity;
  setup.seed = request.seed;
  setup.days = request.days;
  setup.frameSeconds = request.frameSeconds;
  setup.everyFrame = request.everyFrame;
  // Runs last, so nothing read above can overwrite a parameter.
  applyToSetup(parameters, setup);
  return setup;
}

}  // namespace simulate
