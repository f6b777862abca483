#pragma once
// The services' entry points: the component kinds content files may place, and the systems
// that run them each frame. A world whose scenes use parent constraints, cameras, animators,
// particle effects or spins needs InstallServices before the first such component is set up.
namespace cr {

class Registry;
class World;

/// Declares ParentConstraint, Camera, VirtualCamera, MeshRenderer, DirectionalLight, Animator,
/// ParticleEffect and Spin with their level-editor fields.
void RegisterServiceComponents(Registry& registry);

/// Adds the constraint solver and camera director (late phase, in that order) and the animator,
/// spin and effect systems (animate phase, in that order). A second call adds nothing.
void InstallServices(World& world);

}  // namespace cr
