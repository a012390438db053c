// The start-up scenes' host-facing components: the privacy gate's fit and its
// move on, the splash's wait and progress bar, loads of scenes the build does
// not have, the privacy-policy text view and the ad mask.
#include <gtest/gtest.h>

#include <string>

#include "HostFixture.h"
#include "host/FlashScene.h"
#include "host/JADMask.h"
#include "host/JPPDetails.h"
#include "host/JPrivacyPolicy.h"
#include "host/NextScene.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

using platform::GameObject;
using platform::SceneManager;

// Scenes, load time and screen size are kept in static platform state, so each test registers just
// the scenes it needs and TearDown wipes them. Frame, Answer, TakeSent and host come from the base
// fixture: Frame moves the game on, Answer plays a reply from the host, TakeSent returns what the
// game has sent since it was last called.
class StartupComponentsTest : public host_test::HostGameTest {
 protected:
  // The registry must be emptied while the fixture still exists: the splash builders hold `this`,
  // and one run by a later test would write through a dead pointer. The load time and screen size
  // would otherwise carry over too.
  void TearDown() override {
    SceneManager::ClearRegistry();
    SceneManager::SetBackgroundLoadSeconds(0.5f);
    platform::Screen::Reset();
    HostGameTest::TearDown();
  }
  // The builder keeps the pointer, not a copy of the name, so pass a string literal or something
  // that outlives the registration. "Next" yields a scene holding one object, "Next-thing".
  static void Plain(const char* name, int index) {
    SceneManager::Register(name, index, [name](platform::Scene&) { GameObject::Create(std::string(name) + "-thing"); });
  }
  // The first scene: a canvas with the gate and its consent view.
  static void RegisterGate() {
    SceneManager::Register("Gate", 0, [](platform::Scene&) {
      platform::CreateBuilt("Canvas", [](GameObject& go) {
        go.AddComponent<platform::Canvas>();
        go.AddComponent<platform::CanvasScaler>();
        go.AddComponent<JPrivacyPolicy>()->view = GameObject::Create("ConsentView", go.transform());
      });
    });
  }
  // A splash scene loading `next`, its parts reachable through `splash`.
  void RegisterSplash(const char* name, int index, std::string next) {
    // The builder runs at the load, long after this call returns, so `next` is captured by value.
    // Each splash scene that gets built overwrites `splash`, which therefore refers to the latest
    // one.
    SceneManager::Register(name, index, [this, next](platform::Scene&) {
      platform::CreateBuilt("Splash", [this, next](GameObject& go) {
        auto* f = go.AddComponent<FlashScene>();
        f->sceneLoad = next;
        f->LoadingObj = GameObject::Create("Loading", go.transform());
        // Bar and percentage hang under LoadingObj, so switching that one object shows or hides
        // both.
        f->slider = GameObject::Create("Bar", f->LoadingObj->transform())->AddComponent<platform::Slider>();
        f->progressText = GameObject::Create("Percent", f->LoadingObj->transform())->AddComponent<platform::Text>();
        splash = f;
      });
    });
  }
  // Counts frames at 60 a second, rounded to the nearest: 1.9 s is 114 frames, 0.2 s is 12. The
  // half added guards against a product that lands just under a whole number.
  void RunFor(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
  }
  std::string Active() { return SceneManager::ActiveSceneName(); }

  // A handle rather than a raw pointer, because the splash is destroyed by scene changes while the
  // tests still hold it.
  platform::Handle<FlashScene> splash;
};

std::vector<std::string> Shown(const JPPDetails& d) {
  std::vector<std::string> out;
  for (platform::Text* t : d.Labels()) out.push_back(t->text);
  return out;
}

