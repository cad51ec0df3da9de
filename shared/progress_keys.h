#pragma once

#include <string>
#include <string_view>

// The names under which the whole game keeps its progress in the saved progress store.
// Every reader and writer names a key through these, never by a literal of its own.
// Composite keys are a prefix followed by a decimal number with no separator.
namespace progress {

// Shared by the gameplay controller and the front end.
inline constexpr std::string_view Mode = "Mode";                    // int: GameMode
inline constexpr std::string_view Level = "Level";                  // int: 1-based level
inline constexpr std::string_view UnlockedLevel = "UnlockedLevel";  // int: highest playable
inline constexpr std::string_view TotalEarning = "TotalEarning";    // int: the coin balance
inline constexpr std::string_view Earning = "Earning";              // int: the last level's pay
inline constexpr std::string_view Character = "character";          // int: never written; see below
inline constexpr std::string_view Selectedcharacter = "Selectedcharacter";  // int: index + 1
inline constexpr std::string_view FirstPlay = "FirstPlay";                  // int: 0 at splash
inline constexpr std::string_view UnlockedLevelsText = "1";                 // string: "1 0"
inline constexpr std::string_view UnlockLevelAdd = "unlockleveladd";        // int: 1 once used

// Rewards and advertising.
inline constexpr std::string_view CurrentStreak = "currentStreak";      // int
inline constexpr std::string_view LastClaimedTime = "lastClaimedTime";  // string: date-time
inline constexpr std::string_view MyRewardKey = "MY_REWARD_KEY";        // int: timed prizes
inline constexpr std::string_view GDPRShown = "GDPRShown";              // int
inline constexpr std::string_view Consent = "consent";                  // int

// The second screen set.
inline constexpr std::string_view LevelPoints = "LevelPoints";            // int: its balance
inline constexpr std::string_view LevelsDone = "LevelsDone";              // int
inline constexpr std::string_view CurrentLevel = "CurrentLevel";          // int
inline constexpr std::string_view DailyrewardShown = "DailyrewardShown";  // int
inline constexpr std::string_view RateUs = "RateUs";                      // int
inline constexpr std::string_view GameOver = "GameOver";                  // string

// "character" followed by the index: 1 when that character is owned.
inline std::string characterOwned(int index) {
  return std::string(Character) + std::to_string(index);
}
// "PlayerRobot" followed by the robot number: 1 when that robot is owned.
inline std::string playerRobotOwned(int robot) {
  return "PlayerRobot" + std::to_string(robot);
}

}  // namespace progress
