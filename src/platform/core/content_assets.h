#pragma once
// Materials and sprites files: one JSON object whose keys are the asset names.
//   materials.json: {"Red": {"color": "#E53935"},
//                    "RedSpots": {"color": "#E53935", "pattern": "Spotted", "secondary": "#FFFFFF"}}
//   sprites.json:   {"Coin": {"color": "#FFD54F", "shape": "circle"}}
// Every key is optional; a bad value keeps its default and is reported.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content.h"

namespace cr {

class ContentAssets {
 public:
  /// Adds the materials of `j` (read from `file`) to `assets`.
  static void LoadMaterials(const nlohmann::json& j, const std::string& file, AssetLibrary& assets,
                            std::vector<ContentError>& errors);
  /// Adds the sprites of `j` (read from `file`) to `assets`.
  static void LoadSprites(const nlohmann::json& j, const std::string& file, AssetLibrary& assets,
                          std::vector<ContentError>& errors);
};

}  // namespace cr