TEST_F(StartupComponentsTest, TheGateFitsTheScreenHidesItsViewAndGoesOnAtOnce) {
  struct Case {
    int w, h;
    platform::Vector2 reference;
    float match;
  };
  // Wide screens match by height (1) and tall ones by width (0). The square 1000x1000 case pins
  // the tie: it takes the tall layout.
  for (Case c : {Case{1920, 1080, {1024, 576}, 1}, Case{1080, 1920, {576, 1024}, 0},
                 Case{1000, 1000, {576, 1024}, 0}}) {
    const JPrivacyPolicy::Fit fit = JPrivacyPolicy::FitFor(c.w, c.h);
    EXPECT_EQ(fit.referenceResolution.x, c.reference.x) << c.w << "x" << c.h;
    EXPECT_EQ(fit.referenceResolution.y, c.reference.y) << c.w << "x" << c.h;
    EXPECT_EQ(fit.matchWidthOrHeight, c.match) << c.w << "x" << c.h;
  }

  platform::Screen::SetSize(1920, 1080);
  RegisterGate();
  SceneManager::LoadScene(0);
  Frame();
  ASSERT_EQ(Active(), "Gate");
  auto* gate = platform::FindObjectOfType<JPrivacyPolicy>();
  // Switched on by hand so that finding it off a frame later proves the gate's start hid it.
  gate->view->SetActive(true);
  Frame();  // its start; with no start scene to go to, it stays to be looked at
  EXPECT_FALSE(gate->view->activeSelf());
  EXPECT_EQ(gate->GetComponent<platform::CanvasScaler>()->referenceResolution.x, 1024);
  EXPECT_EQ(gate->GetComponent<platform::CanvasScaler>()->matchWidthOrHeight, 1);
  // Now build index 1 exists, so the same gate leaves: the first frame brings the gate scene back,
  // the second runs its start and ends in "Start".
  Plain("Start", 1);
  SceneManager::LoadScene(0);
  Frame();
  Frame();
  EXPECT_EQ(Active(), "Start");
}

TEST_F(StartupComponentsTest, AMissingNextSceneSaysSoOnceAndNeverLoops) {
  // No start scene at all: the gate stays.
  RegisterGate();
  SceneManager::LoadScene(0);
  // Sixty frames with a single log line show that the gate tries once and does not retry every
  // frame.
  RunFor(1);
  EXPECT_EQ(Active(), "Gate");
  EXPECT_EQ(platform::Log::Count("not registered"), 1u);
  EXPECT_TRUE(platform::Log::Contains("Scene with build index 1 cannot be loaded: it is not registered; staying here"));

  // A splash elsewhere whose scene is missing goes to the start scene...
  platform::Log::ClearLines();
  // Both splashes name a missing scene, and the second is itself the start scene. Falling back
  // from there would reload it for ever, which is the loop this test rules out.
  RegisterSplash("Splash", 3, "Nowhere");
  RegisterSplash("Start", 1, "Nowhere");
  SceneManager::LoadScene(3);
  // Long enough for the first splash to pass its 2 s wait and fall back, but too short for the
  // start scene's own wait to end. The next 3 s cover that, giving one "not registered" line per
  // splash, two in all.
  RunFor(3);
  EXPECT_TRUE(platform::Log::Contains(
      "Scene 'Nowhere' cannot be loaded: it is not registered; going to the start scene (build index 1)"));
  EXPECT_EQ(Active(), "Start");
  // ...and there, with nowhere left to go, it stays without its bar.
  RunFor(3);
  EXPECT_EQ(Active(), "Start");
  EXPECT_EQ(platform::Log::Count("not registered"), 2u);
  EXPECT_TRUE(platform::Log::Contains("and the start scene (build index 1) is the one running; staying here"));
  ASSERT_TRUE(splash);
  EXPECT_FALSE(splash->LoadingObj->activeSelf());

  // The same helper answers the start panel's load of the home scene.
  EXPECT_EQ(NextScene::Load("Menu"), NextScene::Outcome::Stay);
  Plain("Menu", 2);
  // The outcome is returned at once; the active scene is checked only after the next frame.
  EXPECT_EQ(NextScene::Load("Menu"), NextScene::Outcome::Named);
  Frame();
  EXPECT_EQ(Active(), "Menu");
}

