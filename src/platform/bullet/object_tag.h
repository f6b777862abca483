#pragma once
// What the physics system knows about each Bullet collision object, kept on the object itself
// (its three user indices) so Bullet's callbacks can filter pairs without a lookup.
#include <btBulletCollisionCommon.h>

namespace cr {

struct ObjectTag {
  enum Flag : int {
    kTrigger = 1,   ///< reports overlaps, blocks nothing
    kHasBody = 2,   ///< owned by a rigid body or a character controller
    kDynamic = 4,   ///< owned by a dynamic rigid body
    kCompound = 8,  ///< a rigid body's compound; `slot` is the body record
    kEmpty = 16,    ///< a rigid body without solid colliders: touches nothing
  };
  int slot = -1;   ///< collider record (a body's only collider too), or body record for a compound
  int owner = -1;  ///< body record that owns it, -1 when static
  int flags = 0;

  bool Has(Flag f) const { return (flags & f) != 0; }
  friend bool operator==(const ObjectTag&, const ObjectTag&) = default;

  static ObjectTag Of(const btCollisionObject& object) {
    return {object.getUserIndex(), object.getUserIndex2(), object.getUserIndex3()};
  }
  void ApplyTo(btCollisionObject& object) const {
    object.setUserIndex(slot);
    object.setUserIndex2(owner);
    object.setUserIndex3(flags);
  }
};

/// Whether two objects need contact processing: never within one body; a trigger only against a
/// body's collider; solid shapes only when a dynamic body is there to respond or report.
inline bool WantsPair(const ObjectTag& a, const ObjectTag& b) {
  const int either = a.flags | b.flags;
  if ((either & ObjectTag::kEmpty) != 0) return false;
  if (a.owner >= 0 && a.owner == b.owner) return false;
  if ((either & ObjectTag::kTrigger) != 0) return (either & ObjectTag::kHasBody) != 0;
  return (either & ObjectTag::kDynamic) != 0;
}

/// Whether a query (ray, controller sweep) sees an object: never a body without solid colliders,
/// triggers only when asked, and nothing owned by `ignoreOwner` (the caller's own body).
inline bool QuerySees(const ObjectTag& tag, bool triggers, int ignoreOwner) {
  if (tag.Has(ObjectTag::kEmpty)) return false;
  if (tag.Has(ObjectTag::kTrigger) && !triggers) return false;
  return ignoreOwner < 0 || tag.owner != ignoreOwner;
}

}  // namespace cr
