#pragma once
// PlatformManager: the chain link, on every chainable item and on the chain owner's object.
//
// On a chained item it keeps the item's parent constraint pointed at the entry before it in the
// chain list (which places the item 3 units ahead of that entry) and eases the item sideways
// toward the chain owner, more slowly the further it is from the runner. Its trigger volume and
// collider take in the loose items ("Platform") that the chained item touches, and its
// operations take items out of the chain: one at a time (machines, finish, waiters), or from an
// item to the front (obstacles), in which case they fly off and can be picked up again.
#include "frame/chain_link.h"
#include "platform/constraint.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace cr {

class MainPlatformManager;
class PlayerX;
class Registry;

class PlatformManager : public ChainLink {
 public:
  /// Smoothing time of the sideways follow, seconds: chain index x 0.05.
  float movementTime = 0.0f;

  /// Links the loose item `platform` into the chain directly behind this entry (further from
  /// the runner), re-linking the entry that followed this one. Does nothing unless this entry
  /// is chained.
  void ParentCons(GameObject& platform);
  /// Throws this item and every entry after it out of the chain.
  void ThrowPlatforms() override;
  /// Throws this one item off: it flies 7 to 15 units ahead onto the road, its price leaves the
  /// runner's label, and it can be picked up again once it lands. The chain list is untouched.
  void ThrowThis();
  /// Throws every entry after this one, takes this one and them out of the list and destroys
  /// this item (its price stays on the label).
  void ThrowPlatformsForMoneyDoor();
  /// Takes this item out of the chain (DeletePlatform) and switches off its link and collider;
  /// the caller decides what happens to the item and its price.
  void ThrowThisForBand();
  /// Takes this entry out of the list without re-linking the one behind it, then destroys it.
  void DeleteThis();
  /// Takes this entry out of the list and lets the next entry follow the previous one.
  void DeletePlatform();
  /// Stops following the chain (not on the runner's own item).
  void DeactivateParentConstraint();
  /// Stops following and leaves the list without re-linking (not on the runner's own item).
  void DeactiveParentConstraintForFinish() override;
  /// A scale wave from the front of the chain back to the owner; for the level to start.
  Routine VoldraScale();
  /// A bounce of this item around its rest height; for the level to start.
  Routine VOLDRAThrow();

  /// This entry is in the chain list.
  bool IsChained() const;
  /// Enables or disables the spin of every direct child of `item` that has one.
  static void SetChildSpins(const GameObject& item, bool enabled);
  /// The scene's runner, which keeps the money label.
  static PlayerX* Runner(const World& world);

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  /// Adds a picked-up item's price to the runner's label with its floating text.
  void AnnouncePickUp(const GameObject& item, int price) const;
  void FollowEntry(ParentConstraint& constraint, const ConstraintSource& source) const;
  void ReleaseConstraint() const;
  bool IsRunnersOwnItem() const;

  ConstraintSource cs;
  ConstraintSource cs2;
  ObjectRef player;
  Vec3 velocity{0.0f};
  Ref<MainPlatformManager> mainPlatformManager;
  Ref<PlatformManager> platformManager;
  float startingY = 0.0f;
};

}  // namespace cr
