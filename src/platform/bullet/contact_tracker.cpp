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

std::uint64_t HandleKey(Id id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }

bool Present(const Collider* collider) {
  return collider != nullptr && collider->isActiveAndEnabled() && !collider->destroyQueued();
}

}  // namespace

void ContactTracker::Gather() {
  previous_.swap(current_);
  previousKeys_.swap(currentKeys_);
  ReserveForColliders();
  current_.clear();
  currentKeys_.clear();
  events_.clear();
  btCollisionDispatcher& dispatcher = scene_.bullet().dispatcher();
  keyOfManifold_.assign(static_cast<std::size_t>(dispatcher.getNumManifolds()), -1);
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) ReadManifold(*dispatcher.getManifoldByIndexInternal(i), i);
  SortKeys();

  std::size_t i = 0;
  std::size_t j = 0;
  while (i < previousKeys_.size() || j < currentKeys_.size()) {
    if (j == currentKeys_.size() || (i < previousKeys_.size() && Before(previousKeys_[i], currentKeys_[j]))) {
      Ended(previous_[static_cast<std::size_t>(previousKeys_[i++].contact)].contact);
    } else if (i == previousKeys_.size() || Before(currentKeys_[j], previousKeys_[i])) {
      Began(FillSides(current_[static_cast<std::size_t>(currentKeys_[j++].contact)]));
    } else {
      const Found& before = previous_[static_cast<std::size_t>(previousKeys_[i].contact)];
      Lasted(KeepSides(current_[static_cast<std::size_t>(currentKeys_[j].contact)], before));
      ++i;
      ++j;
    }
  }
  sidesEpoch_ = scene_.ownerEpoch();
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
  previousKeys_.reserve(pairs);
  currentKeys_.reserve(pairs);
  ordered_.reserve(pairs);
  keyOfManifold_.reserve(pairs);
  events_.reserve(2 * pairs);
}

void ContactTracker::ReadManifold(const btPersistentManifold& manifold, int index) {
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

  Found found;
  found.slotA = slotA;
  found.slotB = slotB;
  found.ownerA = tagA.owner;
  found.ownerB = tagB.owner;
  Contact& pair = found.contact;
  pair.trigger = trigger;
  pair.first = HandleKey(scene_.colliders()[slotA].collider->id());
  pair.second = HandleKey(scene_.colliders()[slotB].collider->id());
  pair.point = ToVec3(point.getPositionWorldOnB());
  pair.normal = ToVec3(point.m_normalWorldOnB);  // Bullet's normal points from body 1 to body 0
  if (pair.first > pair.second) {
    std::swap(found.slotA, found.slotB);
    std::swap(found.ownerA, found.ownerB);
    std::swap(pair.first, pair.second);
    pair.normal = -pair.normal;
  }
  keyOfManifold_[static_cast<std::size_t>(index)] = static_cast<int>(currentKeys_.size());
  currentKeys_.push_back({pair.first, pair.second, pair.trigger, static_cast<int>(current_.size()), index});
  current_.push_back(found);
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

const Contact& ContactTracker::FillSides(Found& found) const {
  found.contact.a = SideOf(found.slotA);
  found.contact.b = SideOf(found.slotB);
  return found.contact;
}

const Contact& ContactTracker::KeepSides(Found& found, const Found& before) const {
  // A side names its collider and its owning body: while no body came or went and both colliders
  // keep their owners, the sides read in the last step still stand.
  if (sidesEpoch_ != scene_.ownerEpoch() || found.ownerA != before.ownerA || found.ownerB != before.ownerB)
    return FillSides(found);
  found.contact.a = before.contact.a;
  found.contact.b = before.contact.b;
  return found.contact;
}

void ContactTracker::SortKeys() {
  // Touching pairs change little from step to step, and Bullet keeps a pair's manifold at one
  // index while the pair lasts: laid out in the last step's order, the keys are nearly sorted.
  ordered_.clear();
  for (const Key& key : previousKeys_) {
    const auto manifold = static_cast<std::size_t>(key.manifold);
    if (manifold >= keyOfManifold_.size() || keyOfManifold_[manifold] < 0) continue;
    ordered_.push_back(currentKeys_[static_cast<std::size_t>(keyOfManifold_[manifold])]);
    keyOfManifold_[manifold] = -1;
  }
  for (const Key& key : currentKeys_)
    if (keyOfManifold_[static_cast<std::size_t>(key.manifold)] >= 0) ordered_.push_back(key);
  SortNearlySorted(ordered_);
  ordered_.erase(std::unique(ordered_.begin(), ordered_.end(), Same), ordered_.end());
  currentKeys_.swap(ordered_);
}

void ContactTracker::SortNearlySorted(std::vector<Key>& keys) {
  // An insertion sort costs a compare per key when little has changed; past a few moves per key
  // the order is far off (a level loaded, many pairs new) and the general sort is cheaper.
  const std::size_t budget = 4 * keys.size();
  std::size_t moves = 0;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key key = keys[i];
    std::size_t j = i;
    for (; j > 0 && Before(key, keys[j - 1]); --j) keys[j] = keys[j - 1];
    keys[j] = key;
    moves += i - j;
    if (moves > budget) {
      std::sort(keys.begin(), keys.end(), Before);
      return;
    }
  }
}

bool ContactTracker::Before(const Key& x, const Key& y) {
  return std::tie(x.first, x.second, x.trigger) < std::tie(y.first, y.second, y.trigger);
}

bool ContactTracker::Same(const Key& x, const Key& y) {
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
