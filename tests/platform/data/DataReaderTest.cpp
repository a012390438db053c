// The one reader of the designers' files: what every file is refused for, in
// the one message form "file: place: rule", and the answers a read gets.
#include "platform/data/DataReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Assets.h"

using namespace platform;
using data::Value;

namespace {

// Runs one read over the text and hands back the refusal message, or "(accepted)" when the read
// went through; the messages compared here start with "f.json: ", so the two can't be confused.
// With the default empty callback nothing is asked of the content, and only the reader's own
// limits can refuse it.
std::string Refusal(const std::string& text, const data::ReadFn& read = [](const Value&) {}) {
  std::string error;
  if (data::Read(text, "f.json", read, error)) return "(accepted)";
  return error;
}

// A read of a small flat file: {"count": whole number 0..100, "speed": number > 0}.
void ReadCounts(const Value& root) {
  // A key outside this list is refused as unknown. Several cases below use "name", "levels" or
  // "x", which are not listed, and still expect a message about a duplicate, a size or an infinite
  // number: those checks come before this callback has its say.
  root.Keys({"count", "speed", "inner"});
  // Both ends belong to the range: 0 is accepted below, while -1 and 101 are refused. The last
  // argument is the answer when the key is absent.
  root.Int("count", {0, 100}, 1);
  root.Float("speed", data::kAboveZero, 1);
  // The object may be left out, but once it is there its "count" must be too, because Get takes no
  // default: {"inner": {}} is refused with "count" is missing.
  if (auto inner = root.Find("inner")) inner->Keys({"count"}).Get("count").Int({0, 100});
}

TEST(DataReaderTest, EveryFileIsRefusedForTheSameThingsInOneForm) {
  // 1 << 20 is 1048576 bytes, the size the huge cases expect to see in their messages.
  const std::string huge(1 << 20, 'a');
  // A message quotes at most the first 40 bytes of a long text and then an ellipsis, so a refusal
  // stays short however large the input is.
  const std::string clipped(40, 'a');
  std::string deep = "1";
  // One list more than the limit allows. The innermost list is reached through kMaxDepth steps of
  // [0], which is why the expected path below has one step fewer than there are brackets.
  for (size_t i = 0; i < data::kMaxDepth + 1; ++i) deep = "[" + deep + "]";
  std::string deepPath;
  for (size_t i = 0; i < data::kMaxDepth; ++i) deepPath += "[0]";
  std::string longList = "[";
  // The <= makes kMaxItems + 1 zeros, one past the limit. The first goes in without a comma.
  for (size_t i = 0; i <= data::kMaxItems; ++i) longList += i ? ",0" : "0";
  longList += "]";

  struct Case {
    const char* name;
    std::string text;
    std::string message;
  };
  // Columns count from 1. In the broken case the stray brace is the 23rd character. In the
  // unclosed text, 10 characters come before the run of 1048576, so the end of input is reported
  // at 1048587; the quoted part is the opening quote and 39 letters, 40 in all.
  const Case cases[] = {
      {"duplicate at the top", R"({"count": 3, "speed": 1, "count": 9000})",
       R"(f.json: the key "count" is given twice)"},
      {"duplicate nested", R"({"inner": {"count": 3, "count": 9000}})",
       R"(f.json: inner: the key "count" is given twice)"},
      {"duplicate in a list", R"({"levels": [{}, {"waves": [{"n": 3}, {"n": 1, "n": 2}]}]})",
       R"(f.json: levels[1].waves[1]: the key "n" is given twice)"},
      {"huge text", R"({"name": ")" + huge + R"("})",
       "f.json: name: is a text of 1048576 bytes, more than the 256 allowed (\"" + clipped + "…\")"},
      {"huge key", R"({"inner": {")" + huge + R"(": 1}})",
       "f.json: inner: has a key of 1048576 bytes, more than the 256 allowed (\"" + clipped + "…\")"},
      {"unknown key, clipped", R"({")" + std::string(100, 'k') + R"(": 1})",
       "f.json: unknown key \"" + std::string(40, 'k') + "…\""},
      {"too deep", deep, "f.json: " + deepPath + ": nests deeper than 20 levels"},
      {"too long a list", longList, "f.json: holds more than 10000 items"},
      {"too large a file", std::string(data::kMaxFileBytes + 1, ' '),
       "f.json: the file holds 4194305 bytes, more than the 4194304 allowed"},
      {"empty", "", "f.json: the file is empty"},
      {"infinite", R"({"speed": 1e400})", "f.json: speed: must be a finite number (it is 1e400)"},
      {"infinite in a list", R"({"x": [1, -1e999]})", "f.json: x[1]: must be a finite number (it is -1e999)"},
      {"beyond float", R"({"speed": 1e31})", "f.json: speed: is too large (it is 1e+31; numbers stay within ±1e+30)"},
      {"out of range", R"({"count": 101})", "f.json: count: must be from 0 to 100 (it is 101)"},
      {"below the range", R"({"count": -1})", "f.json: count: must be from 0 to 100 (it is -1)"},
      {"beyond int", R"({"count": 5000000000})", "f.json: count: must be from 0 to 100 (it is 5000000000)"},
      {"beyond int64", R"({"count": 18446744073709551615})",
       "f.json: count: must be from 0 to 100 (it is 18446744073709551615)"},
      {"not above zero", R"({"speed": 0})", "f.json: speed: must be greater than 0 (it is 0)"},
      {"fraction for a whole number", R"({"count": 2.5})", "f.json: count: must be a whole number (it is 2.5)"},
      {"text for a number", R"({"speed": "fast"})", "f.json: speed: must be a number (it is \"fast\")"},
      {"list for an object", R"({"inner": [1]})", "f.json: inner: must be an object ({...}) (it is a list of 1 item)"},
      {"not an object", "[1, 2]", "f.json: must be an object ({...}) (it is a list of 2 items)"},
      {"missing", R"({"inner": {}})", "f.json: inner: \"count\" is missing"},
      {"misspelt", R"({"inner": {"cuont": 1}})", "f.json: inner: unknown key \"cuont\""},
      {"broken", R"({"inner": {"count": 1,}})",
       "f.json: inner: not valid JSON at line 1, column 23: syntax error while parsing object key - unexpected '}'; "
       "expected string literal"},
      {"unclosed huge text", R"({"name": ")" + huge,
       "f.json: not valid JSON at line 1, column 1048587: syntax error while parsing value - invalid string: missing "
       "closing quote; last read: '\"" + std::string(39, 'a') + "…'"},
      {"trailing text", R"({"count": 1} x)",
       "f.json: not valid JSON at line 1, column 14: syntax error while parsing value - invalid literal; last read: "
       "'1} x'; expected end of input"},
  };
  for (const Case& c : cases) EXPECT_EQ(Refusal(c.text, ReadCounts), c.message) << c.name;
  // The other side of the table: a file with all three keys passes, with count at the lowest value
  // allowed and speed just a fraction above zero.
  EXPECT_EQ(Refusal(R"({"count": 3, "speed": 0.5, "inner": {"count": 0}})", ReadCounts), "(accepted)");
}

