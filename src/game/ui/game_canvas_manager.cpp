/*
 * Runs the screens that stop play, with the engine's time scale as the shared switch between
 * frozen and running. OnGameOver either opens the revive offer or goes straight to finalGameOver,
 * which SkipAdds reaches later from the offer; that step freezes the game, stores the coins and
 * picks the survival or the plain panel. onFrame turns new focus losses into a pause and, while
 * the offer is up, drives its skip countdown.
 */
#include "game/ui/game_canvas_manager.h"

#include <string>

#include "game/ads/ads_manager.h"
#include "game/core/store_keys.h"
#include "game/ui/coin_n_life_ui.h"
#include "game/waves/infinite_spawn_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/services.h"

namespace {

// Store key: 0 keeps playing when the window loses focus (desktop choice).
constexpr const char* kPauseOnFocusLoss = "PauseOnFocusLoss";

// Panels are optional: a reference that yields no object is skipped, so a scene may leave some
// out.
void show(const cs::ObjectRef& panel, bool on) {
  if (cs::GameObject* o = panel.get()) o->setActive(on);
}

}  // namespace

// Static, so it outlives a scene load; InfiniteSpawnManager sets it to 0 when it starts and raises
// it after each wave.
int GameCanvasManager::Additive = 0;

void GameCanvasManager::describe(cs::Describe<GameCanvasManager>& d) {
  d.field("PausedCanvas", &GameCanvasManager::PausedCanvas)
      .field("GameOverCanvas", &GameCanvasManager::GameOverCanvas)
      .field("LevelCompleatCanvas", &GameCanvasManager::LevelCompleatCanvas)
      .field("WatchAdsCanvas", &GameCanvasManager::WatchAdsCanvas)
      .field("SkipButton", &GameCanvasManager::SkipButton)
      .field("SkipText", &GameCanvasManager::SkipText)
      .field("survivalCanvas", &GameCanvasManager::survivalCanvas)
      .field("ScoreText", &GameCanvasManager::ScoreText)
      .field("HighScoreText", &GameCanvasManager::HighScoreText)
      .field("survivalMode", &GameCanvasManager::survivalMode)
      .field("pauseOnFocusLoss", &GameCanvasManager::pauseOnFocusLoss)
      .state("AdsAllowedCount", &GameCanvasManager::AdsAllowedCount)
      .state("AdsCanvasStartTime", &GameCanvasManager::AdsCanvasStartTime)
      .counter("Additive", &GameCanvasManager::Additive)
      .op("OnPaused", &GameCanvasManager::OnPaused)
      .op("OnResume", &GameCanvasManager::OnResume)
      .op("OnGameOver", &GameCanvasManager::OnGameOver)
      .op("SkipAdds", &GameCanvasManager::SkipAdds)
      .op("SurvivalGameOver", &GameCanvasManager::SurvivalGameOver)
      .op("OnLevelCompleat", &GameCanvasManager::OnLevelCompleat);
}

void GameCanvasManager::onStart() {
  AdsAllowedCount = 2;
  engine().time().setTimeScale(1);
  // Starts from the current count, so focus losses from before this scene do not pause it on its
  // first frame.
  focusLossesSeen_ = engine().services().focusLosses();
}

void GameCanvasManager::onFrame() {
  // Focus loss pauses a running game where the scene has a pause panel; only
  // the player resumes. A frozen game (a panel already up) is left alone, or
  // Resume would unfreeze a game-over or revive screen.
  const int losses = engine().services().focusLosses();
  if (losses != focusLossesSeen_) {
    // Marked as seen even when no pause follows, so a loss ignored while frozen does not open the
    // panel after play resumes.
    focusLossesSeen_ = losses;
    if (pauseOnFocusLoss && engine().time().timeScale() != 0 && engine().store().getInt(kPauseOnFocusLoss, 1) != 0 &&
        PausedCanvas.get())
      OnPaused();
  }

  cs::GameObject* offer = WatchAdsCanvas.get();
  if (offer && offer->activeInHierarchy()) skipCountdown();
}

