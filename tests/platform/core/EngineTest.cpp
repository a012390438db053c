// Where everything falls inside one Engine::Step: a recording probe hears the
// systems' hooks, the component phases, routines resuming, delayed calls, a
// destroy taking effect and a requested scene load, all in one frame.
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

// One log shared by the system, the components, the routines and the scene callbacks, so their
// relative order shows in a single list.
std::vector<std::string> heard;
void Hear(std::string what) { heard.push_back(std::move(what)); }

class ProbeSystem : public System {
 public:
  void BeginFrame() override { Hear("system BeginFrame"); }
  void AfterFixedStep() override { Hear("system AfterFixedStep"); }
  void AfterUpdate() override { Hear("system AfterUpdate"); }
  void LateFrame() override { Hear("system LateFrame"); }
  void Render() override { Hear("system Render"); }
  void OnSceneUnloading() override { Hear("system OnSceneUnloading"); }
  void EndFrame() override { Hear("system EndFrame"); }
};

class Probe : public Component {
 public:
  explicit Probe(std::string name) : name_(std::move(name)) {}
  // Runs once, in the next Update, and is then dropped.
  std::function<void()> onUpdate;

  Routine NextFrameRoutine() {
    co_await NextFrame();
    Hear(name_ + " routine after NextFrame");
  }
  Routine ScaledWaitRoutine(float seconds) {
    co_await WaitForSeconds(seconds);
    Hear(name_ + " routine after WaitForSeconds");
  }

 protected:
  void Start() override { Hear(name_ + " Start"); }
  void FixedUpdate() override { Hear(name_ + " FixedUpdate"); }
  void Update() override {
    Hear(name_ + " Update");
    // The member is emptied before the call, so the hook cannot run again in a later frame and may
    // install a new one while it runs.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void LateUpdate() override { Hear(name_ + " LateUpdate"); }
  void OnDisable() override { Hear(name_ + " OnDisable"); }
  void OnDestroy() override { Hear(name_ + " OnDestroy"); }

 private:
  std::string name_;
};

class FrameOrderTest : public testing_support::EngineTest {};

TEST_F(FrameOrderTest, OneFrameRunsEveryPhaseInTheWrittenOrder) {
  engine->AddSystem<ProbeSystem>();
  engine->renderEnabled = true;
  SceneManager::Register("Next", 1, [](Scene&) { Hear("scene Next built"); });
  SceneManager::AddSceneLoaded([](Scene& s) { Hear("scene " + s.name() + " loaded"); });

  GameObject* keeper = GameObject::Create("keeper");
  // The keeper outlives the scene load, which is why "probe" has no OnDisable or OnDestroy in the
  // expected list while "stays" has both.
  DontDestroyOnLoad(keeper);
  auto* probe = keeper->AddComponent<Probe>("probe");
  GameObject* doomed = GameObject::Create("doomed");
  doomed->AddComponent<Probe>("doomed");
  GameObject* stays = GameObject::Create("stays");  // in the scene the load replaces
  stays->AddComponent<Probe>("stays");

  Frame(0.02f);  // everything starts; one fixed step a frame from here on
  // Drops the Start calls and the rest of the first frame, leaving only the second frame to
  // compare.
  heard.clear();

  // All three waits end within the coming frame: one asks for the next frame, and the other two
  // last 0.01 s against a frame of 0.02 s.
  probe->StartCoroutine(probe->NextFrameRoutine());
  probe->StartCoroutine(probe->ScaledWaitRoutine(0.01f));
  probe->Invoke("call", 0.01f, [] { Hear("invoke due"); });
  // Both requests are made in the first component's Update, yet neither acts there: "doomed" still
  // gets its Update and LateUpdate, and the scene is replaced only after rendering.
  probe->onUpdate = [doomed] {
    Destroy(doomed);
    SceneManager::LoadScene("Next");
  };
  Frame(0.02f);

  // Within a phase the components run in the order they were created. The destroy is carried out
  // before the load, so "doomed" is gone before OnSceneUnloading is heard.
  const std::vector<std::string> expected = {
      "system BeginFrame",
      "probe FixedUpdate", "doomed FixedUpdate", "stays FixedUpdate", "system AfterFixedStep",
      "probe Update", "doomed Update", "stays Update", "system AfterUpdate",
      "probe routine after NextFrame", "probe routine after WaitForSeconds",
      "invoke due",
      "probe LateUpdate", "doomed LateUpdate", "stays LateUpdate", "system LateFrame",
      "system Render",
      "doomed OnDisable", "doomed OnDestroy",  // the destroy takes effect...
      "system OnSceneUnloading", "stays OnDisable", "stays OnDestroy",  // ...then the load
      "scene Next built", "scene Next loaded",
      "system EndFrame",
  };
  // Comparing the whole list also catches a call that is extra, missing or repeated.
  EXPECT_EQ(heard, expected);
}

}  // namespace

