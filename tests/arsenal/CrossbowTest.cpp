// The crossbow and its arrows, manual aim through the shoot point, and the
// touch plumbing of the battlefield.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "arsenal/ArsenalFixture.h"
#include "arsenal/ArrowProjectile.h"
#include "arsenal/BoostItemUI.h"
#include "arsenal/CrossbowController.h"
#include "arsenal/CrossbowShootPointBtn.h"
#include "arsenal/GameButton.h"
#include "arsenal/GetTouchListener.h"
#include "arsenal/IGetTouchEvent.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "platform/ui/Image.h"
#include "progression/GlobalValue.h"

namespace {

using arsenal_test::Dummy;
using arsenal_test::kEnemyLayer;
using arsenal_test::kEnemyMask;
using game::ArrowProjectile;
using game::CrossbowController;
using game::CrossbowShootPointBtn;
using game::WEAPON_EFFECT;
using platform::GameObject;
using platform::Vector2;

// Tests the crossbow, its arrows, the manual shoot point and the touch classes in a simulated
// scene. SetUp registers and preloads the spark and arrow templates; a test then calls the
// builders it needs, places enemies and steps time with Frame or Run. Results are read back from
// the hits an enemy recorded, the sounds played, the labels shown and the objects found. Order
// counts: the arrow builder reads the spark and the hit sounds from the fixture when it runs, so
// they must be set before an arrow is made.
class CrossbowTest : public arsenal_test::ArsenalTest {
 protected:
  void SetUp() override {
    ArsenalTest::SetUp();
    // The spark comes first because the arrow builder copies this pointer into DestroyEffect. With
    // the order reversed, the preloaded arrows would carry a null effect.
    spark = platform::Templates::Register("Arsenal/Spark", [](GameObject&) {});
    game::SpawnSystemHelper::PreloadObject(spark, 4);
    arrow = ArrowKind("Arsenal/Arrow");
    game::SpawnSystemHelper::PreloadObject(arrow, 8);
  }
  // Registers an arrow template under `path` and returns it. The builder captures the fixture
  // itself and not its values, so an arrow gets whatever spark, hitEnemy and hitNothing hold at
  // the time it is built.
  const platform::Template* ArrowKind(const std::string& path) {
    return platform::Templates::Register(path, [this](GameObject& go) {
      auto* a = go.AddComponent<ArrowProjectile>();
      a->LayerCollision = kEnemyMask;
      a->DestroyEffect = spark;
      a->soundHitEnemy = hitEnemy;
      a->soundHitNothing = hitNothing;
    });
  }
  void BuildCrossbow() {
    hitEnemy = Clip("HitEnemy");
    hitNothing = Clip("HitNothing");
    GameObject* go = GameObject::Create("Crossbow");
    go->transform()->SetPosition({0, -4, 0});
    crossbow = go->AddComponent<CrossbowController>();
    crossbow->layerAsTarget = kEnemyMask;
    crossbow->normalArrow = arrow;
    crossbow->soundShoot = Clip("Shoot");
  }
  void BuildShootPoint() {
    platform::CreateBuilt("ShootPoint", [this](GameObject& root) {
      point = root.AddComponent<CrossbowShootPointBtn>();
      point->percentImg = GameObject::Create("Percent", root.transform())->AddComponent<platform::Image>();
      point->crosshairObj = GameObject::Create("Crosshair", root.transform());
      point->autoShootingBtn = GameObject::Create("AutoButton", root.transform());
      point->tutorialTxt = GameObject::Create("TapHint", root.transform());
    });
  }
  // A free arrow (not pooled) at `at` flying along `up`.
  ArrowProjectile* LooseArrow(Vector2 at, Vector2 up, float speed, bool critical = false,
                              WEAPON_EFFECT forced = WEAPON_EFFECT::NORMAL) {
    // Instantiate bypasses the pool, so this copy is separate from the eight preloaded ones. Its
    // base damage is fixed at 20, and its record is the fixture's effect, whose address stays
    // valid for the whole test.
    GameObject* go = platform::Instantiate(arrow, {at.x, at.y, 0});
    go->transform()->SetUp(up);
    auto* a = go->GetComponent<ArrowProjectile>();
    a->Init(20, speed, critical, &effect, forced);
    return a;
  }
  // Counts the shoot sounds heard, not the arrows fired. The two agree when shots lie a period
  // apart; with a shot in every frame the sound is held back and the count falls far below the
  // shots.
  size_t Shots() { return Plays("Sounds/Shoot"); }
  // The pooled arrows in flight.
  std::vector<ArrowProjectile*> Flying() const {
    std::vector<ArrowProjectile*> out;
    for (ArrowProjectile* a : platform::FindObjectsOfType<ArrowProjectile>()) out.push_back(a);
    return out;
  }