void GameCanvasManager::skipCountdown() {
  // Real time, because the offer sets the time scale to 0 and game time would stand still.
  const double e = engine().time().realTime() - AdsCanvasStartTime;
  if (e < 15) {
    // The cast drops the fraction: 0.5 s after opening it reads 14, and during the last second it
    // reads 0 with the button still locked.
    const int n = static_cast<int>(15 - e);
    if (SkipText) SkipText->text = "Skip after " + std::to_string(n) + "s";
    if (SkipButton) SkipButton->interactable = false;
  } else {
    if (SkipText) SkipText->text = "Skip";
    if (SkipButton) SkipButton->interactable = true;
  }
}

bool GameCanvasManager::endOfPlayShown() const {
  for (const cs::ObjectRef* panel : {&GameOverCanvas, &LevelCompleatCanvas, &WatchAdsCanvas, &survivalCanvas})
    if (const cs::GameObject* o = panel->get(); o && o->activeInHierarchy()) return true;
  return false;
}

bool GameCanvasManager::panelShown() const {
  const cs::GameObject* pause = PausedCanvas.get();
  return endOfPlayShown() || (pause && pause->activeInHierarchy());
}

void GameCanvasManager::OnPaused() {
  // Over a screen that ends play, the pause panel's Resume would set the
  // game running beneath it: the Pause key, pad button and on-screen button
  // do nothing there.
  if (endOfPlayShown()) return;
  engine().time().setTimeScale(0);
  show(PausedCanvas, true);
}

void GameCanvasManager::OnResume() {
  engine().time().setTimeScale(1);
  show(PausedCanvas, false);
}

void GameCanvasManager::OnGameOver() {
  // The allowance starts at 2 and drops with each offer, so a third death in the same scene goes
  // straight to the final screen, as does one with no ad ready.
  if (AdsManager::instance && AdsManager::instance->IsAddReadyToShow() && AdsAllowedCount >= 1) {
    AdsCanvasStartTime = static_cast<float>(engine().time().realTime());
    engine().time().setTimeScale(0);
    --AdsAllowedCount;
    if (cs::GameObject* offer = WatchAdsCanvas.get(); offer && !offer->activeSelf()) offer->setActive(true);
    // Locked from the first moment: the next frame's clicks come before its
    // countdown, and a second offer would find the button unlocked.
    skipCountdown();
    return;
  }
  finalGameOver();
}

// Declining joins the path taken when there is no offer, so the coins are stored here and not when
// the offer opened.
void GameCanvasManager::SkipAdds() {
  show(WatchAdsCanvas, false);
  finalGameOver();
}

void GameCanvasManager::finalGameOver() {
  engine().time().setTimeScale(0);
  storeCoins();
  if (survivalMode) SurvivalGameOver();
  else show(GameOverCanvas, true);
}

// The score is WaveNo, which starts at 1 and rises with each completed wave, so dying in the first
// wave scores 1. An equal score leaves the stored best untouched, and without a tagged spawner the
// score stays 0.
void GameCanvasManager::SurvivalGameOver() {
  const int best = engine().store().getInt(kSurvivalHighscore, kSurvivalHighscoreDefault);
  int score = 0;
  if (cs::GameObject* spawner = engine().findWithTag("spawnmanager"))
    if (const auto* waves = spawner->getComponent<InfiniteSpawnManager>()) score = waves->WaveNo;
  show(survivalCanvas, true);
  if (ScoreText) ScoreText->text = "Ur Score : " + std::to_string(score);
  if (score > best) {
    engine().store().setInt(kSurvivalHighscore, score);
    if (HighScoreText) HighScoreText->text = "HighScore : " + std::to_string(score);
  } else if (HighScoreText) {
    HighScoreText->text = "HighScore : " + std::to_string(best);
  }
}

void GameCanvasManager::OnLevelCompleat() {
  engine().time().setTimeScale(0);
  storeCoins();
  show(LevelCompleatCanvas, true);
}

// Overwrites instead of adding: CoinNLifeUI loaded its balance from this same key, so adding would
// count the old coins twice.
void GameCanvasManager::storeCoins() { engine().store().setInt(kCoinsReg, CoinNLifeUI::noOfCoins); }
