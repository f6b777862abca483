#pragma once
// ColorChangerRoad: a colour road, child 0 of a gate, with a left and a right paint bath
// (children "left" and "right", each with a trigger volume tagged "ColorChangerByRoad" and a
// child "Plane" showing the liquid). When the scene starts each bath takes its colour's water
// material and its road colour index as its name: the items read that name to know their paint.
#include <array>
#include <string_view>

#include "platform/scene.h"

namespace cr {

class ColorChangerRoad : public Component {
 public:
  /// The road colour index, which also indexes GManager's three material lists. Duz is plain,
  /// Benekli spotted, Sekilli patterned.
  enum class TransformType {
    Duz_Red, Duz_Blue, Duz_Yellow, Duz_Green, Duz_Orange, Duz_Purple,
    Benekli_Red, Benekli_Blue, Benekli_Yellow, Benekli_Green, Benekli_Orange, Benekli_Purple,
    Sekilli_Red, Sekilli_Blue, Sekilli_Yellow, Sekilli_Green, Sekilli_Orange, Sekilli_Purple,
    Flag_Germany, Flag_USA, Flag_Denmark, Rainbow,
  };
  static constexpr int kColourCount = 22;
  /// The colours' names, by index.
  static constexpr std::array<std::string_view, kColourCount> kColourNames{
      "Duz_Red",        "Duz_Blue",       "Duz_Yellow",     "Duz_Green",      "Duz_Orange",    "Duz_Purple",
      "Benekli_Red",    "Benekli_Blue",   "Benekli_Yellow", "Benekli_Green",  "Benekli_Orange", "Benekli_Purple",
      "Sekilli_Red",    "Sekilli_Blue",   "Sekilli_Yellow", "Sekilli_Green",  "Sekilli_Orange", "Sekilli_Purple",
      "Flag_Germany",   "Flag_USA",       "Flag_Denmark",   "Rainbow"};

  /// The left bath is shown. Default true.
  bool HasLeftSide = true;
  TransformType LeftColor = TransformType::Duz_Red;
  /// The right bath is shown. Default true.
  bool HasRightSide = true;
  TransformType RightColor = TransformType::Duz_Red;

  /// The road colour index a bath carries as its name once the scene has started; -1 when its
  /// name is not a number.
  static int BathColour(const GameObject& bath);

  /// Hides both baths, then shows those whose side is on.
  void OnValidate() override;
  /// Colours and names both baths, shown or not.
  void Start() override;

 private:
  void SetUpBath(int child, TransformType colour) const;
};

}  // namespace cr