  const platform::Template* arrow = nullptr;
  const platform::Template* spark = nullptr;
  platform::AudioClipRef hitEnemy, hitNothing;
  CrossbowController* crossbow = nullptr;
  CrossbowShootPointBtn* point = nullptr;
  game::WeaponEffect effect;
};

TEST_F(CrossbowTest, ArrowDamageIsAWholeNumberFrom18To22) {
  ArrowProjectile* a = LooseArrow({0, 50}, {0, 1}, 0);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    a->Init(20, 20, false, &effect, WEAPON_EFFECT::NORMAL);
    seen.insert(a->Damage);
  }
  // A base of 20 spread by a tenth gives 18 to 22. The lowest value has to turn up in 2000 rolls,
  // while 22 is allowed but not demanded, so the check holds whether or not the top end can be
  // rolled.
  EXPECT_EQ(*seen.begin(), 18);
  EXPECT_LE(*seen.rbegin(), 22);
  for (int d : {18, 19, 20, 21}) EXPECT_TRUE(seen.count(d)) << d;
}

TEST_F(CrossbowTest, TheFirstShotGoesAtOnceAndTheNextStrictlyMoreThanAPeriodLater) {
  BuildCrossbow();
  Enemy({0, 1.5f});  // 5.5 away: in range, and the arrows take a while to arrive
  std::vector<float> shotTimes;
  for (int i = 0; i < 6; ++i) {
    // Steps of 0.25 s are exact in binary, so the clock adds up without error and the whole vector
    // can be compared with no tolerance. The frames fall at 0.25, 0.5 and so on up to 1.5.
    Frame(0.25f);
    shotTimes.push_back(crossbow->lastShootTime);
  }
  // Exactly 1.0 s after the first shot (t = 1.25) is not yet more than the period.
  EXPECT_EQ(shotTimes, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 1.5f}));
  EXPECT_EQ(Shots(), 2u);
}

TEST_F(CrossbowTest, WithNothingInRangeItWaitsAndShootsTheFirstEnemyInTheFrameItArrives) {
  BuildCrossbow();
  Dummy* far = Enemy({0, 3});  // its edge 6.5 away
  Run(2);
  // -999 is the value before the first shot. It lies so far back that the period has long passed,
  // which is why the first enemy in range is shot at without a wait.
  EXPECT_EQ(crossbow->lastShootTime, -999);
  EXPECT_FALSE(crossbow->target);
  EXPECT_EQ(Shots(), 0u);
  far->transform()->SetPosition({3, -4, 0});
  Frame();
  EXPECT_EQ(crossbow->lastShootTime, platform::Time::time());
  EXPECT_EQ(crossbow->target.get(), far->gameObject());
  ASSERT_EQ(Flying().size(), 1u);
  EXPECT_NEAR(Flying()[0]->transform()->up().x, 1, 1e-5);  // the arrow goes straight at it
  Frame();
  EXPECT_NEAR(crossbow->transform()->up().x, 1, 1e-5);  // and the crossbow turns after its target
}

