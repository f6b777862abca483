/*
 * Ties the frame's component classes to the kind names and field names by which the scene loader
 * knows them. Each Add gives back an entry on which Field or Enum binds a name to a member, so
 * loaded values land straight in the component. A member not bound here, such as
 * CurrentGameState's state, starts from its default in the class.
 */
#include "frame/frame_components.h"

#include "frame/cam_trigger.h"
#include "frame/current_game_state.h"
#include "frame/dev_success_key.h"
#include "frame/fb_manager.h"
#include "frame/follow.h"
#include "frame/haptic_manager.h"
#include "frame/level_editor.h"
#include "frame/level_manager.h"
#include "frame/log_manager.h"
#include "frame/sound_toggle.h"
#include "frame/start_screen.h"
#include "frame/transform_door_manager.h"
#include "frame/tutorial_manager.h"
#include "frame/ui_manager.h"
#include "platform/field_codecs.h"

namespace cr {

void RegisterFrameComponents(Registry& registry) {
  registry.Add<LevelManager>("LevelManager");
  registry.Add<HapticManager>("HapticManager");
  // The value type is spelled out here, while the other Field calls leave it to be deduced from
  // the member.
  registry.Add<UIManager>("UIManager").Field<bool>("isCpiVideo", &UIManager::isCpiVideo);
  registry.Add<CurrentGameState>("CurrentGameState");
  registry.Add<LogManager>("LogManager");
  registry.Add<TutorialManager>("TutorialManager");
  registry.Add<LevelEditor>("LevelEditor").Field("levelEditorManager", &LevelEditor::levelEditorManager);
  registry.Add<Follow>("Follow").Field("tar", &Follow::tar);
  registry.Add<CamTrigger>("CamTrigger");
  registry.Add<FBManager>("FBManager");
  registry.Add<StartScreen>("StartScreen");
  registry.Add<SoundToggle>("SoundToggle").Field("label", &SoundToggle::label);
  registry.Add<DevSuccessKey>("DevSuccessKey").Field("successOnKey", &DevSuccessKey::successOnKey);
  using Models = TransformDoorManager::TransformType;
  // Each enumerator is paired with its text, so a new TransformType needs a pair of its own here.
  registry.Add<TransformDoorManager>("TransformDoorManager")
      .Enum("type", &TransformDoorManager::type,
            {{"Pressing", Models::Pressing},
             {"PaintingMachine", Models::PaintingMachine},
             {"BallPiercing", Models::BallPiercing}})
      .Field("models", &TransformDoorManager::models);
}

}  // namespace cr
