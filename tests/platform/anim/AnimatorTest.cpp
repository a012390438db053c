#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "AnimFixture.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"

using namespace platform;

namespace {

// Hears the animator's events with the game time they came at.
class EventLog : public Component, public IAnimationEvents {
 public:
  // The name is copied because a string_view does not own its characters and may not outlive the
  // call.
  std::vector<std::pair<std::string, float>> heard;
  void OnAnimationEvent(std::string_view name) override { heard.emplace_back(std::string(name), Time::time()); }
};

class AnimatorTest : public anim_test::AnimTest {
 protected:
  // A walker: root with the animator, a "body" sprite with an "arm", a hidden "blood" decal.
  Animator* MakeWalker(const char* controller = "animators/walker") {
    // The children are made before the Animator, since it writes its entry pose as soon as it is
    // added and needs "body" to be there.
    root = GameObject::Create("walker");
    auto* bodyObject = GameObject::Create("body", root->transform());
    body = bodyObject->AddComponent<SpriteRenderer>();
    arm = GameObject::Create("arm", bodyObject->transform())->transform();
    blood = GameObject::Create("blood", root->transform());
    blood->AddComponent<SpriteRenderer>();
    // Hidden before the animator exists, so that hidden is the state the pooling test expects to
    // get back.
    blood->SetActive(false);
    events = root->AddComponent<EventLog>();
    return root->AddComponent<Animator>(controller);
  }

