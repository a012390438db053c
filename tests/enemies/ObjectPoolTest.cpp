// The object pool: strict rings per template, the preload at scene start, the
// error and warning lines, and the components that put pooled objects back.
#include <gtest/gtest.h>

#include "platform/core/TimeScale.h"
#include "../battle/GameTest.h"
#include "enemies/AnimDisableAuto.h"
#include "enemies/AutoDestroy.h"
#include "enemies/AutoDisableParticleSystemHelper.h"
#include "enemies/SmokeFollowParent.h"
#include "enemies/SortingOrderLayer.h"
#include "enemies/SpawnItemHelper.h"
#include "enemies/SpawnSystemHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/anim/ParticleSettings.h"

namespace {

using game::SpawnSystemHelper;
using platform::GameObject;
namespace Log = platform::Log;
using platform::Template;
using platform::Templates;

// Counts how often pooled copies are switched on.
class Spark : public platform::Component {
 public:
  // Reaches one already during preload, since a copy is live when the component is added and only
  // then switched off. A handout adds one only if the copy was inactive.
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};

// Holds the two templates and the pool builder that the tests share. The templates are only
// registered here; nothing is preloaded until a test calls MakePool, so a test can also run with
// no pool at all.
class ObjectPoolTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    spark = Templates::Register("Effects/Spark", [](GameObject& go) { go.AddComponent<Spark>(); });
    blood = Templates::Register("Effects/Blood", [](GameObject& go) { go.AddComponent<Spark>(); });
  }
  // The two lists pair up by index: {spark, blood} with {3, 2} means three sparks and two bloods.
  // Both must be filled before Frame(), because the preload reads them when the scene starts. The
  // returned pointer is borrowed; the pool belongs to its GameObject.
  SpawnSystemHelper* MakePool(std::vector<const Template*> templates, std::vector<int> counts) {
    auto* pool = GameObject::Create("Pool")->AddComponent<SpawnSystemHelper>();
    pool->objectsToPreload = std::move(templates);
    pool->objectsToPreloadTimes = std::move(counts);
    Frame();  // the scene starts: preload
    return pool;
  }
  const Template* spark = nullptr;
  const Template* blood = nullptr;
};

TEST_F(ObjectPoolTest, PreloadsInactiveCopiesFarAway) {
  SpawnSystemHelper* pool = MakePool({spark, blood}, {3, 2});
  EXPECT_TRUE(SpawnSystemHelper::AllObjectsLoaded());
  ASSERT_EQ(pool->instantiatedObjects[spark].size(), 3u);
  ASSERT_EQ(pool->instantiatedObjects[blood].size(), 2u);
  for (auto& copy : pool->instantiatedObjects[spark]) {
    EXPECT_FALSE(copy->activeSelf());
    // The parking place is set by the pool, as the templates' builders give no position.
    EXPECT_EQ(copy->transform()->position(), (platform::Vector3{0, 100, 0}));
    EXPECT_EQ(copy->sourceTemplate(), spark);
  }
}

TEST_F(ObjectPoolTest, HandsCopiesOutInAStrictRing) {
  SpawnSystemHelper* pool = MakePool({spark, blood}, {3, 2});
  auto& copies = pool->instantiatedObjects[spark];
  GameObject* got[4];
  // The reference lets the loop write into the array. Four requests on three copies make the ring
  // wrap exactly once.
  for (auto*& g : got) g = SpawnSystemHelper::GetNextObject(spark, true);
  EXPECT_EQ(got[0], copies[0].get());
  EXPECT_EQ(got[1], copies[1].get());
  EXPECT_EQ(got[2], copies[2].get());
  // The fourth takes over the first while it is still on screen.
  EXPECT_EQ(got[3], copies[0].get());
  EXPECT_TRUE(got[3]->activeSelf());
  // This copy was handed out twice, as got[0] and got[3], yet the count is 2 and not 3: it was
  // still active the second time, so switching it on again fired no OnEnable. A user that relies
  // on OnEnable to reset itself gets no reset from such a takeover.
  EXPECT_EQ(got[0]->GetComponent<Spark>()->enables, 2);  // on at creation, then once more
  // Another template keeps its own ring.
  EXPECT_EQ(SpawnSystemHelper::GetNextObject(blood, true), pool->instantiatedObjects[blood][0].get());
}

