/*
 * Runs input scripts through a real engine and checks what game code, the UI and the log get from
 * them. A script is first loaded as a whole, where one bad line refuses it, and then played as
 * frames pass. Small components placed in the scene record input state in their Update, and the
 * tests compare those records with frame numbers worked out from the script's times at 60 frames a
 * second. Script points are design pixels with y down, while recorded positions are screen pixels
 * with y up, so on the 1280 x 720 screen a script y of 120 is read back as 600.
 */
#include "platform/input/ScriptRunner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneDump.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

// Pointer and key state as game code saw it in each frame's Update.
class Watcher : public Component {
 public:
  // One frame's state. The flags down, up and r are true just in the frame of the change, while
  // held and ctrl stay true as long as the button or key is pressed.
  struct Seen {
    long frame;
    bool down, held, up;
    Vector2 at;
    bool r, ctrl;
  };
  // The watcher exists before the first frame runs, so the entry at index n - 1 belongs to frame
  // n. The tests use this to look up a frame, or the one after it.
  std::vector<Seen> frames;
  void Update() override {
    Vector3 p = Input::mousePosition();
    frames.push_back({Time::frameCount(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                      Input::GetMouseButtonUp(0), {p.x, p.y}, Input::GetKeyDown(KeyCode::R),
                      Input::GetKey(KeyCode::LeftControl)});
  }
  // Gives null when no press was seen. The pointer goes into the vector, so it must not be used
  // after more frames have run, as push_back may move the entries.
  const Seen* FirstDown() const {
    for (const Seen& s : frames)
      if (s.down) return &s;
    return nullptr;
  }
};

class ScriptRunnerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->AddSystem<InputSystem>();
    runner = engine->AddSystem<ScriptRunner>();
    // The dump command is registered separately from the runner. Without this a script line with
    // "dump" would be refused as an unknown command.
    RegisterDumpCommand();
    engine->AddSystem<UISystem>();
    watcher = GameObject::Create("Watcher")->AddComponent<Watcher>();
  }
  ScriptRunner* runner = nullptr;
  Watcher* watcher = nullptr;
};

TEST_F(ScriptRunnerTest, MalformedLinesAreNamedAndNothingRuns) {
  // The second function checks the arguments while the script loads: an empty string accepts the
  // line, any other text becomes the error message behind the line number. The handler can stay
  // empty because no script in this test gets to run.
  ScriptRunner::RegisterCommand(
      "host", [](const ScriptCommand&) {},
      [](const ScriptCommand& c) { return c.args.empty() ? std::string("host needs a callback name") : std::string(); });
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"tap 10 10\ntapp 5 5", "line 2: unknown command \"tapp\""},
      {"at x tap 1 1", "line 1: the time \"x\" is not a number of seconds"},
      {"at 3 tap 1 1\nat 2 tap 1 1", "line 2: the time 2 s is earlier than the line before (3 s)"},
      {"# comment\n\ntap 10", "line 3: tap takes a point x y or the name of an element"},
      {"tap 1 2 3", "line 1: tap takes 2 arguments, not 3"},
      {"tap 1300 10", "line 1: point (1300, 10) is outside the 1280 x 720 design screen"},
      {"tap ten 10", "line 1: x \"ten\" is not a number"},
      {"at 1 drag 0 0 100 100 over 0.5\nat 1.2 tap 5 5", "line 2: tap at 1.2 s starts before the drag of line 1 ends (1.5 s)"},
      {"drag 0 0 100 100 under 2", "line 1: expected \"over\" after the end point"},
      {"drag 0 0 100 100 over -1", "line 1: the drag time \"-1\" is not a positive number of seconds"},
      {"key LeftControl+Hyper", "line 1: unknown key \"Hyper\""},
      {"host", "line 1: host needs a callback name"},
      {"log \"unclosed", "line 1: a quoted text is not closed"},
      {"at 1 wait 2", "line 1: \"wait\" cannot follow \"at\""},
      {"at 2", "line 1: a command is missing after the time"},
      {"focus sideways", "line 1: focus takes \"lost\" or \"gained\""},
      {"# only a comment\n", "has no commands"},
      {"app asleep", "line 1: app takes \"background\", \"foreground\" or \"lowmemory\""},
      {"touch press 1 10 10", "line 1: touch takes down, move or up, then a finger id"},
      {"touch down -1 10 10", "line 1: the finger id \"-1\" is not a whole number from 0 to 1000"},
      {"touch down 1.5 10 10", "line 1: the finger id \"1.5\" is not a whole number"},
      {"touch down 1", "line 1: touch down takes a finger id and a point x y"},
      {"touch down 1 10 800", "line 1: point (10, 800) is outside"},
      {"touch move 2 10 10", "line 1: finger 2 is not down"},
      {"touch down 2 10 10\ntouch down 2 20 20", "line 2: finger 2 is already down (line 1)"},
      {"touch down 2 10 10\ntouch up 2\ntouch up 2", "line 3: finger 2 is not down"},
  };
  for (const Case& c : cases) {
    // Clears what the case before has logged, so the count of one below holds for this script
    // alone.
    Log::ClearLines();
    EXPECT_FALSE(runner->LoadText(c.script, "bad.txt")) << c.script;
    EXPECT_NE(runner->error().find(c.message), std::string::npos) << runner->error();
    EXPECT_NE(runner->error().find("bad.txt"), std::string::npos);
    EXPECT_EQ(Log::Count("input script bad.txt"), 1u) << "one message per bad script";
    EXPECT_FALSE(runner->loaded());
  }
  // Some of the refused scripts begin with a good line, such as "tap 10 10" in the first case.
  // Running on for a second shows that these were not played either.
  Run(1);
  EXPECT_EQ(watcher->FirstDown(), nullptr) << "a script with a bad line does not start";
}

