#pragma once
// Declares the game frame's component kinds for the scene loader.

namespace cr {

class Registry;

/// LevelManager, HapticManager, UIManager, CurrentGameState, LogManager, TutorialManager,
/// LevelEditor, Follow, CamTrigger, FBManager, StartScreen, SoundToggle, DevSuccessKey and
/// TransformDoorManager, with their level-editor fields.
void RegisterFrameComponents(Registry& registry);

}  // namespace cr
