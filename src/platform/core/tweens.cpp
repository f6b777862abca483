#include "platform/tween.h"

namespace cr {
void Tweens::Advance(float /*dt*/) { (void)world_; }
}  // namespace cr
