/*
 * Ties a rewarded video's payout to a respawn: the handler is registered on enable and withdrawn
 * on disable with the same arguments, and without a GameManagerScript in the world a reward
 * changes nothing.
 */
#include "frontend_second/second_life_video.h"

#include "frontend_second/game_manager_script.h"
#include "rewards/rewarded_ad_listener.h"

namespace frontend_second {

void SecondLifeVideo::reflect(engine::Reflect<SecondLifeVideo>& r) {
  r.op("GiveSecondLife", &SecondLifeVideo::GiveSecondLife);
}

void SecondLifeVideo::onEnable() {
  rewards::listenToRewardedAds(*this, &SecondLifeVideo::GiveSecondLife);
}

void SecondLifeVideo::onDisable() {
  rewards::stopListeningToRewardedAds(*this, &SecondLifeVideo::GiveSecondLife);
}

void SecondLifeVideo::GiveSecondLife() {
  if (auto* controller = world().instance<GameManagerScript>()) controller->RespawnCharacter();
}

}  // namespace frontend_second
