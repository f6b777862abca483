/*
 * Plays keyframed states on a game object and the objects below it. Each Advance enters a starting
 * state if none is playing, takes at most one transition, moves the clock on and then samples the
 * tracks onto their targets. Enter resets the clock and resolves the track paths, so sampling
 * works from stored targets and does no name lookups. Transitions read the bools and the clock as
 * the previous frame left them. Awake and OnDestroy tie the animator to the system that drives it.
 */
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

#include "platform/animation.h"
#include "platform/services/animator_system.h"

namespace cr {

namespace {

// The key value in force at `t` for a stepped property: the last key at or before t.
Vec3 StepKeys(const std::vector<AnimKey>& keys, float t) {
  // Needs at least one key; a time before the first key gives the first key's value. Sample skips
  // tracks without keys.
  Vec3 value = keys.front().value;
  for (const AnimKey& key : keys) {
    if (key.time > t) break;
    value = key.value;
  }
  return value;
}

// Holds the end values outside the keys and blends linearly between neighbours: keys 10 at time 0
// and 20 at time 2 give 12.5 at 0.5. Keys must be in time order.
Vec3 InterpolateKeys(const std::vector<AnimKey>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const AnimKey& a = keys[i - 1];
    const AnimKey& b = keys[i];
    // At exactly b's time the search moves on, so of two keys sharing a time the later one takes
    // over.
    if (t >= b.time) continue;
    const float span = b.time - a.time;
    return span > 0.0f ? glm::mix(a.value, b.value, (t - a.time) / span) : b.value;
  }
  return keys.back().value;
}

// A held key or a finished clip samples the same position or scale frame after frame. Writing
// it again would mark the target moved, and everything that follows world placements
// (colliders, bodies, children, constraints) would take it up again for nothing, so only a
// changed value is written. Rotations are written as sampled: comparing them costs a second
// conversion from angles, more than the rotation tracks in play ever save.
void SetProperty(GameObject& object, AnimProperty property, const std::vector<AnimKey>& keys, float t) {
  switch (property) {
    case AnimProperty::LocalPosition: {
      const Vec3 position = InterpolateKeys(keys, t);
      if (position != object.localPosition()) object.SetLocalPosition(position);
      return;
    }
    case AnimProperty::LocalRotation: object.SetLocalEulerAngles(InterpolateKeys(keys, t)); return;
    case AnimProperty::LocalScale: {
      const Vec3 scale = InterpolateKeys(keys, t);
      if (scale != object.localScale()) object.SetLocalScale(scale);
      return;
    }
    case AnimProperty::Active: {
      // Stepped rather than blended, so the switch happens exactly at a key; only x counts, and
      // anything but zero means on.
      const bool on = StepKeys(keys, t).x != 0.0f;
      if (object.activeSelf() != on) object.SetActive(on);
      return;
    }
  }
}

}  // namespace

void Animator::Play(std::string_view state) {
  // An unknown name leaves the current state playing, while naming the current state restarts it
  // from time zero.
  if (const int index = FindState(state); index >= 0) Enter(index);
}

void Animator::SetBool(std::string_view name, bool value) {
  for (AnimBool& b : bools)
    if (b.name == name) {
      b.value = value;
      return;
    }
  bools.push_back({std::string(name), value});
}

bool Animator::GetBool(std::string_view name) const {
  for (const AnimBool& b : bools)
    if (b.name == name) return b.value;
  // A bool that was never set reads as false, so a transition waiting for false can hold without
  // any SetBool.
  return false;
}

std::string_view Animator::currentState() const {
  // The view points into the state's own name, so it must not outlive a change to `states`.
  return current_ >= 0 ? std::string_view(states[static_cast<std::size_t>(current_)].name) : std::string_view();
}

float Animator::normalizedTime() const {
  if (current_ < 0) return 0.0f;
  const float length = states[static_cast<std::size_t>(current_)].length;
  // Whole loops plus the fraction of the current one: 2 loops and 1 second into a 2 second clip
  // give 2.5. A state without length counts as played once, which also avoids dividing by zero.
  return static_cast<float>(loops_) + (length > 0.0f ? time_ / length : 1.0f);
}

void Animator::Awake() {
  system_ = world().GetSystem<AnimatorSystem>();
  assert(system_ && "Animator: this world has no animator system; call InstallServices(world) first");
  if (system_) system_->Add(*this);
}

void Animator::OnDestroy() {
  if (system_) system_->Remove(*this);
  system_ = nullptr;
}

void Animator::Advance(float dt) {
  if (states.empty()) return;
  if (current_ < 0) {
    // With no default named, or one that matches no state, the first state is used.
    const int chosen = defaultState.empty() ? 0 : FindState(defaultState);
    Enter(std::max(chosen, 0));
  }
  // Runs before the clock moves, so a clip that reached its end last frame has shown its last pose
  // before it is left.
  TakeTransition();
  const AnimState& state = states[static_cast<std::size_t>(current_)];
  // A negative speed counts as zero, so it pauses the clip instead of running it backwards.
  time_ += dt * std::max(speed, 0.0f);
  // Carries the remainder over, even across several loops in one step: time 5 in a clip of length
  // 2 adds 2 loops and leaves time 1.
  if (state.loop && state.length > 0.0f && time_ >= state.length) {
    const float whole = std::floor(time_ / state.length);
    loops_ += static_cast<int>(whole);
    time_ -= whole * state.length;
  }
  Sample();
}

void Animator::Enter(int state) {
  current_ = state;
  time_ = 0.0f;
  loops_ = 0;
  // Paths are resolved only here, so a child added or renamed later is picked up when the state is
  // next entered.
  for (AnimTrack& track : states[static_cast<std::size_t>(state)].tracks) track.target = FindPath(track.path);
}

void Animator::TakeTransition() {
  for (const AnimTransition& transition : transitions) {
    if (!Holds(transition)) continue;
    // List order is priority: the first transition that holds wins, but one naming an unknown
    // state is passed over and the search goes on.
    if (const int to = FindState(transition.to); to >= 0) {
      Enter(to);
      return;
    }
  }
}

bool Animator::Holds(const AnimTransition& transition) const {
  const std::string_view playing = currentState();
  // Without this, a bool that stays set would restart its own target state every frame.
  if (transition.to == playing) return false;
  if (!transition.from.empty() && transition.from != playing) return false;
  // An empty `from` matches whichever state is playing; an empty parameter waits for the clip to
  // have played through once.
  if (transition.parameter.empty()) return normalizedTime() >= 1.0f;
  return GetBool(transition.parameter) == transition.value;
}

void Animator::Sample() {
  const AnimState& state = states[static_cast<std::size_t>(current_)];
  // The clock of a non-looping state keeps running past the end, so it is clamped here to hold the
  // last pose.
  const float t = state.loop ? time_ : std::min(time_, state.length);
  for (const AnimTrack& track : state.tracks) {
    GameObject* target = track.target.get();
    if (target == nullptr || track.keys.empty()) continue;
    SetProperty(*target, track.property, track.keys, t);
  }
}

int Animator::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// Walks down one name per slash. An empty path gives the animator's own object, empty names as in
// "Arm//Hand" are skipped, and a missing child gives null, which Sample passes over.
GameObject* Animator::FindPath(std::string_view path) const {
  GameObject* object = &gameObject();
  while (object != nullptr && !path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    if (!name.empty()) object = object->FindChild(name);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return object;
}

}  // namespace cr
