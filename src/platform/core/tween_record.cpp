#include "platform/core/tween_record.h"

#include <cmath>

#include "platform/world.h"

namespace cr {

namespace {

// The signed turn from `from` to `to` in degrees, taken the short way round: (-180, 180].
float ShortestTurn(float from, float to) {
  float turn = std::fmod(to - from, 360.0f);
  if (turn > 180.0f) turn -= 360.0f;
  if (turn <= -180.0f) turn += 360.0f;
  return turn;
}

// Position on `jumps` arcs of height `power`: x and z go straight with the progress, y rises and
// falls once per arc on top of the straight climb from the start height to the end height.
Vec3 JumpPoint(Vec3 start, Vec3 change, float power, int jumps, float progress) {
  Vec3 p = start + change * progress;
  const float arcs = progress * static_cast<float>(jumps);
  const float w = arcs - std::floor(arcs);
  p.y = start.y + 4.0f * power * w * (1.0f - w) + change.y * progress;
  return p;
}

}  // namespace

void TweenRecord::ReadStart(World& world) {
  started = true;
  GameObject* object = world.Resolve(target);
  switch (kind) {
    case TweenKind::Move:
    case TweenKind::MoveAxis:
    case TweenKind::Jump: start = object->position(); break;
    case TweenKind::LocalMove:
    case TweenKind::LocalJump: start = object->localPosition(); break;
    case TweenKind::LocalRotate: start = object->localEulerAngles(); break;
    case TweenKind::Scale:
    case TweenKind::ScaleAxis: start = object->localScale(); break;
    case TweenKind::Number: start.x = callbacks->getter ? callbacks->getter() : 0.0f; break;
    case TweenKind::Sequence:
    case TweenKind::Call: break;
  }
  change = end - start;
  if (kind == TweenKind::LocalRotate && shortestWay) {
    for (int i = 0; i < 3; ++i) change[i] = ShortestTurn(start[i], end[i]);
  }
}

void TweenRecord::ApplyValue(GameObject* resolved, bool ending) {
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

void TweenRecord::Clear() {
  TweenCallbacks* keep = callbacks;
  keep->onUpdate.Reset();
  keep->onComplete.Reset();
  keep->getter.Reset();
  keep->setter.Reset();
  *this = TweenRecord{};
  callbacks = keep;
}

}  // namespace cr
