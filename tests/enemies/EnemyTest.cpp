// Enemy core: whole-point damage with its number, status effects and their
// timers, lethal hits, the blow-up death, coins, and hits outside the battle.
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "audio/SoundManager.h"
#include "common/WeaponEffect.h"
#include "enemies/GiveCoinWhenDie.h"
#include "enemies/HealthBarEnemyNew.h"
#include "progression/Keys.h"

namespace {

using game::ENEMYEFFECT;
using game::ENEMYSTATE;
using game::WEAPON_EFFECT;
using game::WeaponEffect;
using platform::GameObject;

// Hits standing enemies through one helper, lets simulated time run and reads back health, effect,
// effect visuals, labels and sounds. The fixture registers an enemy template that does not walk
// and has a single hit clip, so positions stay as set and hit reactions can be counted by that
// clip. A WeaponEffect record carries the type and strength of an effect into TakeDamage, and the
// enemy then runs its own timers. Many checks depend on the record's default values and on an
// enemy starting with 100 health.
class EnemyTest : public battle_test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    sound = GameObject::Create("Sound")->AddComponent<game::SoundManager>();
    hitClip = Clip("EnemyHit", 0.2);
    // The template's lambda reads hitClip through the captured this, so the clip is assigned
    // before the template is set up.
    kind = EnemyKind("Enemies/Test", [this](GameObject&, game::SmartEnemyGrounded& e) {
      e.walkSpeed = 0;
      e.soundHit = {hitClip};
    });
  }
  game::SmartEnemyGrounded* NewEnemy() { return Spawn(kind); }
  // With force left at NORMAL the record's own type decides the effect; another value replaces
  // that type, but only if there is a record.
  static void Hit(game::Enemy* e, float damage, WeaponEffect* effect = nullptr,
                  WEAPON_EFFECT force = WEAPON_EFFECT::NORMAL) {
    e->TakeDamage(damage, {}, {0, 0}, nullptr, game::BODYPART::NONE, effect, force);
  }
  // Counts from the start of the recording, so a test with earlier hits has to compare with a
  // count taken beforehand.
  size_t HitSounds() { return recorder().Count(platform::AudioEventKind::PlayOneShot, "Sounds/EnemyHit"); }
  // Sets the type and leaves the rest at the defaults, which the tests count on: poison of 80 a
  // second and a freeze of five seconds.
  static WeaponEffect Record(WEAPON_EFFECT type) {
    WeaponEffect r;
    r.effectType = type;
    return r;
  }

  game::SoundManager* sound = nullptr;
  platform::AudioClipRef hitClip;
  const platform::Template* kind = nullptr;
};

TEST_F(EnemyTest, HitTakesWholePointsAndShowsThem) {
  auto* e = NewEnemy();
  ASSERT_EQ(e->enemyState, ENEMYSTATE::WALK);
  // The fraction is cut off, not rounded: 7.9 takes 7 points and leaves 93 of 100.
  Hit(e, 7.9f);
  EXPECT_EQ(e->currentHealth, 93);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"7"}));
  EXPECT_EQ(Label(0)->floatingText->color, platform::Color::Red());
  EXPECT_EQ(Label(0)->floatingText->fontSize, 18);  // size -1 is the label's default
  EXPECT_EQ(HitSounds(), 1u);
  // The bar shows the fraction of the maximum.
  EXPECT_FLOAT_EQ(e->healthBar->healthBar->localScale().x, 0.93f);
}