TEST_F(CrossbowTest, OfEqualDistancesTheFirstTheSearchReturnsIsTheTarget) {
  BuildCrossbow();
  Dummy* first = Enemy({-2, -4});
  Dummy* second = Enemy({2, -4});
  ASSERT_TRUE(crossbow->CheckTarget());
  EXPECT_EQ(crossbow->target.get(), first->gameObject());
  second->transform()->SetPosition({1.9f, -4, 0});
  // CheckTarget is called directly, with no frame in between, so the moved collider has to be
  // brought into the physics world by hand. Otherwise the search could still find it at a distance
  // of 2 instead of 1.9.
  platform::Physics2D::SyncTransforms();
  crossbow->CheckTarget();
  EXPECT_EQ(crossbow->target.get(), second->gameObject());  // strictly nearer
}

TEST_F(CrossbowTest, ATouchWithNoEnemyShootsAtThePointOncePerPeriodForFiveSeconds) {
  BuildShootPoint();
  BuildCrossbow();
  Frame(0.02f);
  // The pointer is placed first because SetPoint takes no argument and reads the position from it.
  // The point is kept in world units but the crosshair in screen units, hence ScreenOf in the
  // check.
  PointerAt({3, -4});
  point->SetPoint();
  EXPECT_EQ(point->forcePoint, Vector2(3, -4));
  EXPECT_EQ(Vector2(point->crosshairObj->transform()->position()), ScreenOf({3, -4}));
  EXPECT_FALSE(point->tutorialTxt->activeSelf());
  Frame(0.02f);
  EXPECT_TRUE(point->isWorking());
  EXPECT_EQ(crossbow->mode(), game::SHOOTING_MODE::Manual);
  EXPECT_TRUE(point->crosshairObj->activeSelf());
  EXPECT_TRUE(point->autoShootingBtn->activeSelf());
  // 300 frames of 0.02 s are 6 s, enough to pass the end of the five seconds. The period of 1 s
  // has to be exceeded, so shots come 51 frames, or 1.02 s, apart. A sixth would fall at 5.10 s,
  // when manual aim is over.
  for (int i = 0; i < 300; ++i) Frame(0.02f);
  EXPECT_EQ(Shots(), 5u);  // 0, 1.02, 2.04, 3.06 and 4.08 s
  for (ArrowProjectile* a : Flying()) EXPECT_NEAR(a->transform()->up().x, 1, 1e-5);
  EXPECT_FALSE(point->isWorking());
  EXPECT_EQ(crossbow->mode(), game::SHOOTING_MODE::Auto);
  EXPECT_FALSE(point->crosshairObj->activeSelf());
  EXPECT_FALSE(point->autoShootingBtn->activeSelf());
  EXPECT_EQ(point->percentImg->fillAmount(), 0);
}

TEST_F(CrossbowTest, TheShootPointCountsDownOnGameTimeAndStopsOnRequest) {
  game::GlobalValue::levelPlaying = 2;
  BuildShootPoint();
  gm->State(game::GameState::Menu);
  Frame();
  EXPECT_FALSE(point->tutorialTxt->activeSelf());  // the tap hint is the first level's
  point->SetPoint();
  Run(1);
  EXPECT_NEAR(point->percentImg->fillAmount(), 0.8f, 0.01f);  // runs outside Playing too
  platform::TimeScale::SetRunning(0);
  Run(10);
  EXPECT_TRUE(point->isWorking());
  platform::TimeScale::SetRunning(1);
  point->StopWorking();
  Frame();
  EXPECT_FALSE(point->isWorking());
}

TEST_F(CrossbowTest, OutsidePlayingTheCrossbowNeitherTurnsNorShoots) {
  BuildCrossbow();
  Enemy({2, -4});
  gm->State(game::GameState::Menu);
  Run(2);
  EXPECT_EQ(Shots(), 0u);
  EXPECT_EQ(crossbow->transform()->eulerZ(), 0);
  gm->State(game::GameState::Playing);
  Frame();
  EXPECT_EQ(Shots(), 1u);
}