TEST_F(StartupComponentsTest, TheSplashWaitsThenFollowsTheLoadToTheNextScene) {
  struct Case {
    float progress, share;
    const char* label;
  };
  // Progress 0.9 counts as fully loaded, so the share is progress / 0.9 held within 0 to 1: 0.45
  // gives 0.5, 0.3 gives a third and "33%", 1 stays at 1 and -0.2 becomes 0.
  for (Case c : {Case{0, 0, "0%"}, Case{0.45f, 0.5f, "50%"}, Case{0.3f, 1 / 3.0f, "33%"}, Case{0.9f, 1, "100%"},
                 Case{1, 1, "100%"}, Case{-0.2f, 0, "0%"}}) {
    EXPECT_NEAR(FlashScene::Share(c.progress), c.share, 1e-6f) << c.progress;
    EXPECT_EQ(FlashScene::Percent(FlashScene::Share(c.progress)), c.label) << c.progress;
  }

  SceneManager::SetBackgroundLoadSeconds(1);
  RegisterSplash("Splash", 3, "Next");
  Plain("Next", 4);
  // Drops anything sent earlier, so the exact comparison below sees the splash's messages alone.
  TakeSent();
  SceneManager::LoadScene(3);
  Frame();
  EXPECT_EQ(TakeSent(), (std::vector<platform::SentMessage>{{"ADShowNative", "102"}, {"showIconNavtive", "0_100"}}));
  RunFor(1.9f);
  EXPECT_FALSE(splash->LoadingObj->activeSelf()) << "nothing shows for the first 2 s";
  RunFor(0.2f);
  EXPECT_TRUE(splash->LoadingObj->activeSelf());
  EXPECT_EQ(TakeSent(), (std::vector<platform::SentMessage>{{"ADShowNative", "144"}})) << "as the load starts";
  // With a 2 s wait and a 1 s load, this lands a little past the middle of the load. The bounds
  // are wide so that a few frames either way do not matter.
  RunFor(0.5f);
  const float share = splash->slider->value();
  EXPECT_GT(share, 0.3f);
  EXPECT_LT(share, 0.8f);
  EXPECT_EQ(splash->progressText->text, FlashScene::Percent(share));
  RunFor(0.7f);
  EXPECT_EQ(Active(), "Next");
}

