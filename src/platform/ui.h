#pragma once
// The user interface: screen canvases and world labels, layout, buttons, images, text, canvas
// groups and the floating joystick. Game code includes this header only.
//
// Coordinates. Screen positions are pixels with the origin at the bottom left, as Input reports
// them. A screen canvas covers the screen and places its object at the screen's middle, so every
// object under it has its world position in screen pixels: SetPosition and position tweens move
// UI objects in pixels, and a camera's screen point can be given to a coin or a label as is.
// A world canvas lies in the 3D scene at its object; its units are world units.
//
// Layout (layout.h, ui_rect.h). A UIRect gives an object anchors in its parent's rect, a pivot
// and a size; its anchored position is read from and written to the transform. Rects resolve up
// the parent chain to the canvas, and the object's scale and rotation apply around the pivot.
//
// Input. The UI system routes the pointer in the input phase, right after sampling, so buttons
// and the joystick see the same frame the game's Update does, and a headless input script
// presses them like a finger. The topmost thing under the pointer takes a press: higher canvas
// sort order first, then within a canvas later siblings and children over earlier ones. Things
// catch the pointer through an enabled graphic with raycastTarget on (images by default, text
// only when asked) or as a button or joystick on their own rect, and hand the press to the
// nearest button or joystick on them or above them; a graphic with none above swallows it.
// A button clicks on a release over it of a press that began on it.
//
// Drawing. The window draws UiDrawList (ui_draw_list.h); effectiveColor() on a graphic or world
// label gives the colour it is drawn with (colour x button tint x canvas-group alpha).
//
//   InstallUi(world);                          // once per world, before scenes load
//   auto* start = world.Find("FullscreenButton")->GetComponent<Button>();
//   start->onClick.AddListener(this, &StartScreen::TapToStart);  // ends with the component
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/click_event.h"
#include "platform/ui/floating_joystick.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/rounded_image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_alignment.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/world_text.h"

namespace cr {

class Registry;
class World;

/// Declares every UI component kind with its level-editor fields: Canvas, UIRect, CanvasGroup,
/// Image, RoundedImage, Text, WorldText, Button, FloatingJoystick. Fields carry the names of the
/// accessors, except Image's type, written "imageType" (files use "type" for the kind), and
/// Button's colours, written {"normal": c, "highlighted": c, "pressed": c, "disabled": c} with
/// any key left out keeping its default. An object with a UIRect is placed by its
/// anchoredPosition when the scene or copy is built; its file position gives only its z.
void RegisterUiComponents(Registry& registry);

/// Adds the UI system to `world` (once: a second call returns the one installed). Components set
/// up before the call are picked up too.
UiSystem& InstallUi(World& world);

}  // namespace cr
