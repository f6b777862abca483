/*
 * Reads a tween's start value from its target or getter, works out the change to its end, and
 * wipes a record for reuse.
 */
#include "platform/core/tween_record.h"

#include <cmath>

#include "platform/world.h"

namespace cr {

namespace {

// The signed turn from `from` to `to` in degrees, taken the short way round: (-180, 180].
float ShortestTurn(float from, float to) {
  // fmod keeps the sign of the difference and leaves less than a full turn, so one correction is
  // enough: 350 to 10 gives -340, then 20; 10 to 350 gives 340, then -20.
  float turn = std::fmod(to - from, 360.0f);
  if (turn > 180.0f) turn -= 360.0f;
  if (turn <= -180.0f) turn += 360.0f;
  return turn;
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

void TweenRecord::Clear() {
  // The pool pairs each record with its callback block once, when it grows, so the pointer has to
  // outlast the reset.
  TweenCallbacks* keep = callbacks;
  keep->onUpdate.Reset();
  keep->onComplete.Reset();
  keep->getter.Reset();
  keep->setter.Reset();
  *this = TweenRecord{};
  callbacks = keep;
}

}  // namespace cr