TEST_F(StartupComponentsTest, ThePolicyViewOpensAtTheTopWithTheHostsText) {
  JPPDetails* details = platform::CreateBuilt("Policy", [](GameObject& go) {
                          auto* d = go.AddComponent<JPPDetails>();
                          d->View = GameObject::Create("View", go.transform());
                          GameObject* scroll = GameObject::Create("Scroll", d->View->transform());
                          platform::RectTransform::Of(scroll)->SetSizeDelta({400, 200});
                          d->scrollView = scroll->AddComponent<platform::ScrollRect>();
                          GameObject* content = GameObject::Create("Content", scroll->transform());
                          // Hung from the top edge and 200 tall to begin with, like the scroll
                          // area, so any greater height later comes from the text.
                          platform::RectTransform::Of(content)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, 0});
                          d->scrollView->content = platform::RectTransform::Of(content);
                          GameObject* text = GameObject::Create("Text", content->transform());
                          platform::RectTransform::Of(text)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0});
                          d->contetText = text->AddComponent<platform::Text>();
                          d->contetText->fontSize = 20;
                          d->View->SetActive(false);
                        })->GetComponent<JPPDetails>();
  TakeSent();
  details->show();
  // Both calls reach the host, yet the first answer settles them together: the second answer
  // further down changes nothing.
  details->show();
  EXPECT_EQ(host->Count("YinSiZhengCeVal"), 2u);
  Frame();
  EXPECT_FALSE(details->View->activeSelf()) << "no answer, no view";

  std::string policy;
  // Sixty lines at font size 20 need several times the 200 the content starts with, which makes a
  // height above 600 a sure sign of growth.
  for (int i = 1; i <= 60; ++i) policy += "Clause " + std::to_string(i) + ": we keep nothing we do not need.\n";
  Answer("callYSVal", policy);
  EXPECT_TRUE(details->View->activeSelf());
  EXPECT_EQ(Shown(*details), JPPDetails::Pieces(policy, JPPDetails::kPieceBytes));
  EXPECT_GT(details->scrollView->content->rect().height, 600) << "the content grows to the text";
  EXPECT_FLOAT_EQ(details->scrollView->verticalNormalizedPosition(), 1);
  Answer("callYSVal", "a second answer nobody asked for");
  EXPECT_EQ(Shown(*details), JPPDetails::Pieces(policy, JPPDetails::kPieceBytes)) << "one request, one answer";

  details->hide();
  EXPECT_FALSE(details->View->activeSelf());
  details->show();
  Answer("callYSVal", "-1");
  EXPECT_TRUE(details->View->activeSelf());
  EXPECT_EQ(Shown(*details), JPPDetails::Pieces(policy, JPPDetails::kPieceBytes)) << "-1 keeps the text it had";

  // A long policy becomes a column of labels each small enough to draw; a
  // shorter one after it uses fewer.
  std::string tome;
  // No line ends or blanks anywhere, and three-byte characters throughout, so the cuts have to
  // fall between characters. The whole comes to over 37,000 bytes.
  for (int i = 1; i <= 900; ++i) tome += "条款" + std::to_string(i) + "：我们只保存游戏进度。";
  details->show();
  Answer("callYSVal", tome);
  const std::vector<std::string> pieces = Shown(*details);
  EXPECT_GT(pieces.size(), 10u);
  std::string joined;
  for (const std::string& p : pieces) {
    EXPECT_LE(p.size(), JPPDetails::kPieceBytes);
    joined += p;
  }
  // Joining gives back the exact text only because it has no line ends; a cut made at a line end
  // drops that character.
  EXPECT_EQ(joined, tome);
  EXPECT_GT(details->scrollView->content->rect().height, 200.0f * pieces.size() / 2);
  details->show();
  Answer("callYSVal", "Short.");
  EXPECT_EQ(Shown(*details), std::vector<std::string>{"Short."});
}

TEST_F(StartupComponentsTest, APolicyIsCutAtLineEndsBlanksOrCharacters) {
  using V = std::vector<std::string>;
  struct Case {
    std::string text;
    size_t max;
    V pieces;
  };
  // A line end used as a cut is dropped, a blank stays with the piece before it, and otherwise the
  // cut falls at the limit, moved back to a whole character. "汉字" takes 6 bytes and a third
  // character would need 9, so pieces stop at 6. Of two line ends in a row only the one cut at
  // goes, leaving "abcd\n".
  for (const Case& c : {Case{"", 8, {}}, Case{"short", 8, {"short"}}, Case{"aaaa\nbbbb", 8, {"aaaa", "bbbb"}},
                        Case{"aaa bbb ccc", 8, {"aaa bbb ", "ccc"}}, Case{"aaaaaaaaaa", 8, {"aaaaaaaa", "aa"}},
                        Case{"汉字汉字汉字", 8, {"汉字", "汉字", "汉字"}}, Case{"abcd\n\nefgh", 8, {"abcd\n", "efgh"}}})
    EXPECT_EQ(JPPDetails::Pieces(c.text, c.max), c.pieces) << c.text;
}

TEST_F(StartupComponentsTest, TheMaskIsHiddenWhenMadeAndWheneverTheHostAsks) {
  JADMask* mask = platform::CreateBuilt("Mask", [](GameObject& go) {
                    go.AddComponent<JADMask>()->View = GameObject::Create("View", go.transform());
                  })->GetComponent<JADMask>();
  // No frame has run yet, so the mask is already hidden when CreateBuilt returns, after the
  // callback has set View.
  EXPECT_FALSE(mask->View->activeSelf());
  // Shown again first, so that only the host's message can account for it being hidden; the
  // message's content plays no part.
  mask->View->SetActive(true);
  Answer("abMask", "anything");
  EXPECT_FALSE(mask->View->activeSelf());
}

}  // namespace
}  // namespace game
