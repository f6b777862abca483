/*
 * Keeps an overlay pointer on its target, or at the screen margin in the target's direction. Awake
 * finds the child to move and its image. Each Update projects the target through the main camera,
 * turns the pointer, picks the sprite by whether the projected point lies in the margin, and then
 * places the pointer.
 */
#include "hub/item_pointer.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/world.h"

namespace cr {

namespace {

constexpr float kBorder = 100.0f;
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void ItemPointer::Awake() {
  if (GameObject* pointer = gameObject().FindChild("Pointer")) {
    pointerRectTransform = pointer;
    image = pointer->GetComponent<Image>();
  }
  borderSize = kBorder;
}

void ItemPointer::SetItemTransformForTutorials(GameObject& item) {
  if (pointerRectTransform) pointerRectTransform->SetActive(true);
  target = &item;
}

void ItemPointer::Update() {
  Camera* camera = Camera::Main(world());
  if (!target || !pointerRectTransform || camera == nullptr) return;
  GameObject& pointer = *pointerRectTransform;
  Vec3 p = camera->WorldToScreenPoint(target->position());
  const Vec2 screen = world().screenSize();
  const float b = borderSize;
  // The edges count as outside. On a screen 1000 pixels wide with a margin of 100, x = 950 is
  // outside and is pulled back to 900, while x = 500 stays.
  const bool outside = p.x <= b || p.y <= b || p.x >= screen.x - b || p.y >= screen.y - b;
  Turn(pointer, camera->gameObject().position());
  if (outside) {
    if (image) image->SetSprite(arrow);
    if (p.x <= b) p.x = b;
    if (p.x >= screen.x - b) p.x = screen.x - b;
    if (p.y <= b) p.y = b;
    if (p.y >= screen.y - b) p.y = screen.y - b;
  } else if (image) {
    image->SetSprite(sign);
  }
  pointer.SetPosition(p);
  // The projected point brings its own z along, so the local z is cleared to keep the pointer in
  // its parent's plane.
  const Vec3 local = pointer.localPosition();
  pointer.SetLocalPosition({local.x, local.y, 0.0f});
}

void ItemPointer::Turn(GameObject& pointer, Vec3 cameraPosition) {
  // The angle is read in the ground plane: world +x is right on screen and +z is up, as under a
  // camera looking down with +z up the screen.
  const Vec3 from{cameraPosition.x, cameraPosition.y, 0.0f};
  const Vec3 toTarget = target->position() - from;
  // Normalizing a zero vector would divide by zero and give an unusable angle.
  if (toTarget == Vec3(0.0f)) return;
  const Vec3 d = glm::normalize(toTarget);
  // Equal positive x and z parts give 45 degrees, and a positive z part alone gives 90; the height
  // part is not used.
  const float angle = std::fmod(std::atan2(d.z, d.x) * kDegreesPerRadian, 360.0f);
  pointer.SetLocalEulerAngles({0.0f, 0.0f, angle});
}

}  // namespace cr
