#pragma once
// TutorialManager: the tutorial overlay. Its direct children are the hint panels, placed inactive
// and named by TutorialTypes; any component asks for one by name, after a delay, for a time.
//
// Only one panel is remembered as shown. Overlapping requests therefore share it: a later call
// hides the earlier call's panel at once, and the earlier call's end hides whichever panel is
// shown at that moment, possibly the later one's.
#include <string>

#include "frame/singleton.h"
#include "platform/routine.h"

namespace cr {

class TutorialManager : public Singleton<TutorialManager> {
 public:
  /// Shows the child panel `name` after `startingTime` seconds (0: the next frame) and hides it
  /// `remainingTime` seconds later. Returns at once.
  void OpenTutorial(std::string name, float remainingTime, float startingTime);

  /// The panel currently shown, or none.
  GameObject* shownTutorial() const { return tutorial.get(); }

 private:
  Routine OpenTutorialByName(std::string name, float remainingTime, float startingTime);
  void CloseTutorial();

  ObjectRef tutorial;
};

}  // namespace cr