namespace {

class AwayProbe : public System {
 public:
  void BeginFrame() override { Hear("BeginFrame"); }
  void EndFrame() override { Hear("EndFrame"); }
  void OnEnterBackground() override { Hear("OnEnterBackground"); }
  void OnEnterForeground() override { Hear("OnEnterForeground"); }
  void OnLowMemory() override { Hear("OnLowMemory"); }
  void WhileInBackground() override { Hear("WhileInBackground"); }
};

class AwayComponent : public Component {
 public:
  Routine Ticking() {
    while (true) {
      co_await NextFrame();
      Hear("routine");
    }
  }

 protected:
  void Update() override { Hear("Update"); }
  void FixedUpdate() override { Hear("FixedUpdate"); }
};

// Sent to the background, the app finishes the frame under way (the game
// pauses in it), the systems hear it at its end, and from then on no frame
// work runs at all (no update, fixed step, routine or commit) while real time
// passes; the return lets the next step be a frame again. A low-memory warning
// reaches the systems at the end of the frame, or at once while away.
TEST_F(FrameOrderTest, TheBackgroundStopsEveryFrameUntilTheAppReturns) {
  engine->AddSystem<AwayProbe>();
  auto* probe = GameObject::Create("Probe")->AddComponent<AwayComponent>();
  probe->StartCoroutine(probe->Ticking());
  Frame(0.02f);
  heard.clear();

  engine->RequestLowMemory();
  engine->RequestBackground();
  EXPECT_FALSE(engine->inBackground()) << "the frame under way finishes first";
  Frame(0.02f);
  EXPECT_TRUE(engine->inBackground());
  EXPECT_EQ(heard, (std::vector<std::string>{"BeginFrame", "FixedUpdate", "Update", "routine", "EndFrame",
                                             "OnLowMemory", "OnEnterBackground"}));

  heard.clear();
  const long frames = Time::frameCount();
  const double real = Time::realtimeAsDouble(), scaled = Time::time();
  for (int i = 0; i < 30; ++i) Frame(0.1f);
  engine->RequestLowMemory();
  EXPECT_EQ(heard.size(), 31u);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "WhileInBackground"), 30);
  EXPECT_EQ(heard.back(), "OnLowMemory") << "at once while away";
  EXPECT_EQ(Time::frameCount(), frames);
  EXPECT_NEAR(Time::realtimeAsDouble() - real, 3.0, 1e-6) << "real time passes";
  EXPECT_EQ(Time::time(), scaled) << "game time does not";

  heard.clear();
  engine->ReturnToForeground();
  EXPECT_FALSE(engine->inBackground());
  Frame(0.02f);
  EXPECT_EQ(heard, (std::vector<std::string>{"OnEnterForeground", "BeginFrame", "FixedUpdate", "Update", "routine",
                                             "EndFrame"}));
  EXPECT_EQ(Time::frameCount(), frames + 1);

  // A return before the frame ended: the app never left, and nobody hears it did.
  heard.clear();
  engine->RequestBackground();
  engine->ReturnToForeground();
  Frame(0.02f);
  EXPECT_FALSE(engine->inBackground());
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "OnEnterBackground"), 0);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "OnEnterForeground"), 0);
}

}  // namespace
