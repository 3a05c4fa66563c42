// The panels that interrupt play on the object "GameManager": pause, the
// revive offer (at most twice per scene load, skip unlocked after 15 s of
// real time), game over, the survival result and level complete. Panels that
// end play freeze the game and store the in-play coins; the offer freezes
// without storing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/ui/ui.h"

class GameCanvasManager : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "GameCanvasManager";
  static void describe(cs::Describe<GameCanvasManager>& d);

  static int Additive;  // extra enemies per wave spawner
  cs::ObjectRef PausedCanvas;
  cs::ObjectRef GameOverCanvas;
  cs::ObjectRef LevelCompleatCanvas;
  cs::ObjectRef WatchAdsCanvas;  // tagged "AdsCanvas"
  cs::Ref<cs::Button> SkipButton;
  cs::Ref<cs::Text> SkipText;
  cs::ObjectRef survivalCanvas;
  cs::Ref<cs::Text> ScoreText;
  cs::Ref<cs::Text> HighScoreText;
  bool survivalMode = false;
  // Losing focus opens the pause panel (a setting can turn it off).
  bool pauseOnFocusLoss = true;

  // Does nothing while a screen that ends play (game over, revive offer,
  // survival result, level complete) is shown.
  void OnPaused();
  void OnResume();
  void OnGameOver();
  void SkipAdds();
  void SurvivalGameOver();
  void OnLevelCompleat();

  // Whether one of the panels (pause or a screen that ends play) is up.
  bool panelShown() const;

  void onStart() override;
  void onFrame() override;

 private:
  void finalGameOver();
  bool endOfPlayShown() const;
  void storeCoins();
  // The offer's skip caption and lock from the real time since it opened.
  void skipCountdown();

  int AdsAllowedCount = 2;
  float AdsCanvasStartTime = 0;
  int focusLossesSeen_ = 0;
};
