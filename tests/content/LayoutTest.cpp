// Layout documents: a broken one stops with one line naming the file and the
// place; a good one builds the tree its builder's parts point into, placed
// and styled as the document says, texts in the language of the moment.
#include "content/Layout.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "ContentFixture.h"
#include "content/LabelOutline.h"
#include "localisation/LanguageManager.h"
#include "localisation/Texts.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace {

using game::ui::Kind;
using game::ui::Layout;

// Documents are registered from text under a file name, which checks them against the parts a
// builder needs, and are then built under an object by that same name. The tests follow these two
// steps: what registering refuses and how it says so, then what building makes of an accepted
// document.
class LayoutTest : public content_test::ContentTest {
 protected:
  // The base is set up first and the text table loaded after it. A failed assertion here makes
  // GoogleTest skip the test body, so no test runs without its text.
  void SetUp() override {
    ContentTest::SetUp();
    std::string error;
    ASSERT_TRUE(game::Texts::Parse(R"({"test.ok": {"zh": "好", "en": "OK"}})", "texts.json", error)) << error;
  }
  // Undone in the reverse order: the texts go before the base is taken down.
  void TearDown() override {
    game::Texts::Clear();
    ContentTest::TearDown();
  }
};

// Parts are named by their path below the unnamed root, such as "Form/Row/A". Errors use positions
// instead: Form is children[0], and inside it Title, Ok and Row are 0, 1 and 2. Moving an element
// here changes the places the error table expects.
constexpr const char* kDialog = R"({
  "kind": "element", "stretch": 0, "colour": [0, 0, 0, 0.5],
  "children": [
    {"name": "Form", "kind": "image", "size": [560, 440], "sprite": "sprites/home/dialog", "children": [
      {"name": "Title", "kind": "outlined", "offset": [0, 140], "size": [400, 50], "text": "test.ok", "font": 40},
      {"name": "Ok", "kind": "button", "anchor": [1, 0], "offset": [-20, 20], "size": [200, 80],
       "sprite": "sprites/hud/btn_green"},
      {"name": "Row", "kind": "row", "size": [300, 60], "spacing": 10, "children": [
        {"name": "A", "kind": "element", "size": [50, 50]},
        {"name": "B", "kind": "element", "size": [50, 50]}
      ]}
    ]}
  ]
})";

