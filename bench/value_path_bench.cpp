#include <benchmark/benchmark.h>

#include <string>

#include "app/path_resolver.h"
#include "engine/widgets/text_label.h"

namespace {

// A path of `steps` steps such as "/Label:TextLabel:TextLabel....text" costs the same per
// step however long it grows (the items are its steps).
void BM_ResolveLongValuePath(benchmark::State& state) {
  engine::World world;
  world.createObject("Label").add<engine::TextLabel>().text = "hi";
  std::string path = "/Label";
  for (int64_t i = 0; i < state.range(0); ++i) path += ":TextLabel";
  path += ".text";
  const mechshift::Resolver resolver(world);
  for (auto _ : state) benchmark::DoNotOptimize(resolver.read(resolver.resolve(path)));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResolveLongValuePath)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
