/*
 * Feeds JSON text to AnimatorController::Parse and checks both the controller it builds and the
 * message it gives on refusal. One test reads a small panel animator and looks at what parsing
 * works out: names turned into indexes, events put in order, and the bindings shared by the clips.
 * The next runs through broken inputs, each of which must return nothing and say where the fault
 * lies. The last covers the exit time filled in for a transition that states no condition. Nothing
 * here needs an engine or files on disk.
 */
#include "platform/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

TEST(AnimatorControllerTest, ParsesTheFormat) {
  std::string error;
  // The entry and the late event are deliberately not first in order, so that results differing
  // from the plain reading order can be told apart. The second argument names the source in error
  // messages.
  auto c = AnimatorController::Parse(R"({
    "parameters": [{"name": "on", "type": "bool", "default": true}, {"name": "go", "type": "trigger"}],
    "clips": [{"name": "Open", "length": 0.3, "tracks": [
                 {"property": "position", "keys": [[0, [0, -2, 1]], [0.3, [0, 0, 1]]]},
                 {"path": "icon", "property": "sprite", "keys": [[0, "a"], [0.1, "b"]]}],
               "events": [{"name": "late", "time": 0.3}, {"name": "early", "time": 0}]},
              {"name": "Closed", "length": 0}],
    "states": [{"name": "Closed", "clip": "Closed"}, {"name": "Open", "clip": "Open", "speed": 2}],
    "entry": "Open",
    "transitions": [{"from": "Open", "to": "Closed", "when": [{"param": "on", "is": false}], "exitTime": 1},
                    {"from": "*", "to": "Open", "when": [{"param": "go"}], "canTransitionToSelf": true}]
  })", "panel", &error);
  ASSERT_TRUE(c) << error;
  // States are held by position: "Open" is the second in the list, hence 1.
  EXPECT_EQ(c->entryState(), 1);
  EXPECT_TRUE(c->parameters()[0].defaultBool);
  ASSERT_EQ(c->clips()[0].events.size(), 2u);
  EXPECT_EQ(c->clips()[0].events[0].name, "early");  // sorted by time
  // The number of components follows from the key values: [0, -2, 1] has three.
  EXPECT_EQ(c->clips()[0].tracks[0].components, 3);
  // One binding for each animated property over all clips: the object's own position and the
  // sprite of "icon".
  EXPECT_EQ(c->bindings().size(), 2u);
  // "Closed" has no tracks, so both bindings are listed as ones it leaves unanimated.
  EXPECT_EQ(c->clips()[1].unanimated.size(), 2u);
  EXPECT_TRUE(c->transitions()[1].canTransitionToSelf);
  // A "from" of "*" is stored as -1, which no real state index can be; this is also why a state
  // may not be named "*".
  EXPECT_EQ(c->transitions()[1].from, -1);
}

TEST(AnimatorControllerTest, ReportsWhereAFileBreaksARule) {
  // Each pair is an input with one broken rule and a part of the message it must give. Positions
  // in the messages count from 0, and a key is a [time, value] pair: keys[1][0] is the second
  // key's time, keys[0][1] the first key's value.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"clips": []})", "test: \"states\" is missing"},
      {R"({"states": []})", "at least one state"},
      {R"({"states": [{"name": "A"}], "speed": 1})", "test: unknown key \"speed\""},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1]: a second state named \"A\""},
      {R"({"states": [{"name": "A"}], "entry": "B"})", "entry: no state is named \"B\""},
      {R"({"parameters": [{"name": "x", "type": "double"}], "states": [{"name": "A"}]})", "parameters[0].type"},
      {R"({"parameters": [{"name": "t", "type": "trigger", "default": true}], "states": [{"name": "A"}]})",
       "a trigger has no default"},
      {R"({"clips": [{"name": "C", "length": -1}], "states": [{"name": "A"}]})", "clips[0].length"},
      {R"({"clips": [{"name": "C", "length": 1, "tracks": [{"property": "size", "keys": [[0, 1]]}]}], "states": [{"name": "A"}]})",
       "clips[0].tracks[0].property"},
      {R"({"clips": [{"name": "C", "length": 1, "tracks": [{"property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}]}], "states": [{"name": "A"}]})",
       "clips[0].tracks[0].keys[1][0]: key times must not go backwards"},
      {R"({"clips": [{"name": "C", "length": 1, "tracks": [{"property": "alpha", "keys": [[2, 1]]}]}], "states": [{"name": "A"}]})",
       "clips[0].tracks[0].keys[0][0]: must be from 0 to 1 (it is 2)"},
      {R"({"clips": [{"name": "C", "length": 1, "tracks": [{"property": "position", "keys": [[0, [1, 2]], [1, [1, 2, 3]]]}]}], "states": [{"name": "A"}]})",
       "same number of values"},
      {R"({"clips": [{"name": "C", "length": 1, "tracks": [{"property": "color", "keys": [[0, "red"]]}]}], "states": [{"name": "A"}]})",
       "keys[0][1]: must be a colour"},
      {R"({"clips": [{"name": "C", "length": 1, "events": [{"name": "e", "time": 3}]}], "states": [{"name": "A"}]})",
       "clips[0].events[0].time"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A"}]})", "needs a condition"},
      {R"({"parameters": [{"name": "b", "type": "bool"}], "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "when": [{"param": "b", "greater": 1}]}]})",
       "\"b\" cannot be tested with \"greater\""},
      {R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "when": [{"param": "f"}]}]})",
       "\"f\" is not a trigger"},
      {R"({"states": [{"name": "A", "speedParam": "nope"}]})", "states[0].speedParam"},
      {R"({"states": [{"name": "*"}]})", "means any state"},
      {R"([1, 2])", "test: must be an object ({...}) (it is a list of 2 items)"},
      {R"({"states": [{"name": "A"}],)", "not valid JSON"},
  };
  for (auto [json, problem] : cases) {
    // Fresh for each case, so a message left from the previous one cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(AnimatorController::Parse(json, "test", &error)) << json;
    // Looks for a part of the message, so wording around the listed words may change without
    // breaking the test.
    EXPECT_NE(error.find(problem), std::string::npos) << "wanted \"" << problem << "\", got \"" << error << "\"";
  }
}

TEST(AnimatorControllerTest, ATransitionWithNothingToWaitForWaitsForTheClipEnd) {
  std::string error;
  auto c = AnimatorController::Parse(R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
                                     "t", &error);
  ASSERT_TRUE(c) << error;
  // Without "when" or "exitTime" the transition gets an exit time of 1, the clip's full length.
  // This holds for a named "from" only; the table above shows "*" without a condition being
  // refused.
  EXPECT_TRUE(c->transitions()[0].hasExitTime);
  EXPECT_EQ(c->transitions()[0].exitTime, 1.0f);
}

}  // namespace