TEST_F(ObjectPoolTest, CopyWithoutActivationWaitsForItsUser) {
  MakePool({spark}, {2});
  // With false the copy is placed but left off, so the caller can set it up before OnEnable runs.
  // The two-dimensional position lands at depth 0.
  GameObject* copy = SpawnSystemHelper::GetNextObject(spark, platform::Vector2{4, -2}, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->transform()->position(), (platform::Vector3{4, -2, 0}));
}

TEST_F(ObjectPoolTest, PreloadingTwiceGrowsTheSamePool) {
  // A template listed twice adds to one ring instead of replacing it: 2 + 1 = 3 copies, and the
  // later direct call brings it to 5.
  SpawnSystemHelper* pool = MakePool({spark, spark}, {2, 1});
  EXPECT_EQ(pool->instantiatedObjects[spark].size(), 3u);
  SpawnSystemHelper::PreloadObject(spark, 2);
  EXPECT_EQ(pool->instantiatedObjects[spark].size(), 5u);
}

TEST_F(ObjectPoolTest, UnknownTemplatesAreReportedAndReturnNone) {
  MakePool({spark}, {1});
  // Blood is registered as a template but was not preloaded here. Registration alone is not
  // enough, and the pool does not make a copy on demand.
  EXPECT_EQ(SpawnSystemHelper::GetNextObject(blood, true), nullptr);
  // The message names the template by the last part of its path, so "Effects/Blood" appears as
  // 'Blood'.
  EXPECT_TRUE(Log::Contains("'Blood'"));
  EXPECT_TRUE(Log::Contains("has not been preloaded"));
  // Clears the lines of the failed request, so the next match can only come from UnloadObjects.
  Log::ClearLines();
  SpawnSystemHelper::UnloadObjects(blood);
  EXPECT_TRUE(Log::Contains("nothing was preloaded for 'Blood'"));
}

TEST_F(ObjectPoolTest, UnloadDestroysEveryCopy) {
  SpawnSystemHelper* pool = MakePool({spark}, {3});
  // A copy of the list, so the handles can still be checked whatever unloading does to the pool's
  // own list. A handle turns false once its object is gone.
  std::vector<platform::Handle<GameObject>> copies = pool->instantiatedObjects[spark];
  SpawnSystemHelper::UnloadObjects(spark);
  Frame();
  for (auto& c : copies) EXPECT_FALSE(c);
  EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true), nullptr);
}

TEST_F(ObjectPoolTest, ASecondPoolWarnsAndServes) {
  MakePool({spark}, {1});
  SpawnSystemHelper* second = MakePool({blood}, {1});
  EXPECT_TRUE(Log::Contains("only one pool"));
  EXPECT_EQ(SpawnSystemHelper::instance(), second);
  // The first pool still exists and holds a spark copy, but requests go through instance(), which
  // now names the second pool.
  EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true), nullptr);  // the newest pool serves alone
  EXPECT_NE(SpawnSystemHelper::GetNextObject(blood, true), nullptr);
}

TEST_F(ObjectPoolTest, NoPoolInTheSceneIsAnErrorNotACrash) {
  // The static call has to cope with there being no instance; it gives the same null and the same
  // message as a template that was not preloaded.
  EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark, true), nullptr);
  EXPECT_TRUE(Log::Contains("has not been preloaded"));
}

// ---- components that put pooled objects back ------------------------------

TEST_F(ObjectPoolTest, AutoDestroySwitchesOffOrDestroysAfterItsDelay) {
  for (bool onlyOff : {true, false}) {
    SCOPED_TRACE(onlyOff ? "switch off" : "destroy");
    GameObject* go = GameObject::Create("Flash");
    auto* ad = go->AddComponent<game::AutoDestroy>();
    ad->onlyDisactive = onlyOff;
    ad->Init(0.5f);
    go->SetActive(false);
    go->SetActive(true);  // the delay counts from this activation
    // A handle and not the raw pointer, since in the second pass the object is destroyed and the
    // pointer would dangle.
    platform::Handle<GameObject> h = go;
    Run(0.45f);
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->activeSelf());
    // 0.45 + 0.1 = 0.55 s, just past the 0.5 s delay.
    Run(0.1f);
    if (onlyOff) {
      ASSERT_TRUE(h);
      EXPECT_FALSE(h->activeSelf());
    } else {
      EXPECT_FALSE(h);
    }
  }
}

