// The settings-store keys of saved progress: the one list of their names,
// types and defaults. A missing key reads as its default; no key is ever
// deleted. Ints are 32-bit signed, the two scroll positions are floats.
//
// Values that only outlive a scene change (not saved) are shared counters:
// static members of their own behaviours, zero at app start:
//   CoinNLifeUI.noOfCoins                 int    coin balance during play
//   shopScript.NoOfCoins                  int    coin balance in the menus
//   PlayerDeathScript.noOfLives           int    lives left in this scene
//   CatControl.onground                   bool   the hero stands on ground
//   GameCanvasManager.Additive            int    extra enemies per wave spawner
//   LevelManagerScript.ShowWorldTwoPanel  int    1: menu opens on world two
//   bottonDuration.DurationOfBottton      float  seconds a button was held
//   AdsManager.instance                   ref    the one rewarded-video manager
#pragma once

#include <array>
#include <cstdint>

// Coin balance between scenes. int, default 0.
inline constexpr const char* kCoinsReg = "coinsReg";
inline constexpr int32_t kCoinsRegDefault = 0;

// Scene index (= number) of the furthest level completed. int, default 0.
inline constexpr const char* kLevelsCompleat = "LevelsCompleat";
inline constexpr int32_t kLevelsCompleatDefault = 0;

// Highest world unlocked: 1, or 2 once bought. int, default 1.
inline constexpr const char* kWorldUnlocked = "WorldUnlocked";
inline constexpr int32_t kWorldUnlockedDefault = 1;

// Extra starting lives bought in the shop. int, default 0.
inline constexpr const char* kAddToLife = "AddToLife";
inline constexpr int32_t kAddToLifeDefault = 0;

// Highest survival wave reached. int, default 0.
inline constexpr const char* kSurvivalHighscore = "SurvivalHighscore";
inline constexpr int32_t kSurvivalHighscoreDefault = 0;

// 1 once the privacy terms were accepted. int, default 0.
inline constexpr const char* kPrivacyAccept = "PrivacyAccept";
inline constexpr int32_t kPrivacyAcceptDefault = 0;

// 1 once the one-time coin conversion has run. int, default 0.
inline constexpr const char* kOneTimeMultiply = "OneTimeMultiply";
inline constexpr int32_t kOneTimeMultiplyDefault = 0;

// Age the player entered; 0 = not asked yet. int, default 0.
inline constexpr const char* kPlayerAge = "PlayerAge";
inline constexpr int32_t kPlayerAgeDefault = 0;

// Last scroll position (0..1) of the first world's level list. float, default 0.
inline constexpr const char* kScrollvalue1 = "Scrollvalue1";
inline constexpr float kScrollvalue1Default = 0.0f;

// Last scroll position (0..1) of the second world's level list. float, default 0.
inline constexpr const char* kScrollvalue2 = "Scrollvalue2";
inline constexpr float kScrollvalue2Default = 0.0f;

// All ten, for code that walks the whole store (dumps, resets in tests).
struct StoreKey {
  const char* name;
  bool isFloat;
  float defaultValue;  // exact for the int keys too
};
inline constexpr std::array<StoreKey, 10> kStoreKeys{{
    {kCoinsReg, false, kCoinsRegDefault},
    {kLevelsCompleat, false, kLevelsCompleatDefault},
    {kWorldUnlocked, false, kWorldUnlockedDefault},
    {kAddToLife, false, kAddToLifeDefault},
    {kSurvivalHighscore, false, kSurvivalHighscoreDefault},
    {kPrivacyAccept, false, kPrivacyAcceptDefault},
    {kOneTimeMultiply, false, kOneTimeMultiplyDefault},
    {kPlayerAge, false, kPlayerAgeDefault},
    {kScrollvalue1, true, kScrollvalue1Default},
    {kScrollvalue2, true, kScrollvalue2Default},
}};
