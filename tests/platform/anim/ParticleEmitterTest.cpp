/*
 * Runs particle emitters through frames of a headless engine and checks how many particles live,
 * how old they are and where they stand, against values worked out by hand. Settings are built in
 * code or read from the test data folder, then handed to an emitter on a new object. They are
 * filled in first because an emitter that plays on enable starts as it is added. Time moves only
 * when Frames steps the engine, while Emit, Clear and switching an object off change the particle
 * count at once, between frames.
 */
#include "platform/core/TimeScale.h"
#include "platform/anim/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

using namespace platform;

namespace {

class ParticleTest : public anim_test::AnimTest {
 protected:
  // The base the tests vary: one cycle of 1 s, and ranges whose two ends are equal, so no random
  // draw changes a lifetime, speed or size. At angle 0 a particle flies along +x at 2 units a
  // second. It sets no bursts or rate, so a test adds the emission it wants to count.
  static ParticleSettings Simple() {
    ParticleSettings s;
    s.duration = 1;
    s.lifetime = {0.5f, 0.5f};
    s.speed = {2, 2};
    s.angle = 0;
    s.size = {1, 1};
    return s;
  }
};

TEST_F(ParticleTest, BurstsComeAtTheirTimesAndTheEffectDiesOut) {
  ParticleSettings s = Simple();
  // Longer than the 0.5 s between the bursts, so both are alive together at 0.5 s: five aged 0.5
  // and three just born make 8. With the base lifetime of 0.5 s the first five would die in that
  // same frame.
  s.lifetime = {0.6f, 0.6f};
  s.bursts = {{0, 5}, {0.5f, 3}};
  auto* go = GameObject::Create("spark");
  auto* e = go->AddComponent<ParticleEmitter>(s);
  EXPECT_TRUE(e->IsPlaying());
  Frames(1, 0.25f);
  ASSERT_EQ(e->particleCount(), 5);
  EXPECT_FLOAT_EQ(e->particles()[0].age, 0.25f);  // born at 0, a quarter second ago
  EXPECT_FLOAT_EQ(e->particles()[0].position.x, 0.5f);
  Frames(1, 0.25f);
  EXPECT_EQ(e->particleCount(), 8);
  Frames(1, 0.25f);  // 0.75 s: the first five are gone
  EXPECT_EQ(e->particleCount(), 3);
  Frames(1, 0.25f);  // the cycle is over, the last three still fly
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_TRUE(e->IsAlive());
  // At 1.25 s the second burst is 0.75 s old, past its 0.6 s. The emitter stopped playing a frame
  // earlier, but it counts as alive until its last particle is gone.
  Frames(1, 0.25f);
  EXPECT_EQ(e->particleCount(), 0);
  EXPECT_FALSE(e->IsAlive());
}

TEST_F(ParticleTest, RateGravitySizeAndColourOverLife) {
  ParticleSettings s = Simple();
  s.rate = 10;
  s.bursts = {{0, 1}};
  s.lifetime = {2, 2};
  s.speed = {0, 0};
  s.gravity = {0, -4};
  s.sizeOverLife = {{0, 1}, {1, 0}};
  s.colorOverLife = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
  s.color = Color(1, 0, 0, 1);
  auto* e = GameObject::Create("smoke")->AddComponent<ParticleEmitter>(s);
  // At 0.5 s the rate has given five births, at 0.1, 0.2, 0.3, 0.4 and 0.5 s, and the burst one
  // more at 0, hence 6. At 1 s it is ten and one. The 2 s lifetime keeps deaths out of the count.
  Frames(2, 0.25f);
  EXPECT_EQ(e->particleCount(), 6);
  Frames(2, 0.25f);
  EXPECT_EQ(e->particleCount(), 11);
  const Particle& first = e->particles()[0];  // the burst's
  EXPECT_FLOAT_EQ(first.age, 1.0f);
  EXPECT_FLOAT_EQ(first.velocity.y, -4.0f);
  EXPECT_FLOAT_EQ(first.position.y, -2.5f);  // v += g dt, then p += v dt, in four steps
  // Age 1 of a 2 s life is the middle of both curves: size 1 falls to 0.5, and the curve's alpha
  // of 0.5 multiplies the red base colour, leaving its other channels as they were.
  EXPECT_FLOAT_EQ(first.size, 0.5f);
  EXPECT_EQ(first.color, Color(1, 0, 0, 0.5f));
  // The rate spreads its particles over the step: one every 0.1 s.
  EXPECT_NEAR(e->particles()[1].age, 0.9f, 1e-5f);
  EXPECT_NEAR(e->particles().back().age, 0.0f, 1e-5f);
}

TEST_F(ParticleTest, LoopsUntilStoppedThenPlaysOut) {
  ParticleSettings s = Simple();
  s.loop = true;
  s.duration = 0.5f;
  s.bursts = {{0, 2}};
  auto* e = GameObject::Create("frost")->AddComponent<ParticleEmitter>(s);
  Frames(1, 0.25f);
  EXPECT_EQ(e->particleCount(), 2);
  Frames(1, 0.25f);  // the next cycle begins at 0.5 s as the first pair dies
  ASSERT_EQ(e->particleCount(), 2);
  // The count alone can't tell the new pair from the old one, as both are two particles. Age 0
  // shows that the first pair, 0.5 s old, was removed in the frame that bore the second.
  EXPECT_FLOAT_EQ(e->particles()[0].age, 0);
  Frames(8, 0.25f);
  EXPECT_TRUE(e->IsPlaying());
  // Stop ends the births but keeps what already flies. The pair born at 2.5 s, in this last frame,
  // is still there, and three more frames bring it to 0.75 s, past its 0.5 s life.
  e->Stop();
  EXPECT_TRUE(e->IsAlive());
  Frames(3, 0.25f);
  EXPECT_FALSE(e->IsAlive());
}

TEST_F(ParticleTest, TheSameEffectAtAnyFrameRate) {
  ParticleSettings s = Simple();
  s.rate = 8;
  // Longer than the 1 s each run lasts, so nothing dies and the count is births alone: 8 a second
  // gives 8. The oldest is born at 0.125 s, which makes it about 0.875 s old at the end of either
  // run.
  s.lifetime = {3, 3};
  s.gravity = {0, -2};
  s.speed = {1, 1};
  auto count = [&](int frames, float dt) {
    auto* go = GameObject::Create("e");
    auto* e = go->AddComponent<ParticleEmitter>(s);
    Frames(frames, dt);
    // Both results are copied out before Destroy, because the emitter goes with its object.
    // front() needs at least one living particle, which the rate and lifetime above provide.
    int n = e->particleCount();
    float oldestAge = e->particles().front().age;
    Destroy(go);
    Frames(1, dt);
    return std::pair(n, oldestAge);
  };
  auto fast = count(60, 1.0f / 60);
  auto slow = count(4, 0.25f);
  EXPECT_EQ(fast.first, slow.first);
  EXPECT_NEAR(fast.second, slow.second, 1e-4f);
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
  ParticleSettings s = Simple();
  s.maxParticles = 4;
  auto* e = GameObject::Create("blood")->AddComponent<ParticleEmitter>(s);
  e->Emit(10);
  EXPECT_EQ(e->particleCount(), 4);
  e->Clear();
  EXPECT_EQ(e->particleCount(), 0);
  // A negative count adds nothing and takes nothing away.
  e->Emit(-3);
  EXPECT_EQ(e->particleCount(), 0);

  // A rate built in code far past what the emitter holds fills it and no more
  // (its births in one step are more than an int can count).
  ParticleSettings flood = Simple();
  // One step of 1/60 s would owe about 1.7e10 births, while an int ends near 2.1e9, so the births
  // have to be limited before they are held in one. Settings read from JSON can't get here: their
  // rate stops at 10000.
  flood.rate = 1e12f;
  flood.maxParticles = 50;
  auto* f = GameObject::Create("flood")->AddComponent<ParticleEmitter>(flood);
  f->Play();
  Frames(3, 1.0f / 60);
  EXPECT_EQ(f->particleCount(), 50);
}

TEST_F(ParticleTest, AliveCoversChildrenAndSwitchingOffClears) {
  ParticleSettings quiet = Simple();
  quiet.playOnEnable = false;
  ParticleSettings smoke = Simple();
  smoke.lifetime = {2, 2};
  smoke.bursts = {{0, 3}};
  auto* root = GameObject::Create("explosion");
  auto* parent = root->AddComponent<ParticleEmitter>(quiet);
  auto* child = GameObject::Create("smoke", root->transform())->AddComponent<ParticleEmitter>(smoke);
  Frames(1, 0.25f);
  // With false the emitter answers for itself alone, and this one never played. Without it the
  // child's three particles count as well, so whoever waits for the whole effect to end should ask
  // without the argument.
  EXPECT_FALSE(parent->IsAlive(false));
  EXPECT_TRUE(parent->IsAlive());
  auto* holder = GameObject::Create("holder");  // an effect whose root has no emitter
  root->transform()->SetParent(holder->transform());
  EXPECT_TRUE(ParticleEmitter::AnyAlive(holder));
  child->gameObject()->SetActive(false);
  EXPECT_FALSE(ParticleEmitter::AnyAlive(holder));
  EXPECT_EQ(child->particleCount(), 0);
  EXPECT_FALSE(parent->IsAlive());
  child->gameObject()->SetActive(true);  // a pooled effect replays from the start
  EXPECT_TRUE(child->IsPlaying());
  Frames(1, 0.25f);
  EXPECT_EQ(child->particleCount(), 3);
  root->SetActive(false);
  EXPECT_FALSE(parent->IsAlive());
}

TEST_F(ParticleTest, WorldAndLocalSpace) {
  ParticleSettings world = Simple();
  // No speed and a long life leave the move of the object as the only thing that can shift a
  // particle. Both are emitted at the origin before their objects go to x = 3, and both positions
  // are read in world coordinates.
  world.speed = {0, 0};
  world.lifetime = {5, 5};
  ParticleSettings local = world;
  local.worldSpace = false;
  auto* a = GameObject::Create("a");
  auto* w = a->AddComponent<ParticleEmitter>(world);
  auto* b = GameObject::Create("b");
  auto* l = b->AddComponent<ParticleEmitter>(local);
  w->Emit(1);
  l->Emit(1);
  a->transform()->SetPosition({3, 0, 0});
  b->transform()->SetPosition({3, 0, 0});
  Frames(1, 0.25f);
  EXPECT_EQ(w->particles()[0].position, Vector2(0, 0));  // stays where it was born
  EXPECT_EQ(l->particles()[0].position, Vector2(3, 0));  // follows its emitter
}

TEST_F(ParticleTest, ASeedReplaysTheSameEffect) {
  auto run = [&] {
    // The emitter draws from the shared random state, so it is set before the object exists. Two
    // runs then make the same draws in the same order, and the floats can be compared exactly,
    // without a tolerance.
    Random::InitState(42);
    auto* go = GameObject::Create("sparks");
    auto* e = go->AddComponent<ParticleEmitter>("particles/sparks");
    Frames(10, 1.0f / 30);
    std::vector<float> out;
    for (const Particle& p : e->particles()) out.insert(out.end(), {p.position.x, p.position.y, p.size, p.color.g});
    Destroy(go);
    Frames(1, 1.0f / 30);
    return out;
  };
  std::vector<float> first = run();
  // Two empty lists would be equal too, so the effect must still have particles after a third of a
  // second.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(run(), first);
}

TEST_F(ParticleTest, SettingsFromJson) {
  auto sparks = ParticleSettings::Load("particles/sparks");
  ASSERT_TRUE(sparks);
  EXPECT_EQ(sparks->bursts.size(), 2u);
  EXPECT_EQ(sparks->lifetime.min, 0.3f);
  EXPECT_EQ(sparks->lifetime.max, 0.6f);
  EXPECT_TRUE(sparks->color2.has_value());
  EXPECT_EQ(sparks->sortingLayer, SortingLayers::Effects);
  EXPECT_EQ(sparks->sortingOrder, 5);
  EXPECT_EQ(sparks->sprite, "sprites/fx/spark");
  auto cloud = ParticleSettings::Load("particles/poison_cloud");
  ASSERT_TRUE(cloud);
  EXPECT_FALSE(cloud->worldSpace);
  EXPECT_TRUE(cloud->loop);
  EXPECT_EQ(cloud->lifetime.min, 1.5f);
  EXPECT_NEAR(cloud->ColorAt(0.3f).a, 160 / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(cloud->SizeAt(0.5f), 1.0f);

  // Bad settings, each with a piece of the message it must cause. The message gives the path to
  // the value at fault, with indices from 0: in sizeOverLife the second key's time, 0.2, comes
  // before the first key's 0.5, so the path is sizeOverLife[1][0].
  const std::pair<const char*, const char*> cases[] = {
      {R"({"lifeTime": 1})", "particle settings: unknown key \"lifeTime\""},
      {R"({"duration": 0})", "duration"},
      {R"({"lifetime": [2, 1]})", "lifetime: the first number is the smaller one"},
      {R"({"lifetime": 0})", "lifetime"},
      {R"({"bursts": [{"time": 3, "count": 1}]})", "bursts[0].time"},
      {R"({"bursts": [{"time": 0}]})", "bursts[0]: \"count\" is missing"},
      {R"({"maxParticles": 0})", "maxParticles"},
      {R"({"rate": 1e9})", "rate: must be from 0 to 10000"},
      {R"({"rate": 1e30})", "rate"},
      {R"({"spread": 400})", "spread"},
      {R"({"sizeOverLife": [[0.5, 1], [0.2, 1]]})", "sizeOverLife[1][0]"},
      {R"({"colorOverLife": [[0, "#12"]]})", "colorOverLife[0][1]"},
      {R"({"sortingLayer": "Sky"})", "not a sorting layer"},
      {R"({"space": "screen"})", "space"},
      {R"({"gravity": 9.8})", "gravity: must be a point [x, y] (it is 9.8)"},
      {"{", "not valid JSON"},
  };
  for (auto [json, problem] : cases) {
    // Fresh for each case, so a message left by the one before can't satisfy the search.
    std::string error;
    EXPECT_FALSE(ParticleSettings::Parse(json, &error)) << json;
    EXPECT_NE(error.find(problem), std::string::npos) << "wanted \"" << problem << "\", got \"" << error << "\"";
  }
}

TEST_F(ParticleTest, ABadSettingsFileLeavesAnInertEmitter) {
  auto* e = GameObject::Create("bad")->AddComponent<ParticleEmitter>("particles/typo");
  // A second emitter on the same file checks that the problem is logged once for the file, not
  // once for each emitter that names it.
  GameObject::Create("bad2")->AddComponent<ParticleEmitter>("particles/typo");
  e->Play();
  e->Emit(5);
  Frames(3, 0.25f);
  EXPECT_EQ(e->particleCount(), 0);
  EXPECT_FALSE(e->IsAlive());
  EXPECT_EQ(Log::Count("particles/typo"), 1u);
  EXPECT_TRUE(Log::Contains("particles/typo.json: unknown key \"lifeTime\""));
}

TEST_F(ParticleTest, RealTimeEmittersRunWhilePaused) {
  ParticleSettings s = Simple();
  s.unscaledTime = true;
  s.rate = 4;
  auto* e = GameObject::Create("ui sparkle")->AddComponent<ParticleEmitter>(s);
  TimeScale::SetRunning(0);
  Frames(3, 0.25f);
  // Births come at 0.25, 0.5 and 0.75 s of real time, but the first is 0.5 s old by the third
  // frame and has reached the end of its life, so two remain.
  EXPECT_EQ(e->particleCount(), 2);
}

}  // namespace