TEST_F(CrossbowTest, AboutOneArrowInFiveIsCritical) {
  platform::Templates::Register("Arsenal/SingleArrow", [](GameObject& go) { go.AddComponent<ArrowProjectile>(); });
  const platform::Template* single = platform::Templates::Find("Arsenal/SingleArrow");
  game::SpawnSystemHelper::PreloadObject(single, 1);  // every shot takes the same copy over
  BuildCrossbow();
  crossbow->normalArrow = single;
  crossbow->shootingRate = 0;
  Enemy({0, 0});
  ArrowProjectile* copy = nullptr;
  int critical = 0, fired = 0;
  const int shots = 1000;
  for (int i = 0; i < shots; ++i) {
    const float before = crossbow->lastShootTime;
    Frame();
    fired += crossbow->lastShootTime != before ? 1 : 0;
    // Looked up once and then kept. This works because the pool holds a single copy, which the
    // next shot sends out again with a newly rolled criticalDamage.
    if (!copy) copy = platform::FindObjectOfType<ArrowProjectile>();
    ASSERT_NE(copy, nullptr);
    critical += copy->criticalDamage ? 1 : 0;
  }
  EXPECT_EQ(fired, shots);
  EXPECT_LT(Shots(), static_cast<size_t>(shots) / 10) << "a shot every frame holds the shots' one voice";
  // At one in five, 1000 shots give 200 critical ones on average, with a standard deviation of
  // about 12.6. The limits lie 50 to either side, nearly four deviations, so a failure by chance
  // is very rare.
  EXPECT_GT(critical, 150);
  EXPECT_LT(critical, 250);
}

struct CritCase {
  game::Language language;
  bool critical;
  const char* label;
};
class CriticalArrowTest : public CrossbowTest, public testing::WithParamInterface<CritCase> {};

