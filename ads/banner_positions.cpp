/*
 * Translates the service's banner positions into the ones the network SDKs take, with plain Top
 * and Bottom meaning the centre of that edge.
 */
#include "ads/banner_positions.h"

namespace ads {

platform::AdPosition screenPositionOf(AdsPluginScript::BannerPosition position) {
  using B = AdsPluginScript::BannerPosition;
  using P = platform::AdPosition;
  switch (position) {
    case B::Topleft:
      return P::TopLeft;
    case B::Topright:
      return P::TopRight;
    case B::Top:
      return P::TopCenter;
    case B::Bottomleft:
      return P::BottomLeft;
    case B::Bottomright:
      return P::BottomRight;
    case B::Bottom:
      return P::BottomCenter;
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return P::BottomCenter;
}

}  // namespace ads
