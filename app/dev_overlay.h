#pragma once
// The game's lines of the development overlay in `chainrun play`: the scene and the stored level,
// the runner's chain and money label, the wallet, the live camera, and the latest analytics
// reports, sounds and haptics, newest first. It keeps handles to the components it reads and
// looks them up again only when a scene loads or one of them goes, so a shown overlay costs no
// search of the scene per frame; its text grows once and is then rewritten in place.
#include <string>

#include "platform/scene.h"
#include "platform/world.h"

namespace cr {
class MainPlatformManager;
class MoneyManager;
class PlayerX;
}  // namespace cr

namespace cr::app {

class DevOverlay {
 public:
  /// Appends the overlay's lines about `world`, each starting with '\n'.
  void Describe(World& world, std::string& text);

 private:
  // A component of one kind in the loaded scene: searched for once per scene while absent.
  template <class T>
  class Lookup {
   public:
    T* Get(World& world, bool newScene);

   private:
    Ref<T> found_;
    bool missing_ = false;
  };

  bool NoteScene(const World& world);
  void DescribeScene(World& world, std::string& text) const;
  void DescribeRun(World& world, bool newScene, std::string& text);
  void DescribeCamera(World& world, std::string& text) const;
  void DescribeEvents(World& world, std::string& text) const;

  int sceneIndex_ = -1;
  double sceneLoadTime_ = -1.0;
  const SceneSource* sceneSource_ = nullptr;
  Lookup<MainPlatformManager> chain_;
  Lookup<PlayerX> runner_;
  Lookup<MoneyManager> wallet_;
};

}  // namespace cr::app
