/*
 * Ties the private fields of the user-interface components to the keys and enum names that scene
 * files use. Each component gets one registry entry, built by chained calls that pair a key with a
 * member pointer. The fields inherited from Graphic are added by a shared lambda, and a button's
 * colours go through the codec specialised here.
 */
#include <string>

#include "platform/field_codecs.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace cr {

/// Button state colours in files: {"normal": colour, "highlighted": ..., "pressed": ...,
/// "disabled": ...}; missing keys keep their defaults.
template <>
struct FieldCodec<ButtonColors> {
  static std::string TypeName() { return "button colours"; }
  static void Read(const nlohmann::json& j, ButtonColors& c, FieldReader& r) {
    ReadMember(j, "normal", c.normal, r);
    ReadMember(j, "highlighted", c.highlighted, r);
    ReadMember(j, "pressed", c.pressed, r);
    ReadMember(j, "disabled", c.disabled, r);
  }
  // Writes all four colours, defaults included, under the keys that Read looks up. The two lists
  // of keys have to stay alike, or a colour written here would be skipped on loading and fall back
  // to its default.
  static nlohmann::json Write(const ButtonColors& c) {
    return {{"normal", FieldCodec<Vec4>::Write(c.normal)},
            {"highlighted", FieldCodec<Vec4>::Write(c.highlighted)},
            {"pressed", FieldCodec<Vec4>::Write(c.pressed)},
            {"disabled", FieldCodec<Vec4>::Write(c.disabled)}};
  }
};

namespace {

// Shared by Text and WorldText, so a name means the same alignment in both. Each name carries its
// value, so the order of this table is free; the row and column arithmetic in the label placer
// depends on the enumerators' numbers instead.
EnumNames<TextAlignment> AlignmentNames() {
  return {{"UpperLeft", TextAlignment::UpperLeft},     {"UpperCenter", TextAlignment::UpperCenter},
          {"UpperRight", TextAlignment::UpperRight},   {"MiddleLeft", TextAlignment::MiddleLeft},
          {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
          {"LowerLeft", TextAlignment::LowerLeft},     {"LowerCenter", TextAlignment::LowerCenter},
          {"LowerRight", TextAlignment::LowerRight}};
}

}  // namespace

void RegisterUiComponents(Registry& r) {
  // Generic because the entries of Image, RoundedImage and Text differ in type. The `template`
  // keyword is needed since the type of `kind` is unknown until the lambda is instantiated.
  auto GraphicFields = [](auto& kind) {
    kind.template Field<Color>("color", &Graphic::color_).template Field<bool>("raycastTarget", &Graphic::raycastTarget_);
  };
  r.Add<Canvas>("Canvas")
      .Enum("mode", &Canvas::mode_, {{"Screen", CanvasMode::Screen}, {"World", CanvasMode::World}})
      .Field("sortOrder", &Canvas::sortOrder_);
  // Loading fills only the stored copy of anchoredPosition; the object moves when
  // UIRect::OnValidate applies that copy to the transform.
  r.Add<UIRect>("UIRect")
      .Field("anchorMin", &UIRect::anchorMin_)
      .Field("anchorMax", &UIRect::anchorMax_)
      .Field("pivot", &UIRect::pivot_)
      .Field("sizeDelta", &UIRect::sizeDelta_)
      .Field("anchoredPosition", &UIRect::anchoredPosition_);
  r.Add<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable_)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);

  // Held in a variable, not chained from Add, so that GraphicFields can put the inherited colour
  // and raycast flag on the same entry as the fields below.
  auto image = r.Add<Image>("Image");
  GraphicFields(image);
  image.Field("sprite", &Image::sprite_)
      .Enum("imageType", &Image::type_, {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}})
      .Field("fillAmount", &Image::fillAmount_)
      .Enum("fillMethod", &Image::fillMethod_,
            {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}})
      .Enum("fillOrigin", &Image::fillOrigin_,
            {{"Bottom", FillOrigin::Bottom}, {"Right", FillOrigin::Right}, {"Top", FillOrigin::Top}, {"Left", FillOrigin::Left}})
      .Field("fillClockwise", &Image::fillClockwise_);

  auto rounded = r.Add<RoundedImage>("RoundedImage");
  GraphicFields(rounded);
  rounded.Field("fillAmount", &RoundedImage::fillAmount_).Field("cornerRadius", &RoundedImage::cornerRadius_);

  auto text = r.Add<Text>("Text");
  GraphicFields(text);
  text.Field("text", &Text::text_).Field("fontSize", &Text::fontSize_).Enum("alignment", &Text::alignment_, AlignmentNames());

  r.Add<WorldText>("WorldText")
      .Field("text", &WorldText::text_)
      .Field("size", &WorldText::size_)
      .Field("color", &WorldText::color_)
      .Enum("alignment", &WorldText::alignment_, AlignmentNames())
      .Field("faceCamera", &WorldText::faceCamera_);
  // The codec for `colors` is the specialisation above. It has to stay ahead of this use, because
  // C++ requires an explicit specialisation to be declared before anything would instantiate the
  // general template.
  r.Add<Button>("Button")
      .Field("interactable", &Button::interactable_)
      .Field("colors", &Button::colors_)
      .Field("fadeDuration", &Button::fadeDuration_)
      .Field("pressedScale", &Button::pressedScale_)
      .Field("tapSound", &Button::tapSound_)
      .Field("targetGraphic", &Button::targetGraphic_);
  r.Add<FloatingJoystick>("FloatingJoystick")
      .Field("handleRange", &FloatingJoystick::handleRange_)
      .Field("deadZone", &FloatingJoystick::deadZone_)
      .Enum("axisOptions", &FloatingJoystick::axisOptions_,
            {{"Both", AxisOptions::Both}, {"Horizontal", AxisOptions::Horizontal}, {"Vertical", AxisOptions::Vertical}})
      .Field("snapX", &FloatingJoystick::snapX_)
      .Field("snapY", &FloatingJoystick::snapY_)
      .Field("background", &FloatingJoystick::background_)
      .Field("handle", &FloatingJoystick::handle_);
}

}  // namespace cr
