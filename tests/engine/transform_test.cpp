// World poses are kept between reads: every way of moving an object or one of its ancestors
// must show in what its descendants read next, exactly as if nothing had been kept.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// A grandparent, a parent and a child, turned, scaled and placed off the origin; and a root
// to move them under.
struct Family {
  SceneObject& top;
  SceneObject& middle;
  SceneObject& bottom;
  SceneObject& other;

  explicit Family(World& world)
      : top(world.createObject("Top")),
        middle(world.createObject("Middle", &top)),
        bottom(world.createObject("Bottom", &middle)),
        other(world.createObject("Other")) {
    top.setLocalPosition({1, 2, 3});
    top.setLocalEulerAngles({10, 20, 30});
    top.setLocalScale({2, 2, 2});
    middle.setLocalPosition({0, 1, 0});
    middle.setLocalEulerAngles({0, 45, 0});
    bottom.setLocalPosition({0, 0, 2});
    other.setLocalPosition({-5, 0, 0});
    other.setLocalEulerAngles({0, 90, 0});
  }
};

struct Move {
  std::string name;
  std::function<void(Family&)> apply;
};

void expectSamePose(const SceneObject& kept, const SceneObject& fresh) {
  EXPECT_EQ(kept.position(), fresh.position());
  EXPECT_EQ(kept.rotation(), fresh.rotation());
  EXPECT_EQ(kept.localToWorld(), fresh.localToWorld());
  EXPECT_EQ(kept.worldToLocal(), fresh.worldToLocal());
  EXPECT_EQ(kept.forward(), fresh.forward());
}

// The same family twice: one read before the move (so it keeps poses), one read only after.
TEST(Transforms, AMoveShowsBelowItAsIfNothingWereKept) {
  const Move moves[] = {
      {"local position",
       [](Family& f) {
         f.top.setLocalPosition({4, 5, 6});
       }},
      {"local rotation",
       [](Family& f) {
         f.middle.setLocalRotation({0.9f, 0.1f, 0.3f, 0.0f});
       }},
      {"local pose",
       [](Family& f) {
         f.top.setLocalPose({0, 1, 0}, {0, 0, 1, 0});
       }},
      {"local scale",
       [](Family& f) {
         f.top.setLocalScale({1, 3, 1});
       }},
      {"local euler angles",
       [](Family& f) {
         f.middle.setLocalEulerAngles({5, 6, 7});
       }},
      {"world position",
       [](Family& f) {
         f.middle.setPosition({9, 9, 9});
       }},
      {"world rotation",
       [](Family& f) {
         f.middle.setEulerAngles({30, 0, 0});
       }},
      {"translate",
       [](Family& f) {
         f.top.translate({1, 0, 0});
       }},
      {"look at",
       [](Family& f) {
         f.middle.lookAt({10, 0, 10});
       }},
      {"new parent", [](Family& f) { f.middle.setParent(&f.other); }},
      {"new parent, local kept", [](Family& f) { f.middle.setParent(&f.other, false); }},
      {"to the root", [](Family& f) { f.middle.setParent(nullptr); }},
      {"the new parent moves",
       [](Family& f) {
         f.middle.setParent(&f.other);
         (void)f.bottom.position();
         f.other.setLocalPosition({0, 7, 0});
       }},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.name);
    World world;
    Family kept(world);
    Family fresh(world);
    (void)kept.bottom.worldToLocal();  // kept now holds poses down to the child
    (void)kept.bottom.rotation();
    move.apply(kept);
    move.apply(fresh);
    expectSamePose(kept.bottom, fresh.bottom);
    expectSamePose(kept.middle, fresh.middle);
  }
}

}  // namespace
}  // namespace engine
