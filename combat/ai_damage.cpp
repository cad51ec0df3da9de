/*
 * A hit comes in through Damage, lowers curentHealth, redraws the health bar and, once health is
 * at 0 or below, raises onDeath for its listeners. The start overwrites curentHealth with
 * maxHealth, so a current health set in content does not last.
 */
#include "combat/ai_damage.h"

namespace combat {

void AIDamage::reflect(engine::Reflect<AIDamage>& r) {
  r.field("type", &AIDamage::type)
      .field("curentHealth", &AIDamage::curentHealth)
      .field("maxHealth", &AIDamage::maxHealth)
      .field("healthFiller", &AIDamage::healthFiller)
      .field("isDead", &AIDamage::isDead)
      .field("bulletDamage", &AIDamage::bulletDamage)
      .field("rocketDamage", &AIDamage::rocketDamage)
      .field("powerDamage", &AIDamage::powerDamage)
      .field("points", &AIDamage::points)
      .field("destroyParticle", &AIDamage::destroyParticle)
      .field("onDeath", &AIDamage::onDeath)
      .op("Damage", &AIDamage::Damage);
}

void AIDamage::start() {
  curentHealth = maxHealth;
  showHealth();
}

void AIDamage::Damage(float damage) {
  if (curentHealth > 0.0f) {
    curentHealth -= damage;
    showHealth();
  }
  if (curentHealth <= 0.0f && !isDead) {
    // Set before the event goes out, so a listener that calls Damage again cannot raise it twice.
    isDead = true;
    onDeath.raise();
  }
}

void AIDamage::showHealth() {
  // The fill image reads a 0/0 of a content with no health as empty.
  if (healthFiller) healthFiller->setFill(curentHealth / maxHealth);
}

}  // namespace combat
