// The contact pairs after each step, and the enters of the pairs that began in it.
#include <algorithm>

#include "engine/physics/physics_world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kBeginDistance = 0.005f;  // a pair begins when its shapes come this close

// Order does not matter: (2, 1) and (1, 2) both give 1 in the high half and 2 in the low.
uint64_t pairKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

// The collider a Bullet object (and, for a compound body, a child index) stands for.
ColliderRecord* colliderOf(const Node& node, int childIndex) {
  if (node.collider) return node.collider;
  const BodyRecord& body = *node.body;
  // Without a compound, the body's shape is its single part; a body with no parts has no collider
  // to name.
  if (!body.compound) return body.parts.size() == 1 ? body.parts[0] : nullptr;
  return childIndex >= 0 && childIndex < static_cast<int>(body.parts.size())
             ? body.parts[static_cast<size_t>(childIndex)]
             : nullptr;
}

// Needs at least one contact point, which readManifold checks first.
float nearestPoint(const btPersistentManifold& m) {
  float distance = m.getContactPoint(0).getDistance();
  for (int j = 1; j < m.getNumContacts(); ++j) {
    distance = std::min(distance, m.getContactPoint(j).getDistance());
  }
  return distance;
}

}  // namespace

// --- KeySet

void KeySet::reset(size_t expected) {
  // The capacity is a power of two, so that a mask can wrap the probe, and at least twice the
  // expected count: 100 expected gives 256.
  size_t capacity = 64;
  while (capacity < expected * 2) capacity <<= 1;
  if (slots_.size() == capacity) {
    std::fill(slots_.begin(), slots_.end(), 0);
  } else {
    slots_.assign(capacity, 0);
  }
  count_ = 0;
}

bool KeySet::contains(uint64_t key) const {
  if (slots_.empty()) return false;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash(key) & mask;; i = (i + 1) & mask) {
    if (slots_[i] == key) return true;
    if (slots_[i] == 0) return false;
  }
}

void KeySet::insert(uint64_t key) {
  // Keeps at most half the slots filled, so a probe meets an empty slot and ends: with 64 slots,
  // the 33rd key grows the table to 128. Zero marks an empty slot and cannot be a key.
  if ((count_ + 1) * 2 > slots_.size()) grow();
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash(key) & mask;; i = (i + 1) & mask) {
    if (slots_[i] == key) return;
    if (slots_[i] == 0) {
      slots_[i] = key;
      ++count_;
      return;
    }
  }
}

void KeySet::grow() {
  std::vector<uint64_t> old;
  old.swap(slots_);
  slots_.assign(std::max<size_t>(old.size() * 2, 64), 0);
  count_ = 0;
  for (uint64_t key : old) {
    if (key != 0) insert(key);
  }
}

// --- Impl: contacts

// A pair seen in this step: in contact already, or beginning when close enough.
void PhysicsWorld::Impl::consider(uint64_t key, const ColliderRecord& a, const ColliderRecord& b,
                                  float distance) {
  // A pair that touched last step stays on at any distance while Bullet keeps contact points for
  // it, so hovering around kBeginDistance raises no repeated enters.
  if (touching.contains(key)) {
    nextTouching.insert(key);
    return;
  }
  // A compound can offer the same pair once per contact point; only the first close one begins it.
  if (distance > kBeginDistance || nextTouching.contains(key)) return;
  nextTouching.insert(key);
  const bool aFirst = a.id < b.id;  // the collider that entered the world first hears first
  began.push_back({key, aFirst ? a.collider : b.collider, aFirst ? b.collider : a.collider,
                   a.params.trigger || b.params.trigger});
}

// One collider each side: most pairs end here.
void PhysicsWorld::Impl::readPair(const btPersistentManifold& m, uint64_t key) {
  // A pair that goes on is settled here, before the distance and the nodes are looked up.
  if (touching.contains(key)) {
    nextTouching.insert(key);
    return;
  }
  const float distance = nearestPoint(m);
  const Node* na = nodeOf(m.getBody0());
  const Node* nb = nodeOf(m.getBody1());
  if (na == nullptr || nb == nullptr) return;  // not ours (added through bullet())
  const ColliderRecord* ra = colliderOf(*na, -1);
  const ColliderRecord* rb = colliderOf(*nb, -1);
  if (ra && rb) consider(key, *ra, *rb, distance);
}

// A compound body: the colliders by contact point.
void PhysicsWorld::Impl::readPoints(const btPersistentManifold& m) {
  const Node* na = nodeOf(m.getBody0());
  const Node* nb = nodeOf(m.getBody1());
  if (na == nullptr || nb == nullptr) return;
  for (int j = 0; j < m.getNumContacts(); ++j) {
    const btManifoldPoint& p = m.getContactPoint(j);
    const ColliderRecord* ra = colliderOf(*na, p.m_index0);
    const ColliderRecord* rb = colliderOf(*nb, p.m_index1);
    if (ra && rb && ra != rb) consider(pairKey(ra->id, rb->id), *ra, *rb, p.getDistance());
  }
}

void PhysicsWorld::Impl::readManifold(const btPersistentManifold& m) {
  if (m.getNumContacts() == 0) return;
  const int idA = m.getBody0()->getUserIndex();
  const int idB = m.getBody1()->getUserIndex();
  // rebuildBody gives a body the index -1 unless its one part is its whole shape, so two positive
  // indices mean one collider each side.
  if (idA > 0 && idB > 0) {
    readPair(m, pairKey(static_cast<uint32_t>(idA), static_cast<uint32_t>(idB)));
  } else {
    readPoints(m);
  }
}

void PhysicsWorld::Impl::collectContacts() {
  const int manifolds = bt->dispatcher.getNumManifolds();
  nextTouching.reset(static_cast<size_t>(manifolds));
  began.clear();
  for (int i = 0; i < manifolds; ++i) readManifold(*bt->dispatcher.getManifoldByIndexInternal(i));
  // From here touching holds just this step's pairs: one that was missing is forgotten and can
  // begin again later. Sorting by key then makes the order of enters independent of manifold
  // order.
  touching.swap(nextTouching);
  std::sort(began.begin(), began.end(),
            [](const Began& x, const Began& y) { return x.key < y.key; });
}

void PhysicsWorld::Impl::raiseBegan() {
  std::vector<Began> batch;
  // The loop runs over a local list, so a change to began during the calls cannot disturb it.
  batch.swap(began);
  for (const Began& e : batch) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // An earlier event in the batch may have removed or disabled a collider, so each pair is
    // checked just before its call.
    if (a == nullptr || b == nullptr || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) {
      continue;
    }
    if (e.trigger) {
      world.raiseTriggerEnter(a->sceneObject(), b->sceneObject());
    } else {
      world.raiseCollisionEnter(a->sceneObject(), b->sceneObject());
    }
  }
  batch.clear();
  if (began.empty()) began.swap(batch);  // keep the capacity
}

}  // namespace engine
