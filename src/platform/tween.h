#pragma once
// Tweens: values animated over time with an ease, advanced once per frame.
//
//   auto& tw = world.tweens();
//   tw.Move(coin, walletIcon, 1.0f).SetOwner(*this).OnComplete([this] { Bank(); });
//   tw.Number([this] { return shown; }, [this](float v) { SetLabel(v); }, total, 0.2f).SetOwner(*this);
//
// Timing. World::Step advances every tween in its tween phase (phase 5, after routines, before
// late work). A tween started before that phase reads its start value (the target's current
// value, or its getter) at the first advance, in that same frame's tween phase, and that advance
// already moves it on by the frame's time: after k frames of dt its progress is k * dt /
// duration. A tween started from inside a tween callback, or after the tween phase, gets its
// first advance in the next frame. A zero duration completes at the first advance.
//
// Every advance sets start + (end - start) * ease(progress), then calls the update callback. The
// advance that reaches the duration sets the end value exactly, calls update, then completion,
// once. A tween whose target object has been destroyed is killed at its next advance, with no
// update and no completion; SetOwner does the same for a component.
//
// Records come from a pool filled when the world is made and reused, and callbacks live inline
// (callback.h), so starting and running tweens does not allocate once the pool has grown to the
// game's peak. Handles are generation-checked: a handle to a finished tween stays harmless.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/callback.h"
#include "platform/handle.h"
#include "platform/maths.h"
#include "platform/tween_builder.h"
#include "platform/tween_ease.h"
#include "platform/tween_sequence.h"

namespace cr {

class World;
class GameObject;
class Component;
struct TweenRecord;
struct TweenCallbacks;
enum class TweenKind : std::uint8_t;

/// How a rotation tween gets from the current Euler angles to the end ones.
enum class RotateMode {
  /// Per axis, the short way round: 350 to 10 degrees turns +20 through 0.
  Shortest,
  /// Per axis, straight from the current angle (read in [0, 360)) to the end angle as given:
  /// 350 to 10 turns -340, and 0 to 720 turns twice.
  Plain,
};

/// The tween engine of one world (World::tweens()).
class Tweens {
 public:
  /// Fills the pool with `kInitialPool` records.
  explicit Tweens(World& world);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  /// Records made when the world is made; more are added (once) when a game needs more.
  static constexpr std::size_t kInitialPool = 256;

  // --- Starters. Durations are seconds (negative reads as 0); positions are world units. ------
  /// World position of `target` to `end`.
  Tween Move(GameObject& target, Vec3 end, float duration);
  /// One axis of the world position; the other two are left to whatever else moves them.
  Tween MoveX(GameObject& target, float end, float duration);
  Tween MoveY(GameObject& target, float end, float duration);
  Tween MoveZ(GameObject& target, float end, float duration);
  /// Local position of `target` to `end`.
  Tween LocalMove(GameObject& target, Vec3 end, float duration);
  /// Local Euler angles of `target` (degrees) to `endDegrees`, the shortest way by default.
  Tween LocalRotate(GameObject& target, Vec3 endDegrees, float duration, RotateMode mode = RotateMode::Shortest);
  /// Local scale of `target` to `end`.
  Tween Scale(GameObject& target, Vec3 end, float duration);
  /// Local scale of `target` to `end` on all three axes.
  Tween Scale(GameObject& target, float end, float duration);
  /// One axis of the local scale.
  Tween ScaleX(GameObject& target, float end, float duration);
  Tween ScaleY(GameObject& target, float end, float duration);
  Tween ScaleZ(GameObject& target, float end, float duration);
  /// World position to `end` on `jumps` arcs (at least 1) that rise `power` units above the
  /// straight path at their tops. The ease shapes the progress along the whole path.
  Tween Jump(GameObject& target, Vec3 end, float power, int jumps, float duration);
  /// As Jump, on the local position.
  Tween LocalJump(GameObject& target, Vec3 end, float power, int jumps, float duration);
  /// A float from `getter()` (called once, at the first advance) to `end`, written through
  /// `setter`. Give it an owner when the getter or setter reaches a component.
  Tween Number(Callback<float()> getter, Callback<void(float)> setter, float end, float duration);
  /// An empty sequence to fill with Append, Join and Insert.
  TweenSequence Sequence();

  // --- Control -----------------------------------------------------------------------------------
  /// Stops a tween or sequence. With `complete` it first jumps to the end: end values, update,
  /// completion (a sequence completes its unfinished children in time order). Ignored for a
  /// finished tween, a sequence's child, or a none handle.
  void Kill(TweenHandle handle, bool complete = false);
  /// The tween has neither completed nor been killed.
  bool IsActive(TweenHandle handle) const;
  /// Active records: tweens and sequences, sequence children and sequence callbacks included.
  std::size_t activeCount() const { return activeCount_; }
  /// Grows the pool to at least `records`, so a known peak never allocates mid-game.
  void Reserve(std::size_t records);

  /// Engine: advances every tween by `dt` seconds (World::Step, tween phase).
  void Advance(float dt);

 private:
  friend class Tween;
  friend class TweenSequence;

  TweenRecord* Get(TweenHandle handle) const;
  enum class Placement { Append, Join, Insert };

  TweenRecord& Start(TweenKind kind, GameObject* target, float duration);
  Tween StartVector(TweenKind kind, GameObject& target, Vec3 end, float duration);
  Tween StartAxis(TweenKind kind, GameObject& target, int axis, float end, float duration);
  void Grow(std::size_t records);

  // The one path by which a record moves: start values, value, update, completion.
  void Goto(TweenRecord& record, double time);
  void RunChildren(TweenRecord& sequence, double time);
  void Complete(TweenRecord& record);
  /// False when the record's target or owner is gone; else `target` is its object (if any).
  bool TargetsAlive(const TweenRecord& record, GameObject*& target) const;
  void Retire(TweenRecord& record);
  void RetireTree(TweenRecord& record);
  void Release(TweenRecord& record);
  void Compact();

  // Builder operations.
  void SetEase(TweenHandle handle, Ease ease);
  void SetOnUpdate(TweenHandle handle, Callback<void()> callback);
  void SetOnComplete(TweenHandle handle, Callback<void()> callback);
  void SetOwner(TweenHandle handle, const Component& owner);
  void Place(TweenHandle sequence, TweenHandle child, Placement placement, float at);
  void Lengthen(TweenHandle sequence, float seconds);
  void PlaceCallback(TweenHandle sequence, Callback<void()> callback);
  TweenRecord* Buildable(TweenHandle sequence);

  World& world_;
  // Records and their callbacks live in blocks, one per growth, so the handle table's addresses
  // stay put and the advance walks records laid out one after another.
  std::vector<std::unique_ptr<TweenRecord[]>> recordBlocks_;
  std::vector<std::unique_ptr<TweenCallbacks[]>> callbackBlocks_;
  std::size_t capacity_ = 0;
  std::vector<TweenRecord*> free_;
  std::vector<TweenRecord*> active_;  // top-level records, in start order
  SlotTable<TweenRecord> handles_;
  std::size_t activeCount_ = 0;
  bool compactDue_ = false;  // a record finished or joined a sequence since the last compaction
};

}  // namespace cr
