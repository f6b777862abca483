#pragma once
// Animator: plays short keyframed clips on its object and named descendants, one state at a
// time, moving between states by transitions on named booleans.
//
// Timing. The animator system advances every running animator in the animate phase (phase 5,
// after the tweens). Each advance first takes the first transition that holds, then moves the
// state's time on by the frame time times `speed`, then sets the sampled pose. A state entered
// by Play or a transition before that phase is therefore k * dt into its clip after k frames.
// A disabled animator (or one on an inactive object) is frozen: it keeps its state and time and
// sets nothing, and carries on from there when it runs again.
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation_clip.h"
#include "platform/scene.h"

namespace cr {

class AnimatorSystem;
class Registry;

class Animator : public Component {
 public:
  std::vector<AnimState> states;
  /// State entered when the animator first runs; empty: the first state.
  std::string defaultState;
  std::vector<AnimTransition> transitions;
  /// The booleans with their starting values. SetBool on a name not listed adds it.
  std::vector<AnimBool> bools;
  /// Playback rate; 1 plays clips at their own pace, 0 holds them; below 0 reads as 0. Default 1.
  float speed = 1.0f;

  /// Enters `state` from its start, even when it is already playing. An unknown name changes
  /// nothing.
  void Play(std::string_view state);
  void SetBool(std::string_view name, bool value);
  /// False for a name never set or listed.
  bool GetBool(std::string_view name) const;
  /// Name of the state playing; empty before the animator first runs or is played.
  std::string_view currentState() const;
  /// Time into the state over its length: 0 at the start, 1 at the end; beyond 1 once a
  /// non-looping state has ended; for a looping state the whole part counts completed loops.
  float normalizedTime() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class AnimatorSystem;

  /// One animate-phase step of `dt` seconds.
  void Advance(float dt);
  void Enter(int state);
  void TakeTransition();
  bool Holds(const AnimTransition& transition) const;
  void Sample();
  int FindState(std::string_view name) const;
  GameObject* FindPath(std::string_view path) const;

  int current_ = -1;
  float time_ = 0.0f;
  int loops_ = 0;
  AnimatorSystem* system_ = nullptr;
};

}  // namespace cr
