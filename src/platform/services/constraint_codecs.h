#pragma once
// Field codecs of the parent constraint's settings:
//   "translationAxis": "XZ"                         the driven axes as letters; "" drives none
//   "sources": [{"source": "Player", "weight": 1}]   objects by path, as object fields are written
#include <string>

#include "platform/constraint.h"
#include "platform/registry.h"

namespace cr {

template <>
struct FieldCodec<ConstraintAxes> {
  static std::string TypeName() { return "axes"; }
  static void Read(const nlohmann::json& j, ConstraintAxes& axes, FieldReader& reader);
  static nlohmann::json Write(const ConstraintAxes& axes);
};

template <>
struct FieldCodec<ConstraintSource> {
  static std::string TypeName() { return "constraint source"; }
  static void Read(const nlohmann::json& j, ConstraintSource& source, FieldReader& reader);
  static nlohmann::json Write(const ConstraintSource& source);
};

}  // namespace cr
