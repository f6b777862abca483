#include "platform/bullet/contact_tracker.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/bullet/bt_convert.h"

namespace cr {

namespace {

// Solid shapes count as touching up to this gap: a body resting on the ground hovers around
// zero distance and must not seem to leave and land again.
constexpr btScalar kTouchDistance = 0.01f;

std::uint64_t Key(Id id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }

bool Present(const Collider* collider) {
  return collider != nullptr && collider->isActiveAndEnabled() && !collider->destroyQueued();
}

}  // namespace

void ContactTracker::Gather() {
  previous_.swap(current_);
  ReserveForColliders();
  current_.clear();
  events_.clear();
  btCollisionDispatcher& dispatcher = scene_.bullet().dispatcher();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) ReadManifold(*dispatcher.getManifoldByIndexInternal(i));
  std::sort(current_.begin(), current_.end(), Before);
  current_.erase(std::unique(current_.begin(), current_.end(), Same), current_.end());

  std::size_t i = 0;
  std::size_t j = 0;
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && Before(previous_[i], current_[j]))) {
      Ended(previous_[i++]);
    } else if (i == previous_.size() || Before(current_[j], previous_[i])) {
      Began(current_[j++]);
    } else {
      Lasted(current_[j]);
      ++i;
      ++j;
    }
  }
}

void ContactTracker::ReserveForColliders() {
  // Two touching pairs per collider slot the list has room for, two events per pair (a pair
  // that ends and one that begins in its place): the lists grow only when the slot list itself
  // grows, never because colliders activate in play (an area revealed, pooled bills) or a frame
  // has more contacts than the ones before.
  const std::size_t pairs = 2 * static_cast<std::size_t>(scene_.colliders().capacity());
  if (previous_.capacity() >= pairs) return;
  previous_.reserve(pairs);
  current_.reserve(pairs);
  events_.reserve(2 * pairs);
}

void ContactTracker::ReadManifold(const btPersistentManifold& manifold) {
  const int count = manifold.getNumContacts();
  if (count == 0) return;
  int deepest = 0;
  for (int k = 1; k < count; ++k)
    if (manifold.getContactPoint(k).getDistance() < manifold.getContactPoint(deepest).getDistance()) deepest = k;
  const btManifoldPoint& point = manifold.getContactPoint(deepest);

  const int slotA = scene_.ColliderSlotOf(*manifold.getBody0(), point.m_index0);
  const int slotB = scene_.ColliderSlotOf(*manifold.getBody1(), point.m_index1);
  if (slotA < 0 || slotB < 0 || slotA == slotB) return;
  const ObjectTag& tagA = scene_.colliders()[slotA].tag;
  const ObjectTag& tagB = scene_.colliders()[slotB].tag;
  if (!WantsPair(tagA, tagB)) return;
  const bool trigger = ((tagA.flags | tagB.flags) & ObjectTag::kTrigger) != 0;
  // A trigger needs a true overlap; solid shapes need only touch.
  if (trigger ? point.getDistance() >= 0 : point.getDistance() > kTouchDistance) return;

  Contact pair;
  pair.trigger = trigger;
  pair.a = SideOf(slotA);
  pair.b = SideOf(slotB);
  pair.first = Key(pair.a.collider.id());
  pair.second = Key(pair.b.collider.id());
  pair.point = ToVec3(point.getPositionWorldOnB());
  pair.normal = ToVec3(point.m_normalWorldOnB);  // Bullet's normal points from body 1 to body 0
  if (pair.first > pair.second) {
    std::swap(pair.a, pair.b);
    std::swap(pair.first, pair.second);
    pair.normal = -pair.normal;
  }
  current_.push_back(pair);
}

ContactSide ContactTracker::SideOf(int slot) const {
  const ColliderRecord& record = scene_.colliders()[slot];
  ContactSide side;
  side.collider = record.collider;
  auto& bodies = scene_.bodies();
  if (!bodies.used(record.tag.owner)) return side;
  const BodyRecord& body = bodies[record.tag.owner];
  GameObject* bodyObject = body.object();
  if (bodyObject != &record.collider->gameObject()) side.body = bodyObject;
  side.rigidbody = body.rigidbody;
  return side;
}

bool ContactTracker::Before(const Contact& x, const Contact& y) {
  return std::tie(x.first, x.second, x.trigger) < std::tie(y.first, y.second, y.trigger);
}

bool ContactTracker::Same(const Contact& x, const Contact& y) {
  return x.first == y.first && x.second == y.second && x.trigger == y.trigger;
}

void ContactTracker::Began(const Contact& pair) {
  events_.push_back({pair.trigger ? PhysicsEvent::Kind::kEnter : PhysicsEvent::Kind::kCollision, &pair});
}

void ContactTracker::Lasted(const Contact& pair) {
  if (pair.trigger) events_.push_back({PhysicsEvent::Kind::kStay, &pair});
}

void ContactTracker::Ended(const Contact& pair) {
  // A collider that was disabled, deactivated or destroyed leaves without an exit.
  if (pair.trigger && Present(pair.a.collider.get()) && Present(pair.b.collider.get()))
    events_.push_back({PhysicsEvent::Kind::kExit, &pair});
}

}  // namespace cr
