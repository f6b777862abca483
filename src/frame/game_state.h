#pragma once
// The status of the level being played (CurrentGameState). Wait and Final are never entered;
// the values are kept so the numbering stays what scene files and tools expect.

namespace cr {

enum class GameState { Stop = 0, Play = 1, Fail = 2, Succes = 3, Wait = 4, Final = 5 };

}  // namespace cr
