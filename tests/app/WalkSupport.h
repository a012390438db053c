// What the walk tests share: they play input scripts on the headless game and
// read its scene dumps back. A dump holds the scene's object tree ("objects",
// each with "name", "active", "children" and, for interface elements, a
// "rect" in script coordinates), the visible labels ("labels", each with its
// object's "path" and "text"), the camera and the time scale.
//
// Objects are found two ways: by their whole path from a root
// ("Canvas/ShopUIPanel/Content/Form/Close") or by the tail of their path
// ("Form/Close"), the first in hierarchy order whose path ends with it.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace walk {

namespace fs = std::filesystem;
using nlohmann::json;

struct Point {
  float x = -1, y = -1;
};

// An active interface element found in a dump: its path and its rect's centre and size.
struct Element {
  std::string path;
  float x = 0, y = 0, w = 0, h = 0;
};

// The dump in `file` (a failed expectation and an empty dump when it is missing).
json ReadDump(const fs::path& file);
bool EndsWith(const std::string& s, const std::string& tail);

// --- Labels ---------------------------------------------------------------

// The visible labels' texts whose path ends with `tail` ("" for all); the
// outline copies of an outlined label are left out, so it counts once.
std::vector<std::string> Labels(const json& dump, const std::string& tail = "");
// Whether a visible label whose path ends with `tail` shows exactly `text`.
bool Shows(const json& dump, const std::string& text, const std::string& tail = "");
// How many visible labels show exactly `text` (an outlined label once).
int CountShowing(const json& dump, const std::string& text);
// How many visible labels hold `part` in their text (an outlined label once).
int CountHolding(const json& dump, const std::string& part);
// Whether a visible label holds `part` in its text.
bool ShowsPart(const json& dump, const std::string& part);
// The text of the first visible label whose path ends with `tail`, or "".
std::string LabelAt(const json& dump, const std::string& tail);

// --- Objects by the tail of their path ------------------------------------

// Every active element with a rect (its parents active too), in hierarchy order.
std::vector<Element> Elements(const json& dump);
// The first of those whose path ends with `tail`, into `found`.
bool FindElement(const json& dump, const std::string& tail, Element& found);
// Whether an active element with a rect ends with `tail`.
bool HasElement(const json& dump, const std::string& tail);
// The active object (its parents active too, a rect or not) whose path ends
// with `tail`, or null. It points into `dump`.
const json* NodeByTail(const json& dump, const std::string& tail);
// Whether the object whose path ends with `tail` is there and itself active,
// whatever its parents.
bool ActiveByTail(const json& dump, const std::string& tail);
// "tap X Y" at the centre of the active object whose path ends with `tail`; a
// failed expectation and a comment line when there is none.
std::string TapByTail(const json& dump, const std::string& tail);

// --- Objects by their whole path ------------------------------------------

// The object at `path`, or null. Names may repeat (the battle's canvas and the
// panels' root are both "Canvas"): every object of a name is tried.
const json* FindPath(const json& dump, const std::string& path);
// Whether `object` (from FindPath) is there and itself active.
bool IsActive(const json* object);
// Whether the object at `path` and every parent on its path is active.
bool ShownPath(const json& dump, const std::string& path);
// An outlined label's text: in its child "Text" where it has one, else in itself.
std::string TextAt(const json& dump, const std::string& path);
// The middle of the rect of the element at `path` (a failed expectation without one).
Point Middle(const json& dump, const std::string& path);
// Where the camera shows a world object, in design pixels.
Point OnScreen(const json& dump, const json& object);

// Problems found at the phones' shapes against the list of those known (kept
// in the test, waiting for layout work): each new one and each listed one that
// is gone fails, by name.
void ExpectKnown(std::vector<std::string> found, std::vector<std::string> known);

// --- Scripts --------------------------------------------------------------

std::string Tap(Point p);
std::string Tap(const Element& e);
// Writes `lines` and a closing "quit" to `file`.
void WriteScript(const fs::path& file, const std::string& lines);
// Runs the headless game (seed 1, language `lang`, then `extra`) on the script
// in `file` and returns its exit code; the scenes it registered are cleared.
int RunHeadless(const fs::path& file, const std::vector<std::string>& extra = {}, const std::string& lang = "en");

// A temporary folder for one walk test, "fd-<kind>-walk-<pid>-<test>", made
// empty before the test and removed after it (kept after a failure when asked).
class WalkTest : public ::testing::Test {
 protected:
  explicit WalkTest(std::string kind, bool keepOnFailure = false)
      : kind_(std::move(kind)), keepOnFailure_(keepOnFailure) {}
  void SetUp() override;
  void TearDown() override;

  // The path of `file` in the folder.
  std::string Out(const std::string& file) const { return (dir / file).string(); }
  // The script line that dumps the scene to `name`.json in the folder.
  std::string Dump(const std::string& name) const { return "dump " + Out(name + ".json") + "\n"; }
  // The dump `name`.json from the folder.
  json Get(const std::string& name) const { return ReadDump(dir / (name + ".json")); }

  fs::path dir;

 private:
  std::string kind_;
  bool keepOnFailure_;
};

}  // namespace walk
