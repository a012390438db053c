/*
 * Plays input scripts on the headless game and answers questions about the scene dumps it leaves.
 * A test writes its script with WriteScript, plays it with RunHeadless, then loads the dump with
 * ReadDump and passes that JSON to the lookups. Labels come from the flat "labels" list, while
 * objects come from recursive walks over "objects" that build each path from the names on the way
 * down. Lookups that return a pointer point into the caller's dump, so the dump must outlive them.
 */
#include "app/WalkSupport.h"

#include <unistd.h>

#include <algorithm>
#include <iterator>

#include <fstream>
#include <sstream>
#include <string_view>

#include "Game.h"
#include "Options.h"
#include "platform/core/Scene.h"

namespace walk {

// Both lists are sorted because set_difference needs sorted ranges, and repeats in `found` are
// dropped so that a problem met twice is reported once. With found {b, a, b} and known {a, c}, "b"
// fails as new and "c" fails as gone.
void ExpectKnown(std::vector<std::string> found, std::vector<std::string> known) {
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::sort(known.begin(), known.end());
  std::vector<std::string> added, gone;
  std::set_difference(found.begin(), found.end(), known.begin(), known.end(), std::back_inserter(added));
  std::set_difference(known.begin(), known.end(), found.begin(), found.end(), std::back_inserter(gone));
  for (const std::string& p : added) ADD_FAILURE() << "new at a phone's shape: \"" << p << "\"";
  for (const std::string& p : gone) ADD_FAILURE() << "mended, strike it off the known list: \"" << p << "\"";
}

namespace {

// Matches "/Outline" anywhere in the path, so a label below an outline object counts as a copy
// too, as does a name that merely begins with that word.
bool IsOutline(const json& label) { return label.value("path", "").find("/Outline") != std::string::npos; }

// A root gets its bare name with no leading slash, which is the form whole paths use.
std::string Child(const std::string& path, const json& node) {
  return path.empty() ? node.value("name", "") : path + "/" + node.value("name", "");
}

// An inactive node ends the walk for its whole subtree; a node without an "active" entry counts as
// active. Parents are added before their children, which gives the hierarchy order.
void Collect(const json& node, const std::string& path, std::vector<Element>& out) {
  if (!node.value("active", true)) return;
  const std::string here = Child(path, node);
  if (node.contains("rect")) {
    const auto& r = node["rect"];
    // A rect is a corner followed by width and height: [100, 40, 60, 20] has its centre at 130,
    // 50.
    out.push_back({here, r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2,
                   r[2].get<float>(), r[3].get<float>()});
  }
  for (const auto& c : node.value("children", json::array())) Collect(c, here, out);
}

// Searches depth first and tests a node before its children, so a parent wins over a descendant
// that also matches. Inactive subtrees are skipped.
const json* NodeIn(const json& node, const std::string& path, const std::string& tail) {
  if (!node.value("active", true)) return nullptr;
  const std::string here = Child(path, node);
  if (EndsWith(here, tail)) return &node;
  // Uses find and references here because value("children", ...) returns a copy, and a pointer
  // into that copy would dangle.
  if (const auto c = node.find("children"); c != node.end())
    for (const json& child : *c)
      if (const json* n = NodeIn(child, here, tail)) return n;
  return nullptr;
}

// Unlike NodeIn, this goes down through inactive parents and takes a missing "active" as false. A
// matching node answers with its own flag and its children are not searched; when the answer is
// false, the search goes on among the siblings.
bool ActiveIn(const json& node, const std::string& path, const std::string& tail) {
  const std::string here = Child(path, node);
  if (EndsWith(here, tail)) return node.value("active", false);
  for (const auto& c : node.value("children", json::array()))
    if (ActiveIn(c, here, tail)) return true;
  return false;
}

// Matches one path segment per level. When a same-named object does not lead to the rest of the
// path, the loop moves on to the next one, so "Canvas/Shop" is found under the second Canvas if
// the first has no Shop.
const json* FindIn(const json& level, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view part = path.substr(0, slash);
  for (const auto& o : level) {
    if (o.value("name", "") != part) continue;
    if (slash == std::string_view::npos) return &o;
    if (!o.contains("children")) continue;
    if (const json* found = FindIn(o["children"], path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace

json ReadDump(const fs::path& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in.good()) << file;
  if (!in) return json::object();
  // With exceptions turned off, malformed text gives a discarded JSON value instead of throwing.
  return json::parse(in, nullptr, false);
}

// Compares plain characters, not path segments: "Form/Close" also matches "Platform/Close" if the
// case agrees, and an empty tail matches everything. The size test comes first because the
// unsigned subtraction would wrap for a longer tail.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> Labels(const json& dump, const std::string& tail) {
  std::vector<std::string> out;
  for (const auto& l : dump.value("labels", json::array()))
    if (!IsOutline(l) && EndsWith(l.value("path", ""), tail)) out.push_back(l.value("text", ""));
  return out;
}

bool Shows(const json& dump, const std::string& text, const std::string& tail) {
  for (const std::string& t : Labels(dump, tail))
    if (t == text) return true;
  return false;
}

int CountShowing(const json& dump, const std::string& text) {
  int n = 0;
  for (const std::string& t : Labels(dump))
    if (t == text) ++n;
  return n;
}

int CountHolding(const json& dump, const std::string& part) {
  int n = 0;
  for (const std::string& t : Labels(dump))
    if (t.find(part) != std::string::npos) ++n;
  return n;
}

// Looks at outline copies as well, which Labels would leave out; for a yes or no answer a repeated
// text makes no difference.
bool ShowsPart(const json& dump, const std::string& part) {
  for (const auto& l : dump.value("labels", json::array()))
    if (l.value("text", "").find(part) != std::string::npos) return true;
  return false;
}

std::string LabelAt(const json& dump, const std::string& tail) {
  for (const auto& l : dump.value("labels", json::array()))
    if (EndsWith(l.value("path", ""), tail)) return l.value("text", "");
  return "";
}

std::vector<Element> Elements(const json& dump) {
  std::vector<Element> out;
  for (const auto& o : dump.value("objects", json::array())) Collect(o, "", out);
  return out;
}

// `found` is left untouched when nothing matches, so check the result before using it.
bool FindElement(const json& dump, const std::string& tail, Element& found) {
  for (const Element& e : Elements(dump))
    if (EndsWith(e.path, tail)) {
      found = e;
      return true;
    }
  return false;
}

bool HasElement(const json& dump, const std::string& tail) {
  Element e;
  return FindElement(dump, tail, e);
}

const json* NodeByTail(const json& dump, const std::string& tail) {
  // The list is reached by reference, not through value(), to keep the returned pointer valid in
  // `dump`.
  if (const auto objects = dump.find("objects"); objects != dump.end())
    for (const json& o : *objects)
      if (const json* n = NodeIn(o, "", tail)) return n;
  return nullptr;
}

bool ActiveByTail(const json& dump, const std::string& tail) {
  for (const auto& o : dump.value("objects", json::array()))
    if (ActiveIn(o, "", tail)) return true;
  return false;
}

std::string TapByTail(const json& dump, const std::string& tail) {
  const json* n = NodeByTail(dump, tail);
  EXPECT_TRUE(n && n->contains("rect")) << "nothing on screen ends with " << tail;
  // EXPECT does not leave the function, so the same condition is tested again before the pointer
  // is used.
  if (!n || !n->contains("rect")) return "# " + tail + " not found\n";
  const auto& r = (*n)["rect"];
  std::ostringstream out;
  out << "tap " << r[0].get<float>() + r[2].get<float>() / 2 << " " << r[1].get<float>() + r[3].get<float>() / 2
      << "\n";
  return out.str();
}

const json* FindPath(const json& dump, const std::string& path) {
  const auto objects = dump.find("objects");
  return objects == dump.end() ? nullptr : FindIn(*objects, path);
}

bool IsActive(const json* object) { return object && object->value("active", false); }

// Looks up each prefix in turn: "A/B/C" checks "A", then "A/B", then "A/B/C", and stops at the
// first one missing or inactive. An empty path has no parts and gives true.
bool ShownPath(const json& dump, const std::string& path) {
  std::string at;
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/')) {
    at += (at.empty() ? "" : "/") + part;
    if (!IsActive(FindPath(dump, at))) return false;
  }
  return true;
}

std::string TextAt(const json& dump, const std::string& path) {
  const json* o = FindPath(dump, path + "/Text");
  if (!o) o = FindPath(dump, path);
  return o ? o->value("text", "") : "";
}

// Without a rect the result is the default Point, -1, -1.
Point Middle(const json& dump, const std::string& path) {
  const json* o = FindPath(dump, path);
  EXPECT_TRUE(o && o->contains("rect")) << path;
  if (!o || !o->contains("rect")) return {};
  const json& r = (*o)["rect"];
  return {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
}

// Maps world units to a 1280 by 720 picture whose y grows downwards, with orthographicSize as half
// the visible height. For a camera at the origin with size 5 and aspect 2, the object at (5, 2.5)
// lands at 640 + 5/10 * 640 = 960 and 360 - 2.5/5 * 360 = 180.
Point OnScreen(const json& dump, const json& object) {
  const json& cam = dump["camera"];
  const float size = cam["orthographicSize"], aspect = cam["aspect"];
  const float cx = cam["position"][0], cy = cam["position"][1];
  const float x = object["position"][0], y = object["position"][1];
  return {640 + (x - cx) / (size * aspect) * 640, 360 - (y - cy) / size * 360};
}

std::string Tap(Point p) { return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n"; }
std::string Tap(const Element& e) { return Tap(Point{e.x, e.y}); }

// The temporary stream is closed at the end of the statement, so the script is on disk before a
// run opens it.
void WriteScript(const fs::path& file, const std::string& lines) { std::ofstream(file) << lines << "quit\n"; }

// A command line that does not parse returns -1 without starting the game.
int RunHeadless(const fs::path& file, const std::vector<std::string>& extra, const std::string& lang) {
  std::vector<std::string> args = {"--headless", "--lang", lang, "--seed", "1"};
  args.insert(args.end(), extra.begin(), extra.end());
  args.insert(args.end(), {"--script", file.string()});
  app::ParseResult parsed = app::ParseOptions(args);
  EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  if (!parsed.error.empty()) return -1;
  const int rc = app::RunGame(parsed.options);
  platform::SceneManager::ClearRegistry();
  return rc;
}

void WalkTest::SetUp() {
  // The process id and test name keep tests that run at the same time out of each other's folders.
  dir = fs::temp_directory_path() / ("fd-" + kind_ + "-walk-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
}

void WalkTest::TearDown() {
  if (!(keepOnFailure_ && HasFailure())) fs::remove_all(dir);
}

}  // namespace walk