  // These stay null until MakeWalker has run.
  GameObject* root = nullptr;
  SpriteRenderer* body = nullptr;
  Transform* arm = nullptr;
  GameObject* blood = nullptr;
  EventLog* events = nullptr;
};

TEST_F(AnimatorTest, ATriggerFiresOneTransitionOnce) {
  Animator* anim = MakeWalker();
  anim->SetFloat("speed", 1);
  Frames(1, 0.05f);
  ASSERT_EQ(anim->CurrentStateName(), "Walk");
  anim->SetTrigger("hit");
  // Counts the frames on which Hit begins, not the frames spent in it. Forty frames are 2 s
  // against a 0.25 s clip, long enough for a trigger still set to start Hit again.
  int entries = 0;
  bool wasHit = false;
  for (int i = 0; i < 40; ++i) {
    Frames(1, 0.05f);
    if (anim->IsInState("Hit") && !wasHit) ++entries;
    wasHit = anim->IsInState("Hit");
  }
  EXPECT_EQ(entries, 1);  // the trigger was used up by the transition
  EXPECT_EQ(anim->CurrentStateName(), "Walk");
  EXPECT_EQ(body->color, Color::White());  // the hit flash ended at its rest colour

  // A trigger no transition can take waits for one that can; ResetTrigger drops it.
  anim->SetTrigger("melee");
  anim->ResetTrigger("melee");
  // From Walk, "melee" leads to Attack, so a trigger that was still waiting would leave Walk in
  // these frames.
  Frames(5, 0.05f);
  EXPECT_EQ(anim->CurrentStateName(), "Walk");
}

TEST_F(AnimatorTest, ABoolDrivesAState) {
  Animator* anim = MakeWalker();
  anim->SetFloat("speed", 1);
  Frames(1, 0.05f);
  anim->SetBool("isStunning", true);
  Frames(1, 0.05f);
  ASSERT_EQ(anim->CurrentStateName(), "Stun");
  Frames(20, 0.05f);  // 1 s: still the same stun, looping, never re-entered
  EXPECT_EQ(anim->CurrentStateName(), "Stun");
  // Normalised time counts whole laps and does not wrap: 1 s of a 0.6 s clip gives 1.667. The
  // frame that entered Stun adds nothing, or this would be 1.05 / 0.6.
  EXPECT_NEAR(anim->NormalizedTime(), 1.0f / 0.6f, 1e-4f);
  EXPECT_TRUE(anim->GetBool("isStunning"));
  anim->SetBool("isStunning", false);
  Frames(1, 0.05f);
  EXPECT_EQ(anim->CurrentStateName(), "Walk");
  EXPECT_EQ(root->transform()->localScale(), Vector3(1, 1, 1));  // the squash is undone by leaving
}

// Transitions are tried again only when a test they make could answer
// differently: a float moving without crossing a threshold changes nothing, one
// crossing it changes the state in that frame, and an exit time is met in the
// frame the state's time reaches it even when no parameter moves.
TEST_F(AnimatorTest, FloatsTakeTransitionsWhenTheyCrossAThresholdAndExitTimesWhenReached) {
  Animator* anim = MakeWalker();
  anim->SetFloat("speed", 1);
  Frames(1, 0.05f);
  ASSERT_EQ(anim->CurrentStateName(), "Walk");
  const std::pair<float, const char*> steps[] = {
      {0.5f, "Walk"}, {0.2f, "Walk"}, {0.1f, "Walk"}, {0.09f, "Idle"}, {0.01f, "Idle"},
      {0.1f, "Idle"}, {0.1000001f, "Walk"}, {0.3f, "Walk"}, {0.0f, "Idle"}, {2.0f, "Walk"}};
  for (auto [speed, state] : steps) {
    anim->SetFloat("speed", speed);
    Frames(1, 0.05f);
    EXPECT_EQ(anim->CurrentStateName(), state) << "speed " << speed;
  }
  // Attack (0.4 s, no loop) goes back to Walk by exit time alone, eight frames of
  // 0.05 s after the frame it began in.
  anim->SetTrigger("melee");
  Frames(1, 0.05f);
  ASSERT_EQ(anim->CurrentStateName(), "Attack");
  int frames = 0;
  while (anim->IsInState("Attack") && frames < 20) {
    Frames(1, 0.05f);
    ++frames;
  }
  EXPECT_EQ(frames, 8);
}

TEST_F(AnimatorTest, ClipLengthByName) {
  Animator* anim = MakeWalker();
  // Lookup minds case: "Die" is 0.8 s but "die" finds nothing. A name without a clip has length 0.
  const std::pair<const char*, float> cases[] = {{"Die", 0.8f}, {"Walk", 0.5f}, {"Hit", 0.25f}, {"die", 0}, {"", 0}, {"Run", 0}};
  for (auto [name, length] : cases) EXPECT_FLOAT_EQ(anim->ClipLength(name), length) << name;

  // An animator with no controller, and below it one whose controller failed to load, both answer
  // 0 rather than fail.
  auto* bare = GameObject::Create("bare")->AddComponent<Animator>();
  EXPECT_EQ(bare->ClipLength("Die"), 0.0f);
  EXPECT_FALSE(bare->isInitialized());
  auto* broken = GameObject::Create("broken")->AddComponent<Animator>("animators/broken");
  EXPECT_EQ(broken->ClipLength("Die"), 0.0f);
}

TEST_F(AnimatorTest, EndOfClipEventUnderGameTime) {
  Animator* anim = MakeWalker();
  std::vector<std::pair<std::string, float>> ends;
  anim->onClipEnd.push_back([&](std::string_view clip) { ends.emplace_back(std::string(clip), Time::time()); });
  TimeScale::SetRunning(0.5f);
  anim->SetBool("isDead", true);
  Frames(1, 0.1f);
  ASSERT_EQ(anim->CurrentStateName(), "Die");
  const float diedAt = Time::time();
  Frames(15, 0.1f);  // 0.75 s of game time
  EXPECT_TRUE(events->heard.empty());
  Frames(1, 0.1f);  // 0.8 s
  ASSERT_EQ(events->heard.size(), 1u);
  EXPECT_EQ(events->heard[0].first, "OnDieEnd");
  EXPECT_NEAR(events->heard[0].second - diedAt, 0.8f, 1e-4f);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].first, "Die");
  EXPECT_FLOAT_EQ(ends[0].second, events->heard[0].second);
  TimeScale::SetRunning(0);
  Frames(50, 0.1f);
  TimeScale::SetRunning(1);
  Frames(20, 0.1f);
  EXPECT_EQ(events->heard.size(), 1u);  // a clip that does not loop ends once
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_FLOAT_EQ(body->color.a, 0.0f);
  EXPECT_TRUE(blood->activeSelf());
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsGameTimeAnimatorsButNotRealTimeOnes) {
  Animator* game = MakeWalker();
  auto* panel = GameObject::Create("panel");
  GameObject::Create("body", panel->transform())->AddComponent<SpriteRenderer>();
  auto* real = panel->AddComponent<Animator>("animators/walker");
  real->updateMode = AnimatorUpdateMode::UnscaledTime;
  game->SetBool("isDead", true);
  real->SetBool("isDead", true);
  Frames(1, 0.1f);
  TimeScale::SetRunning(0);
  Frames(4, 0.1f);
  EXPECT_EQ(game->NormalizedTime(), 0.0f);
  EXPECT_NEAR(real->NormalizedTime(), 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, TracksAnimateChildrenAndLoopingClipsRepeatTheirEvents) {
  Animator* anim = MakeWalker();
  EXPECT_EQ(body->sprite, "sprites/walker/idle");  // the entry pose is written at once
  anim->SetFloat("speed", 2);  // the walk plays at twice its speed
  Frames(1, 0.05f);
  ASSERT_EQ(anim->CurrentStateName(), "Walk");
  EXPECT_EQ(body->sprite, "sprites/walker/walk1");
  Frames(1, 0.05f);  // 0.1 s of clip
  EXPECT_NEAR(body->transform()->localPosition().y, 0.04f, 1e-5f);
  Frames(2, 0.05f);  // 0.3 s
  EXPECT_EQ(body->sprite, "sprites/walker/walk2");
  Frames(16, 0.05f);  // 1.0 s of game time in Walk: 2 s of clip, four laps
  int steps = 0;
  // The comparison adds 1 for a Step and 0 for other names.
  for (auto& [name, at] : events->heard) steps += name == "Step";
  EXPECT_EQ(steps, 4);

  anim->SetTrigger("melee");
  Frames(1, 0.05f);
  ASSERT_EQ(anim->CurrentStateName(), "Attack");
  Frames(2, 0.05f);
  EXPECT_NEAR(arm->localEulerZ(), -45.0f, 1e-3f);
  Frames(6, 0.05f);  // the attack ends by its exit time and walks on
  EXPECT_EQ(anim->CurrentStateName(), "Walk");
  int strikes = 0;
  for (auto& [name, at] : events->heard) strikes += name == "Strike";
  EXPECT_EQ(strikes, 1);
  // Nothing of the swing is left on the arm once Attack has given way to Walk.
  EXPECT_NEAR(arm->localEulerZ(), 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, APooledObjectReplaysItsEntryState) {
  Animator* anim = MakeWalker();
  anim->SetBool("isDead", true);
  // One second, past the 0.8 s clip, so the blood is already shown and there is something to undo.
  Frames(20, 0.05f);
  ASSERT_EQ(anim->CurrentStateName(), "Die");
  ASSERT_TRUE(blood->activeSelf());
  // No frame runs between the switch and the checks: the reset is done by turning the object off
  // and on.
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(anim->CurrentStateName(), "Idle");
  // Parameters go back to their defaults too. Had isDead stayed true, the next frame could send
  // the reused walker straight back to Die.
  EXPECT_FALSE(anim->GetBool("isDead"));
  EXPECT_EQ(anim->GetInteger("angle"), 90);
  EXPECT_FALSE(blood->activeSelf());  // back to how it was first found
  EXPECT_EQ(body->color, Color::White());
  EXPECT_EQ(anim->NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, PlayJumpsToAState) {
  Animator* anim = MakeWalker();
  // The state and the pose for the given starting point are both in place when Play returns.
  anim->Play("Attack", 0.5f);
  EXPECT_EQ(anim->CurrentStateName(), "Attack");
  EXPECT_NEAR(arm->localEulerZ(), -90.0f, 1e-4f);
  // An unknown state name is logged and leaves the current state alone.
  anim->Play("Fly");
  EXPECT_EQ(anim->CurrentStateName(), "Attack");
  EXPECT_TRUE(Log::Contains("no state \"Fly\""));
}

TEST_F(AnimatorTest, UnknownParametersLogOnceAndDoNothing) {
  Animator* anim = MakeWalker();
  for (int i = 0; i < 100; ++i) {
    anim->SetBool("isFreezing", true);
    anim->SetBool("speed", true);  // a float, not a bool
  }
  // Reading an unknown parameter gives false or 0, and the counts below show that it adds no
  // second log line either.
  EXPECT_FALSE(anim->GetBool("isFreezing"));
  EXPECT_EQ(anim->GetFloat("speed"), 0.0f);
  EXPECT_EQ(anim->GetFloat("nothing"), 0.0f);
  EXPECT_EQ(Log::Count("no parameter \"isFreezing\""), 1u);
  EXPECT_EQ(Log::Count("\"speed\" is a float, not a bool"), 1u);
  // The same controller on another enemy does not say it again.
  auto* other = GameObject::Create("other")->AddComponent<Animator>("animators/walker");
  other->SetBool("isFreezing", true);
  EXPECT_EQ(Log::Count("isFreezing"), 1u);

  auto* bare = GameObject::Create("bare")->AddComponent<Animator>();
  // An animator without a controller also says so once, however often it is called. The frames
  // after it check that it can be updated in that state.
  for (int i = 0; i < 10; ++i) bare->SetTrigger("hit");
  EXPECT_EQ(Log::Count("no controller"), 1u);
  Frames(2, 0.05f);
}

TEST_F(AnimatorTest, BadControllerFilesLogOneLineAndStayInert) {
  const std::pair<const char*, const char*> cases[] = {
      {"animators/broken", "states[0].clip: no clip is named \"Dead\""},
      {"animators/truncated", "not valid JSON"},
      {"animators/missing", "no file"},
  };
  for (auto [path, problem] : cases) {
    // Cleared for each case, so that the count below covers one path only.
    Log::ClearLines();
    auto* go = GameObject::Create(path);
    auto* anim = go->AddComponent<Animator>(path);
    go->AddComponent<Animator>(path);  // cached: not read or reported again
    EXPECT_FALSE(anim->isInitialized()) << path;
    // Calls on an inert animator must add no error of their own, or the count would pass 1.
    anim->SetTrigger("hit");
    anim->Play("Die");
    Frames(2, 0.05f);
    EXPECT_EQ(anim->CurrentStateName(), "") << path;
    size_t lines = 0;
    for (const LogLine& l : Log::Lines())
      if (l.level == LogLevel::Error) {
        // Each error line must carry both the path and the problem, so one line is enough to find
        // the fault.
        ++lines;
        EXPECT_NE(l.text.find(path), std::string::npos) << l.text;
        EXPECT_NE(l.text.find(problem), std::string::npos) << l.text;
      }
    EXPECT_EQ(lines, 1u) << path;
  }
}

TEST_F(AnimatorTest, AMissingChildSkipsItsTracksOnly) {
  root = GameObject::Create("stub");
  auto* sprite = root->AddComponent<SpriteRenderer>();
  auto* anim = root->AddComponent<Animator>("animators/walker");
  anim->SetBool("isStunning", true);
  anim->SetFloat("speed", 1);
  Frames(3, 0.1f);
  EXPECT_EQ(anim->CurrentStateName(), "Stun");
  EXPECT_NE(root->transform()->localScale(), Vector3(1, 1, 1));  // its own tracks still play
  // Tracks meant for the missing "body" must not fall back to the renderer on the root.
  EXPECT_EQ(sprite->sprite, "");
  EXPECT_EQ(Log::Count("no child \"body\""), 1u);
}

TEST_F(AnimatorTest, ListenersMayStopTheAnimator) {
  struct Stopper : Component, IAnimationEvents {
    void OnAnimationEvent(std::string_view) override { gameObject()->SetActive(false); }
  };
  Animator* anim = MakeWalker();
  // Added after the EventLog, which still hears the event that switches the object off.
  root->AddComponent<Stopper>();
  int ends = 0;
  anim->onClipEnd.push_back([&](std::string_view) { ++ends; });
  anim->SetBool("isDead", true);
  // 1.5 s, well past the 0.8 s clip. With the object off, neither the event nor the end may come
  // later.
  Frames(30, 0.05f);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(events->heard.size(), 1u);
  EXPECT_EQ(ends, 0);  // the object went off before the clip end was told
}

// Hundreds of laps of a looping clip at uneven frame times, a restart half way:
// every frame's pose is the clip sampled afresh at the state's time wrapped by
// fmod, and each event arrives in the frame its time is first reached.
TEST_F(AnimatorTest, ALongLoopSamplesAndSendsEventsAsIfFromScratch) {
  constexpr const char* kBob = R"({
    "parameters": [],
    "clips": [{"name": "Bob", "length": 0.7, "loop": true,
      "tracks": [{"path": "body", "property": "position",
                  "keys": [[0, [0, 0]], [0.1, [0.3, 1]], [0.35, [0.3, -0.2]], [0.6, [-1, 0.5]]]},
                 {"path": "body", "property": "sprite", "keys": [[0, "a"], [0.2, "b"], [0.45, "c"]]}],
      "events": [{"name": "Start", "time": 0}, {"name": "Mark", "time": 0.25}]}],
    "states": [{"name": "Bob", "clip": "Bob"}]
  })";
  std::string error;
  auto controller = AnimatorController::Parse(kBob, "bob", &error);
  ASSERT_TRUE(controller) << error;
  const AnimationTrack& position = controller->clips()[0].tracks[0];
  const AnimationTrack& sprite = controller->clips()[0].tracks[1];
  Animator* anim = MakeWalker();
  anim->SetController(controller);
  int ends = 0;
  anim->onClipEnd.push_back([&](std::string_view) { ++ends; });

  const double length = 0.7f;
  auto lapsReached = [&](double t, float at) {  // laps whose mark `at` lies at or before t
    return t + 1e-6 < at ? 0L : static_cast<long>(std::floor((t + 1e-6 - at) / length)) + 1;
  };
  auto countOf = [&](const char* name) {
    long n = 0;
    for (auto& [heard, at] : events->heard) n += heard == name;
    return n;
  };
  double t = 0;
  const float steps[] = {1 / 60.0f, 0.013f, 0, 1 / 30.0f, 0.0071f, 0.25f, 1 / 60.0f, 0.9f, 0.02f};
  for (int frame = 0; frame < 4000; ++frame) {
    if (frame == 2000) {  // a restart between frames: time and events begin again
      anim->Play("Bob");
      events->heard.clear();
      ends = 0;
      t = 0;
    }
    const float dt = steps[frame % std::size(steps)];
    engine->Step(dt);
    t += static_cast<double>(Time::deltaTime());  // a long frame counts as the longest step
    ASSERT_EQ(anim->NormalizedTime(), static_cast<float>(t / length)) << "frame " << frame;

    const float wrapped = static_cast<float>(std::fmod(t, length));
    const auto& times = position.times;
    const size_t i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), wrapped) - times.begin());
    Vector2 expected(position.values[6], position.values[7]);  // past the last key: the last key
    if (i == 0) {
      expected = Vector2(position.values[0], position.values[1]);
    } else if (i < times.size()) {
      const float u = (wrapped - times[i - 1]) / (times[i] - times[i - 1]);
      const float* a = &position.values[(i - 1) * 2];
      const float* b = &position.values[i * 2];
      expected = Vector2(a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u);
    }
    const Vector3 p = body->transform()->localPosition();
    ASSERT_EQ(p.x, expected.x) << "frame " << frame << " at " << t;
    ASSERT_EQ(p.y, expected.y) << "frame " << frame << " at " << t;
    const size_t key = static_cast<size_t>(
        std::upper_bound(sprite.times.begin(), sprite.times.end(), wrapped) - sprite.times.begin() - 1);
    ASSERT_EQ(body->sprite, sprite.sprites[key]) << "frame " << frame;

    ASSERT_EQ(countOf("Start"), lapsReached(t, 0)) << "frame " << frame << " at " << t;
    ASSERT_EQ(countOf("Mark"), lapsReached(t, 0.25f)) << "frame " << frame << " at " << t;
    ASSERT_EQ(ends, lapsReached(t, 0.7f)) << "frame " << frame << " at " << t;
  }
  EXPECT_GT(ends, 200);  // a couple of hundred laps since the restart
}

