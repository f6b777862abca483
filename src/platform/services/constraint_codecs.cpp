/*
 * Converts constraint axes and sources to and from JSON. Axes travel as a string of letters,
 * sources as an object with a path and a weight, and input of the wrong type is reported through
 * the reader.
 */
#include "platform/services/constraint_codecs.h"

namespace cr {

void FieldCodec<ConstraintAxes>::Read(const nlohmann::json& j, ConstraintAxes& axes, FieldReader& reader) {
  if (!j.is_string()) return ExpectedError(reader, "axis letters such as \"XYZ\" or \"XZ\"", j);
  // Collected in a local and stored only at the end, so a bad letter leaves `axes` as it was.
  // Case, order and repeats don't matter: "zxx" is later written back as "XZ".
  ConstraintAxes read{false, false, false};
  for (const char letter : j.get<std::string>()) {
    switch (letter) {
      case 'x': case 'X': read.x = true; break;
      case 'y': case 'Y': read.y = true; break;
      case 'z': case 'Z': read.z = true; break;
      default: return reader.Error(std::string("unknown axis '") + letter + "', expected letters of XYZ");
    }
  }
  axes = read;
}

nlohmann::json FieldCodec<ConstraintAxes>::Write(const ConstraintAxes& axes) {
  std::string letters;
  if (axes.x) letters += 'X';
  if (axes.y) letters += 'Y';
  if (axes.z) letters += 'Z';
  return letters;
}

void FieldCodec<ConstraintSource>::Read(const nlohmann::json& j, ConstraintSource& source, FieldReader& reader) {
  if (!j.is_object()) return ExpectedError(reader, "a source {\"source\", \"weight\"}", j);
  ReadMember(j, "source", source.sourceTransform, reader);
  ReadMember(j, "weight", source.weight, reader);
}

nlohmann::json FieldCodec<ConstraintSource>::Write(const ConstraintSource& source) {
  return {{"source", FieldCodec<ObjectRef>::Write(source.sourceTransform)}, {"weight", source.weight}};
}

}  // namespace cr