TEST_F(EnemyTest, LethalHitsKillWithoutStartingTheirEffect) {
  struct Case {
    WEAPON_EFFECT effect;
    game::DIEBEHAVIOR die;
    // The effect the enemy is left with. It follows from the way of dying, not from the arrow: a
    // poison arrow that blows the enemy up leaves EXPLOSION, not POISON.
    ENEMYEFFECT after;
  };
  const Case cases[] = {
      {WEAPON_EFFECT::FREEZE, game::DIEBEHAVIOR::NORMAL, ENEMYEFFECT::NONE},
      {WEAPON_EFFECT::POISON, game::DIEBEHAVIOR::NORMAL, ENEMYEFFECT::NONE},
      {WEAPON_EFFECT::NORMAL, game::DIEBEHAVIOR::BLOWUP, ENEMYEFFECT::EXPLOSION},
      {WEAPON_EFFECT::POISON, game::DIEBEHAVIOR::BLOWUP, ENEMYEFFECT::EXPLOSION},
  };
  for (const Case& c : cases) {
    auto* e = NewEnemy();
    e->dieBehavior = c.die;
    WeaponEffect record = Record(c.effect);
    // Taken before the hit, because the dying enemy clears its own reference and the bar could not
    // be inspected through it afterwards.
    platform::Handle<game::HealthBarEnemyNew> bar = e->healthBar;
    Hit(e, 150, &record);
    EXPECT_EQ(e->enemyState, ENEMYSTATE::DEATH) << int(c.effect);
    EXPECT_EQ(e->enemyEffect, c.after) << int(c.effect);
    EXPECT_FALSE(e->freezeFX->activeSelf());
    EXPECT_FALSE(e->poisonFX->activeSelf());
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->gameObject()->activeSelf()) << "a lethal hit switches the bar off at once";
    EXPECT_FALSE(e->healthBar) << "and the dead enemy lets go of it";
    // A handle turns false once its object is destroyed, which a plain pointer cannot show. The
    // enemy pointer e may be read only until the last Run of this pass.
    platform::Handle<GameObject> body = e->gameObject();
    // A blown-up enemy vanishes at once, a killed one after its corpse time (this
    // one has no death clip); either leaves the scene a second after it vanished.
    const bool blown = c.die == game::DIEBEHAVIOR::BLOWUP;
    // Stops 0.2 s short of the moment the body leaves the scene. A blown-up enemy has no corpse
    // time, so its wait is the leave delay alone.
    Run((blown ? 0 : game::SmartEnemyGrounded::kCorpseSeconds) + game::SmartEnemyGrounded::kLeaveDelay - 0.2f);
    ASSERT_TRUE(body);
    EXPECT_EQ(e->enemyEffect, c.after) << "no effect timer was left running";
    EXPECT_FALSE(body->activeSelf());
    Run(0.2f);
    EXPECT_FALSE(body) << "the dead enemy leaves the scene once nobody sees it";
  }
}

TEST_F(EnemyTest, BlowUpSpreadsPooledExplosionsButAPoisonTickDoesNot) {
  const platform::Template* boom = platform::Templates::Register("Effects/Boom", [](GameObject&) {});
  // The pool must know the explosion template before the death asks for copies. Four copies are
  // more than the two that may show, so a surplus would be noticed.
  game::SpawnSystemHelper::PreloadObject(boom, 4);
  auto* blown = NewEnemy();
  blown->dieBehavior = game::DIEBEHAVIOR::BLOWUP;
  blown->explosionFX = {boom};
  // Moved before the hit, since the explosions are expected where the enemy stands when it dies.
  blown->transform()->SetPosition({2, 3, 0});
  Hit(blown, 100);
  int shown = 0;
  for (auto& copy : pool->instantiatedObjects.at(boom))
    if (copy->activeSelf()) {
      ++shown;
      EXPECT_EQ(copy->transform()->position(), (platform::Vector3{2, 3, 0}));
    }
  // One or two explosions are both correct, so the test checks the bounds and not an exact number.
  EXPECT_GE(shown, 1);
  EXPECT_LE(shown, 2);
  EXPECT_FALSE(blown->gameObject()->activeSelf()) << "a blown-up enemy vanishes at once";

  auto* poisoned = NewEnemy();
  poisoned->dieBehavior = game::DIEBEHAVIOR::BLOWUP;
  // The arrow's own hit takes 1 point and leaves 49. The weakest first tick takes 64, so the enemy
  // surely dies from the tick at one second and not from the arrow.
  poisoned->health = poisoned->currentHealth = 50;
  WeaponEffect poison = Record(WEAPON_EFFECT::POISON);  // 80 a second: 64..72 a tick
  Hit(poisoned, 1, &poison);
  Run(1.05f);
  EXPECT_EQ(poisoned->enemyState, ENEMYSTATE::DEATH);
  // The enemy is set to BLOWUP, yet a death by poison tick takes the ordinary course: no
  // explosion, and the body stays visible.
  EXPECT_NE(poisoned->enemyEffect, ENEMYEFFECT::EXPLOSION);
  EXPECT_TRUE(poisoned->gameObject()->activeSelf()) << "it lies there for its death clip";
}

