/*
 * Passes the address given to OperURL straight on to the front end's shared openLink helper.
 */
#include "frontend/loading_script.h"

#include "frontend/panel_transitions.h"

namespace frontend {

void LoadingScript::reflect(engine::Reflect<LoadingScript>& r) {
  r.op("OperURL", &LoadingScript::OperURL);
}

void LoadingScript::OperURL(std::string URL) {
  openLink(world(), URL);
}

}  // namespace frontend