TEST_F(ScriptRunnerTest, TapsLandAtTheirTimeInDesignPixels) {
  // At 60 frames a second 0.5 s falls on frame 30 and 1 s on frame 60.
  ASSERT_TRUE(runner->LoadText("at 0.5 tap 100 120\nat 1 key LeftControl+R\n"));
  Run(1.5f);
  const Watcher::Seen* down = watcher->FirstDown();
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->frame, 30) << "the first frame at or after 0.5 s";
  EXPECT_EQ(down->at, (Vector2{100, 600})) << "y down from the top in the script, y up in Input";
  // Frame 30 is stored at index 29, so using the frame number as the index gives the entry of
  // frame 31.
  const Watcher::Seen& next = watcher->frames[static_cast<size_t>(down->frame)];
  EXPECT_TRUE(next.up && !next.held) << "a tap lifts in the next frame";
  int rDowns = 0;
  // Goes through all frames, not just frame 60, so a second press of R anywhere would raise the
  // count.
  for (const Watcher::Seen& s : watcher->frames)
    if (s.r) {
      ++rDowns;
      EXPECT_TRUE(s.ctrl) << "both keys of a combination go down together";
      EXPECT_EQ(s.frame, 60);
    }
  EXPECT_EQ(rDowns, 1);
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
  EXPECT_TRUE(runner->finished());

  // On a 2:1 screen the same design point lands proportionally.
  Screen::SetSize(1440, 720);
  // The width scales by 1440 / 1280, so x 100 becomes 112.5; the height is unchanged and y only
  // flips, 720 - 120 = 600.
  EXPECT_EQ(Screen::DesignToScreen({100, 120}), (Vector2{112.5f, 600}));
  EXPECT_EQ(Screen::ScreenToDesign({112.5f, 600}), (Vector2{100, 120}));
}