TEST_F(EnemyTest, LightningStopsHalfASecondAndStillReactsToTheHit) {
  auto* e = NewEnemy();
  WeaponEffect lightning = Record(WEAPON_EFFECT::LIGHTING);
  lightning.lightningTime = 5;  // not read: the stun is always half a second
  Hit(e, 10, &lightning);
  EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::FREEZE);
  EXPECT_TRUE(e->lightningFX->activeSelf());
  EXPECT_EQ(HitSounds(), 1u);
  // 0.45 s and then 0.55 s lie on either side of the half second. If the record's five seconds
  // were used, the second check would still find the enemy stunned.
  Run(0.45f);
  EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::FREEZE);
  Run(0.1f);
  EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE);
  EXPECT_FALSE(e->lightningFX->activeSelf());

  // Freeze and poison arrows that do not kill bring no hit reaction.
  for (WEAPON_EFFECT type : {WEAPON_EFFECT::FREEZE, WEAPON_EFFECT::POISON}) {
    auto* other = NewEnemy();
    WeaponEffect record = Record(type);
    // The lightning hit above has already sounded, so the check compares counts and does not
    // expect zero.
    const size_t before = HitSounds();
    Hit(other, 10, &record);
    EXPECT_EQ(HitSounds(), before) << int(type);
  }
}

TEST_F(EnemyTest, ForcedEffectOverridesTheRecord) {
  auto* e = NewEnemy();
  WeaponEffect poison = Record(WEAPON_EFFECT::POISON);
  Hit(e, 1, &poison, WEAPON_EFFECT::FREEZE);
  EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::FREEZE);
  // The forced freeze runs the record's default five seconds: still frozen at 4.9 s, free at 5.1
  // s.
  Run(4.9f);
  EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::FREEZE);
  Run(0.2f);
  EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE);
  // Without a record a forced effect does nothing: a plain hit.
  Hit(e, 1, nullptr, WEAPON_EFFECT::FREEZE);
  EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE);
}

TEST_F(EnemyTest, PoisonTicksOncePerSecondForItsWholeTime) {
  auto* e = NewEnemy();
  // Three ticks take up to 216 points, which would kill an enemy with 100 health before the last
  // one. Both fields are raised so that health stays at its maximum.
  e->health = e->currentHealth = 1000;
  WeaponEffect poison = Record(WEAPON_EFFECT::POISON);
  poison.poisonTime = 3.9f;  // whole seconds only: three ticks
  poison.poisonDamagePerSec = 80;
  // A hit of 0 starts the poison without changing health. The labels are cleared afterwards so
  // that the count at the end covers the ticks alone.
  Hit(e, 0, &poison);
  ClearLabels();
  std::vector<double> tickTimes;
  std::vector<int> ticks;
  int last = e->currentHealth;
  const double start = platform::Time::timeAsDouble();
  // Six seconds of single frames, well past the poison's 3.9 s, so that a fourth tick would be
  // seen too.
  for (int i = 0; i < 6 * 60; ++i) {
    Frame();
    // A tick is recognised by health changing between two frames, which gives its time to within
    // one frame.
    if (e->currentHealth != last) {
      tickTimes.push_back(platform::Time::timeAsDouble() - start);
      ticks.push_back(last - e->currentHealth);
      last = e->currentHealth;
    }
  }
  // An assertion and not an expectation, because the loop below indexes three entries.
  ASSERT_EQ(tickTimes.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(tickTimes[i], 1.0 * static_cast<double>(i + 1), 1.0 / 60 + 1e-6);
    EXPECT_GE(ticks[i], 64);  // 80 % to 90 % of 80 with the default resistance of 10 %
    EXPECT_LE(ticks[i], 72);
  }
  EXPECT_EQ(Labels().size(), 3u);
  EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE);
  EXPECT_FALSE(e->poisonFX->activeSelf());
}

