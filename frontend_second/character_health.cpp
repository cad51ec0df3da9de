/*
 * Keeps a health value between hits, death and revival. Trigger contacts and outside callers both
 * go through Damage, and Revive, which also runs at start, restores the full state.
 */
#include "frontend_second/character_health.h"

#include <algorithm>

namespace frontend_second {

void CharacterHealth::reflect(engine::Reflect<CharacterHealth>& r) {
  using H = CharacterHealth;
  // The lower bound of 1 on maxHealth keeps showHealth from dividing by zero.
  r.boundedField("maxHealth", &H::maxHealth, 1, 1e9)
      .field("health", &H::health)
      .boundedField("damagePerHit", &H::damagePerHit, 0, 1e9)
      .field("hurtTag", &H::hurtTag)
      .field("healthFiller", &H::healthFiller)
      .field("isDead", &H::isDead)
      .field("onDeath", &H::onDeath)
      .op("Damage", &H::Damage)
      .op("Revive", &H::Revive);
}

void CharacterHealth::onTriggerEnter(engine::SceneObject& other) {
  if (!hurtTag.empty() && other.tag() == hurtTag) Damage(damagePerHit);
}

void CharacterHealth::Damage(float amount) {
  if (isDead) return;
  // With 10 left, a hit of 30 stops at 0, not -20.
  health = std::max(0.0f, health - amount);
  showHealth();
  if (health > 0.0f) return;
  // Set before the event, so a listener that calls Revive is not overruled afterwards.
  isDead = true;
  onDeath.raise();
}

void CharacterHealth::Revive() {
  isDead = false;
  health = maxHealth;
  showHealth();
}

void CharacterHealth::showHealth() {
  if (healthFiller) healthFiller->setFill(health / maxHealth);
}

}  // namespace frontend_second
