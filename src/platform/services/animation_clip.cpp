// Field codecs of the animator's data, so clips are written in scene and template files.
#include <algorithm>

#include "platform/animation_clip.h"

namespace cr {

namespace {

// One table serves both Read and Write, so a name changed here changes the file format in both
// directions. It is built on first use and shared afterwards.
const EnumNames<AnimProperty>& PropertyNames() {
  static const EnumNames<AnimProperty> names = {{"localPosition", AnimProperty::LocalPosition},
                                                {"localRotation", AnimProperty::LocalRotation},
                                                {"localScale", AnimProperty::LocalScale},
                                                {"active", AnimProperty::Active}};
  return names;
}

// Key entries are numbers; the active flag may also be written true or false.
bool IsKeyNumber(const nlohmann::json& j) { return j.is_number() || j.is_boolean(); }
// Call it after IsKeyNumber has accepted the entry: get<float> throws on a string or an object.
float KeyNumber(const nlohmann::json& j) { return j.is_boolean() ? (j.get<bool>() ? 1.0f : 0.0f) : j.get<float>(); }

// Looks at the last key of each track, which is the latest one just because keys are in time
// order. Tracks ending at 0.5 and 1.25 give 1.25; a state without keys gives 0.
float LastKeyTime(const AnimState& state) {
  float last = 0.0f;
  for (const AnimTrack& track : state.tracks)
    if (!track.keys.empty()) last = std::max(last, track.keys.back().time);
  return last;
}

}  // namespace

// The entry count picks the form: [0.5, true] becomes time 0.5 with value (1, 0, 0), while [0.5,
// 1, 2, 3] fills all three axes. Another count or a non-numeric entry is reported and leaves the
// key untouched.
void FieldCodec<AnimKey>::Read(const nlohmann::json& j, AnimKey& key, FieldReader& reader) {
  const bool fits = j.is_array() && (j.size() == 2 || j.size() == 4) && std::all_of(j.begin(), j.end(), IsKeyNumber);
  if (!fits) return ExpectedError(reader, "a key [time, x, y, z] or [time, on]", j);
  key.time = KeyNumber(j[0]);
  key.value = j.size() == 2 ? Vec3{KeyNumber(j[1]), 0.0f, 0.0f} : Vec3{KeyNumber(j[1]), KeyNumber(j[2]), KeyNumber(j[3])};
}

// Writes the four-entry form whatever the key is for; a key does not know its property, so the
// track's Write handles the short form.
nlohmann::json FieldCodec<AnimKey>::Write(const AnimKey& key) {
  return nlohmann::json::array({key.time, key.value.x, key.value.y, key.value.z});
}

void FieldCodec<AnimTrack>::Read(const nlohmann::json& j, AnimTrack& track, FieldReader& reader) {
  if (!j.is_object()) return ExpectedError(reader, "a track {\"path\", \"property\", \"keys\"}", j);
  ReadMember(j, "path", track.path, reader);
  if (auto it = j.find("property"); it != j.end()) {
    ItemFieldReader member(reader, "property: ");
    ReadEnum(*it, track.property, PropertyNames(), member);
  }
  ReadMember(j, "keys", track.keys, reader);
  // The comparison is strict, so equal times pass: 0, 0.5, 0.5 is accepted, and 0, 0.5, 0.4 is an
  // error. The keys stay in the track in file order either way.
  const bool ordered = std::is_sorted(track.keys.begin(), track.keys.end(),
                                      [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
  if (!ordered) reader.Error("keys: times must not decrease");
}

// Active tracks use just the x value, so their keys are written as [time, on] with on as a number,
// 1 or 0 for a flag read from true or false.
nlohmann::json FieldCodec<AnimTrack>::Write(const AnimTrack& track) {
  nlohmann::json keys = nlohmann::json::array();
  for (const AnimKey& key : track.keys)
    keys.push_back(track.property == AnimProperty::Active ? nlohmann::json::array({key.time, key.value.x})
                                                          : FieldCodec<AnimKey>::Write(key));
  return {{"path", track.path}, {"property", WriteEnum(track.property, PropertyNames())}, {"keys", keys}};
}

void FieldCodec<AnimState>::Read(const nlohmann::json& j, AnimState& state, FieldReader& reader) {
  if (!j.is_object()) return ExpectedError(reader, "a state {\"name\", \"length\", \"loop\", \"tracks\"}", j);
  // A missing name is reported without returning, so problems in the other members still come out
  // in the same read.
  if (!j.contains("name")) reader.Error("a state needs a \"name\"");
  ReadMember(j, "name", state.name, reader);
  ReadMember(j, "loop", state.loop, reader);
  ReadMember(j, "tracks", state.tracks, reader);
  // The default length is taken from the tracks, so they have to be read first. A length given in
  // the file is kept as it is, even when keys lie beyond it.
  if (j.contains("length"))
    ReadMember(j, "length", state.length, reader);
  else
    state.length = LastKeyTime(state);
}

// The length is written even if it was derived on reading, so it is a fixed value from then on and
// no longer follows edits to the keys in the file.
nlohmann::json FieldCodec<AnimState>::Write(const AnimState& state) {
  return {{"name", state.name},
          {"length", state.length},
          {"loop", state.loop},
          {"tracks", FieldCodec<std::vector<AnimTrack>>::Write(state.tracks)}};
}

void FieldCodec<AnimTransition>::Read(const nlohmann::json& j, AnimTransition& transition, FieldReader& reader) {
  if (!j.is_object()) return ExpectedError(reader, "a transition {\"from\", \"to\", \"parameter\", \"value\"}", j);
  if (!j.contains("to")) reader.Error("a transition needs a \"to\" state");
  ReadMember(j, "from", transition.from, reader);
  // The file's "*" is held as an empty name in memory, and Write turns an empty name back into
  // "*", so the two spellings read the same.
  if (transition.from == "*") transition.from.clear();
  ReadMember(j, "to", transition.to, reader);
  ReadMember(j, "parameter", transition.parameter, reader);
  ReadMember(j, "value", transition.value, reader);
}

nlohmann::json FieldCodec<AnimTransition>::Write(const AnimTransition& transition) {
  return {{"from", transition.from.empty() ? std::string("*") : transition.from},
          {"to", transition.to},
          {"parameter", transition.parameter},
          {"value", transition.value}};
}

// Checks only that the entry is an object; the two members are left to ReadMember.
void FieldCodec<AnimBool>::Read(const nlohmann::json& j, AnimBool& parameter, FieldReader& reader) {
  if (!j.is_object()) return ExpectedError(reader, "a boolean {\"name\", \"value\"}", j);
  ReadMember(j, "name", parameter.name, reader);
  ReadMember(j, "value", parameter.value, reader);
}

nlohmann::json FieldCodec<AnimBool>::Write(const AnimBool& parameter) {
  return {{"name", parameter.name}, {"value", parameter.value}};
}

}  // namespace cr