TEST(DataReaderTest, AReadGetsValuesDefaultsAndItsPlaces) {
  const std::string text = R"({
    "name": "Walker", "tags": ["a", "b"], "at": [1.5, -2], "on": true, "tint": "#ff000080",
    "rgb": [0, 0.5, 1], "waves": [{"wait": 2}, {"wait": 3, "odd key": {"x": 1}}]})";
  std::string error;
  std::vector<std::string> places;
  const bool ok = data::Read(text, "f.json", [&](const Value& root) {
    // Keys names what may appear, not what must: "missing" is listed and absent from the file, and
    // that alone refuses nothing.
    root.Keys({"name", "tags", "at", "on", "tint", "rgb", "waves", "missing"});
    EXPECT_EQ(root.Get("name").Text(), "Walker");
    EXPECT_EQ(root.Texts("tags"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(root.Texts("missing").empty());
    EXPECT_EQ(root.Point("at", {}), (Vector2{1.5f, -2}));
    EXPECT_EQ(root.Point("missing", {7, 8}), (Vector2{7, 8}));
    EXPECT_TRUE(root.Bool("on", false));
    EXPECT_EQ(root.Int("missing", data::kAnyInt, 42), 42);
    EXPECT_EQ(root.Text("missing", "x"), "x");
    const Color tint = root.Get("tint").Colour();
    EXPECT_FLOAT_EQ(tint.r, 1);
    // The last two hex digits are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(tint.a, 128 / 255.0f, 1e-6f);
    // A colour may also be a list of numbers from 0 to 1, and three are enough; the alpha can be
    // left out.
    EXPECT_FLOAT_EQ(root.Get("rgb").Colour().g, 0.5f);
    const Value waves = root.Get("waves").List(1, 5);
    // A failed ASSERT returns from this lambda only, which keeps Item(1) from being asked of a
    // shorter list; the checks after Read still run.
    ASSERT_EQ(waves.Size(), 2u);
    places.push_back(waves.Item(1).Get("wait").path());
    // A key with a space is written in brackets and quotes, with no dot before it, so the place
    // stays unambiguous.
    places.push_back(waves.Item(1).Get("odd key").Get("x").path());
    EXPECT_FALSE(root.Has("missing"));
    // A read can refuse a well-formed file by a rule of its own. The key given here is added to
    // the item's place, giving waves[1].wait, and Read then returns false.
    waves.Item(1).FailAt("wait", "is too long a wait");
  }, error);
  EXPECT_FALSE(ok);
  EXPECT_EQ(places, (std::vector<std::string>{"waves[1].wait", "waves[1][\"odd key\"].x"}));
  EXPECT_EQ(error, "f.json: waves[1].wait: is too long a wait");

  EXPECT_EQ(Refusal(R"({"l": [1, 2, 3]})", [](const Value& r) { r.Get("l").List(1, 2); }),
            "f.json: l: must hold from 1 to 2 items (it holds 3)");
  EXPECT_EQ(Refusal(R"({"c": "#12"})", [](const Value& r) { r.Get("c").Colour(); }),
            "f.json: c: must be a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] (it is \"#12\")");
  // The place is that of the one bad component, c[1], not of the whole colour.
  EXPECT_EQ(Refusal(R"({"c": [1, 2, 0]})", [](const Value& r) { r.Get("c").Colour(); }),
            "f.json: c[1]: must be from 0 to 1 (it is 2)");
  // A wrong number of coordinates is a fault of the whole point, so no index is named.
  EXPECT_EQ(Refusal(R"({"p": [1]})", [](const Value& r) { r.Get("p").Point(); }),
            "f.json: p: must be a point [x, y] (it is a list of 1 item)");
  // The parser turns the \n in the JSON into a real line break; the message has to escape it
  // again.
  EXPECT_EQ(Refusal(R"({"t": "a\nb\"c"})", [](const Value& r) { r.Get("t").Int(data::kAnyInt); }),
            "f.json: t: must be a whole number (it is \"a\\nb\\\"c\")")
      << "quoted input stays on one line";
}

// A value's place is written out only when a refusal names it, so it must still
// be right when the values it was reached through are long gone, and for the
// members and items read on the spot.
TEST(DataReaderTest, APlaceIsNamedRightHoweverTheValueWasReached) {
  const std::string text = R"({"odd key": {"list": [0, {"n": "x", "at": [1, "y"], "tags": ["a", 2]}]}})";
  const std::pair<data::ReadFn, std::string> cases[] = {
      {[](const Value& r) {
         const Value n = r.Get("odd key").Get("list").Item(1).Get("n");  // every step before it a temporary
         n.Int(data::kAnyInt);
       },
       R"(f.json: ["odd key"].list[1].n: must be a whole number (it is "x"))"},
      {[](const Value& r) { r.Get("odd key").Get("list").Item(1).Int("n", data::kAnyInt, 0); },
       R"(f.json: ["odd key"].list[1].n: must be a whole number (it is "x"))"},
      {[](const Value& r) { r.Get("odd key").Get("list").Item(1).Point("at", {}); },
       R"(f.json: ["odd key"].list[1].at[1]: must be a number (it is "y"))"},
      {[](const Value& r) { r.Get("odd key").Get("list").Item(1).Texts("tags"); },
       R"(f.json: ["odd key"].list[1].tags[1]: must be a text ("...") (it is 2))"},
      {[](const Value& r) { r.Get("odd key").FailAt("a b", "is wrong"); }, R"(f.json: ["odd key"]["a b"]: is wrong)"},
  };
  for (const auto& [read, message] : cases) EXPECT_EQ(Refusal(text, read), message);
}

TEST(DataReaderTest, AssetsAreReadThroughTheAssetsFolder) {
  std::string error;
  EXPECT_FALSE(data::ReadAsset("data/nothing.json", [](const Value&) {}, error));
  // rfind from position 0 tests for a prefix. The rest of the message names a folder that differs
  // between machines.
  EXPECT_EQ(error.rfind("data/nothing.json: the file cannot be read (under ", 0), 0u) << error;

  // Every shipped data file passes the parser's limits.
  size_t files = 0;
  for (const char* folder : {"data", "animators", "particles"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Assets::Root() / folder)) {
      if (entry.path().extension() != ".json") continue;
      ++files;
      // ReadAsset takes a path relative to the assets folder, as in "data/nothing.json";
      // generic_string keeps the slashes forward on every platform.
      const std::string relative = entry.path().lexically_relative(Assets::Root()).generic_string();
      EXPECT_TRUE(data::ReadAsset(relative, [](const Value&) {}, error)) << error;
    }
  // Without this the loop would pass just as well on folders holding no JSON at all.
  EXPECT_GT(files, 20u);
}

}  // namespace
