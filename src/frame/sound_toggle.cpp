/*
 * Applies the stored mute flag at set-up and flips it on a click. Flip reads the live sounds
 * object, so the caption is output and never state.
 */
#include "frame/sound_toggle.h"

#include "frame/key.h"
#include "platform/world.h"

namespace cr {

void SoundToggle::Awake() {
  // A stored number other than 0 counts as muted.
  const bool muted = world().store().GetInt(Key::Muted, 0) != 0;
  world().sounds().SetMuted(muted);
  Show(muted);
  if (auto* button = gameObject().GetComponent<Button>()) button->onClick.AddListener(this, &SoundToggle::Flip);
}

void SoundToggle::Flip() { SetMuted(!world().sounds().muted()); }

void SoundToggle::SetMuted(bool muted) {
  world().sounds().SetMuted(muted);
  world().store().SetInt(Key::Muted, muted ? 1 : 0);
  Show(muted);
}

void SoundToggle::Show(bool muted) {
  if (label) label->SetText(muted ? "SOUND OFF" : "SOUND ON");
}

}  // namespace cr
