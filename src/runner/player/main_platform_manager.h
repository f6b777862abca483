#pragma once
// MainPlatformManager: the chain owner, on the one object tagged "Player" that moves with the
// runner. Its platformList is the only record of which items are chained and in which order:
// entry 0 is the owner itself, entry 1 the item nearest the runner, the last entry the front of
// the chain. Every frame it drops the items that have fallen away from the road. The list is
// changed only through InsertAfter, RemoveAt and TruncateFrom, which keep every entry's follow
// time matching its place.
#include <vector>

#include "platform/scene.h"

namespace cr {

class PlatformManager;
class Registry;

class MainPlatformManager : public Component {
 public:
  /// The chain list, read-only for others; the owner adds itself as entry 0 at set-up and is
  /// never removed.
  std::vector<ObjectRef> platformList;

  /// Height difference from the owner, world units, at which an item counts as fallen away.
  static constexpr float kFallDistance = 10.0f;
  static constexpr std::size_t kChainRoom = 128;  ///< chain entries held before the list grows

  /// Index of `item` in the chain list, or -1 when it is not chained.
  int IndexOf(const GameObject& item) const;
  /// The chain link of entry `index`, or none.
  PlatformManager* LinkAt(int index) const;
  /// Gives every entry from 1 on its sideways smoothing time: index x 0.05 s, so items further
  /// from the runner lag more and the chain bends like a wave.
  void Renumber() const;

  /// Puts `item` into the list right after entry `index` (0: nearest the runner).
  void InsertAfter(int index, GameObject& item);
  /// Takes entry `index` (1 or more) out of the list; the entries behind it move up one place
  /// and take the follow times of their new places.
  void RemoveAt(int index);
  /// Takes entries `index` (1 or more) to the end out of the list.
  void TruncateFrom(int index);

  void Awake() override;
  void Update() override;

 private:
  void FallHelperX();

  std::vector<PlatformManager*> fallen_;  // scratch of the fall check, reused every frame
};

}  // namespace cr