TEST_F(ObjectPoolTest, AutoDestroyStandsStillWhileTheGameIsPaused) {
  GameObject* go = GameObject::Create("Flash");
  auto* ad = go->AddComponent<game::AutoDestroy>();
  ad->onlyDisactive = true;
  ad->Init(0.2f);
  platform::TimeScale::SetRunning(0);
  // Five times the delay passes while game time stands still, so a timer on real time would have
  // fired here.
  Run(1.0f);
  EXPECT_TRUE(go->activeSelf());
  platform::TimeScale::SetRunning(1);
  // The 0.2 s delay is still to run after the pause, and 0.3 s covers it.
  Run(0.3f);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(ObjectPoolTest, AnimatedEffectSwitchesOffAfterItsClipOnEveryActivation) {
  std::string error;
  auto controller = platform::AnimatorController::Parse(
      R"({"clips": [{"name": "clipTrigger", "length": 0.8}],
          "states": [{"name": "Burst", "clip": "clipTrigger"}]})",
      "burst", &error);
  ASSERT_TRUE(controller) << error;
  // The controller is captured by value because the builder runs later, when MakePool preloads the
  // copy.
  const Template* burst = Templates::Register("Effects/Burst", [controller](GameObject& go) {
    go.transform()->SetLocalScale({1, 1, 3});
    go.AddComponent<platform::Animator>()->SetController(controller);
    auto* sr = go.AddComponent<platform::SpriteRenderer>();
    auto* a = go.AddComponent<game::AnimDisableAuto>();
    a->minScale = {0.5f, 2};
    a->maxScale = {1, 3};
    a->SpriteRandom = sr;
    a->RandomSprite = {"fx/a", "fx/b"};
  });
  // With a single copy in the ring both rounds get the same object, so the second round shows that
  // the effect starts afresh.
  MakePool({burst}, {1});
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    GameObject* fx = SpawnSystemHelper::GetNextObject(burst, true);
    ASSERT_NE(fx, nullptr);
    // Width and height are drawn from separate ranges, x from 0.5 to 1 and y from 2 to 3, so a
    // mix-up of the axes would show.
    const platform::Vector3 s = fx->transform()->localScale();
    EXPECT_GE(s.x, 0.5f);
    EXPECT_LE(s.x, 1.0f);
    EXPECT_GE(s.y, 2.0f);
    EXPECT_LE(s.y, 3.0f);
    EXPECT_EQ(s.z, 3.0f);  // the depth it was made with
    const std::string& sprite = fx->GetComponent<platform::SpriteRenderer>()->sprite;
    EXPECT_TRUE(sprite == "fx/a" || sprite == "fx/b") << sprite;
    Run(0.75f);
    EXPECT_TRUE(fx->activeSelf());
    // 0.75 + 0.1 = 0.85 s, past the clip's 0.8 s.
    Run(0.1f);
    EXPECT_FALSE(fx->activeSelf());
  }
}

TEST_F(ObjectPoolTest, AnimatedEffectWithoutItsClipGoesAtTheNextFrame) {
  GameObject* fx = GameObject::Create("Fx");
  // There is no Animator to give a clip length, so nothing is waited for. The object still
  // survives the call that adds the component and goes with the next frame.
  fx->AddComponent<game::AnimDisableAuto>();
  EXPECT_TRUE(fx->activeSelf());
  Frame();
  EXPECT_FALSE(fx->activeSelf());
}

TEST_F(ObjectPoolTest, ReactivationRestartsThePendingDisable) {
  std::string error;
  auto controller = platform::AnimatorController::Parse(
      R"({"clips": [{"name": "clipTrigger", "length": 0.8}], "states": [{"name": "Burst", "clip": "clipTrigger"}]})",
      "burst", &error);
  ASSERT_TRUE(controller) << error;
  GameObject* fx = GameObject::Create("Fx");
  fx->AddComponent<platform::Animator>()->SetController(controller);
  fx->AddComponent<game::AnimDisableAuto>();
  Run(0.5f);
  fx->SetActive(false);
  fx->SetActive(true);  // taken over by a new user half way through
  // One second has passed since the first activation but only 0.5 s since the second. A timer left
  // over from the first would have fired at 0.8 s and cut the new user's effect short.
  Run(0.5f);
  EXPECT_TRUE(fx->activeSelf());
  Run(0.35f);
  EXPECT_FALSE(fx->activeSelf());
}