// A lost focus (a window or the phone's background) is seen for one frame,
// lets go of what was held, and lasts until the focus comes back.
TEST_F(ScriptRunnerTest, FocusLossIsSeenInItsFrameAndReleasesWhatWasHeld) {
  // Records two different things: focusLost marks the frame of the loss, hasFocus is the state
  // that lasts.
  struct FocusWatcher : Component {
    std::vector<long> lost;
    std::vector<bool> focused;
    void Update() override {
      if (Input::focusLost()) lost.push_back(Time::frameCount());
      focused.push_back(Input::hasFocus());
    }
  };
  auto* focus = GameObject::Create("Focus")->AddComponent<FocusWatcher>();
  // The script has no keyup for LeftControl, so only the loss of focus can release it before the
  // last check.
  ASSERT_TRUE(runner->LoadText("at 0.5 keydown LeftControl\nat 1 focus lost\nat 1.5 focus gained\n"));
  Run(2);
  ASSERT_EQ(focus->lost.size(), 1u);
  EXPECT_EQ(focus->lost[0], 60);
  // Index 60 is frame 61, one after the loss, so this shows that the focus stays away and not just
  // that it went.
  EXPECT_FALSE(focus->focused[60]);
  EXPECT_TRUE(focus->focused.back());
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl)) << "a key held as the focus went is let go";
}

// Fingers go down, move and lift by id, in design pixels; a lifted finger
// goes down again only in a later frame, so two taps of one finger are two.
TEST_F(ScriptRunnerTest, FingersMoveByTheirIds) {
  // Stores copies of the touches with their frame, since the list in Input changes from frame to
  // frame.
  struct TouchWatcher : Component {
    std::vector<std::pair<long, Touch>> seen;
    void Update() override {
      for (int i = 0; i < Input::touchCount(); ++i) seen.emplace_back(Time::frameCount(), Input::GetTouch(i));
    }
  };
  auto* touches = GameObject::Create("Touches")->AddComponent<TouchWatcher>();
  // Lines without a time follow the line before. Finger 8 is therefore lifted and pressed again at
  // 1 s, and the press has to move on to frame 61 because the lift takes frame 60.
  ASSERT_TRUE(runner->LoadText("at 0.5 touch down 3 100 120\n"
                               "touch down 8 1280 720\n"
                               "at 1 touch move 3 200 120\n"
                               "touch up 8\n"
                               "touch down 8 640 0\n"
                               "at 1.5 touch up 3 300 120\n"
                               "touch up 8\n"));
  Run(2);
  // Picks out one finger's phases in frame order, so that front is its first appearance and back
  // its last.
  auto phases = [&](int id) {
    std::vector<std::pair<long, TouchPhase>> out;
    for (const auto& [frame, t] : touches->seen)
      if (t.fingerId == id) out.emplace_back(frame, t.phase);
    return out;
  };
  using P = TouchPhase;
  const auto three = phases(3);
  ASSERT_FALSE(three.empty());
  EXPECT_EQ(three.front(), (std::pair<long, P>{30, P::Began}));
  EXPECT_EQ(three.back(), (std::pair<long, P>{90, P::Ended}));
  const auto eight = phases(8);
  // Down at 30, up at 60, down again at 61, up at 90.
  EXPECT_EQ(std::count(eight.begin(), eight.end(), std::pair<long, P>{60, P::Ended}), 1);
  // Both counts must be exactly one: a lift and a press merged into frame 60 would lose one of
  // them.
  EXPECT_EQ(std::count(eight.begin(), eight.end(), std::pair<long, P>{61, P::Began}), 1);
  for (const auto& [frame, t] : touches->seen) {
    if (t.fingerId == 3 && frame == 60) {
      // The move at 1 s goes to design point 200, 120, which is y 600 counted from the bottom.
      EXPECT_EQ(t.position, (Vector2{200, 600}));
    }
    if (t.fingerId == 8 && frame == 30) {
      EXPECT_EQ(t.position, (Vector2{1280, 0})) << "the far corner is on the screen";
    }
  }
  EXPECT_EQ(Input::primaryPointerId(), 3) << "the first finger down is the primary pointer";
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptRunnerTest, DragsMoveInStepsAndLinesWithoutTimesFollowOn) {
  ASSERT_TRUE(runner->LoadText("wait 0.25\ndrag 100 300 500 300 over 0.5\ntap 640 360\n"));
  // The wait of 0.25 s and the drag of 0.5 s make 0.75 s; the tap at the end adds nothing.
  EXPECT_DOUBLE_EQ(runner->duration(), 0.75);
  Run(1.2f);
  std::vector<float> xs;
  long downFrame = -1, upFrame = -1, tapFrame = -1;
  for (const Watcher::Seen& s : watcher->frames) {
    // The first press belongs to the drag and a later one to the tap.
    if (s.down && downFrame < 0)
      downFrame = s.frame;
    else if (s.down)
      tapFrame = s.frame;
    // Must come before the line below, so that the frame of the lift is no longer added to xs. The
    // list then holds the positions from the press up to the frame before the lift.
    if (s.up && upFrame < 0) upFrame = s.frame;
    if (downFrame >= 0 && upFrame < 0) xs.push_back(s.at.x);
  }
  // 0.25 s is frame 15, and 0.5 s more is 30 frames, which puts the lift on frame 45.
  EXPECT_EQ(downFrame, 15);
  EXPECT_EQ(upFrame, 45) << "0.5 s after the press";
  EXPECT_GT(tapFrame, upFrame) << "the tap waits for the drag to end";
  EXPECT_FLOAT_EQ(xs.front(), 100);
  EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
  // xs starts at frame 15, so index 15 is frame 30, half of the drag's 30 frames: 100 + 400 / 2 =
  // 300.
  EXPECT_NEAR(xs[15], 300, 0.01f) << "halfway through the drag, halfway along";
  // Index upFrame - 1 is the entry of the lift itself. The pointer must have reached the end point
  // by then, with y 720 - 300 = 420.
  EXPECT_EQ(watcher->frames[static_cast<size_t>(upFrame - 1)].at, (Vector2{500, 420}));
}

