#include "rewards/reward.h"

namespace rewards {

void Rewardd::reflect(engine::Reflect<Rewardd>& r) {
  r.field("type", &Rewardd::type)
      .field("value", &Rewardd::value)
      .field("name", &Rewardd::name)
      .field("rewardno", &Rewardd::rewardno);
}

}  // namespace rewards