// A burst of sparks that lives 0.6 s, from a cycle of 0.3 s: gone by 0.9 s.
platform::ParticleSettings ShortBurst() {
  platform::ParticleSettings s;
  s.duration = 0.3f;
  s.bursts = {{0, 5}};
  // Equal ends fix the lifetime, which keeps the check times in the tests below exact.
  s.lifetime = {0.6f, 0.6f};
  return s;
}

TEST_F(ObjectPoolTest, ParticleEffectSwitchesOffOnceDiedOut) {
  for (bool onChild : {false, true}) {
    SCOPED_TRACE(onChild ? "emitter on a child" : "emitter on the object");
    GameObject* fx = GameObject::Create("Explosion");
    // Switched off while it is put together, so that the first activation, and the count to the
    // first check, begins inside the loop.
    fx->SetActive(false);
    GameObject* holder = onChild ? GameObject::Create("Sparks", fx->transform()) : fx;
    holder->AddComponent<platform::ParticleEmitter>(ShortBurst());
    fx->AddComponent<game::AutoDisableParticleSystemHelper>();
    for (int round = 0; round < 2; ++round) {  // and again when the pool hands it out anew
      SCOPED_TRACE(round);
      fx->SetActive(true);
      // The particles are dead by 0.9 s, but the object stays on until the next half-second check
      // notices it.
      Run(0.95f);  // alive at the 0.5 s check
      EXPECT_TRUE(fx->activeSelf());
      Run(0.1f);  // dead at the 1.0 s check
      EXPECT_FALSE(fx->activeSelf());
    }
  }
}

TEST_F(ObjectPoolTest, ParticleEffectCanDestroyItself) {
  GameObject* fx = GameObject::Create("Explosion");
  fx->AddComponent<platform::ParticleEmitter>(ShortBurst());
  // Set after the component is already live, which works because the flag matters only when a
  // check finds the particles gone.
  fx->AddComponent<game::AutoDisableParticleSystemHelper>()->OnlyDeactivate = false;
  platform::Handle<GameObject> h = fx;
  Run(1.05f);
  EXPECT_FALSE(h);
}

