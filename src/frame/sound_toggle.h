#pragma once
// SoundToggle: the on-screen switch for the game's sound, and the one keeper of the stored
// setting "Muted".
//
// At set-up it mutes or unmutes the world's sounds from the store (absent: sound on), so a level
// plays as the player left it. A click on the button on its own object flips the setting, stores
// it at once and relabels its caption.
//
// Layout: a Button on the same object; `label` a text label that reads "SOUND ON" or "SOUND OFF".
#include "platform/scene.h"
#include "platform/ui.h"

namespace cr {

class SoundToggle : public Component {
 public:
  /// The caption showing the setting; none shows nothing.
  Ref<Text> label;

  void Awake() override;

  /// Sound on or off from now on, stored at once.
  void SetMuted(bool muted);

 private:
  void Flip();
  void Show(bool muted);
};

}  // namespace cr
