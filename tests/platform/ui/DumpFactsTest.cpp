// What the scene dump tells a reviewing script about each interface element:
// whether the player sees it, whether a touch can reach it, and how big its
// text is drawn, so a screen check can find a covered button or a clipped word.
#include <nlohmann/json.hpp>

#include "UIFixture.h"
#include "platform/ui/SceneDump.h"
#include "platform/ui/Text.h"

using namespace platform;
using nlohmann::json;

namespace {

const json* Find(const json& node, const std::string& name) {
  if (node.value("name", "") == name) return &node;
  if (node.contains("children"))
    for (const json& child : node["children"])
      if (const json* found = Find(child, name)) return found;
  return nullptr;
}

class DumpFactsTest : public ui_test::UITest {
 protected:
  json Element(const std::string& name) {
    const json dump = json::parse(DumpSceneJson());
    for (const json& root : dump["objects"])
      if (const json* found = Find(root, name)) return *found;
    ADD_FAILURE() << "no element " << name;
    return json::object();
  }
};

TEST_F(DumpFactsTest, ControlsTellWhetherATouchReachesThem) {
  GameObject* canvas = MakeCanvas();
  MakeButton(canvas->transform(), "Open", {200, 360}, {160, 80}, nullptr);
  MakeButton(canvas->transform(), "Under", {900, 360}, {160, 80}, nullptr);
  // A dim over the right half takes every touch there, as a dialog's does.
  GameObject* dim = MakeElement(canvas->transform(), "Dim", {960, 360}, {640, 720});
  dim->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
  // Over the dim, but hanging off the screen's right edge.
  MakeButton(canvas->transform(), "Off", {1300, 360}, {160, 80}, nullptr);
  MakeButton(canvas->transform(), "Greyed", {200, 600}, {160, 80}, nullptr)->SetInteractable(false);
  Frame();

  EXPECT_EQ(Element("Open")["touch"], "button");
  EXPECT_EQ(Element("Open")["reach"], 9);
  EXPECT_EQ(Element("Under")["reach"], 0) << "under the dim";
  EXPECT_EQ(Element("Off")["reach"], 3) << "only the points on the glass count";
  EXPECT_FALSE(Element("Greyed").contains("touch")) << "a disabled button is no control the player can use";
  EXPECT_EQ(Element("Dim")["opacity"], 0.5);
}

TEST_F(DumpFactsTest, TextsGiveTheBoxTheyAreDrawnIn) {
  GameObject* canvas = MakeCanvas();
  GameObject* caption = MakeElement(canvas->transform(), "Caption", {640, 360}, {60, 40});
  Text* text = caption->AddComponent<Text>();
  text->text = "A caption much wider than its box";
  text->fontSize = 24;
  text->wrap = false;
  text->alignment = TextAnchor::MiddleCenter;
  GameObject* hidden = MakeElement(canvas->transform(), "Hidden", {640, 100}, {200, 40});
  hidden->AddComponent<Text>()->text = "Gone";
  hidden->SetActive(false);
  Frame();

  const json c = Element("Caption");
  EXPECT_TRUE(c["seen"].get<bool>());
  EXPECT_EQ(c["fontSize"], 24);
  const json& drawn = c["textRect"];
  EXPECT_GT(drawn[2].get<double>(), 200) << "unwrapped, the words run on past the 60-unit box";
  // Centred on the box: it reaches out by the same on both sides.
  EXPECT_NEAR(drawn[0].get<double>() + drawn[2].get<double>() / 2, 640, 1);
  EXPECT_FALSE(Element("Hidden")["seen"].get<bool>());
}

}  // namespace