TEST_F(EnemyTest, PoisonIsNeitherRefreshedNorStackedAndEndsAFreeze) {
  auto* e = NewEnemy();
  e->health = e->currentHealth = 1000;
  WeaponEffect poison = Record(WEAPON_EFFECT::POISON);
  poison.poisonTime = 2;
  Hit(e, 0, &poison);
  Run(0.5f);
  // A much higher damage makes a replaced poison visible: damagePoisonPerSecond would then read
  // 500 instead of 80.
  poison.poisonDamagePerSec = 500;
  Hit(e, 0, &poison);  // ignored: same damage, same end
  EXPECT_FLOAT_EQ(e->damagePoisonPerSecond, 80);
  // 2.1 s after the first arrow. Had the second one restarted the time, the poison would last
  // until 2.5 s and still be running here.
  Run(1.6f);
  EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE) << "the first poison's two seconds are over";

  // A poison arrow on a frozen enemy unfreezes it, even one that cannot be poisoned.
  for (bool immune : {false, true}) {
    auto* frozen = NewEnemy();
    frozen->canBePoison = !immune;
    WeaponEffect freeze = Record(WEAPON_EFFECT::FREEZE);
    Hit(frozen, 1, &freeze);
    ASSERT_EQ(frozen->enemyEffect, ENEMYEFFECT::FREEZE);
    Hit(frozen, 1, &poison);
    EXPECT_FALSE(frozen->freezeFX->activeSelf());
    // An immune enemy loses the freeze and gets nothing in its place; the other one goes straight
    // over to poison.
    EXPECT_EQ(frozen->enemyEffect, immune ? ENEMYEFFECT::NONE : ENEMYEFFECT::POISON);
  }
}

TEST_F(EnemyTest, StaleTimersNeitherCutShortNorDoubleANewEffect) {
  auto* e = NewEnemy();
  e->health = e->currentHealth = 10000;
  WeaponEffect freeze = Record(WEAPON_EFFECT::FREEZE);  // 5 s
  WeaponEffect poison = Record(WEAPON_EFFECT::POISON);
  poison.poisonDamagePerSec = 1;
  Hit(e, 0, &freeze);  // t = 0, would end at 5
  Run(1);
  Hit(e, 0, &poison);  // unfreezes
  Run(1);
  Hit(e, 0, &freeze);  // t = 2: a new five seconds
  Run(3.5f);           // past the first freeze's end
  EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::FREEZE);
  // Reaches t = 7.1, just past the second freeze's own end at 7.
  Run(1.6f);
  EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE);

  // A poison replaced by a freeze would tick on beside a later poison.
  auto* p = NewEnemy();
  p->health = p->currentHealth = 10000;
  WeaponEffect longPoison = Record(WEAPON_EFFECT::POISON);
  longPoison.poisonTime = 6;
  WeaponEffect shortFreeze = Record(WEAPON_EFFECT::FREEZE);
  // The freeze starts at 0.5 s and ends at 1.5 s, while the first poison's six seconds would still
  // be running.
  shortFreeze.freezeTime = 1;
  Hit(p, 0, &longPoison);
  Run(0.5f);
  Hit(p, 0, &shortFreeze);
  Run(1.2f);
  ASSERT_EQ(p->enemyEffect, ENEMYEFFECT::NONE);
  Hit(p, 0, &longPoison);
  ClearLabels();
  // The second poison starts at 1.7 s and ticks at 2.7, 3.7 and 4.7 s before this run ends at 5.2
  // s. A left-over first poison would add ticks at 2, 3, 4 and 5 s, giving seven labels instead of
  // three.
  Run(3.5f);
  EXPECT_EQ(Labels().size(), 3u) << "one tick a second";
}

