#include "platform/bullet/contact_tracker.h"

#include <algorithm>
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
  freeContacts_.insert(freeContacts_.end(), endedContacts_.begin(), endedContacts_.end());
  endedContacts_.clear();
  previousKeys_.swap(currentKeys_);
  ReserveForColliders();
  currentKeys_.clear();
  events_.clear();
  ReadManifolds(scene_.bullet().dispatcher());
  SortKeys();
  ReserveContacts(currentKeys_.size());

  std::size_t i = 0;
  std::size_t j = 0;
  const std::size_t before = previousKeys_.size();
  const std::size_t now = currentKeys_.size();
  while (i < before || j < now) {
    if (i < before && j < now && Same(previousKeys_[i], currentKeys_[j])) {
      Lasted(currentKeys_[j++], previousKeys_[i++]);
    } else if (j == now || (i < before && Before(previousKeys_[i], currentKeys_[j]))) {
      Ended(previousKeys_[i++]);
    } else {
      Began(currentKeys_[j++]);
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
  if (previousKeys_.capacity() >= pairs) return;
  previousKeys_.reserve(pairs);
  currentKeys_.reserve(pairs);
  // A pair has a manifold while the two objects' broadphase bounds meet, touching or not, and a
  // trigger's bounds reach ahead of its shape: room for four per collider slot.
  manifoldRead_.reserve(2 * pairs);
  events_.reserve(2 * pairs);
  ReserveContacts(pairs);
}

void ContactTracker::ReserveContacts(std::size_t pairs) {
  // Events point into the contacts: room for every pair of this step to begin is made before the
  // first event, so no contact moves while the step's events are made.
  const std::size_t needed = contacts_.size() + pairs;
  if (contacts_.capacity() >= needed) return;
  contacts_.reserve(2 * needed);
  freeContacts_.reserve(contacts_.capacity());
  endedContacts_.reserve(contacts_.capacity());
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
  const ColliderRecord& recordA = scene_.colliders()[slotA];
  const ColliderRecord& recordB = scene_.colliders()[slotB];
  if (!WantsPair(recordA.tag, recordB.tag)) return;
  const bool trigger = ((recordA.tag.flags | recordB.tag.flags) & ObjectTag::kTrigger) != 0;
  // A trigger needs a true overlap; solid shapes need only touch.
  if (trigger ? point.getDistance() >= 0 : point.getDistance() > kTouchDistance) return;

  Key key;
  key.first = HandleKey(recordA.id);
  key.second = HandleKey(recordB.id);
  key.trigger = trigger;
  key.manifold = index;
  key.point = deepest;
  key.slotA = slotA;
  key.slotB = slotB;
  key.ownerA = recordA.tag.owner;
  key.ownerB = recordB.tag.owner;
  if (key.first > key.second) {
    key.swapped = true;
    std::swap(key.first, key.second);
    std::swap(key.slotA, key.slotB);
    std::swap(key.ownerA, key.ownerB);
  }
  currentKeys_.push_back(key);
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

void ContactTracker::FillSides(Contact& contact, const Key& key) const {
  contact.a = SideOf(key.slotA);
  contact.b = SideOf(key.slotB);
}

void ContactTracker::ReadManifolds(btCollisionDispatcher& dispatcher) {
  // Touching pairs change little from step to step, and Bullet keeps a pair's manifold at one
  // index while the pair lasts: read in the last step's order, then the rest in Bullet's, the
  // keys come nearly sorted.
  const int count = dispatcher.getNumManifolds();
  manifoldRead_.assign(static_cast<std::size_t>(count), 0);
  for (const Key& key : previousKeys_) {
    const auto index = static_cast<std::size_t>(key.manifold);
    if (key.manifold >= count || manifoldRead_[index] != 0) continue;
    manifoldRead_[index] = 1;
    ReadManifold(*dispatcher.getManifoldByIndexInternal(key.manifold), key.manifold);
  }
  for (int i = 0; i < count; ++i)
    if (manifoldRead_[static_cast<std::size_t>(i)] == 0) ReadManifold(*dispatcher.getManifoldByIndexInternal(i), i);
}

void ContactTracker::SortKeys() {
  // A pair read from two manifolds counts once.
  if (SortNearlySorted(currentKeys_))
    currentKeys_.erase(std::unique(currentKeys_.begin(), currentKeys_.end(), Same), currentKeys_.end());
}

bool ContactTracker::SortNearlySorted(std::vector<Key>& keys) {
  // An insertion sort costs a compare per key when little has changed; past a few moves per key
  // the order is far off (a level loaded, many pairs new) and the general sort is cheaper.
  // Every two keys that end up side by side are compared as they come together, so keys alike
  // are seen on the way.
  const std::size_t budget = 4 * keys.size();
  std::size_t moves = 0;
  bool alike = false;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (!Before(keys[i], keys[i - 1])) {
      alike = alike || Same(keys[i], keys[i - 1]);
      continue;
    }
    const Key key = keys[i];
    std::size_t j = i;
    for (; j > 0 && Before(key, keys[j - 1]); --j) keys[j] = keys[j - 1];
    keys[j] = key;
    alike = alike || (j > 0 && Same(key, keys[j - 1]));
    moves += i - j;
    if (moves > budget) {
      std::sort(keys.begin(), keys.end(), Before);
      return true;
    }
  }
  return alike;
}

void ContactTracker::Began(Key& key) {
  if (freeContacts_.empty()) {
    key.contact = static_cast<int>(contacts_.size());
    contacts_.emplace_back();
  } else {
    key.contact = freeContacts_.back();
    freeContacts_.pop_back();
  }
  Contact& contact = contacts_[static_cast<std::size_t>(key.contact)];
  contact.first = key.first;
  contact.second = key.second;
  contact.trigger = key.trigger;
  FillSides(contact, key);
  const btManifoldPoint& point =
      scene_.bullet().dispatcher().getManifoldByIndexInternal(key.manifold)->getContactPoint(key.point);
  contact.point = ToVec3(point.getPositionWorldOnB());
  // Bullet's normal points from the manifold's second body to its first.
  contact.normal = key.swapped ? -ToVec3(point.m_normalWorldOnB) : ToVec3(point.m_normalWorldOnB);
  events_.push_back({key.trigger ? PhysicsEvent::Kind::kEnter : PhysicsEvent::Kind::kCollision, &contact});
}

void ContactTracker::Lasted(Key& key, const Key& before) {
  key.contact = before.contact;
  Contact& contact = contacts_[static_cast<std::size_t>(key.contact)];
  // A side names its collider and its owning body: while no body came or went and both colliders
  // keep their owners, the sides read when the pair began still stand.
  if (sidesEpoch_ != scene_.ownerEpoch() || key.ownerA != before.ownerA || key.ownerB != before.ownerB)
    FillSides(contact, key);
  if (key.trigger) events_.push_back({PhysicsEvent::Kind::kStay, &contact});
}

void ContactTracker::Ended(const Key& key) {
  endedContacts_.push_back(key.contact);
  const Contact& contact = contacts_[static_cast<std::size_t>(key.contact)];
  // A collider that was disabled, deactivated or destroyed leaves without an exit.
  if (contact.trigger && Present(contact.a.collider.get()) && Present(contact.b.collider.get()))
    events_.push_back({PhysicsEvent::Kind::kExit, &contact});
}

}  // namespace cr
