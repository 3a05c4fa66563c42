/*
 * Fills a type registry with the engine's component types and then the game's behaviours, pairing
 * each class with a text name. The compiler checks the class given as template argument but not
 * the string, so a misspelt name still builds. The includes supply the class definitions, so a new
 * behaviour needs both its header here and an entry in the list. Nothing branches or is kept
 * between calls: one call walks the whole list from top to bottom, and the groups under their
 * headings only help the reader.
 */
#include "game/game_types.h"

#include "game/player/cat_control.h"
#include "game/player/hero_sounds.h"
#include "game/enemies/enemy_shooting_straight.h"
#include "game/enemies/boss1_idle_script.h"
#include "game/enemies/boss_attack.h"
#include "game/enemies/cannon_script.h"
#include "game/enemies/enemy_shooting_script2.h"
#include "game/enemies/homing_missile.h"
#include "game/enemies/missile_thrust.h"
#include "game/enemies/on_trigger_attack.h"
#include "game/enemies/projectile_script.h"
#include "game/enemies/ranged_enemy.h"
#include "game/enemies/shoot_projectiles.h"
#include "game/enemies/shooting_damage_anime_script.h"
#include "game/enemies/straight_bullet.h"
#include "game/enemies/tank_controll.h"
#include "game/enemies/turretscript.h"
#include "game/enemies/rakshas_walk.h"
#include "game/enemies/raycast_troll.h"
#include "game/enemies/skeleton_controll2.h"
#include "game/enemies/small_enemy_sc.h"
#include "game/enemies/smiley.h"
#include "game/enemies/wizard_die.h"
#include "game/level/block_sc_xx.h"
#include "game/level/block_script.h"
#include "game/level/cam_activator_guide.h"
#include "game/level/camera_follow.h"
#include "game/level/check_pt_instantaniate.h"
#include "game/level/checkpoint_flag.h"
#include "game/level/child_instantantor.h"
#include "game/level/effect_cleanup.h"
#include "game/level/moving_background_script.h"
#include "game/level/parallax_scroll.h"
#include "game/level/surprise_block_script.h"
#include "game/level/trigger_event.h"
#include "game/level/trigger_script.h"
#include "game/player/bullet.h"
#include "game/player/enemy.h"
#include "game/player/shooting.h"
#include "game/player/simple_weapon.h"
#include "game/ads/ads_manager.h"
#include "game/ads/rewarded_ads_button.h"
#include "game/core/level_manager_script.h"
#include "game/core/on_trigger_win.h"
#include "game/level/coin_add.h"
#include "game/level/coins_script.h"
#include "game/level/destroy_enemy_off_sreen.h"
#include "game/level/life_collect_script.h"
#include "game/level/trap_trigger.h"
#include "game/menus/shop_script.h"
#include "game/player/player_death_script.h"
#include "game/ui/botton_duration.h"
#include "game/ui/coin_n_life_ui.h"
#include "game/ui/coins_text_update_script.h"
#include "game/ui/game_canvas_manager.h"
#include "game/ui/on_space_pause.h"
#include "game/ui/skip_ads.h"
#include "game/waves/infinite_spawn_manager.h"
#include "game/waves/spawn_manager.h"
#include "game/waves/wave_enemy_spawner.h"
#include "game/waves/wave_spawner.h"

// Menus, shop, age question, music and options.
#include "game/menus/audio_manager.h"
#include "game/menus/blocker_panel_script.h"
#include "game/menus/canvas_manager_script.h"
#include "game/menus/neutral_age_question.h"
#include "game/menus/neutral_age_script.h"
#include "game/menus/one_time_coin_multiplier.h"
#include "game/menus/survival_mode_unlock.h"
#include "game/menus/save_health_notice.h"
#include "game/menus/world_selection_tween.h"
#include "game/ui/options_panel.h"
#include "game/enemies/face_right_flying_enemy.h"
#include "game/enemies/flying_bee_m_shooting.h"
#include "game/enemies/flying_bomb_trigger_script.h"
#include "game/enemies/flying_controll_match_y.h"
#include "game/enemies/flying_controller.h"
#include "game/enemies/flying_enemy_sc.h"
#include "game/enemies/flying_revidi_controll.h"
#include "game/enemies/stationary_flying_enemy2.h"
#include "game/enemies/stationary_flying_enemy_script.h"
#include "game/enemies/target_setter_flying_enemy.h"
#include "game/level/active_toggle.h"
#include "game/level/boss_gate.h"
#include "game/level/bounce_script.h"
#include "game/level/catcher.h"
#include "game/level/raft_seat.h"
#include "game/level/cloud_platform_script.h"
#include "game/level/moving_platform.h"
#include "game/level/platform_tracer.h"
#include "game/level/teleport_script.h"

