// Kept templates: a destroyed copy is parked and the next Instantiate hands it
// out again, as a new copy in every way the game can see: old handles stay
// gone, its lifecycle runs again, it runs and sorts as the newest object, and
// what play changed is back as the builder left it. A copy that cannot be put
// back (a part that cannot renew, a tree that lost or gained parts, another
// builder) is freed and a new one is built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

std::vector<std::string> calls;
int builds = 0;

// Renewable: counts its hits, which play changes, and points at a child its
// builder made.
class Part : public Component {
 public:
  explicit Part(std::string n) : name_(std::move(n)) {}
  int hits = 0;
  Handle<GameObject> child;

 protected:
  void Awake() override { calls.push_back(name_ + ":Awake"); }
  void OnEnable() override { calls.push_back(name_ + ":OnEnable"); }
  void Start() override { calls.push_back(name_ + ":Start"); }
  void Update() override { calls.push_back(name_ + ":Update"); }
  void OnDestroy() override { calls.push_back(name_ + ":OnDestroy"); }
  bool Renew() override {
    hits = 0;
    return true;
  }
  void OnRevive() override { child.Relink(); }

 private:
  std::string name_;
};

// Not renewable: the default.
class Plain : public Component {};

class KeptTemplateTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
    builds = 0;
    kept = Templates::Register("Test/Kept", [](GameObject& root) {
      ++builds;
      auto* p = root.AddComponent<Part>("root");
      auto* kid = GameObject::Create("kid", root.transform());
      kid->transform()->SetLocalPosition({0, 1, 0});
      auto* s = kid->AddComponent<SpriteRenderer>();
      s->sprite = "sprites/a_long_enough_path_for_the_heap";
      kid->SetActive(false);
      p->child = kid;
    });
    Templates::KeepForReuse("Test/Kept");
  }
  // Destroyed, then the frame ends: parked.
  void Kill(GameObject* go) {
    Destroy(go);
    Frame();
  }
  const Template* kept = nullptr;
};

TEST_F(KeptTemplateTest, ADestroyedCopyComesBackAsANewOne) {
  GameObject* a = Instantiate(kept, {1, 2, 0});
  Part* part = a->GetComponent<Part>();
  GameObject* kid = a->transform()->GetChild(0)->gameObject();
  Handle<GameObject> oldObject = a;
  Handle<Part> oldPart = part;
  Handle<GameObject> oldKid = kid;
  Frame();
  part->hits = 7;
  kid->SetActive(true);
  kid->transform()->SetLocalPosition({5, 5, 0});
  kid->GetComponent<SpriteRenderer>()->sprite = "other";
  Kill(a);
  EXPECT_FALSE(oldObject);
  EXPECT_FALSE(oldPart);
  EXPECT_FALSE(oldKid);
  calls.clear();

  GameObject* b = Instantiate(kept, {3, 4, 0});
  EXPECT_EQ(builds, 1);  // not built again
  EXPECT_EQ(engine->reusedCount(), 1u);
  EXPECT_EQ(b, a);
  EXPECT_FALSE(oldObject) << "a handle from before the reuse must not see the new copy";
  EXPECT_FALSE(oldPart);
  EXPECT_TRUE(Handle<GameObject>(b));
  EXPECT_EQ(b->transform()->position(), (Vector3{3, 4, 0}));
  Part* p = b->GetComponent<Part>();
  EXPECT_EQ(p->hits, 0);
  ASSERT_TRUE(p->child) << "the builder's handle to its own child follows it into its new life";
  EXPECT_EQ(p->child.get(), kid);
  EXPECT_FALSE(kid->activeSelf());
  EXPECT_EQ(kid->transform()->localPosition(), (Vector3{0, 1, 0}));
  EXPECT_EQ(kid->GetComponent<SpriteRenderer>()->sprite, "sprites/a_long_enough_path_for_the_heap");
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"root:Awake", "root:OnEnable", "root:Start", "root:Update"}));
}

TEST_F(KeptTemplateTest, AReusedCopyRunsAndSortsAsTheNewestObject) {
  auto* parent = GameObject::Create("parent");
  GameObject* a = Instantiate(kept, {}, 0, parent->transform());
  Frame();
  Kill(a);
  GameObject* between = GameObject::Create("between");
  between->AddComponent<Part>("between");
  GameObject* b = Instantiate(kept, {}, 0, parent->transform());
  ASSERT_EQ(b, a);
  EXPECT_GT(b->GetComponent<Part>()->serial(), between->GetComponent<Part>()->serial());
  EXPECT_EQ(FindObjectsOfType<Part>().back(), b->GetComponent<Part>());
  EXPECT_EQ(SceneManager::GetActiveScene().objects().back().get(), b->transform()->GetChild(0)->gameObject())
      << "the copy's objects are the scene's last, in their order";
  EXPECT_EQ(parent->transform()->children().back(), b->transform());
  calls.clear();
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"between:Start", "root:Start", "between:Update", "root:Update"}));
}

TEST_F(KeptTemplateTest, ACopyThatCannotBePutBackIsFreedAndANewOneBuilt) {
  struct Case {
    const char* what;
    void (*spoil)(GameObject&);
  };
  const Case cases[] = {
      {"a part added in play", [](GameObject& go) { go.AddComponent<Part>("more"); }},
      {"a part destroyed in play", [](GameObject& go) { Destroy(go.GetComponent<Part>()); }},
      {"a child destroyed in play", [](GameObject& go) { Destroy(go.transform()->GetChild(0)->gameObject()); }},
      {"a child brought in", [](GameObject& go) { GameObject::Create("stranger", go.transform()); }},
  };
  for (const Case& c : cases) {
    GameObject* a = Instantiate(kept);  // after the first case, the last case's copy
    c.spoil(*a);
    Frame();
    Kill(a);
    const int before = builds;
    GameObject* b = Instantiate(kept);
    EXPECT_EQ(builds, before + 1) << c.what;
    EXPECT_EQ(b->GetComponents<Part>().size(), 1u) << c.what;
    EXPECT_EQ(b->transform()->childCount(), 1) << c.what;
    Kill(b);
  }
  // A builder's part that cannot renew.
  int plainBuilds = 0;
  const Template* plain = Templates::Register("Test/Plain", [&plainBuilds](GameObject& root) {
    ++plainBuilds;
    root.AddComponent<Plain>();
  });
  Templates::KeepForReuse("Test/Plain");
  Kill(Instantiate(plain));
  Instantiate(plain);
  EXPECT_EQ(plainBuilds, 2);
}

TEST_F(KeptTemplateTest, ParkedCopiesOfAnotherBuilderOrAnotherSceneAreNotHandedOut) {
  Kill(Instantiate(kept));
  Templates::Register("Test/Kept", [](GameObject& root) {
    ++builds;
    root.AddComponent<Part>("second");
  });
  Instantiate(kept);
  EXPECT_EQ(builds, 2) << "a builder registered again makes its own copies";

  SceneManager::Register("Other", 5, [](Scene&) {});
  Kill(Instantiate(kept));
  EXPECT_EQ(builds, 3);
  SceneManager::LoadScene("Other");
  Frame();  // the parked copy goes with its scene
  Instantiate(kept);
  EXPECT_EQ(builds, 4);
}

TEST_F(KeptTemplateTest, TemplatesThatAreNotKeptAreFreed) {
  Templates::KeepForReuse("Test/Kept", false);
  Kill(Instantiate(kept));
  Instantiate(kept);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(engine->reusedCount(), 0u);
  EXPECT_FALSE(Templates::KeepForReuse("Test/Nowhere"));
}

}  // namespace
