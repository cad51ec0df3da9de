/*
 * Describes a reward's fields for reflection, bounding value from below at zero, as a reward never
 * takes coins away.
 */
#include "rewards/reward.h"

#include <climits>

namespace rewards {

void Rewardd::reflect(engine::Reflect<Rewardd>& r) {
  r.field("type", &Rewardd::type)
      .boundedField("value", &Rewardd::value, 0, INT_MAX)
      .field("name", &Rewardd::name)
      .field("rewardno", &Rewardd::rewardno);
}

}  // namespace rewards
