#pragma once
// The data of an Animator (animation.h): states with their clips, transitions and booleans, as
// the scene and template files write them. Each struct has a field codec, so an Animator's
// `states`, `transitions` and `bools` are ordinary level-editor fields:
//
//   "states": [
//     {"name": "Swing", "length": 1.2, "loop": true, "tracks": [
//       {"path": "Arrow", "property": "localRotation", "keys": [[0, 0, -30, 0], [0.6, 0, 30, 0], [1.2, 0, -30, 0]]}]},
//     {"name": "Hidden", "tracks": [{"property": "active", "keys": [[0, 0]]}]}],
//   "transitions": [{"to": "Hidden", "parameter": "hide", "value": true}]
//
// A key is [time, x, y, z] (seconds, then the value), or [time, on] for the active flag.
#include <string>
#include <vector>

#include "platform/registry.h"

namespace cr {

/// What a track animates on its object.
enum class AnimProperty {
  LocalPosition,  ///< world units in the parent's space
  LocalRotation,  ///< Euler degrees, interpolated per angle as written (0 to 360 turns fully)
  LocalScale,
  Active,         ///< the object's own active flag; steps, never blends
};

/// One key of a track.
struct AnimKey {
  /// Seconds from the start of the clip.
  float time = 0.0f;
  /// The value; for Active, x is the flag (non-zero is on).
  Vec3 value{0.0f};
};

/// The keys of one property of one object.
struct AnimTrack {
  /// Path of the animated object from the animator's object: "" for that object itself,
  /// "Bar" for a child, "Bar/Fill" for a grandchild (by child names).
  std::string path;
  AnimProperty property = AnimProperty::LocalPosition;
  /// In increasing time. Before the first key the first value holds, after the last the last.
  std::vector<AnimKey> keys;
  /// The object found at `path`, looked up each time the state is entered (not read from files).
  ObjectRef target;
};

/// A named state and its clip.
struct AnimState {
  std::string name;
  /// Clip length, seconds; files that leave it out get the time of the last key.
  float length = 1.0f;
  /// A looping state starts again at its end; one that does not holds its last pose.
  bool loop = false;
  std::vector<AnimTrack> tracks;
};

/// A move from one state to another, checked every frame in list order (the first that holds
/// wins). With a parameter, it holds while that boolean has `value`; without one, once the
/// state `from` has played to its end (normalized time 1). A transition never re-enters the
/// state that is playing (a looping state restarts by itself).
struct AnimTransition {
  /// State left; empty (or "*" in files) for any state.
  std::string from;
  std::string to;
  /// Name of a boolean; empty: the end of the `from` state.
  std::string parameter;
  bool value = true;
};

/// A named boolean of an animator and its starting value.
struct AnimBool {
  std::string name;
  bool value = false;
};

template <>
struct FieldCodec<AnimKey> {
  static std::string TypeName() { return "animation key"; }
  static void Read(const nlohmann::json& j, AnimKey& key, FieldReader& reader);
  static nlohmann::json Write(const AnimKey& key);
};

template <>
struct FieldCodec<AnimTrack> {
  static std::string TypeName() { return "animation track"; }
  static void Read(const nlohmann::json& j, AnimTrack& track, FieldReader& reader);
  static nlohmann::json Write(const AnimTrack& track);
};

template <>
struct FieldCodec<AnimState> {
  static std::string TypeName() { return "animation state"; }
  static void Read(const nlohmann::json& j, AnimState& state, FieldReader& reader);
  static nlohmann::json Write(const AnimState& state);
};

template <>
struct FieldCodec<AnimTransition> {
  static std::string TypeName() { return "animation transition"; }
  static void Read(const nlohmann::json& j, AnimTransition& transition, FieldReader& reader);
  static nlohmann::json Write(const AnimTransition& transition);
};

template <>
struct FieldCodec<AnimBool> {
  static std::string TypeName() { return "animation boolean"; }
  static void Read(const nlohmann::json& j, AnimBool& parameter, FieldReader& reader);
  static nlohmann::json Write(const AnimBool& parameter);
};

}  // namespace cr
