/*
 * Drives small trees of objects through whole frames and compares the exact sequence of lifecycle
 * calls their components hear. Probe components append "name:Call" to one shared list, and a test
 * holds the whole list against the expected one, so an extra or missing call fails just as a wrong
 * order does. Most tests clear the list between steps so that a comparison covers only what came
 * since. The last part also covers template building, look-ups by type and tag, and how world
 * transforms follow from parents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {
std::vector<std::string> calls;
bool recordFixed = false;  // fixed steps depend on the frame length; most tests leave them out

// Writes every lifecycle call it hears as "name:Call".
class Probe : public Component {
 public:
  explicit Probe(std::string n) : tag_(std::move(n)) {}
  // A hook for one Update: it runs after that Update is logged, so whatever it causes appears
  // right behind "name:Update". Tests use it to destroy, create or switch things in the middle of
  // a pass.
  std::function<void()> onUpdate;

 protected:
  void Awake() override { calls.push_back(tag_ + ":Awake"); }
  void OnEnable() override { calls.push_back(tag_ + ":OnEnable"); }
  void Start() override { calls.push_back(tag_ + ":Start"); }
  void Update() override {
    calls.push_back(tag_ + ":Update");
    if (onUpdate) {
      // The function runs from a local, so a hook that gives onUpdate a new value does not destroy
      // the code it is running in.
      auto f = std::move(onUpdate);
      f();
    }
  }
  void LateUpdate() override { calls.push_back(tag_ + ":LateUpdate"); }
  void FixedUpdate() override {
    if (recordFixed) calls.push_back(tag_ + ":FixedUpdate");
  }
  void OnDisable() override { calls.push_back(tag_ + ":OnDisable"); }
  void OnDestroy() override { calls.push_back(tag_ + ":OnDestroy"); }

 private:
  std::string tag_;
};

using Calls = std::vector<std::string>;

class LifecycleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The list and the flag are globals that outlive a test, so both are put back here after the
    // base set-up.
    EngineTest::SetUp();
    calls.clear();
    recordFixed = false;
  }
};

TEST_F(LifecycleTest, CreatedActiveRunsAwakeEnableAtOnceThenStartBeforeFirstUpdate) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Probe>("a");
  recordFixed = true;
  EXPECT_EQ(calls, (Calls{"a:Awake", "a:OnEnable"}));
  calls.clear();
  Frame(0.02f);  // exactly one fixed step
  EXPECT_EQ(calls, (Calls{"a:Start", "a:Update", "a:LateUpdate"}))
      << "FixedUpdate only runs for started components";
  calls.clear();
  Frame(0.02f);
  // The same frame length now yields a FixedUpdate, heard before Update, because Start ran in the
  // frame before.
  EXPECT_EQ(calls, (Calls{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, CreatedInactiveIsAwokenOnFirstActivation) {
  auto* go = GameObject::Create("a");
  // Switched off before the component is added; otherwise AddComponent would run Awake and
  // OnEnable at once.
  go->SetActive(false);
  go->AddComponent<Probe>("a");
  Frame();
  EXPECT_TRUE(calls.empty());
  go->SetActive(true);
  EXPECT_EQ(calls, (Calls{"a:Awake", "a:OnEnable"}));
  // Awake belongs to the first activation only; later switches give just OnDisable and OnEnable.
  // No frame runs in between, so the calls come from within SetActive itself.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(calls, (Calls{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable"}));
}

TEST_F(LifecycleTest, DisableAndDeactivationWithChildren) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", parent->transform());
  auto* pp = parent->AddComponent<Probe>("p");
  child->AddComponent<Probe>("c");
  Frame();
  calls.clear();

  // This switches off one component, not its object, so the child's component goes on updating.
  pp->SetEnabled(false);
  EXPECT_EQ(calls, (Calls{"p:OnDisable"}));
  Frame();
  EXPECT_EQ(calls, (Calls{"p:OnDisable", "c:Update", "c:LateUpdate"}));
  calls.clear();

  parent->SetActive(false);  // immediate and recursive; the disabled one hears nothing
  EXPECT_EQ(calls, (Calls{"c:OnDisable"}));
  // The child's own switch was never touched; only its place under an inactive parent makes it
  // inactive.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  calls.clear();
  Frame();
  EXPECT_TRUE(calls.empty());

  parent->SetActive(true);
  // The parent's component stays silent because it is still disabled itself: a component hears
  // OnEnable only when both it and its object are on.
  EXPECT_EQ(calls, (Calls{"c:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  auto* go = GameObject::Create("a");
  auto* child = GameObject::Create("b", go->transform());
  Probe* p = go->AddComponent<Probe>("a");
  child->AddComponent<Probe>("b");
  Handle<GameObject> h = go;
  Handle<Probe> hp = p;
  Frame();
  calls.clear();

  // Capturing by reference is fine here, as the hook runs inside the Frame call below while the
  // locals are still alive.
  p->onUpdate = [&] {
    Destroy(go);
    EXPECT_TRUE(h) << "the object still answers until the end of the frame";
    EXPECT_EQ(go->GetComponent<Probe>(), p);
  };
  Frame();
  // Both objects finish the frame, LateUpdate included. Then the tree goes parent first, with each
  // component hearing OnDisable directly before its own OnDestroy.
  EXPECT_EQ(calls, (Calls{"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate", "a:OnDisable", "a:OnDestroy",
                          "b:OnDisable", "b:OnDestroy"}));
  EXPECT_FALSE(h);
  EXPECT_FALSE(hp);
  EXPECT_EQ(h.get(), nullptr);
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
  auto* go = GameObject::Create("a");
  Probe* p = go->AddComponent<Probe>("a");
  Frame();
  calls.clear();
  p->onUpdate = [&] { GameObject::Create("n")->AddComponent<Probe>("n"); };
  Frame();
  // Awake and OnEnable run inside AddComponent, between a's two calls. The newcomer gets no
  // LateUpdate in this frame either, since it has not started.
  EXPECT_EQ(calls, (Calls{"a:Update", "n:Awake", "n:OnEnable", "a:LateUpdate"}));
  calls.clear();
  Frame();
  // Start comes ahead of the whole Update pass, so n starts before a updates although a is the
  // older one.
  EXPECT_EQ(calls, (Calls{"n:Start", "a:Update", "n:Update", "a:LateUpdate", "n:LateUpdate"}));
}

// Components switched off leave the frame's lists and join again when
// switched on: they keep their creation-order place, and one switched on
// during a pass runs in it exactly when its place is still ahead.
TEST_F(LifecycleTest, SwitchedBackOnKeepsItsPlaceInThePhases) {
  Probe* a = GameObject::Create("a")->AddComponent<Probe>("a");
  Probe* b = GameObject::Create("b")->AddComponent<Probe>("b");
  Probe* c = GameObject::Create("c")->AddComponent<Probe>("c");
  Frame();
  b->SetEnabled(false);
  c->SetEnabled(false);
  Frame();  // both have left the lists
  calls.clear();

  // Switched on ahead of the pass's place: runs in this pass, in order.
  a->onUpdate = [&] {
    // Switched on in reverse, c before b: OnEnable follows the order of the calls, while Update
    // still follows the order of creation.
    c->SetEnabled(true);
    b->SetEnabled(true);
  };
  Frame();
  EXPECT_EQ(calls, (Calls{"a:Update", "c:OnEnable", "b:OnEnable", "b:Update", "c:Update", "a:LateUpdate",
                          "b:LateUpdate", "c:LateUpdate"}));
  calls.clear();

  // Off and on again in one pass before its turn: runs once, in its place.
  a->onUpdate = [&] {
    // Leaving and rejoining in one pass must neither lose b's turn nor give it two.
    b->SetEnabled(false);
    b->SetEnabled(true);
  };
  Frame();
  EXPECT_EQ(calls, (Calls{"a:Update", "b:OnDisable", "b:OnEnable", "b:Update", "c:Update", "a:LateUpdate",
                          "b:LateUpdate", "c:LateUpdate"}));
  calls.clear();

  // Switched on behind the pass's place: its turn comes next frame, first.
  a->SetEnabled(false);
  Frame();
  calls.clear();
  c->onUpdate = [&] { a->SetEnabled(true); };
  Frame();
  // Update has already gone past a's place, so a misses it. LateUpdate is a later pass that begins
  // after the switch, so a runs there, and first.
  EXPECT_EQ(calls, (Calls{"b:Update", "c:Update", "a:OnEnable", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate"}));
  calls.clear();
  Frame();
  EXPECT_EQ(calls, (Calls{"a:Update", "b:Update", "c:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate"}));
}

TEST_F(LifecycleTest, TemplatesHoldLifecycleBackUntilBuilt) {
  // The builder logs "built" itself, which shows that none of the components it added has heard
  // Awake by then. Afterwards the calls go component by component, Awake then OnEnable, root
  // before kid.
  const Template* t = Templates::Register("Test/Thing", [](GameObject& root) {
    root.AddComponent<Probe>("root");
    auto* kid = GameObject::Create("kid", root.transform());
    kid->AddComponent<Probe>("kid");
    calls.push_back("built");
  });
  EXPECT_EQ(Templates::Find("Test/Thing"), t);
  EXPECT_EQ(Templates::Find("Test/Missing"), nullptr);
  GameObject* a = Instantiate(t, {1, 2, 0});
  EXPECT_EQ(calls, (Calls{"built", "root:Awake", "root:OnEnable", "kid:Awake", "kid:OnEnable"}));
  // The copy is named after the part of the template's name behind the slash.
  EXPECT_EQ(a->name, "Thing");
  EXPECT_EQ(a->sourceTemplate(), t);
  EXPECT_EQ(a->transform()->position(), (Vector3{1, 2, 0}));
  GameObject* b = Instantiate(t);
  // Two copies of one template share no components.
  EXPECT_NE(a->GetComponentInChildren<Probe>(), b->GetComponentInChildren<Probe>());
  EXPECT_EQ(b->GetComponentsInChildren<Probe>().size(), 2u);
}

TEST_F(LifecycleTest, LookUpsRespectActivity) {
  auto* a = GameObject::Create("a");
  a->tag = "Enemy";
  a->AddComponent<Probe>("a");
  auto* b = GameObject::Create("b");
  b->tag = "Enemy";
  b->AddComponent<Probe>("b");
  b->SetActive(false);
  // Look-ups by type leave out what is inactive unless true is passed; the look-ups by tag below
  // skip it as well.
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 2u);
  EXPECT_EQ(FindGameObjectsWithTag("Enemy").size(), 1u);
  EXPECT_EQ(FindWithTag("Enemy"), a);
  // The search begins with the object itself, so its own component is found before those of its
  // children.
  EXPECT_EQ(a->GetComponentInChildren<Probe>(), a->GetComponent<Probe>());
  auto* inactiveChild = GameObject::Create("c", a->transform());
  inactiveChild->SetActive(false);
  inactiveChild->AddComponent<Probe>("c");
  EXPECT_EQ(a->GetComponentsInChildren<Probe>().size(), 1u);
  EXPECT_EQ(a->GetComponentsInChildren<Probe>(true).size(), 2u);
}

TEST_F(LifecycleTest, WorldTransformsComposeThroughParents) {
  auto* p = GameObject::Create("p");
  p->transform()->SetLocalPosition({2, 0, 0});
  p->transform()->SetLocalEulerZ(90);
  p->transform()->SetLocalScale({2, 2, 1});
  auto* c = GameObject::Create("c", p->transform());
  c->transform()->SetLocalPosition({1, 0, 0});
  // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by the
  // parent's (2, 0) to (2, 2). Its up (0, 1) turns into (-1, 0).
  Vector3 w = c->transform()->position();
  EXPECT_NEAR(w.x, 2, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  EXPECT_NEAR(c->transform()->up().x, -1, 1e-5);
  // Asked again after the parent moved or turned, the world place follows.
  p->transform()->SetLocalPosition({3, 0, 0});
  EXPECT_NEAR(c->transform()->position().x, 3, 1e-5);
  p->transform()->SetLocalEulerZ(0);
  // Without the turn the offset is (2, 0) again, so x is 3 + 2 = 5.
  EXPECT_NEAR(c->transform()->position().x, 5, 1e-5);
  EXPECT_NEAR(c->transform()->position().y, 0, 1e-5);
  p->transform()->SetLocalPosition({2, 0, 0});
  p->transform()->SetLocalEulerZ(90);
  // Setting a world position works backwards through the parent: (0, 0) less (2, 0) is (-2, 0),
  // turned back by 90 degrees it is (0, 2), and divided by the scale it is (0, 1).
  c->transform()->SetPosition({0, 0, 0});
  EXPECT_NEAR(c->transform()->localPosition().y, 1, 1e-5);
  // Leaving the parent keeps the world position and turn, so the 90 degrees that came from the
  // parent become the child's own.
  c->transform()->SetParent(nullptr);
  EXPECT_NEAR(c->transform()->position().x, 0, 1e-5);
  EXPECT_NEAR(c->transform()->eulerZ(), 90, 1e-4);
}

}  // namespace

namespace {
// An object's first calls come at creation, so even one destroyed in the same Update hears
// OnDisable and OnDestroy to match them. The second frame is there to show that no Start or Update
// arrives late.
TEST_F(LifecycleTest, ObjectCreatedAndDestroyedInOneFrameNeverStarts) {
  auto* go = GameObject::Create("a");
  Probe* p = go->AddComponent<Probe>("a");
  Frame();
  calls.clear();
  p->onUpdate = [&] {
    auto* n = GameObject::Create("n");
    n->AddComponent<Probe>("n");
    Destroy(n);
  };
  Frame();
  Frame();
  EXPECT_EQ(calls, (Calls{"a:Update", "n:Awake", "n:OnEnable", "a:LateUpdate", "n:OnDisable", "n:OnDestroy",
                          "a:Update", "a:LateUpdate"}));
}
}  // namespace
