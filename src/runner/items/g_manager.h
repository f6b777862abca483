#pragma once
// GManager: the runner level's effects service. Holds the material lists that colour items and
// colour roads by road colour index (0 to 21), shows the floating "+$" price labels from a pool
// filled once when the scene starts, shows the smoke, punching-stone and confetti effects from
// pools filled then too (a copy of each per item of the level, the most that can be in the air
// at once, and a few more for the items the chain starts with), and lines up the items that cross the finish line into the finish row.
#include <vector>

#include "frame/effect_pool.h"
#include "frame/plus_text_pool.h"
#include "platform/assets.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace cr {

class PlayerX;

class GManager : public Component {
 public:
  /// Main material per road colour index: raw and pressed models, punched model slot 0.
  std::vector<MaterialRef> MaterialsElement1;
  /// Second material per road colour index: punched model slot 1.
  std::vector<MaterialRef> MaterialsElement2;
  /// Liquid material per road colour index, shown in the colour roads' baths.
  std::vector<MaterialRef> WaterMaterials;
  /// Plus-text label template; its child 0 carries a WorldText.
  PrefabRef PlusText;
  PrefabRef SmokeVFX;
  PrefabRef PunchinStoneVFX;
  PrefabRef ConfettiVFX;

  /// Distance along z between places of the finish row, world units.
  static constexpr float kFinishRowStep = 3.5f;

  /// Shows "+$amount" at `pos`, facing the way the finish camera looks. With every label of the
  /// pool out (more than 30 within a second) nothing is shown.
  void CreatePlusText(Vec3 pos, int amount);
  void CreateSmokeVFX(Vec3 pos);
  void CreatePunchinStoneVFX(Vec3 pos);
  void CreateConfettiVFX(Vec3 pos);
  /// Jumps `ball` onto the next place of the finish row, 3.5 units beyond the last one.
  void FinishStack(GameObject& ball);

  /// Labels free to use, the one free longest first.
  const std::vector<ObjectRef>& freeLabels() const { return PlusTextList.freeLabels(); }
  int finishStackCount() const { return FinishStackCnt; }

  void Start() override;

 private:
  static constexpr int kSpareEffects = 8;

  void FillEffects();

  PlusTextPool PlusTextList;
  EffectPool SmokeEffects;
  EffectPool PunchinStoneEffects;
  EffectPool ConfettiEffects;
  int plusTextPoolCount = 30;
  ObjectRef FinishCam;
  Ref<PlayerX> _PlayerX;
  Vec3 _ref{0.0f};
  int FinishStackCnt = 0;
};

}  // namespace cr