// Switched off, a component leaves the list at once; switched on again, it joins
// at the end, so the update order stays the order things were switched on, also
// when switching happens in the middle of the pass.
TEST_F(AnimatorTest, TheSystemKeepsTheOrderAnimatorsWereSwitchedOnIn) {
  std::vector<Animator*> made;
  for (int i = 0; i < 4; ++i) made.push_back(GameObject::Create("a")->AddComponent<Animator>("animators/walker"));
  auto order = [&] {
    std::vector<int> at;
    for (Animator* a : system->animators())
      at.push_back(static_cast<int>(std::find(made.begin(), made.end(), a) - made.begin()));
    return at;
  };
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3}));
  made[1]->gameObject()->SetActive(false);
  made[2]->gameObject()->SetActive(false);
  EXPECT_EQ(order(), (std::vector<int>{0, 3}));
  made[1]->gameObject()->SetActive(true);
  made[1]->gameObject()->SetActive(true);  // already on: no second place
  EXPECT_EQ(order(), (std::vector<int>{0, 3, 1}));

  struct Switcher : Component, IAnimationEvents {
    GameObject* other = nullptr;
    void OnAnimationEvent(std::string_view) override { other->SetActive(!other->activeSelf()); }
  };
  auto* switcher = made[0]->gameObject()->AddComponent<Switcher>();
  switcher->other = made[3]->gameObject();
  made[0]->Play("Die");  // its end event switches the last one off, then on again
  Frames(40, 0.05f);
  made[0]->Play("Die");
  Frames(40, 0.05f);
  made[2]->gameObject()->SetActive(true);
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 3, 2}));
}

