/*
 * Turns the chosen type into a name fragment and switches each model on or off by whether its name
 * contains it.
 */
#include "frame/transform_door_manager.h"

namespace cr {

std::string_view TransformDoorManager::TypeName(TransformType t) {
  switch (t) {
    case TransformType::Pressing:
      return "Pressing";
    case TransformType::PaintingMachine:
      return "PaintingMachine";
    case TransformType::BallPiercing:
      return "BallPiercing";
  }
  return "";
}

void TransformDoorManager::OnValidate() {
  const std::string_view wanted = TypeName(type);
  // For Pressing, a model named "Pressing_2" shows; an empty reference is skipped.
  for (const ObjectRef& model : models)
    if (GameObject* object = model.get()) object->SetActive(object->name().find(wanted) != std::string::npos);
}

}  // namespace cr
