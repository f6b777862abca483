#pragma once
// Internal to the tween engine: one pooled tween or sequence. Game code uses tween.h.
#include <cmath>
#include <cstdint>

#include "platform/callback.h"
#include "platform/handle.h"
#include "platform/maths.h"
#include "platform/scene.h"
#include "platform/tween_ease.h"

namespace cr {

class World;

enum class TweenKind : std::uint8_t {
  Move,         // world position
  MoveAxis,     // one axis of the world position
  LocalMove,    // local position
  LocalRotate,  // local Euler angles
  Scale,        // local scale
  ScaleAxis,    // one axis of the local scale
  Jump,         // world position on arcs
  LocalJump,    // local position on arcs
  Number,       // a float through a getter and a setter
  Sequence,     // timed children
  Call,         // a sequence's callback at a point in time
};

enum class TweenState : std::uint8_t {
  Free,      // in the pool
  Running,   // live: its handle resolves
  Finished,  // completed or killed; returned to the pool by the next advance
};

/// The callbacks of a record, kept apart from the per-frame data so the advance loop touches
/// them only when a record has one.
struct TweenCallbacks {
  Callback<void()> onUpdate;
  Callback<void()> onComplete;
  Callback<float()> getter;
  Callback<void(float)> setter;
};

struct TweenRecord {
  Id id;      // own handle
  Id target;  // the animated object; none for numbers, sequences and calls
  Id owner;   // a component whose destruction kills the tween; none when not set
  double elapsed = 0.0;  // seconds since the tween began (in its sequence's time when nested)
  float duration = 0.0f;
  Vec3 start{0.0f};
  Vec3 end{0.0f};
  Vec3 change{0.0f};  // from start to end, set when the start is read
  float jumpPower = 0.0f;
  int jumps = 1;
  TweenKind kind = TweenKind::Move;
  TweenState state = TweenState::Free;
  Ease ease = kDefaultEase;
  std::uint8_t axis = 0;
  bool shortestWay = true;
  bool started = false;  // start values have been read
  bool busy = false;     // inside its own advance, so a complete request waits for it
  bool completeRequested = false;
  bool hasUpdate = false;
  bool hasComplete = false;

  // Sequences: children in a list sorted by start time; `at` is a child's start in the parent.
  TweenRecord* parent = nullptr;
  TweenRecord* firstChild = nullptr;
  TweenRecord* nextSibling = nullptr;
  float at = 0.0f;
  float lastInsert = 0.0f;  // where Join places a child

  TweenCallbacks* callbacks = nullptr;

  /// Reads the start value from the target (or the getter) and works out the change to the end.
  void ReadStart(World& world);
  /// Sets the value for the current elapsed time on `resolved` (the target's object); at the end,
  /// the end value exactly.
  void ApplyValue(GameObject* resolved, bool ending);
  /// Back to the state of a fresh pool record, dropping any callbacks it held.
  void Clear();
};

// Position on `jumps` arcs of height `power`: x and z go straight with the progress, y rises and
// falls once per arc on top of the straight climb from the start height to the end height.
inline Vec3 JumpPoint(Vec3 start, Vec3 change, float power, int jumps, float progress) {
  Vec3 p = start + change * progress;
  const float arcs = progress * static_cast<float>(jumps);
  const float w = arcs - std::floor(arcs);
  p.y = start.y + 4.0f * power * w * (1.0f - w) + change.y * progress;
  return p;
}

// Defined here, with the ease, so the tween advance runs it without a call per tween.
inline void TweenRecord::ApplyValue(GameObject* resolved, bool ending) {
  if (kind == TweenKind::Sequence || kind == TweenKind::Call) return;
  const float progress = ending ? 1.0f : ApplyEase(ease, static_cast<float>(elapsed / duration));
  const Vec3 value = ending ? end : start + change * progress;
  if (kind == TweenKind::Number) {
    if (callbacks->setter) callbacks->setter(value.x);
    return;
  }
  GameObject& object = *resolved;
  switch (kind) {
    case TweenKind::Move: object.SetPosition(value); break;
    case TweenKind::MoveAxis: {
      // Only the one axis is written, so other tweens and physics keep the rest.
      Vec3 p = object.position();
      p[axis] = value[axis];
      object.SetPosition(p);
      break;
    }
    case TweenKind::LocalMove: object.SetLocalPosition(value); break;
    case TweenKind::LocalRotate: object.SetLocalEulerAngles(value); break;
    case TweenKind::Scale: object.SetLocalScale(value); break;
    case TweenKind::ScaleAxis: {
      Vec3 s = object.localScale();
      s[axis] = value[axis];
      object.SetLocalScale(s);
      break;
    }
    case TweenKind::Jump:
      object.SetPosition(ending ? end : JumpPoint(start, change, jumpPower, jumps, progress));
      break;
    case TweenKind::LocalJump:
      object.SetLocalPosition(ending ? end : JumpPoint(start, change, jumpPower, jumps, progress));
      break;
    case TweenKind::Number:
    case TweenKind::Sequence:
    case TweenKind::Call: break;
  }
}

}  // namespace cr
