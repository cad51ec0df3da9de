/*
 * Runs the timing and the stock of loaded ads that the simulated networks share. The stock maps a
 * format and unit to the holder of its fill: load() puts an entry in, present() or useUp() takes
 * it out, and holds() compares holders. Delays go through the world's scheduler, while set-up and
 * counts live in the SimulatedAdNetworks service.
 */
#include "platform/services/simulated_network.h"

#include "engine/core/world.h"

namespace platform {

SimulatedNetwork::SimulatedNetwork(engine::World& world, AdNetwork network)
    : world_(world), network_(network) {}

const AdNetworkSetup& SimulatedNetwork::setUp() const {
  return world_.service<SimulatedAdNetworks>().of(network_);
}

void SimulatedNetwork::countLoad(AdFormat format) {
  ++world_.service<SimulatedAdNetworks>().countsOf(network_, format).loads;
}

void SimulatedNetwork::countRequest(AdFormat format) {
  ++world_.service<SimulatedAdNetworks>().countsOf(network_, format).requests;
}

void SimulatedNetwork::noteExtras(AdFormat format, std::map<std::string, std::string> extras) {
  world_.service<SimulatedAdNetworks>().countsOf(network_, format).lastExtras = std::move(extras);
}

void SimulatedNetwork::countShow(AdFormat format) {
  ++world_.service<SimulatedAdNetworks>().countsOf(network_, format).shows;
}

void SimulatedNetwork::after(const AdStep& step, std::function<void(AdOutcome)> then) {
  // The callback is dropped here, so whoever waits for it hears nothing.
  if (step.outcome == AdOutcome::Never) return;
  world_.scheduler().callLater(engine::realSeconds(step.after),
                               [outcome = step.outcome, then = std::move(then)] { then(outcome); });
}

void SimulatedNetwork::soon(std::function<void()> then) {
  world_.scheduler().callLater(engine::realSeconds(0), std::move(then));
}

void SimulatedNetwork::load(AdFormat format, const std::string& unit, uint64_t holder,
                            std::function<void(bool filled)> then) {
  countLoad(format);
  after(setUp().loadOf(format), [this, format, unit, holder, then = std::move(then)](AdOutcome o) {
    const bool filled = o == AdOutcome::Ok && !unit.empty();  // no account has an empty id
    // Stored before the callback runs, because a banner's filled() checks isLoaded() from inside
    // it.
    if (filled) fills_[{format, unit}] = holder;
    then(filled);
  });
}

bool SimulatedNetwork::holds(AdFormat format, const std::string& unit, uint64_t holder) const {
  auto it = fills_.find({format, unit});
  return it != fills_.end() && it->second == holder;
}

bool SimulatedNetwork::useUp(AdFormat format, const std::string& unit, uint64_t holder) {
  if (!holds(format, unit, holder)) return false;
  fills_.erase({format, unit});
  return true;
}

// A loaded ad is used up by its show, whether it displays or not.
void SimulatedNetwork::present(AdFormat format, const std::string& unit, uint64_t holder,
                               Show show) {
  countRequest(format);
  if (!useUp(format, unit, holder)) {
    // Deferred even though the answer is known, so the caller doesn't get the failure from inside
    // its own show call.
    return soon([failed = std::move(show.failed)] { failed(true); });
  }
  const AdStep step = setUp().showOf(format);
  if (step.outcome == AdOutcome::Fail) {
    return after(step, [failed = std::move(show.failed)](AdOutcome) { failed(false); });
  }
  // Counted before opened runs, so a listener that reads the counts finds this show included.
  // opened runs before present() returns; ended waits for the step.
  countShow(format);
  show.opened();
  after(step, std::move(show.ended));
}

void SimulatedNetwork::startUp(std::function<void(bool ok)> then) {
  // A repeated call is ignored together with its callback. After a failure both flags are false,
  // so a new start is possible; a start that never ends keeps startingUp_ set and blocks later
  // ones.
  if (initialized_ || startingUp_) return;
  startingUp_ = true;
  after(setUp().init, [this, then = std::move(then)](AdOutcome o) {
    // Both flags are settled first, so the callback sees the result and can start again after a
    // failure.
    startingUp_ = false;
    initialized_ = o == AdOutcome::Ok;
    then(initialized_);
  });
}

}  // namespace platform
