/*
 * Connects the game to the ad service and gives the player a new life after a video watched to the
 * end. The first manager created becomes the shared instance and lives on across scenes; later
 * ones remove themselves. onStart then registers it as the service's listener, and from there
 * ShowAd starts a video and the onAds callbacks report how it went.
 */
#include "game/ads/ads_manager.h"

#include "game/player/player_death_script.h"
#include "platform/ads/ads_config.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/services.h"

// The manager as a shared counter: dumped as its object's name.
template <>
struct cs::FieldTraits<AdsManager*> {
  static void write(AdsManager* const& m, cs::DataSlot out, const cs::DumpContext*) {
    if (m) out.set(m->gameObject().name());
    else out.setNull();
  }
};

AdsManager* AdsManager::instance = nullptr;

void AdsManager::describe(cs::Describe<AdsManager>& d) {
  d.field("myPlacementId", &AdsManager::myPlacementId)
      .state("isAddReady", &AdsManager::isAddReady)
      .state("WatchAdsCanvas", &AdsManager::WatchAdsCanvas)
      .state("gameId", &AdsManager::gameId)
      .counter("instance", &AdsManager::instance)
      .op("IsAddReadyToShow", &AdsManager::IsAddReadyToShow)
      .op("ShowAd", &AdsManager::ShowAd);
}

// Clears the listener only while it is still this manager, so the service keeps no dead pointer
// and another listener is left in place.
AdsManager::~AdsManager() {
  if (registered_ && instance == this)
    if (cs::AdsService* s = service(); s && s->listener() == this) s->setListener(nullptr);
  if (instance == this) instance = nullptr;  // only at the end of the run
}

cs::AdsService* AdsManager::service() const { return engine().services().ads; }

void AdsManager::onCreate() {
  // A scene that brings its own manager while one already lives gets its copy destroyed, so
  // settings and registration stay with the first.
  if (instance && instance != this) {
    engine().destroy(gameObject());
    return;
  }
  instance = this;
  engine().keepAcrossScenes(gameObject());
}

void AdsManager::onStart() {
  // Keeps a duplicate from registering, and a manager that has registered from doing it twice.
  if (instance != this || registered_) return;
  std::string error;
  if (const auto config = cs::AdsConfig::load(engine().assets(), error)) {
    // An empty id in the config keeps the one set on the component, as does a config that fails to
    // load.
    if (!config->gameId.empty()) gameId = config->gameId;
  } else {
    engine().log().error(error);
  }
  if (cs::AdsService* s = service()) {
    // Listening starts before initialize, so a notice sent during it is not missed.
    s->setListener(this);
    s->initialize(gameId);
    registered_ = true;
  }
}

bool AdsManager::IsAddReadyToShow() {
  cs::AdsService* s = service();
  // Asks the service at the moment of the call instead of trusting isAddReady, which the callbacks
  // here set but do not clear.
  return s && s->isReady(myPlacementId);
}

void AdsManager::ShowAd() {
  if (cs::AdsService* s = service()) s->show(myPlacementId);
}

void AdsManager::onAdsReady(const std::string& placement) {
  if (placement == myPlacementId) isAddReady = true;
}

void AdsManager::onAdsStarted(const std::string&) {}

void AdsManager::onAdsError(const std::string&) {}

// Only a finished video is rewarded. A failed or skipped one is logged and leaves the hero, the
// time scale and the panel as they were.
void AdsManager::onAdsFinished(const std::string&, cs::ShowResult result) {
  if (result == cs::ShowResult::Failed) {
    engine().log().error("Video failed to show");
    return;
  }
  if (result == cs::ShowResult::Skipped) {
    engine().log().warning("The player skipped the video - DO NOT REWARD!");
    return;
  }
  if (result != cs::ShowResult::Finished) return;
  if (cs::GameObject* hero = engine().findWithTag("Player"))
    if (auto* death = hero->getComponent<PlayerDeathScript>()) death->Rebirth();
  cs::GameObject* panel = engine().findWithTag("AdsCanvas");
  WatchAdsCanvas = panel ? panel->ref() : cs::ObjectRef();
  // Time runs at normal speed again even if no hero or panel was found, so the game does not stay
  // frozen.
  engine().time().setTimeScale(1);
  if (panel && panel->activeInHierarchy()) panel->setActive(false);
}
