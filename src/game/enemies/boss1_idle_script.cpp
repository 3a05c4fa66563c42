/*
 * Resets the same trigger that bossAttack::SetAttackAnim sets on its timer.
 */
#include "game/enemies/boss1_idle_script.h"

#include "platform/animation/animator.h"

void Boss1IdleScript::onStateExit(cs::Animator& animator) { animator.resetTrigger("BossAttack"); }