#include "platform/scenes/platform_types.h"
#include "platform/core/reflect.h"

namespace cs {

void registerGameTypes(TypeRegistry& types) {
  // The engine's types go in first, through their own function, so a caller gets both sets from
  // this one call.
  registerPlatformTypes(types);
  // The string repeats the class name letter for letter, as in the entries below; a rename has to
  // touch both to keep the pairing.
  types.add<CatControl>("CatControl");
  // Weapon and enemy health, walkers, blocks, zones, camera and backgrounds.
  types.add<Shooting>("Shooting");
  types.add<SimpleWeapon>("SimpleWeapon");
  types.add<Bullet>("Bullet");
  types.add<Enemy>("Enemy");
  types.add<EnemyShootingStraight>("EnemyShootingStraight");
  types.add<RayCast_Troll>("RayCast_Troll");
  // The block code finds this type on objects caught in its circle and calls BlockDead on it.
  types.add<SmallEnemySc>("SmallEnemySc");
  types.add<Rakshas_walk>("Rakshas_walk");
  types.add<SkeletonControll2>("SkeletonControll2");
  // Needs its wallCheck and ground fields filled to have an effect: without a wallCheck object no
  // ray is cast.
  types.add<Smiley>("Smiley");
  // Like several entries below, this one starts with a small letter in both places; matching its
  // neighbours' style in the string alone would break the pairing.
  types.add<wizardDie>("wizardDie");
  types.add<triggerScript>("triggerScript");
  types.add<TriggerEvent>("TriggerEvent");
  types.add<CheckPtInstantaniate>("CheckPtInstantaniate");
  types.add<ChildInstantantor>("ChildInstantantor");
  types.add<CamActivatorGuide>("CamActivatorGuide");
  // None of the included headers is named after this class or the two below it: their definitions
  // come in with another include, so a search by file name will not find them.
  types.add<destroyOnEnd>("destroyOnEnd");
  types.add<ParticleRemover>("ParticleRemover");
  // The underscore and the spelling belong to the class name, and the string carries them
  // unchanged.
  types.add<_impactremmoval>("_impactremmoval");
  // Acts on a contact only when block_knock::isKnock accepts it, and kills walkers through
  // SmallEnemySc for as long as it bounces.
  types.add<BlockScXX>("BlockScXX");
  types.add<SurpriseBlockScript>("SurpriseBlockScript");
  types.add<BlockScript>("BlockScript");
  types.add<CameraFollow>("CameraFollow");
  types.add<ParallaxScroll>("ParallaxScroll");
  types.add<MovingBackgroundScript>("MovingBackgroundScript");
  // Play loop: lives, pickups, HUD, game screens, revive video, level flow.
  types.add<PlayerDeathScript>("PlayerDeathScript");
  types.add<CoinsScript>("CoinsScript");
  types.add<coinAdd>("coinAdd");
  types.add<LifeCollectScript>("LifeCollectScript");
  types.add<DestroyEnemyOffSreen>("DestroyEnemyOffSreen");
  types.add<TrapTrigger>("TrapTrigger");
  types.add<CoinNLifeUI>("CoinNLifeUI");
  types.add<CoinsTextUpdateScript>("CoinsTextUpdateScript");
  types.add<shopScript>("shopScript");
  types.add<GameCanvasManager>("GameCanvasManager");
  types.add<OnSpacePause>("OnSpacePause");
  types.add<SkipAds>("SkipAds");
  types.add<bottonDuration>("bottonDuration");
  types.add<AdsManager>("AdsManager");
  types.add<RewardedAdsButton>("RewardedAdsButton");
  types.add<LevelManagerScript>("LevelManagerScript");
  types.add<OnTriggerWin>("OnTriggerWin");
  // Waves: survival's endless generator, wave levels and their spawners.
  types.add<InfiniteSpawnManager>("InfiniteSpawnManager");
  types.add<SpawnManager>("SpawnManager");
  types.add<WaveEnemySpawner>("WaveEnemySpawner");
  // Also has no header of its own name in the list above; removing an include that looks unused
  // can therefore break an entry like this one.
  types.add<WaveDoubleEnemySpawner>("WaveDoubleEnemySpawner");
  types.add<WaveSpawner>("WaveSpawner");
  // Sounds and looks a new player expects: the hero's air-jump and hurt
  // sounds, the checkpoint flag that lights up.
  types.add<HeroSounds>("HeroSounds");
  types.add<CheckpointFlag>("CheckpointFlag");
  // Main menu, worlds and levels, shop, age question, music, options.
  types.add<WorldSelectionTween>("WorldSelectionTween");
  types.add<CanvasManagerScript>("CanvasManagerScript");
  types.add<BlockerPanelScript>("BlockerPanelScript");
  types.add<SurvivalModeUnlock>("SurvivalModeUnlock");
  types.add<OneTimeCoinMultiplier>("OneTimeCoinMultiplier");
  types.add<neutralAgeScript>("neutralAgeScript");
  types.add<NeutralAgeQuestion>("NeutralAgeQuestion");
  types.add<audioManager>("audioManager");
  types.add<OptionsPanel>("OptionsPanel");
  // Platforms and movers.
  types.add<MovingPlatform>("MovingPlatform");
  types.add<Catcher>("Catcher");
  types.add<PlatformTracer>("PlatformTracer");
  types.add<CloudPlatformScript>("CloudPlatformScript");
  types.add<BounceScript>("BounceScript");
  types.add<TeleportScript>("TeleportScript");
  // Its checkData turns down a Target that is the toggle's own object, so level data has to keep
  // the toggle and its target on separate objects.
  types.add<ActiveToggle>("ActiveToggle");
  // Flying enemies.
  types.add<FlyingController>("FlyingController");
  types.add<FlyingControllMatchY>("FlyingControllMatchY");
  types.add<FlyingRevidiControll>("FlyingRevidiControll");
  // Works through a PathAgent on the same object, which its checkData asks for; the destination is
  // set once, in onCreate.
  types.add<TargetSetterFlyingEnemy>("TargetSetterFlyingEnemy");
  types.add<faceRightFlyingEnemy>("faceRightFlyingEnemy");
  types.add<FlyingBeeMShooting>("FlyingBeeMShooting");
  // This type and the next have similar names but are driven differently: this one waits for
  // outside calls to Attack and Inrange, while the next reacts to the hero entering its own
  // trigger zone. Their fields differ too, so swapping one name for the other changes what the
  // data must supply.
  types.add<StationaryFlyingEnemy2>("StationaryFlyingEnemy2");
  types.add<StationaryFlyingEnemyScript>("StationaryFlyingEnemyScript");
  types.add<flyingEnemySc>("flyingEnemySc");
  types.add<flyingBombTriggerScript>("flyingBombTriggerScript");
  // Attackers, fixed shooters, their projectiles and the boss.
  types.add<RangedEnemy>("RangedEnemy");
  types.add<OnTriggerAttack>("OnTriggerAttack");
  types.add<ShootingDamageAnimeScript>("ShootingDamageAnimeScript");
  types.add<CannonScript>("CannonScript");
  // Sets off the attack animation on a timer and fires nothing itself, unlike TankControll below,
  // which fires and has no timer.
  types.add<Turretscript>("Turretscript");
  types.add<TankControll>("TankControll");
  types.add<EnemyShootingScript2>("EnemyShootingScript2");
  types.add<ShootProjectiles>("ShootProjectiles");
  // Expects a rigid body on its own object and a DestroyAfter above zero; its checkData reports a
  // failure of either.
  types.add<StraightBullet>("StraightBullet");
  types.add<projectileScript>("projectileScript");
  types.add<HomingMissile>("HomingMissile");
  types.add<MissileThrust>("MissileThrust");
  types.add<bossAttack>("bossAttack");
  // The one entry made through addStateBehaviour instead of add, so it is registered as a
  // different kind of type; moving it to add would lose that distinction.
  types.addStateBehaviour<Boss1IdleScript>("Boss1IdleScript");
  // The title screen's line about damaged or unwritable saves.
  types.add<SaveHealthNotice>("SaveHealthNotice");
  // The boss arena: the gate to the goal opens once the boss is dead.
  types.add<BossGate>("BossGate");
  // The sky raft: the stick steers it while the hero rides it.
  types.add<RaftSeat>("RaftSeat");
}

}  // namespace cs
