// Lookups by kind are kept between changes of the world: each must still see what was added,
// destroyed or moved since the last one, in load and hierarchy order, derived kinds included.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/kept_lookup.h"
#include "engine/physics/collider.h"
#include "tests/engine/holder.h"

namespace enginetest {
namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::SphereCollider;

TEST(KindLookups, FollowEveryChangeBetweenThem) {
  engine::World world{testContent()};
  auto& a = world.createObject("A");
  auto& b = world.createObject("B");
  auto& box = a.add<BoxCollider>();
  EXPECT_EQ(world.findAll<Collider>(), std::vector<Collider*>{&box});
  EXPECT_EQ(world.findFirst<SphereCollider>(), nullptr);

  auto& sphere = b.add<SphereCollider>();
  EXPECT_EQ(world.findAll<Collider>(), (std::vector<Collider*>{&box, &sphere}));
  EXPECT_EQ(world.findFirst<SphereCollider>(), &sphere);

  a.setParent(&b);  // a's components now come after b's
  EXPECT_EQ(world.findAll<Collider>(), (std::vector<Collider*>{&sphere, &box}));

  b.setActive(false);
  EXPECT_EQ(world.findFirst<Collider>(true), nullptr);
  b.setActive(true);

  world.destroy(box);
  EXPECT_EQ(world.findAll<Collider>(), std::vector<Collider*>{&sphere});
  world.step();
  auto& late = world.createObject("C").add<BoxCollider>();
  EXPECT_EQ(world.findAll<Collider>(), (std::vector<Collider*>{&sphere, &late}));
  EXPECT_EQ(world.findAll<BoxCollider>(), std::vector<BoxCollider*>{&late});
}

TEST(KindLookups, AKeptLookupOnAnObjectFollowsItsComponents) {
  engine::World world{testContent()};
  auto& a = world.createObject("A");
  auto& b = world.createObject("B");
  engine::KeptLookup<Collider> lookup;
  EXPECT_EQ(lookup.on(a), nullptr);
  auto& box = a.add<BoxCollider>();
  EXPECT_EQ(lookup.on(a), &box);
  auto& sphere = b.add<SphereCollider>();
  EXPECT_EQ(lookup.on(b), &sphere);  // asked of another object
  world.destroy(sphere);
  EXPECT_EQ(lookup.on(b), nullptr);
  EXPECT_EQ(lookup.on(a), &box);
}

}  // namespace
}  // namespace enginetest