// A listener may give the animator another controller while it is heard, even
// when nothing else holds the old one: the step that called it ends on memory
// still alive, and the new controller plays from the next frame.
TEST_F(AnimatorTest, AListenerMaySwapTheControllerItIsHeardFrom) {
  constexpr const char* kOnce = R"({"parameters": [], "clips": [{"name": "Pop", "length": 0.1,
    "events": [{"name": "Swap", "time": 0.05}]}], "states": [{"name": "Pop", "clip": "Pop"}]})";
  constexpr const char* kAfter = R"({"parameters": [], "clips": [{"name": "Rest", "length": 1}],
    "states": [{"name": "Rest", "clip": "Rest"}]})";
  struct Swapper : Component, IAnimationEvents {
    std::shared_ptr<const AnimatorController> next;
    void OnAnimationEvent(std::string_view) override { GetComponent<Animator>()->SetController(next); }
  };
  std::string error;
  auto once = AnimatorController::Parse(kOnce, "once", &error);
  auto after = AnimatorController::Parse(kAfter, "after", &error);
  ASSERT_TRUE(once && after) << error;
  root = GameObject::Create("swapper");
  auto* anim = root->AddComponent<Animator>();
  root->AddComponent<Swapper>()->next = after;
  anim->SetController(std::move(once));  // the animator holds the only reference
  int ends = 0;
  anim->onClipEnd.push_back([&](std::string_view) { ++ends; });
  Frames(3, 0.04f);
  EXPECT_EQ(anim->controller(), after.get());
  EXPECT_EQ(anim->CurrentStateName(), "Rest");
  EXPECT_EQ(ends, 0);
}

}  // namespace
