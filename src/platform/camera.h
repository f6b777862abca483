#pragma once
// Camera: the main camera's lens and its conversions between world points and screen pixels.
// The transform of its object is the camera's pose: it looks along the object's forward (+z)
// with the object's up (+y) as screen up. While a virtual camera is live, the camera director
// drives that transform (virtual_camera.h, camera_director.h).
//
// Screen points are pixels with the origin at the bottom left of a World::screenSize() screen.
#include "platform/camera_director.h"
#include "platform/maths.h"
#include "platform/ray.h"
#include "platform/scene.h"
#include "platform/virtual_camera.h"

namespace cr {

class Camera : public Component {
 public:
  /// Vertical field of view on a 9:16 portrait screen, degrees. Default 60. A taller screen keeps
  /// the width of view that gives and sees more above and below (verticalFieldOfView), so a
  /// level framed for 9:16 shows all of its road across on any phone; a wider one uses it as is.
  float fieldOfView = 60.0f;
  /// Distance of the near clipping plane, world units. Default 0.3.
  float nearClipPlane = 0.3f;
  /// Distance of the far clipping plane, world units. Default 1000.
  float farClipPlane = 1000.0f;
  /// Colour the screen is cleared to before drawing. Default a mid blue.
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  /// The scene's main camera: the first running camera whose object is tagged "MainCamera",
  /// else the first running camera; none when there is no camera.
  static Camera* Main(const World& world);

  /// (x, y) in pixels from the bottom left; z is the distance in front of the camera along its
  /// forward axis (negative behind it, where x and y come out mirrored as a projection does).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// The ray from the near plane through the pixel `screen` (bottom-left origin).
  Ray ScreenPointToRay(Vec2 screen) const;
  /// Screen width and height in pixels.
  Vec2 screenSize() const;
  /// Width over height.
  float aspect() const;
  /// The vertical field of view drawn on this screen, degrees: fieldOfView, widened on screens
  /// narrower than 9:16.
  float verticalFieldOfView() const;
  /// World to camera space: x right, y up, z forward (left-handed), in world units.
  Mat4 viewMatrix() const;
  /// Camera space to clip space, with depth from -1 (near) to 1 (far) as OpenGL expects.
  Mat4 projectionMatrix() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  CameraDirector* director_ = nullptr;
};

}  // namespace cr