TEST_F(EnemyTest, AReplacedEffectTakesItsLookWithIt) {
  struct Case {
    const char* name;
    WEAPON_EFFECT first, second;
    // Lightning and freeze both report FREEZE, so this value cannot tell them apart. The checks on
    // the three effect objects do that.
    ENEMYEFFECT during;
  };
  const Case cases[] = {
      {"poison, then freeze", WEAPON_EFFECT::POISON, WEAPON_EFFECT::FREEZE, ENEMYEFFECT::FREEZE},
      {"poison, then lightning", WEAPON_EFFECT::POISON, WEAPON_EFFECT::LIGHTING, ENEMYEFFECT::FREEZE},
      {"lightning, then poison", WEAPON_EFFECT::LIGHTING, WEAPON_EFFECT::POISON, ENEMYEFFECT::POISON},
      {"freeze, then poison", WEAPON_EFFECT::FREEZE, WEAPON_EFFECT::POISON, ENEMYEFFECT::POISON},
  };
  for (const Case& c : cases) {
    auto* e = NewEnemy();
    e->health = e->currentHealth = 10000;
    WeaponEffect first = Record(c.first), second = Record(c.second);
    first.poisonTime = second.poisonTime = 3;
    first.poisonDamagePerSec = second.poisonDamagePerSec = 1;
    Hit(e, 0, &first);
    Run(0.2f);
    Hit(e, 0, &second);
    EXPECT_EQ(e->enemyEffect, c.during) << c.name;
    // In these three checks exactly the look of the second effect may be on. The first one's must
    // have gone although its time was not up.
    EXPECT_EQ(e->freezeFX->activeSelf(), c.second == WEAPON_EFFECT::FREEZE) << c.name;
    EXPECT_EQ(e->poisonFX->activeSelf(), c.second == WEAPON_EFFECT::POISON) << c.name;
    EXPECT_EQ(e->lightningFX->activeSelf(), c.second == WEAPON_EFFECT::LIGHTING) << c.name;
    Run(6);  // every effect and every left-over tick is over
    EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE) << c.name;
    EXPECT_FALSE(e->freezeFX->activeSelf()) << c.name;
    EXPECT_FALSE(e->poisonFX->activeSelf()) << c.name;
    EXPECT_FALSE(e->lightningFX->activeSelf()) << c.name;
  }
}

TEST_F(EnemyTest, OutsidePlayingHitsAreIgnoredButPoisonRunsOn) {
  auto* e = NewEnemy();
  WeaponEffect poison = Record(WEAPON_EFFECT::POISON);
  // Two seconds give two ticks, both still to come when the battle ends.
  poison.poisonTime = 2;
  Hit(e, 0, &poison);
  ClearLabels();
  // Ends the playing state while the poison is running; from here on direct hits must change
  // nothing.
  gm->Victory();
  const size_t sounds = HitSounds();
  Hit(e, 30);
  EXPECT_EQ(e->currentHealth, 100);
  EXPECT_TRUE(Labels().empty());
  EXPECT_EQ(HitSounds(), sounds);
  Run(2.1f);
  // Two ticks take at least 128 points, so health ends at -28 or lower. One tick would leave at
  // least 28, so a value under -20 proves both landed, the second taking health below zero.
  EXPECT_LT(e->currentHealth, 100 - 2 * 60) << "both poison ticks still landed";
  EXPECT_EQ(Labels().size(), 2u);
}

TEST_F(EnemyTest, DeathDropsACoinWhenTheChanceSaysSo) {
  platform::Templates::Register(game::GiveCoinWhenDie::kCoinTemplate,
                                [](GameObject& go) { go.AddComponent<game::CoinController>(); });
  // The certain drop comes first. No time runs, so its coin is still there in the second pass, and
  // a count of 1 then means that nothing was added.
  for (float chance : {1.0f, 0.0f}) {
    auto* e = NewEnemy();
    // Added to the finished enemy and not in the template, so the death has to find the component
    // on the object at that moment.
    auto* coins = e->gameObject()->AddComponent<game::GiveCoinWhenDie>();
    coins->chanceSpawnCoin = chance;
    e->transform()->SetPosition({1, 2, 0});
    Hit(e, 100);
    auto dropped = platform::FindObjectsOfType<game::CoinController>();
    if (chance == 1.0f) {
      ASSERT_EQ(dropped.size(), 1u);
      EXPECT_GE(dropped[0]->add, 5);
      EXPECT_LE(dropped[0]->add, 9);
      EXPECT_EQ(dropped[0]->transform()->position(), (platform::Vector3{1, 2, 0}));
    } else {
      EXPECT_EQ(dropped.size(), 1u) << "no second coin";
    }
  }
}

}  // namespace