TEST_F(LayoutTest, ABrokenDocumentStopsWithOneLineNamingTheFileAndThePlace) {
  // The message is a fragment to be found in the error, not the whole line, so a row can leave out
  // the parts it doesn't care about.
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  // Works on a copy and swaps the first match only, so a fragment must be long enough to hit the
  // intended element: "kind": "element" alone would hit the root. A fragment that is not found
  // makes replace throw, so a changed document can't turn a row into a test of nothing.
  auto with = [](std::string_view from, std::string_view to) {
    std::string s = kDialog;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // Every row breaks one thing in a document that is otherwise accepted. In the part named twice,
  // B becomes a second A; B is not among the required parts, so the fault reported is the double
  // name and not a missing part.
  const Case cases[] = {
      {"a part the builder needs is missing", with(R"("name": "Ok")", R"("name": "Okay")"),
       R"(d.json: no element "Form/Ok" (a part the screen's builder uses))"},
      {"a part of the wrong kind", with(R"("kind": "button")", R"("kind": "image")"),
       R"(d.json: children[0].children[1].kind: the part "Form/Ok" must be a button (it is an image))"},
      {"an anchor outside the parent", with(R"("anchor": [1, 0])", R"("anchor": [1.5, 0])"),
       "d.json: children[0].children[1].anchor[0]: must be from 0 to 1 (it is 1.5)"},
      {"an unknown picture", with("sprites/hud/btn_green", "sprites/hud/btn_greem"),
       R"(d.json: children[0].children[1].sprite: no picture "sprites/hud/btn_greem" under the assets)"},
      {"an unknown text key", with(R"("text": "test.ok")", R"("text": "test.nope")"),
       R"(d.json: children[0].children[0].text: no text "test.nope" in data/texts.json)"},
      {"a key given twice", with(R"("font": 40)", R"("font": 40, "font": 30)"), "d.json: "},
      {"an unknown kind", with(R"("kind": "row")", R"("kind": "rows")"), R"(children[0].children[2].kind: must be)"},
      {"a misspelt field", with(R"("spacing": 10)", R"("spaceing": 10)"),
       R"(d.json: children[0].children[2]: unknown key "spaceing")"},
      {"two ways of placing", with(R"("size": [300, 60])", R"("size": [300, 60], "stretch": 0)"),
       R"(children[0].children[2]: give one of "stretch", "rect" or "anchor"/"offset"/"size")"},
      {"a label with no text", with(R"("text": "test.ok", )", ""),
       R"(children[0].children[0]: a label needs "text" (a key of data/texts.json) or "literal")"},
      {"a part named twice", with(R"("name": "B")", R"("name": "A")"), R"(d.json: 2 elements are called "Form/Row/A")"},
      {"a field of another kind (nothing would read it)",
       with(R"("sprite": "sprites/home/dialog")", R"("sprite": "sprites/home/dialog", "tint": false)"),
       R"(d.json: children[0].tint: only a button or a slider has this)"},
      {"a group's field on a plain element",
       with(R"("name": "A", "kind": "element")", R"("name": "A", "kind": "element", "spacing": 4)"),
       R"(children[0].children[2].children[0].spacing: only a row, a column or a grid has this)"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Title is written as "outlined" in the document yet is asked for as a Label, which is
    // accepted. The required list is the same for all rows, so a row's outcome depends on its text
    // alone.
    EXPECT_FALSE(Layout::RegisterText(c.text, "d.json",
                                      {{"Form/Title", Kind::Label}, {"Form/Ok", Kind::Button}, {"Form/Row/A", Kind::Element}},
                                      error))
        << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": one line";
    // Checked after each refusal, because a half-registered document could otherwise still be
    // built later under that name.
    EXPECT_FALSE(Layout::Has("d.json")) << c.what << ": nothing of a refused document is kept";
  }
  // A number the builder reads from the document must be there.
  std::string error;
  // The document is the unbroken one and Row is of the right kind. It is refused only because the
  // builder also asks for a named number that the element does not give.
  EXPECT_FALSE(Layout::RegisterText(kDialog, "d.json", {{"Form/Row", Kind::Row, {"spacingWide"}}}, error));
  EXPECT_NE(error.find(R"(d.json: children[0].children[2].values: the part "Form/Row" needs the number "spacingWide")"),
            std::string::npos)
      << error;
}

TEST_F(LayoutTest, ADocumentBuildsItsTreeAndTheBuilderReachesItsPartsByName) {
  std::string error;
  ASSERT_TRUE(Layout::RegisterText(kDialog, "d.json",
                                   {{"Form", Kind::Image}, {"Form/Title", Kind::Label}, {"Form/Ok", Kind::Button},
                                    {"Form/Row/B", Kind::Element}},
                                   error))
      << error;
  // Registered once and built once per language, which shows that a text key is turned into words
  // when the tree is built and not when the document is read.
  for (game::Language language : {game::Language::English, game::Language::Chinese}) {
    game::LanguageManager::mLanguage = language;
    platform::GameObject* root = platform::GameObject::Create("Dialog");
    const game::ui::Parts parts = Layout::Build("d.json", *root);

    EXPECT_EQ(parts.Label("Form/Title")->text, language == game::Language::Chinese ? "好" : "OK");
    // The two lookups differ for an outlined label: Label gives the text component on the child,
    // while Object gives the named element that carries the outline.
    EXPECT_EQ(parts.Label("Form/Title")->gameObject()->name, "Text") << "an outlined label's text sits on its child";
    EXPECT_NE(parts.Object("Form/Title")->GetComponent<game::LabelOutline>(), nullptr);
    // The font size of the document becomes the upper limit of the fitted size.
    EXPECT_EQ(parts.Label("Form/Title")->resizeTextMaxSize, 40) << "shrinks to fit a longer translation";

    platform::RectTransform* ok = platform::RectTransform::Of(parts.Object("Form/Ok"));
    // The anchor [1, 0] is the lower right corner. With the pivot there too, the offset of -20 and
    // 20 is the gap between that corner and the button's own, whatever the button's size.
    EXPECT_EQ(ok->anchorMin(), (platform::Vector2{1, 0}));
    EXPECT_EQ(ok->pivot(), (platform::Vector2{1, 0})) << "anchor and pivot at the same point";
    EXPECT_EQ(ok->anchoredPosition(), (platform::Vector2{-20, 20}));
    EXPECT_TRUE(parts.Button("Form/Ok")->GetComponent<platform::Image>()->raycastTarget) << "a button takes taps";
    EXPECT_FALSE(parts.Image("Form")->raycastTarget) << "a picture lets taps through unless told";
    // The root's colour lands on the object handed to Build, so the document styles that object
    // itself as well as its children.
    EXPECT_EQ(root->GetComponent<platform::Image>()->color, (platform::Color{0, 0, 0, 0.5f}));

    // The row's content is 50 + 10 + 50 = 110 wide and centred, so it runs from -55 to 55. A is
    // centred at -30 and B at 30.
    EXPECT_EQ(platform::RectTransform::Of(parts.Object("Form/Row/B"))->anchoredPosition(), (platform::Vector2{30, 0}))
        << "the row placed its children 10 apart";
    // Each language gets a tree of its own, so this one goes before the next is built.
    platform::Destroy(root);
  }
}

// The battlefield's signs: world objects placed by local position, drawn in
// their sorting layer, a world text with its backdrop behind it.
TEST_F(LayoutTest, BattlefieldSignsAreWorldObjects) {
  constexpr const char* kSign = R"({"kind": "node", "children": [
    {"name": "Plate", "kind": "worldtext", "position": [0, 0.85], "font": 30, "text": "test.ok", "layer": "foreground",
     "order": 8, "backdrop": {"sprite": "sprites/fortress/slot_plaque", "size": [1.6, 0.9], "layer": "foreground",
                             "order": 7, "shown": false}}]})";
  std::string error;
  // No parts are asked for, so the refusal can't come from a missing one; the anchor on a
  // battlefield sprite is what the message must name.
  EXPECT_FALSE(Layout::RegisterText(R"({"kind": "node", "children": [{"name": "P", "kind": "sprite",
      "anchor": [0, 1], "sprite": "sprites/fortress/slot", "layer": "foreground"}]})", "s.json", {}, error));
  EXPECT_NE(error.find("s.json: children[0].anchor: a battlefield object is placed by \"position\""),
            std::string::npos) << error;
  // The same name was refused just above and is accepted now, as a refused document leaves nothing
  // behind.
  ASSERT_TRUE(Layout::RegisterText(kSign, "s.json", {{"Plate", Kind::WorldText}}, error)) << error;
  platform::GameObject* slot = platform::GameObject::Create("Slot");
  const game::ui::Parts parts = Layout::Build("s.json", *slot);
  // The text and its backdrop share one name: the same path gives the text through WorldText and
  // the picture through Sprite.
  platform::TextMesh* text = parts.WorldText("Plate");
  EXPECT_EQ(text->transform()->localPosition().y, 0.85f);
  EXPECT_EQ(text->text, "OK");
  EXPECT_EQ(text->sortingLayer, platform::SortingLayers::Foreground);
  // Both are in the foreground layer, so the order decides: 7 for the backdrop is below 8 for the
  // text and puts it behind.
  EXPECT_EQ(parts.Sprite("Plate")->sortingOrder, 7);
  // The picture exists but its component is switched off, so a builder can show it later without
  // making it.
  EXPECT_FALSE(parts.Sprite("Plate")->enabled()) << "the backdrop waits to be shown";
  EXPECT_EQ(slot->GetComponent<platform::RectTransform>(), nullptr) << "no interface element on the field";
}

}  // namespace
