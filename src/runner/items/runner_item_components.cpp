/*
 * Binds the names used in level data to the C++ component types, their fields and their enum
 * values. RegisterRunnerItemComponents is the entry point; it hands the gate and colour components
 * to RegisterGates, which in turn takes the road's colour names from RoadColours. Nothing is kept
 * here: all results go into the registry passed in.
 */
#include "runner/items/runner_item_components.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/registry.h"
#include "runner/items/color_changer_machine.h"
#include "runner/items/color_changer_road.h"
#include "runner/items/g_manager.h"
#include "runner/items/interaction_object_door.h"
#include "runner/items/saw_obstacje.h"
#include "runner/items/sell_machine.h"
#include "runner/items/stackable.h"
#include "runner/items/went.h"

namespace cr {

namespace {

// Builds the name list from the road's own table, so both sides of a road accept the same colours.
std::vector<std::pair<std::string, ColorChangerRoad::TransformType>> RoadColours() {
  std::vector<std::pair<std::string, ColorChangerRoad::TransformType>> names;
  // Index i supplies both the name and the enum value, so kColourNames and the enum must keep the
  // same order, with values running from 0 to kColourCount - 1.
  for (int i = 0; i < ColorChangerRoad::kColourCount; ++i)
    names.emplace_back(ColorChangerRoad::kColourNames[static_cast<std::size_t>(i)],
                       static_cast<ColorChangerRoad::TransformType>(i));
  return names;
}

void RegisterGates(Registry& registry) {
  using Door = InteractionObjectDoor::TransformType;
  // Names are paired with enumerators explicitly, so the rows here may be reordered. The enum
  // itself may not: its value is the index of the child that OnValidate shows.
  registry.Add<InteractionObjectDoor>("InteractionObjectDoor")
      .Enum("type", &InteractionObjectDoor::type,
            {{"ColorChanger", Door::ColorChanger},
             {"Pressing", Door::Pressing},
             {"Punching", Door::Punching},
             {"SellMachine", Door::SellMachine},
             {"Engel_3Bacakli", Door::Engel_3Bacakli},
             {"Engel_Saw", Door::Engel_Saw},
             {"Went", Door::Went}})
      .Field("PriceIfItIsAvailable", &InteractionObjectDoor::PriceIfItIsAvailable);
  using Waterfall = ColorChangerMachine::TransformType;
  registry.Add<ColorChangerMachine>("ColorChangerMachine")
      .Enum("Color", &ColorChangerMachine::Color, {{"Red", Waterfall::Red}, {"Blue", Waterfall::Blue}});
  registry.Add<ColorChangerRoad>("ColorChangerRoad")
      .Field("HasLeftSide", &ColorChangerRoad::HasLeftSide)
      .Enum("LeftColor", &ColorChangerRoad::LeftColor, RoadColours())
      .Field("HasRightSide", &ColorChangerRoad::HasRightSide)
      .Enum("RightColor", &ColorChangerRoad::RightColor, RoadColours());
}

}  // namespace

void RegisterRunnerItemComponents(Registry& registry) {
  // Price is declared with a range of 0 to 1,000,000.
  registry.Add<Stackable>("Stackable")
      .Field("BallCollider", &Stackable::BallCollider)
      .Field("isPlayer", &Stackable::isPlayer)
      .Field("Price", &Stackable::Price)
      .Within({0, 1e6});
  RegisterGates(registry);
  // The next three have no fields to set and are registered by name alone.
  registry.Add<SellMachine>("SellMachine");
  registry.Add<Went>("Went");
  registry.Add<SawObstacje>("SawObstacje");
  registry.Add<GManager>("GManager")
      .Field("MaterialsElement1", &GManager::MaterialsElement1)
      .Field("MaterialsElement2", &GManager::MaterialsElement2)
      .Field("WaterMaterials", &GManager::WaterMaterials)
      .Field("PlusText", &GManager::PlusText)
      .Field("SmokeVFX", &GManager::SmokeVFX)
      .Field("PunchinStoneVFX", &GManager::PunchinStoneVFX)
      .Field("ConfettiVFX", &GManager::ConfettiVFX);
}

}  // namespace cr