TEST_P(CriticalArrowTest, ACriticalArrowOnlyShowsItsLabel) {
  const CritCase c = GetParam();
  game::LanguageManager::mLanguage = c.language;
  Dummy* enemy = Enemy({0, 0});
  ArrowProjectile* a = LooseArrow({0, -1}, {0, 1}, 20, c.critical);
  Run(0.3f);
  ASSERT_EQ(enemy->hits.size(), 1u);  // once, though the arrow is inside the enemy for several frames
  // The hit carries the rolled Damage unchanged in the critical cases too, so the flag adds no
  // damage.
  EXPECT_EQ(enemy->hits[0].damage, static_cast<float>(a->Damage));
  if (c.label) {
    ASSERT_EQ(Labels(), std::vector<std::string>{c.label});
    EXPECT_EQ(Label(0)->currentPos, Vector2(0, 1));  // above the enemy
    EXPECT_EQ(Label(0)->floatingText->fontSize, 30);
    EXPECT_EQ(Label(0)->floatingText->color, platform::Color::Yellow());
  } else {
    EXPECT_TRUE(Labels().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Labels, CriticalArrowTest,
                         testing::Values(CritCase{game::Language::English, true, "CRIT!"},
                                         CritCase{game::Language::Chinese, true, "暴击!"},
                                         CritCase{game::Language::English, false, nullptr}));

TEST_F(CrossbowTest, AnArrowKeepsFlyingThroughEveryReceiverItMeetsUntilItIsRemoved) {
  BuildCrossbow();
  Dummy* front = Enemy({0, 0}, 0.3f, "Front");
  Dummy* back = Enemy({0, 0.8f}, 0.3f, "Back");
  // At speed 20 a frame of 0.1 s covers 2 units, here from y = -1 to y = 1. That stretch crosses
  // the front enemy, from -0.3 to 0.3, and reaches into the back one, from 0.5 to 1.1.
  ArrowProjectile* a = LooseArrow({0, -1}, {0, 1}, 20);
  a->Owner(crossbow->gameObject());
  Frame(0.1f);  // flies to y = 1
  EXPECT_TRUE(front->hits.empty());
  Frame(0.1f);  // the test of the path just flown: both hit in one frame
  ASSERT_EQ(front->hits.size(), 1u);
  ASSERT_EQ(back->hits.size(), 1u);
  EXPECT_EQ(front->hits[0].instigator, crossbow->gameObject());
  EXPECT_EQ(front->hits[0].point, Vector2(0, 1));  // where the arrow was
  EXPECT_EQ(Plays("Sounds/HitEnemy"), 1u) << "the plain arrow hits have one voice";
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_NEAR(a->transform()->position().y, 3, 1e-4);  // still flying
  // One more step takes the arrow from y = 3 to y = 5. There it is switched off but can still be
  // read through `a`, and the first pooled spark shows at the same place.
  Frame(0.1f);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  auto& sparks = pool->instantiatedObjects.at(spark);
  EXPECT_TRUE(sparks[0]->activeSelf());
  EXPECT_NEAR(sparks[0]->transform()->position().y, 5, 1e-4);
}

TEST_F(CrossbowTest, AnArrowInAWallStaysThreeSecondsAndOneInTheAirGoesQuietly) {
  BuildCrossbow();
  GameObject* wall = GameObject::Create("Wall");  // on the arrows' layers, no receiver
  wall->layer = kEnemyLayer;
  wall->AddComponent<platform::BoxCollider2D>(Vector2(4, 0.2f));
  ArrowProjectile* stuck = LooseArrow({0, -1}, {0, 1}, 5);
  // The lifetime is raised to 10 s so that it cannot be what removes this arrow. The arrow reaches
  // the wall's lower edge at y = -0.1 after 0.9 units, or 0.18 s; three seconds more is 3.18 s,
  // between the checks at 2.9 s and 3.2 s.
  stuck->timeToLive = 10;
  stuck->timeToLiveCounter = 10;
  ArrowProjectile* lost = LooseArrow({6, -1}, {0, -1}, 5);
  Run(0.3f);
  EXPECT_EQ(Plays("Sounds/HitNothing"), 1u);  // one knock while it crosses the wall
  Run(2.6f);
  EXPECT_TRUE(stuck->gameObject()->activeSelf());
  EXPECT_GT(stuck->transform()->position().y, 1);  // kept flying meanwhile
  EXPECT_TRUE(lost->gameObject()->activeSelf());
  Run(0.3f);
  EXPECT_FALSE(stuck->gameObject()->activeSelf());
  EXPECT_FALSE(lost->gameObject()->activeSelf());
  int sparksShown = 0;
  for (auto& s : pool->instantiatedObjects.at(spark)) sparksShown += s->activeSelf() ? 1 : 0;
  EXPECT_EQ(sparksShown, 1);  // the lost arrow ends with no effect
  EXPECT_EQ(Plays("Sounds/HitNothing"), 1u);
  EXPECT_EQ(Plays("Sounds/HitEnemy"), 0u);
}

TEST_F(CrossbowTest, TheBoostRidesOnTheArrowAndArrowsInFlightKeepIt) {
  const platform::Template* frost = ArrowKind("Arsenal/FrostArrow");
  // This local hides the fixture's spark. The builder in ArrowKind still reads the member, so
  // DestroyEffect remains the spark effect and does not become this arrow template.
  const platform::Template* spark = ArrowKind("Arsenal/SparkArrow");
  game::SpawnSystemHelper::PreloadObject(frost, 4);
  game::SpawnSystemHelper::PreloadObject(spark, 4);
  BuildCrossbow();
  crossbow->freezeArrow = frost;
  crossbow->lightningArrow = spark;
  crossbow->weaponEffect.effectType = WEAPON_EFFECT::FREEZE;
  auto* boost = GameObject::Create("Boosts")->AddComponent<game::BoostItemUI>();
  Dummy* enemy = Enemy({0, 1.5f});
  boost->currentEffect = WEAPON_EFFECT::LIGHTING;
  Frame();
  ASSERT_EQ(Flying().size(), 1u);
  EXPECT_EQ(Flying()[0]->gameObject()->sourceTemplate(), spark) << "the boost in use is seen on the arrow";
  boost->currentEffect = WEAPON_EFFECT::NORMAL;  // the boost ends with the arrow in the air
  bool ownKind = false;
  for (int i = 0; i < 90 && !ownKind; ++i) {
    Frame();
    for (ArrowProjectile* a : Flying()) ownKind |= a->gameObject()->sourceTemplate() == frost;
  }
  EXPECT_TRUE(ownKind) << "without a boost the crossbow's own effect picks the arrow";
  Run(1.5f);
  ASSERT_GE(enemy->hits.size(), 2u);
  // The boost travels as the forced effect, while the crossbow's own effect travels in the record.
  // So the second hit, from an arrow fired after the boost ended, has NORMAL here although the
  // crossbow is set to FREEZE.
  EXPECT_EQ(enemy->hits[0].forced, WEAPON_EFFECT::LIGHTING);
  EXPECT_EQ(enemy->hits[0].record, &crossbow->weaponEffect);
  EXPECT_EQ(enemy->hits[1].forced, WEAPON_EFFECT::NORMAL);
}

TEST_F(CrossbowTest, ABoostedArrowIsHeardWhileThePlainHitsHoldTheirVoice) {
  hitEnemy = Clip("HitEnemy");  // loose arrows only, no crossbow
  Dummy* first = Enemy({0, 0}, 0.3f, "First");
  Dummy* second = Enemy({3, 0}, 0.3f, "Second");
  Dummy* third = Enemy({6, 0}, 0.3f, "Third");
  // The enemies stand 3 apart, so an arrow meets just the one above it. Started together at equal
  // speed, the arrows strike at the same time: the two plain hits share one sound and the FREEZE
  // arrow adds its own.
  LooseArrow({0, -1}, {0, 1}, 20);
  LooseArrow({3, -1}, {0, 1}, 20);
  LooseArrow({6, -1}, {0, 1}, 20, false, WEAPON_EFFECT::FREEZE);
  Run(0.25f);
  ASSERT_EQ(first->hits.size() + second->hits.size() + third->hits.size(), 3u);
  EXPECT_EQ(Plays("Sounds/HitEnemy"), 2u) << "one plain hit at a time, and the boosted one";
}

// Something on the field that counts the touches it hears.
class Touchable : public platform::Component, public game::IGetTouchEvent {
 public:
  int touches = 0;
  void TouchEvent() override { ++touches; }
};

TEST_F(CrossbowTest, ATouchCallsEveryTouchableObjectUnderTheFinger) {
  GameObject::Create("Touch")->AddComponent<game::GetTouchListener>();
  auto make = [](const char* name, Vector2 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({at.x, at.y, 0});
    go->AddComponent<platform::CircleCollider2D>(0.6f);
    return go;
  };
  // Circles of radius 0.6 centred at -0.5 and 0.5 overlap around the origin, so a touch at (0, 0)
  // lies in both. The far one begins at x = 2.4 and is missed.
  Touchable* left = make("LeftSlot", {-0.5f, 0})->AddComponent<Touchable>();
  Touchable* right = make("RightSlot", {0.5f, 0})->AddComponent<Touchable>();
  Touchable* away = make("FarSlot", {3, 0})->AddComponent<Touchable>();
  make("Plain", {0, 0});  // no touch handler: skipped
  // The listener reacts to the start of a press. Neither the second frame with the finger down nor
  // the release may add a call.
  platform::Input::SimulatePointerDown(ScreenOf({0, 0}));
  Frame();
  Frame();  // held: no second call
  platform::Input::SimulatePointerUp();
  Frame();
  EXPECT_EQ(left->touches, 1);
  EXPECT_EQ(right->touches, 1);
  EXPECT_EQ(away->touches, 0);
}

TEST_F(CrossbowTest, AGameButtonPassesOnItsPressAndRelease) {
  auto* button = GameObject::Create("TouchArea")->AddComponent<game::GameButton>();
  int downs = 0, ups = 0;
  button->onPointerDown.AddListener([&downs] { ++downs; });
  button->onPointerUp.AddListener([&ups] { ++ups; });
  platform::PointerEventData data;
  button->OnPointerDown(data);
  button->OnPointerUp(data);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  game::GameButton empty;  // either list may be empty
  empty.OnPointerDown(data);
}

}  // namespace