TEST_F(ScriptRunnerTest, HostAnswersGoToTheirHandlerAndScriptsPressButtons) {
  std::vector<std::string> calls;
  // Joins the first argument and the raw text after the command's name. The raw text matters for
  // JSON, whose quotes and spaces must arrive unchanged. The handler refers to the local list, so
  // the script has to be played before the test returns.
  ScriptRunner::RegisterCommand("host", [&](const ScriptCommand& c) {
    calls.push_back(c.args.at(0) + "|" + c.text);
  });
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  GameObject* play = GameObject::Create("Play", canvas->transform());
  // Covers x 0 to 200 and y 0 to 100 from the top left, so the tap at 100, 50 hits its middle.
  RectTransform::Of(play)->Set({0, 1}, {0, 1}, {0, 1}, {200, 100}, {0, 0});  // the top-left corner
  play->AddComponent<Image>();
  int clicks = 0;
  play->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

  ASSERT_TRUE(runner->LoadText(
      "at 0.1 host callMsg ok\n"
      "at 0.2 host callChannel {\"mail\": \"a b\"}\n"
      "at 0.3 tap 100 50\n"));
  // RunFor(2) would take 120 frames. The last line is due at 0.3 s, frame 18, so a run that ends
  // before frame 30 was stopped by the script.
  runner->quitWhenDone = true;
  engine->RunFor(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"callMsg|callMsg ok", "callChannel|callChannel {\"mail\": \"a b\"}"}));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_LT(Time::frameCount(), 30) << "stopped once the script was done";
}

