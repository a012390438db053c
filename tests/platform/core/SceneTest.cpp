/*
 * Checks scene loading, both in the background and at the end of a frame, along with what survives
 * a switch. The fixture registers two scenes whose build functions each create one named object,
 * so finding that object shows which scene was built. Tests ask for a load, then run frames until
 * it takes effect.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

class Counter : public Component {
 public:
  int value = 0;
};

class SceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::Register("Start", 0, [](Scene&) { GameObject::Create("start-thing"); });
    SceneManager::Register("Menu", 1, [](Scene&) { GameObject::Create("menu-thing"); });
  }
};

TEST_F(SceneTest, BackgroundLoadReportsProgressThenDone) {
  SceneManager::SetBackgroundLoadSeconds(0.5f);
  auto op = SceneManager::LoadSceneAsync("Menu");
  std::vector<float> seen;
  // The cap of 200 frames turns a load that never finishes into a failed assertion instead of an
  // endless loop.
  while (!op->isDone && seen.size() < 200) {
    seen.push_back(op->progress);
    Frame();
  }
  ASSERT_TRUE(op->isDone);
  EXPECT_EQ(seen.front(), 0.0f);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // Samples are taken only before isDone, and progress stays at or below 0.9 until then.
  EXPECT_LE(seen.back(), 0.9f);
  EXPECT_GT(seen.size(), 10u) << "the load takes several frames";
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
  EXPECT_EQ(SceneManager::ActiveSceneBuildIndex(), 1);
  EXPECT_NE(FindGameObject("menu-thing"), nullptr);
}

TEST_F(SceneTest, SurvivingObjectKeepsItsStateAcrossTwoLoads) {
  auto* keeper = GameObject::Create("keeper");
  auto* c = keeper->AddComponent<Counter>();
  c->value = 7;
  // Without this the keeper would go with its scene, as doomed does.
  DontDestroyOnLoad(keeper);
  auto* doomed = GameObject::Create("doomed");
  // A handle can be tested after the object has gone, where the plain pointer could not.
  Handle<GameObject> hd = doomed;
  int loads = 0;
  SceneManager::AddSceneLoaded([&](Scene&) { ++loads; });

  SceneManager::LoadScene("Start");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Untitled") << "the switch waits for the end of the frame";
  Frame();
  // Build index 1 is Menu, so this second switch also removes the object that Start made.
  SceneManager::LoadScene(1);
  Frame();
  EXPECT_EQ(loads, 2);
  EXPECT_FALSE(hd);
  EXPECT_EQ(FindGameObject("start-thing"), nullptr);
  ASSERT_NE(FindGameObject("keeper"), nullptr);
  EXPECT_EQ(FindObjectOfType<Counter>()->value, 7);
}

TEST_F(SceneTest, UnknownSceneLogsAndStays) {
  SceneManager::LoadScene("Nowhere");
  Frame();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Untitled");
  EXPECT_TRUE(Log::Contains("Nowhere"));
}

}  // namespace
