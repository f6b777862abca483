/*
 * Ties the names used in scene data to the bowling components' members, so that the loader can
 * fill them. References that the components look up in Start, such as Ball::player, have no entry
 * here.
 */
#include "bowling/bowling_components.h"

#include "bowling/ball.h"
#include "bowling/ball_collector_manager.h"
#include "bowling/game_manager.h"
#include "bowling/player.h"
#include "bowling/power_arrow.h"
#include "bowling/stackable_objects.h"
#include "bowling/test.h"
#include "platform/animation.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace cr {

void RegisterBowlingComponents(Registry& registry) {
  // GameManager has no Start that resets the counter, so a loaded finishBallCounter of 2 makes the
  // first bowling ball to arrive take balls[2].
  registry.Add<GameManager>("GameManager")
      .Field("finishBallCounter", &GameManager::finishBallCounter)
      .Field("bowlingBall", &GameManager::bowlingBall)
      .Field("moneyList", &GameManager::moneyList);
  registry.Add<Player>("Player")
      .Field("isFinished", &Player::isFinished)
      .Field("throwingBallArea", &Player::throwingBallArea);
  registry.Add<Test>("Test").Field("target", &Test::target);
  // PowerArrow::Start overwrites currentPowerBarValue, powerIsIncreasing and powerBarOn, so loaded
  // values for these three don't last.
  registry.Add<PowerArrow>("PowerArrow")
      .Field("powerBarMask", &PowerArrow::powerBarMask)
      .Field("barChangeSpeed", &PowerArrow::barChangeSpeed)
      .Field("maxPowerBarValue", &PowerArrow::maxPowerBarValue)
      .Field("currentPowerBarValue", &PowerArrow::currentPowerBarValue)
      .Field("powerIsIncreasing", &PowerArrow::powerIsIncreasing)
      .Field("powerBarOn", &PowerArrow::powerBarOn)
      .Field("arrowAnim", &PowerArrow::arrowAnim)
      .Field("isClicked", &PowerArrow::isClicked)
      .Field("arrow", &PowerArrow::arrow);
  registry.Add<Ball>("Ball").Field("launchForce", &Ball::launchForce).Field("isBallThrowing", &Ball::isBallThrowing);
  using Form = StackableObjects::BallType;
  // The strings are the form names as scene data spells them, so renaming one here means changing
  // the data too.
  registry.Add<StackableObjects>("StackableObjects")
      .Enum("ballType", &StackableObjects::ballType,
            {{"TypeOne", Form::TypeOne}, {"TypeTwo", Form::TypeTwo}, {"TypeThree", Form::TypeThree}});
  registry.Add<BallCollectorManager>("BallCollectorManager").Field("balls", &BallCollectorManager::balls);
}

}  // namespace cr