// "tap NAME" aims at the element whose path ends with NAME, where it is laid
// out when the tap is due, on any screen shape; a name with nothing on
// screen is one error line and the script goes on.
TEST_F(ScriptRunnerTest, TapsByNameAimAtTheElementOnEveryShape) {
  // This 4:3 screen differs from the 16:9 design, so a button tied to the right corner has to be
  // found from its layout and not from fixed design coordinates.
  Screen::SetSize(1024, 768);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;
  GameObject* form = GameObject::Create("Form", canvas->transform());
  RectTransform::Of(form)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  GameObject* close = GameObject::Create("Close", form->transform());
  RectTransform::Of(close)->Set({1, 1}, {1, 1}, {1, 1}, {80, 80}, {-10, -10});  // the top-right corner
  close->AddComponent<Image>();
  int clicks = 0;
  close->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  GameObject* hidden = GameObject::Create("Hidden", form->transform());
  hidden->AddComponent<Image>();
  // An inactive element exists but is not on screen, so a tap on its name must miss.
  hidden->SetActive(false);

  // Loading succeeds although two of the names will find nothing, because names are looked up only
  // when a tap is due. "rm/Close" is the end of "Form/Close" as plain text, which a simple
  // comparison of endings would wrongly accept. The last tap shows that the script goes on after
  // both misses.
  ASSERT_TRUE(runner->LoadText("at 0.1 tap Form/Close\nat 0.3 tap Hidden\nat 0.4 tap rm/Close\nat 0.5 tap Close\n",
                               "names.txt"));
  Run(1);
  EXPECT_EQ(clicks, 2) << "the whole path's tail and the name alone both hit";
  EXPECT_EQ(Log::Count("input script names.txt, line 2: no element \"Hidden\" on screen to tap"), 1u);
  EXPECT_EQ(Log::Count("input script names.txt, line 3: no element \"rm/Close\""), 1u)
      << "a tail matches whole names only";
  EXPECT_TRUE(runner->finished());
}

TEST_F(ScriptRunnerTest, DumpDescribesTheSceneAndScreenshotsNeedARenderer) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  GameObject* title = GameObject::Create("Title", canvas->transform());
  RectTransform::Of(title)->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {400, 60}, {0, -20});
  title->AddComponent<Text>()->text = "关卡 3";
  GameObject* hidden = GameObject::Create("Hidden", canvas->transform());
  hidden->AddComponent<Text>()->text = "Level 3";
  hidden->SetActive(false);
  GameObject* broken = GameObject::Create("Broken", canvas->transform());
  // The byte 0xff cannot occur in UTF-8, and nlohmann's dump throws on such text by default.
  broken->AddComponent<Text>()->text = std::string("bad \xff byte");

  testing_support::TempFolder folder("fd-dump");
  const std::filesystem::path path = folder / "dump.json";
  ASSERT_TRUE(runner->LoadText("at 0.1 dump " + path.string() + "\nat 0.2 screenshot shot.png\n"));
  Run(0.5f);
  std::ifstream in(path);
  ASSERT_TRUE(in.good());
  nlohmann::json doc = nlohmann::json::parse(in);

  EXPECT_EQ(doc["screen"], nlohmann::json::array({1280, 720}));
  // The Watcher made in SetUp comes first among the objects, so the canvas is at index 1.
  const auto& node = doc["objects"][1];
  EXPECT_EQ(node["name"], "Canvas");
  const auto& t = node["children"][0];
  EXPECT_EQ(t["name"], "Title");
  EXPECT_EQ(t["text"], "关卡 3");
  // A width of 400 centred on 1280 starts at 440, and the offset of -20 from the top edge reads as
  // 20 with y down.
  EXPECT_EQ(t["rect"], nlohmann::json::array({440, 20, 400, 60})) << "design pixels, y down";
  // The object tree keeps inactive objects and marks them, while the list of labels below leaves
  // them out.
  EXPECT_EQ(node["children"][1]["active"], false);
  std::vector<std::string> labels;
  for (const auto& l : doc["labels"]) labels.push_back(l["text"]);
  ASSERT_EQ(labels.size(), 2u) << "the inactive label is not visible";
  EXPECT_EQ(labels[0], "关卡 3");
  // The bytes EF BF BD are the UTF-8 form of the replacement character U+FFFD.
  EXPECT_EQ(labels[1], "bad \xEF\xBF\xBD byte") << "broken text is replaced, not thrown";
  EXPECT_EQ(doc["labels"][0]["path"], "Canvas/Title");

  EXPECT_TRUE(Log::Contains("no renderer to take the screenshot shot.png"));
  EXPECT_FALSE(engine->renderEnabled) << "the frame's render switch is put back";
}

}  // namespace