TEST_F(ObjectPoolTest, SortingOrderFollowsHeight) {
  struct Case {
    float y;
    int offset;
    int expected;
  };
  // Defaults: step 0.05, yOffset -0.5; one unit lower is 20 orders nearer.
  const Case cases[] = {{2, 0, -30}, {0.5f, 0, 0}, {-0.5f, 0, 20}, {2, 7, -23}, {-3.5f, 0, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    GameObject* go = GameObject::Create("Unit");
    go->transform()->SetPosition({0, c.y, 0});
    auto* sr = go->AddComponent<platform::SpriteRenderer>();
    // The order is computed on activation and read below without a frame between, so the offset
    // must be in place before the object is switched on.
    go->SetActive(false);
    auto* layer = go->AddComponent<game::SortingOrderLayer>();
    layer->offsetOrder = c.offset;
    go->SetActive(true);
    // The order is (0.5 - y) / 0.05 plus the offset. For y = 2 and offset 7 that is -30 + 7 = -23.
    EXPECT_EQ(sr->sortingOrder, c.expected);
  }
  // Halves go to the even neighbour.
  EXPECT_EQ(game::SortingOrderLayer::OrderFor(0, 0, 2, 0), 0);
  // The first argument is the height and the third the step: 1 / 2 = 0.5, which goes to 0 where
  // ordinary rounding would give 1.
  EXPECT_EQ(game::SortingOrderLayer::OrderFor(-1, 0, 2, 0), 0);   // 0.5 -> 0
  EXPECT_EQ(game::SortingOrderLayer::OrderFor(-3, 0, 2, 0), 2);   // 1.5 -> 2
  EXPECT_EQ(game::SortingOrderLayer::OrderFor(-5, 0, 2, 0), 2);   // 2.5 -> 2
}

TEST_F(ObjectPoolTest, SortingOrderUpdateTypes) {
  // The update type is set while the object is off, so the first activation already follows it. At
  // height 0 each object starts with order 0.5 / 0.05 = 10.
  auto make = [](game::UPDATE_TYPE type) {
    GameObject* go = GameObject::Create("Unit");
    go->AddComponent<platform::SpriteRenderer>();
    go->SetActive(false);
    go->AddComponent<game::SortingOrderLayer>()->updateType = type;
    go->SetActive(true);
    return go;
  };
  GameObject* once = make(game::UPDATE_TYPE::None);
  GameObject* repeat = make(game::UPDATE_TYPE::Repeat);
  GameObject* onActivation = make(game::UPDATE_TYPE::ActivationOnly);
  Frame();
  EXPECT_EQ(once->GetComponent<game::SortingOrderLayer>(), nullptr);  // removed after sorting once
  // At height -0.5 the order would be 20, so 10 below means the object was not sorted again.
  for (GameObject* go : {once, repeat, onActivation}) go->transform()->SetPosition({0, -0.5f, 0});
  Run(0.25f);
  EXPECT_EQ(once->GetComponent<platform::SpriteRenderer>()->sortingOrder, 10);
  EXPECT_EQ(repeat->GetComponent<platform::SpriteRenderer>()->sortingOrder, 20);
  EXPECT_EQ(onActivation->GetComponent<platform::SpriteRenderer>()->sortingOrder, 10);
  onActivation->SetActive(false);
  onActivation->SetActive(true);
  EXPECT_EQ(onActivation->GetComponent<platform::SpriteRenderer>()->sortingOrder, 20);
  // Switched off, the repeating one stops.
  repeat->SetActive(false);
  repeat->transform()->SetPosition({0, -1.5f, 0});
  Run(0.5f);
  // At height -1.5 a further sort would have given 40.
  EXPECT_EQ(repeat->GetComponent<platform::SpriteRenderer>()->sortingOrder, 20);
}

TEST_F(ObjectPoolTest, SmokeFollowsItsOwnerWithoutItsTurn) {
  GameObject* owner = GameObject::Create("Missile");
  owner->transform()->SetPosition({1, 1, 0});
  platform::GameObject* smoke = platform::CreateBuilt("Smoke", [&](GameObject& go) {
    // The parent is set before the component is added, so the component can find its owner there;
    // it then detaches the smoke and follows from outside the hierarchy.
    go.transform()->SetParent(owner->transform(), false);
    go.AddComponent<game::SmokeFollowParent>();
  });
  EXPECT_EQ(smoke->transform()->parent(), nullptr);
  owner->transform()->SetPosition({3, -2, 0});
  owner->transform()->SetEulerZ(90);
  Frame();
  EXPECT_EQ(smoke->transform()->position(), (platform::Vector3{3, -2, 0}));
  // The owner was turned by 90 degrees; only its position is carried over.
  EXPECT_FLOAT_EQ(smoke->transform()->eulerZ(), 0);
  platform::Destroy(owner);
  Frame();
  Frame();  // the owner is gone: the smoke stays put
  EXPECT_EQ(smoke->transform()->position(), (platform::Vector3{3, -2, 0}));
}

TEST_F(ObjectPoolTest, ItemDropFollowsItsChance) {
  const Template* coin = Templates::Register("Coin", [](GameObject&) {});
  GameObject* enemy = GameObject::Create("Enemy");
  enemy->transform()->SetPosition({2, 5, 0});
  auto* drop = enemy->AddComponent<game::SpawnItemHelper>();
  // Counts the live coins made from a template, leaving out those already marked for destruction.
  auto coins = [] {
    int n = 0;
    for (auto& go : platform::SceneManager::GetActiveScene().objects())
      if (go->sourceTemplate() && go->name == "Coin" && !go->destroyPending()) ++n;
    return n;
  };
  drop->Spawn();  // no items: nothing
  EXPECT_EQ(coins(), 0);
  drop->Items = {coin};
  drop->chanceSpawn = 0;
  for (int i = 0; i < 20; ++i) drop->Spawn();
  EXPECT_EQ(coins(), 0);
  // Above one, so the drop is certain however the roll treats its upper end.
  drop->chanceSpawn = 1.01f;
  drop->Spawn();
  ASSERT_EQ(coins(), 1);
  for (auto& go : platform::SceneManager::GetActiveScene().objects()) {
    if (go->name == "Coin") {
      EXPECT_EQ(go->transform()->position(), (platform::Vector3{2, 5, 0}));
    }
  }
  drop->chanceSpawn = 0.5f;
  for (int i = 0; i < 400; ++i) drop->Spawn();
  // The one certain drop is taken off. Of 400 tries at one half, 200 are expected with a standard
  // deviation of 10, so the margin of 40 is four deviations wide.
  EXPECT_NEAR(coins() - 1, 200, 40);
}

}  // namespace
